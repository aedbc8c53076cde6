/*
 * Builds the dossier dialog: one scrolling tab page per title, each holding a form layout with an
 * optional heading, then the answer controls placed by addAnswers. The tab widget is widened to
 * fit its whole tab row and the buttons are placed from that width. OK checks the company name and
 * the dates, then clicks the hidden Button3, which closes with result 1; any change to an answer
 * enables OK.
 */
#include "TForm_jzls.h"

#include "DossierFields.h"
#include "data/TDATA1.h"
#include "gui/SuiteDateEdit.h"
#include "gui/FormBehaviour.h"
#include "gui/FormConventions.h"
#include "gui/InputLimits.h"
#include "gui/MessageBoxes.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

TForm_jzls *Form_jzls = nullptr;

TForm_jzls::TForm_jzls(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form_jzls"));
    setWindowTitle(QStringLiteral("竞争对手资料"));
    setClientSize(600, 470);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 584, 416);
    // All twelve tabs in view: the dialog is as wide as its tab row needs.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideNone);
    QList<QWidget *> pages;
    const QStringList titles = qen::Dossier::pageTitles();
    for (int i = 0; i < titles.size(); ++i) {
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *content = new QWidget;
        auto *form = new QFormLayout(content);
        const QString heading = qen::Dossier::pageHeading(i);
        if (!heading.isEmpty())
            form->addRow(new QLabel(heading));
        scroll->setWidget(content);
        PageControl1->addTab(scroll, titles[i]);
        // The content widget, not the scroll area, is the page handed on, since its form layout is
        // the one addAnswers adds rows to.
        pages << content;
    }
    addAnswers(pages);
    // At least 584, otherwise the tab row's preferred width plus 8: a row wanting 700 gives 708, a
    // 724-wide client and buttons at 558 and 641; a smaller row keeps 584, with buttons at 434 and
    // 517.
    const int width = qMax(584, PageControl1->tabBar()->sizeHint().width() + 8);
    setClientSize(width + 16, 470);
    PageControl1->setGeometry(8, 8, width, 416);

    Button1 = addButton("Button1", QStringLiteral("(&S)确定"), {width - 150, 436, 75, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)关闭"), {width - 67, 436, 75, 25});
    Button3 = addButton("Button3", QString(), {0, 0, 0, 0});
    Button3->hide();
    setCancelButton(Button2);
    setDefaultButton(Button1);

    connect(Button1, &QPushButton::clicked, this, &TForm_jzls::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm_jzls::Button2Click);
    connect(Button3, &QPushButton::clicked, this, [this] { done(1); });
    // m_fields exists only once addAnswers has run, so this must follow it.
    qen::onAnyChange(this, m_fields->controls(), [this] { jzcomnameChange(); });
    Form_jzls = this;
}

void TForm_jzls::addAnswers(const QList<QWidget *> &pages)
{
    m_fields = std::make_unique<qen::RecordControls>(qen::Dossier::fields());
    for (const qen::FieldSpec &f : qen::Dossier::fields()) {
        QWidget *page = pages.at(f.page);
        QWidget *control = m_fields->create(f, page, qen::columnLength(DATA1->AC1, QStringLiteral("jzdata"), f.columnName()));
        if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
            memo->setFixedHeight(54);
        auto *caption = new QLabel(f.captionText());
        // Long questions wrap in a column of their own; a short caption ("1.") sits beside its field.
        constexpr int QuestionWidth = 220;
        if (caption->fontMetrics().horizontalAdvance(caption->text()) > QuestionWidth) {
            caption->setWordWrap(true);
            caption->setFixedWidth(QuestionWidth);
        }
        // The cast relies on the constructor having given each page's content a form layout.
        static_cast<QFormLayout *>(page->layout())->addRow(caption, control);
    }
}

TForm_jzls::~TForm_jzls()
{
    if (Form_jzls == this)
        Form_jzls = nullptr;
}

void TForm_jzls::prepareNew()
{
    m_fields->clear();
    // OK is disabled after clearing, so that any change handler fired while clearing cannot leave
    // it enabled.
    Button1->setEnabled(false);
}

void TForm_jzls::prepareEdit(const qen::FieldValues &row)
{
    // If setValues throws, OK keeps its earlier state.
    m_fields->setValues(row, qen::EmptyDate::Refused);
    Button1->setEnabled(false);
}

qen::FieldValues TForm_jzls::values() const
{
    return m_fields->values();
}

void TForm_jzls::Button1Click()
{
    auto *name = qobject_cast<QLineEdit *>(m_fields->control(QStringLiteral("jzcomname")));
    if (name->text().isEmpty()) {
        // OK stays enabled here, unlike the other record dialogs.
        qen::MessageBoxes::info(this, QStringLiteral("请输入公司名称"));
        // The dialog stays open with the name field brought into view.
        qen::revealField(name);
        return;
    }
    if (qen::SuiteDateEdit::refuseImpossibleDates(this))
        return;
    // Button3's handler ends the dialog with result 1.
    Button3->click();
}

void TForm_jzls::Button2Click()
{
    qen::AskSaveOnClose(this, Button1);
}

void TForm_jzls::jzcomnameChange()
{
    // Connected to every answer control, not only the company name.
    Button1->setEnabled(true);
}
