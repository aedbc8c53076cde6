/*
 * Qt Test suite that drives the desktop window TForm1 through its widgets, web pages, ini settings
 * and database, then checks labels, ini keys, dataset contents, the message boxes the fixture
 * records and the programs the launcher hook was asked to start. init builds a fresh
 * ProgramDataFixture and host widget for every test, each desktop is created as a child of that
 * host, and cleanup tears them down in the reverse order. The launcher, desktop-opener and
 * worker-read hooks are process-wide, so each test that sets one clears it again. Modal dialogs
 * are answered by onNextModal or whenModal callbacks queued before the click that opens them. The
 * statistics line is counted off the window's connection, so tests wait with QTRY until
 * isCountingStatistics turns false.
 */
#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "DesktopWebPage.h"
#include "TForm1.h"
#include "TForm7.h"
#include "TForm71.h"
#include "TForm_HMD.h"

#include "deals/TForm_gmcplist.h"
#include "gui/DataGrid.h"
#include "gui/DesktopOpener.h"
#include "gui/ProgramLauncher.h"
#include "settings/IniFile.h"
#include "session/Session.h"
#include "store/Dataset.h"
#include "store/WorkerRead.h"
#include "visits/TFormtx_list.h"
#include "TForm38.h"
#include "TForm_chfk.h"
#include "TForm_qt.h"
#include "TFormqt_info.h"
#include "Tform6.h"
#include "TFormCP_info.h"
#include "TFormCP_list.h"
#include "TFormCompany_info.h"
#include "TFormSScript_list.h"
#include "TForm_jzlist.h"

#include "LunarEventText.h"
#include "MonthGrid.h"
#include "TChnCalendar.h"

#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <sqlite3.h>
#include <functional>
#include <QMessageBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QSignalSpy>
#include <QtTest>

using namespace qen::test;

namespace {

// How long a wait for the web engine's answer may last before the test gives up: the render
// process of a loaded machine is slow; a test never waits longer than the answer takes.
constexpr int kEngineAnswerMs = 60000;

// Calls `seen` for each event of one type that reaches the watched object.
class EventSpy final : public QObject
{
public:
    // Installing the filter in the constructor lets the spy see events from its creation on; Qt
    // drops a destroyed filter object, so a spy on the stack stops watching when its scope ends.
    EventSpy(QObject *watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type), m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            m_seen();
        // Returning false lets the event go on to the watched object, so the spy only observes and
        // never changes what is painted or handled.
        return false;
    }

private:
    // Compared with each event's type; events of every other type pass through unnoticed.
    QEvent::Type m_type;
    // Run synchronously inside the event's delivery, so it can read state as it is at that exact
    // moment, for example at the first paint.
    std::function<void()> m_seen;
};

} // namespace

// QtTest runs each private slot with init before it and cleanup after it; a slot ending in _data
// supplies the rows for the slot of the same name, which then runs once per row.
class DesktopWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void unreadableKeysLeaveOnlyTheirPart();
    void theLineIsCountedBesideTheWindow();
    void statisticsLineOfTheData_data();
    void statisticsLineOfTheData();
    void aChangeWhileCountingEndsWithTheNewFigures();
    void aFailedCountIsToldAndClosingWaits();
    void aDayPickedBeforeTheFillStays();
    void dragWritesKeysAndNewDesktopPlacesThere();
    void resetWritesDesignPlaces();
    void phraseAdvancesAndFirstRunShowsMap();
    void leftBarCommands();
    void webPanelLinkNeedsConsentOutsideTheSkin_data();
    void webPanelLinkNeedsConsentOutsideTheSkin();
    void webPanelLinkSchemes_data();
    void webPanelLinkSchemes();
    void clickedLinksInTheWebPanel_data();
    void clickedLinksInTheWebPanel();
    void pageCannotNavigateToCommandsByItself_data();
    void pageCannotNavigateToCommandsByItself();
    void functionMapItems();
    void visitLinkShowsTheOpenVisitsEveryTime();
    void missingKnowledgeCentreIsNamed();
    void unreachableAddressShowsChinesePage();
    void gridsOpenTheirRecordDialogs();
    void eventCustomerNamesAreDrawnInNavy();
    void lunarEventsFollowTheShownDay();
    void hoverHighlighting();
    void closingDestroysTheDesktop();
    void missingSkinPictureLeavesOnlyItEmpty();
    void skinChangeReloadsOpenWindows();
    void phraseDialogReachesDesktopOnlyWhileItExists();

private:
    // Shows `html` in the web panel as a page of the maker's site, loaded.
    bool showWebPanelPage(TForm1 *d, const QString &html)
    {
        // The web panel is made the shown panel first, so the page loads into the visible view.
        d->showPanel(d->Panel9);
        // The spy exists before setHtml is called, so a load that finishes quickly cannot emit its
        // signal unseen.
        QSignalSpy loaded(d->WebBrowser1, &QWebEngineView::loadFinished);
        // The base URL gives the page that origin, so it is treated as one of the site's pages
        // rather than as a local data page.
        d->WebBrowser1->setHtml(html, QUrl(QStringLiteral("https://www.cheheng.example/ex_/ind.asp")));
        // On a time-out wait returns false and the && stops before the empty spy is indexed;
        // otherwise first().first() is loadFinished's ok argument.
        return loaded.wait(kEngineAnswerMs) && loaded.first().first().toBool();
    }
    // The text of the web panel's page, once the engine has answered.
    QString webPanelText(TForm1 *d)
    {
        // toPlainText answers through its callback on a later turn of the event loop, so the text
        // is collected by reference.
        QString text;
        bool answered = false;
        d->webPanelPage()->toPlainText([&](const QString &t) { text = t; answered = true; });
        // qWaitFor keeps the event loop running until the callback has run or the time is up; on a
        // time-out the empty string is returned.
        QTest::qWaitFor([&] { return answered; }, kEngineAnswerMs);
        return text;
    }
    // Clicks the middle of the page's element `id` with the mouse, as a user does.
    bool clickWebPanelElement(TForm1 *d, const QString &id)
    {
        QVariant centre;
        bool answered = false;
        // The script returns the centre of the element's bounding box in page pixels relative to
        // the viewport; for a 300 by 60 block at the body's default 8-pixel margin it returns
        // [158, 38].
        d->webPanelPage()->runJavaScript(
            QStringLiteral("(function () { var r = document.getElementById('%1').getBoundingClientRect();"
                           " return [r.left + r.width / 2, r.top + r.height / 2]; })()").arg(id),
            [&](const QVariant &v) { centre = v; answered = true; });
        // Returning false on a time-out makes the caller's QVERIFY fail instead of clicking at a
        // default point.
        if (!QTest::qWaitFor([&] { return answered; }, kEngineAnswerMs))
            return false;
        const QVariantList xy = centre.toList();
        // If no element has that id the script throws and the result is not a two-item list, so
        // nothing is clicked.
        if (xy.size() != 2)
            return false;
        // Mouse events go to the view's focus proxy, the widget that renders the page and receives
        // its input; events sent to the view itself would not reach the page.
        QWidget *surface = d->WebBrowser1->focusProxy();
        // toInt truncates a fractional centre, for example 158.5 becomes 158, which still lands
        // inside the element.
        const QPoint at(xy.at(0).toInt(), xy.at(1).toInt());
        // Moving first gives the page a hover position before the press; the click then arrives as
        // real user input, which the link tests tell apart from a script's click.
        QTest::mouseMove(surface, at);
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
        return true;
    }

    // The desktop is a child of the host and is also freed through Form1 in cleanup; the single
    // processEvents lets the work queued by show run before the test inspects the window.
    TForm1 *newDesktop()
    {
        auto *d = new TForm1(m_host.get());
        d->show();
        QCoreApplication::processEvents();
        return d;
    }
    // Writes the given value under the [option] key; callers also pass unreadable values such as
    // "abc" or an empty string.
    void clearIniOption(const char *key, const QString &value)
    {
        qen::IniFile::setup().write(QStringLiteral("option"), QString::fromLatin1(key), value);
    }
    // Reads from [option] unless another section is named; the result is a string, so callers
    // compare numbers with toInt or QString::number.
    QString ini(const char *key, const char *section = "option")
    {
        return qen::IniFile::setup().read(QString::fromLatin1(section), QString::fromLatin1(key));
    }

    // Owns the database connections, datasets, program folder and message-box recorder of one
    // test; replaced in every init.
    std::unique_ptr<ProgramDataFixture> m_program;
    // Parent of every desktop a test creates, so deleting it also deletes a desktop the test left
    // open.
    std::unique_ptr<QWidget> m_host;
    // Programs the launcher hook was asked to start, in the order asked; cleared in init.
    QStringList m_started;
};

