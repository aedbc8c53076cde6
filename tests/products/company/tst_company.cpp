// The own company window: the one row created by the first save and changed by later ones, and
// the save buttons as the flag of unsaved changes.
#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "TFormCompany_info.h"
#include "gui/TForm_save.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace qen;
using namespace qen::test;

// Opens the own-company window through OpenCompanyInfo and checks the single cpzl row it writes.
class CompanyTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets fresh program data and a fresh window, so the company table starts empty.
    void init()
    {
        m_program = std::make_unique<ProgramDataFixture>(SharedDialog::Save);
        m_window = std::make_unique<TFormCompany_info>();
    }
    void cleanup()
    {
        // Pending watchers are cancelled before the window they act on is destroyed, and the
        // window before the program data.
        cancelModalWatchers();
        m_window.reset();
        m_program.reset();
    }

    // Button1 saves and keeps the window open. Button3 saves and closes it.
    void firstSaveCreatesTheRowLaterSavesChangeIt()
    {
        QStringList loaded;
        bool buttonsOffAfterSave = false;
        whenModal<TFormCompany_info>([&](TFormCompany_info *w) {
            // "0" records that neither save button was enabled on the first opening.
            loaded << w->cpname->text() << QString::number(w->Button1->isEnabled() || w->Button3->isEnabled());
            w->cpname->setText(QStringLiteral("澄衡'科技"));
            w->cpgs->setPlainText(QStringLiteral("多行\n介绍"));
            QVERIFY(w->Button1->isEnabled() && w->Button3->isEnabled());
            w->Button1->click();
            buttonsOffAfterSave = !w->Button1->isEnabled() && !w->Button3->isEnabled();
            QVERIFY(w->isVisible());
            w->Button2->click();   // nothing unsaved: no prompt
        });
        OpenCompanyInfo();
        QCOMPARE(loaded, (QStringList{QString(), QStringLiteral("0")}));
        QVERIFY(buttonsOffAfterSave);
        // Columns never typed are stored as empty, and the memo's line break is kept.
        QCOMPARE(rows(), QStringList{QStringLiteral("澄衡'科技||||多行\n介绍|")});

        whenModal<TFormCompany_info>([&](TFormCompany_info *w) {
            loaded << w->cpname->text() << w->cpgs->toPlainText();
            w->cpdz->setText(QStringLiteral("北京"));
            w->cpphone->setText(QStringLiteral("010-1"));
            // A second save changes the existing row instead of adding one, so one row remains.
            w->Button3->click();
        });
        OpenCompanyInfo();
        QCOMPARE(loaded.mid(2), (QStringList{QStringLiteral("澄衡'科技"), QStringLiteral("多行\n介绍")}));
        QCOMPARE(rows(), QStringList{QStringLiteral("澄衡'科技|北京||010-1|多行\n介绍|")});
    }

    void closing_data()
    {
        QTest::addColumn<bool>("type");
        // rowsAfter is the number of cpzl rows after the window closes.
        QTest::addColumn<QString>("answer");   // the save prompt's button; empty: no prompt
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("nothing typed") << false << "" << 0;
        QTest::newRow("typed, not saved") << true << "Button2" << 0;
        QTest::newRow("typed, saved") << true << "Button1" << 1;
    }
    void closing()
    {
        QFETCH(bool, type);
        QFETCH(QString, answer);
        QFETCH(int, rowsAfter);
        bool prompted = false;
        whenModal<TFormCompany_info>([&](TFormCompany_info *w) {
            if (type)
                w->cpyb->setText(QStringLiteral("100000"));
            // opensModal reports whether closing raised a dialog. Its handler clicks the named
            // button on that dialog.
            prompted = opensModal([w] { w->Button2->click(); },
                                  [answer](QWidget *d) { clickButton(d, answer.toLatin1().constData()); });
        });
        OpenCompanyInfo();
        QCOMPARE(prompted, !answer.isEmpty());
        QVERIFY(!m_window->isVisible());
        QCOMPARE(rows().size(), rowsAfter);
        // The next opening shows the row, never the unsaved typing.
        whenModal<TFormCompany_info>([](TFormCompany_info *w) { w->reject(); });
        OpenCompanyInfo();
        QCOMPARE(m_window->cpyb->text(), rowsAfter ? QStringLiteral("100000") : QString());
    }

    void inputsTakeWhatTheColumnsStore()
    {
        QCOMPARE(m_window->cpname->maxLength(), 50);
        QCOMPARE(m_window->cpdz->maxLength(), 100);
        QCOMPARE(m_window->cpyb->maxLength(), 50);
        QCOMPARE(m_window->cpphone->maxLength(), 50);
    }

private:
    // Every cpzl row, with its six columns joined by '|'.
    QStringList rows() const
    {
        return storedRows(DATA1->AC1, QStringLiteral("select cpname, cpdz, cpyb, cpphone, cpgs, cpys from cpzl"));
    }

    std::unique_ptr<ProgramDataFixture> m_program;
    std::unique_ptr<TFormCompany_info> m_window;
};

QEN_TEST_MAIN(CompanyTest)
#include "tst_company.moc"
