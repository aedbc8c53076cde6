#include "TestKit.h"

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

namespace qen::test {

void writeFile(const QString &path, const QByteArray &bytes)
{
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
    QLocale::setDefault(locale);
}

DefaultLocale::~DefaultLocale()
{
    QLocale::setDefault(m_before);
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
    if (liveRecorders().isEmpty())
        MessageBoxes::setResponder({});
    else
        liveRecorders().last()->answerBoxes();
}

void BoxRecorder::answerBoxes()
{
    MessageBoxes::setResponder([this](const MessageBoxes::Box &box) {
        m_boxes << box;
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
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

QObject *modalWatchers()
{
    static QObject *owner = new QObject(qApp);
    return owner;
}

void cancelModalWatchers()
{
    qDeleteAll(modalWatchers()->children());
}

QObject *watchModal(std::function<bool(QWidget *)> accept, std::function<void(QWidget *)> act, int timeoutMs)
{
    auto *timer = new QTimer(modalWatchers());
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && accept(modal)) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return timer;
}

QObject *onNextModal(std::function<void(QWidget *)> act, int timeoutMs)
{
    QPointer<QWidget> before = QApplication::activeModalWidget();
    return watchModal([before](QWidget *modal) { return modal != before; }, std::move(act), timeoutMs);
}

} // namespace qen::test
