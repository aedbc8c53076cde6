/*
 * An image viewer dialog. It has one centred label, Image1, that fills its 400 by 300 client area.
 * The dialog registers itself in the global Form11.
 */
#include "TForm11.h"

#include <QLabel>

TForm11 *Form11 = nullptr;

TForm11::TForm11(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("产品图片查看"));
    setClientSize(400, 300);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 400, 300);
    Image1->setAlignment(Qt::AlignCenter);
    Form11 = this;
}

TForm11::~TForm11()
{
    if (Form11 == this)
        Form11 = nullptr;
}
