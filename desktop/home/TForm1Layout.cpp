// The desktop's frame, the dragging and reset of the today panel's parts, the skin loader,
// the ten-second tick and the closing of the window.
#include "TForm1.h"

#include "DesktopLayout.h"
#include "DesktopLinks.h"
#include "DesktopWebPage.h"
#include "TChnCalendar.h"

#include "gui/DataGrid.h"
#include "gui/SettingsWriter.h"
#include "settings/IniFile.h"
#include "session/Session.h"

#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

#include <malloc.h>
#include <tuple>

using qen::desktop::MovablePart;
using qen::desktop::movableParts;

namespace {
// Frame sizes in pixels. The banner runs across the top, the left bar runs below it, and the
// bottom bar runs to the right of the left bar; what remains is the client area the three panels
// share.
constexpr int BannerHeight = 81;
constexpr int LeftBarWidth = 153;
constexpr int BottomBarHeight = 24;

// Same family list as the desktop's bold red font, at a given pixel size, with bold optional.
QFont linkFont(int pixels, bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("WenQuanYi Zen Hei")});
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}
} // namespace

// Creates the banner with its close button, the left bar whose web view uses a DesktopWebPage, and
// the bottom bar with the statistics line and two link labels. Their places come later, from
// layOutFrame.
void TForm1::buildFrame()
{
    resize(984, 716);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Image17 = new QLabel(Panel1);
    Image17->setObjectName(QStringLiteral("Image17"));
    auto *close = new QToolButton(Panel1);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("关闭"));
    connect(close, &QToolButton::clicked, this, &QWidget::close);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    // Only the URL reaches WebBrowser2BeforeNavigate2; the navigation type and the frame flag are
    // dropped. The page is a child of the desktop.
    m_leftBarPage = new qen::desktop::DesktopWebPage(
        [this](const QUrl &url, QWebEnginePage::NavigationType, bool) { return WebBrowser2BeforeNavigate2(url); }, this);
    WebBrowser2 = new QWebEngineView(Panel3);
    WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
    WebBrowser2->setPage(m_leftBarPage);
    WebBrowser2->setContextMenuPolicy(Qt::NoContextMenu);

    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    // Shown until the first count arrives through showStatisticsLine.
    Label19 = new QLabel(QStringLiteral("我制定的目标"), Panel5);
    Label19->setObjectName(QStringLiteral("Label19"));
    Label19->setFont(linkFont(14, true));
    Label19->setStyleSheet(QStringLiteral("color: red;"));
    Label19->setCursor(Qt::PointingHandCursor);
    // Mouse events of the statistics line and of the two link labels go to eventFilter.
    Label19->installEventFilter(this);
    Label16 = new QLabel(QStringLiteral("还原桌面"), Panel5);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label18 = new QLabel(QStringLiteral("更改外观"), Panel5);
    Label18->setObjectName(QStringLiteral("Label18"));
    for (QLabel *l : {Label16, Label18}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
}

// Recomputes every part from the current size. For example, at 984×716 the client area is at
// (153,81) and measures 831×611: 984−153 wide and 716−81−24 high.
void TForm1::layOutFrame()
{
    const int w = width();
    const int h = height();
    Panel1->setGeometry(0, 0, w, BannerHeight);
    // The close button is found by object name because no member holds it; it sits 26 pixels in
    // from the right edge.
    if (QWidget *close = Panel1->findChild<QWidget *>(QStringLiteral("CloseButton")))
        close->setGeometry(w - 26, 4, 22, 22);
    Panel3->setGeometry(0, BannerHeight, LeftBarWidth, h - BannerHeight);
    WebBrowser2->setGeometry(0, 0, LeftBarWidth, h - BannerHeight);
    Panel5->setGeometry(LeftBarWidth, h - BottomBarHeight, w - LeftBarWidth, BottomBarHeight);
    Label19->adjustSize();
    // Centred in the 24-pixel bar, so a label 16 pixels high sits at y 4.
    Label19->move(8, (BottomBarHeight - Label19->height()) / 2);
    Label16->adjustSize();
    Label18->adjustSize();
    // Label18 is right-aligned 10 pixels from the bar's end, and Label16 sits 14 pixels to its
    // left on the same line.
    Label18->move(Panel5->width() - Label18->width() - 10, (BottomBarHeight - Label18->height()) / 2);
    Label16->move(Label18->x() - Label16->width() - 14, Label18->y());
    const QRect client(LeftBarWidth, BannerHeight, w - LeftBarWidth, h - BannerHeight - BottomBarHeight);
    // Panels and views not yet built are skipped.
    for (QFrame *panel : {Panel11, Panel4, Panel9})
        if (panel)
            panel->setGeometry(client);
    if (Image20)
        Image20->setGeometry(0, 0, client.width(), client.height());
    if (WebBrowser1)
        WebBrowser1->setGeometry(0, 0, client.width(), client.height());
}

void TForm1::fillParent()
{
    // Without a parent, the 984×716 size from buildFrame stays.
    if (QWidget *p = parentWidget())
        setGeometry(p->rect());
    layOutFrame();
}

void TForm1::showPanel(QFrame *panel)
{
    // Exactly the given panel stays visible; a panel not in this list hides all three.
    for (QFrame *p : {Panel11, Panel4, Panel9})
        p->setVisible(p == panel);
    layOutFrame();
}

