#pragma once

#include "gui/MessageBoxes.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace qen {
class Connection;
}

namespace qen::test {

// Writes bytes to a file, making its folder first (a small stand-in file by default); a file
// that cannot be opened fails the test.
void writeFile(const QString &path, const QByteArray &bytes = QByteArray("x"));
// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);

// Every row the query returns, its cells "|"-joined, in the query's order.
QStringList storedRows(Connection &db, const QString &select, const QVariantList &values = {});

// A fresh program folder for one test: the staged shipped files (skins, ini files, photos)
// copied in, databases created from the shipped schemas, and the suite pointed at it.
class TempProgramFolder final
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const;
    QString file(const QString &relative) const;
    QString readIni(const QString &relative, const QString &section, const QString &key) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The default locale set for a scope; the one before comes back when it ends, even after a
// failed check.
class DefaultLocale final
{
public:
    explicit DefaultLocale(const QLocale &locale);
    ~DefaultLocale();
    DefaultLocale(const DefaultLocale &) = delete;
    DefaultLocale &operator=(const DefaultLocale &) = delete;

private:
    QLocale m_before;
};

// A desktop with no program to open files, web pages or mail: no launcher on PATH, no browser
// named in the environment, no test hook on the desktop opener. PATH and the browser variables
// come back when the scope ends; the opener is left without a hook.
class DesktopWithoutPrograms final
{
public:
    DesktopWithoutPrograms();
    ~DesktopWithoutPrograms();
    DesktopWithoutPrograms(const DesktopWithoutPrograms &) = delete;
    DesktopWithoutPrograms &operator=(const DesktopWithoutPrograms &) = delete;

private:
    QTemporaryDir m_emptyFolder;
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// A "locale" column with a row for each desktop language that stored dates must not follow.
void addLocaleRows();

// Counts the paint events a widget gets from now on, while the counter lives.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_paints += event->type() == QEvent::Paint;
        return false;
    }

private:
    int m_paints = 0;
};

// Records every message box instead of showing it; each is answered with `answer`
// (QMessageBox::Ok by default, or the next of queued answers). Recorders nest: the newest
// records, and when it goes the one before it records again.
class BoxRecorder final
{
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;
    void queueAnswer(int standardButton);
    const QList<MessageBoxes::Box> &boxes() const { return m_boxes; }
    QStringList texts() const;
    void clear() { m_boxes.clear(); }
    // Runs while each box is up, before it is answered: what the windows show meanwhile.
    void whileUp(std::function<void(const MessageBoxes::Box &)> look) { m_onBox = std::move(look); }

private:
    void answerBoxes();

    std::function<void(const MessageBoxes::Box &)> m_onBox;
    QList<MessageBoxes::Box> m_boxes;
    QList<int> m_answers;
};

// Whether the dialog a watcher waits for must come. A required watcher whose dialog never came
// fails the test that set it: when it times out, when cancelModalWatchers() finds it waiting, when
// its test has ended, or when the test program ends. Pass ModalWatch::Optional only where the
// dialog may rightly stay away (a message that depends on timing, a probe that a dialog did not
// open); deleting a watcher stops it without a verdict.
enum class ModalWatch { Required, Optional };

// The one modal watcher: polls until a visible modal widget passes `accept`, then runs `act`
// on it; gives up after timeoutMs. Watchers hang off modalWatchers(), so cancelModalWatchers()
// stops those a test left waiting before they fire into the next test.
// Returns the watcher, which a caller may stop early by deleting it.
QObject *watchModal(std::function<bool(QWidget *)> accept, std::function<void(QWidget *)> act, int timeoutMs,
                    ModalWatch kind = ModalWatch::Required, const QString &what = QStringLiteral("a modal window"));
QObject *modalWatchers();
void cancelModalWatchers();
// After the last test: a required watcher still waiting is reported and turns `result` into a failure.
int finishModalWatchers(int result);

// Answers the next modal dialog: once one is active, `act` runs on it (click a button, type,
// or reject). Start it before the action that opens the dialog.
QObject *onNextModal(std::function<void(QWidget *)> act, int timeoutMs = 5000,
                     ModalWatch kind = ModalWatch::Required);

// Waits for a modal window of class T (where several show in a row, "the next modal" is not
// precise enough), then runs `act` on it.
template <typename T>
QObject *whenModal(std::function<void(T *)> act, int timeoutMs = 15000, ModalWatch kind = ModalWatch::Required)
{
    return watchModal([](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
                      [act](QWidget *w) { act(qobject_cast<T *>(w)); }, timeoutMs, kind,
                      QString::fromLatin1(T::staticMetaObject.className()));
}

// A child widget by object name. A missing one fails the test and hands back a hidden stand-in,
// so the executable goes on with the next test instead of aborting (only an abstract type,
// which cannot stand in, still ends the run).
template <typename T>
T *child(QObject *parent, const QString &name)
{
    if (T *w = parent->findChild<T *>(name))
        return w;
    const QByteArray message = QStringLiteral("no %1 named %2 in %3")
                                   .arg(QString::fromLatin1(T::staticMetaObject.className()), name, parent->objectName())
                                   .toUtf8();
    QTest::qFail(message.constData(), __FILE__, __LINE__);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        T *stand = new T();
        if constexpr (std::is_base_of_v<QWidget, T>) {
            if (auto *owner = qobject_cast<QWidget *>(parent))
                stand->setParent(owner);
            stand->hide();
        } else {
            stand->setParent(parent);
        }
        return stand;
    } else {
        qFatal("%s", message.constData());
    }
}

} // namespace qen::test

#include "gui/SuiteApplication.h"
#include <QTest>

// Like QTEST_MAIN, with the suite's application object (errors go to the error box);
// `prepare` runs first, before the application exists.
#define QEN_TEST_MAIN_WITH(TestObject, prepare)                    \
    int main(int argc, char **argv)                                \
    {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                   \
        prepare;                                                   \
        qen::SuiteApplication app(argc, argv);                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                   \
        TestObject tc;                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                 \
        const int result = QTest::qExec(&tc, argc, argv);          \
        return qen::test::finishModalWatchers(result);             \
    }

#define QEN_TEST_MAIN(TestObject) QEN_TEST_MAIN_WITH(TestObject, )
