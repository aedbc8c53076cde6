// The desktop's links: the left bar's commands, the web panel's knowledge link, the function
// map with its hover highlighting.
#include "TForm1.h"

#include "DesktopLinks.h"
#include "DesktopWebPage.h"
#include "TForm7.h"

#include "data/TDATA1.h"
#include "gui/DesktopOpener.h"
#include "gui/MessageBoxes.h"
#include "gui/ProgramLauncher.h"
#include "store/Dataset.h"
#include "TFormCh_list.h"
#include "deals/TForm_gmcplist.h"
#include "visits/TFormtx_list.h"
#include "TForm_chfk.h"
#include "TForm_qt.h"
#include "TFormCP_info.h"
#include "TFormCP_list.h"
#include "TFormCompany_info.h"
#include "TFormSScript_list.h"
#include "TForm_jzlist.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The skin chooser's open function lives in a function-local static. It starts empty,
// setSkinChooser replaces it, and Label18Click calls it only when it is set.
std::function<void()> &skinChooser()
{
    static std::function<void()> open;
    return open;
}

// Draws a 64 by 64 transparent picture holding a rounded square in the item's colour. The
// caption's first character sits centred on it in white bold 28-pixel type, and an empty caption
// leaves the square blank.
QPixmap iconPicture(const QString &caption, const QColor &colour)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, caption.left(1));
    return pixmap;
}


} // namespace

void TForm1::setSkinChooser(std::function<void()> open)
{
    // A later call overrides the earlier function; TForm_HMD passes an empty one when its
    // registered dialog is destroyed.
    skinChooser() = std::move(open);
}

const QColor &TForm1::hoverColour()
{
    static const QColor c(0xE7, 0xB4, 0x7A);   // 8041703
    return c;
}

const QColor &TForm1::captionColour()
{
    // The system's desktop-background colour.
    static const QColor c(0x3A, 0x6E, 0xA5);
    return c;
}

// Builds the function map on Panel4: fourteen icon and caption pairs over the background labels
// Image20 and Image13. Each pair lands in mapItems at the index of its row in defs, so the indices
// 7, 10 and 13 used below follow that row order.
void TForm1::buildFunctionMap()
{
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Image20 = new QLabel(Panel4);
    Image20->setObjectName(QStringLiteral("Image20"));
    Image20->setAutoFillBackground(true);
    QPalette pal = Image20->palette();
    pal.setColor(QPalette::Window, QColor(0xFA, 0xFB, 0xFE));
    Image20->setPalette(pal);
    Image13 = new QLabel(Panel4);
    Image13->setObjectName(QStringLiteral("Image13"));
    Image13->move(33, 8);

    // One map entry holds the caption text, the object names of caption and icon, and the icon's
    // top-left corner on Panel4. It also holds the member run on a left click, whether only the
    // icon runs it, and the icon's colour.
    struct Def {
        const char *caption, *captionName, *iconName;
        int left, top;
        void (TForm1::*action)();
        bool iconOnly;
        QColor colour;
    };
    const Def defs[14] = {
        {"客情管理", "Label3", "Image1", 64, 100, &TForm1::Label3Click, false, QColor(0x2F, 0x6F, 0xC0)},
        {"产品档案", "Label4", "Image2", 145, 100, &TForm1::Label4Click, false, QColor(0x3A, 0x9D, 0x5D)},
        {"竞争对手", "Label5", "Image3", 106, 211, &TForm1::Label5Click, false, QColor(0xC0, 0x4B, 0x3A)},
        {"公司信息", "Label14", "Image4", 64, 313, &TForm1::Label14Click, false, QColor(0x6A, 0x5A, 0xC0)},
        {"知识中心", "Label6", "Image5", 145, 313, &TForm1::Image5Click, true, QColor(0xD0, 0x8A, 0x20)},
        {"拜访计划", "Label7", "Image6", 289, 100, &TForm1::Label7Click, false, QColor(0x20, 0x8F, 0xA8)},
        {"日程提醒", "Label8", "Image8", 369, 100, &TForm1::Label8Click, false, QColor(0xA8, 0x5A, 0x20)},
        {"销售演练", "Label9", "Image7", 289, 313, &TForm1::Label9Click, false, QColor(0x50, 0x70, 0x90)},
        {"目标系统", "Label15", "Image14", 328, 211, &TForm1::Image14Click, false, QColor(0xC0, 0x30, 0x60)},
        {"自我激励", "Label17", "Image21", 369, 313, &TForm1::Label2DblClick, false, QColor(0xE0, 0x60, 0x30)},
        {"成交记录", "Label11", "Image12", 526, 100, &TForm1::Label11Click, false, QColor(0x30, 0x80, 0x40)},
        {"客户反馈", "Label12", "Image11", 608, 100, &TForm1::Label12Click, false, QColor(0x80, 0x40, 0xA0)},
        {"收支明细", "Label13", "Image9", 570, 211, &TForm1::Label13Click, false, QColor(0x20, 0x60, 0x80)},
        {"销售日记", "Label10", "Image10", 570, 313, &TForm1::Label10Click, false, QColor(0x90, 0x60, 0x30)},
    };
    QFont captionFont;
    captionFont.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    captionFont.setPixelSize(12);
    for (int i = 0; i < 14; ++i) {
        const Def &d = defs[i];
        const QString caption = QString::fromUtf8(d.caption);
        auto *icon = new QLabel(Panel4);
        icon->setObjectName(QString::fromLatin1(d.iconName));
        icon->setGeometry(d.left, d.top, 64, 64);
        icon->setPixmap(iconPicture(caption, d.colour));
        icon->setCursor(Qt::PointingHandCursor);
        auto *label = new QLabel(caption, Panel4);
        label->setObjectName(QString::fromLatin1(d.captionName));
        label->setFont(captionFont);
        label->adjustSize();
        // Centres the caption under its 64-pixel icon, 4 pixels below it. For the first entry at
        // (64, 100), a caption 48 pixels wide lands at (72, 168).
        label->move(d.left + (64 - label->width()) / 2, d.top + 68);
        label->setCursor(Qt::PointingHandCursor);
        // Both parts report pointer moves without a pressed button to this form's eventFilter,
        // which passes what it does not handle itself to mapEvent.
        for (QLabel *l : {icon, label}) {
            l->setMouseTracking(true);
            l->installEventFilter(this);
        }
        mapItems[size_t(i)] = {label, icon, d.action, d.iconOnly};
        resetCaption(label);
    }
    // The deals caption at index 10 starts in black. The first hover replaces that style sheet,
    // and later leaves restore the caption colour.
    if (QLabel *deals = mapItems[10].caption)
        deals->setStyleSheet(QStringLiteral("color: black;"));
    mapItems[7].icon->setToolTip(QStringLiteral("将成交细节在您心中完美预演。"));
    mapItems[13].icon->setToolTip(QStringLiteral("成功始于自我分析"));
    // The background labels track the pointer too, so moving off an icon onto them clears that
    // icon's caption highlight through Image20MouseMove.
    for (QLabel *l : {Image20, Image13}) {
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }
}

