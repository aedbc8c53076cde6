#include "SuiteApplication.h"
#include "MessageBoxes.h"

#include <QFont>
#include <exception>

namespace qen {

SuiteApplication::SuiteApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    applySuiteFont();
}

bool SuiteApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        MessageBoxes::error(nullptr, QString::fromUtf8(e.what()));
    } catch (...) {
        MessageBoxes::error(nullptr, QStringLiteral("未知错误"));
    }
    return false;
}

void SuiteApplication::applySuiteFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    f.setPixelSize(12);
    QApplication::setFont(f);
}

} // namespace qen
