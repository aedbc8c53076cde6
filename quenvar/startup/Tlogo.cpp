#include "gui/InputLimits.h"
#include "Tlogo.h"
#include "gui/FormBehaviour.h"

#include "RememberedLogin.h"
#include "session/Session.h"
#include "SkinPictureLoader.h"
#include "quenvar/accounts/PasswordHash.h"
#include "data/TDATA1.h"
#include "gui/DesktopOpener.h"
#include "gui/MessageBoxes.h"
#include "gui/SettingsWriter.h"
#include "settings/IniFile.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

Tlogo *logo = nullptr;

namespace {
const QString Section = QStringLiteral("setting");
// Stands in for a remembered password in the edit; only its length shows, as "*".
const QString RememberedStandIn = QStringLiteral("********");

// A function-local static shared by every Tlogo; setRetryDelayUnit changes it for all later
// failures.
int &retryDelayUnit()
{
    static int ms = 1000;
    return ms;
}
} // namespace

void Tlogo::setRetryDelayUnit(int ms)
{
    retryDelayUnit() = ms;
}

Tlogo::Tlogo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("logo"));
    setWindowTitle(QStringLiteral("Quenvar 9.1 登陆"));
    setFixedSize(426, 286);
    buildControls();
    FormCreate();
    // Timer1 fires once, one second after construction, whether or not the dialog is shown by
    // then; Timer1Timer checks visibility.
    Timer1->start();
}

Tlogo::~Tlogo()
{
    if (logo == this)
        logo = nullptr;
}

void Tlogo::buildControls()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 426, 161);
    Image1->setScaledContents(true);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("用户名"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(96, 176, 48, 21);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(150, 176, 180, 21);
    if (DATA1)
        qen::limitEdit(Edit1, DATA1->AC1, QStringLiteral("mm"), QStringLiteral("user"));

    Label2 = new QLabel(QStringLiteral("密  码"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(96, 204, 48, 21);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(150, 204, 180, 21);
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->installEventFilter(this);
    connect(Edit2, &QLineEdit::textEdited, this, [this] { m_rememberedShown = false; });

    ko1 = new QCheckBox(QStringLiteral("记住密码"), this);
    ko1->setObjectName(QStringLiteral("ko1"));
    ko1->setGeometry(150, 230, 90, 20);

    Label3 = new QLabel(QStringLiteral("密码提示"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(250, 230, 170, 20);
    Label3->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->installEventFilter(this);

    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(150, 255, 75, 25);
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(255, 255, 75, 25);
    // 确定 is the default button: Enter in any control presses it (the password edit's own
    // Enter handler also keeps the focus there); a focused 取消 takes Enter itself.
    for (QPushButton *b : {Button1, Button2})
        b->setAutoDefault(false);
    qen::pressOnEnter(this, Button1);
    connect(Button1, &QPushButton::clicked, this, &Tlogo::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tlogo::Button2Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tlogo::Timer1Timer);

    m_retryTimer = new QTimer(this);
    m_retryTimer->setObjectName(QStringLiteral("retryTimer"));
    m_retryTimer->setSingleShot(true);
    // Re-enables 确定 when the wait ends and removes its explanation.
    connect(m_retryTimer, &QTimer::timeout, this, [this] {
        Button1->setEnabled(true);
        Button1->setToolTip(QString());
    });
}

void Tlogo::FormCreate()
{
    qen::SkinPictureLoader::load(Image1, QStringLiteral("Quenvar.png"));
}

void Tlogo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, so each reshow rereads setup.ini and clears any typed password.
    FormShow();
}

void Tlogo::FormShow()
{
    const qen::IniFile ini = qen::IniFile::setup();
    Edit1->setText(ini.read(Section, QStringLiteral("userid")));
    m_rememberedShown = false;
    m_token.clear();
    Edit2->clear();
    if (ini.read(Section, QStringLiteral("ko")) == QLatin1String("1")) {
        const QString psw = ini.read(Section, QStringLiteral("psw"));
        // Only a value shaped like a token counts as remembered; the box is still ticked when no
        // usable token was found.
        if (qen::RememberedLogin::looksLikeToken(psw)) {
            m_token = psw;
            m_rememberedShown = true;
            Edit2->setText(RememberedStandIn);
        } else if (!psw.isEmpty()) {
            // A password kept in clear by an older installation: never offered, and gone now.
            qen::SettingsWriter(this, ini).write(Section, QStringLiteral("psw"), QString());
        }
        ko1->setChecked(true);
        Edit2->setFocus();
    } else {
        Edit1->setFocus();
    }
}

bool Tlogo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter in the password is consumed here. It presses 确定 only while the button is enabled,
        // and the focus ends in the password even after a failure has moved it to the user name.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (Button1->isEnabled())
                Button1->click();
            Edit2->setFocus();
            return true;
        }
    }
    // Mouse releases on the hint label and on the picture act as clicks and are still passed on to
    // QDialog.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label3)
            Label3Click();
        else if (watched == Image1)
            Image1Click();
    }
    return QDialog::eventFilter(watched, event);
}

