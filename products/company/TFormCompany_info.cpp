/*
 * Edits the company row through four line edits and two memos. OpenCompanyInfo loads the row via
 * CompanyProfile::read into the single FormCompany_info instance, disables both save buttons and
 * runs the dialog. Any change to the six controls enables Save (Button1) and Save-and-close
 * (Button3). Button1 writes and stays open, Button3 writes and closes with 2, and Close asks
 * through Form_save first when Button1 shows unsaved changes.
 */
#include "TFormCompany_info.h"

#include "CompanyProfile.h"
#include "data/TDATA1.h"
#include "gui/FormConventions.h"
#include "gui/InputLimits.h"
#include "gui/TForm_save.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFormCompany_info *FormCompany_info = nullptr;

using qen::CompanyProfile;

TFormCompany_info::TFormCompany_info(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("FormCompany_info"));
    setWindowTitle(QStringLiteral("公司信息"));
    setClientSize(472, 400);

    qen::Connection &db = DATA1->AC1;
    const QString table = QStringLiteral("cpzl");
    // Each field gets its caption 4 pixels lower than the edit to line up with it. The field is
    // named after its column, and limitEdit uses that name to cap the length from the `cpzl`
    // column.
    const auto edit = [&](const char *name, const QString &caption, int y, int width) {
        addLabel("", caption, {16, y + 4});
        QLineEdit *e = addEdit(name, {86, y, width, 21});
        qen::limitEdit(e, db, table, QLatin1String(name));
        return e;
    };
    cpname = edit("cpname", QStringLiteral("公司名称"), 14, 370);
    cpdz = edit("cpdz", QStringLiteral("公司地址"), 42, 370);
    cpyb = edit("cpyb", QStringLiteral("邮编"), 70, 140);
    // The phone field shares a row with the postcode, so it is built by hand at x 240 instead of
    // through the left-column helper.
    addLabel("", QStringLiteral("联系电话"), {240, 74});
    cpphone = addEdit("cpphone", {310, 70, 146, 21});
    qen::limitEdit(cpphone, db, table, QStringLiteral("cpphone"));
    const auto memo = [&](const char *name, const QString &caption, int y) {
        addLabel("", caption, {16, y + 4});
        auto *m = new QPlainTextEdit(this);
        m->setObjectName(QLatin1String(name));
        m->setGeometry(86, y, 370, 120);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return m;
    };
    cpgs = memo("cpgs", QStringLiteral("基本介绍"), 100);
    cpys = memo("cpys", QStringLiteral("优劣分析"), 228);

    Button3 = addButton("Button3", QStringLiteral("(&S)保存并关闭"), {200, 362, 100, 25});
    Button1 = addButton("Button1", QStringLiteral("(&A)保存"), {308, 362, 70, 25});
    Button2 = addButton("Button2", QStringLiteral("(&C)关闭"), {386, 362, 70, 25});
    setCancelButton(Button2);
    setDefaultButton(Button3);

    connect(Button1, &QPushButton::clicked, this, &TFormCompany_info::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TFormCompany_info::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TFormCompany_info::Button2Click);
    // All six controls report to cpnameChange, not just the name field.
    qen::onAnyChange(this, {cpname, cpdz, cpyb, cpphone, cpgs, cpys}, [this] { cpnameChange(); });
    FormCompany_info = this;
}

TFormCompany_info::~TFormCompany_info()
{
    if (FormCompany_info == this)
        FormCompany_info = nullptr;
}

// CompanyProfile::save can throw. When it does, the calls after save() in Button1Click and
// Button3Click are skipped, so the buttons stay enabled and the dialog stays open.
void TFormCompany_info::save()
{
    CompanyProfile p;
    p.cpname = cpname->text();
    p.cpdz = cpdz->text();
    p.cpyb = cpyb->text();
    p.cpphone = cpphone->text();
    p.cpgs = cpgs->toPlainText();
    p.cpys = cpys->toPlainText();
    p.save(*DATA1->cpzl);
}

void TFormCompany_info::Button1Click()
{
    save();
    // Disabling Button1 marks the form as saved. Button2Click reads Button1's enabled state as the
    // unsaved-changes flag.
    Button1->setEnabled(false);
    Button3->setEnabled(false);
}

void TFormCompany_info::Button3Click()
{
    save();
    done(2);
}

void TFormCompany_info::Button2Click()
{
    // With unsaved changes, a Form_save result of 1 saves and closes. Any other result, or no
    // changes at all, closes with 2 without writing.
    if (Button1->isEnabled() && Form_save->exec() == 1) {
        Button3Click();
        return;
    }
    done(2);
}

void TFormCompany_info::cpnameChange()
{
    Button1->setEnabled(true);
    Button3->setEnabled(true);
}

namespace qen {

// Relies on FormCompany_info already existing; the pointer is used without a null check.
void OpenCompanyInfo()
{
    const CompanyProfile p = CompanyProfile::read(*DATA1->cpzl);
    TFormCompany_info *w = FormCompany_info;
    w->cpname->setText(p.cpname);
    w->cpdz->setText(p.cpdz);
    w->cpyb->setText(p.cpyb);
    w->cpphone->setText(p.cpphone);
    w->cpgs->setPlainText(p.cpgs);
    w->cpys->setPlainText(p.cpys);
    // Loading counts as no change.
    w->Button1->setEnabled(false);
    w->Button3->setEnabled(false);
    w->exec();
}

} // namespace qen
