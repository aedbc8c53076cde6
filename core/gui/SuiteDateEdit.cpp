#include "SuiteDateEdit.h"

#include <QKeyEvent>

namespace qen {
namespace {
bool isSeparator(const QString &text)
{
    return text == QLatin1String("-") || text == QLatin1String("/") || text == QLatin1String(".")
           || text == QLatin1String(" ");
}
} // namespace

SuiteDateEdit::SuiteDateEdit(const QDate &date, QWidget *parent)
    : QDateEdit(date, parent)
{
    setDisplayFormat(QStringLiteral("yyyy-M-d"));
    setCalendarPopup(true);
}

void SuiteDateEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (m_movedOn && isSeparator(text)) {
        m_movedOn = false;
        event->accept();
        return;
    }
    const Section before = currentSection();
    if (isSeparator(text) && text != QLatin1String("-")) {
        // Any of the usual separators moves on to the next part, as "-" does.
        QKeyEvent dash(event->type(), Qt::Key_Minus, event->modifiers(), QStringLiteral("-"));
        QDateEdit::keyPressEvent(&dash);
        event->setAccepted(dash.isAccepted());
        m_movedOn = false;
        return;
    }
    QDateEdit::keyPressEvent(event);
    m_movedOn = !text.isEmpty() && text.at(0).isDigit() && currentSection() != before;
}

void SuiteDateEdit::focusInEvent(QFocusEvent *event)
{
    m_movedOn = false;
    QDateEdit::focusInEvent(event);
}

} // namespace qen
