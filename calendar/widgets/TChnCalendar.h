/*
 * Declares TChnCalendar together with its properties: the date, the show switches, the fonts, int
 * colours, background-picture options and two draw hooks. Each setter does the work its value
 * needs. Values read only while painting call redrawGrid, colours copied into the cell table call
 * refillCells, and anything in the painted background calls rebuild. A few setters trigger
 * nothing, so their value appears at the next paint.
 */
#pragma once

#include "CalendarCell.h"
#include "TChnCal.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QMenu;
class QSpinBox;

namespace qen {
class MonthGrid;
}

// A self-drawn month calendar of 313 x 253 pixels: title bar with year and month, a 9 x 7 grid of
// weekday names and day cells with their lunar texts, and an info line with the chosen date.
class TChnCalendar final : public QWidget
{
    Q_OBJECT

public:
    using DrawDateCellEvent = std::function<void(QObject *sender, int day, QPainter &canvas, const QRect &rect,
                                                 bool selected, QString &text, bool &defaultDraw)>;

    explicit TChnCalendar(QWidget *parent = nullptr);
    ~TChnCalendar() override;

    // The years the calendar shows and offers in its menus.
    static constexpr int kFirstYear = 1;
    // setDateTime drops any date outside these years, and the year up-down uses the same range.
    static constexpr int kLastYear = 2100;

    QDateTime dateTime() const { return m_dateTime; }
    void setDateTime(const QDateTime &value);
    // The lunar month followed by the lunar day, both taken from the date last accepted by
    // setDateTime.
    QString cnDate() const { return m_cnDate; }
    QString cnMonth() const { return m_cnMonth; }
    QString cnDay() const { return m_cnDay; }
    // Repaints the background and grid without changing the date or the cells.
    void reDraw();

    // Indices 1..37 are day slots by grid position (e.g. slot 1 is the Sunday of the first row)
    // and 40..42 are the info cells; std::array::at throws for indices past 50.
    const TcnDateInf &cell(int index) const { return m_cells.at(index); }
    // Rows 1..6; an empty string means that row has no week number.
    QString weekNumber(int row) const { return m_weekNums.at(row - 1); }

    bool showTitle() const { return m_showTitle; }
    void setShowTitle(bool value);
    bool showWeekNum() const { return m_showWeekNum; }
    void setShowWeekNum(bool value);
    bool showFrame() const { return m_showFrame; }
    void setShowFrame(bool value) { m_showFrame = value; rebuild(); }
    bool showBackYearMonth() const { return m_showBackYearMonth; }
    void setShowBackYearMonth(bool value) { m_showBackYearMonth = value; rebuild(); }
    bool showWeekNumLine() const { return m_showWeekNumLine; }
    void setShowWeekNumLine(bool value) { m_showWeekNumLine = value; redrawGrid(); }
    bool hideSelection() const { return m_hideSelection; }
    // No repaint follows, so the change shows at the next grid paint.
    void setHideSelection(bool value) { m_hideSelection = value; }
    QFont fontDate() const { return m_fontDate; }
    void setFontDate(const QFont &value) { m_fontDate = value; redrawGrid(); }
    QFont fontCnDate() const { return m_fontCnDate; }
    void setFontCnDate(const QFont &value) { m_fontCnDate = value; redrawGrid(); }