void DesktopWindowTest::init()
{
    m_program = std::make_unique<ProgramDataFixture>(qen::SharedDialog::Delete | qen::SharedDialog::Save
                                                     | qen::SharedDialog::Input);
    // Set before any window exists, so pictures load from the Default skin;
    // skinChangeReloadsOpenWindows relies on starting from it.
    qen::Session::setSkinName(QStringLiteral("Default"));
    m_host = std::make_unique<QWidget>();
    // Large enough for the design positions used below, such as the grid at (384, 346).
    m_host->resize(1200, 800);
    m_host->show();
    m_started.clear();
    // The programs the desktop starts: present and executable, so that a start is requested.
    for (const char *program : {"Knowledge", "Ferrobey", "Jornalo"}) {
        QFile f(m_program->folder.file(QString::fromLatin1(program)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A shell header makes each file a non-empty script; missingKnowledgeCentreIsNamed removes
        // one of them to reach the case where the program is absent.
        f.write("#!/bin/sh\n");
        f.close();
        // The executable bits are added to the existing permissions, so the file stays readable
        // and writable.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    // The hook records the program's path instead of starting it; its second argument is ignored.
    qen::ProgramLauncher::setStartHook([this](const QString &program, const QString &) { m_started << program; });
    // With "logo" at "1" each desktop starts on Panel11; phraseAdvancesAndFirstRunShowsMap writes
    // "0" to reach the Panel4 start and checks that it writes "1" back.
    qen::IniFile::setup().write(QStringLiteral("setting"), QStringLiteral("logo"), QStringLiteral("1"));
}

void DesktopWindowTest::cleanup()
{
    // Pending modal callbacks are dropped first, so none of them acts on a dialog of the next test
    // or on a window being destroyed.
    cancelModalWatchers();
    // If the test already closed the desktop, Form1 is null and the delete does nothing.
    delete Form1.data();
    // The host goes next, together with any remaining child windows.
    m_host.reset();
    // The hook captures this object, so it is cleared before the next test's init sets a new one.
    qen::ProgramLauncher::setStartHook({});
    // The fixture goes last, after every window that used its datasets is gone.
    m_program.reset();
}

void DesktopWindowTest::unreadableKeysLeaveOnlyTheirPart()
{
    // B2Top and B2Left are readable; DTop and DLeft are not, and the title key "oops" names no
    // phrase.
    clearIniOption("B2Top", QStringLiteral("400"));
    clearIniOption("B2Left", QStringLiteral("100"));
    clearIniOption("DTop", QStringLiteral("abc"));
    clearIniOption("DLeft", QString());
    qen::IniFile::setup().write(QStringLiteral("setting"), QStringLiteral("title"), QStringLiteral("oops"));
    TForm1 *d = newDesktop();
    // The calendar falls back to its design place, which is the DLeft 54 and DTop 39 written by
    // the reset in resetWritesDesignPlaces.
    QCOMPARE(d->ChnCalendar1->pos(), QPoint(54, 39));
    // The readable keys still apply: x from B2Left 100, y from B2Top 400.
    QCOMPARE(d->DBGridEh3->pos(), QPoint(100, 400));
    // An unusable stored phrase key leaves the label on its prompt text.
    QCOMPARE(d->Label2->text(), QStringLiteral("点击此处，添加自我激励话语！"));
    QTRY_VERIFY(d->Label19->text().startsWith(QStringLiteral("总客户数:")));   // the show went on
    // The failure message joins the recorded box texts with '|', so a failing run shows what was
    // said.
    QVERIFY2(m_program->boxes.boxes().isEmpty(), qPrintable(m_program->boxes.texts().join(QLatin1Char('|'))));
}

// The statistics line reads every customer and deal: it is counted on a connection of its own,
// never on the window's, and shows once counted. Today's events are in their grid when the window
// is first painted.
void DesktopWindowTest::theLineIsCountedBesideTheWindow()
{
    // Two customers and one deal priced 12.5, which the expected line below reports.
    m_program->data.AC1.exec(QStringLiteral("insert into Customer (name) values ('甲'), ('乙')"));
    m_program->data.AC1.exec(QStringLiteral("insert into gmcp (name, zjg) values ('甲', '12.5')"));
    // The event is dated in 1990, yet it appears in today's grid below, so events match today by
    // month and day.
    m_program->data.AC3.exec(QStringLiteral("insert into sj (cun, fl, yxj, txdate, sfll) values ('张三', '生日', '高', ?, '否')"),
                             {QStringLiteral("1990-%1-%2").arg(QDate::currentDate().month()).arg(QDate::currentDate().day())});
    QStringList read;
    // Every statement run on either window connection is logged; for SQLITE_TRACE_STMT SQLite
    // passes the unexpanded SQL text as the last argument.
    for (qen::Connection *c : {&m_program->data.AC1, &m_program->data.AC3})
        sqlite3_trace_v2(c->handle(), SQLITE_TRACE_STMT, [](unsigned, void *ctx, void *, void *x) {
            static_cast<QStringList *>(ctx)->append(QString::fromUtf8(static_cast<const char *>(x)));
            return 0;
        }, &read);
    // The callback holds the address of the local list, so the guard removes both traces on every
    // way out of the test, early QCOMPARE returns included.
    auto untrace = qScopeGuard([this] {
        for (qen::Connection *c : {&m_program->data.AC1, &m_program->data.AC3})
            sqlite3_trace_v2(c->handle(), 0, nullptr, nullptr);
    });
    // Created with new rather than newDesktop, so the spy is installed before show and the first
    // paint cannot be missed.
    auto *d = new TForm1(m_host.get());
    int eventsAtFirstPaint = -1;
    // The -1 sentinel keeps only the record count seen at the first paint; later paints are
    // ignored.
    EventSpy firstPaint(d->DBGridEh3->viewport(), QEvent::Paint, [&] {
        if (eventsAtFirstPaint < 0)
            eventsAtFirstPaint = m_program->data.sj->recordCount();
    });
    d->show();
    // A count of 1 means today's event was fetched before the grid was first painted.
    QTRY_COMPARE(eventsAtFirstPaint, 1);
    QTRY_COMPARE(d->Label19->text(), QStringLiteral("总客户数:2 总销售额:12.5 总订单数量:1\u3000我制定的目标"));
    // Case-insensitive substring filters: empty lists mean neither window connection ran a
    // statement reading Customer or gmcp, so the count came from another connection.
    QCOMPARE(read.filter(QStringLiteral("from customer"), Qt::CaseInsensitive), QStringList());
    QCOMPARE(read.filter(QStringLiteral("from gmcp"), Qt::CaseInsensitive), QStringList());
    QVERIFY2(m_program->boxes.boxes().isEmpty(), qPrintable(m_program->boxes.texts().join(QLatin1Char('|'))));
}

void DesktopWindowTest::statisticsLineOfTheData_data()
{
    QTest::addColumn<int>("customers");
    // The marker "<null>" is turned into an SQL NULL by the test, so it is kept apart from an
    // empty price.
    QTest::addColumn<QStringList>("prices");   // "<null>": a deal without a price
    QTest::addColumn<QString>("line");
    const QString goal = QStringLiteral("\u3000我制定的目标");
    // With no deals the sum is left blank rather than printed as 0.
    QTest::newRow("empty database") << 0 << QStringList() << QStringLiteral("总客户数:0 总销售额: 总订单数量:0") + goal;
    QTest::newRow("customers without deals") << 3 << QStringList() << QStringLiteral("总客户数:3 总销售额: 总订单数量:0") + goal;
    // 5000 + 600.5 gives 5600.5, printed without trailing zeros.
    QTest::newRow("prices summed") << 1 << QStringList{"5000", "600.5"} << QStringLiteral("总客户数:1 总销售额:5600.5 总订单数量:2") + goal;
    // The empty and NULL prices add to the deal count (3) but not to the sum (7).
    QTest::newRow("empty and missing prices count as deals only")
        << 1 << QStringList{"", "<null>", "7"} << QStringLiteral("总客户数:1 总销售额:7 总订单数量:3") + goal;
    // One price that is not a number blanks the whole sum, while both deals still count.
    QTest::newRow("a price that is no number leaves the sum out")
        << 2 << QStringList{"12.5", "abc"} << QStringLiteral("总客户数:2 总销售额: 总订单数量:2") + goal;
    // 0.1 + 0.2 is 0.30000000000000004 in double arithmetic, yet the line shows 0.3.
    QTest::newRow("decimals as the desktop prints them")
        << 0 << QStringList{"0.1", "0.2"} << QStringLiteral("总客户数:0 总销售额:0.3 总订单数量:2") + goal;
}

void DesktopWindowTest::statisticsLineOfTheData()
{
    QFETCH(int, customers);
    QFETCH(QStringList, prices);
    QFETCH(QString, line);
    // Customers are named 客户0, 客户1 and so on, so names never repeat.
    for (int i = 0; i < customers; ++i)
        m_program->addCustomer(QStringLiteral("客户%1").arg(i));
    for (const QString &price : prices)
        m_program->data.AC1.exec(QStringLiteral("insert into gmcp (name, zjg) values ('甲', ?)"),
                                 {price == QLatin1String("<null>") ? QVariant() : QVariant(price)});
    TForm1 *d = newDesktop();
    // The label is read only after the worker's count has finished.
    QTRY_VERIFY(!d->isCountingStatistics());
    QCOMPARE(d->Label19->text(), line);
    QVERIFY2(m_program->boxes.boxes().isEmpty(), qPrintable(m_program->boxes.texts().join(QLatin1Char('|'))));
}

// Customers added while the line is being counted: the count that read before them does not have
// the last word, the one asked for after them does.
void DesktopWindowTest::aChangeWhileCountingEndsWithTheNewFigures()
{
    m_program->addCustomer(QStringLiteral("甲"));
    m_program->addCustomer(QStringLiteral("乙"));
    TForm1 *d = newDesktop();
    QTRY_VERIFY(!d->isCountingStatistics());
    QVERIFY(d->Label19->text().startsWith(QStringLiteral("总客户数:2 ")));

    // The hook is copied into static storage and may run on the worker thread, so shared ownership
    // keeps the semaphore alive for every copy.
    const auto reading = std::make_shared<QSemaphore>();
    // The hook runs on the count's connection before the count reads; the release tells the test
    // thread that the count's snapshot is already fixed.
    qen::WorkerRead::setBeforeReadHook([reading](qen::Connection &c) {
        c.scalar(QStringLiteral("select count(*) from sqlite_master"));   // the count's snapshot begins
        reading->release();
    });
    auto unhook = qScopeGuard([] { qen::WorkerRead::setBeforeReadHook({}); });
    // A second connection with an open write holds the third customer uncommitted, so the first
    // count cannot see it.
    qen::Connection other;   // another window saving a customer
    other.open(m_program->data.AC1.path());
    other.beginWrite();
    other.exec(QStringLiteral("insert into Customer (name) values ('丙')"));
    // The first count starts here and will read two customers.
    d->refreshStatisticsLine();
    // Waits up to ten seconds for the hook; failing here means the count never began reading.
    QVERIFY(reading->tryAcquire(1, 10000));
    other.exec(QStringLiteral("COMMIT"));   // only once that count has read the two customers
    // The second count starts after the commit and reads three; the expected line below proves
    // that the older result did not overwrite it.
    d->refreshStatisticsLine();             // the saved customer's own request; the old line is on its way
    QTRY_VERIFY(!d->isCountingStatistics());
    // Three customers, no deals, so the sum is blank and the deal count is 0.
    QCOMPARE(d->Label19->text(), QStringLiteral("总客户数:3 总销售额: 总订单数量:0\u3000我制定的目标"));
}

// A count that cannot read the file says why and leaves the line as it was; closing the desktop
// while it counts waits for the count and shows nothing.
void DesktopWindowTest::aFailedCountIsToldAndClosingWaits()
{
    m_program->addCustomer(QStringLiteral("甲"));
    TForm1 *d = newDesktop();
    QTRY_VERIFY(!d->isCountingStatistics());
    const QString before = d->Label19->text();
    const QString path = m_program->data.AC1.path();
    // With the database file renamed, the count's connection cannot open it.
    QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
    // The guard puts the file back if an assertion returns early; on success it is dismissed and
    // the rename is repeated so its result is checked.
    auto restore = qScopeGuard([path] { QFile::rename(path + QStringLiteral(".moved"), path); });
    d->refreshStatisticsLine();
    QTRY_VERIFY(!d->isCountingStatistics());
    QCOMPARE(m_program->boxes.boxes().size(), 1);
    // The single box names the database file the count failed on.
    QVERIFY2(m_program->boxes.texts().first().contains(QStringLiteral("qendata.mdb")), qPrintable(m_program->boxes.texts().first()));
    QCOMPARE(d->Label19->text(), before);
    restore.dismiss();
    QVERIFY(QFile::rename(path + QStringLiteral(".moved"), path));
    // Boxes from the first half are cleared, so the final check sees only what closing produces.
    m_program->boxes.clear();

    // Each read now sleeps 300 ms, long enough for the delete below to happen mid-count.
    qen::WorkerRead::setBeforeReadHook([](qen::Connection &) { QThread::msleep(300); });
    auto unhook = qScopeGuard([] { qen::WorkerRead::setBeforeReadHook({}); });
    d->refreshStatisticsLine();
    // refreshStatisticsLine sets the counting state at once, before the worker has read anything.
    QVERIFY(d->isCountingStatistics());
    // Deleting during the count must wait for the worker, as the comment above this test says.
    delete d;
    // 50 ms of event loop lets any queued result arrive; none may show a box or bring Form1 back.
    QTest::qWait(50);
    QVERIFY(!Form1);
    QVERIFY(m_program->boxes.boxes().isEmpty());
}

// A day picked in the calendar as soon as the window shows keeps its lists: nothing of the
// creation (the line is still being counted) brings today's lists back.
void DesktopWindowTest::aDayPickedBeforeTheFillStays()
{
    // A day ten days ahead; the event's month and day match only that day, not today.
    const QDate other = QDate::currentDate().addDays(10);
    m_program->data.AC3.exec(QStringLiteral("insert into sj (cun, fl, yxj, txdate, sfll) values ('李四', '开业', '高', ?, '否')"),
                             {QStringLiteral("2001-%1-%2").arg(other.month()).arg(other.day())});
    // The date is set straight after show, before any event processing, so the pick lands while
    // the creation's own fill is still pending.
    auto *d = new TForm1(m_host.get());
    d->show();
    d->ChnCalendar1->setDateTime(QDateTime(other, QTime(12, 0)));
    // The statistics line having appeared shows that the creation's work has run to its end.
    QTRY_VERIFY(d->Label19->text().startsWith(QStringLiteral("总客户数:")));
    // Only the picked day's event is listed, so nothing of the creation brought today's lists
    // back.
    QCOMPARE(m_program->data.sj->recordCount(), 1);
    QCOMPARE(m_program->data.sj->fieldText(QStringLiteral("cun")), QStringLiteral("李四"));
}

void DesktopWindowTest::dragWritesKeysAndNewDesktopPlacesThere()
{
    TForm1 *d = newDesktop();
    // The same drag is run with each button, and the second drag starts from where the first left
    // the grid.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QWidget *vp = d->DBGridEh3->viewport();
        const QPoint start = d->DBGridEh3->pos();
        QTest::mousePress(vp, button, {}, QPoint(10, 10));
        // The move event carries the held button both as its button and in its buttons, so the
        // grid sees a drag with that button down.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 40), vp->mapToGlobal(QPointF(60, 40)), button, button, {});
        QCoreApplication::sendEvent(vp, &move);
        QTest::mouseRelease(vp, button, {}, QPoint(60, 40));
        // Press at (10, 10) and release at (60, 40) move the grid by (50, 30).
        QCOMPARE(d->DBGridEh3->pos(), start + QPoint(50, 30));
        // The new place is written at once: y to B2Top and x to B2Left.
        QCOMPARE(ini("B2Top").toInt(), d->DBGridEh3->y());
        QCOMPARE(ini("B2Left").toInt(), d->DBGridEh3->x());
    }
    const QPoint saved = d->DBGridEh3->pos();
    d->close();
    // QTRY because the desktop is destroyed after close returns; Form1 clears when it is.
    QTRY_VERIFY(!Form1);
    TForm1 *again = newDesktop();
    // A new desktop reads the saved keys and places the grid where the drags left it.
    QCOMPARE(again->DBGridEh3->pos(), saved);
}

void DesktopWindowTest::resetWritesDesignPlaces()
{
    // 300 differs from TDTop's design value 1, so the reset has to overwrite it.
    clearIniOption("TDTop", QStringLiteral("300"));
    TForm1 *d = newDesktop();
    d->DBGridEh2->move(700, 500);
    // The reset writes all sixteen position keys and moves the widgets they describe.
    d->Label16Click();
    const QMap<QString, int> design = {{"DTop", 39}, {"DLeft", 54}, {"L1Top", 20}, {"L1Left", 384}, {"L2Top", 306},
                                       {"L2Left", 54}, {"L3Top", 306}, {"L3Left", 384}, {"TDTop", 1}, {"TDLeft", 54},
                                       {"B1Top", 60}, {"B1Left", 384}, {"B2Top", 346}, {"B2Left", 54}, {"B3Top", 346},
                                       {"B3Left", 384}};
    for (auto it = design.begin(); it != design.end(); ++it)
        QCOMPARE(ini(qPrintable(it.key())), QString::number(it.value()));
    // The grid returns to B3Left 384 and B3Top 346.
    QCOMPARE(d->DBGridEh2->pos(), QPoint(384, 346));
    // Panel10 returns to TDLeft 54 and TDTop 1.
    QCOMPARE(d->Panel10->pos(), QPoint(54, 1));
}

void DesktopWindowTest::phraseAdvancesAndFirstRunShowsMap()
{
    // Only keys 3, 7 and 9 exist, so the step from one phrase to the next skips missing keys.
    m_program->data.AC3.exec(QStringLiteral("delete from title"));
    for (int key : {3, 7, 9})
        m_program->data.AC3.exec(QStringLiteral("insert into title (Qenid, lr) values (?, ?)"), {key, QStringLiteral("话语%1").arg(key)});
    // The stored key 7 makes the new desktop show the next phrase, 9, and store 9.
    qen::IniFile::setup().write(QStringLiteral("setting"), QStringLiteral("title"), QStringLiteral("7"));
    // "0" sends the desktop to the Panel4 start, after which it writes "1".
    qen::IniFile::setup().write(QStringLiteral("setting"), QStringLiteral("logo"), QStringLiteral("0"));
    TForm1 *d = newDesktop();
    QCOMPARE(d->Label2->text(), QStringLiteral("话语9"));
    QCOMPARE(ini("title", "setting"), QStringLiteral("9"));
    QVERIFY(d->Panel4->isVisible());
    QVERIFY(!d->Panel11->isVisible());
    QCOMPARE(ini("logo", "setting"), QStringLiteral("1"));
    d->close();
    // The short wait lets the closed desktop be destroyed before the next one is made.
    QTest::qWait(10);
    TForm1 *again = newDesktop();
    // The key after 9 wraps round to the first key, 3.
    QCOMPARE(again->Label2->text(), QStringLiteral("话语3"));
    // "logo" is now "1", so the second desktop starts on Panel11.
    QVERIFY(again->Panel11->isVisible());
}

void DesktopWindowTest::leftBarCommands()
{
    TForm1 *d = newDesktop();
    // Calls the left bar's navigation decision directly as the engine would for a clicked link;
    // false means the page does not navigate, and processEvents runs the queued effects.
    auto go = [d](const QString &address) {
        const bool accepted = d->leftBarPage()->acceptNavigationRequest(
            QUrl(address), QWebEnginePage::NavigationTypeLinkClicked, true);
        QCoreApplication::processEvents();
        return accepted;
    };
    // "flow" shows Panel4 and hides the other two panels.
    QVERIFY(!go(QStringLiteral("file:///skin/qv_,flow")));
    QVERIFY(d->Panel4->isVisible() && !d->Panel11->isVisible() && !d->Panel9->isVisible());
    // "Today" is not "today": the command names match exactly.
    QVERIFY(!go(QStringLiteral("file:///skin/qv_,Today")));   // exact, with case: nothing
    QVERIFY(d->Panel4->isVisible());
    // One visit today, dated in the yyyy-M-d form without leading zeros that the desktop queries.
    m_program->data.AC3.exec(QStringLiteral("insert into bf (custom, bfdate, hour) values ('today', ?, '9')"),
                     {QDate::currentDate().toString(QStringLiteral("yyyy-M-d"))});
    // "today" switches to Panel11 and loads bf1 with today's visit.
    QVERIFY(!go(QStringLiteral("file:///skin/qv_,today")));
    QVERIFY(d->Panel11->isVisible() && !d->Panel4->isVisible());
    QCOMPARE(m_program->data.bf1->recordCount(), 1);
    // "ovmart" shows the web panel and loads the site page whose path is checked next.
    QVERIFY(!go(QStringLiteral("file:///skin/qv_,ovmart")));
    QVERIFY(d->Panel9->isVisible() && !d->Panel11->isVisible());
    QCOMPARE(d->webPanelPage()->requestedUrl().path(), QStringLiteral("/ex_/ind.asp"));
    // "yy" only shows one box with the text checked on the next line.
    QVERIFY(!go(QStringLiteral("file:///skin/qv_,yy")));
    QCOMPARE(m_program->boxes.texts(), QStringList{QStringLiteral("应用功能")});
    // An address that is no command returns true, so the left bar navigates normally.
    QVERIFY(go(QStringLiteral("https://www.example.org/other.html")));   // ordinary pages load
    // None of the commands started a program.
    QVERIFY(m_started.isEmpty());
}

// A navigation to the suite's link, of whatever kind, reaches nothing: only the user's real click
// on such a link (clickedLinksInTheWebPanel) asks, since a script's click, a timer, a redirect
// or a refresh all arrive as navigations.
void DesktopWindowTest::webPanelLinkNeedsConsentOutsideTheSkin_data()
{
    // The navigation types are passed as int rows and turned back into the enum in the test.
    QTest::addColumn<int>("type");
    QTest::newRow("link clicked") << int(QWebEnginePage::NavigationTypeLinkClicked);
    QTest::newRow("script navigation") << int(QWebEnginePage::NavigationTypeOther);
    QTest::newRow("redirect") << int(QWebEnginePage::NavigationTypeRedirect);
    QTest::newRow("typed") << int(QWebEnginePage::NavigationTypeTyped);
    QTest::newRow("form submitted") << int(QWebEnginePage::NavigationTypeFormSubmitted);
    QTest::newRow("reload") << int(QWebEnginePage::NavigationTypeReload);
}

void DesktopWindowTest::webPanelLinkNeedsConsentOutsideTheSkin()
{
    QFETCH(int, type);
    TForm1 *d = newDesktop();
    // A Yes answer is queued, so a box, were one shown, would consent and a start would follow;
    // the checks below would then catch both.
    m_program->boxes.queueAnswer(QMessageBox::Yes);
    // Both spellings are refused: with the comma, and in capitals without it.
    for (const char *address : {"quenvar://,abc", "QUENVAR://abc"})
        QVERIFY(!d->webPanelPage()->acceptNavigationRequest(QUrl(QString::fromLatin1(address)),
                                                            QWebEnginePage::NavigationType(type), true));
    QCoreApplication::processEvents();
    // No box was shown, whichever way the navigation arrived.
    QVERIFY2(m_program->boxes.boxes().isEmpty(), qPrintable(m_program->boxes.texts().join(u'|')));
    QVERIFY(m_started.isEmpty());
}

// Web pages load in the panel, a clicked mail link goes to the mail program, and nothing else
// reaches the desktop, clicked or not.
void DesktopWindowTest::webPanelLinkSchemes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("mailed");
    const int click = int(QWebEnginePage::NavigationTypeLinkClicked);
    const int script = int(QWebEnginePage::NavigationTypeOther);
    QTest::newRow("https") << "https://www.example.org/产品.html" << click << true << false;
    QTest::newRow("http") << "http://www.example.org/" << click << true << false;
    QTest::newRow("HTTPS in capitals") << "HTTPS://www.example.org/" << click << true << false;
    // The blank page may be loaded by a script.
    QTest::newRow("empty page") << "about:blank" << script << true << false;
    // A mail link that arrives as a navigation is refused and never reaches the mail program; only
    // the user's real click in clickedLinksInTheWebPanel does.
    QTest::newRow("mail, as a navigation") << "mailto:sales@example.com?subject=询价" << click << false << false;
    QTest::newRow("mail, by a script") << "mailto:sales@example.com" << script << false << false;
    QTest::newRow("ssh") << "ssh://root@192.0.2.1" << click << false << false;
    QTest::newRow("file") << "file:///etc/passwd" << click << false << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << click << false << false;
    // A clicked data page is refused, while the UTF-8 text/html form arriving as a non-click
    // navigation, the next row, is let through.
    QTest::newRow("data page, clicked") << "data:text/html,<script>alert(1)</script>" << click << false << false;
    QTest::newRow("the panel's own page") << "data:text/html;charset=UTF-8,%3Cp%3E%3C/p%3E" << script << true << false;
    QTest::newRow("ftp") << "ftp://ftp.example.org/x" << click << false << false;
    QTest::newRow("smb share") << "smb://server/share" << click << false << false;
    QTest::newRow("telephone") << "tel:+8610123456" << click << false << false;
    QTest::newRow("desktop entry scheme") << "vscode://file/etc/passwd" << click << false << false;
    // A scheme-relative address has no scheme once parsed, so it is refused.
    QTest::newRow("no scheme") << "//www.example.org/" << click << false << false;
}

void DesktopWindowTest::webPanelLinkSchemes()
{
    QFETCH(QString, address);
    QFETCH(int, type);
    QFETCH(bool, loads);
    QFETCH(bool, mailed);
    QList<QUrl> opened;
    // The hook records addresses instead of handing them to the desktop's opener; every row
    // expects mailed false, so it must stay empty here.
    qen::DesktopOpener::setOpenHook([&opened](const QUrl &url) { opened << url; });
    TForm1 *d = newDesktop();
    // The return value says whether the panel navigates there itself.
    QCOMPARE(d->webPanelPage()->acceptNavigationRequest(QUrl(address), QWebEnginePage::NavigationType(type), true), loads);
    QCoreApplication::processEvents();
    QCOMPARE(opened.size(), mailed ? 1 : 0);
    if (mailed)
        QCOMPARE(opened.first(), QUrl(address));
    QVERIFY(m_started.isEmpty());
    // No row may ask the user anything.
    QVERIFY(m_program->boxes.boxes().isEmpty());
    qen::DesktopOpener::setOpenHook({});
}

// Links clicked with the mouse in a real page: the suite's own link asks first, a mail link goes
// to the mail program, and the page stays as it was.
void DesktopWindowTest::clickedLinksInTheWebPanel_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("mailed");
    const int yes = int(QMessageBox::Yes), no = int(QMessageBox::No);
    // Each row: the href, the answer queued for a question box, whether one is asked, whether the
    // Knowledge program is started and whether the mail program receives the link.
    QTest::newRow("knowledge link, 是") << QStringLiteral("quenvar://,知识中心") << yes << true << true << false;
    // With No as answer the question is still asked, but nothing starts.
    QTest::newRow("knowledge link, 否") << QStringLiteral("quenvar://,知识中心") << no << true << false << false;
    QTest::newRow("without the comma, 是") << QStringLiteral("quenvar://知识中心") << yes << true << true << false;
    QTest::newRow("in capitals, 是") << QStringLiteral("QUENVAR://,知识中心") << yes << true << true << false;
    QTest::newRow("mail") << QStringLiteral("mailto:sales@example.com?subject=询价") << yes << false << false << true;
    QTest::newRow("mail in capitals") << QStringLiteral("MAILTO:sales@example.com") << yes << false << false << true;
    QTest::newRow("ssh") << QStringLiteral("ssh://root@192.0.2.1") << yes << false << false << false;
    QTest::newRow("telephone") << QStringLiteral("tel:+8610123456") << yes << false << false << false;
    QTest::newRow("desktop entry scheme") << QStringLiteral("vscode://file/etc/passwd") << yes << false << false << false;
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << yes << false << false << false;
}

