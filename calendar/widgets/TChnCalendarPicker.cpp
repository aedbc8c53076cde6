#include "TChnCalendarPicker.h"

#include "TChnCalendar.h"
#include "TDownButton.h"
#include "TMonthDayEdit.h"
#include "gui/DateTyping.h"
#include "gui/WindowsColor.h"
#include "lunar/LunarArithmetic.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

TChnCalendarPicker::TChnCalendarPicker(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChnCalendarPicker"));
    resize(170, 21);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);

    const QDate today = QDate::currentDate();
    auto makeEdit = [this](int box, const QString &name, const QRect &geometry, const QString &text) {
        auto *edit = new TMonthDayEdit(this);
        edit->setObjectName(name);
        // Qt keeps two pixels of margin inside an edit: widen each by them so the digits sit where
        // the field's layout puts them.
        edit->setGeometry(geometry.adjusted(-2, 0, 2, 0));
        edit->setText(text);
        connect(edit, &QLineEdit::textEdited, this, [this, box] { editsTyped(box); });
        connect(edit, &TMonthDayEdit::separatorTyped, this, [this, box] { separatorTyped(box); });
        connect(edit, &QLineEdit::editingFinished, this, &TChnCalendarPicker::editLeft);
        m_boxes[box] = edit;
        return edit;
    };
    using namespace qen::DateTyping;
    m_yearEdit = makeEdit(Year, QStringLiteral("YearEdit"), QRect(3, 1, 25, 13), today.toString(QStringLiteral("yyyy")));
    m_monthEdit = makeEdit(Month, QStringLiteral("MonthEdit"), QRect(31, 1, 13, 13), QString::number(today.month()));
    m_dayEdit = makeEdit(Day, QStringLiteral("DayEdit"), QRect(47, 1, 13, 13), QString::number(today.day()));
    // Focusing the field (a refused date, for one) puts the cursor in its year, the number selected.
    setFocusProxy(m_yearEdit);

    m_button = new TDownButton(this);
    connect(m_button, &TDownButton::clicked, this, &TChnCalendarPicker::openDropDown);

    m_dropDownForm = new QWidget(this, Qt::Popup | Qt::FramelessWindowHint);
    m_dropDownForm->setObjectName(QStringLiteral("DropDownForm"));
    m_dropDownForm->resize(313, 253);
    auto *layout = new QVBoxLayout(m_dropDownForm);
    layout->setContentsMargins(0, 0, 0, 0);
    m_calendar = new TChnCalendar(m_dropDownForm);
    layout->addWidget(m_calendar);
    connect(m_calendar, &TChnCalendar::dateSelected, this, &TChnCalendarPicker::takeCalendarDate);
    connect(m_calendar, &TChnCalendar::changed, this, [this] {
        if (!m_syncing)
            emit changed();
    });
    layOutParts();
}

TChnCalendarPicker::~TChnCalendarPicker() = default;

void TChnCalendarPicker::setDateTime(const QDateTime &value)
{
    if (value == m_dateTime && value.isValid()) {
        // The same date again still shows it: a record opened always shows its own date, never
        // a text typed and abandoned in the field before.
        showDateInEdits(value.date());
        update();
        return;
    }
    applyDateTime(value);
}

void TChnCalendarPicker::applyDateTime(const QDateTime &value, bool showInEdits)
{
    if (value == m_dateTime)
        return;
    m_dateTime = value;
    if (showInEdits)
        showDateInEdits(value.date());
    m_chnCal.setDateTime(value);
    m_cnDate = m_chnCal.cnYearGanZhi() + m_chnCal.cnYearAnimal() + m_chnCal.cnMonth() + m_chnCal.cnDay();
    // The drop-down follows, so that its lunar texts always belong to the date in the field.
    m_syncing = true;
    m_calendar->setDateTime(value);
    m_syncing = false;
    update();
}

void TChnCalendarPicker::setCnDateColor(int value)
{
    if (value == m_cnDateColor)
        return;
    m_cnDateColor = value;
    update();
}

