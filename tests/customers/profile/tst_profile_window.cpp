#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "CustomerProfile.h"
#include "TFormCh_info.h"
#include "data/DateText.h"
#include "gui/FormBehaviour.h"
#include "gui/TForm8.h"
#include "gui/TForm_save.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace qen::test;

class ProfileWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramDataFixture>();
        m_form = std::make_unique<TFormCh_info>();
    }
    void cleanup()
    {
        cancelModalWatchers();
        m_form.reset();
        m_program.reset();
    }

    void firstUseShowsTheDesignValues()
    {
        ClearCustomerProfile();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("客户66档案与分析"));
        QCOMPARE(m_form->PageControl1->count(), 8);
        QCOMPARE(m_form->PageControl1->tabText(6), QStringLiteral("客户和你"));
        QCOMPARE(child<QComboBox>(m_form.get(), "gxlh")->currentText(), QStringLiteral("是"));
        QCOMPARE(child<QComboBox>(m_form.get(), "sfxy")->currentText(), QStringLiteral("否"));
        QCOMPARE(child<QDateEdit>(m_form.get(), "rg")->date(), QDate(1900, 1, 1));
        QVERIFY(m_form->sex1->isChecked());
        QCOMPARE(m_form->Edit2->text(), QStringLiteral("QvLogoB.jpg"));
        QVERIFY(!m_form->Image1->pixmap().isNull());
        QVERIFY(!m_form->BitBtn1->isEnabled());
        QCOMPARE(m_form->fl->itemText(2), QStringLiteral("添加新类别"));
        QCOMPARE(m_form->jiguan->itemText(2), QStringLiteral("添加新地区"));
        QCOMPARE(child<QLineEdit>(m_form.get(), "Name")->maxLength(), 50);
        QCOMPARE(child<QLineEdit>(m_form.get(), "chushi")->maxLength(), 50);   // an edit on a memo column
        QVERIFY(qobject_cast<QPlainTextEdit *>(m_form->control("qita")));
        QVERIFY(!child<QDateEdit>(m_form.get(), "bornAdd")->isVisibleTo(m_form.get()));
    }

    // A refused OK disables it, so closing right after does not ask; a change brings the prompt
    // back, and "保存" there runs the checks again.
    void refusedOkAndTheSavePrompt()
    {
        ClearCustomerProfile();
        BoxRecorder boxes;
        QStringList seen;
        int promptAnswered = 0;
        whenModal<TFormCh_info>([&](TFormCh_info *p) {
            p->BitBtn1->setEnabled(true);
            p->BitBtn1->click();
            seen << boxes.texts();
            seen << QString::number(p->BitBtn1->isEnabled());
            typeText(child<QLineEdit>(p, "Name"), QStringLiteral("甲"));
            whenModal<TForm_save>([&](TForm_save *s) { ++promptAnswered; s->Button1->click(); });
            p->BitBtn2->click();   // save → the category check fails, the dialog stays
            seen << boxes.texts().last() << QString::number(p->isVisible());
            p->BitBtn2->click();   // OK disabled: closes at once
        });
        const int result = m_form->exec();
        QCOMPARE(result, 2);
        QCOMPARE(promptAnswered, 1);
        QCOMPARE(seen, (QStringList{"请输入客户姓名", "0", "请选择客户分类", "1"}));
        QCOMPARE(m_program->data.AC1.scalar("select count(*) from Customer").toInt(), 0);
    }

    void viewModeCannotSave()
    {
        m_program->data.AC1.exec("insert into Customer (name, sex, fl) values ('乙', '女', '重要客户')");
        m_program->data.custom->reopen("select * from Customer");
        LoadCustomerProfile(qen::ProfileMode::View);
        QVERIFY(m_form->sex2->isChecked());
        QCOMPARE(m_form->fl->currentText(), QStringLiteral("重要客户"));
        bool escClosed = true;
        whenModal<TFormCh_info>([&](TFormCh_info *p) {
            QVERIFY(!p->BitBtn1->isVisible());
            QVERIFY(!p->BitBtn2->isVisible());
            QVERIFY(p->Button11->isVisible());
            QTest::keyClick(p, Qt::Key_Escape);
            escClosed = !p->isVisible();
            p->Button11->click();
        });
        QCOMPARE(m_form->exec(), 2);
        QVERIFY(!escClosed);
    }

    // A text longer than its edit shows its start on every page, for each customer loaded in turn,
    // as the summary's header does.
    void longTextsShowTheirStart()
    {
        const QString longCompany = QStringLiteral("北京市海淀区中关村南大街科技园区创新发展有限公司第2分公司");
        const QString longAddress = QStringLiteral("广东省深圳市南山区科技园南区高新南七道数字技术园大楼第十八层东侧");
        m_program->data.AC1.exec("insert into Customer (name, fl, compname, compadd) values ('甲', '重要客户', ?, ?), ('乙', '重要客户', ?, ?)",
                                 {longCompany, longAddress, longAddress, longCompany});
        for (const char *name : {"甲", "乙"}) {
            m_program->data.custom->reopen("select * from Customer where name=?", {QString::fromUtf8(name)});
            LoadCustomerProfile(qen::ProfileMode::Edit);
            QStringList showingTheirEnd;
            int long_ = 0;
            whenModal<TFormCh_info>([&](TFormCh_info *p) {
                for (int page = 0; page < p->PageControl1->count(); ++page) {
                    p->PageControl1->setCurrentIndex(page);
                    for (QLineEdit *e : p->findChildren<QLineEdit *>()) {
                        if (e->hasFocus() || !e->isVisibleTo(p) || e->fontMetrics().horizontalAdvance(e->text()) < e->width())
                            continue;
                        ++long_;
                        if (e->cursorPosition() != 0)
                            showingTheirEnd << e->objectName();
                    }
                }
                p->Button11->click();
            });
            m_form->exec();
            QVERIFY2(long_ >= 2, name);
            QVERIFY2(showingTheirEnd.isEmpty(), qPrintable(showingTheirEnd.join(QLatin1Char(','))));
        }
    }

    // A chosen photo is copied into Image; a name another picture holds gets the next free one,
    // so the picture shown and the name stored are always the same file.
    void photoIsCopiedIntoImageAndNeverOverwritten()
    {
        QTemporaryDir outside;
        const auto picture = [&](const QString &name, Qt::GlobalColor colour) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(colour);
            QVERIFY(QDir(outside.path()).mkpath(QFileInfo(outside.filePath(name)).path()));
            QVERIFY(image.save(outside.filePath(name), "BMP"));
        };
        picture("p.bmp", Qt::blue);
        picture("other/p.bmp", Qt::green);
        picture("third/P.BMP", Qt::red);   // Windows names ignore case: p.bmp is taken for it too
        const auto imageFile = [this](const QString &name) { return QImage(m_program->folder.file("Image/" + name)); };

        ClearCustomerProfile();
        BoxRecorder boxes;
        const auto choose = [this](const QString &file) {
            whenModal<QFileDialog>([file](QFileDialog *d) {
                // Typed into the name field, as a person would.
                child<QLineEdit>(d, "fileNameEdit")->setText(file);
                static_cast<QDialog *>(d)->done(QDialog::Accepted);
            });
            m_form->Button2->click();
        };
        const auto shown = [this] { return m_form->Image1->pixmap().toImage().pixelColor(1, 1); };
        choose(outside.filePath("p.bmp"));
        QCOMPARE(m_form->Edit2->text(), QStringLiteral("p.bmp"));
        QVERIFY(m_form->BitBtn1->isEnabled());
        QCOMPARE(imageFile("p.bmp").pixelColor(1, 1), QColor(Qt::blue));

        choose(outside.filePath("other/p.bmp"));
        QCOMPARE(m_form->Edit2->text(), QStringLiteral("p (2).bmp"));
        QCOMPARE(imageFile("p.bmp").pixelColor(1, 1), QColor(Qt::blue));
        QCOMPARE(imageFile("p (2).bmp").pixelColor(1, 1), QColor(Qt::green));
        QCOMPARE(shown(), QColor(Qt::green));

        choose(outside.filePath("third/P.BMP"));
        QCOMPARE(m_form->Edit2->text(), QStringLiteral("P (3).BMP"));
        QCOMPARE(imageFile("P (3).BMP").pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(shown(), QColor(Qt::red));

        // The same picture again keeps the name it has; nothing is copied twice.
        choose(outside.filePath("other/p.bmp"));
        QCOMPARE(m_form->Edit2->text(), QStringLiteral("p (2).bmp"));
        QCOMPARE(shown(), QColor(Qt::green));
        QVERIFY(boxes.texts().isEmpty());
        QStringList files = QDir(m_program->folder.file("Image")).entryList({"*.bmp", "*.BMP"}, QDir::Files | QDir::Hidden);
        files.sort();
        QCOMPARE(files, (QStringList{"P (3).BMP", "p (2).bmp", "p.bmp"}));

        // Choosing a sex puts its default picture in the photo's place.
        m_form->sex2->click();
        QCOMPARE(m_form->Edit2->text(), QStringLiteral("QvLogoG.jpg"));
    }

    // A copy that cannot be made changes neither the name stored nor the picture shown.
    void photoThatCannotBeCopiedLeavesThePhotoAsItWas()
    {
        QTemporaryDir outside;
        QImage blue(8, 8, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(outside.filePath("p.bmp")));
        ClearCustomerProfile();
        const QImage before = m_form->Image1->pixmap().toImage();
        QVERIFY(QDir(m_program->folder.file("Image")).removeRecursively());
        BoxRecorder boxes;
        whenModal<QFileDialog>([&](QFileDialog *d) {
            child<QLineEdit>(d, "fileNameEdit")->setText(outside.filePath("p.bmp"));
            static_cast<QDialog *>(d)->done(QDialog::Accepted);
        });
        m_form->Button2->click();
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY(boxes.texts().first().contains(QStringLiteral("p.bmp")));
        QCOMPARE(m_form->Edit2->text(), QStringLiteral("QvLogoB.jpg"));
        QCOMPARE(m_form->Image1->pixmap().toImage(), before);
        QVERIFY(!m_form->BitBtn1->isEnabled());
    }

    void addingACategoryStoresItAtOnce()
    {
        ClearCustomerProfile();
        whenModal<TForm8>([](TForm8 *d) {
            typeText(d->Edit1, QStringLiteral("O'新类"));
            d->Button1->click();
        });
        m_form->fl->setCurrentText(QStringLiteral("添加新类别"));
        emit m_form->fl->activated(m_form->fl->currentIndex());
        QCOMPARE(m_form->fl->itemText(m_form->fl->count() - 1), QStringLiteral("O'新类"));
        QCOMPARE(m_form->fl->currentText(), QStringLiteral("添加新类别"));
        QCOMPARE(m_program->data.AC1.scalar("select count(*) from fl where fl = ?", {"O'新类"}).toInt(), 1);
    }

    // The edit road through the window: only what the user changed reaches the row.
    void editKeepsPhotoAndCreationDate()
    {
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(m_program->folder.file("Image/own.png")));
        m_program->data.AC1.exec("insert into Customer (name, sex, bmp, bornAdd, fl, jiguan, rg) values "
                         "('丙', '女', 'own.png', '2020-1-2', '重要客户', '上海', '2019-5-6')");
        m_program->data.AC1.exec("insert into Customer (name, fl, jiguan) values ('导入', '重要客户', '上海')");
        ClearCustomerProfile();   // a new customer before: Edit2 holds the default picture

        for (const QString name : {"丙", "导入"}) {
            m_program->data.custom->reopen("select * from Customer where name = ?", {name});
            LoadCustomerProfile(qen::ProfileMode::Edit);
            QVERIFY(!m_form->Image1->pixmap().isNull());   // the default picture when there is none
            QVERIFY(!m_form->BitBtn1->isEnabled());
            whenModal<TFormCh_info>([](TFormCh_info *p) {
                typeText(child<QLineEdit>(p, "zd"), QStringLiteral("新党"));
                p->BitBtn1->click();
            });
            QCOMPARE(m_form->exec(), 1);
            SaveCustomerProfile(qen::ProfileMode::Edit);
        }
        m_program->data.custom->reopen("select * from Customer order by qenid");
        QCOMPARE(m_program->data.custom->fieldText("bmp"), QStringLiteral("own.png"));
        QCOMPARE(m_program->data.custom->fieldText("bornAdd"), QStringLiteral("2020-1-2"));
        QCOMPARE(m_program->data.custom->fieldText("rg"), QStringLiteral("2019-5-6"));
        QCOMPARE(m_program->data.custom->fieldText("zd"), QStringLiteral("新党"));
        m_program->data.custom->next();
        QCOMPARE(m_program->data.custom->fieldText("bmp"), QString());
        // A row without a creation date is dated by its first save through the window.
        QCOMPARE(m_program->data.custom->fieldText("bornAdd"), qen::DateText::today());
        QCOMPARE(m_program->data.custom->fieldText("zd"), QStringLiteral("新党"));
    }

    // Customer A is saved; then an imported customer B (no dates, no answers, no sex, no photo) is
    // opened and saved with only the two required lists chosen. B's row holds nothing of A: its
    // empty dates show and store 1900-1-1, its empty answers their first-use answers, its creation
    // date is today. A new customer after that still starts with the answers last shown.
    void nothingOfTheCustomerBeforeIsStored()
    {
        m_program->data.AC1.exec("insert into fl (fl) values ('重要客户')");
        m_program->data.AC2.exec("insert into city (city) values ('上海')");
        m_program->data.AC1.exec("insert into Customer (name, fl, jiguan) values ('导入乙', '', '')");
        m_program->data.custom->reopen("select * from Customer");
        const QStringList dates{"fschooltime", "jhjlr", "sgsj", "rg"};
        // Each answer A gives differs from the first-use answer B must get.
        const QList<std::pair<const char *, QString>> answers{
            {"isdegree", QStringLiteral("是")}, {"sfgw", QStringLiteral("是")}, {"gxlh", QStringLiteral("否")}};
        // Opened with a click and chosen with the keys, as a user picks from a list.
        const auto choose = [](TFormCh_info *p, const char *list, const QString &item) {
            auto *combo = child<QComboBox>(p, QLatin1String(list));
            qen::revealField(combo);
            QTest::mouseClick(combo, Qt::LeftButton);
            QAbstractItemView *popup = combo->view();
            QVERIFY(QTest::qWaitForWindowExposed(popup->window()));
            const int steps = combo->findText(item) - combo->currentIndex();
            for (int i = 0; i < std::abs(steps); ++i)
                QTest::keyClick(popup, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(popup, Qt::Key_Return);
            QCOMPARE(combo->currentText(), item);
        };
        // A: a new customer with every date typed and a creation date of today.
        ClearCustomerProfile();
        whenModal<TFormCh_info>([&](TFormCh_info *p) {
            typeText(child<QLineEdit>(p, "Name"), QStringLiteral("甲"));
            choose(p, "fl", QStringLiteral("重要客户"));
            choose(p, "jiguan", QStringLiteral("上海"));
            p->sex2->click();
            for (const auto &[list, answer] : answers)
                choose(p, list, answer);
            for (const QString &column : dates) {
                auto *date = child<QDateEdit>(p, column);
                qen::revealField(date);
                QTest::keyClicks(date, QStringLiteral("2011-5-6"));
            }
            p->BitBtn1->click();
            if (p->isVisible())
                p->done(2);
        });
        QCOMPARE(m_form->exec(), 1);
        SaveCustomerProfile(qen::ProfileMode::New);
        QCOMPARE(storedRows(m_program->data.AC1, "select rg, sex, isdegree, sfgw, gxlh from Customer where name = ?",
                            {QStringLiteral("甲")}),
                 QStringList{"2011-5-6|女|是|是|否"});
        // A new customer right after starts with A's answers.
        ClearCustomerProfile();
        QCOMPARE(child<QComboBox>(m_form.get(), "isdegree")->currentText(), QStringLiteral("是"));

        // B, opened for editing right after.
        m_program->data.custom->reopen("select * from Customer where name = ?", {QStringLiteral("导入乙")});
        LoadCustomerProfile(qen::ProfileMode::Edit);
        QStringList shown;
        whenModal<TFormCh_info>([&](TFormCh_info *p) {
            for (const QString &column : dates)
                shown << child<QDateEdit>(p, column)->text();
            for (const auto &[list, answer] : answers)
                shown << child<QComboBox>(p, QLatin1String(list))->currentText();
            choose(p, "fl", QStringLiteral("重要客户"));
            choose(p, "jiguan", QStringLiteral("上海"));
            QTest::mouseClick(p->BitBtn1, Qt::LeftButton);
            if (p->isVisible())
                p->done(2);
        });
        QCOMPARE(m_form->exec(), 1);
        SaveCustomerProfile(qen::ProfileMode::Edit);
        QCOMPARE(shown, QStringList(4, QStringLiteral("1900-1-1")) + QStringList({"否", "否", "是"}));
        QCOMPARE(storedRows(m_program->data.AC1,
                            "select fschooltime, jhjlr, sgsj, rg, bornAdd, sex, bmp, fl, jiguan from Customer where name = ?",
                            {QStringLiteral("导入乙")}),
                 QStringList{"1900-1-1|1900-1-1|1900-1-1|1900-1-1|" + qen::DateText::today() + "|女||重要客户|上海"});
        QCOMPARE(storedRows(m_program->data.AC1, "select isdegree, sfgw, gxlh from Customer where name = ?",
                            {QStringLiteral("导入乙")}),
                 QStringList{"否|否|是"});

        // A new customer starts with what was shown last, as entry convenience.
        ClearCustomerProfile();
        QCOMPARE(child<QDateEdit>(m_form.get(), "rg")->date(), QDate(1900, 1, 1));
        QVERIFY(m_form->sex2->isChecked());
        QCOMPARE(child<QComboBox>(m_form.get(), "gxlh")->currentText(), QStringLiteral("是"));
    }

    // A new customer's form: the first keystrokes go into the name, the required category and
    // place are on screen, and Tab runs through page 1 in order without entering the memo's text.
    void newCustomerFormOpensReadyToType()
    {
        m_program->data.AC1.exec("insert into fl (fl) values ('重要客户')");
        m_program->data.AC2.exec("insert into city (city) values ('上海')");
        ClearCustomerProfile();
        m_form->PageControl1->setCurrentIndex(0);
        QStringList seen;
        whenModal<TFormCh_info>([&](TFormCh_info *p) {
            QVERIFY(QTest::qWaitForWindowActive(p));
            auto *page = qobject_cast<QScrollArea *>(p->PageControl1->currentWidget());
            for (const char *name : {"Name", "fl", "jiguan", "Compname", "cz", "email", "sex1"}) {
                auto *w = child<QWidget>(p, QLatin1String(name));
                const QRect at(w->mapTo(page->viewport(), QPoint(0, 0)), w->size());
                if (!w->isVisible() || !page->viewport()->rect().contains(at))
                    seen << QStringLiteral("off screen: ") + QLatin1String(name);
            }
            seen << p->focusWidget()->objectName();
            typeText(p->focusWidget(), QStringLiteral("甲"));
            // Tab from the features memo moves on; its text stays as typed.
            auto *memo = child<QPlainTextEdit>(p, "tezheng");
            memo->setFocus();
            typeText(memo, QStringLiteral("高个"));
            QTest::keyClick(memo, Qt::Key_Tab);
            seen << memo->toPlainText() << QString::number(memo->hasFocus());
            p->BitBtn2->click();
            if (p->isVisible())
                p->done(2);
        });
        whenModal<TForm_save>([](TForm_save *s) { s->Button2->click(); });
        m_form->exec();
        QCOMPARE(seen, (QStringList{"Name", "高个", "0"}));
        QCOMPARE(child<QLineEdit>(m_form.get(), "Name")->text(), QStringLiteral("甲"));
    }

    // A failed check shows page 1 again and focuses the field, from whatever page was shown.
    void failedCheckShowsTheField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << "" << "重要客户" << "请输入客户姓名" << "Name";
        QTest::newRow("no category") << "甲" << "请选择" << "请选择客户分类" << "fl";
        QTest::newRow("no place") << "甲" << "重要客户" << "请选择所在地" << "jiguan";
    }
    void failedCheckShowsTheField()
    {
        QFETCH(QString, name);
        QFETCH(QString, category);
        m_program->data.AC1.exec("insert into fl (fl) values ('重要客户')");
        ClearCustomerProfile();
        BoxRecorder boxes;
        QString page, focus;
        whenModal<TFormCh_info>([&](TFormCh_info *p) {
            typeText(child<QLineEdit>(p, "Name"), name);
            p->fl->setCurrentIndex(p->fl->findText(category));
            p->PageControl1->setCurrentIndex(5);
            p->BitBtn1->click();
            page = p->PageControl1->currentWidget()->objectName();
            focus = p->focusWidget() ? p->focusWidget()->objectName() : QString();
            p->done(2);
        });
        m_form->exec();
        QCOMPARE(boxes.texts().size(), 1);
        QTEST(boxes.texts().value(0), "message");
        QCOMPARE(page, QStringLiteral("TabSheet1"));
        QTEST(focus, "focus");
    }

private:
    std::unique_ptr<ProgramDataFixture> m_program;
    std::unique_ptr<TFormCh_info> m_form;
};

QEN_TEST_MAIN(ProfileWindowTest)
#include "tst_profile_window.moc"
