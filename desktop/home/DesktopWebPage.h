#pragma once

#include <QWebEnginePage>
#include <functional>

namespace qen::desktop {

// A page of the desktop's two web views: every navigation first asks the desktop, which may
// refuse it (a command link); refused navigations end in loadFinished(false) and are left alone.
// An address that cannot be loaded shows a short page in Chinese naming it, in place of the
// browser engine's own error page.
class DesktopWebPage final : public QWebEnginePage
{
    Q_OBJECT
public:
    // Returns false to cancel the navigation.
    using NavigationHook = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;

    explicit DesktopWebPage(NavigationHook hook, QObject *parent = nullptr);

    // Public so that the desktop's tests drive links the way the browser does.
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

    static QString failurePage(const QUrl &url);

private:
    NavigationHook m_hook;
};

} // namespace qen::desktop
