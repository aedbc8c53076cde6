#pragma once

#include "gui/SuiteDialog.h"

class QPushButton;
namespace qen { class DataGrid; }

// The schedule list "日程提醒" over the data module's qt, which its opener sets. Closing it
// leaves qt on today's entries for whoever reads it next.
class TForm_qt final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_qt(QWidget *parent = nullptr);
    ~TForm_qt() override;

    void done(int result) override;

    // The two ways it is opened: the main menu (no order) and the desktop (newest date first).
    static void openFromMenu();
    static void openByDate();

    qen::DataGrid *DBGridEh1;
    QPushButton *Button1;
    QPushButton *Button4;
    QPushButton *Button3;
    QPushButton *Button2;

public slots:
    void Button1Click();
    void Button4Click();
    void Button3Click();
    void Button2Click();
};

extern TForm_qt *Form_qt;
