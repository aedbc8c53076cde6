/*
 * Builds the About box: a drawn picture fills the whole client area inside a label, and the name
 * and version labels sit on it in white. The box is not modal, stays on top and lets Esc pass, so
 * its close box is the way out.
 */
#include "TFormAbout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

TFormAbout *FormAbout = nullptr;

TFormAbout::TFormAbout(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("关于本软件"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    setClientSize(499, 249);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 499, 249);
    // The picture is drawn at the label's own size, 499 by 249, so it covers the dialog exactly.
    Image1->setPixmap(backgroundPicture(Image1->size()));

    Label1 = addLabel("Label1", QStringLiteral("软件名称：Quenvar 91"), {32, 188});
    Label2 = addLabel("Label2", QStringLiteral("版本号：9.0131"), {32, 212});
    // Transparent backgrounds let the picture show through, and raise keeps each label above
    // Image1 whatever the stacking order.
    for (QLabel *l : {Label1, Label2}) {
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        l->adjustSize();
        l->raise();
    }
    FormAbout = this;
}

TFormAbout::~TFormAbout()
{
    if (FormAbout == this)
        FormAbout = nullptr;
}

// Only the close box closes it; Esc is not a way out of this window.
void TFormAbout::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Ignored instead of passed on, so SuiteDialog never clicks a cancel button or closes with
        // 2 on Esc.
        event->ignore();
        return;
    }
    SuiteDialog::keyPressEvent(event);
}

// The picture is drawn here rather than shipped: a deep blue field with soft rings of light.
QPixmap TFormAbout::backgroundPicture(const QSize &size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient field(0, 0, size.width(), size.height());
    field.setColorAt(0.0, QColor(0x12, 0x2b, 0x55));
    field.setColorAt(0.6, QColor(0x23, 0x5a, 0x9c));
    field.setColorAt(1.0, QColor(0x3f, 0x8c, 0xc8));
    p.fillRect(pm.rect(), field);

    // At 499 by 249 the glow and the rings centre near (389, 87), and the glow reaches about 224
    // pixels out.
    const QPointF glowCentre(size.width() * 0.78, size.height() * 0.35);
    QRadialGradient glow(glowCentre, size.height() * 0.9);
    glow.setColorAt(0.0, QColor(255, 255, 255, 90));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(pm.rect(), glow);

    p.setBrush(Qt::NoBrush);
    // Five rings, radii 40 to 144 in steps of 26, fading from alpha 60 to 20.
    for (int i = 0; i < 5; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 60 - i * 10), 2));
        const qreal r = 40 + i * 26;
        p.drawEllipse(glowCentre, r, r);
    }

    // A dark band along the bottom: a curve from 72% of the height on the left to 70% on the
    // right, closed along the bottom edge.
    QPainterPath wave;
    wave.moveTo(0, size.height() * 0.72);
    wave.cubicTo(size.width() * 0.3, size.height() * 0.58, size.width() * 0.6, size.height() * 0.88,
                 size.width(), size.height() * 0.7);
    wave.lineTo(size.width(), size.height());
    wave.lineTo(0, size.height());
    wave.closeSubpath();
    p.fillPath(wave, QColor(0, 0, 0, 60));

    QFont title = p.font();
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QRectF(32, 40, size.width() - 64, 60), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quenvar"));
    return pm;
}
