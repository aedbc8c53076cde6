#include "SuiteDialog.h"

#include "FormBehaviour.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace qen {

SuiteDialog::SuiteDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void SuiteDialog::reject()
{
    done(2);
}

void SuiteDialog::setClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void SuiteDialog::setCancelButton(QPushButton *button)
{
    m_cancel = button;
}

void SuiteDialog::setDefaultButton(QPushButton *button)
{
    pressOnEnter(this, button);
}

QPushButton *SuiteDialog::addButton(const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(geometry);
    return b;
}

QLabel *SuiteDialog::addLabel(const char *name, const QString &text, const QPoint &position)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->move(position);
    l->adjustSize();
    return l;
}

QLineEdit *SuiteDialog::addEdit(const char *name, const QRect &geometry)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(geometry);
    return e;
}

void SuiteDialog::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Reached only without a default button: a focused button still takes Enter, nothing else
    // does (a list window must not close on it).
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (QAbstractButton *button = focusedButton(this); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_cancel) {
        if (m_cancel->isEnabled())
            m_cancel->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SuiteDialog::showEvent(QShowEvent *event)
{
    if (QScreen *s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    focusFirstField(this);
    QDialog::showEvent(event);
}

// Dialogs are reused: the field the last use ended in is no choice for the next one, which
// starts in its first field unless its caller picks another before showing it.
void SuiteDialog::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        if (QWidget *f = focusWidget())
            f->clearFocus();
    QDialog::hideEvent(event);
}

} // namespace qen
