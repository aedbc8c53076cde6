/*
 * Implements a month calendar widget that shows each solar day together with lunar texts taken
 * from TChnCal. Every change of date goes through setDateTime, whether it comes from code, the
 * up-downs, the menus, the today label or a grid click. setDateTime updates the title labels and
 * the info line, refills the cell table through fillCells, repaints the background through rebuild
 * and emits changed. The background is painted once into m_bmpBg, and MonthGrid calls back
 * drawCell for each cell, which paints over a copy of the matching patch of that image; for that
 * reason setShowTitle follows each change of grid geometry with rebuild. Menus, grid sizes and the
 * first date are set up lazily in createWindow on the first show.
 */
#include "TChnCalendar.h"

#include "CalendarBackground.h"
#include "MonthGrid.h"
#include "gui/WindowsColor.h"

#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSpinBox>

#include <cmath>

using qen::windowsColor;

namespace {

// Height of row 0, the weekday-name row; layOutGrid shares the rest of the grid height among the
// six day rows.
constexpr int kHeaderHeight = 18;
// Indices into m_cells of the three info cells. The grid index (row - 1) * 7 + column puts them in
// row 6, columns 5, 6 and 7 (40 = 5 * 7 + 5). They lie past the last day slot, 37, so fillCells
// never clears them and chooseCell refuses them.
constexpr int kInfoConstellation = 40, kInfoGanZhi = 41, kInfoAnimal = 42;

// Chinese locale, used for the month names in the month menu and the long weekday names in the
// header row.
QLocale chinese()
{
    return QLocale(QLocale::Chinese, QLocale::China);
}

// 9-point font; setFamilies supplies fallback families, so a CJK font is still found where the
// first family is not installed.
QFont songTi9()
{
    QFont f(QStringLiteral("宋体"));
    f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    f.setPointSize(9);
    return f;
}

// Packs the label's text colour into an int with red in the low byte, green in the next and blue
// in the third; the title colour getters return this form.
int colorOf(const QLabel *label)
{
    const QColor c = label->palette().color(QPalette::WindowText);
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void setColorOf(QLabel *label, int value)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, windowsColor(value));
    label->setPalette(p);
}

// Pulls the day back until the date is valid. For example (2023, 2, 31) tries 31, 30 and 29, then
// stops at 28. The loop never goes below 28, so a date whose year or month is itself invalid ends
// the loop and comes back invalid.
QDate clampedDate(int year, int month, int day)
{
    while (day > 28 && !QDate(year, month, day).isValid())
        --day;
    return QDate(year, month, day);
}

// The year and month up-downs step; typed text would move the date to whatever was half typed.
class StepOnlySpinBox final : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    // Only the arrow and page keys reach QSpinBox's stepping; every other key is ignored, so it
    // propagates to the parent instead of being typed.
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QSpinBox::keyPressEvent(event);
            break;
        default:
            event->ignore();
        }
    }
    // Input-method composition is ignored as well, so no text can reach the spin box that way
    // either.
    void inputMethodEvent(QInputMethodEvent *event) override { event->ignore(); }
};

} // namespace

