// The template store: names and stored paths kept inside the template folder, the template
// list's create and delete, and the fill from the main database.
#include "DocxFixture.h"
#include "TestKit.h"
#include "docx/TemplateError.h"
#include "settings/ProgramFolder.h"
#include "store/Connection.h"
#include "store/Dataset.h"
#include "store/FilledCopy.h"
#include "store/TemplateFiles.h"
#include "store/TemplateFill.h"
#include "store/TemplateList.h"
#include "data/DateText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QProcess>
#include <QScopeGuard>
#include <sys/stat.h>
#include <unistd.h>

using namespace qen;
using namespace qen::templates;
using qen::test::DocxFixture;

namespace {
// Reads a whole file for comparison; a file that cannot be opened reads as an empty array, so a
// missing file fails a comparison against expected contents instead of aborting the test.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes a rewrite replace earlier contents entirely. A failed QVERIFY here returns only
// from this helper; the failure is recorded but the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

// Each test function, and each of its data rows, gets a fresh temporary program folder and a fresh
// output folder through init and cleanup, so files, links and database rows never carry over
// between rows.
class TemplateStoreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TempProgramFolder> m_folder;
    // Filled copies land here during a test; resetting the pointer deletes the directory and
    // everything written into it.
    std::unique_ptr<QTemporaryDir> m_output;

    // Joins the name onto the template folder as given, without checks, so tests can build paths
    // that the code under test must refuse.
    QString templateFile(const QString &name) const { return m_folder->file(QStringLiteral("template/") + name); }

private slots:
    // Pointing FilledCopy at the temporary directory lets the fill tests list exactly what a fill
    // left behind.
    void init()
    {
        m_folder = std::make_unique<test::TempProgramFolder>();
        m_output = std::make_unique<QTemporaryDir>();
        FilledCopy::setOutputFolder(m_output->path());
    }
    // The output folder setting is cleared before the directory is deleted, so FilledCopy is not
    // left naming a folder that no longer exists.
    void cleanup()
    {
        FilledCopy::setOutputFolder(QString());
        m_output.reset();
        m_folder.reset();
    }

    // ---- names and stored paths -------------------------------------------------------------