bool Tlogo::checkAccount(qint64 *rmid)
{
    qen::Dataset *accounts = DATA1->logo;
    accounts->reopen(QStringLiteral("select * from mm where user=?"), {Edit1->text()});
    if (accounts->eof()) {
        // As slow as a wrong password, so the answer's time tells no name.
        if (!m_rememberedShown)
            qen::PasswordHash::verifyNothing(Edit2->text());
        return false;
    }
    *rmid = accounts->fieldText(QStringLiteral("rmid")).toLongLong();
    if (m_rememberedShown)
        return qen::RememberedLogin::matches(DATA1->AC1, *rmid, m_token);
    const QString stored = accounts->fieldText(QStringLiteral("password"));
    if (!qen::PasswordHash::verify(stored, Edit2->text()))
        return false;
    if (qen::PasswordHash::needsRehash(stored)) {
        // An account brought over with its password in clear gets the hash now.
        accounts->edit();
        // Written while the typed password is at hand; the dataset still sits on this account's
        // row.
        accounts->setField(QStringLiteral("password"), qen::PasswordHash::hash(Edit2->text()));
        accounts->post();
    }
    return true;
}

void Tlogo::Button1Click()
{
    qint64 rmid = 0;
    if (!checkAccount(&rmid)) {
        loginFailed();
        return;
    }
    // Settings that cannot be written are told once; the login itself goes on.
    qen::SettingsWriter ini(this, qen::IniFile::setup());
    ini.write(Section, QStringLiteral("userid"), Edit1->text());
    rememberLogin(rmid, ini);
    // The name comes from the account row that checkAccount left open, so it is the name as stored
    // in mm.
    qen::Session::setUser(rmid, DATA1->logo->fieldText(QStringLiteral("user")));
    done(LoggedIn);
}

void Tlogo::loginFailed()
{
    // Guessing gets slower with every further failure.
    ++m_failures;
    if (m_failures >= 2) {
        // With the 1000 ms unit: the first failure gives no wait, the second 1000 ms, the third
        // 2000, the fourth 4000, the sixth 16000, and the seventh onward 32000, capped to 30000
        // ms.
        const int doublings = std::min(m_failures - 2, 5);
        Button1->setEnabled(false);
        Button1->setToolTip(QStringLiteral("登录失败次数过多，请稍候再试"));
        m_retryTimer->start(std::min(retryDelayUnit() << doublings, retryDelayUnit() * 30));
    }
    // One message for an unknown name and a wrong password: the box tells nothing about which.
    qen::MessageBoxes::info(this, QStringLiteral("帐号或密码错误!"));
    // Both fields and the token are cleared, so the next try starts from a typed name and
    // password.
    Edit1->clear();
    Edit2->clear();
    m_rememberedShown = false;
    m_token.clear();
    Edit1->setFocus();
}

void Tlogo::rememberLogin(qint64 rmid, qen::SettingsWriter &ini)
{
    if (ko1->isChecked()) {
        // A ticked box replaces this account's token and writes the new one as psw.
        const QString token = qen::RememberedLogin::remember(DATA1->AC1, rmid);
        ini.write(Section, QStringLiteral("psw"), token);
        ini.write(Section, QStringLiteral("ko"), QStringLiteral("1"));
    } else {
        // An unticked box clears the tokens of every account in mmtoken, not only this one, and
        // empties psw.
        qen::RememberedLogin::forgetAll(DATA1->AC1);
        ini.write(Section, QStringLiteral("psw"), QString());
        ini.write(Section, QStringLiteral("ko"), QStringLiteral("0"));
    }
}

void Tlogo::Button2Click()
{
    done(Cancelled);
}

void Tlogo::reject()
{
    // Esc and the close box also report Cancelled.
    done(Cancelled);
}

void Tlogo::Label3Click()
{
    const QString hint = qen::IniFile::setup().read(Section, QStringLiteral("tx"));
    // The hint is the setting/tx value that the first-use dialog writes.
    Label3->setText(hint.isEmpty() ? QStringLiteral("用户没有输入提示信息") : hint);
    // A hint longer than its place gets a wrapped line of the window's width below the buttons.
    if (Label3->sizeHint().width() > Label3->width()) {
        Label3->setWordWrap(true);
        const int width = this->width() - 20;
        const int height = Label3->heightForWidth(width);
        // With the 426-pixel window, the label is 406 wide at y 286, just below the original
        // 286-high window, and the window grows to 294 plus the wrapped height.
        Label3->setGeometry(10, 286, width, height);
        setFixedSize(this->width(), 286 + height + 8);
    }
}

void Tlogo::Image1Click()
{
    // The address comes from the web key of setup.ini's web section.
    qen::DesktopOpener::openWebAddress(qen::IniFile::setup().read(QStringLiteral("web"), QStringLiteral("web")));
}

void Tlogo::Timer1Timer()
{
    Timer1->stop();
    // A dialog that is already hidden or closed does nothing.
    if (!isVisible())
        return;
    DATA1->logo->reopen(QStringLiteral("select * from mm"));
    // An empty mm table means no account exists yet, so the login ends with FirstUse and
    // StartupSequence runs the first-use dialog.
    if (DATA1->logo->eof())
        done(FirstUse);
}
