#pragma once

#include "LookupListEditor.h"

// Product categories (table cfl of the main database); Enter in its grid does nothing.
// Constructing it makes it the global Formcp_fl; the data module must exist.
class TFormcp_fl final : public qen::LookupListEditor
{
    Q_OBJECT
public:
    explicit TFormcp_fl(QWidget *parent = nullptr);
    ~TFormcp_fl() override;
};

extern TFormcp_fl *Formcp_fl;
