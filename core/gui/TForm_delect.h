#pragma once

#include "SuiteDialog.h"

class QLabel;
class QPushButton;

// The delete confirmation every list uses: 1 to delete, 2 otherwise.
// Constructing it makes it the global Form_delect.
class TForm_delect final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_delect(QWidget *parent = nullptr);
    ~TForm_delect() override;

    QLabel *Label1;
    QPushButton *Button1;
    QPushButton *Button2;

public slots:
    void Button1Click();
    void Button2Click();
};

extern TForm_delect *Form_delect;
