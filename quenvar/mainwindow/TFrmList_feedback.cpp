/*
 * Lays out a fixed-size dialog: a placeholder widget where the browser sits, a status label under
 * it and a flat close button. A second button placed outside the dialog's area carries the Esc
 * shortcut. Both buttons only close the dialog, and status text changes are copied into the label.
 */
#include "TFrmList_feedback.h"

#include <QLabel>
#include <QPushButton>

TFrmList_feedback *FrmList_feedback = nullptr;

TFrmList_feedback::TFrmList_feedback(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmList_feedback"));
    setWindowTitle(QStringLiteral("反馈信息"));
    setFixedSize(770, 483);

    WebBrowser1 = new QWidget(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(0, 0, 767, 431);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 440, 600, 20);

    SpeedButton1 = new QPushButton(QStringLiteral("关闭"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setGeometry(680, 440, 75, 25);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmList_feedback::SpeedButton1Click);

    // Outside the visible area; it is there for the Esc key.
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // At 800,500 the button lies beyond the fixed 770 by 483 client size, so it is never seen but
    // still answers Esc.
    Button1->setGeometry(800, 500, 75, 25);
    Button1->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Button1, &QPushButton::clicked, this, &TFrmList_feedback::Button1Click);
    // With auto-default off, neither button becomes the default when focused, so Enter presses
    // neither.
    for (QPushButton *b : {SpeedButton1, Button1})
        b->setAutoDefault(false);
}

TFrmList_feedback::~TFrmList_feedback()
{
    if (FrmList_feedback == this)
        FrmList_feedback = nullptr;
}

void TFrmList_feedback::SpeedButton1Click()
{
    close();
}

void TFrmList_feedback::Button1Click()
{
    close();
}

void TFrmList_feedback::WebBrowser1StatusTextChange(const QString &text)
{
    // Mirrors whatever status text it receives into the label at the bottom.
    Label1->setText(text);
}
