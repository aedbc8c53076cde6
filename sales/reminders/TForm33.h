#pragma once

#include "gui/SuiteDialog.h"

// "今日提醒事件": created with the other windows at start-up; nothing ever shows it.
class TForm33 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm33(QWidget *parent = nullptr);
    ~TForm33() override;
};

extern TForm33 *Form33;
