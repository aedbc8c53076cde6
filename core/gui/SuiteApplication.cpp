/*
 * The application subclass sets the style, font, Qt translations and window icon in its
 * constructor. notify wraps every event delivery: it runs polishInput on each widget as it
 * receives its Polish event, and turns an exception escaping a handler into an error box instead
 * of letting it end the program.
 */
#include "SuiteApplication.h"
#include "FormBehaviour.h"
#include "MessageBoxes.h"

#include <QFont>
#include <QWidget>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QTranslator>
#include <exception>

namespace qen {
namespace {

// The platform's style with the suite's own conventions: password edits mask with "*".
class SuiteStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

SuiteApplication::SuiteApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // QApplication takes ownership of the style object.
    setStyle(new SuiteStyle);
    applySuiteFont();
    loadChineseTranslations();
    setWindowIcon(suiteIcon());
}

void SuiteApplication::loadChineseTranslations()
{
    // Qt's own texts (message-box buttons, the edit menu) in the suite's language, whatever the
    // system locale says.
    auto *translator = new QTranslator(this);
    // Looks for Qt's qtbase file for Chinese (China) in Qt's translations folder; when that fails
    // the translator is deleted and Qt's built-in texts stay.
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
}

QIcon SuiteApplication::suiteIcon()
{
    QIcon icon;
    // Four sizes, so QIcon can pick the nearest one for each use.
    for (int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1E, 0x5A, 0xA8));
        // Corner radius is a sixth of the side: 2.67 px at 16, 10.67 px at 64.
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        QFont f = font();
        // Integer arithmetic: 16 gives 10 px, 32 gives 21, 48 gives 32, 64 gives 42.
        f.setPixelSize(size * 2 / 3);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("客"));
        // The painter is ended before the pixmap is copied into the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

bool SuiteApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        // The widget is polished for input before its own Polish handling runs.
        if (event->type() == QEvent::Polish && receiver->isWidgetType())
            polishInput(static_cast<QWidget *>(receiver));
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        MessageBoxes::error(nullptr, QString::fromUtf8(e.what()));
    } catch (...) {
        MessageBoxes::error(nullptr, QStringLiteral("未知错误"));
    }
    // Reached only after an exception: the event is reported as not handled.
    return false;
}

void SuiteApplication::applySuiteFont()
{
    QFont f;
    // Families in order of preference; the later ones are used where the first is absent.
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    f.setPixelSize(12);
    QApplication::setFont(f);
}

} // namespace qen
