#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace qen {

// Documents and web addresses go to the desktop's default application. An address that comes
// from a settings file is opened only when it is an http or https address: anything else (a
// local file, a program, an odd scheme) opens nothing.
class DesktopOpener final
{
public:
    // A file of the program folder; a missing file opens nothing.
    static bool openFile(const QString &path);
    // A web address; false (nothing opened) unless it is a valid http/https address.
    static bool openWebAddress(const QString &address);
    static bool isWebAddress(const QString &address);
    // A new message to the address in the desktop's mail program; the address is percent-encoded
    // into one "mailto:" URL, so nothing in it reaches a command line. False when it is empty.
    static bool openMail(const QString &address);
    static QUrl mailUrl(const QString &address);
    // A "mailto:" link as a page wrote it; anything else opens nothing.
    static bool openMailLink(const QUrl &url);

    // The same, and when the desktop has no program for it (no file opener, browser or mail
    // program), a message naming what is missing and the file or address; `caption` is what the
    // user chose. A missing file, an address that is no web address and an empty mail address
    // stay silent as above.
    static bool openFileOrTell(QWidget *parent, const QString &path, const QString &caption);
    static bool openWebAddressOrTell(QWidget *parent, const QString &address, const QString &caption);
    static bool openMailOrTell(QWidget *parent, const QString &address);
    static QString noProgramText(const QUrl &url, const QString &caption);

    // Whether the desktop names a program that opens files of this one's type.
    static bool hasApplicationFor(const QString &path);

    // Tests record what would open instead of asking the desktop.
    using OpenHook = std::function<void(const QUrl &url)>;
    static void setOpenHook(OpenHook hook);
    // Tests say which file types have a program (by MIME type name); with an open hook and no
    // query every type has one.
    using ApplicationQuery = std::function<bool(const QString &mimeType)>;
    static void setApplicationQuery(ApplicationQuery query);

private:
    static bool open(const QUrl &url);
};

} // namespace qen