// Creates the children at fixed positions for the 313 x 253 layout. No date is set here;
// createWindow opens on now if none was given before the first show.
TChnCalendar::TChnCalendar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChnCalendar"));
    resize(313, 253);

    m_upDownYear = new StepOnlySpinBox(this);
    m_upDownYear->setObjectName(QStringLiteral("UpDownYear"));
    m_upDownYear->setRange(kFirstYear, kLastYear);
    m_upDownMonth = new StepOnlySpinBox(this);
    m_upDownMonth->setObjectName(QStringLiteral("UpDownMonth"));
    // The range 0..13 lets one step go below January or above December. monthStep turns 0 into
    // December of the previous year and 13 into January of the next, and setPositions then puts
    // the value back into 1..12.
    m_upDownMonth->setRange(0, 13);
    for (QSpinBox *upDown : {m_upDownYear, m_upDownMonth}) {
        upDown->setFixedSize(17, 22);
        upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // Hidden until setShowTitle(true), which createWindow calls on the first show.
        upDown->setVisible(false);
        upDown->setContextMenuPolicy(Qt::NoContextMenu);
        upDown->setAcceptDrops(false);
    }
    m_upDownYear->move(220, 10);
    m_upDownMonth->move(60, 10);
    // Each value change runs a step. setPositions blocks these signals whenever code sets the
    // values itself.
    connect(m_upDownYear, &QSpinBox::valueChanged, this, [this] { yearStep(); });
    connect(m_upDownMonth, &QSpinBox::valueChanged, this, [this] { monthStep(); });

    m_lblYear = makeLabel(QStringLiteral("lblYear"), QPoint(120, 0), QString());
    QFont yearFont(QStringLiteral("Arial Black"));
    yearFont.setPointSize(22);
    m_lblYear->setFont(yearFont);
    setColorOf(m_lblYear, 16711680);
    m_lblYearCaption = makeLabel(QStringLiteral("lblYearCaption"), QPoint(205, 18), QStringLiteral("年"));
    m_lblMonth = makeLabel(QStringLiteral("lblMonth"), QPoint(34, 3), QString());
    QFont monthFont(QStringLiteral("Arial"));
    monthFont.setPointSize(24);
    monthFont.setBold(true);
    m_lblMonth->setFont(monthFont);
    m_lblMonth->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setColorOf(m_lblMonth, 12615808);
    m_lblMonthCaption = makeLabel(QStringLiteral("lblMonthCaption"), QPoint(45, 20), QStringLiteral("月"));
    m_lblToday = makeLabel(QStringLiteral("lblToday"), QPoint(272, 18), QStringLiteral("今天"));
    QFont todayFont = songTi9();
    todayFont.setUnderline(true);
    m_lblToday->setFont(todayFont);
    setColorOf(m_lblToday, 16711680);
    // The info line gets the arrow cursor instead of makeLabel's pointing hand, because
    // eventFilter gives it no click action.
    m_lblDateInf = makeLabel(QStringLiteral("lblDateInf"), QPoint(10, 236), QString());
    m_lblDateInf->setCursor(Qt::ArrowCursor);
    setColorOf(m_lblDateInf, 8421504);
    for (QLabel *caption : {m_lblYearCaption, m_lblMonthCaption})
        setColorOf(caption, 0);

    m_grid = new qen::MonthGrid(this);
    m_grid->setGeometry(8, 40, 298, 186);
    // The grid asks canSelect before it moves its selection and calls drawCell for every cell it
    // paints.
    m_grid->canSelect = [this](int c, int r) { return chooseCell(c, r); };
    m_grid->drawCell = [this](QPainter &p, int c, int r, const QRect &rect, bool sel) { drawCell(p, c, r, rect, sel); };
    // The flag stays set until the pointer leaves the calendar (leaveEvent); chooseCell emits
    // dateClicked only while it is set.
    connect(m_grid, &qen::MonthGrid::mousePressed, this, [this] { m_mouseDown = true; });
    connect(m_grid, &qen::MonthGrid::clicked, this, &TChnCalendar::onGridClicked);
    // The grid uses CustomContextMenu only while the title is hidden (setShowTitle), and a right
    // click then pops up the year menu. m_menuYear is null until the first show, hence the check.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (!m_showTitle && m_menuYear)
            m_menuYear->popup(m_grid->mapToGlobal(at));
    });

    m_fontDate = QFont(QStringLiteral("黑体"));
    m_fontDate.setFamilies({QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    m_fontDate.setPointSize(9);
    m_fontDate.setBold(true);
    m_fontCnDate = songTi9();
    // Starts at 1 because index 0 is never used as a cell; the info cells also get the date
    // colour.
    for (int i = 1; i < int(m_cells.size()); ++i)
        m_cells[i].Color = m_colorDate;
}

TChnCalendar::~TChnCalendar() = default;

// Every label gets the 9-point font and an event filter, so presses on it reach eventFilter, which
// opens the menus or goes to today.
QLabel *TChnCalendar::makeLabel(const QString &name, const QPoint &at, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(songTi9());
    label->setCursor(Qt::PointingHandCursor);
    label->move(at);
    label->installEventFilter(this);
    return label;
}

// Setup runs only once, on the first show; m_windowCreated guards it and also tells resizeEvent
// that layout may run.
void TChnCalendar::showEvent(QShowEvent *event)
{
    if (!m_windowCreated)
        createWindow();
    QWidget::showEvent(event);
}

// Column 0 gets its width before layOutGrid, because layOutGrid sizes the other columns from it.
// setShowTitle comes last: it sets the title geometry, lays the grid out again and paints the
// background.
void TChnCalendar::createWindow()
{
    m_windowCreated = true;
    buildMenus();
    m_grid->setRowHeight(0, kHeaderHeight);
    m_grid->setColumnWidth(0, 6);
    layOutGrid();
    // A date set before the window existed is kept; otherwise the calendar opens on now.
    if (!m_dateTime.isValid())
        setDateTime(QDateTime::currentDateTime());
    setShowTitle(true);
}

void TChnCalendar::buildMenus()
{
    const QLocale locale = chinese();
    m_menuMonth = new QMenu(this);
    m_menuMonth->setObjectName(QStringLiteral("MenuMonth"));
    QAction *today = m_menuMonth->addAction(QStringLiteral("今日"), this, &TChnCalendar::goToday);
    today->setObjectName(QStringLiteral("MenuMonth_ToDay"));
    m_menuMonth->setDefaultAction(today);
    m_menuMonth->addSeparator()->setObjectName(QStringLiteral("MenuMonth_ToDay_"));
    for (int m = 1; m <= 12; ++m) {
        QAction *item = m_menuMonth->addAction(locale.monthName(m, QLocale::LongFormat));
        item->setObjectName(QStringLiteral("MenuMonth_%1").arg(m - 1));
        item->setData(m);
        // setValue emits valueChanged only when the value differs, so the explicit call makes the
        // step run either way. A repeated step for the same date is dropped by the equality check
        // in setDateTime.
        connect(item, &QAction::triggered, this, [this, m] { m_upDownMonth->setValue(m); monthStep(); });
    }

    m_menuYear = new QMenu(this);
    m_menuYear->setObjectName(QStringLiteral("MenuYear"));
    QAction *yearToday = m_menuYear->addAction(QStringLiteral("今日"), this, &TChnCalendar::goToday);
    yearToday->setObjectName(QStringLiteral("MenuYear_ToDay"));
    m_menuYear->setDefaultAction(yearToday);
    m_menuYear->addSeparator()->setObjectName(QStringLiteral("MenuYear_ToDay_1"));
    // Adds ten year entries, starting at first and spaced by step. For example first 1900 with
    // step 1 gives 1900..1909, and first 10 with step 10 gives 10, 20, … 100.
    auto addYears = [this](QMenu *menu, int first, int step) {
        for (int year = first; year < first + 10 * step; year += step) {
            QAction *item = menu->addAction(QString::number(year));
            item->setData(year);
            connect(item, &QAction::triggered, this, [this, year] { m_upDownYear->setValue(year); yearStep(); });
        }
    };
    QMenu *history = m_menuYear->addMenu(QStringLiteral("历史日期"));
    history->setObjectName(QStringLiteral("MenuYear_History"));
    // Nineteen century submenus labelled 0..1800; the submenu labelled i * 100 lists i * 100 + 10
    // up to i * 100 + 100, so the 1800 submenu holds 1810..1900.
    for (int i = 0; i < 19; ++i) {
        QMenu *century = history->addMenu(QString::number(i * 100));
        century->setObjectName(QStringLiteral("MenuYear_History_%1").arg(i));
        addYears(century, i * 100 + 10, 10);
    }
    m_menuYear->addSeparator()->setObjectName(QStringLiteral("MenuYear_ToDay_2"));
    // Twenty decade submenus, 1900 to 2090, each holding ten consecutive years; the last one lists
    // 2090..2099.
    for (int i = 0; i < 20; ++i) {
        QMenu *decade = m_menuYear->addMenu(QString::number(1900 + i * 10));
        decade->setObjectName(QStringLiteral("MenuYear_%1").arg(i));
        addYears(decade, 1900 + i * 10, 1);
    }
}

// With the title shown and the default 313 x 253 size, the grid is placed at (8, 40) with size 298
// x 186, the same as in the constructor. With the title hidden, the grid fills the widget less a
// 2-pixel border. Layout and background are both redone because drawCell copies patches at the
// grid's position.
void TChnCalendar::setShowTitle(bool value)
{
    m_showTitle = value;
    m_upDownYear->setVisible(value);
    m_upDownMonth->setVisible(value);
    if (value) {
        m_grid->setGeometry(8, 40, width() - 15, height() - 67);
        m_grid->setContextMenuPolicy(Qt::DefaultContextMenu);
    } else {
        m_grid->setGeometry(2, 2, width() - 4, height() - 4);
        m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    layOutGrid();
    rebuild();
}

// Only column 0 changes width, 18 pixels with week numbers and 6 without; the other columns keep
// their widths.
void TChnCalendar::setShowWeekNum(bool value)
{
    if (value == m_showWeekNum)
        return;
    m_showWeekNum = value;
    m_grid->setColumnWidth(0, value ? 18 : 6);
    redrawGrid();
}

// Splits the grid size into rows and columns, giving any remainder to the last row and the last
// column. For example a 298 x 186 grid with column 0 at 6 gives rows of (186 - 18) / 6 - 1 = 27,
// with row 6 getting 186 - 18 - 135 = 33. Columns 1..7 get (298 - 6) / 7 - 1 = 40, and column 8
// gets 298 - 6 - 280 = 12.
void TChnCalendar::layOutGrid()
{
    const int h = m_grid->height(), w = m_grid->width();
    m_grid->setRowHeight(0, kHeaderHeight);
    const int rowHeight = (h - kHeaderHeight) / 6 - 1;
    for (int r = 1; r <= 5; ++r)
        m_grid->setRowHeight(r, rowHeight);
    m_grid->setRowHeight(6, h - kHeaderHeight - 5 * rowHeight);
    const int first = m_grid->columnWidth(0);
    const int columnWidth = (w - first) / 7 - 1;
    for (int c = 1; c <= 7; ++c)
        m_grid->setColumnWidth(c, columnWidth);
    m_grid->setColumnWidth(8, w - first - 7 * columnWidth);
}

// Invalid values, the value already held and years outside kFirstYear..kLastYear are dropped
// without emitting changed. The lunar strings are read from m_chnCal before fillCells, because
// fillCells moves m_chnCal through every day of the month.
void TChnCalendar::setDateTime(const QDateTime &value)
{
    if (!value.isValid() || value == m_dateTime || value.date().year() < kFirstYear || value.date().year() > kLastYear)
        return;
    m_dateTime = value;
    const QDate date = value.date();
    setPositions(date.year(), date.month());
    m_chnCal.setDateTime(value);
    m_cnMonth = m_chnCal.cnMonth();
    m_cnDay = m_chnCal.cnDay();
    m_cnDate = m_cnMonth + m_cnDay;
    m_lblYear->setText(QString::number(date.year()));
    m_lblYear->adjustSize();
    m_lblMonth->setText(QString::number(date.month()));
    // Right-aligned: the number grows to the left of the caption "月".
    const QSize monthSize = m_lblMonth->sizeHint();
    m_lblMonth->setGeometry(m_lblMonthCaption->x() - monthSize.width(), 3, monthSize.width(), monthSize.height());
    // The info cells become visible only once a date has been set.
    for (int i : {kInfoConstellation, kInfoGanZhi, kInfoAnimal})
        m_cells[i].Visible = true;
    m_cells[kInfoGanZhi].Caption = m_chnCal.cnYearGanZhi();
    m_cells[kInfoAnimal].Caption = m_chnCal.cnYearAnimal() + QStringLiteral("年");
    // Years before 1949 put m_chnCal.cnYearNumber() in front of the lunar date; later years put
    // the ISO-style solar date there.
    const QString prefix = date.year() < 1949 ? m_chnCal.cnYearNumber() : date.toString(QStringLiteral("yyyy-MM-dd"));
    m_lblDateInf->setText(prefix + QStringLiteral(" 农历") + m_cnDate);
    m_lblDateInf->adjustSize();
    try {
        fillCells();
        rebuild();
        emit changed();
    } catch (...) {
        // A failure while filling the cells or in a handler leaves the cells as far as they got.
    }
}

// The blockers stop valueChanged. Without them, setting the year would run yearStep with the old
// month before the month was updated, and each step would call back into setDateTime.
void TChnCalendar::setPositions(int year, int month)
{
    const QSignalBlocker yearBlocker(m_upDownYear), monthBlocker(m_upDownMonth);
    m_upDownYear->setValue(year);
    m_upDownMonth->setValue(month);
}

// Clears the 37 day slots and writes one slot per day of the month. Column 1 is Sunday, so a month
// whose first day is a Wednesday (dayOfWeek 3) starts at slot 4, and its 31st lands in slot 34.
// That is column 34 % 7 = 6 of row (34 - 1) / 7 + 1 = 5. The largest slot is 7 + 31 - 1 = 37.
void TChnCalendar::fillCells()
{
    if (!m_dateTime.isValid())
        return;
    m_weekNums.fill(QString());
    for (int i = 1; i <= 37; ++i) {
        TcnDateInf &cell = m_cells[i];
        cell.Visible = false;
        cell.Selected = false;
        cell.cnYear.clear();
        cell.cnMonth.clear();
        cell.cnDay.clear();
        cell.Holiday.clear();
        cell.cnCaption.clear();
        // Slot i % 7 == 1 is the Sunday column and i % 7 == 0 the Saturday column; both get their
        // own colour instead of m_colorDate.
        cell.Color = (i % 7 == 1 || i % 7 == 0) ? 255 : m_colorDate;
    }
    const QDate chosen = m_dateTime.date();
    const QDate first(chosen.year(), chosen.month(), 1);
    // Qt numbers Monday 1 to Sunday 7, so the expression maps Sunday to 1, Monday to 2 and
    // Saturday to 7.
    const int firstWeekday = first.dayOfWeek() % 7 + 1; // 1 = Sunday
    int weekSlot = -1, lastWeek = -1;
    for (QDate day = first; day.month() == chosen.month(); day = day.addDays(1)) {
        const int d = day.day();
        const int i = firstWeekday + d - 1;
        m_chnCal.setDateTime(QDateTime(day, QTime()));
        const int week = day.weekNumber();
        // A new week-number slot is written on day 1 and whenever the ISO week number changes. The
        // weekSlot < 5 guard stops it at the sixth slot, index 5.
        if ((d == 1 || week != lastWeek) && weekSlot < 5)
            m_weekNums[++weekSlot] = QString::number(week);
        lastWeek = week;
        TcnDateInf &cell = m_cells[i];
        cell.Caption = QString::number(d);
        cell.Index = d;
        cell.cnMonth = m_chnCal.cnMonth();
        cell.cnDay = m_chnCal.cnDay();
        cell.cnCaption = cell.cnDay;
        cell.cnColor = m_colorCnDate;
        // Later checks win for the lower text: a lunar first day shows the lunar month, and then a
        // holiday, a solar term and finally a lunar holiday each replace it along with its colour.
        if (cell.cnDay == QStringLiteral("初一")) {
            cell.cnCaption = cell.cnMonth;
            cell.cnColor = 255;
        }
        if (!m_chnCal.holiday().isEmpty()) {
            cell.cnCaption = m_chnCal.holiday();
            cell.cnColor = m_colorHoliday;
        }
        if (!m_chnCal.cnSolarTerm().isEmpty()) {
            cell.cnCaption = m_chnCal.cnSolarTerm();
            cell.cnColor = m_colorLunarHolDay;
        }
        if (!m_chnCal.cnHoliday().isEmpty()) {
            cell.cnCaption = m_chnCal.cnHoliday();
            cell.cnColor = m_colorCnHolDay;
        }
        // The chosen day is selected in the grid while m_setSelected is true, so chooseCell
        // accepts it without calling setDateTime, which would start fillCells again.
        if (d == chosen.day()) {
            cell.Selected = true;
            m_cells[kInfoConstellation].Caption = m_chnCal.constellation();
            m_setSelected = true;
            m_grid->select(i % 7 == 0 ? 7 : i % 7, (i - 1) / 7 + 1);
            m_setSelected = false;
        }
        cell.Visible = true;
    }
}

// Used by setters whose colours fillCells copies into the cells, so a repaint alone would not show
// them.
void TChnCalendar::refillCells()
{
    fillCells();
    redrawGrid();
}

void TChnCalendar::reDraw()
{
    rebuild();
}

// Collects the current settings into a Look and repaints the whole background into m_bmpBg. update
// then repaints the widget and redrawGrid repaints the cells, which copy their patches from that
// image.
void TChnCalendar::rebuild()
{
    qen::CalendarBackground::Look look;
    look.showFrame = m_showFrame;
    look.frameColor = m_colorShowFrame;
    look.showBackYearMonth = m_showBackYearMonth;
    look.yearColor = m_colorBackYear;
    look.monthColor = m_colorBackMonth;
    // Year and month are 0 while no date has been set.
    look.year = m_dateTime.isValid() ? m_dateTime.date().year() : 0;
    look.month = m_dateTime.isValid() ? m_dateTime.date().month() : 0;
    look.gridBounds = m_grid->geometry();
    look.center = m_center;
    look.stretch = m_stretch;
    look.alphaBlend = m_alphaBlend;
    m_bmpBg = qen::CalendarBackground::paint(size(), look, m_backGround, &m_bmpBackgroud);
    update();
    redrawGrid();
}

void TChnCalendar::redrawGrid()
{
    m_grid->update();
}

// The week-number colour shows only with week numbers on, so otherwise no repaint is needed.
void TChnCalendar::setColorWeekNum(int v)
{
    m_colorWeekNum = v;
    if (m_showWeekNum)
        redrawGrid();
}

// Likewise, the frame colour is part of the background only while the frame is shown.
void TChnCalendar::setColorShowFrame(int v)
{
    m_colorShowFrame = v;
    if (m_showFrame)
        rebuild();
}

// These four colours are not stored in fields; they live in the labels' palettes and are packed
// and unpacked by colorOf and setColorOf.
int TChnCalendar::colorTitleToday() const { return colorOf(m_lblToday); }
void TChnCalendar::setColorTitleToday(int v) { setColorOf(m_lblToday, v); }
int TChnCalendar::colorTitleMonth() const { return colorOf(m_lblMonth); }
void TChnCalendar::setColorTitleMonth(int v) { setColorOf(m_lblMonth, v); }
int TChnCalendar::colorTitleYear() const { return colorOf(m_lblYear); }
void TChnCalendar::setColorTitleYear(int v) { setColorOf(m_lblYear, v); }
int TChnCalendar::colorTitleSelected() const { return colorOf(m_lblDateInf); }
void TChnCalendar::setColorTitleSelected(int v) { setColorOf(m_lblDateInf, v); }

// The month comes from the up-down and the day is clamped. For example, 31 January 2023 stepped up
// gives 28 February 2023; stepped down to 0 it gives 31 December 2022. The time is reset to
// midnight.
void TChnCalendar::monthStep()
{
    const QDate current = m_dateTime.isValid() ? m_dateTime.date() : QDate::currentDate();
    int year = current.year(), month = m_upDownMonth->value();
    if (month == 13) {
        // Year 0 is skipped in both directions. Stepping below January of year 1 gives year -1,
        // which setDateTime refuses as below kFirstYear.
        year = year == -1 ? 1 : year + 1;
        month = 1;
    } else if (month == 0) {
        year = year == 1 ? -1 : year - 1;
        month = 12;
    }
    const QDate target = clampedDate(year, month, current.day());
    setDateTime(QDateTime(target, QTime(0, 0)));
    // A step out of the years 1..2100 is refused: the up-downs show the date that stays.
    setPositions(m_dateTime.date().year(), m_dateTime.date().month());
}

// Keeps the month and clamps the day for the year now in the up-down, keeping the time of day. If
// that date is invalid, it falls back to the current date and time.
void TChnCalendar::yearStep()
{
    const QDate current = m_dateTime.isValid() ? m_dateTime.date() : QDate::currentDate();
    const QDate target = clampedDate(m_upDownYear->value(), current.month(), current.day());
    setDateTime(target.isValid() ? QDateTime(target, m_dateTime.time()) : QDateTime::currentDateTime());
    setPositions(m_dateTime.date().year(), m_dateTime.date().month());
}

// Ignored when now equals the held value or lies past kLastYear, as setDateTime drops both.
void TChnCalendar::goToday()
{
    setDateTime(QDateTime::currentDateTime());
}

// Select callback for the grid. It refuses the header row, column 0, column 8, the info cells and
// hidden slots. An accepted slot moves the date to that day of the shown month at midnight; the
// return value tells the grid to let the selection move.
bool TChnCalendar::chooseCell(int column, int row)
{
    if (m_setSelected)
        return true;
    if (row < 1 || column < 1 || column > 7)
        return false;
    const int index = (row - 1) * 7 + column;
    if (index > 37 || !m_cells[index].Visible)
        return false;
    try {
        const QDate shown = m_dateTime.date();
        setDateTime(QDateTime(QDate(shown.year(), shown.month(), m_cells[index].Index), QTime(0, 0)));
        if (m_mouseDown)
            emit dateClicked();
    } catch (...) {
    }
    return true;
}

// The dateSelected signal fires only when the clicked cell is already the grid's current cell.
void TChnCalendar::onGridClicked(int column, int row)
{
    if (column == m_grid->currentColumn() && row == m_grid->currentRow())
        emit dateSelected();
}

// Only the background image is drawn here; labels, up-downs and the grid paint themselves on top.
void TChnCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_bmpBg);
}

