/*
 * Builds the script card dialog from fixed geometry: three captioned line edits in a scene box and
 * three scrolling memos in their own boxes. load fills the controls and disables OK, and values
 * reads them back in ScriptCard member order. OK requires time, place, person and question before
 * clicking the hidden Button3, which ends with result 1. Any change to the six controls enables
 * OK.
 */
#include "TFormSScript_info.h"

#include "data/TDATA1.h"
#include "gui/FormConventions.h"
#include "gui/InputLimits.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFormSScript_info *FormSScript_info = nullptr;

namespace {
QGroupBox *group(QWidget *parent, const QString &title, const QRect &geometry)
{
    auto *g = new QGroupBox(title, parent);
    g->setGeometry(geometry);
    return g;
}

QPlainTextEdit *memo(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setGeometry(geometry);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

// Places the caption at x, 4 px lower, and a 100-wide edit 40 px to its right: at x=8 the edit
// spans 48 to 148, so the next pair starts at 156. The object name also serves as the column name
// for the length limit, so it must match a column of ss.
QLineEdit *edit(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *l = new QLabel(caption, parent);
    l->move(x, y + 4);
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x + 40, y, 100, 21);
    qen::limitEdit(e, DATA1->AC4, QStringLiteral("ss"), QLatin1String(name));
    return e;
}
} // namespace

TFormSScript_info::TFormSScript_info(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("FormSScript_info"));
    setWindowTitle(QStringLiteral("我的推销脚本"));
    setClientSize(472, 440);

    QGroupBox *scene = group(this, QStringLiteral("预演场景"), {8, 8, 456, 52});
    ssdate = edit(scene, "ssdate", QStringLiteral("时间："), 8, 20);
    ssdd = edit(scene, "ssdd", QStringLiteral("地点："), 156, 20);
    ssrw = edit(scene, "ssrw", QStringLiteral("人物："), 304, 20);

    QGroupBox *question = group(this, QStringLiteral("客户的问题"), {8, 66, 456, 96});
    sswt = memo(question, "sswt", {8, 20, 440, 68});
    qen::limitMemo(sswt, qen::columnLength(DATA1->AC4, QStringLiteral("ss"), QStringLiteral("sswt")));
    QGroupBox *answer = group(this, QStringLiteral("回答重点"), {8, 168, 456, 130});
    sshd = memo(answer, "sshd", {8, 20, 440, 102});
    QGroupBox *note = group(this, QStringLiteral("备注"), {8, 304, 456, 92});
    ssbz = memo(note, "ssbz", {8, 20, 440, 64});

    Label5 = addLabel("Label5", QStringLiteral("使用帮助"), {12, 412});
    Label5->setStyleSheet(QStringLiteral("color: green"));
    Button1 = addButton("Button1", QStringLiteral("(&S)确定"), {306, 406, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)取消"), {389, 406, 75, 25});
    Button3 = addButton("Button3", QString(), {0, 0, 0, 0});
    Button3->hide();
    setCancelButton(Button2);
    setDefaultButton(Button1);

    connect(Button1, &QPushButton::clicked, this, &TFormSScript_info::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormSScript_info::Button2Click);
    connect(Button3, &QPushButton::clicked, this, [this] { done(1); });
    // One handler for all six controls, so an edit in any of them enables OK.
    qen::onAnyChange(this, {ssdate, ssdd, ssrw, sswt, sshd, ssbz}, [this] { ssdateChange(); });
    FormSScript_info = this;
}

TFormSScript_info::~TFormSScript_info()
{
    if (FormSScript_info == this)
        FormSScript_info = nullptr;
}

void TFormSScript_info::load(const qen::ScriptCard &card)
{
    ssdate->setText(card.ssdate);
    ssdd->setText(card.ssdd);
    ssrw->setText(card.ssrw);
    sswt->setPlainText(card.sswt);
    sshd->setPlainText(card.sshd);
    ssbz->setPlainText(card.ssbz);
    // Disabled after filling, since setText and setPlainText emit change signals that would
    // otherwise leave OK enabled.
    Button1->setEnabled(false);
}

qen::ScriptCard TFormSScript_info::values() const
{
    return {ssdate->text(), ssdd->text(), ssrw->text(), sswt->toPlainText(), sshd->toPlainText(),
            ssbz->toPlainText()};
}

void TFormSScript_info::Button1Click()
{
    // The checks run in order and the first empty control stops the save; the answer and note may
    // stay empty.
    if (ssdate->text().isEmpty())
        return qen::failCheck(Button1, ssdate, QStringLiteral("请输入时间"));
    if (ssdd->text().isEmpty())
        return qen::failCheck(Button1, ssdd, QStringLiteral("请输入地点"));
    if (ssrw->text().isEmpty())
        return qen::failCheck(Button1, ssrw, QStringLiteral("请输入人物"));
    if (sswt->toPlainText().isEmpty())
        return qen::failCheck(Button1, sswt, QStringLiteral("请输入客户问题"));
    // Button3's handler ends the dialog with result 1.
    Button3->click();
}

void TFormSScript_info::Button2Click()
{
    qen::AskSaveOnClose(this, Button1);
}

void TFormSScript_info::ssdateChange()
{
    // Fired by a change to any of the six controls.
    Button1->setEnabled(true);
}