void DesktopWindowTest::clickedLinksInTheWebPanel()
{
    QFETCH(QString, href);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, started);
    QFETCH(bool, mailed);
    QList<QUrl> opened;
    qen::DesktopOpener::setOpenHook([&opened](const QUrl &url) { opened << url; });
    TForm1 *d = newDesktop();
    // The href is HTML-escaped so that quotes or ampersands in it cannot break the attribute.
    QVERIFY(showWebPanelPage(d, QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
        "<a id=\"link\" href=\"%1\" style=\"display:block; width:300px; height:60px;\">产品资料链接</a>"
        "</body></html>").arg(href.toHtmlEscaped())));
    // The answer is queued before the click, because the question box appears while the click is
    // handled.
    m_program->boxes.queueAnswer(answer);
    QVERIFY(clickWebPanelElement(d, QStringLiteral("link")));
    // What a click starts happens at once; a refused one leaves no trace however long it waits.
    QTest::qWaitFor([&] { return !m_program->boxes.boxes().isEmpty() || !opened.isEmpty(); }, asked || mailed ? kEngineAnswerMs : 1500);
    // A further 200 ms lets a second, unexpected box or open be counted too.
    QTest::qWait(200);
    QCOMPARE(m_program->boxes.boxes().size(), asked ? 1 : 0);
    if (asked) {
        const auto &box = m_program->boxes.boxes().first();
        QCOMPARE(box.kind, qen::MessageBoxes::Kind::Question);
        // The question starts with its fixed prompt and names the program it would start.
        QVERIFY2(box.text.startsWith(QStringLiteral("网页请求启动本机程序")), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("知识中心")), qPrintable(box.text));
    }
    QCOMPARE(m_started.size(), started ? 1 : 0);
    if (started)
        QVERIFY(m_started.first().endsWith(QStringLiteral("/Knowledge")));
    QCOMPARE(opened.size(), mailed ? 1 : 0);
    if (mailed)
        QCOMPARE(opened.first().scheme().toLower(), QStringLiteral("mailto"));
    const QString text = webPanelText(d);
    // The page still shows its link text, so the click did not navigate away.
    QVERIFY2(text.contains(QStringLiteral("产品资料链接")), qPrintable(text));
    qen::DesktopOpener::setOpenHook({});
}

