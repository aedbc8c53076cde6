// The document dialog and the document buttons of a record that owns documents: add, view, edit
// (with and without another file) and delete, over the rows of `file`.
#include "ModalDriving.h"
#include "DocumentDialogAnswers.h"
#include "ProgramDataFixture.h"
#include "ScratchMount.h"

#include "DocumentActions.h"
#include "DocumentStore.h"
#include "CustomerPhotos.h"
#include "TFormch_file.h"
#include "gui/DesktopOpener.h"
#include "gui/TForm_delect.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace qen;
using namespace qen::test;

// Each test gets a fresh program data fixture, a folder outside the program for source files, a
// dialog and document actions over the rows of customer 7; cleanup tears them down again so no
// state carries from one test to the next.
class DocumentDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramDataFixture>(SharedDialog::Delete);
        m_outside = std::make_unique<QTemporaryDir>();
        m_dialog = std::make_unique<TFormch_file>();
        m_opened.clear();
        // Opening a document only records its local path in m_opened, so the view tests can
        // compare exactly which file would have been opened, and an empty list proves nothing was
        // opened.
        DesktopOpener::setOpenHook([this](const QUrl &url) { m_opened << url.toLocalFile(); });
        m_rows = DATA1->fileA;
        // Every test works on customer 7, so the dataset is narrowed to its rows and addRow writes
        // that same cid.
        m_rows->reopen(QStringLiteral("select * from file where cid=?"), {QStringLiteral("7")});
        m_actions = std::make_unique<DocumentActions>(m_rows, DocumentActions::customerFailureText);
    }
    // Pending modal watchers are cancelled first so none fires on a dialog that is about to go,
    // and the open hook is cleared because it captures this; the owned objects then go in the
    // reverse of their creation order, actions before the fixture.
    void cleanup()
    {
        cancelModalWatchers();
        DesktopOpener::setOpenHook({});
        m_actions.reset();
        m_dialog.reset();
        m_program.reset();
    }

    // Passing an empty path to chooseDocumentFile stands for cancelling the chooser; a cancel
    // after a real choice restores Edit4 and resets Edit3 to that file's name, dropping the typed
    // name, and Edit4 and Edit1 stay disabled throughout.
    void chooserFillsTheFieldsAndACancelBringsBackThePreviousFile()
    {
        const QString a = outside(QStringLiteral("甲.txt"));
        m_dialog->prepareNew();
        m_dialog->show();
        chooseDocumentFile(QString());   // first use: nothing chosen before
        QCOMPARE(m_dialog->Edit4->text(), QString());
        QCOMPARE(m_dialog->Edit1->text(), QString());

        chooseDocumentFile(a);
        QCOMPARE(m_dialog->Edit4->text(), a);
        QCOMPARE(m_dialog->Edit1->text(), QStringLiteral("甲.txt"));
        QCOMPARE(m_dialog->Edit3->text(), QStringLiteral("甲.txt"));
        QVERIFY(m_dialog->Button2->isEnabled());

        m_dialog->Edit3->setText(QStringLiteral("改过的名字"));
        chooseDocumentFile(QString());
        QCOMPARE(m_dialog->Edit4->text(), a);
        QCOMPARE(m_dialog->Edit3->text(), QStringLiteral("甲.txt"));
        QVERIFY(!m_dialog->Edit4->isEnabled() && !m_dialog->Edit1->isEnabled());
    }

    // A file whose name a row cannot store exactly is refused when chosen: the message says
    // why and the dialog keeps the file chosen before.
    void chooserRefusesANameThatCannotBeStored()
    {
        // The second name ends in a blank, so the chooser must refuse it with one plain message
        // that quotes the name and mentions the blank, leaving the first choice in both fields.
        const QString good = outside(QStringLiteral("甲.txt"));
        const QString bad = outside(QStringLiteral("报价单.doc "));
        m_dialog->prepareNew();
        m_dialog->show();
        chooseDocumentFile(good);
        chooseDocumentFile(bad);
        QCOMPARE(m_program->boxes.texts().size(), 1);
        QVERIFY(m_program->boxes.texts().first().contains(QStringLiteral("报价单.doc ")));
        QVERIFY(m_program->boxes.texts().first().contains(QStringLiteral("空格")));
        QCOMPARE(m_program->boxes.boxes().first().kind, MessageBoxes::Kind::Plain);
        QCOMPARE(m_dialog->Edit4->text(), good);
        QCOMPARE(m_dialog->Edit1->text(), QStringLiteral("甲.txt"));
    }

    // Should such a name reach the copy all the same, nothing is copied and no row written.
    void addRefusesANameThatCannotBeStored()
    {
        // A tab inside the name cannot come through the chooser, so the dialog's fields are filled
        // directly before OK to reach the check done at copy time.
        const QString bad = outside(QStringLiteral("报价\t单.doc"));
        // The handler is registered before add() runs and drives the dialog that add() opens
        // modally.
        whenModal<TFormch_file>([bad](TFormch_file *d) {
            d->Edit4->setText(bad);
            d->Edit1->setText(QFileInfo(bad).fileName());
            d->Button2->click();
        });
        QVERIFY(!m_actions->add(nullptr, QStringLiteral("7")));
        QCOMPARE(m_program->boxes.texts().size(), 1);
        QVERIFY(m_program->boxes.texts().first().contains(QStringLiteral("控制字符")));
        // rows() reads the whole table, so an empty list means no row was written for any
        // customer, and the Documents folder must also hold no file.
        QVERIFY(rows().isEmpty());
        QVERIFY(QDir(DocumentStore::folder()).entryList(QDir::Files).isEmpty());
    }

    // A note alone enables Button2, but both Button2 and Button1 answer with the same plain
    // message when no file is chosen; after the first click Button2 reports disabled and the
    // dialog stays open until it is rejected.
    void withoutAFileOkAndViewOnlyTellTheUser()
    {
        m_dialog->prepareNew();
        m_dialog->bz->setPlainText(QStringLiteral("备注"));
        QVERIFY(m_dialog->Button2->isEnabled());
        const int result = execAnswered(m_dialog.get(), [](QDialog *d) {
            clickButton(d, "Button2");
            QVERIFY(!Formch_file->Button2->isEnabled());
            clickButton(d, "Button1");
            QVERIFY(d->isVisible());
            d->reject();
        });
        // The value execAnswered returns after the reject is compared as the number 2.
        QCOMPARE(result, 2);
        QCOMPARE(m_program->boxes.texts(), (QStringList{QStringLiteral("请选择一个文档"), QStringLiteral("请选择一个文档")}));
        QCOMPARE(m_program->boxes.boxes().first().kind, MessageBoxes::Kind::Plain);
        QVERIFY(m_opened.isEmpty());
    }

    // The limits follow the columns: 50 for the name and 255 for the note, counted in characters,
    // so 254 CJK characters plus two typed ones keep only the first of the two, 255 in all.
    void inputsTakeWhatTheColumnsStore()
    {
        QCOMPARE(m_dialog->Edit3->maxLength(), 50);
        m_dialog->bz->setPlainText(QString(300, QLatin1Char('x')));
        QCOMPARE(m_dialog->bz->toPlainText().size(), 255);
        m_dialog->bz->clear();
        m_dialog->bz->setFocus();
        typeText(m_dialog->bz, QString(254, QChar(0x6587)));
        typeText(m_dialog->bz, QStringLiteral("多出"));
        QCOMPARE(m_dialog->bz->toPlainText(), QString(254, QChar(0x6587)) + QStringLiteral("多"));
    }

    void addCopiesAndWritesTheRow()
    {
        const QString a = outside(QStringLiteral("报价单.doc"));
        answerDocumentDialog({a, QStringLiteral("三月报价"), QStringLiteral("给王经理")});
        QVERIFY(m_actions->add(nullptr, QStringLiteral("7")));
        // The stored location uses a backslash and the folder name Documents, and the row name and
        // note come from the answered dialog.
        QCOMPARE(rows(), (QStringList{QStringLiteral("7|三月报价|Documents\\报价单.doc|给王经理")}));
        QVERIFY(QFile::exists(DocumentStore::folder() + QStringLiteral("/报价单.doc")));
        QVERIFY(m_program->boxes.boxes().isEmpty());

        // The name taken by a file of another owner is refused with the message; nothing written.
        const QString b = outside(QStringLiteral("other/报价单.doc"), "another");
        answerDocumentDialog({b, {}, {}});
        QVERIFY(!m_actions->add(nullptr, QStringLiteral("7")));
        QCOMPARE(m_program->boxes.texts(), QStringList{QStringLiteral("添加失败,有相同的文件:报价单.doc存在")});
        QCOMPARE(m_program->boxes.boxes().first().kind, MessageBoxes::Kind::Plain);
        QCOMPARE(rows().size(), 1);

        // A closed dialog writes nothing.
        answerDocumentDialog({outside(QStringLiteral("丙.txt")), {}, {}, false});
        QVERIFY(!m_actions->add(nullptr, QStringLiteral("7")));
        QCOMPARE(rows().size(), 1);
        QVERIFY(!QFile::exists(DocumentStore::folder() + QStringLiteral("/丙.txt")));
    }

    // A copy cut short by a full disk says so, instead of blaming a file of the same name, and
    // leaves neither a row nor a piece of the file.
    void addOnAFullDiskTellsTheCause()
    {
        // A one-megabyte scratch mount stands in for a full disk; where one cannot be made the
        // test is skipped instead of failing.
        ScratchMount mount(1 << 20);
        if (!mount.ok())
            QSKIP(mount.skipReason());
        QVERIFY(QDir(DocumentStore::folder()).removeRecursively());
        // Documents is replaced by a link into the mount, so the copy writes onto the filled disk.
        QVERIFY(QFile::link(mount.path(), DocumentStore::folder()));
        mount.fill();
        answerDocumentDialog({outside(QStringLiteral("报价单.doc"), QByteArray(64 * 1024, 'x')), QStringLiteral("三月报价"), {}});
        QVERIFY(!m_actions->add(nullptr, QStringLiteral("7")));
        const QStringList texts = m_program->boxes.texts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().contains(QStringLiteral("磁盘空间已满")) && texts.first().contains(QStringLiteral("报价单.doc"))
                     && !texts.first().contains(QStringLiteral("相同的文件")),
                 qPrintable(texts.first()));
        QCOMPARE(rows().size(), 0);
        // Only the filler file remains on the mount, so the interrupted 64 KiB copy left no
        // partial file behind.
        QCOMPARE(QDir(mount.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral(".filler")});
    }

    // A copy that fails for a reason other than a taken name says that reason, naming the file
    // the user chose, and writes no row.
    void addFailuresTellTheirCause_data()
    {
        // Each row names the trouble to cause and a piece of text the failure message must
        // contain.
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QString>("cause");
        QTest::newRow("Documents folder deleted") << "no folder" << "不存在";
        QTest::newRow("chosen file gone before OK") << "source gone" << "找不到文件";
    }
    void addFailuresTellTheirCause()
    {
        QFETCH(QString, trouble);
        QFETCH(QString, cause);
        const QString source = outside(QStringLiteral("报价单.doc"));
        DocumentAnswer answer{source, QStringLiteral("三月报价"), {}};
        // beforeOk runs after the file is chosen and before OK, so the folder or the source
        // disappears between the choice and the copy.
        answer.beforeOk = [&] {
            if (trouble == QLatin1String("no folder"))
                QVERIFY(QDir(DocumentStore::folder()).removeRecursively());
            else
                QVERIFY(QFile::remove(source));
        };
        answerDocumentDialog(answer);
        QVERIFY(!m_actions->add(nullptr, QStringLiteral("7")));
        const QStringList texts = m_program->boxes.texts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().contains(cause) && texts.first().contains(QStringLiteral("报价单.doc"))
                     && !texts.first().contains(QStringLiteral("相同的文件")),
                 qPrintable(texts.first()));
        QCOMPARE(rows().size(), 0);
        // A failed add must not create the Documents folder again.
        if (trouble == QLatin1String("no folder"))
            QVERIFY(!QFileInfo::exists(DocumentStore::folder()));
    }

    // A stored document whose name looks like an unfinished copy of another file stays when
    // that file is attached, and so does a photo.
    void attachingNeverRemovesAnotherRowsFile_data()
    {
        // The stored names look like temporary copy names of the attached file, in the document
        // store's two forms and in the photo form, so a copy that tidied up its own leftovers by
        // name would hit them.
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("attached");
        QTest::newRow("document") << false << QStringLiteral(".x.abc123.part") << QStringLiteral("x");
        QTest::newRow("document, new temporary form") << false << QStringLiteral("abc123.x") << QStringLiteral("x");
        QTest::newRow("photo") << true << QStringLiteral(".p.jpg.abc123.part") << QStringLiteral("p.jpg");
    }
    void attachingNeverRemovesAnotherRowsFile()
    {
        QFETCH(bool, photo);
        QFETCH(QString, stored);
        QFETCH(QString, attached);
        // The photo folder is used as returned while the document folder gets a separator
        // appended, so both serve as a prefix for a bare file name.
        const QString folder = photo ? CustomerPhotos::folder() : DocumentStore::folder() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + stored, "another row's file");
        const QString source = outside(attached);
        if (photo) {
            QString name, failure;
            QVERIFY2(CustomerPhotos::copyIn(source, &name, &failure), qPrintable(failure));
        } else {
            // For documents the look-alike file is registered as another row's location before the
            // new file is attached.
            addRow(QStringLiteral("别人的"), QStringLiteral("Documents\\") + stored, QString());
            answerDocumentDialog({source, QStringLiteral("新的"), {}});
            QVERIFY(m_actions->add(nullptr, QStringLiteral("7")));
            QVERIFY(QFile::exists(folder + attached));
        }
        // Whichever path ran, the other row's file must still hold its original bytes.
        QCOMPARE(readFile(folder + stored), QByteArray("another row's file"));
    }

    void editWithoutAnotherFileSavesTheNameAndNote()
    {
        addRow(QStringLiteral("旧名"), QStringLiteral("Documents\\合同.txt"), QStringLiteral("旧注"));
        writeFile(DocumentStore::folder() + QStringLiteral("/合同.txt"), "c");
        QString loaded;
        whenModal<TFormch_file>([&loaded](TFormch_file *d) {
            // The snapshot taken when the dialog opens shows the stored location in Edit4, its
            // file name in Edit1, the row name, the note and Button2's enabled state as 0 or 1.
            loaded = d->Edit4->text() + QLatin1Char('|') + d->Edit1->text() + QLatin1Char('|') + d->Edit3->text()
                     + QLatin1Char('|') + d->bz->toPlainText() + QLatin1Char('|')
                     + QString::number(d->Button2->isEnabled());
            d->Edit3->setText(QStringLiteral("新名"));
            d->bz->setPlainText(QStringLiteral("新注"));
            d->Button2->click();
        });
        QVERIFY(m_actions->edit(nullptr));
        QCOMPARE(loaded, QStringLiteral("Documents\\合同.txt|合同.txt|旧名|旧注|0"));
        QCOMPARE(rows(), QStringList{QStringLiteral("7|新名|Documents\\合同.txt|新注")});
        QVERIFY(m_program->boxes.boxes().isEmpty());
    }

    void editWithAnotherFileCopiesItAndKeepsTheOldCopy()
    {
        addRow(QStringLiteral("旧名"), QStringLiteral("Documents\\合同.txt"), QString());
        writeFile(DocumentStore::folder() + QStringLiteral("/合同.txt"), "c");
        answerDocumentDialog({outside(QStringLiteral("合同二.txt")), {}, {}});
        QVERIFY(m_actions->edit(nullptr));
        // With an empty name answered, the new row name is the new file's name and the note stays
        // empty; the old file stays in Documents.
        QCOMPARE(rows(), QStringList{QStringLiteral("7|合同二.txt|Documents\\合同二.txt|")});
        QVERIFY(QFile::exists(DocumentStore::folder() + QStringLiteral("/合同二.txt")));
        QVERIFY(QFile::exists(DocumentStore::folder() + QStringLiteral("/合同.txt")));

        // Another file whose name is taken: the message, and the row keeps what it had.
        writeFile(DocumentStore::folder() + QStringLiteral("/taken.txt"), "t");
        // The typed name must not be saved, because the copy fails on the taken name and the row
        // keeps its earlier values.
        answerDocumentDialog({outside(QStringLiteral("x/taken.txt")), QStringLiteral("不会保存"), {}});
        QVERIFY(!m_actions->edit(nullptr));
        QCOMPARE(m_program->boxes.texts(), QStringList{QStringLiteral("添加失败,有相同的文件:taken.txt存在")});
        QCOMPARE(rows(), QStringList{QStringLiteral("7|合同二.txt|Documents\\合同二.txt|")});
    }

    // A backslash location opens its file; one that climbs out of Documents or is empty opens
    // nothing.
    void viewOpensOnlyInsideDocuments_data()
    {
        QTest::addColumn<QString>("filedir");
        QTest::addColumn<bool>("opens");
        QTest::newRow("stored with backslash") << "Documents\\a.txt" << true;
        QTest::newRow("climbing out") << "Documents\\..\\setup.ini" << false;
        QTest::newRow("empty") << "" << false;
    }
    void viewOpensOnlyInsideDocuments()
    {
        QFETCH(QString, filedir);
        QFETCH(bool, opens);
        writeFile(DocumentStore::folder() + QStringLiteral("/a.txt"), "a");
        addRow(QStringLiteral("a"), filedir, QString());
        m_actions->view(nullptr);
        QCOMPARE(m_opened, opens ? QStringList{DocumentStore::folder() + QStringLiteral("/a.txt")} : QStringList());
    }

    // The answer column is the name of the confirmation button to click; a missing file or a
    // location outside Documents still removes the row but touches no file.
    void deleteRemovesTheRowAndOnlyItsFile_data()
    {
        QTest::addColumn<QString>("filedir");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("rowGone");
        QTest::addColumn<bool>("fileGone");
        QTest::newRow("confirmed") << "Documents\\a.txt" << "Button1" << true << true;
        QTest::newRow("cancelled") << "Documents\\a.txt" << "Button2" << false << false;
        QTest::newRow("file already missing") << "Documents\\gone.txt" << "Button1" << true << false;
        QTest::newRow("location climbing out") << "Documents\\..\\setup.ini" << "Button1" << true << false;
    }
    void deleteRemovesTheRowAndOnlyItsFile()
    {
        QFETCH(QString, filedir);
        QFETCH(QString, answer);
        QFETCH(bool, rowGone);
        QFETCH(bool, fileGone);
        writeFile(DocumentStore::folder() + QStringLiteral("/a.txt"), "a");
        addRow(QStringLiteral("a"), filedir, QString());
        // The check fails unless remove() shows a modal widget, which the lambda answers by
        // clicking the named button.
        QVERIFY(opensModal([&] { m_actions->remove(); },
                           [answer](QWidget *w) { clickButton(w, answer.toLatin1().constData()); }));
        QCOMPARE(rows().isEmpty(), rowGone);
        QCOMPARE(!QFile::exists(DocumentStore::folder() + QStringLiteral("/a.txt")), fileGone);
        // setup.ini in the program folder survives every case, including the location that climbs
        // out to it.
        QVERIFY(QFile::exists(m_program->folder.file(QStringLiteral("setup.ini"))));
    }

