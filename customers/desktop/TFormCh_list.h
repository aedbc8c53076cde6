#pragma once

#include "CardPager.h"
#include "CustomerDeskQueries.h"
#include "gui/SuiteDialog.h"

#include <QHash>
#include <QPixmap>
#include <array>
#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QAction;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qen {
class DataGrid;
class Dataset;
class LazyTreeChildren;
}

// The customer desktop: the customers in a grid over `custom` or as pages of fifteen photo
// cards over `custom1`, a category tree, a deal filter, a quick search and a button bar.
class TFormCh_list final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    // The texts of the quick search box before a click empties it.
    static const QString SearchPlaceholder;

    explicit TFormCh_list(QWidget *parent = nullptr);
    ~TFormCh_list() override;

    // The one way the desktop is opened: all customers, the given caption, shown modally.
    void OpenCustomerDesk(const QString &caption);

    QLabel *Image16;         // header picture
    QLabel *Label1;
    QLineEdit *Edit1;        // quick search
    QPushButton *go;
    QPushButton *Button8;    // "All"
    QRadioButton *RadioButton1;   // the grid
    QRadioButton *RadioButton2;   // the cards
    QGroupBox *GroupBox1;
    QFrame *Panel8;
    QComboBox *ComboBox2;    // deal filter
    QTreeWidget *TreeView1;
    QLabel *Label2;          // hidden mode: "1" all, "2" with a deal, "3" without
    QPushButton *Button5, *Button6, *Button9;   // hidden: tree double-click, deal fillings
    qen::DataGrid *DBGridEh1;
    QMenu *PopupMenu1;
    QAction *N1, *N2, *N4;
    QFrame *Panel1;          // button bar
    QPushButton *Button1, *Button4, *Button2, *Button3, *Button7;
    QFrame *Panel3;          // empty-database notice
    QLabel *Label20, *Image17;

    // The card view.
    QFrame *Panel2;
    std::array<QLabel *, 15> shape{};    // selection frames; their hint property holds the qenid
    std::array<QLabel *, 15> shapeA{};   // backgrounds
    std::array<QLabel *, 15> image{};    // photos
    std::array<QLabel *, 15> nameLabel{};   // Label3 ... Label17
    QPushButton *Button10, *Button11, *Button12, *Button13, *Button15;
    QLineEdit *Edit3;        // page number
    QPushButton *Button14, *Button16, *Button17;   // hidden: fill, view card, skin pictures
    QLabel *Label19;         // qenid of the card last right-clicked
    QMenu *PopupMenu2;
    QAction *N5, *N6, *N8;

    // Handlers other windows click.
    void Button1Click();     // new customer
    void Button2Click();     // refresh: all-customers tree and view
    void Button10Click();    // first card page
    void Button17Click();    // skin pictures

    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button9Click();
    void Button7Click();
    void goClick();
    void ComboBox2Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button11Click();
    void Button12Click();
    void Button13Click();
    void Button14Click();
    void Button16Click();
    void N8Click();
    void cardDoubleClick(int slot);
    void cardMouseDown(int slot, Qt::MouseButton button);
    void cardMouseMove(int slot);
    void Panel2MouseMove(const QPoint &at);

    bool isCardView() const;
    const qen::CardPager &pager() const { return *m_pager; }

protected:
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSearchBar();
    void buildTree();
    void buildGrid();
    void buildButtonBar();
    void buildNotice();
    void buildCards();
    void FormCreate();

    void fillCategoryTree(qen::DealFilter filter);
    void reload(qen::Dataset *dataset, const qen::BoundStatement &st);
    void showGrid(bool grid);
    void hideFrames();
    void showCards();
    QPixmap cardPhoto(const qen::CustomerCard &card);
    void openCustomerByKey(const QString &qenid);
    bool writeGridCell(const QModelIndex &index, const QString &field, const QString &text);
    // The customer summary window opens here on the current row of `custom`.
    void showCustomerSummary();

    std::unique_ptr<qen::CardPager> m_pager;
    qen::DealFilter m_treeFilter = qen::DealFilter::All;
    qen::LazyTreeChildren *m_categoryMembers = nullptr;
    QHash<QString, QPixmap> m_photoCache;
    // Within one command (opening the desktop, a refresh, a search, a tree double-click) nothing
    // writes, so a dataset asked again for the statement it has just read is not read again.
    class ReadBatch;
    void beginBatch();
    void endBatch();
    int m_batchDepth = 0;
    bool m_openingBatch = false;
    QHash<qen::Dataset *, QString> m_readInBatch;
    // The window is created hidden; its showing reads the card list anyway.
    bool m_creating = false;
};

extern TFormCh_list *FormCh_list;
