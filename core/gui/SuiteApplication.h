#pragma once

#include <QApplication>
#include <QIcon>

namespace qen {

// The application object of every program. An error that a handler does not catch is shown in
// the standard error box and the handler stops there; the program goes on.
class SuiteApplication final : public QApplication
{
    Q_OBJECT
public:
    SuiteApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    // Fonts of the original windows, with CJK fallbacks present on Linux.
    static void applySuiteFont();
    // The suite's own window icon, drawn rather than shipped so every program has it.
    static QIcon suiteIcon();

private:
    void loadChineseTranslations();
};

} // namespace qen