// A page that sends itself to the suite's link or a mail link reaches nothing: by a timer, by a
// script's click on a link (also one made inside the user's real click elsewhere), by a refresh.
// Each page says when its script has run, by its title.
void DesktopWindowTest::pageCannotNavigateToCommandsByItself_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("userClicksButton");
    const QString none;
    // Two timers send the page first to the suite's link and then to a mail link.
    QTest::newRow("location from a timer") << none
        << "setTimeout(function () { location.href = 'quenvar://,知识中心'; }, 10);"
           "setTimeout(function () { location.href = 'mailto:sales@example.com'; }, 50);" << false;
    QTest::newRow("location replaced") << none << "location.replace('quenvar://,知识中心');" << false;
    QTest::newRow("script clicks a link") << none
        << "document.getElementById('k').click(); document.getElementById('m').click();" << false;
    QTest::newRow("script clicks a link from a timer") << none
        << "setTimeout(function () { document.getElementById('k').click(); }, 10);" << false;
    QTest::newRow("script dispatches a click event") << none
        << "document.getElementById('k').dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true}));" << false;
    // The user's real click on the button runs a handler that clicks the link from script; the
    // title 'clicked' shows the handler ran.
    QTest::newRow("script clicks a link inside the user's click") << none
        << "document.getElementById('b').onclick = function () { document.getElementById('k').click(); document.title = 'clicked'; };"
        << true;
    // A refresh from the page's head alone, with no script at all.
    QTest::newRow("meta refresh") << "<meta http-equiv=\"refresh\" content=\"0;url=quenvar://,知识中心\">" << QString() << false;
}

