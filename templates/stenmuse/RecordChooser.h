#pragma once

#include "gui/GridColumn.h"

#include "gui/SuiteDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qen {
class DataGrid;
class Dataset;
}

namespace stenmuse {

// What the customer and the product chooser share: a grid over one of the main window's
// datasets, a quick search by a chosen field, detail fields of the current row and the print
// button. Searches bind the typed text inside the pattern, so a quote is just a character.
class RecordChooser : public qen::SuiteDialog
{
    Q_OBJECT
public:
    qen::DataGrid *DBGrid1;
    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    QPushButton *go;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;

    qen::Dataset *dataset() const { return m_dataset; }
    // The detail field showing a column, by the column's name.
    QWidget *detail(const QString &column) const;

public slots:
    virtual void goClick();
    void Button1Click();
    virtual void ComboBox1Change();
    void Button2Click();
    virtual void Button4Click() = 0;
    void Button3Click();

protected:
    struct SearchField {
        QString item;
        QStringList columns;   // matched with "like", any of them
    };
    struct Detail {
        QString caption;
        QString column;
        QRect geometry;
        bool memo = false;
    };
    struct Setup {
        qen::Dataset *dataset;
        QString table;
        QList<SearchField> fields;
        QList<Detail> details;
        bool askForField;   // "请选择" is answered with a message (customers) or silently (products)
        qen::GridColumns columns;
    };
    RecordChooser(const Setup &setup, QWidget *parent);

    // Runs a search statement; no row: the message and "All".
    void search(const QString &where, const QVariantList &values);
    QString allStatement() const;
    const SearchField *chosenField() const;

    // The dataset has a row to show and print.
    bool hasCurrentRecord() const;
    // Fills the detail fields from the current row; empties them when there is none.
    void showCurrentRecord();

    // Fills the detail fields each time the chooser shows.
    void showEvent(QShowEvent *event) override;

private:
    Setup m_setup;
    qen::Dataset *m_dataset;
    QList<QPair<QString, QWidget *>> m_details;
};

} // namespace stenmuse
