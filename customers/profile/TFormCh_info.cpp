/*
 * Builds the customer profile dialog: eight tabbed pages of controls made from the Customer field
 * table through RecordControls, plus a sex radio pair, a photo box and the OK and close buttons.
 * The nested Widgets class hands these controls to ProfileCopier, which fills and reads them, so
 * the form itself never touches the customer row. OK runs the profile checks and the date check,
 * then clicks the hidden Button1 to end the dialog with 1; the view-mode close ends it with 2. Any
 * input, a sex change or a new photo enables OK, and an enabled OK is what marks unsaved changes.
 */
#include "TFormCh_info.h"

#include "CustomerPhotos.h"
#include "ProfileChecks.h"
#include "data/TDATA1.h"
#include "gui/SuiteDateEdit.h"
#include "gui/FormBehaviour.h"
#include "gui/FormConventions.h"
#include "gui/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>

// Set by the constructor and cleared by the destructor only while it still points to that
// instance, so a later form is not left dangling.
TFormCh_info *FormCh_info = nullptr;

using qen::ProfileField;
using K = ProfileField::Kind;

namespace {
// Indexed by page number minus one in the constructor's loop over pages 1 to 8.
const char *const kPageCaptions[] = {"客户基本资料", "教育背景", "家庭", "业务背景资料",
                                     "特殊兴趣", "生活方式", "客户和你", "其他"};

// Page 1 in the order of the form's description: name, category, company, position, phones,
// fax, e-mail, sex, address, post code, native place, place, height, weight, features. Two
// fields a row, so that the required category and place are on screen when the form opens.
const char *const kFirstPageColumns[] = {"name", "nickname", "fl", "compname", "zhicheng", "phoneOffice",
                                         "phoneHome", "sj", "cz", "email", "sex", "compAdd", "homeAdd",
                                         "yb", "chushi", "jiguan", "high", "weight", "tezheng", "bornAdd"};
} // namespace

// The window's controls as the copier sees them.
class TFormCh_info::Widgets final : public qen::ProfileControls
{
public:
    explicit Widgets(TFormCh_info *form) : m_form(form) {}

    QString text(const ProfileField &f) const override { return m_form->m_fields.text(f); }
    void setText(const ProfileField &f, const QString &value) override { m_form->m_fields.setText(f, value); }
    void selectItem(const ProfileField &f, const QString &value) override { m_form->m_fields.selectItem(f, value); }
    QDate date(const ProfileField &f) const override { return m_form->m_fields.date(f); }
    void setDate(const ProfileField &f, const QDate &value) override { m_form->m_fields.setDate(f, value); }
    // Only sex1 is read: the two buttons share one parent box, so as auto-exclusive radio buttons
    // exactly one is checked once sex1 starts checked.
    bool isMale() const override { return m_form->sex1->isChecked(); }
    // Checking one button unchecks the other, so no explicit uncheck is needed.
    void setMale(bool male) override { (male ? m_form->sex1 : m_form->sex2)->setChecked(true); }
    QString photoName() const override { return m_form->Edit2->text(); }
    void setPhotoName(const QString &name) override { m_form->Edit2->setText(name); }
    // The sex passed to load is read from sex1 at call time, so setMale has to run before
    // showPhoto for the loaded row's sex to reach it.
    void showPhoto(const QString &name) override
    {
        m_form->Image1->setPixmap(qen::CustomerPhotos::load(name, m_form->sex1->isChecked()));
    }
    // Both combos are refilled from the data module's tables and set to their first item; only
    // jiguan gets the Place add-item.
    void fillLookups() override
    {
        qen::FillLookupCombo(m_form->jiguan, DATA1->city, QStringLiteral("city"), QStringLiteral("city"),
                             qen::LookupAddItem::Place);
        qen::FillLookupCombo(m_form->fl, DATA1->chfl, QStringLiteral("fl"), QStringLiteral("fl"));
        m_form->jiguan->setCurrentIndex(0);
        m_form->fl->setCurrentIndex(0);
    }
    // Edit shows OK and the save-prompting close; view shows only Button11, which sits at the same
    // place as BitBtn2, so exactly one close button is visible.
    void setMode(qen::ProfileMode mode) override
    {
        const bool view = mode == qen::ProfileMode::View;
        m_form->BitBtn1->setVisible(!view);
        // OK starts disabled in both modes, so a freshly filled profile counts as unchanged.
        m_form->BitBtn1->setEnabled(false);
        m_form->BitBtn2->setVisible(!view);
        m_form->Button11->setVisible(view);
    }

private:
    TFormCh_info *m_form;
};

