#pragma once

#include "gui/SuiteDialog.h"

class QPushButton;
namespace qen { class DataGrid; }

// The catalogue of event names (table fl of tixing.mdb, the data module's fl). Picking a name
// gives it to the event dialog Form38. Its dataset is open only while it is shown.
class TForm37 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm37(QWidget *parent = nullptr);
    ~TForm37() override;

    void done(int result) override;

    qen::DataGrid *DBGridEh1;
    QPushButton *Button5;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;

public slots:
    void Button5Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TForm37 *Form37;
