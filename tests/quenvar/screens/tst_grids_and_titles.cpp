// Every grid of the main program shows its described columns in order, readable in the shown
// font, and every window carries exactly its caption.
#include "MainProgramFixture.h"

#include "gui/DataGrid.h"
#include "gui/DatasetModel.h"
#include "store/Dataset.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

using namespace qen;
using namespace qen::test;

namespace {

// A window of the main program by its class name (namespaces ignored).
QWidget *windowOfClass(const QString &className)
{
    // Returns the first widget whose class name matches exactly or ends in "::" plus the name, so
    // "qen::TForm1" matches "TForm1" but "TForm10" does not. With several instances, the first in
    // allWidgets() order wins.
    for (QWidget *w : QApplication::allWidgets()) {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (name == className || name.endsWith(QStringLiteral("::") + className))
            return w;
    }
    // Every caller checks for null and fails the test with a message.
    return nullptr;
}

// Collects captions in the order the user sees them: visual positions are mapped to logical
// sections for headerData, and hidden sections are skipped.
QStringList visibleCaptions(QTableView *grid)
{
    QStringList captions;
    QHeaderView *header = grid->horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical))
            captions << grid->model()->headerData(logical, Qt::Horizontal).toString();
    }
    return captions;
}

int columnOf(QTableView *grid, const QString &caption)
{
    // Gives the position among the visible captions, or -1 when the caption is hidden or absent.
    return visibleCaptions(grid).indexOf(caption);
}

} // namespace

class TestGridsAndTitles final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gridShowsItsColumnsInOrder_data();
    void gridShowsItsColumnsInOrder();
    void usualContentFitsItsColumn_data();
    void usualContentFitsItsColumn();
    void todayGridsNeedNoSideways();
    void reminderEventKeepsItsWidth();
    void customerNumberCentredAndEventNameNavy();
    void everyWindowShowsExactlyItsCaption_data();
    void everyWindowShowsExactlyItsCaption();

private:
    // Looks up a QTableView by object name inside the window whose class name is given; null when
    // that window does not exist.
    QTableView *grid(const QString &window, const QString &name);

    // Built afresh in init and dropped in cleanup, so rows inserted by one test never reach the
    // next.
    std::unique_ptr<MainProgramFixture> m_main;
};

void TestGridsAndTitles::init()
{
    m_main = std::make_unique<MainProgramFixture>();
}

void TestGridsAndTitles::cleanup()
{
    m_main.reset();
}

QTableView *TestGridsAndTitles::grid(const QString &window, const QString &name)
{
    QWidget *w = windowOfClass(window);
    if (!w)
        return nullptr;
    return w->findChild<QTableView *>(name);
}

void TestGridsAndTitles::gridShowsItsColumnsInOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("captions");
    // Captions are split on single spaces, so no caption in these rows can itself contain a space.
    const auto row = [](const char *tag, const char *window, const char *grid, const QString &captions) {
        QTest::newRow(tag) << QString::fromLatin1(window) << QString::fromLatin1(grid) << captions.split(QLatin1Char(' '));
    };
    // The customer desktop and the customer chooser both expect this same column list.
    const QString customers = QStringLiteral("编号 客户姓名 昵称 公司名称 公司电话 私人电话 手机");
    row("customer desktop", "TFormCh_list", "DBGridEh1", customers);
    row("customer chooser", "TFormbf_custom", "DBGridEh1", customers);
    row("summary events", "TFormCh_in", "DBGridEh3", QStringLiteral("事件名称 提醒时间 重要性 备注"));
    row("summary visits", "TFormCh_in", "DBGridEh1", QStringLiteral("拜访客户 拜访类别 拜访时间 时 分 拜访目的 详细内容"));
    row("summary deals", "TFormCh_in", "DBGridEh2", QStringLiteral("成交时间 购买产品 数量 成交价格 单价 币值 附加信息"));
    row("summary feedback", "TFormCh_in", "DBGridEh4", QStringLiteral("反馈人 满意度 反馈日期 反馈内容"));
    row("summary documents", "TFormCh_in", "DBGridEh5", QStringLiteral("文件名 备注"));
    row("summary contacts", "TFormCh_in", "DBGridEh6", QStringLiteral("联系方式 代码"));
    row("summary related", "TFormCh_in", "DBGridEh7", QStringLiteral("相关客户 备注"));
    row("home visits", "TForm1", "DBGridEh1", QStringLiteral("时 分 拜访客户 拜访类别 拜访目的 完成"));
    row("home events", "TForm1", "DBGridEh3", QStringLiteral("客户姓名 事件名称 重要性"));
    row("home reminders", "TForm1", "DBGridEh2", QStringLiteral("时 分 事件 完成"));
    row("schedule list", "TForm_qt", "DBGridEh1", QStringLiteral("事件 日期 时 分 内容 是否完成"));
    row("goals", "Tform6", "DBGridEh1", QStringLiteral("目标名称 开始时间 结束时间 其它目标 状态"));
    row("deal list", "TForm_gmcplist", "DBGridEh1", QStringLiteral("购买人 成交时间 购买产品 数量 单价 成交价格 币值 附加信息"));
    row("feedback list", "TForm_chfk", "DBGridEh1", QStringLiteral("反馈人 满意度 反馈日期 反馈内容"));
    row("event names", "TForm37", "DBGridEh1", QStringLiteral("事件名称"));
    row("visit list", "TFormtx_list", "DBGridEh1", QStringLiteral("拜访类别 拜访时间 时 分 拜访目的 详细内容 完成"));
    row("product list", "TFormCP_list", "DBGridEh1", QStringLiteral("产品名称 产品编号 价格 币种 销售要点"));
    row("product documents", "TFormCP_info", "DBGridEh5", QStringLiteral("文件名 备注"));
    row("competitors", "TForm_jzlist", "DBGridEh1", QStringLiteral("公司名称 公司地址 网址"));
    row("sales scripts", "TFormSScript_list", "DBGridEh1", QStringLiteral("推销时间 推销地点 推销对象 客户问题"));
    row("accounts", "TForm_id", "DBGridEh1", QStringLiteral("帐号"));
    row("phrases", "TForm7", "DBGridEh1", QStringLiteral("内容"));
    row("skins", "TForm_HMD", "DBGridEh1", QStringLiteral("皮肤列表"));
    row("customer categories", "TForm_chfl", "DBGridEh1", QStringLiteral("分类类别"));
    row("places", "TForm34", "DBGridEh1", QStringLiteral("城市"));
    row("product categories", "TFormcp_fl", "DBGridEh1", QStringLiteral("分类类别"));
    row("currencies", "TForm_bz", "DBGridEh1", QStringLiteral("币种"));
    row("visit categories", "TForm_bffl", "DBGridEh1", QStringLiteral("拜访类别"));
    row("visit purposes", "TForm_bfmd", "DBGridEh1", QStringLiteral("拜访目的"));
}

