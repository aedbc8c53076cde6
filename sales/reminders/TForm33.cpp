/*
 * Bare reminder dialog, 400 by 300, that registers itself in Form33 until it is destroyed.
 */
#include "TForm33.h"

TForm33 *Form33 = nullptr;

TForm33::TForm33(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form33"));
    setWindowTitle(QStringLiteral("今日提醒事件"));
    setClientSize(400, 300);
    Form33 = this;
}

TForm33::~TForm33()
{
    if (Form33 == this)
        Form33 = nullptr;
}