void TChnCalendarPicker::setButtonColor(int value)
{
    if (value == m_buttonColor)
        return;
    m_buttonColor = value;
    update();
}

void TChnCalendarPicker::setCtl3D(bool value)
{
    m_ctl3D = value;
    layOutParts();
    update();
}

void TChnCalendarPicker::showEvent(QShowEvent *event)
{
    if (!m_windowCreated) {
        m_windowCreated = true;
        // A date the caller set before the field first appeared is kept.
        if (!m_dateTime.isValid())
            setDateTime(QDateTime::currentDateTime());
    }
    QWidget::showEvent(event);
}

void TChnCalendarPicker::hideEvent(QHideEvent *event)
{
    // A form closed while a date was being typed opens next time on the date it is given.
    if (m_dateTime.isValid())
        showDateInEdits(m_dateTime.date());
    m_movedOnTo = -1;
    QWidget::hideEvent(event);
}

void TChnCalendarPicker::layOutParts()
{
    for (TMonthDayEdit *edit : {m_yearEdit, m_monthEdit, m_dayEdit})
        edit->move(edit->x(), (height() - edit->height()) / 2);
    const int inset = m_ctl3D ? 2 : 1;
    const QRect area = rect().adjusted(inset, inset, -inset, -inset);
    const int buttonWidth = qMin(area.width(), style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    m_button->setGeometry(rightToLeft ? area.left() : area.right() - buttonWidth + 1, area.top(), buttonWidth, area.height());
}

void TChnCalendarPicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutParts();
}

void TChnCalendarPicker::enterEvent(QEnterEvent *event)
{
    m_mouseStyle = 1;
    update();
    QWidget::enterEvent(event);
}

void TChnCalendarPicker::leaveEvent(QEvent *event)
{
    m_mouseStyle = 0;
    update();
    QWidget::leaveEvent(event);
}

void TChnCalendarPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(qen::windowsColor(m_frameColor));
    if (m_ctl3D) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.lineWidth = 2;
        frame.state |= QStyle::State_Sunken;
        if (m_mouseStyle == 1)
            frame.state |= QStyle::State_MouseOver;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &p, this);
    } else {
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const int textHeight = p.fontMetrics().height();
    const int y = (height() - textHeight) / 2;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(28, y, 6, textHeight), Qt::AlignLeft, QStringLiteral("-"));
    p.drawText(QRect(43, y, 6, textHeight), Qt::AlignLeft, QStringLiteral("-"));
    p.setPen(qen::windowsColor(m_cnDateColor));
    p.drawText(QRect(64, y, width() - 64, textHeight), Qt::AlignLeft, shownCnDate());
}

QDate TChnCalendarPicker::dateFromEdits() const
{
    const QDate today = QDate::currentDate();
    bool ok = false;
    int year = m_yearEdit->text().trimmed().toInt(&ok);
    if (!ok)
        year = today.year();
    int month = m_monthEdit->text().trimmed().toInt(&ok);
    if (!ok)
        month = today.month();
    int day = m_dayEdit->text().trimmed().toInt(&ok);
    if (!ok)
        day = today.day();
    return QDate(year, month, day);
}

void TChnCalendarPicker::showDateInEdits(const QDate &date)
{
    const QString texts[3] = {date.toString(QStringLiteral("yyyy")), QString::number(date.month()), QString::number(date.day())};
    for (int i = 0; i < 3; ++i)
        if (m_boxes[i]->text() != texts[i])   // an unchanged box keeps its selection
            m_boxes[i]->setText(texts[i]);
    update();
}

QDate TChnCalendarPicker::typedDate() const
{
    bool okY = false, okM = false, okD = false;
    const int year = m_yearEdit->text().trimmed().toInt(&okY);
    const int month = m_monthEdit->text().trimmed().toInt(&okM);
    const int day = m_dayEdit->text().trimmed().toInt(&okD);
    if (!okY || !okM || !okD || year < TChnCalendar::kFirstYear || year > TChnCalendar::kLastYear)
        return QDate();
    const QDate date(year, month, day);
    if (!date.isValid() || !qen::LunarArithmetic::lunarDate(year, month, day))
        return QDate();
    return date;
}

