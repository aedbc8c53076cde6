/*
 * Tests the new-contact dialog (TFormch_newlxfs) in a temporary program folder with a data module:
 * OK checks the kind field Edit2 before the value field Edit3, and both edits take at most 50
 * characters.
 */
#include "ModalDriving.h"
#include "TestKit.h"

#include "TFormch_newlxfs.h"
#include "data/TDATA1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace qen::test;

class ContactDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // OK checks the kind before the value; a failed check names the field, keeps the dialog
    // open and leaves OK enabled.
    void checks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("result");
        QTest::newRow("both empty") << "" << "" << "请输入联系方式名" << "Edit2" << -1;
        QTest::newRow("no kind") << "" << "123" << "请输入联系方式名" << "Edit2" << -1;
        QTest::newRow("no value") << "QQ" << "" << "请输入联系方式" << "Edit3" << -1;
        QTest::newRow("both") << "QQ" << "123" << "" << "" << 1;
    }
    void checks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, result);
        TempProgramFolder folder;
        TDATA1 data;
        TFormch_newlxfs dlg;
        BoxRecorder boxes;
        QString focused;
        bool okEnabled = false;
        // A failed check leaves the dialog open, so it is ended with -1 after its state is read; r
        // is then -1 for a refused OK and 1 for an accepted one.
        const int r = execAnswered(&dlg, [&](QDialog *) {
            dlg.Edit2->setText(kind);
            dlg.Edit3->setText(value);
            dlg.Button1->click();
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            okEnabled = dlg.Button1->isEnabled();
            if (dlg.isVisible())
                dlg.done(-1);
        });
        QCOMPARE(r, result);
        QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Focus and OK's state are checked only for a refused OK; e.g. kind QQ with an empty value
        // puts the focus in Edit3 and keeps OK enabled.
        if (result != 1) {
            QCOMPARE(focused, focus);
            QVERIFY(okEnabled);
        }
        // Called here too, so no watcher set up for this row remains for the next one.
        cancelModalWatchers();
    }

    void editsTakeWhatTheColumnsHold()
    {
        TempProgramFolder folder;
        TDATA1 data;
        TFormch_newlxfs dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("新联系方式"));
        QCOMPARE(dlg.Edit2->maxLength(), 50);
        QCOMPARE(dlg.Edit3->maxLength(), 50);
        // Typing a value enables OK again, even after it was disabled.
        dlg.Button1->setEnabled(false);
        dlg.Edit3->setText(QStringLiteral("x"));
        QVERIFY(dlg.Button1->isEnabled());
    }
};

QEN_TEST_MAIN(ContactDialogTest)
#include "tst_contact_dialog.moc"