TFormCh_info::TFormCh_info(QWidget *parent)
    : qen::SuiteDialog(parent)
{
    setObjectName(QStringLiteral("FormCh_info"));
    setWindowTitle(QStringLiteral("客户66档案与分析"));
    setClientSize(760, 560);

    // Created before the pages: the sex buttons' clicks set them.
    Edit1 = addEdit("Edit1", QRect(0, 0, 10, 10));
    Edit1->setText(QStringLiteral("logo.jpg"));
    Edit2 = addEdit("Edit2", QRect(0, 0, 10, 10));
    Edit3 = addEdit("Edit3", QRect(0, 0, 10, 10));
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->hide();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 744, 508);
    // buildPage also creates sex1, sex2, fl, jiguan, Image1 and Button2, so the connections below
    // must come after this loop or they would use unset pointers.
    for (int page = 1; page <= 8; ++page)
        PageControl1->addTab(buildPage(page), QString::fromUtf8(kPageCaptions[page - 1]));

    BitBtn1 = addButton("BitBtn1", QStringLiteral("(&S)确定"), QRect(560, 526, 90, 26));
    BitBtn2 = addButton("BitBtn2", QStringLiteral("(&C)关闭"), QRect(662, 526, 90, 26));
    Button11 = addButton("Button11", QStringLiteral("(&X)关 闭"), QRect(662, 526, 90, 26));
    Button11->hide();
    Button1 = addButton("Button1", QString(), QRect(0, 0, 10, 10));
    Button1->hide();
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCh_info::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCh_info::BitBtn2Click);
    connect(Button11, &QPushButton::clicked, this, &TFormCh_info::Button11Click);
    // The only path that ends the dialog with 1; BitBtn1Click reaches it by clicking Button1 after
    // every check has passed.
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    // BitBtn2 is the cancel button, so Esc goes through its save prompt unless keyPressEvent
    // swallows it in view mode.
    setCancelButton(BitBtn2);
    setDefaultButton(BitBtn1);

    // Every input of the pages marks the profile changed; so does choosing a photo (Edit1).
    qen::enableOkOnChange(BitBtn1, m_fields.controls() << Edit1);
    // toggled fires for the button turning off as well; reacting only to on means one sex change
    // calls exactly one handler once.
    connect(sex1, &QRadioButton::toggled, this, [this](bool on) { if (on) sex1Click(); });
    connect(sex2, &QRadioButton::toggled, this, [this](bool on) { if (on) sex2Click(); });
    // activated fires only on a user choice, not on setCurrentIndex, so fillLookups selecting the
    // first item adds nothing.
    connect(fl, &QComboBox::activated, this, &TFormCh_info::flClick);
    connect(jiguan, &QComboBox::activated, this, &TFormCh_info::jiguanClick);

    // Widgets dereferences the form's controls and the copier keeps a reference to it; m_widgets
    // is declared before m_copier, so it is destroyed after the copier.
    m_widgets = std::make_unique<Widgets>(this);
    m_copier = std::make_unique<qen::ProfileCopier>(*m_widgets);
    // Disabled after all the change tracking is connected, so the form opens with nothing to save.
    BitBtn1->setEnabled(false);
    FormCh_info = this;
}

TFormCh_info::~TFormCh_info()
{
    if (FormCh_info == this)
        FormCh_info = nullptr;
}

