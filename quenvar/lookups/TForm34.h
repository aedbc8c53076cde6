#pragma once

#include "LookupListEditor.h"

// Native places (table city of the place database).
// Constructing it makes it the global Form34; the data module must exist.
class TForm34 final : public qen::LookupListEditor
{
    Q_OBJECT
public:
    explicit TForm34(QWidget *parent = nullptr);
    ~TForm34() override;
};

extern TForm34 *Form34;
