#pragma once

#include "LookupListEditor.h"

// Currencies (table bz of the main database).
// Constructing it makes it the global Form_bz; the data module must exist.
class TForm_bz final : public qen::LookupListEditor
{
    Q_OBJECT
public:
    explicit TForm_bz(QWidget *parent = nullptr);
    ~TForm_bz() override;
};

extern TForm_bz *Form_bz;
