#pragma once

#include "gui/SuiteDialog.h"

#include <QString>

class QPushButton;

namespace qen {

class DataGrid;
class Dataset;

// The family of lookup list editors: a one-column grid over a data module dataset and buttons
// to add, change, delete and close, with Form8 for the text. Members differ only in the data
// they pass here.
class LookupListEditor : public SuiteDialog
{
    Q_OBJECT
public:
    struct Member {
        const char *objectName;   // the global's name, e.g. "Form_chfl"
        QString caption;
        Dataset *dataset;
        QString column;
        int clientHeight = 378;
        int gridWidth = 198;
        bool enterInGrid = true;  // Enter in the grid runs the change
    };

    Dataset *dataset() const { return m_dataset; }

    DataGrid *DBGridEh1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DBGridEh1KeyPress();

protected:
    LookupListEditor(const Member &member, QWidget *parent);

private:
    Dataset *m_dataset;
    QString m_column;
};

} // namespace qen
