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

    // Links that hand an address to the desktop (the suite's own link, mail links) act only when
    // the user clicked them: a listener in a world of the page's own that its scripts cannot
    // reach sees the user's real clicks (and Enter on a link), keeps the browser from following
    // such a link, and passes its address here. A script's click, a timer, a redirect or a
    // refresh never reaches clicked; their navigations are refused like any other.
    using UserLinkHandler = std::function<void(const QString &href)>;
    void listenForUserLinkClicks(UserLinkHandler clicked);

private:
    NavigationHook m_hook;
};

// What the page's listener calls; only that listener's world can reach it.
class UserLinkClicks final : public QObject
{
    Q_OBJECT
public:
    explicit UserLinkClicks(DesktopWebPage::UserLinkHandler clicked, QObject *parent)
        : QObject(parent), m_clicked(std::move(clicked)) {}
    Q_INVOKABLE void clicked(const QString &href) { m_clicked(href); }

private:
    DesktopWebPage::UserLinkHandler m_clicked;
};

} // namespace qen::desktop
