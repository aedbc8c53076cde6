#pragma once

#include "RecordChooser.h"

class QComboBox;
class QDateEdit;

namespace stenmuse {

// The customer chooser: finds a customer of the main window's custom and prints the chosen
// template for the current one.
class TForm3 final : public RecordChooser
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    QDateEdit *data;        // the birth-date picker, in the search edit's place
    QComboBox *ComboBox2;   // all, with deals, without deals

public slots:
    void goClick() override;
    void ComboBox1Change() override;
    void ComboBox2Change();
    void Button4Click() override;
};

extern TForm3 *Form3;

} // namespace stenmuse
