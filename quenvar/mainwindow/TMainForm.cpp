/*
 * Builds the main window: a dark client area that hosts the desktop, a menu bar generated from
 * mainMenuTree and a one-panel status bar. The window stays hidden until something shows it, and
 * its first show writes the greeting with the session's user name. Most menu handlers either
 * reopen a data-module dataset and run a global modal dialog, or start a separate program by name.
 * Closing the window quits the whole application, and any click on the status bar opens the
 * product web page.
 */
#include "TMainForm.h"

#include "MainMenuTree.h"
#include "session/Session.h"
#include "data/TDATA1.h"
#include "gui/DesktopOpener.h"
#include "gui/ProgramLauncher.h"
#include "quenvar/accounts/TForm_id.h"
#include "TForm40.h"
#include "gui/TFormAbout.h"
#include "quenvar/lookups/TForm34.h"
#include "quenvar/lookups/TForm_bffl.h"
#include "quenvar/lookups/TForm_bfmd.h"
#include "quenvar/lookups/TForm_bz.h"
#include "quenvar/lookups/TForm_chfl.h"
#include "quenvar/lookups/TFormcp_fl.h"
#include "TFormCh_list.h"
#include "deals/TForm_gmcplist.h"
#include "visits/TFormtx_list.h"
#include "TForm1.h"
#include "TForm_HMD.h"
#include "TForm_chfk.h"
#include "TForm_qt.h"
#include "settings/IniFile.h"
#include "TFormCP_info.h"
#include "TFormCP_list.h"
#include "TFormCompany_info.h"
#include "TFormSScript_list.h"
#include "TForm_jzlist.h"
#include "settings/ProgramFolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

TMainForm *MainForm = nullptr;

using qen::DesktopOpener;
using qen::ProgramLauncher;

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quenvar 9.1 客情管理系统 v90132"));

    m_clientArea = new QWidget(this);
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    m_clientArea->setAutoFillBackground(true);
    QPalette pal = m_clientArea->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));   // the button-shadow grey
    m_clientArea->setPalette(pal);
    setCentralWidget(m_clientArea);

    buildMenus();
    buildStatusBar();
    // Stays hidden while the other windows are created; the start-up shows it maximised.
    hide();
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

QString TMainForm::makerAddress()
{
    return QStringLiteral("https://www.cheheng.example/");
}

QString TMainForm::productAddress()
{
    return QStringLiteral("https://www.quenvar.example/");
}

QString TMainForm::manualFileName()
{
    return QStringLiteral("Quenvar软件手册.html");
}

void TMainForm::buildMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Each action is connected to the item's member pointer on this window, so the handler runs on
    // this instance. Separators get no object name.
    for (const MainMenuTop &top : mainMenuTree()) {
        QMenu *menu = MainMenu1->addMenu(top.caption);
        menu->setObjectName(QString::fromLatin1(top.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(top.name) + QStringLiteral("Action"));
        for (const MainMenuItem &it : top.items) {
            if (!it.handler) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(it.caption);
            action->setObjectName(QString::fromLatin1(it.name));
            // An item without a shortcut leaves its action with an empty key sequence.
            action->setShortcut(it.shortcut);
            connect(action, &QAction::triggered, this, it.handler);
        }
    }
}

