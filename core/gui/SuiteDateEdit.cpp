#include "SuiteDateEdit.h"

#include "DateTyping.h"
#include "FormBehaviour.h"
#include "FormConventions.h"
#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace qen {
namespace {

using DateTyping::isFull;
using DateTyping::isSeparator;

bool isDigit(const QString &text)
{
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// What was typed, in the form a real date shows once the field is left: "2025-02-30" reads
// "2025-2-30", as "2025-02-28" reads "2025-2-28".
QString inPlainForm(const QString &typed)
{
    QStringList parts = typed.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return typed;
    for (int i = 1; i < 3; ++i)
        parts[i] = DateTyping::withoutLeadingZeros(parts.at(i));
    return parts.join(QLatin1Char('-'));
}

} // namespace

SuiteDateEdit::SuiteDateEdit(const QDate &date, QWidget *parent)
    : QDateEdit(date, parent)
{
    setDisplayFormat(QStringLiteral("yyyy-M-d"));
    setCalendarPopup(true);
    lineEdit()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_settingDate)   // the drop-down, the arrows or the program: the typing is over
            stopTyping();
    });
}

bool SuiteDateEdit::holdsImpossibleDate() const
{
    // Whatever put it there (typing, pasting): a text that is not the date the edit holds. Anything
    // that showed a date since (the drop-down, the program) ends it.
    const QStringList parts = lineEdit()->text().split(QLatin1Char('-'));
    return parts.size() != 3 || realDate(parts.at(0), parts.at(1), parts.at(2)) != date();
}

QString SuiteDateEdit::fieldCaption() const
{
    if (!accessibleName().isEmpty())
        return accessibleName();
    QWidget *parent = parentWidget();
    if (!parent)
        return {};
    const QLabel *best = nullptr;
    const QRect me = geometry();
    for (const QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == this) {
            best = label;
            break;
        }
        // Otherwise the nearest label on the edit's line, to its left.
        const QRect at = label->geometry();
        if (label->isHidden() || at.right() > me.left() + 2 || at.bottom() < me.center().y() || at.top() > me.center().y())
            continue;
        if (!best || at.right() > best->geometry().right())
            best = label;
    }
    if (!best)
        return {};
    QString caption = best->text();
    caption.remove(QLatin1Char('&'));
    caption.remove(QLatin1Char(' '));
    caption.remove(QChar(0x3000));
    while (caption.endsWith(QChar(0xFF1A)) || caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}

QString SuiteDateEdit::refusal() const
{
    const QString caption = fieldCaption();
    return (caption.isEmpty() ? QStringLiteral("日期") : caption) + QStringLiteral("不是正确的日期，请重新输入");
}

bool SuiteDateEdit::refuseImpossibleDates(QWidget *form, QAbstractButton *ok)
{
    for (SuiteDateEdit *edit : form->findChildren<SuiteDateEdit *>()) {
        if (!edit->holdsImpossibleDate())
            continue;
        if (ok) {
            failCheck(ok, edit, edit->refusal());
        } else {
            MessageBoxes::info(form, edit->refusal());
            revealField(edit);
        }
        return true;
    }
    return false;
}

bool SuiteDateEdit::refuseImpossible(const QList<QDateEdit *> &dates)
{
    for (QDateEdit *date : dates) {
        auto *edit = qobject_cast<SuiteDateEdit *>(date);
        if (!edit || !edit->holdsImpossibleDate())
            continue;
        MessageBoxes::info(edit->window(), edit->refusal());
        revealField(edit);
        return true;
    }
    return false;
}

void SuiteDateEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (plain && (isDigit(text) || isSeparator(text))) {
        if (!m_typing) {
            const Section section = currentSection();
            startTyping(section == MonthSection ? Month : section == DaySection ? Day : Year);
        }
        if (isDigit(text))
            typeDigit(text.at(0));
        else
            typeSeparator();
        event->accept();
        return;
    }
    if (m_typing && event->key() == Qt::Key_Backspace && plain) {
        eraseDigit();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && holdsImpossibleDate()) {
        // Not interpreted here: the form's OK refuses it with a message.
        event->ignore();
        return;
    }
    stopTyping();
    QDateEdit::keyPressEvent(event);
}

void SuiteDateEdit::focusInEvent(QFocusEvent *event)
{
    const bool impossible = holdsImpossibleDate();
    const QString shown = lineEdit()->text();
    stopTyping();
    QDateEdit::focusInEvent(event);   // shows the last real date again
    if (impossible)
        showTextQuietly(shown);   // back after a refused OK: as typed, to correct
    const DateTyping::FocusSelect select = DateTyping::selectionOnFocus(event->reason());
    m_selectOnRelease = select == DateTyping::FocusSelect::OnRelease;
    if (select == DateTyping::FocusSelect::Now) {
        selectAll();
        startTyping(Year);
    }
}

