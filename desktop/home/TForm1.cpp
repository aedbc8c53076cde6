/*
 * Builds the home desktop: the frame, the today panel with the calendar and three day grids, the
 * function map and the web panel, plus a ten-second timer. The constructor starts a background
 * statistics count early. It then runs today's queries at creation while m_building mutes the
 * calendar's change handler. The first show places the movable parts from the setup file, rotates
 * the motivation phrase and, on a first run, opens the function map. Double clicks and the grids'
 * add menus open editors on DATA1's datasets and reopen the day queries afterwards.
 */
#include "TForm1.h"

#include "DesktopWebPage.h"
#include "LunarEventText.h"
#include "PhraseLine.h"
#include "PhraseRotation.h"
#include "StatisticsLine.h"
#include "gui/MessageBoxes.h"
#include "TChnCalendar.h"
#include "TForm7.h"

#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/DatasetModel.h"
#include "gui/StripeGridRow.h"
#include "gui/SettingsWriter.h"
#include "settings/IniFile.h"
#include "store/Dataset.h"
#include "visits/VisitPlanOperations.h"
#include "CustomerEvents.h"
#include "ScheduleEntries.h"
#include "Tform6.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>

// Set at the end of the constructor and cleared by the destructor or closeEvent while it still
// points here. Being a QPointer, it also empties itself when the widget is destroyed.
QPointer<TForm1> Form1;

using qen::Dataset;
using qen::desktop::DayVariant;

namespace {

constexpr quint32 VisitLineColour = 14941439;   // E3FCFF

// Families are tried in order, so a system without SimSun falls back to the listed CJK fonts, at a
// fixed 12-pixel size.
QFont gridFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    f.setPixelSize(12);
    return f;
}

// Bold heading font at the given pixel size; callers set the red colour themselves through a style
// sheet.
QFont boldRed(int pixels)
{
    QFont f;
    f.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("WenQuanYi Zen Hei")});
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// Builds a frameless grid with striped rows and the given line colour at a fixed place in its
// panel. A null dataset leaves it with columns and no rows, which is what happens when DATA1 is
// absent.
qen::DataGrid *makeGrid(QWidget *parent, const char *name, Dataset *dataset, const qen::GridColumns &columns,
                        quint32 lineColour, const QRect &geometry)
{
    auto *grid = new qen::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setFont(gridFont());
    grid->setFrameShape(QFrame::NoFrame);
    grid->setItemDelegate(new qen::StripeGridRow(qen::StripeGridRow::OddColour, qen::StripeGridRow::EvenColour,
                                                 lineColour, grid));
    grid->setGeometry(geometry);
    grid->setColumns(columns);
    if (dataset)
        grid->setDataset(dataset);
    return grid;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("欢迎使用Quenvar 9.1"));
    // The desktop is deleted through deleteLater in closeEvent, not by this attribute.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The parent's events also pass through this widget's eventFilter.
    if (parent)
        parent->installEventFilter(this);

    // The statistics line reads every customer and deal: it is counted in the background from
    // here on, so that it is mostly ready by the time the window shows.
    m_statistics = new qen::desktop::StatisticsCount(this);
    connect(m_statistics, &qen::desktop::StatisticsCount::counted, this, &TForm1::showStatisticsLine);
    // A failing count shows its database message in an error box over the desktop, and the line
    // keeps its previous text.
    connect(m_statistics, &qen::desktop::StatisticsCount::failed, this,
            [this](const QString &message) { qen::MessageBoxes::error(this, message); });
    // Does nothing when DATA1 is absent; otherwise the count runs while the rest of the window is
    // built.
    refreshStatisticsLine();

    // All three panels must exist before showPanel below, because it sets the visibility of each
    // one.
    buildFrame();
    buildTodayPanel();
    buildFunctionMap();
    buildWebPanel();

    // Every 10 000 ms, Timer1Timer gives free heap back to the system if the free heap has grown.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    // Takes the parent's rectangle and lays out the frame and panels now that all of them exist.
    fillParent();
    Form1 = this;
    // Label2 is handed to the phrase module before the first show, where FormShow shows the picked
    // phrase.
    qen::desktop::setPhraseLabel(Label2);

    // Creation: today in the calendar, the today panel, the day's lists, the skin. The creation
    // queries replace what the calendar's change would read, so that one does not run.
    m_building = true;
    ChnCalendar1->setDateTime(QDateTime(QDate::currentDate(), QTime::currentTime()));
    m_building = false;
    // The today panel shows first; FormShow may switch to the function map on a first run.
    showPanel(Panel11);
    // The creation variant queries the current date rather than the calendar's, though both are
    // today at this point.
    runDayQueries(DayVariant::Creation);
    // Loads the skin's pictures and the left bar's HTML.
    Button1Click();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

