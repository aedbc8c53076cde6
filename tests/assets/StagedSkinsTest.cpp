// Every skin the suite installs carries every picture its windows load, in sizes that fit the
// places that show them, and a left bar whose links reach the desktop's commands.
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Root of the staged install, fixed at build time by QEN_STAGE_DIR; every path these tests open is
// built under it.
const QString Stage = QStringLiteral(QEN_STAGE_DIR);
// Order matters: the first skin is the reference that skinsLookDifferent compares every later one
// against, and currentSkinIsInstalled expects the current skin to be "Default".
const QStringList Skins = {QStringLiteral("Default"), QStringLiteral("Ocean")};

// Joins without checking existence, e.g. skinFile("Ocean", "red/Top.png") gives Stage +
// "/QenSkin/Ocean/red/Top.png".
QString skinFile(const QString &skin, const QString &relative)
{
    return Stage + QStringLiteral("/QenSkin/") + skin + QLatin1Char('/') + relative;
}

// A file that cannot be opened yields an empty string, so callers test isEmpty and an empty file
// looks the same as a missing one.
QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// What the windows do with each picture decides what sizes work there.
struct PictureRule
{
    const char *name;
    QSize min;
    QSize max;
    // A default QSizeF is invalid, so rows that leave this empty skip the shape check and are
    // bounded only by min and max.
    QSizeF stretchedTo; // when the window stretches the picture: its shape must match
};

// Each row runs once per skin; min and max are inclusive and bound width and height independently.
const PictureRule Rules[] = {
    // The splash shows it unscaled at (1, 1) inside a 581 x 297 frame.
    {"LoadLogo.png", {560, 280}, {579, 295}, {}},
    {"Quenvar.png", {426, 161}, {1280, 484}, {426, 161}},
    // Laid at (33, 8) of the function map: must reach past the last icon (672, 377) and stay
    // inside the map of the 984 x 716 desktop less its left bar and banner.
    {"Form1.png", {639, 389}, {798, 627}, {}},
    // The banner panel is 81 high and the picture is shown unscaled.
    {"Top.png", {984, 81}, {4096, 81}, {}},
    {"now_03.png", {238, 38}, {238, 38}, {}},
    {"now_06.png", {238, 38}, {238, 38}, {}},
    {"now_08.png", {238, 38}, {238, 38}, {}},
    {"Jl.png", {637, 70}, {1911, 210}, {637, 70}},
    {"Mb.png", {200, 40}, {1200, 200}, {}},
    {"TopLoGo.png", {896, 68}, {2688, 204}, {896, 68}},
    {"Lr.png", {64, 64}, {600, 600}, {}},
    {"Topimage.png", {123, 143}, {369, 429}, {123, 143}},
    {"Downimage.png", {123, 143}, {369, 429}, {123, 143}},
};

// Reads every second pixel in both directions, a quarter of the image, and stops as soon as enough
// colours are seen; e.g. a 100 x 100 picture costs at most 2500 reads. The colour value includes
// alpha, so pixels that differ only in transparency count apart.
int distinctColours(const QImage &image, int enough)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            seen.insert(image.pixel(x, y));
            if (seen.size() >= enough)
                return int(seen.size());
        }
    return int(seen.size());
}

const QStringList Commands = {QStringLiteral("today"), QStringLiteral("flow"), QStringLiteral("customerdesktop"),
                              QStringLiteral("ovmart"), QStringLiteral("yy")};

// Addresses of links, sources and CSS urls in a page.
QStringList references(const QString &html)
{
    // Captures a quoted href or src value only; an unquoted attribute is not found.
    static const QRegularExpression attribute(QStringLiteral(R"((?:href|src)\s*=\s*["']([^"']*)["'])"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Quotes are optional, so url('img/a.png') and url(img/a.png) both capture img/a.png.
    static const QRegularExpression cssUrl(QStringLiteral(R"(url\(\s*["']?([^"')]*)["']?\s*\))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    // All attribute matches come before all CSS urls, so the list is not in page order; neither
    // caller depends on order.
    for (const auto *re : {&attribute, &cssUrl})
        for (auto it = re->globalMatch(html); it.hasNext();)
            found << it.next().captured(1);
    return found;
}

} // namespace