void TMainForm::buildStatusBar()
{
    SBar1 = new QStatusBar(this);
    SBar1->setObjectName(QStringLiteral("SBar1"));
    SBar1->setCursor(Qt::PointingHandCursor);
    SBar1->setSizeGripEnabled(false);
    SBar1Panel0 = new QLabel(SBar1);
    SBar1Panel0->setObjectName(QStringLiteral("SBar1Panel0"));
    // The greeting panel has a fixed width of 300 pixels, whatever the text length.
    SBar1Panel0->setFixedWidth(300);
    SBar1->addWidget(SBar1Panel0);
    setStatusBar(SBar1);
    // Clicks on the greeting reach the status bar too, as the label does not take them.
    SBar1->installEventFilter(this);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_greeted limits the greeting to the first show event; later show events leave the text
    // alone.
    if (!m_greeted) {
        m_greeted = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    // The user name is read from Session when the window is first shown, not when it is
    // constructed.
    SBar1Panel0->setText(qen::Session::userName() + QStringLiteral("，您好！欢迎使用Quenvar 9.1客情管理系统"));
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Quitting the event loop here ends the program even while other top-level windows are still
    // open.
    event->accept();
    QCoreApplication::quit();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse release over the status bar, including one over the greeting label, opens the
    // product page. The event is still handed to the base filter.
    if (watched == SBar1 && event->type() == QEvent::MouseButtonRelease)
        ToolButton7Click();
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::openLookupEditor(qen::Dataset *dataset, QDialog *editor)
{
    // The list shows whatever the table holds now.
    dataset->reopen();
    // exec blocks until the editor ends, so the reopened data stays in place for the whole edit.
    editor->exec();
}

// ---- 系统

void TMainForm::N34Click()
{
    // The desktop destroys itself when closed; a new one runs its creation and show anew.
    if (Form1)
        return;
    // Parented to the client area, so the desktop appears inside the main window rather than as a
    // separate window.
    auto *desktop = new TForm1(clientArea());
    desktop->show();
}

void TMainForm::Execl1Click()
{
    // These guards skip the action when that global dialog has not been created.
    if (Form40)
        Form40->exec();
}

void TMainForm::N12Click()
{
    // This is the same full-table query the account editor restores after each change, so the list
    // opens with every account.
    DATA1->logo->reopen(QStringLiteral("select * from mm"));
    Form_id->exec();
}

void TMainForm::N14Click()
{
    // start is given only the program name; the startOrTell calls also take this window and a
    // caption.
    ProgramLauncher::start(QStringLiteral("Stenwright"));
}

void TMainForm::N30Click()
{
    ProgramLauncher::start(QStringLiteral("Stenmuse"));
}

void TMainForm::N8Click()
{
    if (Form_HMD)
        Form_HMD->exec();
}

void TMainForm::N61Click()
{
    // Only while the desktop exists.
    if (Form1)
        Form1->Label16Click();
}

void TMainForm::N36Click()
{
    ProgramLauncher::startCalculatorOrTell(this);
}

void TMainForm::N13Click()
{
    // Backup and restore differ only in program name, caption and the flag passed to backupAdvice:
    // false here, true for restore.
    ProgramLauncher::startOrTell(this, QStringLiteral("Bakwell"), QStringLiteral("数据备份"),
                                 ProgramLauncher::backupAdvice(false));
}

void TMainForm::N21Click()
{
    ProgramLauncher::startOrTell(this, QStringLiteral("Bakvane"), QStringLiteral("数据还原"),
                                 ProgramLauncher::backupAdvice(true));
}

void TMainForm::N24Click()
{
    // close() leads to closeEvent, which quits the application.
    close();
}

// ---- 资料

void TMainForm::N15Click()
{
    FormCh_list->OpenCustomerDesk(QStringLiteral("Quenvar 客户桌面"));
}

void TMainForm::N38Click()
{
    openLookupEditor(DATA1->chfl, Form_chfl);
}

void TMainForm::N47Click()
{
    openLookupEditor(DATA1->city, Form34);
}

void TMainForm::N16Click()
{
    DATA1->cp->reopen(QStringLiteral("select * from cp"));
    // The list's Button4 is pressed before the dialog opens, so its handler runs on the freshly
    // reopened cp data.
    FormCP_list->Button4->click();
    FormCP_list->exec();
}

void TMainForm::N39Click()
{
    openLookupEditor(DATA1->cpfl, Formcp_fl);
}

void TMainForm::N40Click()
{
    openLookupEditor(DATA1->bz, Form_bz);
}

void TMainForm::N17Click()
{
    DATA1->jzls->reopen(QStringLiteral("select * from jzdata"));
    Form_jzlist->exec();
}

void TMainForm::N18Click()
{
    qen::OpenCompanyInfo();
}

// ---- 销售

// The list's not-visited view reads the visits itself.
void TMainForm::N49Click()
{
    Formtx_list->Button8Click();
    Formtx_list->exec();
}

void TMainForm::N59Click()
{
    openLookupEditor(DATA1->bffl, Form_bffl);
}

void TMainForm::N60Click()
{
    openLookupEditor(DATA1->bfmd, Form_bfmd);
}

void TMainForm::N52Click()
{
    TForm_qt::openFromMenu();
}

void TMainForm::N53Click()
{
    DATA1->ss->reopen();
    FormSScript_list->exec();
}

void TMainForm::N54Click()
{
    // The product info form's Button7 is made visible, when that form exists, before the sales
    // record list opens.
    if (FormCP_info)
        FormCP_info->Button7->setVisible(true);
    DATA1->gmcp->reopen(QStringLiteral("select * from gmcp"));
    Form_gmcplist->exec();
}

void TMainForm::N48Click()
{
    ProgramLauncher::start(QStringLiteral("Tallqin"));
}

void TMainForm::N55Click()
{
    ProgramLauncher::start(QStringLiteral("Ferrobey"));
}

void TMainForm::N56Click()
{
    TForm_chfk::openList();
}

void TMainForm::N57Click()
{
    ProgramLauncher::start(QStringLiteral("Jornalo"));
}

// ---- 文档

void TMainForm::N58Click()
{
    ProgramLauncher::startOrTell(this, QStringLiteral("Knowledge"), QStringLiteral("知识中心"));
}

// ---- 帮助

void TMainForm::N35Click()
{
    // The manual is looked up by file name in the program's folder.
    DesktopOpener::openFileOrTell(this, qen::ProgramFolder::file(manualFileName()), QStringLiteral("如何使用Quenvar"));
}

void TMainForm::N7Click()
{
    ProgramLauncher::start(QStringLiteral("Update"));
}

void TMainForm::N9Click()
{
    // The address comes from a file anyone may edit: only a web address is opened.
    DesktopOpener::openWebAddressOrTell(this, qen::IniFile::setup().read(QStringLiteral("web"), QStringLiteral("web")),
                                        QStringLiteral("Quenvar网站"));
}

void TMainForm::N43Click()
{
    // A fixed address, passed through the same web-address opener as the one read from the
    // settings file.
    DesktopOpener::openWebAddressOrTell(this, makerAddress(), QStringLiteral("澈衡网站"));
}

void TMainForm::N6Click()
{
    // Shown modeless, unlike the other dialogs here, which run through exec.
    if (FormAbout)
        FormAbout->show();
}

void TMainForm::ToolButton7Click()
{
    // Reached from status bar clicks through eventFilter, not from the menu.
    DesktopOpener::openWebAddressOrTell(this, productAddress(), QStringLiteral("Quenvar产品网页"));
}