// Creates the today panel's children at fixed pixel places: the calendar, three heading pictures
// each in a 238×38 frame, the phrase label, the three day grids with their columns, and two add
// menus. It then sends the mouse events of every movable part through eventFilter.
void TForm1::buildTodayPanel()
{
    Panel11 = new QFrame(this);
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Panel11->setAutoFillBackground(true);
    QPalette pal = Panel11->palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF8, 0xFD));
    Panel11->setPalette(pal);

    ChnCalendar1 = new TChnCalendar(Panel11);
    ChnCalendar1->setObjectName(QStringLiteral("ChnCalendar1"));
    ChnCalendar1->setGeometry(54, 39, 313, 253);
    connect(ChnCalendar1, &TChnCalendar::changed, this, &TForm1::ChnCalendar1Change);

    // Fills the frame and label pointers passed by reference. Button1Click later resizes both to
    // the size of the loaded picture.
    auto heading = [this](const char *panel, const char *image, QFrame *&p, QLabel *&i) {
        p = new QFrame(Panel11);
        p->setObjectName(QString::fromLatin1(panel));
        i = new QLabel(p);
        i->setObjectName(QString::fromLatin1(image));
        i->setScaledContents(true);
        i->setGeometry(0, 0, 238, 38);
        p->resize(238, 38);
    };
    heading("Panel6", "Image15", Panel6, Image15);
    heading("Panel7", "Image19", Panel7, Image19);
    heading("Panel8", "Image16", Panel8, Image16);

    Panel10 = new QFrame(Panel11);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    // This placeholder stays until FormShow picks a phrase.
    Label2 = new QLabel(QStringLiteral("点击此处，添加自我激励话语！"), Panel10);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(boldRed(20));
    Label2->setStyleSheet(QStringLiteral("color: red;"));
    // Plain text, so a phrase containing markup is shown exactly as typed.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->adjustSize();
    Panel10->adjustSize();

    // Without DATA1 the three grids are built with columns and no data.
    Dataset *bf1 = DATA1 ? DATA1->bf1 : nullptr;
    Dataset *sj = DATA1 ? DATA1->sj : nullptr;
    Dataset *qt1 = DATA1 ? DATA1->qt1 : nullptr;
    using qen::GridColumn;
    namespace Sample = qen::GridSample;
    // The hour and minute columns are shared by the visits grid and the reminders grid.
    const GridColumn hour = GridColumn::fitting(QStringLiteral("hour"), QStringLiteral("时"), Sample::Hour);
    const GridColumn minute = GridColumn::fitting(QStringLiteral("fen"), QStringLiteral("分"), Sample::Minute);
    DBGridEh1 = makeGrid(Panel11, "DBGridEh1", bf1,
                         {hour, minute,
                          GridColumn::fitting(QStringLiteral("custom"), QStringLiteral("拜访客户"), Sample::Name),
                          GridColumn::fitting(QStringLiteral("bffl"), QStringLiteral("拜访类别"), Sample::Category),
                          GridColumn::fitting(QStringLiteral("bfmd"), QStringLiteral("拜访目的"), QString()),
                          GridColumn::fitting(QStringLiteral("sfbf"), QStringLiteral("完成"), Sample::YesNo)},
                         VisitLineColour, QRect(384, 60, 372, 232));
    DBGridEh3 = makeGrid(Panel11, "DBGridEh3", sj,
                         {GridColumn::fitting(QStringLiteral("cun"), QStringLiteral("客户姓名"), Sample::Name)
                              .coloured(QStringLiteral("navy")),
                          GridColumn::fitting(QStringLiteral("fl"), QStringLiteral("事件名称"), QStringLiteral("结婚纪念日")),
                          GridColumn::fitting(QStringLiteral("yxj"), QStringLiteral("重要性"), QStringLiteral("非常重要"))},
                         qen::StripeGridRow::LineColour, QRect(54, 346, 313, 150));
    // The reminder's event column is a fixed 245 pixels instead of being fitted.
    DBGridEh2 = makeGrid(Panel11, "DBGridEh2", qt1,
                         {hour, minute, GridColumn::pixels(QStringLiteral("qtsj"), QStringLiteral("事件"), 245),
                          GridColumn::fitting(QStringLiteral("qttx"), QStringLiteral("完成"), Sample::YesNo)},
                         qen::StripeGridRow::LineColour, QRect(384, 346, 372, 150));
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TForm1::DBGridEh1DblClick);
    connect(DBGridEh2, &QAbstractItemView::doubleClicked, this, &TForm1::DBGridEh2DblClick);
    connect(DBGridEh3, &QAbstractItemView::doubleClicked, this, &TForm1::DBGridEh3DblClick);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("添加"));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N2 = PopupMenu2->addAction(QStringLiteral("添加"));
    N2->setObjectName(QStringLiteral("N2"));
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    // Only the visits and reminders grids get an add menu; the events grid has none. The position
    // is mapped from the viewport because item views report customContextMenuRequested in viewport
    // coordinates.
    for (const auto &pair : {std::pair{DBGridEh1, PopupMenu1}, std::pair{DBGridEh2, PopupMenu2}}) {
        qen::DataGrid *grid = pair.first;
        QMenu *menu = pair.second;
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint &at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    }

    // Every part can be dragged; the grids' own clicks go on as well.
    for (QWidget *w : {static_cast<QWidget *>(ChnCalendar1), static_cast<QWidget *>(Image15),
                       static_cast<QWidget *>(Image19), static_cast<QWidget *>(Image16), static_cast<QWidget *>(Label2),
                       DBGridEh1->viewport(), DBGridEh3->viewport(), DBGridEh2->viewport()})
        w->installEventFilter(this);
    // The calendar's child widgets that exist now are filtered too, so a press on any of them
    // reaches partOf, which climbs up to ChnCalendar1.
    for (QObject *o : ChnCalendar1->findChildren<QWidget *>())
        o->installEventFilter(this);
}

