/*
 * Collects a user name, the password twice and a hint. Button1Click checks the inputs, adds the
 * account through AccountBook on DATA1->logo, writes the hint to setup.ini under setting/tx and
 * closes with 1. 退出 and closing the window give 2.
 */
#include "gui/FormBehaviour.h"
#include "gui/InputLimits.h"
#include "TForm_USERPASS.h"

#include "quenvar/accounts/AccountBook.h"
#include "data/TDATA1.h"
#include "gui/MessageBoxes.h"
#include "gui/SettingsWriter.h"
#include "settings/IniFile.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm_USERPASS *Form_USERPASS = nullptr;

TForm_USERPASS::TForm_USERPASS(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_USERPASS"));
    setWindowTitle(QStringLiteral("首次使用"));
    setFixedSize(465, 266);

    Label1 = new QLabel(QStringLiteral("首次使用，请设置登陆用户名及密码："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 14px;"));
    Label1->setGeometry(16, 12, 433, 24);

    GroupBox1 = new QGroupBox(QStringLiteral("设置用户名及密码"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 44, 433, 170);

    // The rows sit 34 pixels apart, starting at y 28 inside the group box; addRow also hands back
    // each caption label through its pointer argument.
    Edit1 = addRow("Label2", QStringLiteral("用    户："), &Label2, "Edit1", 28);
    Edit2 = addRow("Label3", QStringLiteral("密    码："), &Label3, "Edit2", 62);
    Edit3 = addRow("Label4", QStringLiteral("密码确认："), &Label4, "Edit3", 96);
    Edit4 = addRow("Label5", QStringLiteral("密码提示："), &Label5, "Edit4", 130);
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3->setEchoMode(QLineEdit::Password);
    Edit4->setMaxLength(50);
    // The user edit is tied to mm.user only when the data module exists.
    if (DATA1)
        qen::limitEdit(Edit1, DATA1->AC1, QStringLiteral("mm"), QStringLiteral("user"));

    Button1 = new QPushButton(QStringLiteral("确认"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(280, 228, 75, 25);
    Button2 = new QPushButton(QStringLiteral("退出"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(370, 228, 75, 25);
    // 确认 is the default button: Enter in any of the four edits confirms.
    for (QPushButton *b : {Button1, Button2})
        b->setAutoDefault(false);
    qen::pressOnEnter(this, Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm_USERPASS::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_USERPASS::Button2Click);
}

TForm_USERPASS::~TForm_USERPASS()
{
    // Cleared only while the global still points at this dialog, so a newer instance is not lost.
    if (Form_USERPASS == this)
        Form_USERPASS = nullptr;
}

QLineEdit *TForm_USERPASS::addRow(const char *labelName, const QString &caption, QLabel **label,
                                  const char *editName, int y)
{
    *label = new QLabel(caption, GroupBox1);
    (*label)->setObjectName(QString::fromLatin1(labelName));
    (*label)->setGeometry(48, y, 80, 21);
    auto *edit = new QLineEdit(GroupBox1);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->setGeometry(132, y, 240, 21);
    return edit;
}

// Checks in order that the name, the password and the confirmation are present, then that the
// confirmation equals the password. The first failure focuses its edit and stops. An empty
// confirmation returns false with no message, and a mismatch puts the focus back on the password.
bool TForm_USERPASS::inputsValid()
{
    if (Edit1->text().isEmpty()) {
        qen::MessageBoxes::plain(this, QStringLiteral("请输入") + Label1->text());
        Edit1->setFocus();
        return false;
    }
    if (Edit2->text().isEmpty()) {
        qen::MessageBoxes::info(this, QStringLiteral("请输入新密码"));
        Edit2->setFocus();
        return false;
    }
    if (Edit3->text().isEmpty()) {
        Edit3->setFocus();
        return false;
    }
    if (Edit3->text() != Edit2->text()) {
        qen::MessageBoxes::info(this, QStringLiteral("新密码与确认密码不一致"));
        Edit2->setFocus();
        return false;
    }
    return true;
}

bool TForm_USERPASS::addFirstAccount()
{
    // Any result other than Added is reported as a duplicate name.
    if (qen::AccountBook::add(DATA1->logo, Edit1->text(), Edit2->text()) == qen::AccountBook::AddResult::Added)
        return true;
    qen::MessageBoxes::info(this, QStringLiteral("添加失败,用户名已存在"));
    return false;
}

void TForm_USERPASS::Button1Click()
{
    // The hint is written only after the account exists, so a failed add leaves setup.ini
    // untouched.
    if (!inputsValid() || !addFirstAccount())
        return;
    // The account exists now: a hint that cannot be kept is told, and the window still ends.
    qen::SettingsWriter(this, qen::IniFile::setup()).write(QStringLiteral("setting"), QStringLiteral("tx"), Edit4->text());
    qen::MessageBoxes::plain(this, QStringLiteral("用户名及密码设置成功，请重新登陆"));
    // 1 marks success; StartupSequence ends the program after this dialog whatever it returns.
    done(1);
}

void TForm_USERPASS::Button2Click()
{
    done(2);
}

void TForm_USERPASS::reject()
{
    // Esc and the close box go through reject, so they also end with 2 rather than QDialog's 0.
    done(2);
}
