#pragma once

#include "SuiteDialog.h"

class QLabel;
class QPushButton;

// The save prompt of record dialogs closed with unsaved changes: 1 to save, 2 otherwise.
// Constructing it makes it the global Form_save.
class TForm_save final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_save(QWidget *parent = nullptr);
    ~TForm_save() override;

    QLabel *Label1;
    QPushButton *Button1;
    QPushButton *Button2;

public slots:
    void Button1Click();
    void Button2Click();
};

extern TForm_save *Form_save;
