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

// A "locale" column with a row for each desktop language that stored dates must not follow.
void addLocaleRows();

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

private:
    void answerBoxes();

    QList<MessageBoxes::Box> m_boxes;
    QList<int> m_answers;
};

// The one modal watcher: polls until a visible modal widget passes `accept`, then runs `act`
// on it; gives up after timeoutMs. Watchers hang off modalWatchers(), so cancelModalWatchers()
// stops those a test left waiting before they fire into the next test.
// Returns the watcher, which a caller may stop early by deleting it.
QObject *watchModal(std::function<bool(QWidget *)> accept, std::function<void(QWidget *)> act, int timeoutMs);
QObject *modalWatchers();
void cancelModalWatchers();

// Answers the next modal dialog: once one is active, `act` runs on it (click a button, type,
// or reject). Start it before the action that opens the dialog.
QObject *onNextModal(std::function<void(QWidget *)> act, int timeoutMs = 5000);

// Waits for a modal window of class T (where several show in a row, "the next modal" is not
// precise enough), then runs `act` on it.
template <typename T>
void whenModal(std::function<void(T *)> act, int timeoutMs = 15000)
{
    watchModal([](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
               [act](QWidget *w) { act(qobject_cast<T *>(w)); }, timeoutMs);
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
        return QTest::qExec(&tc, argc, argv);                      \
    }

#define QEN_TEST_MAIN(TestObject) QEN_TEST_MAIN_WITH(TestObject, )
