/*
 * Frameless, always-on-top splash. While it is built it reads the skin name from skin.ini into
 * Session and shows the skin's LoadLogo.png. A single-shot timer then ends it with 1 and switches
 * the working folder.
 */
#include "TFrm_Slash.h"

#include "session/Session.h"
#include "SkinPictureLoader.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

TFrm_Slash *Frm_Slash = nullptr;

TFrm_Slash::TFrm_Slash(int delayMs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Frm_Slash"));
    setFixedSize(581, 297);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(0, 0, 581, 301);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(1, 1);

    Label1 = new QLabel(QStringLiteral("正在初始化程序..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label1->move(8, 244);
    Label1->adjustSize();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // The delay comes from the constructor argument, so callers can shorten it.
    Timer1->setInterval(delayMs);
    connect(Timer1, &QTimer::timeout, this, &TFrm_Slash::Timer1Timer);

    FormCreate();
    // Started after FormCreate, so the delay counts from the moment the picture is loaded.
    Timer1->start();
}

TFrm_Slash::~TFrm_Slash()
{
    if (Frm_Slash == this)
        Frm_Slash = nullptr;
}

void TFrm_Slash::FormCreate()
{
    // Set before any picture is loaded, because SkinPictureLoader resolves paths through the
    // session's skin name.
    qen::Session::setSkinName(qen::IniFile::skin().read(QStringLiteral("setting"), QStringLiteral("action")));
    // Only a loaded picture resizes the label; on failure the label keeps its empty size.
    if (qen::SkinPictureLoader::load(Image1, QStringLiteral("LoadLogo.png")))
        Image1->adjustSize();
    // Keeps the caption drawn over the picture.
    Label1->raise();
}

void TFrm_Slash::Timer1Timer()
{
    Timer1->stop();
    done(1);
    // Whatever folder the program was started from, everything after the splash (sibling
    // programs too, which inherit it) works in the program folder.
    QDir::setCurrent(qen::ProgramFolder::path());
}

void TFrm_Slash::keyPressEvent(QKeyEvent *event)
{
    // The splash has no way to be cancelled: Esc must not end the program by accident.
    if (event->key() == Qt::Key_Escape) {
        // Accepted and not passed on, so QDialog never turns Esc into reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
