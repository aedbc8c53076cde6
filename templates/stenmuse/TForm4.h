#pragma once

#include "RecordChooser.h"

namespace stenmuse {

// The product chooser: finds a product of the main window's cp and prints the chosen template
// for the current one.
class TForm4 final : public RecordChooser
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

public slots:
    void Button4Click() override;
};

extern TForm4 *Form4;

} // namespace stenmuse
