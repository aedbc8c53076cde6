#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qen {

// Every message box of the suite goes through here, so the texts, titles and icons are uniform
// and tests can answer them without a screen.
class MessageBoxes final
{
public:
    enum class Kind { Info, Plain, Error, Question, OkCancel };
    struct Box {
        Kind kind;
        QString title;
        QString text;
    };
    // Returns the QMessageBox::StandardButton that closed the box.
    using Responder = std::function<int(const Box &)>;

    // Checks and notices: title "提示信息", information icon, OK.
    static void info(QWidget *parent, const QString &text);
    // The plain message: the application's title, no icon.
    static void plain(QWidget *parent, const QString &text);
    // Errors that no handler catches (database errors, missing files).
    static void error(QWidget *parent, const QString &text);
    // An error box with a title of its own.
    static void error(QWidget *parent, const QString &title, const QString &text);
    // Yes/No question with the given title; true for Yes.
    static bool question(QWidget *parent, const QString &title, const QString &text);
    // A question answered with OK or Cancel, with the given title; true for OK.
    static bool okCancel(QWidget *parent, const QString &title, const QString &text);

    // The title of plain and error boxes: the program's current stage title. Kept here rather
    // than as the application's display name, which the desktop would append to every window title.
    static void setApplicationTitle(const QString &title);
    static QString applicationTitle();

    // The width a box keeps so that the window manager's title bar shows `title` whole.
    static int titleBarWidth(const QString &title);

    // Tests answer the boxes instead of a person; an empty responder restores real boxes.
    static void setResponder(Responder responder);

private:
    static int show(QWidget *parent, const Box &box);
};

} // namespace qen
