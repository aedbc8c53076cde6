#include "MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>

namespace qen {
namespace {
MessageBoxes::Responder &responder()
{
    static MessageBoxes::Responder r;
    return r;
}

QString &storedTitle()
{
    static QString title;
    return title;
}
// A box is at least as wide as its title needs in the window manager's title bar, beside the
// bar's own icon and buttons; Qt reserves too little, and a long program title was cut short.
void reserveTitleWidth(QMessageBox &mb)
{
    auto *grid = qobject_cast<QGridLayout *>(mb.layout());
    if (!grid)
        return;
    const int needed = MessageBoxes::titleBarWidth(mb.windowTitle());
    const QScreen *screen = mb.screen() ? mb.screen() : QGuiApplication::primaryScreen();
    const int width = screen ? qMin(needed, screen->availableGeometry().width() - 40) : needed;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}
} // namespace

int MessageBoxes::titleBarWidth(const QString &title)
{
    // Title bars draw in a bold face, often larger than the window's text.
    QFont face = QApplication::font("QMdiSubWindowTitleBar");
    face.setBold(true);
    face.setPointSizeF(face.pointSizeF() * 1.25);
    constexpr int iconAndButtons = 160;
    return QFontMetrics(face).horizontalAdvance(title) + iconAndButtons;
}

void MessageBoxes::setApplicationTitle(const QString &title)
{
    storedTitle() = title;
}

QString MessageBoxes::applicationTitle()
{
    return storedTitle().isEmpty() ? QCoreApplication::applicationName() : storedTitle();
}

void MessageBoxes::setResponder(Responder r)
{
    responder() = std::move(r);
}

int MessageBoxes::show(QWidget *parent, const Box &box)
{
    if (responder())
        return responder()(box);
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox mb(parent);
    mb.setWindowTitle(box.title);
    // Texts may carry names from files or the network: never let them be read as markup.
    mb.setTextFormat(Qt::PlainText);
    mb.setText(box.text);
    switch (box.kind) {
    case Kind::Info: mb.setIcon(QMessageBox::Information); break;
    case Kind::Plain: mb.setIcon(QMessageBox::NoIcon); break;
    case Kind::Error: mb.setIcon(QMessageBox::Critical); break;
    case Kind::Question:
    case Kind::OkCancel: mb.setIcon(QMessageBox::Question); break;
    }
    if (box.kind == Kind::Question) {
        mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        mb.setDefaultButton(QMessageBox::No);
    } else if (box.kind == Kind::OkCancel) {
        mb.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        mb.setDefaultButton(QMessageBox::Cancel);
    } else {
        mb.setStandardButtons(QMessageBox::Ok);
    }
    reserveTitleWidth(mb);
    if (!parent) {
        // Without an owner the window manager may put it in a corner: centre it on the screen.
        mb.adjustSize();
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            mb.move(screen->availableGeometry().center() - mb.rect().center());
    }
    return mb.exec();
}

void MessageBoxes::info(QWidget *parent, const QString &text)
{
    show(parent, {Kind::Info, QStringLiteral("提示信息"), text});
}

void MessageBoxes::plain(QWidget *parent, const QString &text)
{
    show(parent, {Kind::Plain, applicationTitle(), text});
}

void MessageBoxes::error(QWidget *parent, const QString &text)
{
    show(parent, {Kind::Error, applicationTitle(), text});
}

void MessageBoxes::error(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, {Kind::Error, title, text});
}

bool MessageBoxes::question(QWidget *parent, const QString &title, const QString &text)
{
    return show(parent, {Kind::Question, title, text}) == QMessageBox::Yes;
}

bool MessageBoxes::okCancel(QWidget *parent, const QString &title, const QString &text)
{
    return show(parent, {Kind::OkCancel, title, text}) == QMessageBox::Ok;
}

} // namespace qen
