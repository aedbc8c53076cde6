#include "TForm1.h"
#include "gui/FormBehaviour.h"

#include "MainDatabase.h"
#include "export/gui/DealExport.h"
#include "gui/BusyCursor.h"
#include "gui/BusyRead.h"
#include "gui/DataGrid.h"
#include "gui/MessageBoxes.h"
#include "gui/SuiteDateEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

#include <sqlite3.h>

namespace qen {
namespace {

const char *const kAllProducts = "全部产品";

QLabel *label(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

QDateEdit *datePicker(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *d = qen::makeDateEdit(parent, name);
    d->setAccessibleName(caption);
    d->setGeometry(geometry);
    return d;
}

QLineEdit *totalBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setGeometry(geometry);
    return e;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    // Fixed in size: close and minimise, no maximise.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_gmcp(&m_ac1, QStringLiteral("gmcp"))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("销售统计"));
    setFixedSize(678, 461);

    MainDatabase::openReadOnly(m_ac1);
    // The window lists every deal as it shows; reading them here as well would double the wait.
    m_gmcp.setCommandText(SalesQuery::allProducts().listingSql());

    buildControls();
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    m_salecp = new QComboBox(this);
    m_salecp->setObjectName(QStringLiteral("salecp"));
    m_salecp->setEditable(false);
    m_salecp->setGeometry(8, 8, 160, 22);
    connect(m_salecp, &QComboBox::activated, this, &TForm1::salecpChange);

    connect(button(this, "Button3", QStringLiteral("全部"), {172, 7, 50, 24}), &QPushButton::clicked, this, &TForm1::Button3Click);

    label(this, "Label7", QStringLiteral("统计"), 232, 12);
    m_datet1 = datePicker(this, "datet1", QStringLiteral("开始日期"), {260, 8, 100, 22});
    label(this, "Label8", QStringLiteral("到"), 366, 12);
    m_datet2 = datePicker(this, "datet2", QStringLiteral("结束日期"), {382, 8, 100, 22});

    auto *go = new QToolButton(this);
    go->setObjectName(QStringLiteral("SpeedButton1"));
    go->setText(QStringLiteral("Go"));
    go->setGeometry(486, 8, 30, 22);
    connect(go, &QToolButton::clicked, this, &TForm1::Button10Click);

    connect(button(this, "Button7", QStringLiteral("今年统计"), {522, 7, 72, 24}), &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(button(this, "Button8", QStringLiteral("去年统计"), {598, 7, 72, 24}), &QPushButton::clicked, this, &TForm1::Button8Click);

    QPushButton *b9 = button(this, "Button9", QString(), {0, 0, 10, 10});
    b9->hide();
    connect(b9, &QPushButton::clicked, this, &TForm1::Button9Click);
    QPushButton *b10 = button(this, "Button10", QString(), {0, 0, 10, 10});
    b10->hide();
    connect(b10, &QPushButton::clicked, this, &TForm1::Button10Click);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setGeometry(8, 38, 662, 376);
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->setDataset(&m_gmcp, {GridColumn::fitting(QStringLiteral("name"), QStringLiteral("购买人"), GridSample::Name),
                                 GridColumn::fitting(QStringLiteral("gmcp"), QStringLiteral("购买产品"), QString(8, QChar(0x4E2D))),
                                 GridColumn::fitting(QStringLiteral("sl"), QStringLiteral("数量"), GridSample::Number),
                                 GridColumn::fitting(QStringLiteral("cjjg"), QStringLiteral("单价"), GridSample::Money),
                                 GridColumn::fitting(QStringLiteral("zjg"), QStringLiteral("成交价格"), GridSample::Money),
                                 GridColumn::fitting(QStringLiteral("cjbz"), QStringLiteral("币种"), GridSample::Currency),
                                 GridColumn::fitting(QStringLiteral("cjdate"), QStringLiteral("成交时间"), GridSample::Date),
                                 GridColumn::fitting(QStringLiteral("fjxx"), QStringLiteral("附加信息"), {})});

    label(this, "Label1", QStringLiteral("销售总额 "), 8, 430);
    m_edit4 = totalBox(this, "Edit4", {68, 426, 120, 22});
    label(this, "Label2", QStringLiteral(" 元"), 190, 430);
    label(this, "Label4", QStringLiteral("总共销售 "), 230, 430);
    m_edit1 = totalBox(this, "Edit1", {290, 426, 100, 22});
    label(this, "Label5", QStringLiteral(" 套产品"), 392, 430);

    connect(button(this, "Button1", QStringLiteral("Exce导出"), {590, 424, 80, 26}), &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm1::FormShow()
{
    m_datet1->setDate(QDate::currentDate());
    m_datet2->setDate(QDate::currentDate());
    // Every product at once: a box filled one item at a time takes a while over thousands.
    QStringList products{QString::fromUtf8(kAllProducts)};
    products << productNames();
    m_salecp->clear();
    m_salecp->addItems(products);
    m_salecp->setCurrentIndex(0);
    Button9Click();
}

QStringList TForm1::productNames()
{
    // Only the names, in one pass over the products in the table's order: a list of whole
    // products would count them first and then read every row with its long texts. The pass
    // reads the whole table once, so it goes through a small page cache of its own rather than
    // filling the window's large one with pages it never reads again.
    Connection scan;
    MainDatabase::openForScan(scan);
    QStringList names;
    sqlite3_stmt *stmt = scan.prepare(QStringLiteral("select cpname from cp order by qenid"));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                   sqlite3_column_bytes(stmt, 0));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        scan.fail(QString());
    return names;
}

void TForm1::list(const SalesQuery &query)
{
    // The boxes never show the previous listing's figures next to new rows.
    m_edit4->clear();
    m_edit1->clear();
    SalesQuery::Totals totals;
    QString totalsError;
    // The totals add up every deal listed, which takes a while on a large file: on a worker
    // connection while the window repaints.
    const auto readTotals = [&](Connection &connection) {
        try {
            totals = query.totals(connection);
        } catch (const DbError &e) {
            totalsError = e.message();
        }
    };
    {
        BusyCursor busy;
        if (query.ordered()) {
            // All deals, newest first: the list reads only the rows it shows, off the order's
            // index, on the window's connection while the worker adds up. When another program
            // committed while they read, both are read again, so a deal is in the figures and
            // the list or in neither.
            for (int attempt = 1;; ++attempt) {
                const qint64 before = m_ac1.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
                totalsError.clear();
                BusyRead::run(this, MainDatabase::openForScan, readTotals, [&] {
                    ReadSnapshot snapshot(m_ac1);
                    m_gmcp.reopen(query.listingSql(), query.values());
                    // The current row is the last deal, as after the original's walk through the list.
                    m_gmcp.last();
                });
                if (attempt == 3 || m_ac1.scalar(QStringLiteral("PRAGMA data_version")).toLongLong() == before)
                    break;
            }
        } else {
            // A product or a period, in the table's order: the worker reads the keys with the
            // totals in one snapshot, two short reads where the list's own open would prepare
            // the long date condition three times over. The current row is the last deal.
            std::vector<qint64> keys;
            BusyRead::run(this, MainDatabase::openForScan, [&](Connection &connection) {
                keys = query.keys(connection);
                readTotals(connection);
            });
            m_gmcp.reopenWithKeys(query.listingSql(), query.values(), std::move(keys));
            m_gmcp.last();
        }
    }
    if (!totalsError.isEmpty()) {
        MessageBoxes::info(this, totalsError);
        return;
    }
    m_edit4->setText(totals.price);
    m_edit1->setText(totals.quantity);
}

void TForm1::Button9Click()
{
    if (m_salecp->currentIndex() <= 0)
        list(SalesQuery::allProducts());
    else
        list(SalesQuery::product(m_salecp->currentText()));
}

void TForm1::salecpChange()
{
    Button9Click();
}

void TForm1::Button3Click()
{
    m_salecp->setCurrentIndex(0);
    Button9Click();
}

void TForm1::Button10Click()
{
    // The range listed is the one the fields show, never a date left over from before.
    if (SuiteDateEdit::refuseImpossible({m_datet1, m_datet2}))
        return;
    const QString product = m_salecp->currentIndex() <= 0 ? QString() : m_salecp->currentText();
    list(SalesQuery::range(product, m_datet1->date(), m_datet2->date()));
}

void TForm1::Button7Click()
{
    const int year = QDate::currentDate().year();
    m_datet1->setDate(QDate(year, 1, 1));
    m_datet2->setDate(QDate(year, 12, 31));
    Button10Click();
}

void TForm1::Button8Click()
{
    const int year = QDate::currentDate().year() - 1;
    m_datet1->setDate(QDate(year, 1, 1));
    m_datet2->setDate(QDate(year, 12, 31));
    Button10Click();
}

void TForm1::Button1Click()
{
    DealExport::run(this, m_gmcp);
}

} // namespace qen