    void typedNames_data()
    {
        QTest::addColumn<QString>("name");
        // An expected message is matched as a substring, so rows name only the distinguishing part
        // of the message.
        QTest::addColumn<QString>("problem");   // a part of the message; empty: accepted
        QTest::newRow("plain Chinese") << QStringLiteral("客户报价单") << QString();
        QTest::newRow("with blanks and dots inside") << QStringLiteral("v1.2 报价 单") << QString();
        // Exactly at the limit of 50 passed to nameProblem in typedNames, so it is accepted; the
        // 51-character row below is refused with a message naming the limit.
        QTest::newRow("50 characters") << QString(50, QLatin1Char('a')) << QString();
        QTest::newRow("empty") << QString() << QStringLiteral("请输入文件名称");
        QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("请输入文件名称");
        QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("“.”或“..”");
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("“.”或“..”");
        QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("不能包含");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("不能包含");
        QTest::newRow("climbing out") << QStringLiteral("../data/qendata") << QStringLiteral("不能包含");
        QTest::newRow("absolute") << QStringLiteral("/tmp/x") << QStringLiteral("不能包含");
        QTest::newRow("drive colon") << QStringLiteral("C:x") << QStringLiteral("不能包含");
        // One row per reserved character, each put between two letters so the character alone can
        // be the cause of the refusal.
        for (const char *c : {"*", "?", "\"", "<", ">", "|"})
            QTest::newRow(qPrintable(QStringLiteral("character %1").arg(QLatin1String(c))))
                << QStringLiteral("a%1b").arg(QLatin1String(c)) << QStringLiteral("不能包含");
        QTest::newRow("control character") << QStringLiteral("a\tb") << QStringLiteral("不能包含");
        // Trailing dots and blanks are refused while inner ones, as in the second row, are
        // accepted.
        QTest::newRow("trailing dot") << QStringLiteral("报价.") << QStringLiteral("结尾");
        QTest::newRow("trailing blank") << QStringLiteral("报价 ") << QStringLiteral("结尾");
        QTest::newRow("51 characters") << QString(51, QLatin1Char('a')) << QStringLiteral("50");
        // The blank template's own name is refused in any letter case, but a longer name that
        // merely starts with it is accepted.
        QTest::newRow("the blank's name") << QStringLiteral("template") << QStringLiteral("空白模板");
        QTest::newRow("the blank's name, other case") << QStringLiteral("Template") << QStringLiteral("空白模板");
        QTest::newRow("longer than the blank's name") << QStringLiteral("template2") << QString();
    }
    void typedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        // An empty result means the name is accepted; otherwise the result is the message shown to
        // the user.
        const QString got = TemplateFiles::nameProblem(name, 50);
        if (problem.isEmpty())
            QVERIFY2(got.isEmpty(), qPrintable(got));
        else
            QVERIFY2(got.contains(problem), qPrintable(got));
    }

    void storedPaths_data()
    {
        QTest::addColumn<QString>("dir");
        // The expected file is given relative to the program folder and compared after
        // QDir::cleanPath, so "template\\a.docx" must come back as the cleaned absolute path of
        // "template/a.docx".
        QTest::addColumn<QString>("file");   // relative to the program folder; empty: refused
        QTest::newRow("forward slash") << QStringLiteral("template/a.docx") << QStringLiteral("template/a.docx");
        QTest::newRow("backslash as stored") << QStringLiteral("template\\a.docx") << QStringLiteral("template/a.docx");
        // On a case-sensitive file system the stored letter case picks a different file, which
        // need not exist.
        QTest::newRow("other letter case is another file") << QStringLiteral("template/A.DOCX") << QStringLiteral("template/A.DOCX");
        QTest::newRow("a file not there yet") << QStringLiteral("template/new.docx") << QStringLiteral("template/new.docx");
        // Each "dot dot" form, whether with slashes or backslashes, cleans to a path outside the
        // template folder and is refused.
        QTest::newRow("out by dot dot") << QStringLiteral("template/../data/qendata.mdb") << QString();
        QTest::newRow("out by backslash dot dot") << QStringLiteral("template\\..\\setup.ini") << QString();
        QTest::newRow("other folder") << QStringLiteral("data/qendata.mdb") << QString();
        // Only files directly in the template folder count; a deeper path is refused even though
        // it stays inside.
        QTest::newRow("sub-folder") << QStringLiteral("template/sub/a.docx") << QString();
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << QString();
        QTest::newRow("the folder itself") << QStringLiteral("template/..") << QString();
        QTest::newRow("empty") << QString() << QString();
        // Used as stored: blanks and tabs are part of the name and never find "a.docx".
        QTest::newRow("leading blank") << QStringLiteral(" template/a.docx") << QString();
        // A blank after the slash is part of the file name and stays in the result, unlike a blank
        // before "template", which breaks the folder prefix.
        QTest::newRow("blank before the name") << QStringLiteral("template/ a.docx") << QStringLiteral("template/ a.docx");
        QTest::newRow("trailing blank") << QStringLiteral("template/a.docx ") << QStringLiteral("template/a.docx ");
        QTest::newRow("trailing tab") << QStringLiteral("template/a.docx\t") << QStringLiteral("template/a.docx\t");
        // Links are followed to their end: only a file that ends inside the folder is used.
        QTest::newRow("link inside") << QStringLiteral("template/inside.docx") << QStringLiteral("template/inside.docx");
        // The link's own path is inside the folder, but its target is not, so resolving the target
        // refuses it.
        QTest::newRow("link out") << QStringLiteral("template/out.docx") << QString();
        QTest::newRow("chain of links out") << QStringLiteral("template/chain.docx") << QString();
        QTest::newRow("link to nowhere") << QStringLiteral("template/nowhere.docx") << QString();
    }
    void storedPaths()
    {
        QFETCH(QString, dir);
        QFETCH(QString, file);
        // Every row sees the same setup: a real file, an outside file, and four links covering
        // inside, out, a chain ending out, and a dangling one.
        writeBytes(templateFile(QStringLiteral("a.docx")), "x");
        writeBytes(m_folder->file(QStringLiteral("outside.docx")), "outside");
        // QFile::link takes the target first and the link's path second.
        QVERIFY(QFile::link(templateFile(QStringLiteral("a.docx")), templateFile(QStringLiteral("inside.docx"))));
        QVERIFY(QFile::link(m_folder->file(QStringLiteral("outside.docx")), templateFile(QStringLiteral("out.docx"))));
        QVERIFY(QFile::link(templateFile(QStringLiteral("out.docx")), templateFile(QStringLiteral("chain.docx"))));
        // "gone.docx" is never written, so this link points nowhere and has no end to test against
        // the folder.
        QVERIFY(QFile::link(m_folder->file(QStringLiteral("gone.docx")), templateFile(QStringLiteral("nowhere.docx"))));
        // resolve returns an empty string for every refused path, including the empty input.
        const QString got = TemplateFiles::resolve(dir);
        QCOMPARE(got, file.isEmpty() ? QString() : QDir::cleanPath(m_folder->file(file)));
    }

    // A row whose file is gone deletes nothing, also when a file of another letter case, or of
    // the name without its blanks or tab, is there.
    void removingAMissingFileLeavesOthersAlone_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::newRow("other letter case") << QStringLiteral("template\\Offer.docx");
        QTest::newRow("trailing blank") << QStringLiteral("template\\offer.docx ");
        QTest::newRow("leading blank") << QStringLiteral(" template\\offer.docx");
        QTest::newRow("blank before the name") << QStringLiteral("template\\ offer.docx");
        QTest::newRow("trailing tab") << QStringLiteral("template\\offer.docx\t");
        QTest::newRow("leading tab") << QStringLiteral("\ttemplate\\offer.docx");
    }
    void removingAMissingFileLeavesOthersAlone()
    {
        QFETCH(QString, dir);
        writeBytes(templateFile(QStringLiteral("offer.docx")), "another row's design");
        // removeStored returns false when the stored path names no existing file, and must not
        // fall back to a near match such as "offer.docx".
        QVERIFY(!TemplateFiles::removeStored(dir));
        QCOMPARE(bytesOf(templateFile(QStringLiteral("offer.docx"))), QByteArray("another row's design"));
    }

    // The copy checks the name itself: a name that is no plain file name writes and removes
    // nothing, inside the template folder or out of it.
    void blankCopyRefusesNamesThatAreNoPlainName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("climbing out") << QStringLiteral("../data/qendata");
        QTest::newRow("into a sub-folder") << QStringLiteral("sub/报价");
        QTest::newRow("absolute") << QStringLiteral("<program folder>/data/x");
        QTest::newRow("dot, a hidden .docx") << QStringLiteral(".");
        QTest::newRow("empty, a hidden .docx") << QString();
        QTest::newRow("backslash") << QStringLiteral("..\\setup");
        QTest::newRow("the blank itself") << QStringLiteral("TEMPLATE");
        QTest::newRow("trailing blank") << QStringLiteral("报价 ");
    }
    void blankCopyRefusesNamesThatAreNoPlainName()
    {
        QFETCH(QString, name);
        // The placeholder turns into the real program folder, so this row tests an absolute name
        // that points into the program's own data folder.
        name.replace(QStringLiteral("<program folder>"), m_folder->path());
        // The sub-folder exists so that "sub/报价" would reach a real place if the name were not
        // refused.
        QDir(m_folder->file(QStringLiteral("template"))).mkdir(QStringLiteral("sub"));
        // Files a copy or an overwrite under the name would reach.
        const QStringList reachable = {m_folder->file(QStringLiteral("data/qendata.docx")),
                                       m_folder->file(QStringLiteral("data/x.docx")),
                                       m_folder->file(QStringLiteral("template/sub/报价.docx"))};
        for (const QString &path : reachable)
            writeBytes(path, "mine");
        // The blank's bytes are kept to prove that neither call below writes over the blank
        // itself.
        const QByteArray blank = bytesOf(TemplateFiles::blankPath());
        // Hidden entries are listed too, because the "." and empty names would form a file named
        // ".docx".
        const QStringList before = QDir(m_folder->file(QStringLiteral("template"))).entryList(QDir::AllEntries | QDir::Hidden);
        QString error;
        // copyBlank must refuse before touching files and report exactly the message that
        // nameProblem gives for the name with a limit of 0.
        QCOMPARE(TemplateFiles::copyBlank(name, &error), TemplateFiles::CopyResult::Failed);
        QVERIFY2(error == TemplateFiles::nameProblem(name, 0) && !error.isEmpty(), qPrintable(error));
        error.clear();
        // overwriteWithBlank refuses the same names on its own, with any non-empty message.
        QVERIFY(!TemplateFiles::overwriteWithBlank(name, &error));
        QVERIFY(!error.isEmpty());
        for (const QString &path : reachable)
            QCOMPARE(bytesOf(path), QByteArray("mine"));
        // The template folder's listing, hidden files included, must equal the earlier listing, so
        // nothing was created or removed there.
        QCOMPARE(QDir(m_folder->file(QStringLiteral("template"))).entryList(QDir::AllEntries | QDir::Hidden), before);
        QCOMPARE(bytesOf(TemplateFiles::blankPath()), blank);
    }

    // ---- creating and deleting templates ------------------------------------------------------

    void createCopiesTheBlankThenAddsARow()
    {
        Connection db;
        db.open(QStringLiteral("data/template.mdb"));
        Dataset temp(&db, QStringLiteral("Temp"));
        temp.reopen(QStringLiteral("select * from Temp"));
        QString error;
        bool asked = false;
        // The callback is the overwrite confirmation; with no file of that name yet it must not be
        // called.
        QCOMPARE(TemplateList::create(temp, QStringLiteral("报价单"), QStringLiteral("客户资料"), QStringLiteral("打印报价"),
                                      [&] { asked = true; return true; }, &error),
                 TemplateList::Created::Yes);
        QVERIFY(!asked);
        // The new file is a byte-for-byte copy of the blank template "template.docx".
        QCOMPARE(bytesOf(templateFile(QStringLiteral("报价单.docx"))), bytesOf(templateFile(QStringLiteral("template.docx"))));
        // The row stores the path with a forward slash and the name without ".docx" in Fname, the
        // second argument in lb and the third in sm, for example "报价单" giving dir
        // "template/报价单.docx".
        QCOMPARE(db.scalar(QStringLiteral("select dir || '|' || lb || '|' || Fname || '|' || sm from Temp")).toString(),
                 QStringLiteral("template/报价单.docx|客户资料|报价单|打印报价"));
    }

    // An existing file: OK resets it to the blank and adds a second row; Cancel changes nothing.
    void createOverAnExistingFile_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void createOverAnExistingFile()
    {
        QFETCH(bool, confirm);
        Connection db;
        db.open(QStringLiteral("data/template.mdb"));
        Dataset temp(&db, QStringLiteral("Temp"));
        temp.reopen(QStringLiteral("select * from Temp"));
        QString error;
        QCOMPARE(TemplateList::create(temp, QStringLiteral("信函"), QStringLiteral("客户资料"), QString(), [] { return true; }, &error),
                 TemplateList::Created::Yes);
        // The user's edits stand in for a designed template, so the test can tell a reset from an
        // untouched file.
        writeBytes(templateFile(QStringLiteral("信函.docx")), "the user's design");
        int asked = 0;
        const auto result = TemplateList::create(temp, QStringLiteral("信函"), QStringLiteral("产品资料"), QString(),
                                                 [&] { ++asked; return confirm; }, &error);
        QCOMPARE(asked, 1);
        QCOMPARE(result, confirm ? TemplateList::Created::Yes : TemplateList::Created::Cancelled);
        // With OK a second row names the same file, giving two rows; Cancel adds no row, leaving
        // one.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from Temp where dir = ?"), {QStringLiteral("template/信函.docx")}).toInt(),
                 confirm ? 2 : 1);
        QCOMPARE(bytesOf(templateFile(QStringLiteral("信函.docx"))),
                 confirm ? bytesOf(templateFile(QStringLiteral("template.docx"))) : QByteArray("the user's design"));
    }

    // A blank copy refused to a user says the real cause: a folder the user cannot look into is
    // no read-only folder, and its blank template is not missing.
    void aRefusedBlankCopyNamesItsCause_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("blankThere");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("notCause");
        // Modes apply to a folder owned by root. With 0700 user 65534 cannot enter it, with 0755
        // it can read but not write, and with 0777 it could write, so only the missing blank can
        // stop it.
        QTest::newRow("folder closed to the user") << 0700 << true << QStringLiteral("没有权限") << QStringLiteral("只读");
        QTest::newRow("folder read-only to the user") << 0755 << true << QStringLiteral("是只读的") << QStringLiteral("没有权限");
        QTest::newRow("blank template missing") << 0777 << false << QStringLiteral("找不到空白模板") << QStringLiteral("没有权限");
    }
    void aRefusedBlankCopyNamesItsCause()
    {
        QFETCH(int, folderMode);
        QFETCH(bool, blankThere);
        QFETCH(QString, cause);
        QFETCH(QString, notCause);
        // The folder modes restrict another user only when the folder belongs to root, which holds
        // only when the test runs as root.
        if (::geteuid() != 0)
            QSKIP("the folder belongs to root only when the test runs as root");
        const QString folder = m_folder->file(QStringLiteral("template"));
        // The program folder must be open to the other user, so the template folder's own mode
        // decides the outcome.
        QVERIFY(::chmod(QFile::encodeName(m_folder->path()).constData(), 0755) == 0);
        if (!blankThere)
            QVERIFY(QFile::remove(templateFile(QStringLiteral("template.docx"))));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        // Restoring 0755 on leaving, failures included, lets cleanup delete the folder again.
        const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0755); });
        QProcess copier;
        // Started with the program folder, the numeric user id 65534 and the template name; its
        // message is read from standard output.
        copier.start(QStringLiteral(TEMPLATE_COPY_AS), {m_folder->path(), QStringLiteral("65534"), QStringLiteral("报价单")});
        QVERIFY(copier.waitForFinished(60000));
        const QString message = QString::fromUtf8(copier.readAllStandardOutput());
        // Exit code 1 marks a refused copy; the message must name the real cause, must not name
        // the other cause, and must mention the folder.
        QCOMPARE(copier.exitCode(), 1);
        QVERIFY2(message.contains(cause) && !message.contains(notCause), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("template")), qPrintable(message));
        QVERIFY(!QFile::exists(templateFile(QStringLiteral("报价单.docx"))));
    }

    void aFailedCopyWritesNothing()
    {
        // With the blank gone, create must fail at the copy, before any question and before any
        // row is written.
        QFile::remove(templateFile(QStringLiteral("template.docx")));
        Connection db;
        db.open(QStringLiteral("data/template.mdb"));
        Dataset temp(&db, QStringLiteral("Temp"));
        temp.reopen(QStringLiteral("select * from Temp"));
        QString error;
        bool asked = false;
        QCOMPARE(TemplateList::create(temp, QStringLiteral("报价单"), QStringLiteral("客户资料"), QString(),
                                      [&] { asked = true; return true; }, &error),
                 TemplateList::Created::Failed);
        QVERIFY(!asked);
        // The error names the blank template as the cause, and the empty Temp table shows that no
        // row was added after the failed copy.
        QVERIFY2(error.contains(QStringLiteral("空白模板")), qPrintable(error));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from Temp")).toInt(), 0);
        QVERIFY(!QFile::exists(templateFile(QStringLiteral("报价单.docx"))));
    }

    // The file goes with the last row that names it, and only from the template folder.
    void deleteKeepsFilesOthersNeed()
    {
        Connection db;
        db.open(QStringLiteral("data/template.mdb"));
        writeBytes(templateFile(QStringLiteral("a.docx")), "a");
        writeBytes(m_folder->file(QStringLiteral("outside.docx")), "o");
        const QByteArray blank = bytesOf(templateFile(QStringLiteral("template.docx")));
        // Rows in qenid order: a missing upper-case name, two spellings of one file, two paths
        // outside the folder, and the blank itself.
        for (const char *dir : {"template/A.docx", "template/a.docx", "template\\a.docx", "outside.docx",
                                "template/../outside.docx", "template/template.docx"})
            db.exec(QStringLiteral("insert into Temp (dir, lb, Fname) values (?, '客户资料', 'x')"), {QString::fromLatin1(dir)});
        Dataset temp(&db, QStringLiteral("Temp"));
        // Each removeCurrent deletes the current row and moves on to the next one, so the calls
        // below walk these six rows in order; in this sequence true comes only where a file was
        // removed.
        temp.reopen(QStringLiteral("select * from Temp order by qenid"));

        QVERIFY(!TemplateList::removeCurrent(temp));   // A.docx is not there; a.docx is another row's
        QVERIFY(QFile::exists(templateFile(QStringLiteral("a.docx"))));
        // Row 2 names a.docx, but row 3 names the same file with a backslash, so the file stays.
        QVERIFY(!TemplateList::removeCurrent(temp));   // the next row still names a.docx
        QVERIFY(QFile::exists(templateFile(QStringLiteral("a.docx"))));
        // Row 3 is the last row naming a.docx, so its file is deleted.
        QVERIFY(TemplateList::removeCurrent(temp));
        QVERIFY(!QFile::exists(templateFile(QStringLiteral("a.docx"))));
        // Rows 4 and 5 point outside the template folder, whether directly or by climbing out, so
        // the rows go but "outside.docx" stays.
        QVERIFY(!TemplateList::removeCurrent(temp));
        QVERIFY(!TemplateList::removeCurrent(temp));
        QVERIFY(QFile::exists(m_folder->file(QStringLiteral("outside.docx"))));
        // Row 6 names the blank template; the row goes, but the blank keeps its bytes.
        QVERIFY(!TemplateList::removeCurrent(temp));
        QCOMPARE(bytesOf(templateFile(QStringLiteral("template.docx"))), blank);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from Temp")).toInt(), 0);
    }

    // ---- filling ------------------------------------------------------------------------------

    void fillsACustomer()
    {
        Connection main;
        main.open(QStringLiteral("data/qendata.mdb"));
        // The quote and angle brackets in the name check that the value survives both the SQL
        // lookup and writing into document XML.
        main.exec(QStringLiteral("insert into Customer (qenid, name, phoneOffice) values (7, ?, '010-1')"), {QStringLiteral("O'Brien <张>")});
        // Customer 8 and its deal below must not appear in customer 7's copy.
        main.exec(QStringLiteral("insert into Customer (qenid, name) values (8, '别人')"));
        // Five deals for customer 7 against three table rows in the template: only the first three
        // deals are filled, as the expected paragraphs show.
        for (int k = 1; k <= 5; ++k)
            main.exec(QStringLiteral("insert into gmcp (cid, gmcp, sl) values ('7', ?, ?)"), {QStringLiteral("产品%1").arg(k), QString::number(k)});
        main.exec(QStringLiteral("insert into gmcp (cid, gmcp, sl) values ('8', '别人的', '9')"));
        // Of the two company rows, Q_gsmc takes the first, "第一公司".
        main.exec(QStringLiteral("insert into cpzl (cpname) values ('第一公司')"));
        main.exec(QStringLiteral("insert into cpzl (cpname) values ('第二公司')"));
        Connection store;
        store.open(QStringLiteral("data/template.mdb"));

        QString rows;
        for (int k = 0; k < 3; ++k)
            rows += QStringLiteral("<w:tr><w:tc><w:p><w:r><w:t>Q_gmcp</w:t></w:r></w:p></w:tc>"
                                   "<w:tc><w:p><w:r><w:t>Q_gmsl</w:t></w:r></w:p></w:tc></w:tr>");
        const QString tpl = templateFile(QStringLiteral("客户.docx"));
        // Placeholders are matched without regard to case, as "T_date"/"t_date" and
        // "Q_gsmc"/"Q_GSMC" all fill. Q_khnc fills empty because the customer has no value, and
        // "Q_fkr" stays as written.
        DocxFixture::write(tpl, DocxFixture::para(QStringLiteral("Q_khxm 电话 Q_khdhg 昵称[Q_khnc]"))
                                    + DocxFixture::para(QStringLiteral("T_date t_date Q_gsmc/Q_GSMC"))
                                    + QStringLiteral("<w:tbl>") + rows + QStringLiteral("</w:tbl>")
                                    + DocxFixture::para(QStringLiteral("反馈 Q_fkr")));
        const QByteArray before = bytesOf(tpl);

        // The copy is written into the output folder while the template file keeps its original
        // bytes.
        const QString out = TemplateFill(store, main).writeCustomerCopy(tpl, QStringLiteral("7"));
        QCOMPARE(QFileInfo(out).absolutePath(), QDir(m_output->path()).absolutePath());
        QCOMPARE(bytesOf(tpl), before);
        const QString today = DateText::today();
        QCOMPARE(DocxFixture::readerParagraphs(out),
                 (QStringList{QStringLiteral("O'Brien <张> 电话 010-1 昵称[]"), today + QLatin1Char(' ') + today
                              + QStringLiteral(" 第一公司/第一公司"), QStringLiteral("产品1"), QStringLiteral("1"),
                              QStringLiteral("产品2"), QStringLiteral("2"), QStringLiteral("产品3"), QStringLiteral("3"),
                              QStringLiteral("反馈 Q_fkr")}));
    }

    void fillsAProductWithItsDealsByName()
    {
        Connection main;
        main.open(QStringLiteral("data/qendata.mdb"));
        // The product name holds both quote kinds, so passing it as a match value must not break
        // the query.
        main.exec(QStringLiteral("insert into cp (qenid, cpname, cpjg) values (3, ?, '99')"), {QStringLiteral("A'B \"型\"")});
        // Deals are matched by the product name passed as the third argument: the first buyer
        // matches, and the deal for "A" does not.
        main.exec(QStringLiteral("insert into gmcp (name, gmcp) values ('买家甲', ?)"), {QStringLiteral("A'B \"型\"")});
        main.exec(QStringLiteral("insert into gmcp (name, gmcp) values ('买家乙', 'A')"));
        Connection store;
        store.open(QStringLiteral("data/template.mdb"));
        const QString tpl = templateFile(QStringLiteral("产品.docx"));
        // The product has one matching deal, so the first Q_xsgmr takes the buyer and the second
        // stays as written.
        DocxFixture::write(tpl, DocxFixture::para(QStringLiteral("Q_cpmc Q_cpjg Q_xsgmr Q_xsgmr")));
        const QString out = TemplateFill(store, main).writeProductCopy(tpl, QStringLiteral("3"), QStringLiteral("A'B \"型\""));
        QCOMPARE(DocxFixture::readerParagraphs(out), QStringList{QStringLiteral("A'B \"型\" 99 买家甲 Q_xsgmr")});
    }

    // Names read from the catalogue are used only when they are the catalogue's own tables and
    // real columns; otherwise the print stops with a message and writes nothing.
    void catalogueNamesAreChecked_data()
    {
        QTest::addColumn<QString>("change");
        // The expected message names the refused table or column, or for an unreadable table name
        // contains a fixed word.
        QTest::addColumn<QString>("message");
        QTest::newRow("placeholder table not in the catalogue")
            << QStringLiteral("update Tword set Tname = 'Temp' where Tname = 'Tfk'") << QStringLiteral("Temp");
        // A table name that carries a second statement must be refused as a name rather than run.
        QTest::newRow("statement in the placeholder table name")
            << QStringLiteral("update Tword set Tname = 'Tfk; delete from Temp' where Tname = 'Tfk'") << QStringLiteral("无效");
        QTest::newRow("source table not allowed")
            << QStringLiteral("update Tword set bname = 'mm' where Tname = 'Tfk'") << QStringLiteral("mm");
        QTest::newRow("column not in the source table")
            << QStringLiteral("update Tcustom set Fname = 'password' where Tname = 'Q_khxm'") << QStringLiteral("password");
        // A column name that carries extra SQL must be refused as not being a column, not built
        // into a query.
        QTest::newRow("statement in the column name")
            << QStringLiteral("update Tcustom set Fname = 'name from mm --' where Tname = 'Q_khxm'") << QStringLiteral("name from mm");
    }
    void catalogueNamesAreChecked()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        Connection main;
        main.open(QStringLiteral("data/qendata.mdb"));
        main.exec(QStringLiteral("insert into Customer (qenid, name) values (1, '张三')"));
        Connection store;
        store.open(QStringLiteral("data/template.mdb"));
        // The change edits the store's catalogue before the fill reads it.
        store.exec(change);
        const QString tpl = templateFile(QStringLiteral("t.docx"));
        DocxFixture::write(tpl, DocxFixture::para(QStringLiteral("Q_khxm")));
        // The fill must stop with a TemplateError; returning normally fails the row.
        try {
            TemplateFill(store, main).writeCustomerCopy(tpl, QStringLiteral("1"));
            QFAIL("the fill went on");
        } catch (const TemplateError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        // Refusal comes before any file is written, so the output folder stays empty.
        QCOMPARE(QDir(m_output->path()).entryList(QDir::Files), QStringList());
        // Customer's single row is still there, so nothing carried in a catalogue name was run
        // against the main database.
        QCOMPARE(main.scalar(QStringLiteral("select count(*) from Customer")).toInt(), 1);
    }

    void copiesGetNewNames()
    {
        const QString tpl = templateFile(QStringLiteral("t.docx"));
        DocxFixture::write(tpl, DocxFixture::para(QStringLiteral("x")));
        // Returns a writer that puts fixed bytes at the path it is given, letting each call leave
        // a recognisable copy.
        auto writing = [](const QByteArray &content) {
            return [content](const QString &path, const QString &) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(content);
            };
        };
        // Two copies of the same template must get different names, both starting with the
        // template's base name and "_" and ending in ".docx".
        const QString a = FilledCopy::write(tpl, writing("first")), b = FilledCopy::write(tpl, writing("second"));
        QVERIFY(a != b);
        QVERIFY(QFileInfo(a).fileName().startsWith(QStringLiteral("t_")));
        QVERIFY(a.endsWith(QStringLiteral(".docx")));
        for (const auto &[path, content] : {std::pair{a, QByteArray("first")}, std::pair{b, QByteArray("second")}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
        // No temporary file stays beside them, also when the writing fails.
        QVERIFY_THROWS_EXCEPTION(TemplateError, FilledCopy::write(tpl, [](const QString &path, const QString &) {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write("half");
            throw TemplateError(QStringLiteral("磁盘已满"));
        }));
        // Hidden entries are counted too, so only the two finished copies may remain.
        QCOMPARE(QDir(FilledCopy::outputFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // A fill killed part way leaves its temporary file in the programs' hidden folder; the next
    // fill into the folder clears such leftovers, never a file outside that folder whatever its
    // name, nor the temporary file of a fill still running, even one whose writer replaced the
    // file under that name.
    void leftoversOfAKilledFillGo()
    {
        const QString tpl = templateFile(QStringLiteral("t.docx"));
        DocxFixture::write(tpl, DocxFixture::para(QStringLiteral("x")));
        const QDir out(FilledCopy::outputFolder());
        // Temporary files of fills go into this hidden sub-folder of the output folder.
        const QString unfinished = out.filePath(QStringLiteral(".quenvar-unfinished"));
        // Files left here by a killed fill, of the current and an older naming, must be removed by
        // the next fill.
        const QStringList leftovers{QStringLiteral("aB3xYz.报价单_20261213_101500.docx"),
                                    QStringLiteral("Qq1234.template_20250101_000000.docx.tmp")};
        // The user's own files, also those named like a temporary file of this or an older form.
        const QStringList others{QStringLiteral(".报价单_20261213_101500.aB3xYz.docx.part"), QStringLiteral("aB3xYz.报价单_20261213_101500.docx"),
                                 QStringLiteral(".报价单.aB3xYz.docx.part"), QStringLiteral(".报价单_20261213_101500.docx")};
        // These files sit in the output folder itself; however much they look like temporary
        // files, the fill must leave them.
        QVERIFY(QDir().mkpath(unfinished));
        for (const QString &name : leftovers)
            writeBytes(unfinished + QLatin1Char('/') + name, "x");
        for (const QString &name : others)
            writeBytes(out.filePath(name), "x");

        QString outerTemporary, inner;
        // The outer writer replaces its file by a rename, then starts a second fill while it is
        // still running.
        const QString outer = FilledCopy::write(tpl, [&](const QString &path, const QString &) {
            // Written aside and renamed over the name, as the zip library does.
            writeBytes(path + QStringLiteral(".tmp"), "outer");
            // Removing and renaming gives the path a new file, so the running fill's temporary
            // file must be recognised by its path, not by the original file.
            QVERIFY(QFile::remove(path) && QFile::rename(path + QStringLiteral(".tmp"), path));
            outerTemporary = path;
            // The inner fill clears leftovers while the outer fill is still running; it must
            // remove the old ones but not the outer fill's current file.
            inner = FilledCopy::write(tpl, [](const QString &p, const QString &) { writeBytes(p, "inner"); });
            QVERIFY2(QFileInfo::exists(outerTemporary), "a running fill lost its file");
        });
        QCOMPARE(bytesOf(outer), QByteArray("outer"));
        QCOMPARE(bytesOf(inner), QByteArray("inner"));
        // Both old leftovers are gone, while every look-alike file outside the hidden folder is
        // still there.
        for (const QString &name : leftovers)
            QVERIFY2(!QFileInfo::exists(unfinished + QLatin1Char('/') + name), qPrintable(name));
        for (const QString &name : others)
            QVERIFY2(QFileInfo::exists(out.filePath(name)), qPrintable(name));
        // Emptied, the hidden folder goes too.
        QVERIFY(!QFileInfo::exists(unfinished));
    }
};

QEN_TEST_MAIN(TemplateStoreTest)
#include "tst_TemplateStore.moc"
