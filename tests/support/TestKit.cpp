/*
 * Holds the suite's shared helpers: file and query shortcuts, scoped changes to the program
 * folder, locale and environment, nested message-box recorders, and modal watchers. The recorders
 * sit in a static list whose last entry answers MessageBoxes, and a recorder going hands the
 * responder back. Watchers are timers under one owner object that poll every 10 ms for an active
 * modal widget. Each settles once, and a required one that never saw its dialog fails the test
 * that set it or, after the tests, the run.
 */
#include "TestKit.h"

#include "gui/DesktopOpener.h"
#include "install/ProgramInstaller.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolder.h"
#include "store/Dataset.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace qen::test {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The folder chain is made first; on a failed open QVERIFY returns from this function, so
    // nothing is written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList storedRows(Connection &db, const QString &select, const QVariantList &values)
{
    // Cells come from Dataset::text; cells "1" and "Ann" give "1|Ann", and no rows give an empty
    // list.
    Dataset rows(&db, QStringLiteral("check"));
    rows.reopen(select, values);
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.columnCount(); ++c)
            cells << rows.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

TempProgramFolder::TempProgramFolder()
    : m_dir(std::make_unique<QTemporaryDir>())
{
    ProgramInstaller(QString(), QStringLiteral(QEN_TEST_STAGE_DIR)).installTo(m_dir->path());
    ProgramFolder::setPath(m_dir->path());
}

TempProgramFolder::~TempProgramFolder() = default;

QString TempProgramFolder::path() const
{
    return m_dir->path();
}

QString TempProgramFolder::file(const QString &relative) const
{
    return m_dir->path() + QLatin1Char('/') + relative;
}

QString TempProgramFolder::readIni(const QString &relative, const QString &section, const QString &key) const
{
    return IniFile(file(relative)).read(section, key);
}

DefaultLocale::DefaultLocale(const QLocale &locale)
{
    // m_before is default-constructed before this body runs, so it holds the default locale from
    // before the change.
    QLocale::setDefault(locale);
}

DefaultLocale::~DefaultLocale()
{
    QLocale::setDefault(m_before);
}

DesktopWithoutPrograms::DesktopWithoutPrograms()
{
    for (const char *name : {"PATH", "BROWSER", "DEFAULT_BROWSER"}) {
        // nullopt marks a variable that was unset, so the destructor tells an empty value from an
        // absent one and restores each exactly.
        m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        qunsetenv(name);
    }
    // PATH names only an empty folder, so no launcher is found; the opener's hooks are cleared and
    // not restored.
    qputenv("PATH", m_emptyFolder.path().toLocal8Bit());
    DesktopOpener::setOpenHook({});
    DesktopOpener::setApplicationQuery({});
}