// Page 1 follows the fixed column list, every other page takes, in table order, each field whose
// page number matches.
QWidget *TFormCh_info::buildPage(int page)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("TabSheet%1").arg(page));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    QList<const ProfileField *> fields;
    if (page == 1) {
        for (const char *column : kFirstPageColumns)
            fields << qen::ProfileFields::byColumn(QString::fromLatin1(column));
    } else {
        for (const ProfileField &f : qen::ProfileFields::all())
            if (f.page == page)
                fields << &f;
    }
    // Page 1 holds two label-field pairs a row and the photo at the right; the others one pair.
    const int pairs = page == 1 ? 2 : 1;
    // With two pairs, the field columns 1 and 3 stretch while the label columns 0 and 2 keep their
    // width; the photo goes in column 4.
    for (int pair = 0; pair < pairs; ++pair)
        grid->setColumnStretch(pair * 2 + 1, 1);
    int row = 0;
    int pair = 0;
    // Example on page 1: name goes to row 0 columns 0 and 1, nickname to columns 2 and 3, then the
    // row ends; a memo met with pair at 1 first moves down a row, then spans columns 1 to 3
    // (pairs*2-1 = 3) and ends its own row.
    for (const ProfileField *f : fields) {
        QWidget *w = makeControl(*f, content);
        const bool wide = f->kind == K::Memo;
        if (wide && pair > 0) {
            ++row;
            pair = 0;
        }
        QLabel *label = nullptr;
        // An empty caption string means no label.
        if (f->caption[0]) {
            label = new QLabel(f->captionText(), content);
            label->setObjectName(QStringLiteral("Label_") + f->columnName());
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(label, row, pair * 2);
            grid->addWidget(w, row, pair * 2 + 1, 1, wide ? pairs * 2 - 1 : 1);
        } else {
            grid->addWidget(w, row, 0, 1, pairs * 2);   // the notes page: the memo alone
        }
        if (f->kind == K::CreationDate) {   // kept, never shown
            label->hide();
            w->hide();
        }
        // A memo always ends its row; otherwise the row ends after the second pair on page 1 and
        // after every pair elsewhere.
        if (wide || ++pair == pairs) {
            ++row;
            pair = 0;
        }
    }
    // A half-filled last row is counted, so the stretch row below lies under it and does not push
    // it apart.
    if (pair > 0)
        ++row;
    if (page == 1) {
        buildPhoto(content);
        // The photo box is found by its object name and spans rows 0 to 5 in the column right of
        // the two pairs (pairs*2 = 4), top-aligned.
        grid->addWidget(content->findChild<QWidget *>(QStringLiteral("PhotoBox")), 0, pairs * 2, 6, 1, Qt::AlignTop);
    }
    // Page 8 gets no stretch row: its single memo, 440 pixels high at least, takes the room.
    if (page != 8)
        grid->setRowStretch(row, 1);
    scroll->setWidget(content);
    return scroll;
}

QWidget *TFormCh_info::makeControl(const ProfileField &f, QWidget *parent)
{
    if (f.kind == K::Custom)
        return makeSexButtons(parent);   // the photo has a box of its own
    QWidget *w = m_fields.create(f, parent);
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setMinimumHeight(f.page == 8 ? 440 : 60);
    else if (auto *d = qobject_cast<QDateEdit *>(w)) {
        // Every date picker starts at firstUseDate, which is also what a row with an empty date
        // shows.
        d->setDate(qen::ProfileFields::firstUseDate());
        d->setFixedWidth(170);
    } else if (f.kind == K::Lookup)
        (f.columnName() == QLatin1String("fl") ? fl : jiguan) = static_cast<QComboBox *>(w);
    return w;
}

QWidget *TFormCh_info::makeSexButtons(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    sex1 = new QRadioButton(QStringLiteral("男"), box);
    sex1->setObjectName(QStringLiteral("sex1"));
    sex2 = new QRadioButton(QStringLiteral("女"), box);
    sex2->setObjectName(QStringLiteral("sex2"));
    // Checked before any toggled connection exists, so building the page runs no click handler.
    sex1->setChecked(true);
    row->addWidget(sex1);
    row->addWidget(sex2);
    row->addStretch();
    // Registered under these names so control() and the change tracking reach the two buttons like
    // any other column control.
    m_fields.add(QStringLiteral("sex1"), sex1);
    m_fields.add(QStringLiteral("sex2"), sex2);
    return box;
}

