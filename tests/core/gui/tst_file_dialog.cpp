// The file dialog every window opens files with: Chinese throughout, names matched without
// regard to case, and nothing left on screen once a name is chosen.
#include "TestKit.h"

#include "gui/SuiteFileDialog.h"

#include <QFileSystemModel>
#include <QSignalSpy>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using qen::SuiteFileDialog;

namespace {

// Creates the file, or empties an existing one, and fills it with `bytes` copies of 'x', so every
// file listed has a size above zero. A failed open ends only this helper, but QtTest still records
// the failure against the running test.
void touch(const QString &path, int bytes = 10)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
}

// Collects the text of column 0 for each row under the view's root index, which is the folder
// being shown. The names are sorted case-sensitively so that a comparison does not depend on the
// model's row order. Upper case sorts first, giving "B.DOC", "a.doc", "c.TXT", "d.Doc", "sub",
// which is the order the expected lists are written in.
QStringList listedNames(SuiteFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QStringList names;
    QAbstractItemModel *m = view->model();
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < m->rowCount(root); ++r)
        names << m->index(r, 0, root).data().toString();
    names.sort();
    return names;
}

} // namespace

class FileDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a filter with the sorted names it must leave visible. The patterns are lower
    // case but must match "B.DOC", "d.Doc" and "c.TXT". The folder "sub" appears in every row,
    // because filters apply to files and folders always stay listed.
    void filtersMatchEveryLetterCase_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("documents") << "文档文件(*.doc)" << QStringList({"B.DOC", "a.doc", "d.Doc", "sub"});
        QTest::newRow("text") << "文本文件(*.txt)" << QStringList({"c.TXT", "sub"});
        QTest::newRow("all") << "所有文件(*)" << QStringList({"B.DOC", "a.doc", "c.TXT", "d.Doc", "sub"});
    }
    void filtersMatchEveryLetterCase()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QTemporaryDir dir;
        for (const char *name : {"a.doc", "B.DOC", "c.TXT", "d.Doc"})
            touch(dir.filePath(QLatin1String(name)));
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        SuiteFileDialog dialog;
        // Detail mode is what makes the listing appear in the tree view that listedNames reads.
        dialog.setViewMode(QFileDialog::Detail);
        dialog.setNameFilters({filter});
        dialog.setDirectory(dir.path());
        dialog.show();
        // The model fills in asynchronously, so this polls until the listing matches the expected
        // names or the default timeout runs out.
        QTRY_COMPARE(listedNames(dialog), shown);
    }

    void detailColumnsAreChinese_data() { qen::test::addLocaleRows(); }
    // Whichever locale the row sets as the default, the header titles, sizes, types and dates must
    // still come out in the Chinese forms checked below.
    void detailColumnsAreChinese()
    {
        QFETCH(QString, locale);
        const qen::test::DefaultLocale desktopLanguage{QLocale(locale)};
        QTemporaryDir dir;
        // The file holds 3 * 1024 * 1024 = 3145728 bytes, which is shown as "3.0 MB", with one
        // decimal place once a size reaches a megabyte.
        touch(dir.filePath(QStringLiteral("报价.doc")), 3 * 1024 * 1024);
        QDir(dir.path()).mkdir(QStringLiteral("资料"));
        SuiteFileDialog dialog;
        dialog.setViewMode(QFileDialog::Detail);
        dialog.setDirectory(dir.path());
        dialog.show();
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        // Waits until both the file and the folder are in the model before reading any cells.
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
        QStringList titles;
        for (int c = 0; c < 4; ++c)
            titles << view->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({"名称", "大小", "类型", "修改日期"}));
        // The date format has no leading zeros on month or day. Both entries were only just
        // created, so each one's modified date is today.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-M-d"));
        for (int r = 0; r < 2; ++r) {
            const QModelIndex name = view->model()->index(r, 0, view->rootIndex());
            const QString size = name.siblingAtColumn(1).data().toString();
            const QString type = name.siblingAtColumn(2).data().toString();
            QCOMPARE(name.siblingAtColumn(3).data().toString(), today);
            // The folder gets the type 文件夹 and an empty size. The file's type is its upper-case
            // suffix followed by 文件.
            if (name.data().toString() == QStringLiteral("资料")) {
                QCOMPARE(type, QStringLiteral("文件夹"));
                QCOMPARE(size, QString());
            } else {
                QCOMPARE(type, QStringLiteral("DOC 文件"));
                QCOMPARE(size, QStringLiteral("3.0 MB"));
            }
        }
    }

    // Sizes below a megabyte are shown as whole kilobytes, rounded up. So 0 gives "0 KB", 512
    // gives "1 KB", 1025 gives "2 KB", and 1048575 gives "1024 KB" rather than "1.0 MB". From a
    // megabyte up, one decimal place is used: 5767168 / 1048576 = 5.5 MB.
    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << qint64(0) << "0 KB";
        QTest::newRow("bytes count as a kilobyte") << qint64(512) << "1 KB";
        QTest::newRow("one kilobyte up") << qint64(1025) << "2 KB";
        QTest::newRow("just under a megabyte") << qint64(1024 * 1024 - 1) << "1024 KB";
        QTest::newRow("megabytes") << qint64(5 * 1024 * 1024 + 512 * 1024) << "5.5 MB";
        QTest::newRow("gigabytes") << qint64(2) * 1024 * 1024 * 1024 << "2.0 GB";
    }
    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(SuiteFileDialog::sizeText(bytes), text);
    }

    // The application every program starts with loads Qt's Chinese texts.
    void buttonsAreChinese()
    {
        SuiteFileDialog dialog;
        dialog.show();
        auto *box = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(box);
        for (QAbstractButton *b : box->buttons()) {
            // Strips the '&' mnemonic markers first. The check then fails on any button whose
            // label is made only of ASCII letters and spaces, and it prints that label.
            const QString text = b->text().remove(QLatin1Char('&'));
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("^[A-Za-z ]+$"))), qPrintable(text));
        }
    }

    void enterLeavesNoCompletionList()
    {
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("contract1.doc")));
        touch(dir.filePath(QStringLiteral("contract2.doc")));
        SuiteFileDialog dialog;
        // The folder is read on a worker thread; completion offers names only once it is in.
        auto *model = dialog.findChild<QFileSystemModel *>();
        QVERIFY(model);
        // The spy is attached before setDirectory so that the directoryLoaded signal for this
        // folder cannot be missed.
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        dialog.setDirectory(dir.path());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() > 0, 30000);
        // The first folder loaded may be another one (the start folder); wait for this one's names.
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(model->index(dir.path())) >= 2, 30000);
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name && name->completer());
        name->setFocus();
        // The prefix "contr" matches both files, so the completer has entries and opens its popup.
        QTest::keyClicks(name, QStringLiteral("contr"));
        QTRY_VERIFY_WITH_TIMEOUT(name->completer()->popup()->isVisible(), 30000);
        // The first Return goes to the open popup. The second Return goes to the edit, and it must
        // accept the dialog. Afterwards the dialog has to be closed as Accepted, with no popup
        // still visible.
        name->setText(QStringLiteral("contract1.doc"));
        QTest::keyClick(name->completer()->popup(), Qt::Key_Return);
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!name->completer()->popup()->isVisible());
    }
    // The dialog is kept and shown again: a name typed then is the one chosen, alone.
    void aNameTypedOnReopenReplacesTheLastChoice()
    {
        // The same dialog object is shown twice. After the second Return, selectedFiles must hold
        // only the new full path, not the earlier choice as well.
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("甲.txt")));
        touch(dir.filePath(QStringLiteral("乙.txt")));
        SuiteFileDialog dialog;
        auto *model = dialog.findChild<QFileSystemModel *>();
        dialog.setDirectory(dir.path());
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(model->index(dir.path())) == 2, 30000);
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setText(QStringLiteral("甲.txt"));
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.selectedFiles(), QStringList{dir.filePath(QStringLiteral("甲.txt"))});

        dialog.show();
        name->setText(QStringLiteral("乙.txt"));
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.selectedFiles(), QStringList{dir.filePath(QStringLiteral("乙.txt"))});
    }
};

QEN_TEST_MAIN(FileDialogTest)
#include "tst_file_dialog.moc"