DesktopWithoutPrograms::~DesktopWithoutPrograms()
{
    for (const auto &[name, value] : m_saved) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

void addLocaleRows()
{
    QTest::addColumn<QString>("locale");
    for (const char *name : {"zh_CN", "en_US", "de_DE"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

namespace {
// The recorders alive, innermost last: a test's own recorder inside a fixture's takes the boxes
// while it lives, then hands them back.
QList<BoxRecorder *> &liveRecorders()
{
    static QList<BoxRecorder *> recorders;
    return recorders;
}
} // namespace

BoxRecorder::BoxRecorder()
{
    liveRecorders().append(this);
    answerBoxes();
}

BoxRecorder::~BoxRecorder()
{
    liveRecorders().removeOne(this);
    // With no recorder left the responder is cleared; otherwise the innermost one remaining
    // answers again, even when a middle one goes.
    if (liveRecorders().isEmpty())
        MessageBoxes::setResponder({});
    else
        liveRecorders().last()->answerBoxes();
}

void BoxRecorder::answerBoxes()
{
    MessageBoxes::setResponder([this](const MessageBoxes::Box &box) {
        m_boxes << box;
        if (m_onBox)
            m_onBox(box);
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        // Queued answers go first, in order; after that a question gets No and any other box gets
        // Ok. Example: after queueAnswer(Yes), the first box gets Yes and a second question gets
        // No.
        return int(box.kind == MessageBoxes::Kind::Question ? QMessageBox::No : QMessageBox::Ok);
    });
}

void BoxRecorder::queueAnswer(int standardButton)
{
    m_answers << standardButton;
}

QStringList BoxRecorder::texts() const
{
    QStringList t;
    for (const auto &b : m_boxes)
        t << b.text;
    return t;
}

namespace {
// The test running now, as QTest names it in its report ("function(tag)"); empty outside a test.
QString currentTestName()
{
    const char *function = QTest::currentTestFunction();
    if (!function)
        return {};
    const char *tag = QTest::currentDataTag();
    return tag ? QStringLiteral("%1(%2)").arg(QLatin1String(function), QString::fromUtf8(tag))
               : QString::fromLatin1(function);
}

// A watcher remembers the test that set it, so a dialog that never came fails that test by name
// instead of vanishing with the watcher.
class ModalWatcher final : public QTimer
{
public:
    ModalWatcher(QObject *owner, ModalWatch kind, const QString &what)
        : QTimer(owner), m_kind(kind), m_what(what), m_setBy(currentTestName())
    {
    }

    bool waiting() const { return !m_settled; }
    bool startedInAnotherTest() const { return currentTestName() != m_setBy; }

    // Ends the watch; a required one whose dialog never came becomes a failure.
    void settle(bool dialogCame, const char *why)
    {
        // Settling happens only once; stop and deleteLater let this run inside the watcher's own
        // timeout handler.
        if (m_settled)
            return;
        m_settled = true;
        stop();
        deleteLater();
        if (dialogCame || m_kind == ModalWatch::Optional)
            return;
        const QByteArray message = QStringLiteral("the watcher for %1 set in %2 never saw its dialog (%3)")
                                       .arg(m_what, m_setBy.isEmpty() ? QStringLiteral("no test") : m_setBy,
                                            QLatin1String(why))
                                       .toUtf8();
        // Inside a test function QTest records the failure; after the tests there is no test to
        // fail, so the flag makes finishModalWatchers return 1.
        if (QTest::currentTestFunction()) {
            QTest::qFail(message.constData(), __FILE__, __LINE__);
        } else {
            std::fprintf(stderr, "FAIL!  : %s\n", message.constData());
            missedAfterTests() = true;
        }
    }

    static bool &missedAfterTests()
    {
        static bool missed = false;
        return missed;
    }

private:
    ModalWatch m_kind;
    QString m_what;
    QString m_setBy;
    bool m_settled = false;
};

QList<ModalWatcher *> waitingWatchers()
{
    QList<ModalWatcher *> waiting;
    for (QObject *child : modalWatchers()->children()) {
        auto *watcher = dynamic_cast<ModalWatcher *>(child);
        if (watcher && watcher->waiting())
            waiting << watcher;
    }
    return waiting;
}
} // namespace

QObject *modalWatchers()
{
    static QObject *owner = new QObject(qApp);
    return owner;
}

void cancelModalWatchers()
{
    for (ModalWatcher *watcher : waitingWatchers())
        watcher->settle(false, "still waiting when the test cleaned up");
    // Every watcher is deleted, settled or not, so none fires into the next test.
    qDeleteAll(modalWatchers()->children());
}

int finishModalWatchers(int result)
{
    for (ModalWatcher *watcher : waitingWatchers())
        watcher->settle(false, "still waiting when the tests ended");
    // A non-zero result is kept; a zero one becomes 1 when a watcher missed its dialog after the
    // tests.
    return ModalWatcher::missedAfterTests() && result == 0 ? 1 : result;
}

QObject *watchModal(std::function<bool(QWidget *)> accept, std::function<void(QWidget *)> act, int timeoutMs,
                    ModalWatch kind, const QString &what)
{
    auto *watcher = new ModalWatcher(modalWatchers(), kind, what);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    watcher->setInterval(10);
    // On each tick a visible modal that passes accept settles as seen, then act runs; settling
    // first means a nested event loop in act finds the watcher no longer waiting. Otherwise a
    // change of test, or more than timeoutMs elapsed, settles it as missed.
    QObject::connect(watcher, &QTimer::timeout, watcher, [=]() {
        if (!watcher->waiting())
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && accept(modal)) {
            watcher->settle(true, "");
            act(modal);
        } else if (watcher->startedInAnotherTest()) {
            watcher->settle(false, "its test ended first");
        } else if (clock->elapsed() > timeoutMs) {
            watcher->settle(false, "timed out");
        }
    });
    watcher->start();
    return watcher;
}

QObject *onNextModal(std::function<void(QWidget *)> act, int timeoutMs, ModalWatch kind)
{
    // The modal active now is held through QPointer, so it reads null once deleted; any other
    // modal counts as next, and with none active at the start any modal does.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    return watchModal([before](QWidget *modal) { return modal != before; }, std::move(act), timeoutMs, kind,
                      QStringLiteral("the next modal window"));
}

} // namespace qen::test
