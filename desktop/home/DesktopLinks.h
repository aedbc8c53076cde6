#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace qen::desktop {

// The left bar's command: the text after the first "qv_," of the address (at most 1000
// characters); empty when the address carries none.
std::optional<QString> leftBarCommand(const QString &address);

// The address of a navigation as the page wrote it. A link such as "quenvar://,abc" is no valid
// URL (a comma cannot stand in a host name), so the browser hands it over as an invalid QUrl
// that keeps the written text only in its error description.
QString navigationAddress(const QUrl &url);

// The web panel's knowledge link: the text after "quenvar://" (and one "," when it follows),
// percent-decoded, at most 1000 characters; empty when the address is no such link.
std::optional<QString> knowledgeLinkText(const QString &address);

// What the web panel does with an address that is no knowledge link: web pages load in the
// panel, a mail link goes to the desktop's mail program when the user clicked it, and every
// other scheme (ssh:, file:, javascript:, ...) is refused, so no page hands an address to some
// program of the desktop. The panel's own pages (data:, the failure page) load unless clicked.
enum class PanelNavigation { Load, Mail, Refuse };
PanelNavigation webPanelNavigation(const QUrl &url, bool clicked);

// The maker's product page that the command "ovmart" opens in the web panel.
QUrl productPageAddress();

// The installed skins: a folder name is used only when it is a plain name (no separators, not
// "." or "..") of a folder that exists under QenSkin.
bool isUsableSkinName(const QString &name);
QString skinFolder(const QString &name);
// Whether a page lies inside the folder of the installed skins.
bool isSkinPage(const QUrl &page);

} // namespace qen::desktop
