#pragma once

#include "LookupListEditor.h"

// Customer categories (table fl of the main database).
// Constructing it makes it the global Form_chfl; the data module must exist.
class TForm_chfl final : public qen::LookupListEditor
{
    Q_OBJECT
public:
    explicit TForm_chfl(QWidget *parent = nullptr);
    ~TForm_chfl() override;
};

extern TForm_chfl *Form_chfl;