    // Colours (Windows colour values).
    int colorTitleWeekLine() const { return m_colorTitleWeekLine; }
    void setColorTitleWeekLine(int v) { m_colorTitleWeekLine = v; redrawGrid(); }
    int colorTitleWeekEnd() const { return m_colorTitleWeekEnd; }
    void setColorTitleWeekEnd(int v) { m_colorTitleWeekEnd = v; redrawGrid(); }
    int colorTitleWeek() const { return m_colorTitleWeek; }
    void setColorTitleWeek(int v) { m_colorTitleWeek = v; redrawGrid(); }
    int colorCnDate() const { return m_colorCnDate; }
    // These five colours are copied into the cells by fillCells, so their setters refill the cells
    // rather than only repainting.
    void setColorCnDate(int v) { m_colorCnDate = v; refillCells(); }
    int colorDate() const { return m_colorDate; }
    void setColorDate(int v) { m_colorDate = v; refillCells(); }
    int colorHoliday() const { return m_colorHoliday; }
    void setColorHoliday(int v) { m_colorHoliday = v; refillCells(); }
    int colorLunarHolDay() const { return m_colorLunarHolDay; }
    void setColorLunarHolDay(int v) { m_colorLunarHolDay = v; refillCells(); }
    int colorCnHolDay() const { return m_colorCnHolDay; }
    void setColorCnHolDay(int v) { m_colorCnHolDay = v; refillCells(); }
    int colorSelectedStart() const { return m_colorSelectedStart; }
    // The selection colours are read while painting, so a grid repaint is enough.
    void setColorSelectedStart(int v) { m_colorSelectedStart = v; redrawGrid(); }
    int colorSelectedEnd() const { return m_colorSelectedEnd; }
    void setColorSelectedEnd(int v) { m_colorSelectedEnd = v; redrawGrid(); }
    int colorSelectedFrame() const { return m_colorSelectedFrame; }
    void setColorSelectedFrame(int v) { m_colorSelectedFrame = v; redrawGrid(); }
    int colorWeekNum() const { return m_colorWeekNum; }
    void setColorWeekNum(int v);
    int colorShowFrame() const { return m_colorShowFrame; }
    void setColorShowFrame(int v);
    int colorBackYear() const { return m_colorBackYear; }
    // The big year and month numbers are part of the painted background, hence the rebuild.
    void setColorBackYear(int v) { m_colorBackYear = v; rebuild(); }
    int colorBackMonth() const { return m_colorBackMonth; }
    void setColorBackMonth(int v) { m_colorBackMonth = v; rebuild(); }
    int colorTitleToday() const;
    void setColorTitleToday(int v);
    int colorTitleMonth() const;
    void setColorTitleMonth(int v);
    int colorTitleYear() const;
    void setColorTitleYear(int v);
    int colorTitleSelected() const;
    void setColorTitleSelected(int v);
    int colorTitleConstellation() const { return m_colorTitleConstellation; }
    // No repaint follows, so these two colours show at the next grid paint.
    void setColorTitleConstellation(int v) { m_colorTitleConstellation = v; }
    int colorTitleAnimalsYear() const { return m_colorTitleAnimalsYear; }
    void setColorTitleAnimalsYear(int v) { m_colorTitleAnimalsYear = v; }

    QImage backGround() const { return m_backGround; }
    // The picture is blended into the background on every rebuild, together with the centre,
    // stretch and alphaBlend settings.
    void setBackGround(const QImage &picture) { m_backGround = picture; rebuild(); }
    bool center() const { return m_center; }
    void setCenter(bool v) { m_center = v; rebuild(); }
    bool stretch() const { return m_stretch; }
    void setStretch(bool v) { m_stretch = v; rebuild(); }
    bool transparent() const { return m_transparent; }
    void setTransparent(bool v) { m_transparent = v; rebuild(); }
    int alphaBlend() const { return m_alphaBlend; }
    void setAlphaBlend(int v) { m_alphaBlend = v; rebuild(); }
    // The painted background (frame, big numbers, blended picture).
    QImage backgroundImage() const { return m_bmpBg; }

