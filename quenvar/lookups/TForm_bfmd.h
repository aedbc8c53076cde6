#pragma once

#include "LookupListEditor.h"

// Visit purposes (table bfmd of the reminder database).
// Constructing it makes it the global Form_bfmd; the data module must exist.
class TForm_bfmd final : public qen::LookupListEditor
{
    Q_OBJECT
public:
    explicit TForm_bfmd(QWidget *parent = nullptr);
    ~TForm_bfmd() override;
};

extern TForm_bfmd *Form_bfmd;