// Builds Panel9 with WebBrowser1, whose page asks WebBrowser1BeforeNavigate2 about each navigation
// and posts the user's real link clicks to webPanelLinkClicked. WebBrowser2 is wired here as well,
// so it must exist before this runs.
void TForm1::buildWebPanel()
{
    Panel9 = new QFrame(this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    m_webPanelPage = new qen::desktop::DesktopWebPage(
        [this](const QUrl &url, QWebEnginePage::NavigationType type, bool mainFrame) {
            return WebBrowser1BeforeNavigate2(url, int(type), mainFrame);
        },
        this);
    WebBrowser1 = new QWebEngineView(Panel9);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setPage(m_webPanelPage);
    m_webPanelPage->listenForUserLinkClicks([this](const QString &href) {
        // Acted on after the channel's own call has returned: the answer may open a modal box.
        QMetaObject::invokeMethod(this, [this, href] { webPanelLinkClicked(href); }, Qt::QueuedConnection);
    });
    // Addresses the browser cannot show itself (the suite's own link, mail links) reach the
    // desktop only through the page's listener for the user's clicks: the rule refuses every
    // navigation to them, however it was asked for.
    m_webPanelPage->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    // Pages show without scroll bars, frame or margin.
    for (QWebEngineView *view : {WebBrowser1, WebBrowser2})
        connect(view, &QWebEngineView::loadFinished, view, [view](bool ok) {
            // A failed load is left untouched, and the script tests document.body first so a page
            // without one is not changed.
            if (ok)
                view->page()->runJavaScript(QStringLiteral(
                    "if (document.body) { document.body.style.overflow='hidden';"
                    " document.body.style.border='none'; document.body.style.margin='0px'; }"));
        });
}

// Returns true to let WebBrowser2 load the address. An address that leftBarCommand turns into a
// command is cancelled instead, and the command runs through runLeftBarCommand once this call has
// returned.
bool TForm1::WebBrowser2BeforeNavigate2(const QUrl &url)
{
    const auto command = qen::desktop::leftBarCommand(qen::desktop::navigationAddress(url));
    if (!command)
        return true;
    // Run after the browser's own call has returned: a command may open a modal window.
    QMetaObject::invokeMethod(this, [this, c = *command] { runLeftBarCommand(c); }, Qt::QueuedConnection);
    return false;
}

// Command names come from leftBarCommand; a name not listed here falls through every branch and
// does nothing.
void TForm1::runLeftBarCommand(const QString &command)
{
    if (command == QLatin1String("today")) {
        showPanel(Panel11);
        runDayQueries(qen::desktop::DayVariant::TodayCommand);
    } else if (command == QLatin1String("flow")) {
        showPanel(Panel4);
    } else if (command == QLatin1String("customerdesktop")) {
        if (FormCh_list)
            FormCh_list->OpenCustomerDesk(QStringLiteral("Quenvar 客情桌面"));
    } else if (command == QLatin1String("ovmart")) {
        showPanel(Panel9);
        WebBrowser1->load(qen::desktop::productPageAddress());
    } else if (command == QLatin1String("yy")) {
        qen::MessageBoxes::plain(this, QStringLiteral("应用功能"));
    }
}

bool TForm1::WebBrowser1BeforeNavigate2(const QUrl &url, int navigationType, bool isMainFrame)
{
    Q_UNUSED(isMainFrame);
    // The suite's own link and mail links act only from the user's real click, which never
    // arrives here as a navigation (webPanelLinkClicked): whatever asks for them here, a script,
    // a timer, a redirect or a refresh, reaches nothing.
    if (qen::desktop::knowledgeLinkText(qen::desktop::navigationAddress(url)))
        return false;
    // The navigation type is reduced to a link-clicked flag, which webPanelNavigation weighs
    // together with the address. Anything it rates other than Load is refused.
    const bool linkClicked = navigationType == int(QWebEnginePage::NavigationTypeLinkClicked);
    return qen::desktop::webPanelNavigation(url, linkClicked) == qen::desktop::PanelNavigation::Load;
}

// Handles a link the user really clicked in the web panel. A knowledge link starts the knowledge
// centre. Any other address goes to webPanelNavigation as a click and opens only when it is rated
// Mail; everything else is ignored here.
void TForm1::webPanelLinkClicked(const QString &href)
{
    if (const auto text = qen::desktop::knowledgeLinkText(href)) {
        // Pages of the installed skin start the knowledge centre after their text; any other page
        // only after the user agreed.
        if (qen::desktop::isSkinPage(m_webPanelPage->url())) {
            qen::MessageBoxes::plain(this, *text);
        } else if (!qen::MessageBoxes::question(this, QStringLiteral("知识中心"),
                                                QStringLiteral("网页请求启动本机程序“知识中心”：\n%1\n\n是否启动？").arg(*text))) {
            return;
        }
        qen::ProgramLauncher::startOrTell(this, QStringLiteral("Knowledge"), QStringLiteral("知识中心"));
        return;
    }
    const QUrl url(href);
    if (qen::desktop::webPanelNavigation(url, true) == qen::desktop::PanelNavigation::Mail)
        qen::DesktopOpener::openMailLink(url);
}

// The check avoids calling an empty std::function, which would throw std::bad_function_call.
void TForm1::Label18Click()
{
    if (skinChooser())
        skinChooser()();
}

void TForm1::Label3Click()
{
    if (FormCh_list)
        FormCh_list->OpenCustomerDesk(QStringLiteral("Quenvar  客情桌面"));
}

// The cp table is requeried even when the list form is absent. When the form exists, its Button4
// is pressed before the list opens modally.
void TForm1::Label4Click()
{
    DATA1->cp->reopen(QStringLiteral("select * from cp"));
    if (!FormCP_list)
        return;
    FormCP_list->Button4->click();
    FormCP_list->exec();
}

void TForm1::Label5Click()
{
    DATA1->jzls->reopen(QStringLiteral("select * from jzdata"));
    if (Form_jzlist)
        Form_jzlist->exec();
}

void TForm1::Label14Click()
{
    qen::OpenCompanyInfo();
}

void TForm1::Image5Click()
{
    qen::ProgramLauncher::startOrTell(this, QStringLiteral("Knowledge"), QStringLiteral("知识中心"));
}

// The list's not-visited view reads the visits itself, also when the list was left on that view.
void TForm1::Label7Click()
{
    if (!Formtx_list)
        return;
    Formtx_list->Button8Click();
    Formtx_list->exec();
}

void TForm1::Label8Click()
{
    TForm_qt::openByDate();
}

void TForm1::Label9Click()
{
    DATA1->ss->reopen();
    if (FormSScript_list)
        FormSScript_list->exec();
}

// The deal list opens over every deal from allDealsSql, with FormCP_info's Button7 made visible
// first when that form exists.
void TForm1::Label11Click()
{
    if (FormCP_info)
        FormCP_info->Button7->setVisible(true);
    DATA1->gmcp->reopen(TDATA1::allDealsSql());
    if (Form_gmcplist)
        Form_gmcplist->exec();
}

void TForm1::Label12Click()
{
    TForm_chfk::openList();
}

void TForm1::Label13Click()
{
    qen::ProgramLauncher::start(QStringLiteral("Ferrobey"));
}

void TForm1::Label10Click()
{
    qen::ProgramLauncher::start(QStringLiteral("Jornalo"));
}

// Sets the hover look: the caption's font is copied, underlined and set back, and a style sheet
// gives the hover colour as a #rrggbb name.
void TForm1::highlightCaption(QLabel *caption)
{
    QFont f = caption->font();
    f.setUnderline(true);
    caption->setFont(f);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(hoverColour().name()));
}

