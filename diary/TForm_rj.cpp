/*
 * Builds and runs the sales diary window: a grid over the rj table of data/rjdata.mdb sits above
 * an editor for one entry, with a draggable strip between them. Showing the window,
 * double-clicking a row, pressing Enter in the grid or the modify button all reach Button5Click,
 * which loads the current row through loadCurrentEntry and records its qenid in m_loadedKey. The
 * add button empties the editor and sets save1 to "1". Any edit enables the save button, and
 * Button3Click then writes through writeEditor, either as a new row or as an update of the row
 * named by m_loadedKey. Closing while the save button is still enabled first offers to save
 * through the shared save dialog.
 */
#include "TForm_rj.h"
#include "gui/SuiteDateEdit.h"
#include "gui/FormBehaviour.h"

#include "data/DateText.h"
#include "data/FieldLabels.h"
#include "gui/DataGrid.h"
#include "gui/FormConventions.h"
#include "gui/MessageBoxes.h"
#include "gui/TForm_save.h"
#include "store/Dataset.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

// Set by the constructor and cleared by the destructor only while it still points at that same
// instance.
TForm_rj *Form_rj = nullptr;

namespace {
// The list panel's starting fixed height; the drag in eventFilter and the toggle button change it
// later.
constexpr int kPanelHeight = 113;
// The lowest height a drag can give the list panel.
constexpr int kMinPanelHeight = 40;

// Looks the column up in rj's column list by case-insensitive name and returns its declared
// maximum length. Callers apply only a positive result, so an unknown column or a reported 0
// leaves the editor unlimited.
int maxLengthOf(qen::Connection &conn, const QString &column)
{
    for (const auto &c : conn.columns(QStringLiteral("rj")))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.maxLength;
    return 0;
}

// Loading an entry or emptying the editor must not count as a change when nothing differs.
void setTextIfDifferent(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

void setTextIfDifferent(QPlainTextEdit *edit, const QString &text)
{
    if (edit->toPlainText() != text)
        edit->setPlainText(text);
}
} // namespace

TForm_rj::TForm_rj(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_rj"));
    setWindowTitle(QStringLiteral("销售日记"));
    // The connection is opened before any dataset uses it; a failure here throws out of the
    // constructor, and main reports it.
    ADOConnection1.open(QStringLiteral("data/rjdata.mdb"));
    rj = new qen::Dataset(&ADOConnection1, QStringLiteral("rj"), this);
    qen::FieldLabels::apply(rj, QStringLiteral("rjdata"), QStringLiteral("rj"));
    // Newest date first; entries of one day newest first; a date that cannot be read goes last.
    rj->setCommandText(QStringLiteral("select * from rj order by ") + qen::DateText::sortKey(QStringLiteral("rjdate"))
                       + QStringLiteral(" desc, qenid desc"));
    // Runs the ordered select, so the grid built next shows rows newest first.
    rj->open();
    buildWindow();
    // Set last, so a constructor that throws earlier never leaves the global pointing at a
    // half-built window.
    Form_rj = this;
}

TForm_rj::~TForm_rj()
{
    // Deleting an older window after a newer one has taken the global leaves the newer one in
    // place.
    if (Form_rj == this)
        Form_rj = nullptr;
}

void TForm_rj::buildWindow()
{
    resize(641, 448);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // The panel has a fixed height; only the splitter drag and the toggle change how much room the
    // list gets.
    Panel2->setFixedHeight(kPanelHeight);
    DBGrid1 = new qen::DataGrid(Panel2);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The weather keeps its ten characters; the space right of it stays empty.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // Widths are given in characters: 10 for the date, 50 for the title and 10 for the weather.
    DBGrid1->setDataset(rj, {qen::GridColumn::chars(QStringLiteral("rjdate"), QStringLiteral("日期"), 10),
                             qen::GridColumn::chars(QStringLiteral("title"), QStringLiteral("标题"), 50),
                             qen::GridColumn::chars(QStringLiteral("xq"), QStringLiteral("天气情况"), 10)});
    Button1 = new QPushButton(QStringLiteral("(&A)添加"), Panel2);
    Button6 = new QPushButton(QStringLiteral("(&E)修改"), Panel2);
    Button2 = new QPushButton(QStringLiteral("(&D)删除"), Panel2);
    auto *listButtons = new QHBoxLayout;
    // The three list buttons share their setup: an object name, and auto-default off so that
    // focusing one does not make it a default button.
    for (auto [b, name] : {std::pair{Button1, "Button1"}, {Button6, "Button6"}, {Button2, "Button2"}}) {
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        listButtons->addWidget(b);
    }
    // The stretch keeps the buttons packed at the left.
    listButtons->addStretch();
    auto *panelLayout = new QVBoxLayout(Panel2);
    panelLayout->setContentsMargins(0, 0, 0, 2);
    panelLayout->setSpacing(2);
    panelLayout->addWidget(DBGrid1, 1);
    panelLayout->addLayout(listButtons);

    splitterTop = new QWidget(this);
    splitterTop->setObjectName(QStringLiteral("splitterTop"));
    // A 13-pixel strip with the split cursor stands in for a splitter bar; the filter installed
    // next routes its mouse events to eventFilter.
    splitterTop->setFixedHeight(13);
    splitterTop->setCursor(Qt::SplitVCursor);
    splitterTop->installEventFilter(this);
    speedbuttonTop = new QPushButton(splitterTop);
    speedbuttonTop->setObjectName(QStringLiteral("speedbuttonTop"));
    speedbuttonTop->setFlat(true);
    speedbuttonTop->setFixedSize(50, 13);
    // The toggle shows a normal arrow, so only the bare strip around it signals dragging.
    speedbuttonTop->setCursor(Qt::ArrowCursor);
    // "▲" while the list is shown, "▼" while it is hidden; speedbuttonTopClick keeps the arrow in
    // step.
    speedbuttonTop->setText(QStringLiteral("▲"));
    auto *splitterLayout = new QHBoxLayout(splitterTop);
    splitterLayout->setContentsMargins(0, 0, 0, 0);
    // Stretches on both sides centre the toggle in the strip.
    splitterLayout->addStretch();
    splitterLayout->addWidget(speedbuttonTop);
    splitterLayout->addStretch();

    auto *header = new QHBoxLayout;
    auto *titleLabel = new QLabel(QStringLiteral(" 标题："), this);
    title = new QLineEdit(this);
    title->setObjectName(QStringLiteral("title"));
    title->setFixedWidth(263);
    // A typed title can never be longer than the column the store declares for it.
    if (const int n = maxLengthOf(ADOConnection1, QStringLiteral("title")); n > 0)
        title->setMaxLength(n);
    auto *dateLabel = new QLabel(QStringLiteral(" 日期："), this);
    DateTimePicker1 = qen::makeDateEdit(this, "DateTimePicker1");
    auto *weatherLabel = new QLabel(QStringLiteral("天气："), this);
    xq = new QComboBox(this);
    xq->setObjectName(QStringLiteral("xq"));
    // The weather can be picked or typed; NoInsert keeps typed text out of the list, and
    // writeEditor still saves it through currentText.
    xq->setEditable(true);
    xq->setInsertPolicy(QComboBox::NoInsert);
    xq->addItems({QStringLiteral("晴"), QStringLiteral("阴"), QStringLiteral("多云"), QStringLiteral("雨"),
                  QStringLiteral("暴雨"), QStringLiteral("雪")});
    // A fresh window starts on the first weather choice.
    xq->setCurrentIndex(0);
    // The limit goes on the combo's line edit, where the text is typed.
    if (const int n = maxLengthOf(ADOConnection1, QStringLiteral("xq")); n > 0)
        xq->lineEdit()->setMaxLength(n);
    header->addWidget(titleLabel);
    header->addWidget(title);
    header->addWidget(dateLabel);
    header->addWidget(DateTimePicker1);
    header->addWidget(weatherLabel);
    header->addWidget(xq);
    header->addStretch();

    rjlr = new QPlainTextEdit(this);
    rjlr->setObjectName(QStringLiteral("rjlr"));
    rjlr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Button3 = new QPushButton(QStringLiteral("(&S)确定"), this);
    Button4 = new QPushButton(QStringLiteral("(&C)关闭"), this);
    // Hidden, but wired to the same slot as (&E)修改.
    Button5 = new QPushButton(this);
    Button5->hide();
    // Hidden label that holds the editor mode read by writeEditor; it starts in "1", the new-entry
    // mode.
    save1 = new QLabel(QStringLiteral("1"), this);
    save1->hide();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    for (auto [b, name] : {std::pair{Button3, "Button3"}, {Button4, "Button4"}, {Button5, "Button5"}}) {
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    save1->setObjectName(QStringLiteral("save1"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(Panel2);
    layout->addWidget(splitterTop);
    layout->addLayout(header);
    layout->addWidget(rjlr, 1);
    layout->addLayout(bottom);

    // (&S)确定 is the editor's default button: Enter in the title, date or weather saves.
    qen::pressOnEnter(this, Button3);
    // Escape clicks the close button, so it passes through closeEvent's unsaved-changes check like
    // any other close.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, Button4, &QPushButton::click);

    // The diary text and the weather were the only change handlers; a corrected title or date
    // must be savable too.
    connect(rjlr, &QPlainTextEdit::textChanged, this, &TForm_rj::rjlrChange);
    connect(xq, &QComboBox::editTextChanged, this, &TForm_rj::rjlrChange);
    connect(title, &QLineEdit::textChanged, this, &TForm_rj::rjlrChange);
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TForm_rj::rjlrChange);

    connect(Button1, &QPushButton::clicked, this, &TForm_rj::Button1Click);
    // The modify button, the hidden button, a double-click and Enter in the grid all load the
    // current row through Button5Click.
    connect(Button6, &QPushButton::clicked, this, &TForm_rj::Button5Click);
    connect(Button5, &QPushButton::clicked, this, &TForm_rj::Button5Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TForm_rj::Button5Click);
    connect(DBGrid1, &qen::DataGrid::enterPressed, this, &TForm_rj::DBGrid1KeyPress);
    connect(Button3, &QPushButton::clicked, this, &TForm_rj::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_rj::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TForm_rj::Button4Click);
    connect(speedbuttonTop, &QPushButton::clicked, this, &TForm_rj::speedbuttonTopClick);
}

void TForm_rj::showEvent(QShowEvent *event)
{
    // Only shows the program asks for are handled here; spontaneous ones, such as restoring from
    // the taskbar, neither re-centre the window nor reload the editor.
    if (!event->spontaneous()) {
        if (QScreen *s = screen()) {
            // The window's frame is centred on the available area of the screen it is on.
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
        FormShow();
    }
    QWidget::showEvent(event);
}

void TForm_rj::FormShow()
{
    // Loads the current row, and then disables saving in every case. This covers an empty table,
    // where Button5Click returns early, and a row whose unreadable date threw after its texts had
    // already enabled the button.
    Button5Click();
    Button3->setEnabled(false);
}

void TForm_rj::rjlrChange()
{
    // Any change to the title, date, weather or text marks the editor as unsaved.
    Button3->setEnabled(true);
}

void TForm_rj::Button1Click()
{
    // The next save appends a new row instead of updating the loaded one.
    save1->setText(QStringLiteral("1"));
    // Clearing fires the change handlers only when there was text, which enables saving. The date
    // and weather keep their previous values for the new entry.
    setTextIfDifferent(rjlr, QString());
    setTextIfDifferent(title, QString());
    // Adding stays disabled until a save succeeds; Button3Click turns it back on.
    Button1->setEnabled(false);
    // The new entry is typed at once, starting with its title.
    title->setFocus(Qt::OtherFocusReason);
}

void TForm_rj::Button5Click()
{
    // Switches to edit mode before the empty check. With no rows, m_loadedKey finds nothing in
    // writeEditor, so a save still appends.
    save1->setText(QStringLiteral("2"));
    if (rj->recordCount() == 0)
        return;
    try {
        // A row with an unreadable date has its texts loaded and then reports the error; the
        // picker keeps its previous date.
        loadCurrentEntry();
    } catch (const std::exception &e) {
        qen::MessageBoxes::error(this, QString::fromUtf8(e.what()));
    }
}

void TForm_rj::loadCurrentEntry()
{
    // The key is taken before the fields, so even when the date later proves unreadable, a save
    // goes to this row.
    m_loadedKey = rj->fieldText(QStringLiteral("qenid"));
    setTextIfDifferent(rjlr, rj->fieldText(QStringLiteral("rjlr")));
    setTextIfDifferent(title, rj->fieldText(QStringLiteral("title")));
    xq->setEditText(rj->fieldText(QStringLiteral("xq")));
    const QString stored = rj->fieldText(QStringLiteral("rjdate"));
    const QDate date = qen::DateText::parse(stored);
    // The message quotes the stored text; the picker is left unchanged.
    if (!date.isValid())
        throw std::runtime_error(QStringLiteral("“%1”不是有效的日期").arg(stored).toStdString());
    DateTimePicker1->setDate(date);
    // Loading fired the change handlers; disabling saving last means a row that was loaded and
    // left unchanged does not count as unsaved.
    Button3->setEnabled(false);
}

void TForm_rj::DBGrid1KeyPress()
{
    // Enter in the grid acts like a double-click.
    Button5Click();
}

void TForm_rj::Button3Click()
{
    // An entry with an empty text is refused even if a title was typed. Saving is disabled so that
    // closing does not ask again, and the cursor goes to the text.
    if (rjlr->toPlainText().isEmpty()) {
        qen::MessageBoxes::plain(this, QStringLiteral("请输入日记内容"));
        Button3->setEnabled(false);
        rjlr->setFocus();
        return;
    }
    // When this returns true, the date was refused and nothing is written.
    if (qen::SuiteDateEdit::refuseImpossibleDates(this, Button3))
        return;
    try {
        writeEditor();
    } catch (const std::exception &e) {
        // Cancel drops the half-written append or edit, so the dataset does not stay in that
        // state. The save button stays enabled, so the user can retry.
        rj->cancel();
        qen::MessageBoxes::error(this, QString::fromUtf8(e.what()));
        return;
    }
    Button3->setEnabled(false);
    Button1->setEnabled(true);
}

void TForm_rj::writeEditor()
{
    // A new row also gets the current time: "H:mm:ss" gives, for example, "9:05:07", with the hour
    // unpadded and the minutes and seconds two digits each.
    if (save1->text() == QLatin1String("1")) {
        rj->append();
        rj->setField(QStringLiteral("rjtime"), QTime::currentTime().toString(QStringLiteral("H:mm:ss")));
    } else if (!m_loadedKey.isEmpty() && rj->locate(QStringLiteral("qenid"), m_loadedKey)) {
        rj->edit();
    } else {
        // Nothing loaded (an empty diary), or the loaded entry was deleted meanwhile: the text
        // becomes an entry of its own instead of overwriting another one.
        rj->append();
    }
    // Both branches write the same four fields; the date goes through DateText::format, the same
    // text form that loadCurrentEntry parses.
    rj->setField(QStringLiteral("rjlr"), rjlr->toPlainText());
    rj->setField(QStringLiteral("xq"), xq->currentText());
    rj->setField(QStringLiteral("title"), title->text());
    rj->setField(QStringLiteral("rjdate"), qen::DateText::format(DateTimePicker1->date()));
    rj->post();
    // From now on the editor holds the entry just written: a corrected text updates it instead
    // of adding a copy. The list shows it where its date puts it.
    rj->reopenOnCurrent(QStringLiteral("qenid"));
    // The key is read back from the reopened current row, so a newly appended row's assigned qenid
    // becomes the target of later saves.
    m_loadedKey = rj->fieldText(QStringLiteral("qenid"));
    save1->setText(QStringLiteral("2"));
}

void TForm_rj::Button2Click()
{
    try {
        // Deleting leaves the editor alone; if it held the deleted row, writeEditor's locate fails
        // and a later save appends instead.
        qen::ConfirmDelete(rj);
    } catch (const std::exception &e) {
        qen::MessageBoxes::error(this, QString::fromUtf8(e.what()));
    }
}

void TForm_rj::Button4Click()
{
    // Goes through closeEvent, which asks about unsaved edits.
    close();
}

// "(&C)关闭", the close box and Alt+F4 all ask about unsaved edits; whatever the answer, the
// window closes.
void TForm_rj::closeEvent(QCloseEvent *event)
{
    // Asks only when there are unsaved edits and the shared save dialog exists; an answer of 1
    // saves. Button3Click may still refuse, for example an empty text, and the window closes
    // regardless.
    if (Button3->isEnabled() && Form_save && Form_save->exec() == 1)
        Button3Click();
    QWidget::closeEvent(event);
}

void TForm_rj::speedbuttonTopClick()
{
    // Hides or shows the list; the layout gives the freed height to the diary text, which has
    // stretch 1.
    Panel2->setVisible(!Panel2->isVisible());
    speedbuttonTop->setText(Panel2->isVisible() ? QStringLiteral("▲") : QStringLiteral("▼"));
}

// Dragging the strip under the list changes the list's height, as a splitter does.
bool TForm_rj::eventFilter(QObject *watched, QEvent *event)
{
    // While the list is hidden, the strip ignores drags and events pass straight on.
    if (watched == splitterTop && Panel2->isVisible()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton) {
                // Records the global starting point and height, and consumes the press so nothing
                // else reacts to it.
                m_dragStartY = int(me->globalPosition().y());
                m_dragStartHeight = Panel2->height();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            // m_dragStartY is -1 whenever no left-button drag is in progress.
            if (m_dragStartY >= 0) {
                const int dy = int(static_cast<QMouseEvent *>(event)->globalPosition().y()) - m_dragStartY;
                // The height is clamped between 40 and the window height minus 120. With a
                // 448-pixel window the maximum is 328: starting at 113, a 300-pixel drag down
                // stops at 328, and a 100-pixel drag up stops at 40. std::max keeps the upper
                // bound at least 40 in a window under 160 pixels, as std::clamp requires.
                const int maxHeight = height() - 120;
                Panel2->setFixedHeight(std::clamp(m_dragStartHeight + dy, kMinPanelHeight, std::max(kMinPanelHeight, maxHeight)));
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // Ends the drag; the release is not consumed.
            m_dragStartY = -1;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
