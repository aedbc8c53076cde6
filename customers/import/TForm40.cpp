/*
 * Shows a drawn picture of the expected sheet layout, lets the user choose a workbook, and imports
 * its customers through CustomerSheetImport. Button1Click stores the chosen path, disables the
 * button, shows the wait notice Form41 and starts the single-shot Timer1. Timer1Timer then runs
 * the import with a progress callback that updates Form41 and pumps events. Afterwards it
 * re-enables the button, closes Form41 and reports success or the caught message. The m_importing
 * flag and the active timer together keep done() from closing the dialog from the click until the
 * import ends, and showing and closing the dialog open and close DATA1's custom dataset.
 */
#include "TForm40.h"
#include "CustomerSheetImport.h"
#include "TForm41.h"

#include "data/TDATA1.h"

#include <QApplication>

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

// Set by the constructor; the destructor clears it only while it still points to this instance, so
// a newer dialog's registration survives an older one's destruction.
TForm40 *Form40 = nullptr;

TForm40::TForm40(QWidget *parent, qen::Connection *connection)
    : SuiteDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("Form40"));
    setWindowTitle(QStringLiteral("Excel导入"));
    setClientSize(658, 207);

    GroupBox1 = new QGroupBox(QStringLiteral("客户资料导入格式"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 12, 626, 100);
    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(9, 24, 608, 62);
    // The picture is painted once, at the label's size, so the label's geometry has to be set
    // before this call.
    Image1->setPixmap(sheetPicture(Image1->size()));

    Button1 = addButton("Button1", QStringLiteral("选择导入文件"), {268, 140, 121, 33});
    connect(Button1, &QPushButton::clicked, this, &TForm40::Button1Click);


    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single shot, so each accepted click schedules exactly one import; Timer1Timer also stops it
    // before starting work.
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm40::Timer1Timer);

    Form40 = this;
}

TForm40::~TForm40()
{
    if (Form40 == this)
        Form40 = nullptr;
}

void TForm40::showEvent(QShowEvent *event)
{
    // Only a show requested by the program opens the dataset; spontaneous shows from the window
    // system skip FormShow.
    if (!event->spontaneous())
        FormShow();
    SuiteDialog::showEvent(event);
}

void TForm40::done(int result)
{
    // This covers both the one-second wait and the import itself; processEvents in the progress
    // callback still delivers input, so without it Escape could close the dialog and the dataset
    // mid-import.
    if (m_importing || Timer1->isActive())
        return;
    FormClose();
    SuiteDialog::done(result);
}

void TForm40::FormShow()
{
    if (DATA1)
        DATA1->custom->open();
}

void TForm40::FormClose()
{
    // The customer lists set their statement and open it again when next shown.
    if (DATA1)
        DATA1->custom->close();
}

void TForm40::Button1Click()
{
    // An empty result is taken as a cancel: the stored path, the button and the timer stay as they
    // were.
    const QString chosen = OpenDialog1.choose(this, m_fileName);
    if (chosen.isEmpty())
        return;
    m_fileName = chosen;
    Button1->setEnabled(false);
    if (Form41)
        Form41->show();
    // The notice paints before the import starts.
    Timer1->start();
}

void TForm40::Timer1Timer()
{
    Timer1->stop();
    // Set before any work so done() refuses to close while the progress callback pumps events.
    m_importing = true;
    QString failure;
    try {
        // The connection given to the constructor wins; otherwise the data module's AC1 is used,
        // which needs DATA1 to exist.
        qen::Connection &conn = m_connection ? *m_connection : DATA1->AC1;
        qen::CustomerSheetImport import(conn);
        import.setProgress([](int done, int total) {
            if (Form41)
                Form41->setProgress(done, total);
            // Lets Form41 repaint its bar between rows.
            QCoreApplication::processEvents();
        });
        import.run(m_fileName);
    } catch (const qen::CustomerImportError &e) {
        // The import's own error type is caught first for its user message; any other
        // std::exception falls back to its what() text.
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Both catch blocks fall through to here, so the flag and the button are reset on success and
    // on failure alike.
    m_importing = false;
    Button1->setEnabled(true);
    // The stay-on-top notice goes first: it would cover the result box and its OK.
    if (Form41)
        Form41->close();
    if (failure.isEmpty()) {
        // With a direct connection the lists reload before the modal message box appears.
        emit customersImported();
        notice(QStringLiteral("提示"), QStringLiteral("导入EXCEL成功!"));
    } else {
        notice(QStringLiteral("警告"), QStringLiteral("批量导入EXCEL失败!\n\n") + failure);
    }
}

void TForm40::notice(const QString &title, const QString &text)
{
    // Both outcomes use the Warning icon; plain text keeps a message with markup-like characters
    // shown literally.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ImportNotice"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The expected sheet: column letters A to H over the eight headings in their usual order.
QPixmap TForm40::sheetPicture(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    const int rowHeader = 28;
    // Three equal rows: letters, headings beside row number 1, and a blank row 2; Image1's 62
    // pixels give rows of 20 with 2 pixels left below.
    const int rowHeight = size.height() / 3;
    const int cols = int(qen::CustomerSheetImport::headings().size());
    // Columns share the width left after the row-number strip and one pixel for the right edge:
    // 608 wide with eight headings gives (608 - 28 - 1) / 8 = 72.375.
    const double colWidth = double(size.width() - rowHeader - 1) / cols;
    p.fillRect(0, 0, size.width(), rowHeight, QColor(0xE8, 0xE8, 0xE8));
    p.fillRect(0, 0, rowHeader, size.height(), QColor(0xE8, 0xE8, 0xE8));
    p.setPen(QColor(0x9E, 0x9E, 0x9E));
    for (int r = 0; r <= 3; ++r)
        p.drawLine(0, std::min(r * rowHeight, size.height() - 1), size.width(), std::min(r * rowHeight, size.height() - 1));
    p.drawLine(0, 0, 0, size.height());
    for (int c = 0; c <= cols; ++c) {
        // Each x is truncated from c times the fractional width, so rounding never accumulates:
        // with 72.375 the last line is at 28 + 579 = 607, the right edge.
        const int x = rowHeader + int(c * colWidth);
        p.drawLine(x, 0, x, size.height());
    }
    p.setPen(Qt::black);
    for (int r = 1; r <= 2; ++r)
        p.drawText(QRect(0, r * rowHeight, rowHeader, rowHeight), Qt::AlignCenter, QString::number(r));
    for (int c = 0; c < cols; ++c) {
        const QRect letter(rowHeader + int(c * colWidth), 0, int(colWidth), rowHeight);
        p.drawText(letter, Qt::AlignCenter, QString(QChar(u'A' + c)));
        p.drawText(letter.translated(0, rowHeight), Qt::AlignCenter,
                   qen::CustomerSheetImport::headings().at(c).caption);
    }
    return pm;
}
