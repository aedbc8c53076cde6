// The card view of the customer desktop: fifteen photo cards per page, the pager, the card
// menu and the skin pictures.
#include "TFormCh_list.h"

#include "CustomerPhotos.h"
#include "data/TDATA1.h"
#include "gui/TForm_delect.h"
#include "gui/WindowsColor.h"
#include "session/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWheelEvent>

namespace {
// The size of one card's background and selection frame.
constexpr int kSlotWidth = 123;
constexpr int kSlotHeight = 143;
// Passed to windowsColor for the name under the pointer.
const quint32 kHighlight = 8041703;

// A skin picture; skins made on the other platform may differ in letter case.
QPixmap readPicture(const QString &path)
{
    QString file = path;
    // When the exact path does not exist, the folder is scanned for a name that differs only in
    // letter case. If several match, the last one listed is used.
    if (!QFileInfo::exists(file)) {
        const QFileInfo info(path);
        for (const QString &entry : info.dir().entryList(QDir::Files))
            if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
                file = info.dir().filePath(entry);
    }
    QImageReader reader(file);
    // The format is taken from the file content, not its extension. A file that cannot be read
    // gives a null pixmap.
    reader.setDecideFormatFromContent(true);
    return QPixmap::fromImage(reader.read());
}

// Autodefault is off, as in the main form, so that Enter never presses a pager button.
QPushButton *pagerButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(geometry);
    return b;
}
} // namespace

void TFormCh_list::buildCards()
{
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(208, 102, 682, 466);
    // Mouse tracking lets the panel see moves with no button held, which Panel2MouseMove uses to
    // clear the hover style.
    Panel2->setMouseTracking(true);
    Panel2->installEventFilter(this);

    for (int k = 0; k < qen::CardPager::PageSize; ++k) {
        // Five columns 134 pixels apart and rows 146 pixels apart. For example, slot k = 7 is
        // column 2, row 1, at x = 274 and y = 148.
        const int x = 6 + (k % 5) * 134;
        const int y = 2 + (k / 5) * 146;
        const QString n = QString::number(k + 1);
        // Created bottom to top: background, selection frame, photo, name. The frame picture is a
        // whole card of its own, so it lies over the opaque background to be seen at all.
        shapeA[k] = new QLabel(Panel2);
        shapeA[k]->setObjectName(QStringLiteral("shape") + n + QStringLiteral("a"));
        shape[k] = new QLabel(Panel2);
        shape[k]->setObjectName(QStringLiteral("shape") + n);
        for (QLabel *l : {shape[k], shapeA[k]}) {
            l->setGeometry(x, y, kSlotWidth, kSlotHeight);
            l->setScaledContents(true);
            // Frames and backgrounds let mouse events through, so clicks land on the photo, the
            // name or the panel.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->hide();
        }
        image[k] = new QLabel(Panel2);
        image[k]->setObjectName(QStringLiteral("Image") + n);
        image[k]->setGeometry(x + 11, y + 10, 100, 100);
        image[k]->setScaledContents(true);
        nameLabel[k] = new QLabel(Panel2);
        // Named Label3 upward, so slot 0 is Label3.
        nameLabel[k]->setObjectName(QStringLiteral("Label%1").arg(k + 3));
        nameLabel[k]->setGeometry(x + 4, y + 116, kSlotWidth - 8, 18);
        nameLabel[k]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        for (QLabel *l : {image[k], nameLabel[k]}) {
            l->setCursor(Qt::PointingHandCursor);
            l->setMouseTracking(true);
            l->installEventFilter(this);
            l->hide();
        }
    }

    Button10 = pagerButton(Panel2, "Button10", QStringLiteral("<< 首页"), QRect(150, 440, 70, 24));
    Button11 = pagerButton(Panel2, "Button11", QStringLiteral("< 上一页"), QRect(224, 440, 70, 24));
    Edit3 = new QLineEdit(QStringLiteral("1"), Panel2);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setGeometry(298, 441, 40, 22);
    // Read-only; Button11Click and Button12Click read the current page back from it.
    Edit3->setReadOnly(true);
    Edit3->setAlignment(Qt::AlignCenter);
    Button12 = pagerButton(Panel2, "Button12", QStringLiteral("下一页 >"), QRect(342, 440, 70, 24));
    Button13 = pagerButton(Panel2, "Button13", QStringLiteral("末页 >>"), QRect(416, 440, 70, 24));
    Button15 = pagerButton(Panel2, "Button15", QStringLiteral("新客户"), QRect(590, 440, 70, 24));
    // Hidden 1×1 buttons that are clicked from code only: Button14 fills a page, Button16 opens
    // the right-clicked card, and Button17 loads the skin pictures.
    Button14 = pagerButton(Panel2, "Button14", QString(), QRect(0, 0, 1, 1));
    Button16 = pagerButton(Panel2, "Button16", QString(), QRect(0, 0, 1, 1));
    Button17 = pagerButton(Panel2, "Button17", QString(), QRect(0, 0, 1, 1));
    // Holds the qenid of the last right-clicked card, "0" until a card is right-clicked.
    Label19 = new QLabel(QStringLiteral("0"), Panel2);
    Label19->setObjectName(QStringLiteral("Label19"));
    for (QWidget *w : std::initializer_list<QWidget *>{Button14, Button16, Button17, Label19})
        w->hide();
    connect(Button10, &QPushButton::clicked, this, &TFormCh_list::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TFormCh_list::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TFormCh_list::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &TFormCh_list::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &TFormCh_list::Button14Click);
    connect(Button15, &QPushButton::clicked, this, &TFormCh_list::Button1Click);
    connect(Button16, &QPushButton::clicked, this, &TFormCh_list::Button16Click);
    connect(Button17, &QPushButton::clicked, this, &TFormCh_list::Button17Click);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N5 = PopupMenu2->addAction(QStringLiteral("新客户"));
    N5->setObjectName(QStringLiteral("N5"));
    N6 = PopupMenu2->addAction(QStringLiteral("查看"));
    N6->setObjectName(QStringLiteral("N6"));
    PopupMenu2->addSeparator();
    N8 = PopupMenu2->addAction(QStringLiteral("删除"));
    N8->setObjectName(QStringLiteral("N8"));
    connect(N5, &QAction::triggered, this, &TFormCh_list::Button1Click);
    // "View" clicks Button16, which opens the customer whose qenid is in Label19.
    connect(N6, &QAction::triggered, Button16, &QPushButton::click);
    connect(N8, &QAction::triggered, this, &TFormCh_list::N8Click);
}

