/*
 * The customer chooser: it sets up the shared chooser over Form1->custom with its search fields,
 * detail fields and grid columns, and adds a birth-date picker and a deal filter. Choosing the
 * birth-date search field swaps Edit1 for the picker, and the search then matches bornAdd against
 * the formatted date; every other field goes through the base search. The deal filter reopens the
 * customer dataset with or without a condition on sfcj. Printing fills the chosen template for the
 * current customer's qenid through both of Form1's connections.
 */
#include "TForm3.h"
#include "gui/FormBehaviour.h"

#include "PrintJob.h"
#include "TForm1.h"
#include "data/DateText.h"
#include "gui/SuiteDateEdit.h"
#include "store/Dataset.h"
#include "store/TemplateFill.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

using namespace qen;

namespace stenmuse {

TForm3 *Form3 = nullptr;

namespace {
// One text serves as the search field's item, the picker's accessible name and the value compared
// in ComboBox1Change and goClick, so all of these stay in step.
const QString kBirthDate = QStringLiteral("出生日期");
}

// Form1 and its custom dataset must already exist. "电话" searches both phone columns, so a number
// matches either one; true makes "请选择" answer with a message.
TForm3::TForm3(QWidget *parent)
    : RecordChooser(
          {Form1->custom,
           QStringLiteral("customer"),
           {{QStringLiteral("客户姓名"), {QStringLiteral("name")}},
            {QStringLiteral("电话"), {QStringLiteral("phonehome"), QStringLiteral("phoneoffice")}},
            {QStringLiteral("手机"), {QStringLiteral("sj")}},
            {QStringLiteral("Email"), {QStringLiteral("Email")}},
            {QStringLiteral("邮编"), {QStringLiteral("yb")}},
            {QStringLiteral("籍贯"), {QStringLiteral("jiguan")}},
            {kBirthDate, {QStringLiteral("bornAdd")}}},
           {{QStringLiteral("客户编号："), QStringLiteral("qenid"), {90, 285, 120, 22}},
            {QStringLiteral("客户姓名："), QStringLiteral("name"), {90, 315, 120, 22}},
            {QStringLiteral("电话(公)："), QStringLiteral("phoneoffice"), {90, 345, 120, 22}},
            {QStringLiteral("电话(宅)："), QStringLiteral("phoneHome"), {90, 375, 120, 22}},
            {QStringLiteral("移动电话："), QStringLiteral("sj"), {90, 405, 120, 22}},
            {QStringLiteral("电子邮件："), QStringLiteral("email"), {310, 285, 150, 22}},
            {QStringLiteral("客户类别："), QStringLiteral("fl"), {310, 315, 150, 22}},
            {QStringLiteral("所在地区："), QStringLiteral("jiguan"), {310, 345, 150, 22}},
            {QStringLiteral("出生年月："), QStringLiteral("bornadd"), {310, 375, 150, 22}},
            {QStringLiteral("工作单位："), QStringLiteral("compname"), {310, 405, 150, 22}}},
           true,
           {qen::GridColumn::fitting(QStringLiteral("qenid"), QStringLiteral("编号"), qen::GridSample::Number).centred(),
            qen::GridColumn::fitting(QStringLiteral("name"), QStringLiteral("客戶姓名"), qen::GridSample::Name),
            qen::GridColumn::fitting(QStringLiteral("nickname"), QStringLiteral("昵称"), qen::GridSample::Name),
            qen::GridColumn::fitting(QStringLiteral("compname"), QStringLiteral("公司名称"), qen::GridSample::Company),
            qen::GridColumn::fitting(QStringLiteral("phoneOffice"), QStringLiteral("公司电话"), qen::GridSample::Phone),
            qen::GridColumn::fitting(QStringLiteral("phoneHome"), QStringLiteral("宅电"), qen::GridSample::Phone),
            qen::GridColumn::fitting(QStringLiteral("sj"), QStringLiteral("手机"), qen::GridSample::Phone)}},
          parent)
{
    setObjectName(QStringLiteral("Form3"));
    Form3 = this;

    // The picker takes Edit1's exact place and stays hidden until the birth-date field is chosen.
    data = qen::makeDateEdit(this, "data");
    data->setAccessibleName(kBirthDate);
    data->setGeometry(Edit1->geometry());
    data->hide();

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(560, 10, 110, 22);
    ComboBox2->addItems({QStringLiteral("全部客户"), QStringLiteral("已成交客户"), QStringLiteral("未成交客户")});
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm3::ComboBox2Change);
}

TForm3::~TForm3()
{
    if (Form3 == this)
        Form3 = nullptr;
}

void TForm3::ComboBox1Change()
{
    // The base handling runs first; then exactly one input is visible: the picker for the birth
    // date, Edit1 for every other field.
    RecordChooser::ComboBox1Change();
    const bool date = ComboBox1->currentText() == kBirthDate;
    data->setVisible(date);
    Edit1->setVisible(!date);
}

void TForm3::goClick()
{
    if (ComboBox1->currentText() == kBirthDate) {
        // The day searched for is the one the field shows, never one left over from before.
        if (SuiteDateEdit::refuseImpossible({data}))
            return;
        // The formatted date is bound as a value inside the pattern, so a bornAdd with text before
        // or after the date still matches.
        search(QStringLiteral("bornAdd like '%' || ? || '%'"), {DateText::format(data->date())});
        return;
    }
    RecordChooser::goClick();
}

void TForm3::ComboBox2Change()
{
    switch (ComboBox2->currentIndex()) {
    // Index 1 keeps rows with sfcj "1", index 2 those with "0"; index 0, or -1 on an empty list,
    // shows every customer. Any reopen replaces the rows of an earlier search.
    case 1: dataset()->reopen(QStringLiteral("select * from customer where sfcj = ?"), {QStringLiteral("1")}); break;
    case 2: dataset()->reopen(QStringLiteral("select * from customer where sfcj = ?"), {QStringLiteral("0")}); break;
    default: dataset()->reopen(QStringLiteral("select * from customer")); break;
    }
}

void TForm3::Button4Click()
{
    // Without a chosen customer there is nothing to print.
    if (!hasCurrentRecord())
        return;
    // An empty path ends the print with nothing written.
    const QString path = PrintJob::templateOfCurrentRow(this);
    if (path.isEmpty())
        return;
    const QString key = dataset()->fieldText(QStringLiteral("qenid"));
    // The template store and the main database are both handed to the fill, which writes the copy
    // for this customer's key.
    PrintJob::run(this, [&] { return templates::TemplateFill(Form1->AC2, Form1->AC1).writeCustomerCopy(path, key); });
}

} // namespace stenmuse
