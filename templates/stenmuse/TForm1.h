#pragma once

#include "gui/SuiteDialog.h"
#include "store/Connection.h"

class QPushButton;

namespace qen {
class DataGrid;
class Dataset;
}

namespace stenmuse {

// The template printer's main window: the template list; choosing a template opens the
// customer or product chooser that its category asks for. It owns the program's connections:
// the template store, and the main database opened read-only (the main program writes it).
class TForm1 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    // Throws DbError when a database cannot be opened.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    qen::Connection AC2;   // data/template.mdb
    qen::Connection AC1;   // data/qendata.mdb, read-only
    qen::Dataset *Temp;
    qen::Dataset *custom;
    qen::Dataset *cp;

    qen::DataGrid *DBGrid1;
    QPushButton *Button1;
    QPushButton *Button4;

public slots:
    void Button1Click();
    void Button4Click();
};

extern TForm1 *Form1;

} // namespace stenmuse