void DesktopWindowTest::pageCannotNavigateToCommandsByItself()
{
    QFETCH(QString, head);
    QFETCH(QString, script);
    QFETCH(bool, userClicksButton);
    QList<QUrl> opened;
    qen::DesktopOpener::setOpenHook([&opened](const QUrl &url) { opened << url; });
    TForm1 *d = newDesktop();
    // A queued Yes means any box would consent, so a refusal cannot come from the answer.
    m_program->boxes.queueAnswer(QMessageBox::Yes);
    // A page refused its navigation while loading may report its load as failed: the title tells
    // that its script ran.
    d->showPanel(d->Panel9);
    // The page holds both links and the button; its script runs first, and a timer sets the title
    // to 'ran' after 300 ms, later than the 10 and 50 ms timers of the rows.
    d->WebBrowser1->setHtml(QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\">%1</head><body><p>自动跳转</p>"
        "<a id=\"k\" href=\"quenvar://,知识中心\">知识中心</a> <a id=\"m\" href=\"mailto:sales@example.com\">邮件</a>"
        "<button id=\"b\" style=\"display:block; width:300px; height:60px;\">按钮</button><script>%2"
        "setTimeout(function () { document.title = 'ran'; }, 300);</script></body></html>").arg(head, script),
        QUrl(QStringLiteral("https://www.cheheng.example/ex_/ind.asp")));
    // Up to 20 s, since the render process may be slow to start.
    QTRY_COMPARE_WITH_TIMEOUT(d->webPanelPage()->title(), QStringLiteral("ran"), 20000);
    if (userClicksButton) {
        QVERIFY(clickWebPanelElement(d, QStringLiteral("b")));
        QTRY_COMPARE_WITH_TIMEOUT(d->webPanelPage()->title(), QStringLiteral("clicked"), 20000);
    }
    // A round trip through the page: whatever its script sent the desktop has arrived by now.
    webPanelText(d);
    QCoreApplication::processEvents();
    // Nothing asked, nothing started and nothing handed to the mail program.
    QVERIFY(m_program->boxes.boxes().isEmpty());
    QVERIFY(m_started.isEmpty());
    QVERIFY(opened.isEmpty());
    qen::DesktopOpener::setOpenHook({});
}