void TFormCh_list::hideFrames()
{
    for (QLabel *frame : shape)
        frame->hide();
}

QPixmap TFormCh_list::cardPhoto(const qen::CustomerCard &card)
{
    // Photos are never overwritten (the profile refuses an existing name), so a picture read
    // once stays right; most customers share the two default pictures.
    const QString key = card.photo + QLatin1Char('\x1f') + QLatin1Char(card.male ? '1' : '0');
    auto cached = m_photoCache.constFind(key);
    if (cached != m_photoCache.constEnd())
        return *cached;
    QPixmap own = qen::CustomerPhotos::loadExact(card.photo);
    const bool found = !own.isNull();
    // A photo not found falls back to the default picture chosen by sex.
    QPixmap shown = found ? own : qen::CustomerPhotos::load(QString(), card.male);
    if (!shown.isNull())
        shown = shown.scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A photo missing now may be copied in later; only found ones are kept.
    if (found)
        m_photoCache.insert(key, shown);
    return shown;
}

void TFormCh_list::showCards()
{
    const QList<qen::CustomerCard> &cards = m_pager->cards();
    for (int k = 0; k < qen::CardPager::PageSize; ++k) {
        // Slots past the page's card count are hidden. With 7 cards, slots 7 to 14 disappear.
        const bool filled = k < cards.size();
        if (filled) {
            const qen::CustomerCard &card = cards.at(k);
            image[k]->setPixmap(cardPhoto(card));
            nameLabel[k]->setText(card.name);
            // The slot's selection frame carries the customer's qenid, which is read back on
            // double-click and right-click.
            shape[k]->setProperty("hint", card.qenid);
            shape[k]->setToolTip(QString());
        }
        shapeA[k]->setVisible(filled);
        image[k]->setVisible(filled);
        nameLabel[k]->setVisible(filled);
    }
    // The page number shown is the one the next and previous buttons read back.
    Edit3->setText(QString::number(m_pager->page()));
}

void TFormCh_list::Button14Click()
{
    m_pager->fill();
    showCards();
}

void TFormCh_list::Button10Click()
{
    // Within one command, the list read a moment ago is not read again.
    const bool fresh = m_batchDepth > 0 && m_readInBatch.contains(DATA1->custom1);
    if (m_batchDepth > 0 && !fresh)
        m_readInBatch.insert(DATA1->custom1, QString());
    hideFrames();
    m_pager->firstPage(!fresh);
    showCards();
}