// Reopens the visits, reminders and events datasets with the statements dayStatements builds for
// the variant. Only the calendar-change variant uses the calendar's date; the others use today.
void TForm1::runDayQueries(DayVariant variant)
{
    if (!DATA1)
        return;
    const QDate day = variant == DayVariant::CalendarChange ? ChnCalendar1->dateTime().date() : QDate::currentDate();
    // The lunar text of the day shown, computed for it: the today command does not move the
    // calendar, so the calendar's own texts may belong to another day.
    const auto s = qen::desktop::dayStatements(variant, day, qen::lunarMonthDayText(day));
    // Each dataset is reopened with its own SQL and its own bound values.
    DATA1->bf1->reopen(s.visits.sql, s.visits.values);
    DATA1->qt1->reopen(s.reminders.sql, s.reminders.values);
    DATA1->sj->reopen(s.events.sql, s.events.values);
}

void TForm1::ChnCalendar1Change()
{
    // Skipped during construction, where runDayQueries runs directly with the creation variant.
    if (m_building)
        return;
    runDayQueries(DayVariant::CalendarChange);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show runs FormShow; hiding and showing the desktop again neither moves the
    // parts nor rotates the phrase.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    // The setup file is read once here, and both keys below come from this copy.
    const qen::IniFile setup = qen::IniFile::setup();
    // Settings that cannot be written are told once; the show goes on.
    qen::SettingsWriter writer(this, setup);
    // A stored number that cannot be read matches no phrase; the rest of the show goes on.
    const QString stored = setup.read(QStringLiteral("setting"), QStringLiteral("title"));
    // Parts are placed first, so the panel shows them at their saved places.
    placeParts();

    if (DATA1) {
        // Reread before picking, so the rotation follows the current list. For example, stored 3
        // with qenids 1, 3, 5 in that order shows 5 and writes 5; stored 5 wraps around to 1.
        DATA1->title->reopen(QStringLiteral("select * from title"));
        const auto pick = qen::desktop::nextPhrase(DATA1->title, stored);
        if (pick.found) {
            qen::desktop::showPhrase(pick.text);
            writer.write(QStringLiteral("setting"), QStringLiteral("title"), pick.key);
        }
    }

    // A logo of "0" marks a first run: the function map shows instead of the today panel, and
    // writing "1" keeps that from happening again.
    if (setup.read(QStringLiteral("setting"), QStringLiteral("logo")) == QLatin1String("0")) {
        showPanel(Panel4);
        writer.write(QStringLiteral("setting"), QStringLiteral("logo"), QStringLiteral("1"));
    }
}

