#pragma once

#include "ProductCatalog.h"
#include "gui/SuiteDialog.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qen {
class DataGrid;
class DocumentActions;
}

// The product record ("产品资料"): three pages, the product's documents on the third. Filled by
// NewProduct / EditProduct, which write the `cp` row when it ends with 1.
class TFormCP_info final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormCP_info(QWidget *parent = nullptr);
    ~TFormCP_info() override;

    // A new product: combos refilled, fields emptied, no documents (a product not yet stored
    // cannot own any), OK disabled.
    void prepareNew();
    // An existing product: combos refilled and selected, fields loaded, the product's documents
    // listed, OK disabled. The deal and print buttons show when withDealsAndPrint.
    void prepareEdit(const qen::ProductCatalog::ProductRow &row, const QString &productKey, bool withDealsAndPrint);
    qen::ProductCatalog::ProductRow values() const;

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QWidget *TabSheet3;
    QLineEdit *cpname;
    QComboBox *cpfl;
    QLineEdit *cpbh;
    QLineEdit *cpjg;
    QComboBox *cpjgb;
    QPlainTextEdit *cpjs;
    QPlainTextEdit *cpcs;
    QPlainTextEdit *cpfx;
    qen::DataGrid *DBGridEh5;
    QPushButton *Button11;   // add document
    QPushButton *Button12;   // view document
    QPushButton *Button18;   // edit document
    QPushButton *Button13;   // delete document
    QPushButton *Button7;    // the product's deals
    QPushButton *Button9;    // print
    QPushButton *Button2;    // OK
    QPushButton *Button5;    // cancel
    QPushButton *Button8;    // hidden, result 1

public slots:
    void Button2Click();
    void Button5Click();
    void Button7Click();
    void Button9Click();
    void Button11Click();
    void Button12Click();
    void Button18Click();
    void Button13Click();
    void cpflClick();
    void cpjgbClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillCombos();
    void setDocumentsOwner(const QString &productKey);

    QString m_img1, m_img2;
    QString m_productKey;
    std::unique_ptr<qen::DocumentActions> m_documents;
};

extern TFormCP_info *FormCP_info;
