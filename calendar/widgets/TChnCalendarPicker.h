#pragma once

#include "TChnCal.h"

#include <QDateTime>
#include <QWidget>

class TChnCalendar;
class TDownButton;
class TMonthDayEdit;

// A one-line date field of 170 x 21 pixels: year, month and day edits, the date's lunar text in
// green and a drop-down button that opens a month calendar; a day clicked there becomes the date.
class TChnCalendarPicker final : public QWidget
{
    Q_OBJECT

public:
    explicit TChnCalendarPicker(QWidget *parent = nullptr);
    ~TChnCalendarPicker() override;

    QDateTime dateTime() const { return m_dateTime; }
    void setDateTime(const QDateTime &value);
    // Stem-branch year, animal, lunar month and day of DateTime: 庚寅虎十月廿四.
    QString cnDate() const { return m_cnDate; }
    TChnCalendar *chnCalendar() const { return m_calendar; }
    QWidget *dropDownForm() const { return m_dropDownForm; }

    int frameColor() const { return m_frameColor; }
    void setFrameColor(int value) { m_frameColor = value; update(); }
    int cnDateColor() const { return m_cnDateColor; }
    void setCnDateColor(int value);
    int buttonColor() const { return m_buttonColor; }
    void setButtonColor(int value);
    bool ctl3D() const { return m_ctl3D; }
    void setCtl3D(bool value);
    int mouseStyle() const { return m_mouseStyle; }

    void openDropDown();

    // What the three edits show as a date; invalid when they do not form a real date of the years
    // the drop-down offers (1 to 2100), all of which have a lunar text.
    QDate typedDate() const;
    // The lunar text the field shows: that of DateTime while the edits show it, else none, so
    // that a date being typed never stands beside another day's text.
    QString shownCnDate() const;
    // Makes the typed date the field's date. False when the edits hold no real date; they then
    // keep what was typed, for the user to correct.
    bool takeTypedDate();

signals:
    void changed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QDate dateFromEdits() const;
    void applyDateTime(const QDateTime &value, bool showInEdits = true);
    void editsTyped(int box);
    void separatorTyped(int box);
    void focusBox(int box);
    void editLeft();
    void showDateInEdits(const QDate &date);
    QRect dropDownGeometry(const QRect &workArea) const;
    void layOutParts();
    void takeCalendarDate();

    TMonthDayEdit *m_yearEdit = nullptr;
    TMonthDayEdit *m_monthEdit = nullptr;
    TMonthDayEdit *m_dayEdit = nullptr;
    TMonthDayEdit *m_boxes[3] = {};
    int m_movedOnTo = -1;   // the box a full part just moved on to: a separator typed now is no second move
    TDownButton *m_button = nullptr;
    QWidget *m_dropDownForm = nullptr;
    TChnCalendar *m_calendar = nullptr;
    TChnCal m_chnCal;
    QDateTime m_dateTime;
    QString m_cnDate;
    bool m_windowCreated = false;
    bool m_syncing = false;
    bool m_ctl3D = true;
    int m_mouseStyle = 0;
    int m_frameColor = 0;
    int m_cnDateColor = 32768;
    int m_buttonColor = 8388736;
};
