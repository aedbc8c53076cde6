/*
 * Builds the schedule-entry editor, registered as the global Formqt_info: an event line, a date,
 * hour and minute lists, a content box, a done box, and OK and cancel buttons. OK checks that the
 * event is filled in and that the dates are possible. It then clicks the hidden Button6, whose
 * handler ends the dialog with OkResult. Cancel hands the dialog and Button5 to AskSaveOnClose.
 */
#include "TFormqt_info.h"
#include "gui/SuiteDateEdit.h"
#include "gui/FormBehaviour.h"

#include "gui/InputLimits.h"
#include "data/TDATA1.h"
#include "gui/FormConventions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFormqt_info *Formqt_info = nullptr;

TFormqt_info::TFormqt_info(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Formqt_info"));
    setWindowTitle(QStringLiteral("日程安排"));
    setClientSize(380, 300);

    addLabel("Label2", QStringLiteral("事件名称："), {16, 20});
    qtsj = addEdit("qtsj", {88, 16, 270, 21});
    // Capped at 50 characters here, then handed to limitEdit along with the qt table's qtsj
    // column.
    qtsj->setMaxLength(50);
    qen::limitEdit(qtsj, DATA1->AC3, QStringLiteral("qt"), QStringLiteral("qtsj"));

    addLabel("Label3", QStringLiteral("提醒时间："), {16, 52});
    qtdate = qen::makeDateEdit(this, "qtdate");
    qtdate->setGeometry(88, 48, 110, 21);

    hour1 = new QComboBox(this);
    hour1->setObjectName(QStringLiteral("hour1"));
    hour1->setGeometry(206, 48, 50, 21);
    // Hours run round the clock from the morning: 6 to 23, then "00", then 1 to 5, giving 24
    // items. So findText("8") below gives index 2.
    for (int h = 6; h <= 23; ++h)
        hour1->addItem(QString::number(h));
    hour1->addItem(QStringLiteral("00"));
    for (int h = 1; h <= 5; ++h)
        hour1->addItem(QString::number(h));
    hour1->setCurrentIndex(hour1->findText(QStringLiteral("8")));
    addLabel("Label4", QStringLiteral("时"), {260, 52});

    fen1 = new QComboBox(this);
    fen1->setObjectName(QStringLiteral("fen1"));
    fen1->setGeometry(280, 48, 50, 21);
    // Twelve five-minute steps, zero-padded to two digits: m = 5 gives "05", and m = 55 gives
    // "55".
    for (int m = 0; m <= 55; m += 5)
        fen1->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    addLabel("Label5", QStringLiteral("分"), {334, 52});

    addLabel("Label6", QStringLiteral("提醒内容："), {16, 84});
    qtlr = new QPlainTextEdit(this);
    qtlr->setObjectName(QStringLiteral("qtlr"));
    qtlr->setGeometry(88, 80, 270, 120);
    qtlr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    qttx = new QCheckBox(QStringLiteral("是否完成"), this);
    qttx->setObjectName(QStringLiteral("qttx"));
    qttx->setGeometry(88, 206, 100, 21);

    Label1 = addLabel("Label1", QStringLiteral("我如何把今天过得有意义？"), {16, 240});
    QFont underlined = Label1->font();
    underlined.setUnderline(true);
    Label1->setFont(underlined);
    Label1->setStyleSheet(QStringLiteral("color: red"));
    Label1->adjustSize();

    Button5 = addButton("Button5", QStringLiteral("(&S)确定"), {200, 264, 75, 25});
    Button4 = addButton("Button4", QStringLiteral("(&C)取消"), {284, 264, 75, 25});
    Button6 = addButton("Button6", QString(), {0, 0, 10, 10});
    Button6->hide();
    setCancelButton(Button4);
    setDefaultButton(Button5);

    // Only these six editors are passed to enableOkOnChange with Button5; a new editor must be
    // added to this list too.
    qen::enableOkOnChange(Button5, {qtsj, qtdate, qtlr, hour1, fen1, qttx});
    connect(Button5, &QPushButton::clicked, this, &TFormqt_info::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &TFormqt_info::Button4Click);
    connect(Button6, &QPushButton::clicked, this, [this] { done(OkResult); });
    Formqt_info = this;
}

TFormqt_info::~TFormqt_info()
{
    if (Formqt_info == this)
        Formqt_info = nullptr;
}

void TFormqt_info::Button5Click()
{
    // The checks run in order and the first failure stops the save, so the date check is reached
    // only once an event is filled in.
    if (qtsj->text().isEmpty()) {
        qen::failCheck(Button5, qtsj, QStringLiteral("请输入提醒事件"));
        return;
    }
    if (qen::SuiteDateEdit::refuseImpossibleDates(this, Button5))
        return;
    // Acceptance goes through the hidden button's click, whose handler calls done(OkResult).
    Button6->click();
}

void TFormqt_info::Button4Click()
{
    qen::AskSaveOnClose(this, Button5);
}