class StagedSkinsTest final : public QObject
{
    Q_OBJECT

private slots:
    void picturesFitTheirPlaces_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("rule");
        for (const QString &skin : Skins)
            for (int i = 0; i < int(std::size(Rules)); ++i)
                QTest::newRow(qPrintable(skin + QLatin1Char('/') + QLatin1String(Rules[i].name))) << skin << i;
    }

    void picturesFitTheirPlaces()
    {
        QFETCH(QString, skin);
        QFETCH(int, rule);
        const PictureRule &r = Rules[rule];
        const QString path = skinFile(skin, QStringLiteral("red/") + QLatin1String(r.name));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(" is no picture")));
        const QSize size = image.size();
        const QString got = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
        QVERIFY2(size.width() >= r.min.width() && size.height() >= r.min.height(), qPrintable(got));
        QVERIFY2(size.width() <= r.max.width() && size.height() <= r.max.height(), qPrintable(got));
        if (r.stretchedTo.isValid()) {
            // Compares shapes as a ratio of ratios: for Jl.png (637 x 70, 9.1), a 1274 x 150
            // picture has 8.49, which is 6.7% off and fails, while 1274 x 140 passes.
            const qreal want = r.stretchedTo.width() / r.stretchedTo.height();
            const qreal have = qreal(size.width()) / size.height();
            QVERIFY2(qAbs(have / want - 1) < 0.03, qPrintable(got + QStringLiteral(" would be distorted")));
        }
        // Eight distinct colours among the sampled pixels are needed; a single-colour placeholder
        // fails here even when its size fits.
        QVERIFY2(distinctColours(image, 8) >= 8, "a flat picture: nothing was drawn");
    }

    void skinsLookDifferent_data()
    {
        QTest::addColumn<QString>("name");
        for (const PictureRule &r : Rules)
            QTest::newRow(r.name) << QString::fromLatin1(r.name);
    }

    void skinsLookDifferent()
    {
        QFETCH(QString, name);
        const QImage first(skinFile(Skins.at(0), QStringLiteral("red/") + name));
        QVERIFY(!first.isNull());
        // Each later skin is compared only with the first, never with each other; QImage
        // inequality compares pixel data, not file bytes.
        for (const QString &other : Skins.mid(1)) {
            const QImage image(skinFile(other, QStringLiteral("red/") + name));
            QVERIFY(!image.isNull());
            QVERIFY2(image != first, qPrintable(other + QStringLiteral(" repeats ") + Skins.at(0)));
        }
    }

    void currentSkinIsInstalled()
    {
        // The current skin is the [setting] action key of skin.ini, and its folder name must match
        // exactly.
        const QString current = qen::IniFile(Stage + QStringLiteral("/QenSkin/skin.ini"))
                                    .read(QStringLiteral("setting"), QStringLiteral("action"));
        QCOMPARE(current, QStringLiteral("Default"));
        QVERIFY(QFile::exists(skinFile(current, QStringLiteral("leftbar.html"))));
        QVERIFY(QFile::exists(skinFile(current, QStringLiteral("red/LoadLogo.png"))));
    }

    void leftBarCarriesEveryCommand_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("command");
        for (const QString &skin : Skins)
            for (const QString &command : Commands)
                QTest::newRow(qPrintable(skin + QLatin1Char('/') + command)) << skin << command;
    }

    // The desktop takes the text after the first "qv_," of a link's address and compares it
    // exactly, letter case included.
    void leftBarCarriesEveryCommand()
    {
        QFETCH(QString, skin);
        QFETCH(QString, command);
        const QString html = readText(skinFile(skin, QStringLiteral("leftbar.html")));
        QVERIFY(!html.isEmpty());
        const QString marker = QStringLiteral("qv_,");
        bool found = false;
        // No break: every reference is examined, and one exact match anywhere is enough.
        for (const QString &address : references(html)) {
            // Only the text after the first "qv_," counts and must equal the command whole and
            // case-sensitively: "qv_,flow" gives at 0 and "flow", while "qv_,Flow" or "qv_,flow?x"
            // does not match.
            const int at = address.indexOf(marker);
            if (at >= 0 && address.mid(at + marker.size()) == command)
                found = true;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("no link to qv_,") + command));
    }

    void leftBarNeedsNothingFromOutside_data()
    {
        QTest::addColumn<QString>("skin");
        for (const QString &skin : Skins)
            QTest::newRow(qPrintable(skin)) << skin;
    }

    void leftBarNeedsNothingFromOutside()
    {
        QFETCH(QString, skin);
        const QString html = readText(skinFile(skin, QStringLiteral("leftbar.html")));
        // A plain substring test, so it matches only this exact spacing and order.
        QVERIFY(!html.contains(QStringLiteral("<script src"), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("@import"), Qt::CaseInsensitive));
        for (const QString &address : references(html)) {
            // Command links name desktop commands, not files, so they are exempt from the file
            // checks below.
            if (address.contains(QStringLiteral("qv_,")))
                continue;
            // A "//" anywhere covers both scheme addresses and protocol-relative ones, and a
            // leading slash would leave the skin folder; each remaining reference must then exist
            // as a file relative to that skin, so a query string or fragment also fails.
            QVERIFY2(!address.contains(QStringLiteral("//")) && !address.startsWith(QLatin1Char('/')),
                     qPrintable(address));
            QVERIFY2(QFile::exists(skinFile(skin, address)), qPrintable(address + QStringLiteral(" is missing")));
        }
    }
};

QTEST_MAIN(StagedSkinsTest)
#include "StagedSkinsTest.moc"
