#pragma once

#include "gui/SuiteDialog.h"
#include "store/Connection.h"

class QPushButton;

namespace qen {
class DataGrid;
class Dataset;
}

namespace stenwright {

// The template manager's main window: the template list with new, edit and delete. It owns
// the connection to the template store and creates the add dialog, the reference window and the
// program's own confirm-delete, save and input dialogs.
class TForm1 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    // Throws DbError when the template store cannot be opened.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    qen::Connection ac1;   // data/template.mdb
    qen::Dataset *Temp;
    qen::Dataset *lb;
    qen::Dataset *Tlink;

    qen::DataGrid *DBGrid1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button5;   // hidden: opens the new template for editing

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

private:
    // Fills the reference window's category list for a template category, "请选择" chosen.
    void prepareReference(const QString &category);
    void openForEditing(const QString &path, const QString &shownName);
};

extern TForm1 *Form1;

} // namespace stenwright