// Before the first show there is nothing to lay out. After it, setShowTitle works out the grid
// geometry, layout and background again for the new size.
void TChnCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_windowCreated)
        setShowTitle(m_showTitle);
}

void TChnCalendar::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event);
    QWidget::mousePressEvent(event);
}

// Ends the mouse-down state, so that choices made afterwards no longer emit dateClicked.
void TChnCalendar::leaveEvent(QEvent *event)
{
    m_mouseDown = false;
    QWidget::leaveEvent(event);
}

// The header row draws with the widget font, so a font change repaints the background and the
// grid.
void TChnCalendar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        reDraw();
    QWidget::changeEvent(event);
}

// Only mouse presses are handled. The year and month labels with their captions open their menus
// on any button, while the today label reacts to the left button only. Everything else goes to the
// base filter.
bool TChnCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if ((watched == m_lblYear || watched == m_lblYearCaption) && m_menuYear) {
        m_menuYear->popup(mouse->globalPosition().toPoint());
        return true;
    }
    if ((watched == m_lblMonth || watched == m_lblMonthCaption) && m_menuMonth) {
        m_menuMonth->popup(mouse->globalPosition().toPoint());
        return true;
    }
    if (watched == m_lblToday && mouse->button() == Qt::LeftButton) {
        goToday();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Copies the background patch under the cell, offset by the grid's position, draws the cell's
// content onto that copy and blits it. A null copy, such as one taken before any background is
// painted, draws nothing.
void TChnCalendar::drawCell(QPainter &painter, int column, int row, const QRect &rect, bool selected)
{
    QImage composed = m_bmpBg.copy(QRect(m_grid->pos() + rect.topLeft(), rect.size()));
    if (composed.isNull())
        return;
    {
        QPainter p(&composed);
        p.setFont(font());
        const QRect r(QPoint(0, 0), rect.size());
        const QColor weekLine = windowsColor(m_colorTitleWeekLine);
        if (row == 0) {
            const QRect textRect = r.adjusted(0, 0, -2, 0);
            QString text;
            int color = m_colorWeekNum;
            if (column == 0) {
                text = m_showWeekNum ? QStringLiteral("W") : QString();
            } else if (column <= 7) {
                static const QStringList shortNames = {"日", "一", "二", "三", "四", "五", "六"};
                const int qtDay = column == 1 ? 7 : column - 1;
                // Long weekday names are used only when the text area is wider than 36 pixels. For
                // example a 40-pixel column leaves 38 and gets the long name. Column 1 maps to Qt
                // day 7, Sunday.
                text = textRect.width() > 36 ? chinese().dayName(qtDay, QLocale::LongFormat) : shortNames.at(column - 1);
                color = (column == 1 || column == 7) ? m_colorTitleWeekEnd : m_colorTitleWeek;
            }
            p.setPen(windowsColor(color));
            p.drawText(textRect, Qt::AlignCenter, p.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
            p.setPen(weekLine);
            p.drawLine(0, r.height() - 4, r.width(), r.height() - 4);
            if (column == 0 && m_showWeekNum && m_showWeekNumLine)
                p.drawLine(r.width() - 1, 0, r.width() - 1, r.height());
        } else if (column == 0) {
            // Rows 1..6 read week-number slots 0..5, which fillCells wrote.
            const QString week = m_weekNums.at(row - 1);
            if (m_showWeekNum && !week.isEmpty()) {
                p.setFont(songTi9());
                p.setPen(windowsColor(m_colorWeekNum));
                p.drawText(r, Qt::AlignCenter, week);
            }
            if (m_showWeekNumLine) {
                p.setPen(weekLine);
                p.drawLine(r.width() - 1, 0, r.width() - 1, r.height());
            }
        } else if (column <= 7) {
            // The gradient marks the selected cell unless hideSelection is set and the grid lacks
            // focus.
            const bool gradient = selected && (!m_hideSelection || m_grid->hasFocus());
            drawDayCell(p, (row - 1) * 7 + column, r, selected, gradient);
        }
    }
    painter.drawImage(rect.topLeft(), composed);
}

void TChnCalendar::drawDayCell(QPainter &p, int index, const QRect &r, bool selected, bool gradient)
{
    if (gradient) {
        const QColor a = windowsColor(m_colorSelectedStart), b = windowsColor(m_colorSelectedEnd);
        // Paints 256 horizontal bands from the start colour to the end colour, so the last band is
        // exactly the end colour. In a 27-pixel cell most bands compute to zero height and are
        // drawn 1 pixel high, with later bands painting over earlier ones.
        for (int k = 1; k <= 256; ++k) {
            auto channel = [k](int s, int e) { return int(std::lround(s + k * (e - s) / 256.0)); };
            const int top = r.top() + (k - 1) * r.height() / 256, bottom = r.top() + k * r.height() / 256;
            p.fillRect(QRect(r.left(), top, r.width(), qMax(1, bottom - top)),
                       QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue())));
        }
    }
    const TcnDateInf &cell = m_cells[index];
    if (!cell.Visible)
        return;
    // Info cells 40..42: the constellation is centred, the GanZhi text is right-aligned in column
    // 6 and the animal text left-aligned in column 7, so the two meet at their shared border.
    if (index >= kInfoConstellation) {
        if (cell.Caption.isEmpty())
            return;
        p.setFont(songTi9());
        const QRect area = r.adjusted(0, 8, 0, 0);
        const int align = index == kInfoConstellation ? Qt::AlignHCenter : index == kInfoGanZhi ? Qt::AlignRight : Qt::AlignLeft;
        p.setPen(windowsColor(index == kInfoConstellation ? m_colorTitleConstellation : m_colorTitleAnimalsYear));
        p.drawText(area, align | Qt::AlignTop, p.fontMetrics().elidedText(cell.Caption, Qt::ElideRight, area.width()));
        return;
    }
    // The upper half holds the day number and the lower half the lunar text. For example a
    // 27-pixel cell splits into 13 and 14.
    const QRect upper(r.left() + 2, r.top(), r.width() - 4, r.height() / 2);
    const QRect lower(r.left() + 2, r.top() + r.height() / 2, r.width() - 4, r.height() - r.height() / 2);
    QString text = cell.Caption;
    bool defaultDraw = true;
    // A hook receives the day of month and may change the text, or clear defaultDraw and draw the
    // cell itself.
    if (m_onDrawDateCell)
        m_onDrawDateCell(this, cell.Index, p, r, selected, text, defaultDraw);
    if (defaultDraw) {
        p.setFont(m_fontDate);
        p.setPen(windowsColor(cell.Color));
        p.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, p.fontMetrics().elidedText(text, Qt::ElideRight, upper.width()));
    }
    text = cell.cnCaption;
    defaultDraw = true;
    if (m_onDrawCnDateCell)
        m_onDrawCnDateCell(this, cell.Index, p, r, selected, text, defaultDraw);
    if (defaultDraw) {
        p.setFont(m_fontCnDate);
        p.setPen(windowsColor(cell.cnColor));
        p.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, p.fontMetrics().elidedText(text, Qt::ElideRight, lower.width()));
        // The selection frame is drawn only together with the gradient and the default lunar text.
        if (gradient) {
            p.setPen(windowsColor(m_colorSelectedFrame));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
}
