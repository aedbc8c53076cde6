/*
 * The single-phrase editor used by Form7: a red 16-pixel memo capped at MaxPhrase characters,
 * accepted with 确定 (result 1) or dismissed with 关闭 (result 2). Accepting also puts the text on the
 * desktop phrase line. Form71 refers to the first instance and is cleared by that instance's
 * destructor.
 */
#include "TForm71.h"

#include "PhraseLine.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

TForm71 *Form71 = nullptr;

TForm71::TForm71(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form71"));
    setWindowTitle(QStringLiteral("写给自己的激励话语"));
    setClientSize(420, 230);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(12, 12, 396, 140);
    QFont memoFont;
    memoFont.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    memoFont.setPixelSize(16);
    Memo1->setFont(memoFont);
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Text, Qt::red);
    Memo1->setPalette(pal);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm71::limitMemo);

    Label1 = addLabel("Label1", QStringLiteral("小提示：时刻注意自我激励，使自己随时保持最佳状态！"), QPoint(12, 162));
    Label1->setStyleSheet(QStringLiteral("color: green;"));

    Button1 = addButton("Button1", QStringLiteral("确定"), QRect(236, 192, 80, 26));
    Button2 = addButton("Button2", QStringLiteral("关闭"), QRect(328, 192, 80, 26));
    setCancelButton(Button2);
    connect(Button1, &QPushButton::clicked, this, &TForm71::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm71::Button2Click);
    if (!Form71)
        Form71 = this;
}

TForm71::~TForm71()
{
    if (Form71 == this)
        Form71 = nullptr;
}

// Runs on every text change. For example, pasting 300 characters keeps the first 255. The size
// counts UTF-16 units, so a character outside the basic plane counts as two.
void TForm71::limitMemo()
{
    // The phrase column holds 255 characters: longer text cannot be typed or pasted.
    const QString text = Memo1->toPlainText();
    if (text.size() <= MaxPhrase)
        return;
    // Blocks textChanged so that setPlainText does not re-enter this slot.
    const QSignalBlocker block(Memo1);
    Memo1->setPlainText(text.left(MaxPhrase));
    // setPlainText leaves the cursor at the start, so moving it to the end lets typing continue
    // from there.
    Memo1->moveCursor(QTextCursor::End);
}

void TForm71::Button1Click()
{
    // The desktop shows the phrase at once, before the caller writes it.
    qen::desktop::showPhrase(Memo1->toPlainText());
    done(1);
}

void TForm71::Button2Click()
{
    done(2);
}