void DesktopWindowTest::unreachableAddressShowsChinesePage()
{
    // Nothing listens on port 1 of the loopback: the connection is refused at once.
    const QUrl address(QStringLiteral("http://127.0.0.1:1/ex_/ind.asp"));
    TForm1 *d = newDesktop();
    d->showPanel(d->Panel9);
    // Loaded directly rather than through a command, so only the error page is under test.
    d->WebBrowser1->load(address);
    QString shown;
    // Each retry asks the page for its text anew and gives the answer 50 ms to arrive; QTRY
    // repeats until the text names the failure or 20 s pass.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
        d->webPanelPage()->toPlainText([&shown](const QString &text) { shown = text; });
        QTest::qWait(50);
        return shown.contains(QStringLiteral("无法打开"));
    }()), 20000);
    // The error page names the address that failed.
    QVERIFY2(shown.contains(address.toString()), qPrintable(shown));
    // The engine's own English error page is not shown.
    QVERIFY(!shown.contains(QStringLiteral("can't be reached")));
}

void DesktopWindowTest::missingKnowledgeCentreIsNamed()
{
    // With the Knowledge file gone the click starts nothing and one box names the program.
    QFile::remove(m_program->folder.file(QStringLiteral("Knowledge")));
    TForm1 *d = newDesktop();
    d->showPanel(d->Panel4);
    QTest::mouseClick(d->Panel4->findChild<QLabel *>(QStringLiteral("Image5")), Qt::LeftButton);
    QVERIFY(m_started.isEmpty());
    QCOMPARE(m_program->boxes.boxes().size(), 1);
    QVERIFY(m_program->boxes.boxes().first().text.contains(QStringLiteral("知识中心")));
}

// "拜访计划" opens the list on the not-yet-visited visits also when it was left on that view,
// with what was added since, and reads the visits once for the tree's counts and once for the grid.
void DesktopWindowTest::visitLinkShowsTheOpenVisitsEveryTime()
{
    // The list window exists before the desktop; functionMapItems checks by address that the
    // desktop opens this same instance.
    TFormtx_list visits;
    // Two phone visits, one not yet visited ('否') and one already visited ('是').
    m_program->data.AC3.exec(QStringLiteral("insert into bf (custom, bffl, bfdate, sfbf) values ('甲', '电话拜访', '2024-1-1', '否'),"
                                            " ('乙', '电话拜访', '2024-1-2', '是')"));
    TForm1 *d = newDesktop();
    d->showPanel(d->Panel4);
    // Queues a modal callback, clicks the named item and returns what the callback saw: Label1's
    // text, the customers under the phone category and the row count of bf.
    const auto open = [&](const char *item) {
        QStringList seen;
        onNextModal([&seen](QWidget *w) {
            auto *list = static_cast<TFormtx_list *>(w);
            QTreeWidgetItem *calls = list->TreeView1->findItems(QStringLiteral("电话拜访"), Qt::MatchExactly).value(0);
            list->TreeView1->expandItem(calls);
            QStringList customers;
            for (int i = 0; i < calls->childCount(); ++i)
                customers << calls->child(i)->text(0);
            seen << list->Label1->text() << customers.join(QLatin1Char(',')) << QString::number(DATA1->bf->recordCount());
            // Closing returns from the modal, so the click that opened it can finish.
            w->close();
        });
        QTest::mouseClick(d->Panel4->findChild<QLabel *>(QString::fromLatin1(item)), Qt::LeftButton);
        return seen;
    };
    // The first open lists only 甲, the unvisited one, with one row in bf.
    QCOMPARE(open("Label7"), (QStringList{"1", "甲", "1"}));
    // A third unvisited visit added while the list was left on that view.
    m_program->data.AC3.exec(QStringLiteral("insert into bf (custom, bffl, bfdate, sfbf) values ('丙', '电话拜访', '2024-1-3', '否')"));
    QStringList reads;
    // Logs the reads of bf on AC3 with their bound values filled in.
    sqlite3_trace_v2(m_program->data.AC3.handle(), SQLITE_TRACE_STMT, [](unsigned, void *ctx, void *stmt, void *) {
        // sqlite3_expanded_sql returns memory owned by the caller, freed with sqlite3_free once
        // copied.
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
        const QString text = QString::fromUtf8(sql);
        sqlite3_free(sql);
        // The grid's rows fetched by key and the tree's opened category are reads of what is shown.
        if (text.contains(QLatin1String("from bf"), Qt::CaseInsensitive) && !text.contains(QLatin1String("\"qenid\" IN ("))
            && !text.contains(QLatin1String("qenid>")))
            static_cast<QStringList *>(ctx)->append(text);
        return 0;
    }, &reads);
    const QStringList again = open("Image6");
    sqlite3_trace_v2(m_program->data.AC3.handle(), 0, nullptr, nullptr);
    // The second open shows both unvisited visits and holds two rows, with Label1 still at "1".
    QCOMPARE(again, (QStringList{"1", "甲,丙", "2"}));
    // The view's two reads, and closing's today's visits.
    QCOMPARE(reads.size(), 3);
}

void DesktopWindowTest::functionMapItems()
{
    // Every window the function map opens is created here, so the modal callback can be matched to
    // it by address.
    TFormtx_list visits;
    TForm_gmcplist deals;
    TForm71 phraseDialog;
    TForm7 phrases;
    TForm_qt reminders;
    TForm_chfk feedback;
    Tform6 goals;
    TFormCP_info product;
    TFormCP_list products;
    TForm_jzlist competitors;
    TFormCompany_info company;
    TFormSScript_list scripts;
    product.Button7->setVisible(false);
    // Dates that cannot be read never stop a list ordered by date: such rows come last.
    m_program->data.AC1.exec(QStringLiteral("insert into gmcp (name, cjdate) values ('坏日期', '2023-2-30'), ('空日期', ''), ('好日期', '2024-1-1')"));
    // Feedback rows with an empty and a readable date; both must still be listed.
    m_program->data.AC1.exec(QStringLiteral("insert into fk (fkdate) values (''), ('2024-1-1')"));
    m_program->data.AC3.exec(QStringLiteral("insert into bf (bfdate, sfbf) values ('2023-2-30', '否'), ('2024-1-1', '否')"));
    TForm1 *d = newDesktop();
    d->showPanel(d->Panel4);
    auto click = [d](const char *name) {
        QTest::mouseClick(d->Panel4->findChild<QLabel *>(QString::fromLatin1(name)), Qt::LeftButton);
    };
    // Programs.
    click("Image5");
    // Four clicks but only three starts, since this caption does nothing.
    click("Label6");   // the caption of 知识中心 has no action
    click("Label13");
    click("Image10");
    // The starts are recorded in click order.
    QCOMPARE(m_started.size(), 3);
    QVERIFY(m_started.at(0).endsWith(QStringLiteral("/Knowledge")));
    QVERIFY(m_started.at(1).endsWith(QStringLiteral("/Ferrobey")));
    QVERIFY(m_started.at(2).endsWith(QStringLiteral("/Jornalo")));
    // Lists, by caption and by icon.
    const struct { const char *item; QWidget *window; } lists[] = {
        {"Label7", &visits}, {"Image6", &visits}, {"Label11", &deals}, {"Image12", &deals},
        {"Label17", &phrases}, {"Image21", &phrases}, {"Label8", &reminders}, {"Image8", &reminders},
        {"Label12", &feedback}, {"Image11", &feedback}, {"Label15", &goals}, {"Image14", &goals},
        {"Label4", &products}, {"Image2", &products}, {"Label5", &competitors}, {"Image3", &competitors},
        {"Label14", &company}, {"Image4", &company}, {"Label9", &scripts}, {"Image7", &scripts},
    };
    // Each click opens its window modally; the callback records it and closes it, so the next
    // click can run.
    for (const auto &l : lists) {
        QWidget *seen = nullptr;
        onNextModal([&seen](QWidget *w) { seen = w; w->close(); });
        click(l.item);
        QCOMPARE(seen, l.window);
    }
    // The deal list's query is the shared all-deals query, and it keeps all three rows whatever
    // their dates.
    QCOMPARE(m_program->data.gmcp->commandText(), TDATA1::allDealsSql());
    QCOMPARE(m_program->data.gmcp->recordCount(), 3);
    QCOMPARE(m_program->data.gmcp->text(0, m_program->data.gmcp->columnIndex(QStringLiteral("name"))), QStringLiteral("好日期"));
    // Both feedback rows are listed, the one with the empty date included.
    QCOMPARE(m_program->data.fk->recordCount(), 2);
    QVERIFY(!product.Button7->isHidden());   // the deal list's side effect
    QCOMPARE(m_program->data.cp->commandText(), QStringLiteral("select * from cp"));
    QCOMPARE(m_program->data.jzls->commandText(), QStringLiteral("select * from jzdata"));
    QCOMPARE(m_program->data.fk->commandText(), TDATA1::allFeedbackSql());
    // The statistics line opens the goals too.
    QWidget *seen = nullptr;
    onNextModal([&seen](QWidget *w) { seen = w; w->close(); });
    // A click on the statistics line opens the goals window.
    QTest::mouseClick(d->Label19, Qt::LeftButton);
    QCOMPARE(seen, static_cast<QWidget *>(&goals));
}