void TForm1::placeParts()
{
    const qen::IniFile setup = qen::IniFile::setup();
    for (const MovablePart &part : movableParts()) {
        // Parts are looked up by object name among Panel11's descendants, so the names in
        // movableParts must match those set in buildTodayPanel.
        auto *w = Panel11->findChild<QWidget *>(QString::fromLatin1(part.name));
        // A key that cannot be read leaves only its own coordinate at the design place.
        const int top = qen::desktop::savedCoordinate(setup, part.topKey).value_or(part.designTop);
        const int left = qen::desktop::savedCoordinate(setup, part.leftKey).value_or(part.designLeft);
        w->move(left, top);
    }
}

// Moves every movable part back to its design place and saves those places.
void TForm1::Label16Click()
{
    // Every part goes back to its place even when the places cannot be kept.
    qen::SettingsWriter setup(this, qen::IniFile::setup());
    for (const MovablePart &part : movableParts()) {
        auto *w = Panel11->findChild<QWidget *>(QString::fromLatin1(part.name));
        w->move(part.designLeft, part.designTop);
        qen::desktop::savePlace(setup, part, w->pos());
    }
}

// Maps a watched object to the widget that moves. A heading picture moves its frame, the phrase
// moves Panel10, a grid's viewport moves the grid, and any descendant of the calendar moves the
// calendar; anything else returns null.
QWidget *TForm1::partOf(QObject *watched) const
{
    if (watched == Image15)
        return Panel6;
    if (watched == Image19)
        return Panel7;
    if (watched == Image16)
        return Panel8;
    if (watched == Label2)
        return Panel10;
    for (qen::DataGrid *grid : {DBGridEh1, DBGridEh3, DBGridEh2})
        if (grid && watched == grid->viewport())
            return grid;
    for (QObject *o = watched; o && ChnCalendar1; o = o->parent())
        if (o == ChnCalendar1)
            return ChnCalendar1;
    return nullptr;
}

bool TForm1::dragEvent(QWidget *part, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Any button starts the drag; the part's own handling of the press goes on.
        m_dragPart = part;
        // The offset keeps the part from jumping under the pointer: a press at (110,60) on a part
        // at (100,50) keeps (10,10) for the whole drag.
        m_dragOffset = part->parentWidget()->mapFromGlobal(mouse->globalPosition().toPoint()) - part->pos();
        return false;
    case QEvent::MouseMove:
        if (m_dragPart == part && mouse->buttons() != Qt::NoButton) {
            part->move(part->parentWidget()->mapFromGlobal(mouse->globalPosition().toPoint()) - m_dragOffset);
            // The move is consumed while dragging, so the part's own move handling, such as a
            // grid's drag selection, does not run.
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (m_dragPart == part) {
            m_dragPart = nullptr;
            // Only parts listed in movableParts save their place, matched by object name when the
            // drag ends.
            for (const MovablePart &p : movableParts())
                if (part->objectName() == QLatin1String(p.name)) {
                    qen::SettingsWriter setup(this, qen::IniFile::setup());
                    qen::desktop::savePlace(setup, p, part->pos());
                }
        }
        return false;
    default:
        return false;
    }
}

void TForm1::Button1Click()
{
    // Each picture on its own: a missing one stays empty and the rest still load. A skin folder
    // name that is not a plain folder under QenSkin is not used at all.
    const QString skin = qen::Session::skinName();
    const bool usable = qen::desktop::isUsableSkinName(skin);
    // Returns the picture's size, which is empty when the file is missing or the skin name is not
    // usable; callers resize only when it is not empty.
    auto load = [usable](QLabel *label, const char *picture) {
        const QPixmap pixmap = usable ? QPixmap(qen::Session::skinPicture(QLatin1String(picture))) : QPixmap();
        label->setPixmap(pixmap);
        if (!pixmap.isNull())
            label->resize(pixmap.size());
        return pixmap.size();
    };
    load(Image13, "Form1.png");
    const QString leftBar = qen::desktop::skinFolder(skin) + QStringLiteral("/leftbar.html");
    // Without a usable skin or its leftbar.html, the left bar is emptied instead of keeping the
    // previous skin's page.
    if (usable && QFile::exists(leftBar))
        WebBrowser2->load(QUrl::fromLocalFile(leftBar));
    else
        WebBrowser2->setHtml(QString());
    for (auto [label, panel, picture] : {std::tuple{Image15, Panel6, "now_03.png"}, std::tuple{Image16, Panel8, "now_08.png"},
                                          std::tuple{Image19, Panel7, "now_06.png"}}) {
        const QSize size = load(label, picture);
        // A heading frame takes its picture's size; with no picture it keeps 238×38.
        if (!size.isEmpty()) {
            panel->resize(size);
            label->setGeometry(0, 0, size.width(), size.height());
        }
    }
    load(Image17, "Top.png");
}

void TForm1::trimHeap()
{
    // A pad of 0 leaves no extra free space untrimmed at the top of the heap.
    malloc_trim(0);
}

void TForm1::Timer1Timer()
{
    // Give freed memory back to the system, but only when the free heap grew since the last
    // time: an idle desktop's tick does next to nothing.
    const struct mallinfo2 info = mallinfo2();
    // m_heapAtLastTrim starts at 0, so the first tick with any free heap trims. After that, 5 MB
    // free now against 5 MB after the last trim skips, while 8 MB trims.
    if (info.fordblks <= m_heapAtLastTrim)
        return;
    trimHeap();
    m_heapAtLastTrim = mallinfo2().fordblks;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The timer is stopped so that no tick runs before the deferred delete.
    Timer1->stop();
    // Cleared now, so code that reaches the desktop through Form1 stops seeing it before it is
    // deleted.
    if (Form1 == this)
        Form1 = nullptr;
    // Not from inside its own close event.
    deleteLater();
}
