/*
 * Builds the modal document dialog with fixed geometry and keeps one global pointer to it in
 * Formch_file. The constructor sets that pointer, and the destructor clears it only while it still
 * names this instance. Callers fill the dialog with prepareNew or prepareEdit and then run it. Any
 * edit of the file, display name or note enables OK, which ends the dialog with result 1 through
 * the hidden Button4; close ends it with 2.
 */
#include "TFormch_file.h"

#include "DocumentStore.h"
#include "gui/DesktopOpener.h"
#include "gui/InputLimits.h"
#include "gui/MessageBoxes.h"
#include "settings/ProgramFolder.h"

#include <QDir>

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFormch_file *Formch_file = nullptr;

using qen::DocumentStore;

TFormch_file::TFormch_file(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Formch_file"));
    setWindowTitle(QStringLiteral("添加相关文档"));
    setClientSize(540, 222);

    Button5 = addButton("Button5", QStringLiteral("(&L)选择文件..."), {16, 14, 110, 25});
    Button1 = addButton("Button1", QStringLiteral("(&O)查看文件"), {134, 14, 90, 25});
    addLabel("Label1", QStringLiteral("文件"), {16, 54});
    Edit4 = addEdit("Edit4", {86, 50, 438, 21});
    Edit4->setEnabled(false);
    addLabel("Label2", QStringLiteral("原文件名"), {16, 82});
    Edit1 = addEdit("Edit1", {86, 78, 190, 21});
    Edit1->setEnabled(false);
    addLabel("Label3", QStringLiteral("自定义名称"), {286, 82});
    Edit3 = addEdit("Edit3", {356, 78, 168, 21});
    // The display name is capped at 50 characters and the note below at 255.
    Edit3->setMaxLength(50);
    addLabel("Label4", QStringLiteral("注释"), {16, 110});
    bz = new QPlainTextEdit(this);
    bz->setObjectName(QStringLiteral("bz"));
    bz->setGeometry(86, 106, 438, 68);
    bz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    qen::limitMemo(bz, 255);
    // Hidden and zero-sized, it is filled with the program folder on first show and read nowhere
    // else in this file.
    Edit2 = addEdit("Edit2", {0, 0, 0, 0});
    Edit2->hide();
    Button2 = addButton("Button2", QStringLiteral("(&S)确定"), {366, 186, 75, 25});
    Button3 = addButton("Button3", QStringLiteral("(&C)关闭"), {449, 186, 75, 25});
    Button4 = addButton("Button4", QString(), {0, 0, 0, 0});
    Button4->hide();
    setCancelButton(Button3);
    setDefaultButton(Button2);


    connect(Button5, &QPushButton::clicked, this, &TFormch_file::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &TFormch_file::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormch_file::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormch_file::Button3Click);
    // Button2Click reaches result 1 only through this hidden button, after checking that a file is
    // chosen.
    connect(Button4, &QPushButton::clicked, this, [this] { done(1); });
    connect(Edit3, &QLineEdit::textChanged, this, &TFormch_file::Edit4Change);
    connect(Edit4, &QLineEdit::textChanged, this, &TFormch_file::Edit4Change);
    connect(bz, &QPlainTextEdit::textChanged, this, &TFormch_file::Edit4Change);
    Formch_file = this;
}

TFormch_file::~TFormch_file()
{
    // A newer dialog may already have replaced the global, so only the instance it names clears
    // it.
    if (Formch_file == this)
        Formch_file = nullptr;
}

void TFormch_file::prepareNew()
{
    Edit1->clear();
    Edit3->clear();
    Edit4->clear();
    bz->clear();
    // Disabling comes last because the clear and setText calls above fire textChanged, and
    // Edit4Change would otherwise leave OK enabled.
    Button2->setEnabled(false);
}

void TFormch_file::prepareEdit(const QString &filedir, const QString &filename, const QString &note)
{
    Edit1->setText(DocumentStore::fileNamePart(filedir));
    Edit3->setText(filename);
    Edit4->setText(filedir);
    bz->setPlainText(note);
    Button2->setEnabled(false);
}

void TFormch_file::showEvent(QShowEvent *event)
{
    if (Edit2->text().isEmpty())
        Edit2->setText(qen::ProgramFolder::path() + QLatin1Char('/'));
    SuiteDialog::showEvent(event);
}

void TFormch_file::Button5Click()
{
    // Whatever the file chooser's result: a cancel brings back the file chosen before, and so
    // does a file whose name could not be stored exactly.
    if (const QString chosen = OpenDialog1.choose(this); !chosen.isEmpty()) {
        const QString refusal = DocumentStore::nameRefusal(QFileInfo(chosen).fileName());
        if (refusal.isEmpty())
            m_lastChosen = QDir::toNativeSeparators(chosen);
        else
            qen::MessageBoxes::plain(this, refusal);
    }
    // prepareNew and prepareEdit never reset m_lastChosen, so a cancelled chooser brings back the
    // last file accepted in any earlier use of the dialog. Before any file was accepted, it
    // empties Edit4.
    Edit4->setText(m_lastChosen);
    const QString name = QFileInfo(m_lastChosen).fileName();
    // The display name is reset to the file's own name on every choice, even after a cancel,
    // replacing any name typed before.
    Edit3->setText(name);
    Edit1->setText(name);
}

void TFormch_file::Button1Click()
{
    const QString file = Edit4->text();
    if (file.isEmpty()) {
        qen::MessageBoxes::plain(this, QStringLiteral("请选择一个文档"));
        return;
    }
    // A chosen file is the user's own; a stored location opens only inside Documents.
    if (QDir::isAbsolutePath(file))
        qen::DesktopOpener::openFile(file);
    else
        DocumentStore::open(file);
}

void TFormch_file::Button2Click()
{
    if (Edit4->text().isEmpty()) {
        qen::MessageBoxes::plain(this, QStringLiteral("请选择一个文档"));
        // OK stays disabled until one of the three watched fields changes again.
        Button2->setEnabled(false);
        return;
    }
    Button4->click();
}

void TFormch_file::Button3Click()
{
    done(2);
}

void TFormch_file::Edit4Change()
{
    Button2->setEnabled(true);
}