void DesktopWindowTest::gridsOpenTheirRecordDialogs()
{
    TFormqt_info entry;
    TForm38 event;
    // Today in the yyyy-M-d form without leading zeros.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-M-d"));
    // A reminder for today at 9:00, so the reminders grid has one row.
    m_program->data.AC3.exec(QStringLiteral("insert into qt (qtsj, qtdate, hour, fen, qttx) values ('开会', ?, '9', '0', '否')"), {today});
    // An event on today's month and day in 1990, so the events grid has one row.
    m_program->data.AC3.exec(QStringLiteral("insert into sj (cun, fl, yxj, txdate, sfll) values ('张三', '生日', '高', ?, '否')"),
                     {QStringLiteral("1990-%1-%2").arg(QDate::currentDate().month()).arg(QDate::currentDate().day())});
    TForm1 *d = newDesktop();
    QCOMPARE(m_program->data.qt1->recordCount(), 1);
    QCOMPARE(m_program->data.sj->recordCount(), 1);
    const struct { qen::DataGrid *grid; QWidget *dialog; } cases[] = {{d->DBGridEh2, &entry}, {d->DBGridEh3, &event}};
    for (const auto &c : cases) {
        QWidget *seen = nullptr;
        onNextModal([&seen](QWidget *w) { seen = w; w->close(); });
        // The centre of the first cell; the click selects the row before the double click opens
        // it.
        const QPoint at = c.grid->visualRect(c.grid->model()->index(0, 0)).center();
        QTest::mouseClick(c.grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(c.grid->viewport(), Qt::LeftButton, {}, at);
        // QTRY because the dialog may open on a later turn of the event loop.
        QTRY_COMPARE(seen, c.dialog);
    }
    // The reminders grid's pop-up "添加" opens the entry dialog for a new row.
    QWidget *seen = nullptr;
    onNextModal([&seen](QWidget *w) { seen = w; w->close(); });
    // The pop-up's action is triggered directly, with no menu shown.
    d->N2->trigger();
    QCOMPARE(seen, static_cast<QWidget *>(&entry));
}

// The day's events grid draws the customer column's text in navy, the other columns in the
// grid's own colour; on rendered pixels, so a colour given but never drawn is caught.
void DesktopWindowTest::eventCustomerNamesAreDrawnInNavy()
{
    // Today's month and day in 1990, so both events are listed today.
    const QString today = QStringLiteral("1990-%1-%2").arg(QDate::currentDate().month()).arg(QDate::currentDate().day());
    for (const char *name : {"张三丰", "李四光"})
        m_program->data.AC3.exec(QStringLiteral("insert into sj (cun, fl, yxj, txdate, sfll) values (?, '生日', '高', ?, '否')"),
                                 {QString::fromUtf8(name), today});
    TForm1 *d = newDesktop();
    // The window must be exposed before the grab, so the grid has been laid out and painted.
    QVERIFY(QTest::qWaitForWindowExposed(d->window()));
    qen::DataGrid *grid = d->DBGridEh3;
    // QTRY because the day's lists fill after the first paint.
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    // grab renders the viewport into a pixmap, so the check looks at drawn pixels rather than at
    // settings.
    const QImage shot = grid->viewport()->grab().toImage();
    const auto navyPixels = [&](int column) {
        // The second row's cell, trimmed by 1 pixel at top and left and 2 at bottom and right to
        // leave out grid lines.
        const QRect cell = grid->visualRect(grid->model()->index(1, column)).adjusted(1, 1, -2, -2);
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // A pixel counts as navy when blue is at least 90 and red and green are below 60;
                // (0, 0, 128) counts, black (0, 0, 0) does not.
                n += c.blue() >= 90 && c.red() < 60 && c.green() < 60;
            }
        return n;
    };
    // More than 3 navy pixels means the name was drawn in navy; the other column must have none.
    QVERIFY2(navyPixels(0) > 3, "the customer's name is not drawn in navy");
    QCOMPARE(navyPixels(1), 0);
}