void TForm1::refreshStatisticsLine()
{
    // The main database's path lets the count open a connection of its own. A request made during
    // a running count makes it count once more.
    if (DATA1)
        m_statistics->request(DATA1->AC1.path());
}

bool TForm1::isCountingStatistics() const
{
    return m_statistics->isCounting();
}

void TForm1::showStatisticsLine(const QString &line)
{
    Label19->setText(line);
    Label19->adjustSize();
    // layOutFrame re-centres the label in the bottom bar after its size has changed.
    layOutFrame();
}

void TForm1::DBGridEh1DblClick()
{
    Dataset *bf1 = DATA1->bf1;
    // Nothing opens on an inactive dataset or when the cursor is past the last row, which includes
    // an empty result.
    if (!bf1->isActive() || bf1->eof())
        return;
    qen::VisitPlanCaller caller;
    caller.showSummaryButton = true;
    // The editor can call refresh, which reopens the visits dataset with no new statement.
    caller.refresh = [bf1] { bf1->reopen(); };
    qen::EditVisitPlan(bf1, caller);
}

void TForm1::DBGridEh2DblClick()
{
    Dataset *qt1 = DATA1->qt1;
    if (!qt1->isActive() || qt1->eof())
        return;
    EditScheduleEntry(qt1);
}

void TForm1::DBGridEh3DblClick()
{
    Dataset *sj = DATA1->sj;
    if (!sj->isActive() || sj->eof())
        return;
    // The reopen callback captures only the dataset pointer, not the desktop.
    EditCustomerEvent(sj, true, [sj] { sj->reopen(); });
}

void TForm1::N1Click()
{
    qen::VisitPlanCaller caller;
    caller.refresh = [] { DATA1->bf1->reopen(); };
    // New plans are written through DATA1->bf while the grid shows bf1, so bf1 is reopened after
    // the editor returns, and also through caller.refresh while it is open.
    qen::NewVisitPlan(DATA1->bf, caller);
    DATA1->bf1->reopen();
}

void TForm1::N2Click()
{
    // Entries are added through qt, so qt1, which the reminders grid shows, is reopened
    // afterwards.
    NewScheduleEntry(DATA1->qt);
    DATA1->qt1->reopen();
}

void TForm1::Image14Click()
{
    // When form6 is empty, the click does nothing.
    if (form6)
        form6->exec();
}

void TForm1::Label2DblClick()
{
    // The title dataset is reopened before the list opens, so the list starts from the current
    // rows.
    DATA1->title->reopen(QStringLiteral("select * from title"));
    if (Form7)
        Form7->exec();
}
