/*
 * Shows a frameless, always-on-top tool window with a boxed wait message and a progress bar that
 * stays hidden unless the reported row total is large enough. setProgress decides about the bar on
 * every call, and showEvent hides it again and centres the window whenever the program shows it.
 */
#include "TForm41.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>

TForm41 *Form41 = nullptr;

namespace {
// Row total from which the bar shows; below it a bar would only flash past.
constexpr int kRowsWorthABar = 2000;
}

TForm41::TForm41(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form41"));
    setFixedSize(399, 77);
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(0, 0, 399, 77);
    Label1 = new QLabel(QStringLiteral("请稍等,系统正在为您导入......."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setGeometry(40, 18, 330, 20);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(40, 46, 320, 16);
    ProgressBar1->hide();
    Form41 = this;
}

TForm41::~TForm41()
{
    if (Form41 == this)
        Form41 = nullptr;
}

void TForm41::setProgress(int done, int total)
{
    // Checked on each call: a total of 1999 hides the bar, while 2000 sets the range 0 to 2000 and
    // shows done against it.
    if (total < kRowsWorthABar) {
        ProgressBar1->hide();
        return;
    }
    ProgressBar1->setRange(0, total);
    ProgressBar1->setValue(done);
    ProgressBar1->show();
}

void TForm41::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        ProgressBar1->hide();
        // Centres the frame on the screen's available area, which leaves out taskbars; without a
        // screen the window keeps its position.
        if (QScreen *s = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QWidget::showEvent(event);
}