void TFormCh_list::Button11Click()
{
    // The page is taken from the box before stepping. When no page lies beyond, the cards and
    // frames stay as they are.
    m_pager->setPage(Edit3->text().toInt());
    if (!m_pager->previousPage())
        return;
    hideFrames();
    showCards();
}

void TFormCh_list::Button12Click()
{
    m_pager->setPage(Edit3->text().toInt());
    if (!m_pager->nextPage())
        return;
    hideFrames();
    showCards();
}

void TFormCh_list::Button13Click()
{
    hideFrames();
    m_pager->lastPage();
    showCards();
}

void TFormCh_list::wheelEvent(QWheelEvent *event)
{
    // Scrolling down turns to the next page and scrolling up to the previous one; a purely
    // horizontal wheel turns nothing.
    if (event->angleDelta().y() < 0)
        Button12Click();   // FormMouseWheelDown
    else if (event->angleDelta().y() > 0)
        Button11Click();   // FormMouseWheelUp
    event->accept();
}

void TFormCh_list::openCustomerByKey(const QString &qenid)
{
    // The grid's dataset is reread with the one customer; the summary opens only when that
    // customer still exists.
    reload(DATA1->custom, qen::CustomerDeskQueries::byKey(qenid));
    if (DATA1->custom->recordCount() > 0)
        showCustomerSummary();
}

void TFormCh_list::cardDoubleClick(int slot)
{
    openCustomerByKey(shape[slot]->property("hint").toString());
}

void TFormCh_list::cardMouseDown(int slot, Qt::MouseButton button)
{
    // Selecting a card shows its frame and hides every other frame.
    for (int k = 0; k < qen::CardPager::PageSize; ++k)
        shape[k]->setVisible(k == slot);
    if (button == Qt::RightButton)
        Label19->setText(shape[slot]->property("hint").toString());
}

void TFormCh_list::cardMouseMove(int slot)
{
    QFont font = nameLabel[slot]->font();
    font.setUnderline(true);
    nameLabel[slot]->setFont(font);
    QPalette pal = nameLabel[slot]->palette();
    pal.setColor(QPalette::WindowText, qen::windowsColor(kHighlight));
    nameLabel[slot]->setPalette(pal);
}

void TFormCh_list::Panel2MouseMove(const QPoint &at)
{
    for (int k = 0; k < qen::CardPager::PageSize; ++k) {
        const QRect r = image[k]->geometry();
        // Every name whose photo rectangle does not contain the point loses its underline and
        // highlight colour.
        if (at.x() < r.left() || at.x() > r.left() + r.width() || at.y() < r.top() || at.y() > r.top() + r.height()) {
            QFont font = nameLabel[k]->font();
            font.setUnderline(false);
            nameLabel[k]->setFont(font);
            // The desktop colour of the other platform has no counterpart here: plain text colour.
            nameLabel[k]->setPalette(QPalette());
        }
    }
}

void TFormCh_list::Button16Click()
{
    openCustomerByKey(Label19->text());
}

void TFormCh_list::N8Click()
{
    // Reads the right-clicked customer into the grid's dataset, so remove deletes that row. A
    // customer already gone stops here.
    reload(DATA1->custom, qen::CustomerDeskQueries::byKey(Label19->text()));
    if (DATA1->custom->recordCount() == 0)
        return;
    // Deletes only when the confirmation dialog returns 1, then refreshes the tree and view.
    if (Form_delect->exec() != 1)
        return;
    DATA1->custom->remove();
    Button2Click();
}

void TFormCh_list::Button17Click()
{
    // Each picture on its own: one missing picture leaves only itself empty.
    const auto picture = [](const char *name) { return readPicture(qen::Session::skinPicture(QLatin1String(name))); };
    // Image17 is the notice picture and Image16 the header. The frame and background are shared by
    // all fifteen slots.
    Image17->setPixmap(picture("Lr.png"));
    Image16->setPixmap(picture("TopLoGo.png"));
    const QPixmap frame = picture("Topimage.png");
    const QPixmap background = picture("Downimage.png");
    // Without its frame picture a skin still marks the chosen card, with a plain border.
    const QString plainFrame = frame.isNull() ? QStringLiteral("border: 3px solid palette(highlight);") : QString();
    for (int k = 0; k < qen::CardPager::PageSize; ++k) {
        shape[k]->setPixmap(frame);
        // An empty style sheet also clears a border left by an earlier skin that had no frame
        // picture.
        shape[k]->setStyleSheet(plainFrame);
        shapeA[k]->setPixmap(background);
    }
}