void TForm1::resetCaption(QLabel *caption)
{
    QFont f = caption->font();
    f.setUnderline(false);
    caption->setFont(f);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(captionColour().name()));
}

// Takes a point in Panel4 coordinates while the pointer moves over the background. It clears the
// highlight of each caption whose icon does not contain the point, and a caption whose icon does
// contain it keeps its state.
void TForm1::Image20MouseMove(const QPoint &at)
{
    for (const MapItem &item : mapItems) {
        const QRect r = item.icon->geometry();
        // Bounds included.
        const bool inside = at.x() >= r.left() && at.x() <= r.left() + r.width() && at.y() >= r.top()
                            && at.y() <= r.top() + r.height();
        // For example, the icon at (64, 100) counts x from 64 to 128 and y from 100 to 164 as
        // inside, which reaches one pixel past its right and bottom edges.
        if (!inside)
            resetCaption(item.caption);
    }
}

// Hover and click handling for the function map, the last step of eventFilter. Only a mouse
// release on a map item returns true, consuming it whatever the button; every other event passes
// on.
bool TForm1::mapEvent(QObject *watched, QEvent *event)
{
    if (watched == Image20 || watched == Image13) {
        if (event->type() == QEvent::MouseMove) {
            auto *w = static_cast<QWidget *>(watched);
            // The event's position is relative to the label that saw it, and mapping it into
            // Panel4 makes it comparable with the icon geometries.
            Image20MouseMove(w->mapTo(Panel4, static_cast<QMouseEvent *>(event)->position().toPoint()));
        }
        return false;
    }
    for (const MapItem &item : mapItems) {
        const bool onCaption = watched == item.caption;
        if (!onCaption && watched != item.icon)
            continue;
        switch (event->type()) {
        case QEvent::MouseMove:
            highlightCaption(item.caption);
            break;
        case QEvent::Leave:
            // Leaving an icon keeps its caption highlighted. The highlight ends when the pointer
            // leaves the caption itself or moves over the background.
            if (onCaption)
                resetCaption(item.caption);
            break;
        case QEvent::MouseButtonRelease:
            // Only the left button runs the action. A release on the caption of the iconOnly entry
            // (知识中心) runs nothing, so that item starts only from its icon.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !(onCaption && item.iconOnly))
                (this->*item.action)();
            return true;
        default:
            break;
        }
        return false;
    }
    return false;
}

// Routes watched events in a fixed order: the parent's resize, then the four labels' clicks, then
// drag parts, and the function map last. An object matched earlier never reaches mapEvent.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        fillParent();
        return false;
    }
    if (watched == Label16 && event->type() == QEvent::MouseButtonRelease) {
        Label16Click();
        return true;
    }
    if (watched == Label18 && event->type() == QEvent::MouseButtonRelease) {
        Label18Click();
        return true;
    }
    if (watched == Label19 && event->type() == QEvent::MouseButtonRelease) {
        Image14Click();
        return true;
    }
    if (watched == Label2 && event->type() == QEvent::MouseButtonDblClick) {
        Label2DblClick();
        return true;
    }
    // A drag part sends only press, move and release to dragEvent; its other events pass on
    // without reaching mapEvent.
    if (QWidget *part = partOf(watched)) {
        const auto t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)
            return dragEvent(part, event);
        return false;
    }
    return mapEvent(watched, event);
}
