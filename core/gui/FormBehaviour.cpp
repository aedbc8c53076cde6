#include "FormBehaviour.h"

#include "SuiteDateEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <memory>
#include <utility>
#include <QToolBox>

namespace qen {
namespace {

bool isField(const QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    // Pages and scrolled panes hold fields; they are none themselves.
    if (w->focusProxy() || qobject_cast<const QTabBar *>(w) || qobject_cast<const QTabWidget *>(w)
        || qobject_cast<const QScrollArea *>(w))
        return false;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b);
    // Typing must go somewhere: a read-only box is filled by a chooser, not by the keyboard.
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return !m->isReadOnly();
    if (auto *r = qobject_cast<const QTextEdit *>(w))
        return !r->isReadOnly();
    return true;
}

// Watches the key presses that the form's controls leave unhandled.
class EnterPresses final : public QObject
{
public:
    EnterPresses(QWidget *form, QPushButton *button) : QObject(form), m_button(button) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        QAbstractButton *target = focusedButton(static_cast<QWidget *>(watched));
        if (!target)
            target = m_button;
        if (target && target->isVisible() && target->isEnabled())
            target->click();
        return true;
    }

private:
    QPointer<QPushButton> m_button;
};

} // namespace

QAbstractButton *focusedButton(QWidget *form)
{
    auto *button = qobject_cast<QAbstractButton *>(form->focusWidget());
    if (!button || !button->isVisible() || qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
        return nullptr;
    return button;
}

namespace {

// A text put into a line edit by the program (a record loaded, a file chosen) shows from its
// start, as the original's edits did; Qt leaves the cursor, and so the view, at its end. What
// the user types, and any change while the edit has the focus, keeps its cursor.
void showStartOfLoadedText(QLineEdit *edit)
{
    if (edit->property("showsLoadedStart").toBool())
        return;
    edit->setProperty("showsLoadedStart", true);
    if (!edit->hasFocus())
        edit->setCursorPosition(0);
    auto typed = std::make_shared<bool>(false);
    // Qt emits textEdited just before textChanged for the user's own edits.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [typed] { *typed = true; });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, typed] {
        const bool byUser = std::exchange(*typed, false);
        if (!byUser && !edit->hasFocus())
            edit->setCursorPosition(0);
    });
}

// The edits inside date, number and combo boxes, and a grid's cell editor (typing into a cell
// goes on after its text), place their own cursor.
bool placesItsOwnCursor(QLineEdit *edit)
{
    QWidget *parent = edit->parentWidget();
    if (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent))
        return true;
    for (QWidget *w = parent; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QAbstractItemView *>(w))
            return true;
    return false;
}

} // namespace

void polishInput(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget); edit && !placesItsOwnCursor(edit))
        showStartOfLoadedText(edit);
    if (widget->property("takesTabs").toBool())
        return;
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        memo->setTabChangesFocus(true);
    else if (auto *rich = qobject_cast<QTextEdit *>(widget))
        rich->setTabChangesFocus(true);
}

void pressOnEnter(QWidget *form, QPushButton *button)
{
    for (QObject *o : form->children())
        if (auto *old = dynamic_cast<EnterPresses *>(o)) {
            form->removeEventFilter(old);
            delete old;
        }
    form->installEventFilter(new EnterPresses(form, button));
}

void focusFirstField(QWidget *form)
{
    QWidget *current = form->focusWidget();
    if (current && current != form && isField(current) && !qobject_cast<QPushButton *>(current))
        return;
    QWidget *w = form;
    while ((w = w->nextInFocusChain()) && w != form) {
        if (w->window() == form && isField(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void revealField(QWidget *field)
{
    if (!field)
        return;
    // Outermost first: a page must be current before anything inside it can be scrolled to.
    QList<QWidget *> chain;
    for (QWidget *p = field; p && !p->isWindow(); p = p->parentWidget())
        chain.prepend(p);
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget *outer = chain[i];
        QWidget *inner = chain[i + 1];
        if (auto *stack = qobject_cast<QStackedWidget *>(outer)) {
            stack->setCurrentWidget(inner);
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(inner);
        } else if (auto *box = qobject_cast<QToolBox *>(outer)) {
            box->setCurrentWidget(inner);
        }
    }
    for (QWidget *p = field->parentWidget(); p; p = p->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(p))
            scroll->ensureWidgetVisible(field);
    field->setFocus(Qt::OtherFocusReason);
}

QDateEdit *makeDateEdit(QWidget *parent, const char *name, const QDate &date)
{
    auto *d = new SuiteDateEdit(date, parent);
    if (name)
        d->setObjectName(QLatin1String(name));
    return d;
}

} // namespace qen