    // Called for each visible day cell while painting, first for the day number and then, through
    // the second hook, for the lunar text.
    void setOnDrawDateCell(DrawDateCellEvent handler) { m_onDrawDateCell = std::move(handler); }
    void setOnDrawCnDateCell(DrawDateCellEvent handler) { m_onDrawCnDateCell = std::move(handler); }

signals:
    // Emitted after setDateTime has accepted a new date and refilled the cells.
    void changed();
    // Emitted when a click lands on the grid's current cell.
    void dateSelected();
    // Emitted when a grid cell moves the date while the mouse-down state from a grid press is
    // still set.
    void dateClicked();
    // Emitted for every mouse press the calendar widget itself receives, before the base handling.
    void mouseDown(QMouseEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createWindow();
    void buildMenus();
    void layOutGrid();
    void fillCells();
    void rebuild();
    void redrawGrid();
    void refillCells();
    void monthStep();
    void yearStep();
    void goToday();
    bool chooseCell(int column, int row);
    void onGridClicked(int column, int row);
    void drawCell(QPainter &painter, int column, int row, const QRect &rect, bool selected);
    void drawDayCell(QPainter &painter, int index, const QRect &rect, bool selected, bool gradient);
    void setPositions(int year, int month);
    QLabel *makeLabel(const QString &name, const QPoint &at, const QString &text);

    // Lunar calculator shared by setDateTime and fillCells; after a fill it stays on the last day
    // of the shown month.
    TChnCal m_chnCal;
    qen::MonthGrid *m_grid = nullptr;
    QSpinBox *m_upDownYear = nullptr;
    QSpinBox *m_upDownMonth = nullptr;
    QLabel *m_lblYear = nullptr;
    QLabel *m_lblYearCaption = nullptr;
    QLabel *m_lblMonth = nullptr;
    QLabel *m_lblMonthCaption = nullptr;
    QLabel *m_lblToday = nullptr;
    QLabel *m_lblDateInf = nullptr;
    // Both menus are null until the first show builds them.
    QMenu *m_menuYear = nullptr;
    QMenu *m_menuMonth = nullptr;

    // Index 0 is unused, 1..37 are day slots and 40..42 are the info cells; slots 38 and 39 and
    // those above 42 are not written by fillCells.
    std::array<TcnDateInf, 51> m_cells {};
    // Week-number text per grid row, filled by fillCells.
    std::array<QString, 6> m_weekNums {};
    QDateTime m_dateTime;
    QString m_cnDay, m_cnMonth, m_cnDate;
    // Set by createWindow; until then resizeEvent skips layout.
    bool m_windowCreated = false;
    // Set by a press in the grid and cleared on leaving the widget.
    bool m_mouseDown = false;
    // True only while fillCells selects the chosen day, telling chooseCell to accept without
    // changing the date.
    bool m_setSelected = false;

    // False until createWindow calls setShowTitle(true).
    bool m_showTitle = false;
    bool m_showWeekNum = false;
    bool m_showFrame = true;
    bool m_showBackYearMonth = true;
    bool m_showWeekNumLine = true;
    bool m_hideSelection = false;
    QFont m_fontDate;
    QFont m_fontCnDate;
    // Colour defaults in the same int form that windowsColor converts when painting.
    int m_colorTitleWeekLine = 12961221;
    int m_colorTitleWeekEnd = 255;
    int m_colorTitleWeek = 5197647;
    int m_colorCnDate = 32768;
    int m_colorDate = 5197647;
    int m_colorHoliday = 33023;
    int m_colorLunarHolDay = 16733011;
    int m_colorCnHolDay = 33023;
    int m_colorSelectedStart = 5484032;
    int m_colorSelectedEnd = 6673664;
    int m_colorSelectedFrame = 4625152;
    int m_colorWeekNum = 8421504;
    int m_colorShowFrame = 8421504;
    int m_colorBackYear = 14543103;
    int m_colorBackMonth = 15461355;
    int m_colorTitleConstellation = 0;
    int m_colorTitleAnimalsYear = 0;
    // Source picture for the background; m_bmpBg holds the painted result that paintEvent and
    // drawCell read.
    QImage m_backGround;
    bool m_center = false;
    bool m_stretch = false;
    bool m_transparent = false;
    int m_alphaBlend = 50;
    QImage m_bmpBg;
    // Passed by pointer to CalendarBackground::paint on every rebuild.
    QImage m_bmpBackgroud;
    // Optional; when empty, every cell is drawn the default way.
    DrawDateCellEvent m_onDrawDateCell;
    DrawDateCellEvent m_onDrawCnDateCell;
};
