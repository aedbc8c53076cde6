// The suite's message boxes as a person sees them: wide enough that the title bar shows the
// whole title, whatever the text.
#include "TestKit.h"

#include "gui/MessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QtTest>

using qen::MessageBoxes;

class MessageBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qen::test::cancelModalWatchers(); }

    void titleShowsWhole_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("owned");
        const QString program = QStringLiteral("Quenvar 9.1 客情管理系统");
        QTest::newRow("program title, short text") << program << QStringLiteral("保存成功") << false;
        QTest::newRow("program title, owned box") << program << QStringLiteral("好") << true;
        QTest::newRow("longer title") << QStringLiteral("Quenvar 9.1 客情管理系统 — 成交记录导出与打印模板管理")
                                      << QStringLiteral("完成") << false;
        QTest::newRow("short title, long text") << QStringLiteral("提示信息")
                                                << QString(60, QChar(0x5BA2)) << false;
    }
    void titleShowsWhole()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, owned);
        QWidget owner;
        if (owned) {
            owner.resize(200, 100);
            owner.show();
        }
        int width = 0;
        qen::test::whenModal<QMessageBox>([&](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), title);
            width = box->width();
            box->accept();
        }, 5000);
        MessageBoxes::error(owned ? &owner : nullptr, title, text);
        // Beside the title, a title bar holds an icon and up to three buttons of about 30 pixels,
        // and draws in a bold face.
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        const int titleBar = QFontMetrics(bold).horizontalAdvance(title) + 4 * 30;
        QVERIFY2(width >= titleBar, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(titleBar)));
        QVERIFY(width <= QGuiApplication::primaryScreen()->availableGeometry().width());
    }
};

QEN_TEST_MAIN(MessageBoxesTest)
#include "tst_message_boxes.moc"