QString TChnCalendarPicker::shownCnDate() const
{
    return m_dateTime.isValid() && typedDate() == m_dateTime.date() ? m_cnDate : QString();
}

bool TChnCalendarPicker::takeTypedDate()
{
    const QDate typed = typedDate();
    if (!typed.isValid())
        return false;
    if (typed != m_dateTime.date()) {
        applyDateTime(QDateTime(typed, m_dateTime.isValid() ? m_dateTime.time() : QTime(0, 0)));
        emit changed();
    }
    showDateInEdits(m_dateTime.date());
    return true;
}

// A typed date takes effect at once; a year counts once all four digits are there or its box is
// left, so that typing 2015 does not pass through the years 2, 20 and 201. A part that is full
// moves on to the next box, as in every date field.
void TChnCalendarPicker::editsTyped(int box)
{
    using namespace qen::DateTyping;
    m_movedOnTo = -1;
    const QDate typed = typedDate();
    const bool yearDone = m_yearEdit->text().trimmed().size() >= 4 || box != Year;
    if (typed.isValid() && yearDone && typed != m_dateTime.date()) {
        // What the user is typing stays ("03" stays "03" until the box is left).
        applyDateTime(QDateTime(typed, m_dateTime.isValid() ? m_dateTime.time() : QTime(0, 0)), false);
        emit changed();
    }
    update();   // the lunar text shows only while the boxes hold the field's date
    TMonthDayEdit *edit = m_boxes[box];
    if (box < Day && edit->cursorPosition() == edit->text().size() && isFull(box, edit->text().trimmed())) {
        focusBox(box + 1);
        m_movedOnTo = box + 1;
    }
}

void TChnCalendarPicker::separatorTyped(int box)
{
    if (m_movedOnTo == box) {   // the part before filled up and moved on by itself
        m_movedOnTo = -1;
        return;
    }
    m_movedOnTo = -1;
    if (box < qen::DateTyping::Day)
        focusBox(box + 1);
}

void TChnCalendarPicker::focusBox(int box)
{
    m_boxes[box]->setFocus(Qt::TabFocusReason);
    m_boxes[box]->selectAll();
}

// Leaving a box (or Enter): a real date is taken and shown plainly. An impossible one stays as
// typed for the user to correct, in the same plain form ("02" reads "2"); the form refuses it
// when it is to be saved.
void TChnCalendarPicker::editLeft()
{
    if (takeTypedDate())
        return;
    for (TMonthDayEdit *box : {m_monthEdit, m_dayEdit}) {
        const QString plain = qen::DateTyping::withoutLeadingZeros(box->text().trimmed());
        if (plain != box->text())
            box->setText(plain);
    }
}

QRect TChnCalendarPicker::dropDownGeometry(const QRect &workArea) const
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    QRect form(origin.x(), origin.y() + height() + 1, m_dropDownForm->width(), m_dropDownForm->height());
    if (workArea.width() < form.width())
        form.setWidth(workArea.width());
    if (form.right() > workArea.right())
        form.moveRight(workArea.right());
    if (form.left() < workArea.left())
        form.moveLeft(workArea.left());
    const int roomAbove = origin.y() - workArea.top();
    const int roomBelow = workArea.bottom() - (origin.y() + height());
    if (form.bottom() > workArea.bottom() && roomAbove > roomBelow)
        form.moveBottom(origin.y() - 1);
    if (form.top() < workArea.top()) {
        form.setTop(workArea.top());
    }
    if (form.bottom() > workArea.bottom())
        form.setBottom(workArea.bottom());
    return form;
}

void TChnCalendarPicker::openDropDown()
{
    const QDate date = dateFromEdits();
    m_calendar->setDateTime(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime::currentDateTime());
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect geometry = dropDownGeometry(screen->availableGeometry());
    m_dropDownForm->setGeometry(geometry);
    m_dropDownForm->show();
}

void TChnCalendarPicker::takeCalendarDate()
{
    setDateTime(m_calendar->dateTime());
    m_dropDownForm->hide();
}
