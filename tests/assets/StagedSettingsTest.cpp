// The ini files as installed: what the first start of each program finds.
#include "settings/IniFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

namespace {

const QString Stage = QStringLiteral(QEN_STAGE_DIR);

qen::IniFile setupIni()
{
    return qen::IniFile(Stage + QStringLiteral("/setup.ini"));
}

} // namespace

class StagedSettingsTest final : public QObject
{
    Q_OBJECT

private slots:
    // A password never ships in the settings, not even an empty one under another section.
    void setupHoldsNoPassword()
    {
        QFile f(Stage + QStringLiteral("/setup.ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        static const QRegularExpression pswKey(QStringLiteral(R"(^\s*psw\s*=)"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::MultilineOption);
        QVERIFY(!pswKey.match(text).hasMatch());
    }

    // The desktop converts every position key to a whole number with no fallback, so all
    // sixteen must be present and numeric; installed, they hold the reset layout.
    void layoutStartsAtTheResetPlaces_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        const std::pair<const char *, int> places[] = {
            {"DTop", 39},   {"DLeft", 54},  {"L1Top", 20},  {"L1Left", 384}, {"L2Top", 306},  {"L2Left", 54},
            {"L3Top", 306}, {"L3Left", 384}, {"TDTop", 1},   {"TDLeft", 54},  {"B1Top", 60},   {"B1Left", 384},
            {"B2Top", 346}, {"B2Left", 54}, {"B3Top", 346}, {"B3Left", 384},
        };
        for (const auto &[key, value] : places)
            QTest::newRow(key) << QString::fromLatin1(key) << value;
    }

    void layoutStartsAtTheResetPlaces()
    {
        QFETCH(QString, key);
        QFETCH(int, value);
        bool ok = false;
        const int stored = setupIni().read(QStringLiteral("option"), key).toInt(&ok);
        QVERIFY2(ok, qPrintable(key + QStringLiteral(" is not a whole number")));
        QCOMPARE(stored, value);
    }

    void layoutHasNoStrayKeys()
    {
        QCOMPARE(setupIni().keys(QStringLiteral("option")).size(), 16);
    }

    void firstStartSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("no user yet") << "userid" << "";
        QTest::newRow("no password remembered") << "ko" << "0";
        QTest::newRow("no hint yet") << "tx" << "";
        QTest::newRow("function map shown once") << "logo" << "0";
        QTest::newRow("card view") << "option" << "1";
    }

    void firstStartSettings()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QVERIFY(setupIni().keys(QStringLiteral("setting")).contains(key, Qt::CaseInsensitive));
        QCOMPARE(setupIni().read(QStringLiteral("setting"), key), value);
    }

    // The desktop's show converts `title` to a number before anything else it does.
    void phraseNumberIsAWholeNumber()
    {
        bool ok = false;
        const int title = setupIni().read(QStringLiteral("setting"), QStringLiteral("title")).toInt(&ok);
        QVERIFY(ok);
        QVERIFY(title > 0);
    }

    void productPageIsAWebAddress()
    {
        const QUrl url(setupIni().read(QStringLiteral("web"), QStringLiteral("web")), QUrl::StrictMode);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        QVERIFY(!url.host().isEmpty());
    }

    // The updater fetches <base>Mzsf.htm over plain HTTP on port 80, so each base address is
    // an http folder address.
    void updateServersAreHttpFolders()
    {
        const qen::IniFile chis(Stage + QStringLiteral("/chis.ini"));
        const QStringList names = chis.keys(QStringLiteral("update"));
        QVERIFY(!names.isEmpty());
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        for (const QString &name : names) {
            const QUrl base(chis.read(QStringLiteral("update"), name), QUrl::StrictMode);
            QVERIFY2(base.isValid() && !base.host().isEmpty(), qPrintable(name));
            QCOMPARE(base.scheme(), QStringLiteral("http"));
            QCOMPARE(base.port(80), 80);
            QVERIFY2(base.path().endsWith(QLatin1Char('/')), qPrintable(name));
        }
    }
};

QTEST_MAIN(StagedSettingsTest)
#include "StagedSettingsTest.moc"