void TestGridsAndTitles::gridShowsItsColumnsInOrder()
{
    QFETCH(QString, window);
    QFETCH(QString, grid);
    QFETCH(QStringList, captions);
    // this-> is needed because the fetched QString grid hides the member function.
    QTableView *view = this->grid(window, grid);
    QVERIFY2(view, qPrintable(window + QLatin1Char('.') + grid));
    QCOMPARE(visibleCaptions(view), captions);
    // The same after the dataset is read anew, whatever order its statement gives the columns.
    if (auto *data = qobject_cast<DataGrid *>(view); data && data->dataset()) {
        Dataset *ds = data->dataset();
        if (!ds->commandText().isEmpty()) {
            ds->close();
            ds->open();
            QCOMPARE(visibleCaptions(view), captions);
        }
    }
}

void TestGridsAndTitles::usualContentFitsItsColumn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("content");
    QTest::newRow("desktop office phone") << "TFormCh_list" << "DBGridEh1" << "公司电话" << "0571-86001234";
    QTest::newRow("desktop mobile") << "TFormCh_list" << "DBGridEh1" << "手机" << "13912345678";
    // Where the grid is too narrow for all, the columns give way in proportion, the phones keeping a number.
    QTest::newRow("desktop company") << "TFormCh_list" << "DBGridEh1" << "公司名称" << "某某科技有限公司";
    QTest::newRow("chooser home phone") << "TFormbf_custom" << "DBGridEh1" << "私人电话" << "0571-86001234";
    QTest::newRow("deal list date") << "TForm_gmcplist" << "DBGridEh1" << "成交时间" << "2024-12-31";
    QTest::newRow("deal list currency") << "TForm_gmcplist" << "DBGridEh1" << "币值" << "人民币";
    QTest::newRow("schedule date") << "TForm_qt" << "DBGridEh1" << "日期" << "2024-12-31";
    QTest::newRow("goal start") << "Tform6" << "DBGridEh1" << "开始时间" << "2024-12-31";
    QTest::newRow("product currency") << "TFormCP_list" << "DBGridEh1" << "币种" << "人民币";
    QTest::newRow("summary deal date") << "TFormCh_in" << "DBGridEh2" << "成交时间" << "2024-12-31";
}

void TestGridsAndTitles::usualContentFitsItsColumn()
{
    QFETCH(QString, window);
    QFETCH(QString, grid);
    QFETCH(QString, caption);
    QFETCH(QString, content);
    QTableView *view = this->grid(window, grid);
    QVERIFY(view);
    const int column = columnOf(view, caption);
    QVERIFY(column >= 0);
    // The text and the cell's margins on both sides.
    QVERIFY2(view->columnWidth(column) >= view->fontMetrics().horizontalAdvance(content) + 6,
             qPrintable(QStringLiteral("%1 px for %2").arg(view->columnWidth(column)).arg(content)));
}

