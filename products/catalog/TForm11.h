#pragma once

#include "gui/SuiteDialog.h"

class QLabel;

// The product picture viewer ("产品图片查看"): created with the other windows, never shown.
class TForm11 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm11(QWidget *parent = nullptr);
    ~TForm11() override;

    QLabel *Image1;
};

extern TForm11 *Form11;
