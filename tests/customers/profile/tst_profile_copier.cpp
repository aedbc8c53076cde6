/*
 * Tests ProfileCopier, which copies a customer between a Customer row and a ProfileControls
 * window, by running it against FakeControls, which keeps every control's value in hashes. It also
 * tests that ProfileFields maps each Customer column to one field and control, and that
 * ProfileChecks reports the first failing check in a fixed order. Each test gets a fresh folder
 * and data module, with m_ds pointing at the module's custom dataset reopened over all Customer
 * rows. clear and load come before save, so the copier knows whether a photo or creation date was
 * carried over or changed.
 */
#include "TestKit.h"

#include "CustomerPhotos.h"
#include "ProfileChecks.h"
#include "ProfileCopier.h"
#include "ProfileFields.h"
#include "data/DateText.h"
#include "data/TDATA1.h"
#include "store/DbError.h"

#include <QHash>
#include <QSet>
#include <QtTest>
#include <memory>

using namespace qen;
using namespace qen::test;
using K = ProfileField::Kind;

namespace {

// A profile window reduced to values: what the copier writes and reads, and the side effects the
// real window has (a sex selected by code puts the default picture into Edit2).
class FakeControls final : public ProfileControls
{
public:
    QHash<QString, QString> texts;   // by control name; combos hold their shown item
    QHash<QString, QDate> dates;
    bool male = true;
    QString edit2;
    QString shownPhoto;
    ProfileMode mode = ProfileMode::New;
    int lookupFills = 0;

    // Missing names read as an empty string, so a control never set saves as empty text.
    QString text(const ProfileField &f) const override { return texts.value(f.controlName()); }
    void setText(const ProfileField &f, const QString &v) override { texts[f.controlName()] = v; }
    // A value missing from the list leaves the shown item unchanged. For example, a stored
    // category of 已删分类 keeps the 请选择 that fillLookups put there.
    void selectItem(const ProfileField &f, const QString &v) override
    {
        // The lists: yes/no answers, or the lookup rows the test offers.
        const QStringList items = f.kind == K::YesNo ? QStringList{"否", "是"} : lookupItems.value(f.controlName());
        if (items.contains(v))
            texts[f.controlName()] = v;
    }
    // An unset date reads as 1900-1-1, which is why a new customer with fschooltime untouched
    // stores "1900-1-1".
    QDate date(const ProfileField &f) const override { return dates.value(f.controlName(), QDate(1900, 1, 1)); }
    void setDate(const ProfileField &f, const QDate &v) override { dates[f.controlName()] = v; }
    bool isMale() const override { return male; }
    // Only a change of sex replaces the photo name with that sex's default picture; setting the
    // sex already held keeps Edit2 as it is.
    void setMale(bool m) override
    {
        if (m != male)
            edit2 = CustomerPhotos::defaultName(m);
        male = m;
    }
    QString photoName() const override { return edit2; }
    void setPhotoName(const QString &n) override { edit2 = n; }
    void showPhoto(const QString &n) override { shownPhoto = n; }
    // Puts both lists back on their head item and counts the calls, so a test can tell whether
    // load got as far as filling the lookups.
    void fillLookups() override
    {
        ++lookupFills;
        texts["fl"] = "请选择";
        texts["jiguan"] = "请选择";
    }
    void setMode(ProfileMode m) override { mode = m; }

    QHash<QString, QStringList> lookupItems{{"fl", {"请选择", "大客户", "O'Brien 公司"}},
                                           {"jiguan", {"请选择", "上海"}}};
};

} // namespace

class ProfileCopierTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        m_data = std::make_unique<TDATA1>();
        m_ds = m_data->custom;
        // The dataset is open over the whole table, so save in New mode has a place to append the
        // row.
        m_ds->reopen(QStringLiteral("select * from Customer"));
    }
    void cleanup()
    {
        // m_ds is not reset: it points into m_data and is set again by the next init.
        m_data.reset();
        m_folder.reset();
    }

    // The Customer table and ProfileFields both have 117 entries; each column must match exactly
    // one field by a case-insensitive name. Only the three Untouched columns fcs, qenid and sfcj
    // have no control. Every other field is on pages 1 to 8, has a control name of its own, and,
    // for edits, a limit of 50 that does not exceed the column's length.
    void everyColumnButTheKeyHasOneControl()
    {
        QSet<QString> seenControls;
        QStringList uncopied;
        const auto &columns = m_data->AC1.columns(QStringLiteral("Customer"));
        QCOMPARE(int(columns.size()), 117);
        QCOMPARE(int(ProfileFields::all().size()), 117);
        for (const auto &c : columns) {
            int matches = 0;
            for (const ProfileField &f : ProfileFields::all())
                matches += c.name.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0;
            QVERIFY2(matches == 1, qPrintable(c.name));
            // Reached only after exactly one field matched, so the lookup finds that field.
            const ProfileField *f = ProfileFields::byColumn(c.name);
            if (f->kind == K::Untouched) {
                uncopied << c.name;
                continue;
            }
            QVERIFY2(f->page >= 1 && f->page <= 8, qPrintable(c.name));
            QVERIFY2(!seenControls.contains(f->controlName()), qPrintable(f->controlName()));
            seenControls.insert(f->controlName());
            // An edit never takes more than its column holds.
            if (f->kind == K::Edit && c.maxLength > 0)
                QVERIFY2(f->limit <= c.maxLength, qPrintable(c.name));
            // A maxLength of 0 or less skips the check above; this one holds for every edit
            // regardless.
            if (f->kind == K::Edit)
                QCOMPARE(f->limit, 50);
        }
        uncopied.sort(Qt::CaseInsensitive);
        QCOMPARE(uncopied, (QStringList{"fcs", "qenid", "sfcj"}));
    }

    void newCustomerWritesEveryControlToItsColumn()
    {
        FakeControls ui;
        ProfileCopier copier(ui);
        copier.clear();
        QCOMPARE(ui.edit2, QStringLiteral("QvLogoB.jpg"));
        QCOMPARE(ui.mode, ProfileMode::New);
        for (const ProfileField &f : ProfileFields::all())
            if (ProfileFields::isText(f.kind))
                ui.texts[f.controlName()] = QStringLiteral("值'%_]") + f.columnName();
        ui.texts["fl"] = "大客户";
        ui.texts["jiguan"] = "上海";
        ui.texts["sfxy"] = "是";
        ui.dates["rg"] = QDate(2021, 3, 4);
        copier.save(*m_ds, ProfileMode::New);

        m_ds->reopen(QStringLiteral("select * from Customer"));
        QCOMPARE(m_ds->recordCount(), 1);
        for (const ProfileField &f : ProfileFields::all())
            if (ProfileFields::isText(f.kind))
                QCOMPARE(m_ds->fieldText(f.columnName()), QStringLiteral("值'%_]") + f.columnName());
        QCOMPARE(m_ds->fieldText("fl"), QStringLiteral("大客户"));
        QCOMPARE(m_ds->fieldText("sfxy"), QStringLiteral("是"));
        // Dates are stored without zero padding: 2021-03-04 becomes "2021-3-4".
        QCOMPARE(m_ds->fieldText("rg"), QStringLiteral("2021-3-4"));
        QCOMPARE(m_ds->fieldText("fschooltime"), QStringLiteral("1900-1-1"));
        // A new customer's creation date is the day of the save, not a value taken from a control.
        QCOMPARE(m_ds->fieldText("bornAdd"), DateText::today());
        QCOMPARE(m_ds->fieldText("sex"), QStringLiteral("男"));
        QCOMPARE(m_ds->fieldText("bmp"), QStringLiteral("QvLogoB.jpg"));
        // Untouched columns are left out of the insert, so sfcj keeps the table default and fcs
        // stays null.
        QCOMPARE(m_ds->fieldText("sfcj"), QStringLiteral("0"));   // the table's default
        QVERIFY(m_ds->isNull("fcs"));
    }

    void newCustomerWithoutPhotoNameGetsTheDefaultOfItsSex()
    {
        FakeControls ui;
        ProfileCopier copier(ui);
        copier.clear();
        // Set directly, not through setMale, so Edit2 is not replaced; clearing it then leaves
        // save alone to pick QvLogoG.jpg for a woman.
        ui.male = false;
        ui.edit2.clear();
        ui.texts["Name"] = "甲";
        copier.save(*m_ds, ProfileMode::New);
        QCOMPARE(m_ds->fieldText("bmp"), QStringLiteral("QvLogoG.jpg"));
        QCOMPARE(m_ds->fieldText("sex"), QStringLiteral("女"));
    }

    // An edit stores the row's own photo and creation date unless the user changed them; a row
    // without a creation date gets today's, never the one of the customer shown before.
    void editKeepsPhotoAndCreationDate_data()
    {
        QTest::addColumn<QString>("previousBmp");    // the customer the window showed before
        QTest::addColumn<QString>("previousBorn");
        QTest::addColumn<QString>("bmp");            // the customer edited
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("born");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expectBmp");
        QTest::addColumn<QString>("expectBorn");
        QTest::newRow("after a new male, a woman with her photo")
            << "" << "" << "f.jpg" << "女" << "2020-5-6" << "text" << "f.jpg" << "2020-5-6";
        QTest::newRow("after A with a.jpg, B with b.jpg")
            << "a.jpg" << "2019-1-1" << "b.jpg" << "男" << "2020-5-6" << "text" << "b.jpg" << "2020-5-6";
        QTest::newRow("male B, the user clicks 女")
            << "a.jpg" << "2019-1-1" << "b.jpg" << "男" << "2020-5-6" << "female" << "QvLogoG.jpg" << "2020-5-6";
        // The previous row has c.jpg and 2023-1-2, the target has neither; the save must store an
        // empty photo and today's date rather than carry over anything from the previous row.
        QTest::newRow("after C of 2023-1-2, imported D without photo or date")
            << "c.jpg" << "2023-1-2" << "" << "" << "" << "text" << "" << DateText::today();
    }
    void editKeepsPhotoAndCreationDate()
    {
        QFETCH(QString, previousBmp);
        QFETCH(QString, previousBorn);
        QFETCH(QString, bmp);
        QFETCH(QString, sex);
        QFETCH(QString, born);
        QFETCH(QString, action);
        QFETCH(QString, expectBmp);
        QFETCH(QString, expectBorn);
        m_data->AC1.exec("insert into Customer (name, sex, bmp, bornAdd) values ('prev', '男', ?, ?)",
                         {previousBmp, previousBorn});
        m_data->AC1.exec("insert into Customer (name, sex, bmp, bornAdd) values ('target', ?, ?, ?)",
                         {sex, bmp.isEmpty() ? QVariant() : bmp, born.isEmpty() ? QVariant() : born});
        FakeControls ui;
        ProfileCopier copier(ui);
        copier.clear();
        // With no previous photo, only the target is loaded, after clear; this is how the window
        // looks when it was showing a new customer before.
        if (!previousBmp.isEmpty()) {
            m_ds->reopen("select * from Customer where name = ?", {"prev"});
            copier.load(*m_ds, ProfileMode::Edit);
        }
        m_ds->reopen("select * from Customer where name = ?", {"target"});
        copier.load(*m_ds, ProfileMode::Edit);
        // One change made by the user, so the save has something to store besides the kept photo
        // and date.
        ui.texts["zd"] = "改过";
        if (action == "female") {
            ui.male = false;
            // Set by hand, since assigning male directly skips the photo change that setMale would
            // make.
            ui.edit2 = CustomerPhotos::defaultName(false);   // what the click does
        }
        copier.save(*m_ds, ProfileMode::Edit);
        m_ds->reopen("select * from Customer where name = ?", {"target"});
        QCOMPARE(m_ds->fieldText("bmp"), expectBmp);
        QCOMPARE(m_ds->fieldText("bornAdd"), expectBorn);
        QCOMPARE(m_ds->fieldText("zd"), QStringLiteral("改过"));
    }

    void loadShowsWhatEmptyColumnsCannotSay()
    {
        m_data->AC1.exec("insert into Customer (name, sex, fl, sfxy, rg, bmp) values "
                         "('乙', '', '已删分类', '', '', 'gone.jpg')");
        FakeControls ui;
        ProfileCopier copier(ui);
        // These preset values stand for what the last customer left on screen; load must replace
        // them with the first-use values.
        ui.texts["sfxy"] = "是";
        ui.dates["rg"] = QDate(2001, 2, 3);
        m_ds->reopen("select * from Customer");
        copier.load(*m_ds, ProfileMode::View);
        QCOMPARE(ui.mode, ProfileMode::View);
        QVERIFY(!ui.male);                                   // an empty sex reads as 女
        QCOMPARE(ui.texts["fl"], QStringLiteral("请选择"));  // a category no longer listed
        QCOMPARE(ui.texts["sfxy"], QStringLiteral("否"));    // an empty answer: the first-use one, not the last
        QCOMPARE(ui.dates["rg"], QDate(1900, 1, 1));         // an empty date: the first-use date, not the last shown
        QCOMPARE(ui.shownPhoto, QStringLiteral("gone.jpg"));
        QCOMPARE(ui.texts["Name"], QStringLiteral("乙"));
        QCOMPARE(ui.lookupFills, 1);
    }

    // The text 2020/13/40 in a date column makes load throw DbError before any control is written:
    // Name keeps "before" and fillLookups never ran.
    void loadRefusesAStoredTextThatIsNoDate()
    {
        m_data->AC1.exec("insert into Customer (name, jhjlr) values ('丙', '2020/13/40')");
        FakeControls ui;
        ProfileCopier copier(ui);
        ui.texts["Name"] = "before";
        m_ds->reopen("select * from Customer");
        QVERIFY_THROWS_EXCEPTION(DbError, copier.load(*m_ds, ProfileMode::Edit));
        QCOMPARE(ui.texts["Name"], QStringLiteral("before"));
        QCOMPARE(ui.lookupFills, 0);
    }

    // Checks run in this order: name, then category, then place. An empty name is reported even
    // when both lists are on their head item, and a name of two blanks passes. For a list, the
    // head item, the add item and the separator all count as nothing chosen.
    void checksRunInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no name") << "" << "请选择" << "请选择" << "请输入客户姓名";
        QTest::newRow("blanks pass") << "  " << "大客户" << "上海" << "";
        QTest::newRow("category head") << "甲" << "请选择" << "上海" << "请选择客户分类";
        QTest::newRow("category add item") << "甲" << "添加新类别" << "上海" << "请选择客户分类";
        QTest::newRow("category separator") << "甲" << "----------" << "上海" << "请选择客户分类";
        QTest::newRow("place head") << "甲" << "大客户" << "请选择" << "请选择所在地";
        QTest::newRow("place add item") << "甲" << "大客户" << "添加新地区" << "请选择所在地";
        QTest::newRow("all set") << "甲" << "大客户" << "上海" << "";
    }
    void checksRunInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, place);
        QFETCH(QString, failure);
        const QHash<QString, QString> texts{{"Name", name}, {"fl", category}, {"jiguan", place}};
        // Control names absent from the hash read as empty, and a null result means every check
        // passed.
        const ProfileCheck *c = ProfileChecks::firstFailure([&](const QString &n) { return texts.value(n); });
        QCOMPARE(c ? c->messageText() : QString(), failure);
    }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<TDATA1> m_data;
    // Not owned: points at the custom dataset inside m_data and is valid only while that module
    // lives.
    Dataset *m_ds = nullptr;
};

QEN_TEST_MAIN(ProfileCopierTest)
#include "tst_profile_copier.moc"