void SuiteDateEdit::focusOutEvent(QFocusEvent *event)
{
    const bool keep = holdsImpossibleDate();
    const QString shown = lineEdit()->text();
    m_selectOnRelease = false;
    stopTyping();
    QDateEdit::focusOutEvent(event);   // shows the last real date again
    if (keep)
        showTextQuietly(inPlainForm(shown));
    else if (lineEdit()->text() != textFromDateTime(dateTime()))
        showTextQuietly(textFromDateTime(dateTime()));   // "03" typed shows as "3" once left
}

bool SuiteDateEdit::focusNextPrevChild(bool next)
{
    // Tab leaves the field, as in every other field, instead of stepping through its parts.
    return QWidget::focusNextPrevChild(next);
}

void SuiteDateEdit::hideEvent(QHideEvent *event)
{
    // A form closed with an impossible date opens next time on the date it is given.
    if (holdsImpossibleDate())
        showTextQuietly(textFromDateTime(dateTime()));
    stopTyping();
    QDateEdit::hideEvent(event);
}

void SuiteDateEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QDateEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
        startTyping(Year);
    }
}

bool SuiteDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress && hasFocus() && !m_selectOnRelease)
            stopTyping();   // a click into a focused date picks the part to type into
        else if (event->type() == QEvent::MouseButtonRelease && m_selectOnRelease) {
            const bool handled = lineEdit()->event(event);
            m_selectOnRelease = false;
            selectAll();
            startTyping(Year);
            return handled;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

QValidator::State SuiteDateEdit::validate(QString &input, int &) const
{
    // Only a real date is acceptable; anything else is never corrected into one.
    const QStringList parts = input.split(QLatin1Char('-'));
    if (parts.size() == 3 && realDate(parts.at(0), parts.at(1), parts.at(2)).isValid())
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

void SuiteDateEdit::fixup(QString &) const
{
}

void SuiteDateEdit::startTyping(int part)
{
    QStringList shown = lineEdit()->text().split(QLatin1Char('-'));
    if (shown.size() != 3) {
        const QDate d = date();
        shown = {d.toString(QStringLiteral("yyyy")), QString::number(d.month()), QString::number(d.day())};
    }
    for (int i = 0; i < 3; ++i)
        m_parts[i] = shown.at(i);
    m_part = part;
    m_fresh = true;
    m_movedOn = false;
    m_typing = true;
}

void SuiteDateEdit::stopTyping()
{
    m_typing = false;
    m_movedOn = false;
}

void SuiteDateEdit::typeDigit(QChar digit)
{
    QString &text = m_parts[m_part];
    if (m_fresh) {
        text = digit;
        m_fresh = false;
    } else if (isFull(m_part, text)) {
        return;   // the day is complete; further digits have nowhere to go
    } else {
        text += digit;
    }
    m_movedOn = false;
    if (isFull(m_part, text) && m_part < Day) {
        moveOn();
        m_movedOn = true;
    }
    showTyped();
}

void SuiteDateEdit::typeSeparator()
{
    if (m_movedOn) {
        m_movedOn = false;
        return;
    }
    if (m_part < Day)
        moveOn();
    showTyped();
}

void SuiteDateEdit::eraseDigit()
{
    if ((m_fresh || m_parts[m_part].isEmpty()) && m_part > Year)
        --m_part;
    m_parts[m_part].chop(1);
    m_fresh = false;
    m_movedOn = false;
    showTyped();
}

void SuiteDateEdit::moveOn()
{
    ++m_part;
    m_fresh = true;
}

void SuiteDateEdit::showTyped()
{
    emit typed();
    const QString text = m_parts[Year] + QLatin1Char('-') + m_parts[Month] + QLatin1Char('-') + m_parts[Day];
    const QDate typed = realDate(m_parts[Year], m_parts[Month], m_parts[Day]);
    if (typed.isValid()) {
        if (typed != date()) {
            m_settingDate = true;
            setDate(typed);
            m_settingDate = false;
        }
        if (lineEdit()->text() != text)
            showTextQuietly(text);   // "03" stays as typed until the field is left
    } else {
        showTextQuietly(text);
    }
    // The part being typed stays marked: selected while the next digit replaces it.
    int start = 0;
    for (int i = 0; i < m_part; ++i)
        start += m_parts[i].size() + 1;
    if (m_fresh)
        lineEdit()->setSelection(start, m_parts[m_part].size());
    else
        lineEdit()->setCursorPosition(start + m_parts[m_part].size());
}


QDate SuiteDateEdit::realDate(const QString &year, const QString &month, const QString &day) const
{
    if (year.size() != 4 || !allDigits(year) || !allDigits(month) || !allDigits(day) || month.size() > 2 || day.size() > 2)
        return {};
    const QDate d(year.toInt(), month.toInt(), day.toInt());
    if (!d.isValid() || d < minimumDate() || d > maximumDate())
        return {};
    return d;
}

void SuiteDateEdit::showTextQuietly(const QString &text)
{
    // Not through the spin box's own text handling, which would bend it into a date.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(text);
}

} // namespace qen