private:
    // Writes a source file into the temporary folder outside the program, with "doc" as default
    // contents, and returns its full path; the name may include a sub folder.
    QString outside(const QString &name, const QByteArray &bytes = "doc")
    {
        const QString path = m_outside->filePath(name);
        writeFile(path, bytes);
        return path;
    }
    void addRow(const QString &name, const QString &dir, const QString &note)
    {
        m_rows->append();
        m_rows->setField(QStringLiteral("cid"), QStringLiteral("7"));
        m_rows->setField(QStringLiteral("filename"), name);
        m_rows->setField(QStringLiteral("filedir"), dir);
        m_rows->setField(QStringLiteral("bz"), note);
        m_rows->post();
    }
    // The stored rows as "cid|filename|filedir|bz".
    QStringList rows()
    {
        // The query runs on AC1 without a cid filter, ordered by qenid, so it lists every stored
        // row in the table and not only what the filtered dataset holds.
        return storedRows(DATA1->AC1, QStringLiteral("select cid, filename, filedir, bz from file order by qenid"));
    }

    std::unique_ptr<ProgramDataFixture> m_program;
    std::unique_ptr<QTemporaryDir> m_outside;
    std::unique_ptr<TFormch_file> m_dialog;
    std::unique_ptr<DocumentActions> m_actions;
    // Points into DATA1 and is not owned by the test.
    Dataset *m_rows = nullptr;
    QStringList m_opened;
};

QEN_TEST_MAIN(DocumentDialogTest)
#include "tst_document_dialog.moc"