void TFormCh_info::buildPhoto(QWidget *page)
{
    auto *box = new QWidget(page);
    box->setObjectName(QStringLiteral("PhotoBox"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    Button2 = new QPushButton(QStringLiteral("添加照片"), box);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Without auto-default, focusing this button does not make it take Enter from BitBtn1, the
    // default button.
    Button2->setAutoDefault(false);
    Image1 = new QLabel(box);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(100, 100);
    // The label is fixed at 100 by 100 and scales any picture to that size.
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    column->addWidget(Button2);
    column->addWidget(Image1);
    connect(Button2, &QPushButton::clicked, this, &TFormCh_info::Button2Click);
}

void TFormCh_info::showDefaultPicture(bool male)
{
    // A sex click counts as a change: OK is enabled and the stored photo name becomes the default
    // for that sex, shown from exactly that file.
    BitBtn1->setEnabled(true);
    Edit2->setText(qen::CustomerPhotos::defaultName(male));
    Image1->setPixmap(qen::CustomerPhotos::loadExact(Edit2->text()));
}

void TFormCh_info::sex1Click()
{
    showDefaultPicture(true);
}

void TFormCh_info::sex2Click()
{
    showDefaultPicture(false);
}

void TFormCh_info::BitBtn1Click()
{
    // Checks read control texts by name; the first failing check returns with its message shown at
    // its control and OK left as it was.
    const qen::ProfileCheck *failed =
        qen::ProfileChecks::firstFailure([this](const QString &name) { return m_fields.textOf(name); });
    if (failed) {
        qen::failCheck(BitBtn1, control(failed->controlName()), failed->messageText());
        return;
    }
    // Stops when a date picker holds a date that cannot be saved, again without ending the dialog.
    if (qen::SuiteDateEdit::refuseImpossibleDates(this, BitBtn1))
        return;
    Button1->click();
}

void TFormCh_info::BitBtn2Click()
{
    qen::AskSaveOnClose(this, BitBtn1);
}

void TFormCh_info::Button11Click()
{
    done(2);
}

void TFormCh_info::Button2Click()
{
    const QString chosen = OpenDialog1.choose(this);
    // Empty when the file dialog was cancelled; nothing changes then.
    if (chosen.isEmpty())
        return;
    QImageReader reader(chosen);
    // The format is taken from the bytes, not the extension, so a picture with a wrong extension
    // still reads.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // Nothing is copied into Image from a file that is no picture.
        qen::MessageBoxes::error(this, QStringLiteral("无法读取图片文件：") + chosen);
        return;
    }
    // What is shown and what is stored are always the same file: a picture that could not be
    // copied changes neither.
    QString name, failure;
    if (!qen::CustomerPhotos::copyIn(chosen, &name, &failure)) {
        qen::MessageBoxes::plain(this, !failure.isEmpty() ? failure
                                                          : QStringLiteral("添加失败，无法把图片“%1”复制到文件夹 Image。")
                                                                .arg(QFileInfo(chosen).fileName()));
        return;
    }
    // Edit1, Image1 and Edit2 change together and only after the copy succeeded; the Edit1 change
    // is what enables OK.
    Edit1->setText(chosen);
    Image1->setPixmap(QPixmap::fromImage(picture));
    Edit2->setText(name);
}

void TFormCh_info::flClick()
{
    // Runs on the user's choice in the category combo and passes it to AddLookupItem with the chfl
    // table.
    qen::AddLookupItem(fl, DATA1->chfl, QStringLiteral("fl"));
}

void TFormCh_info::jiguanClick()
{
    qen::AddLookupItem(jiguan, DATA1->city, QStringLiteral("city"));
}

void TFormCh_info::showEvent(QShowEvent *event)
{
    // Refreshed on every show, not only at construction.
    Edit3->setText(qen::CustomerPhotos::folder());
    qen::SuiteDialog::showEvent(event);
}

void TFormCh_info::keyPressEvent(QKeyEvent *event)
{
    // Esc closes only through the visible close button; in view mode it does nothing.
    if (event->key() == Qt::Key_Escape && !BitBtn2->isVisible()) {
        event->accept();
        return;
    }
    qen::SuiteDialog::keyPressEvent(event);
}