void TestGridsAndTitles::todayGridsNeedNoSideways()
{
    QWidget *home = windowOfClass(QStringLiteral("TForm1"));
    QVERIFY(home);
    // Both the top-level window and the home widget are shown, then the test waits for exposure so
    // that column widths reflect a real layout.
    home->window()->show();
    home->show();
    QVERIFY(QTest::qWaitForWindowExposed(home->window()));
    for (const char *name : {"DBGridEh1", "DBGridEh2", "DBGridEh3"}) {
        auto *view = home->findChild<QTableView *>(QLatin1String(name));
        QVERIFY(view);
        int total = 0;
        // Sums the widths of every model column; hidden columns add zero.
        for (int c = 0; c < view->model()->columnCount(); ++c)
            total += view->columnWidth(c);
        // The columns either fit the viewport or the last section stretches; in both cases no
        // horizontal scroll range may remain.
        QVERIFY2(total <= view->viewport()->width() || view->horizontalHeader()->stretchLastSection(), name);
        QVERIFY2(!view->horizontalScrollBar()->isVisible(), name);
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    }
}

void TestGridsAndTitles::reminderEventKeepsItsWidth()
{
    QTableView *view = grid(QStringLiteral("TForm1"), QStringLiteral("DBGridEh2"));
    QVERIFY(view);
    // 245 pixels of the narrower original face hold at least as many characters here.
    const int event = view->columnWidth(columnOf(view, QStringLiteral("事件")));
    QVERIFY2(event >= 245, qPrintable(QString::number(event)));
    // The column must also hold twenty of one CJK character as measured in the grid's current
    // font.
    QVERIFY(event >= view->fontMetrics().horizontalAdvance(QString(20, QChar(0x4E2D))));
}

void TestGridsAndTitles::customerNumberCentredAndEventNameNavy()
{
    m_main->data().AC1.exec(QStringLiteral("insert into Customer (name) values ('甲')"));
    // Reopening the shared customer dataset makes the inserted row visible at row 0 of the desktop
    // grid.
    m_main->data().custom->reopen(QStringLiteral("select * from customer"));
    QTableView *customers = grid(QStringLiteral("TFormCh_list"), QStringLiteral("DBGridEh1"));
    QVERIFY(customers);
    const QModelIndex number = customers->model()->index(0, columnOf(customers, QStringLiteral("编号")));
    QCOMPARE(customers->model()->data(number, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);

    // An event for today in both calendars' terms, so that the day's list holds a row.
    const QDate today = QDate::currentDate();
    // The date is year 2000 plus today's month and day, unpadded; on 3 May it is "2000-5-3".
    m_main->data().AC3.exec(QStringLiteral("insert into sj (cun, fl, txdate, sfll) values ('甲', '生日', ?, '否')"),
                     {QStringLiteral("2000-%1-%2").arg(today.month()).arg(today.day())});
    m_main->data().sj->reopen(QStringLiteral("select * from sj"));
    QTableView *events = grid(QStringLiteral("TForm1"), QStringLiteral("DBGridEh3"));
    QVERIFY(events);
    QVERIFY(events->model()->rowCount() > 0);
    const QModelIndex name = events->model()->index(0, columnOf(events, QStringLiteral("客户姓名")));
    // The customer name must be navy, RGB (0, 0, 128), and the event name must have no foreground
    // role set at all.
    QCOMPARE(events->model()->data(name, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
    const QModelIndex eventName = events->model()->index(0, columnOf(events, QStringLiteral("事件名称")));
    QVERIFY(!events->model()->data(eventName, Qt::ForegroundRole).isValid());
}

void TestGridsAndTitles::everyWindowShowsExactlyItsCaption_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    const auto row = [](const char *window, const char *caption) {
        // The tag doubles as the window's class name; the caption is decoded from UTF-8.
        QTest::newRow(window) << QString::fromLatin1(window) << QString::fromUtf8(caption);
    };
    row("TFormbf_custom", "选择客户");
    row("TForm_qt", "日程提醒");
    row("TForm_chfk", "客户反馈");
    row("TFormtx_list", "拜访计划");
    row("TForm_HMD", "更改外观");
    row("TForm_gmcplist", "产品销售列表");
    row("TFormch_cj", "成交信息");
    row("TForm38", "与客户相关的重要事件");
    row("TForm37", "事件名称");
    row("TFormCP_list", "产品列表");
    row("TFormCP_info", "产品资料");
    row("TForm_jzlist", "竞争对手");
    row("TFormSScript_list", "销售脚本列表");
    row("TForm_id", "帐号管理");
    row("TForm_chfl", "客户分类管理");
    row("TForm34", "籍贯设置");
    row("TFormcp_fl", "产品分类管理");
    row("TForm_bz", "货币种类管理");
    row("TForm_bffl", "拜访类别管理");
    row("TForm_bfmd", "拜访目的");
}

void TestGridsAndTitles::everyWindowShowsExactlyItsCaption()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    // No display name: Qt would append it to every title the window system shows.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QWidget *w = windowOfClass(window);
    QVERIFY2(w, qPrintable(window));
    // Exact equality, so any suffix the window system or the program adds fails the check.
    QCOMPARE(w->windowTitle(), caption);
}

QEN_TEST_MAIN(TestGridsAndTitles)
#include "tst_grids_and_titles.moc"