// Lunar events match by the lunar month and day of the day shown: at creation, after the user
// moves the calendar with its keys, and after the today command (which leaves the calendar).
void DesktopWindowTest::lunarEventsFollowTheShownDay()
{
    const QDate today = QDate::currentDate();
    // A week on or back, staying in the month the calendar shows.
    const bool down = today.day() <= 20;
    const QDate picked = today.addDays(down ? 7 : -7);
    const auto monthDay = [](const QDate &d) { return QStringLiteral("-%1-%2").arg(d.month()).arg(d.day()); };
    // Gregorian dates on other days than both, so only the lunar text can match.
    const QDate elsewhere = today.addDays(100);
    const struct { const char *cun; QString txdate, ll; } events[] = {
        {"今天农历", QStringLiteral("2001") + monthDay(elsewhere), qen::lunarMonthDayText(today)},
        {"选中日农历", QStringLiteral("2001") + monthDay(elsewhere), qen::lunarMonthDayText(picked)},
        // Entered for the picked day's Gregorian date, but lunar: only its lunar text counts.
        {"公历日期同选中日", QStringLiteral("2001") + monthDay(picked), QStringLiteral("闰十三三十")},
    };
    // All three events are stored with sfll '是' and their lunar text in ll, unlike the '否' events
    // of the other tests.
    for (const auto &e : events)
        m_program->data.AC3.exec(QStringLiteral("insert into sj (cun, fl, yxj, txdate, sfll, ll) values (?, '生日', '高', ?, '是', ?)"),
                                 {QString::fromUtf8(e.cun), e.txdate, e.ll});
    // Walks sj from first to eof and collects each customer name; this moves the dataset's cursor.
    const auto listed = [this] {
        QStringList names;
        qen::Dataset *sj = m_program->data.sj;
        for (sj->first(); !sj->eof(); sj->next())
            names << sj->fieldText(QStringLiteral("cun"));
        return names;
    };
    TForm1 *d = newDesktop();
    // QTRY because the day's lists fill after the first paint.
    QTRY_COMPARE(listed(), QStringList{QStringLiteral("今天农历")});   // the day lists fill after the first paint

    // The month grid inside the calendar takes the keys, so it gets the focus first.
    auto *grid = d->ChnCalendar1->findChild<qen::MonthGrid *>();
    QVERIFY(grid);
    grid->setFocus();
    // Down moves the calendar one week on and Up one week back, matching the seven days chosen
    // above.
    QTest::keyClick(grid, down ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(d->ChnCalendar1->dateTime().date(), picked);
    QCOMPARE(listed(), QStringList{QStringLiteral("选中日农历")});

    // The today command lists today's events but leaves the calendar on the picked day, as the
    // next two checks show.
    QVERIFY(!d->leftBarPage()->acceptNavigationRequest(QUrl(QStringLiteral("file:///skin/qv_,today")),
                                                       QWebEnginePage::NavigationTypeLinkClicked, true));
    QCoreApplication::processEvents();
    QCOMPARE(d->ChnCalendar1->dateTime().date(), picked);
    QCOMPARE(listed(), QStringList{QStringLiteral("今天农历")});
}

void DesktopWindowTest::hoverHighlighting()
{
    TForm1 *d = newDesktop();
    d->showPanel(d->Panel4);
    auto *icon = d->Panel4->findChild<QLabel *>(QStringLiteral("Image11"));
    auto *caption = d->Panel4->findChild<QLabel *>(QStringLiteral("Label12"));
    QTest::mouseMove(icon, QPoint(5, 5));
    // An explicit move event delivers the hover to the icon whatever the cursor's real position.
    QMouseEvent overIcon(QEvent::MouseMove, QPointF(5, 5), icon->mapToGlobal(QPointF(5, 5)), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(icon, &overIcon);
    // Hovering the icon underlines its caption.
    QVERIFY(caption->font().underline());
    // On the background over the icon's own rectangle (bounds included) it stays; elsewhere it goes.
    d->Image20MouseMove(icon->geometry().bottomRight() + QPoint(1, 1));
    QVERIFY(caption->font().underline());
    // (5, 500) on the background is far from the icon, so the underline goes.
    QMouseEvent bare(QEvent::MouseMove, QPointF(5, 500), d->Image20->mapToGlobal(QPointF(5, 500)), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(d->Image20, &bare);
    QVERIFY(!caption->font().underline());
}

void DesktopWindowTest::closingDestroysTheDesktop()
{
    // QPointer clears itself when the desktop is destroyed, which the last check waits for.
    QPointer<TForm1> d = newDesktop();
    // Form1 follows the desktop that was just shown.
    QCOMPARE(Form1.data(), d.data());
    d->close();
    // Form1 is already null right after close returns, while the window object itself goes later,
    // hence QTRY on the next line.
    QVERIFY(!Form1);
    QTRY_VERIFY(!d);
}

void DesktopWindowTest::missingSkinPictureLeavesOnlyItEmpty()
{
    // Removing one picture of the Default skin must leave only the widget that uses it empty.
    QVERIFY(QFile::remove(m_program->folder.file(QStringLiteral("QenSkin/Default/red/Form1.png"))));
    TForm1 *d = newDesktop();
    QVERIFY(d->Image13->pixmap().isNull());
    QVERIFY(!d->Image15->pixmap().isNull());
    QVERIFY(!d->Image17->pixmap().isNull());
    // The left bar still loads the Default skin's page, and no box is shown.
    QVERIFY(d->leftBarPage()->requestedUrl().toLocalFile().endsWith(QStringLiteral("QenSkin/Default/leftbar.html")));
    QVERIFY(m_program->boxes.boxes().isEmpty());
}

void DesktopWindowTest::skinChangeReloadsOpenWindows()
{
    // These windows are open while the skin changes, so their reload can be checked.
    TForm7 phrases;
    Tform6 goals;
    TForm_HMD chooser;
    TForm1 *d = newDesktop();
    const QImage oceanTop(m_program->folder.file(QStringLiteral("QenSkin/Ocean/red/Top.png")));
    const QImage oceanJl(m_program->folder.file(QStringLiteral("QenSkin/Ocean/red/Jl.png")));
    // Before the change the top picture is not Ocean's; the expected image is converted to the
    // shown picture's format so only the pixels decide.
    QVERIFY(d->Image17->pixmap().toImage() != oceanTop.convertToFormat(d->Image17->pixmap().toImage().format()));
    // locate puts the skin dataset on the Ocean row; Button2Click applies the row the dataset is
    // on.
    QVERIFY(m_program->data.skin->locate(QStringLiteral("action"), QStringLiteral("Ocean")));
    chooser.Button2Click();
    // The chosen skin is written to skin.ini under [setting] action.
    QCOMPARE(m_program->folder.readIni(QStringLiteral("QenSkin/skin.ini"), QStringLiteral("setting"), QStringLiteral("action")),
             QStringLiteral("Ocean"));
    QCOMPARE(qen::Session::skinName(), QStringLiteral("Ocean"));
    const QImage top = d->Image17->pixmap().toImage();
    QCOMPARE(top, oceanTop.convertToFormat(top.format()));
    // The other open windows reload their pictures from the new skin as well.
    const QImage jl = phrases.Image1->pixmap().toImage();
    QCOMPARE(jl, oceanJl.convertToFormat(jl.format()));
    const QImage oceanMb(m_program->folder.file(QStringLiteral("QenSkin/Ocean/red/Mb.png")));
    const QImage mb = goals.Image1->pixmap().toImage();
    QCOMPARE(mb, oceanMb.convertToFormat(mb.format()));
    QVERIFY(d->leftBarPage()->requestedUrl().toLocalFile().endsWith(QStringLiteral("QenSkin/Ocean/leftbar.html")));

    // A listed skin whose folder is not a plain installed folder changes nothing.
    m_program->data.ac5.exec(QStringLiteral("insert into title (title, action) values ('坏', '../..')"));
    m_program->data.skin->reopen();
    QVERIFY(m_program->data.skin->locate(QStringLiteral("action"), QStringLiteral("../..")));
    chooser.Button2Click();
    // Neither the session's skin nor skin.ini changes.
    QCOMPARE(qen::Session::skinName(), QStringLiteral("Ocean"));
    QCOMPARE(m_program->folder.readIni(QStringLiteral("QenSkin/skin.ini"), QStringLiteral("setting"), QStringLiteral("action")),
             QStringLiteral("Ocean"));

    // With the desktop closed the others still follow.
    d->close();
    QTest::qWait(10);
    QVERIFY(m_program->data.skin->locate(QStringLiteral("action"), QStringLiteral("Default")));
    chooser.Button2Click();
    QCOMPARE(qen::Session::skinName(), QStringLiteral("Default"));
}

void DesktopWindowTest::phraseDialogReachesDesktopOnlyWhileItExists()
{
    TForm71 dialog;
    TForm7 phrases;
    TForm1 *d = newDesktop();
    // The stored key before the new phrase, to show that adding a phrase does not change it.
    const QString storedBefore = ini("title", "setting");
    const int rowsBefore = m_program->data.AC3.scalar(QStringLiteral("select count(*) from title")).toInt();
    // Reopened so the dataset holds every row of title for the first and last moves below.
    m_program->data.title->reopen(QStringLiteral("select * from title"));
    // Answers the dialog that Button1Click opens: types the phrase and confirms.
    whenModal<TForm71>([](TForm71 *w) {
        w->Memo1->setPlainText(QStringLiteral("坚持就是胜利"));
        w->Button1->click();
    });
    phrases.Button1Click();
    // The new phrase reaches the open desktop at once.
    QCOMPARE(d->Label2->text(), QStringLiteral("坚持就是胜利"));
    // One row is added, and the newest key holds the typed text.
    QCOMPARE(m_program->data.AC3.scalar(QStringLiteral("select count(*) from title")).toInt(), rowsBefore + 1);
    QCOMPARE(m_program->data.AC3.scalar(QStringLiteral("select lr from title order by Qenid desc limit 1")).toString(),
             QStringLiteral("坚持就是胜利"));
    // Adding a phrase shows it but leaves the stored key unchanged.
    QCOMPARE(ini("title", "setting"), storedBefore);

    // A long paste is cut at the column's 255 characters.
    dialog.Memo1->setPlainText(QString(300, QChar(0x5B57)));
    // 300 characters are pasted and 255 kept.
    QCOMPARE(dialog.Memo1->toPlainText().size(), 255);

    // "立即应用" stores the key and shows the phrase; with the desktop gone only the key is written.
    m_program->data.title->first();
    phrases.N1Click();
    // The stored key and the shown phrase both come from the row under the cursor.
    QCOMPARE(ini("title", "setting"), m_program->data.title->fieldText(QStringLiteral("qenid")));
    QCOMPARE(d->Label2->text(), m_program->data.title->fieldText(QStringLiteral("lr")));
    d->close();
    QTest::qWait(10);
    // With the desktop closed the last row is applied, and only its key can be written.
    m_program->data.title->last();
    phrases.N1Click();
    QCOMPARE(ini("title", "setting"), m_program->data.title->fieldText(QStringLiteral("qenid")));
}

QEN_TEST_MAIN(DesktopWindowTest)
#include "tst_desktop_window.moc"
