#pragma once

#include "LookupListEditor.h"

// Visit categories (table bffl of the main database).
// Constructing it makes it the global Form_bffl; the data module must exist.
class TForm_bffl final : public qen::LookupListEditor
{
    Q_OBJECT
public:
    explicit TForm_bffl(QWidget *parent = nullptr);
    ~TForm_bffl() override;
};

extern TForm_bffl *Form_bffl;
