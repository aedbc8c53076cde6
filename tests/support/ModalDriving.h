#pragma once

// Driving modal dialogs from a test: answer the one a click opens, or prove that none opened.

#include "TestKit.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace qen::test {

// Runs dlg->exec() while `act` works on it; a dialog that `act` leaves open ends with -1 after
// a few seconds instead of hanging the test.
inline int execAnswered(QDialog *dlg, const std::function<void(QDialog *)> &act)
{
    onNextModal([act](QWidget *w) { act(qobject_cast<QDialog *>(w)); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, dlg, [dlg] { dlg->done(-1); });
    guard.start(5000);
    return dlg->exec();
}

// Runs `operation`, which shows the dialog held in the global `dialog`, while `act` works on it;
// a dialog that `act` leaves open ends with -1 after a few seconds instead of hanging the test.
template <typename T>
bool driveDialog(T *&dialog, const std::function<bool()> &operation, const std::function<void(T *)> &act)
{
    whenModal<T>(act, 5000);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&dialog] {
        if (dialog && dialog->isVisible())
            dialog->done(-1);
    });
    guard.start(8000);
    return operation();
}

// Runs `action`, answering a modal dialog it opens with `answer`; returns whether one opened.
// A modal dialog runs inside the action, so once the action and the events it posted are done,
// none is coming: the watcher is stopped then, and cannot answer a dialog of a later step.
inline bool opensModal(const std::function<void()> &action,
                       const std::function<void(QWidget *)> &answer = [](QWidget *w) { w->close(); })
{
    bool opened = false;
    QPointer<QObject> watcher = onNextModal([&opened, answer](QWidget *w) {
        opened = true;
        answer(w);
    }, 5000, ModalWatch::Optional);
    action();
    if (!opened)
        QCoreApplication::processEvents();
    delete watcher.data();
    return opened;
}

// Types text key by key; QTest::keyClicks takes only ASCII, and the suite's input is Chinese.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Clicks into a date field that does not have the focus, as a user does (the click selects the
// whole date), and types keys into it.
inline void clickAndTypeDate(QDateEdit *date, const QString &keys)
{
    auto *text = date->findChild<QLineEdit *>();
    date->clearFocus();
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 6, text->height() / 2));
    QTest::keyClicks(date, keys);
}

// Clicks a named button of a dialog.
inline void clickButton(QWidget *dialog, const char *name)
{
    QTest::mouseClick(child<QWidget>(dialog, QString::fromLatin1(name)), Qt::LeftButton);
}

// Answers a dialog the ways a person can: "close" (the close box), "Esc", or the object name of
// a button to click.
inline void answerWith(QWidget *dialog, const QString &answer)
{
    if (answer == QLatin1String("close"))
        dialog->close();
    else if (answer == QLatin1String("Esc"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        clickButton(dialog, answer.toLatin1().constData());
}

// The delete confirmation's answers for a data-driven test: an "answer" for answerWith and
// whether it "deleted". Only "(&S)确定" deletes.
inline void addDeleteAnswerRows()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("确定") << QStringLiteral("Button1") << true;
    QTest::newRow("取消") << QStringLiteral("Button2") << false;
    QTest::newRow("close box") << QStringLiteral("close") << false;
    QTest::newRow("Esc") << QStringLiteral("Esc") << false;
}

// Starts a list's change the ways a person can: "double-click" on the row, "Enter" in the grid,
// or anything else: the window's change button.
inline void triggerChange(QWidget *window, const char *button, QAbstractItemView *grid, int row, const QString &how)
{
    if (how == QLatin1String("double-click")) {
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    } else if (how == QLatin1String("Enter")) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        clickButton(window, button);
    }
}

} // namespace qen::test
