#pragma once

#include "gui/MessageBoxes.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

namespace qen::test {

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

// Records every message box instead of showing it; each is answered with `answer`
// (QMessageBox::Ok by default, or the next of queued answers).
class BoxRecorder final
{
public:
    BoxRecorder();
    ~BoxRecorder();
    void queueAnswer(int standardButton);
    const QList<MessageBoxes::Box> &boxes() const { return m_boxes; }
    QStringList texts() const;
    void clear() { m_boxes.clear(); }

private:
    QList<MessageBoxes::Box> m_boxes;
    QList<int> m_answers;
};

// Answers the next modal dialog: once one is active, `act` runs on it (click a button, type,
// or reject). Start it before the action that opens the dialog.
void onNextModal(std::function<void(QWidget *)> act, int timeoutMs = 5000);

// A child widget by object name, failing the test when it is missing.
template <typename T>
T *child(QObject *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qFatal("no child %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return w;
}

} // namespace qen::test

#include "gui/SuiteApplication.h"
#include <QTest>

// Like QTEST_MAIN, with the suite's application object (errors go to the error box).
#define QEN_TEST_MAIN(TestObject)                                  \
    int main(int argc, char **argv)                                \
    {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                   \
        qen::SuiteApplication app(argc, argv);                     \
        app.setAttribute(Qt::AA_Use96Dpi, true);                   \
        TestObject tc;                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                 \
        return QTest::qExec(&tc, argc, argv);                      \
    }
