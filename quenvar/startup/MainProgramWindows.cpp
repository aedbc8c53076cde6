#include "MainProgramWindows.h"

#include "quenvar/mainwindow/TFrmList_feedback.h"
#include "quenvar/mainwindow/TMainForm.h"
#include "quenvar/accounts/TForm_id.h"
#include "quenvar/accounts/TForm_pass.h"
#include "TForm40.h"
#include "TForm41.h"
#include "gui/MessageBoxes.h"
#include "gui/TForm8.h"
#include "gui/TFormAbout.h"
#include "gui/TForm_delect.h"
#include "gui/TForm_save.h"
#include "quenvar/lookups/TForm34.h"
#include "quenvar/lookups/TForm_bffl.h"
#include "quenvar/lookups/TForm_bfmd.h"
#include "quenvar/lookups/TForm_bz.h"
#include "quenvar/lookups/TForm_chfl.h"
#include "quenvar/lookups/TFormcp_fl.h"
#include "CustomerSummary.h"
#include "TForm3.h"
#include "TFormCh_in.h"
#include "TFormCh_info.h"
#include "TFormCh_list.h"
#include "TFormbf_custom.h"
#include "TFormch_newlxfs.h"
#include "deals/TForm_gmcplist.h"
#include "deals/TFormch_cj.h"
#include "visits/TFormTX_info.h"
#include "visits/TFormtx_list.h"
#include "TForm1.h"
#include "TForm7.h"
#include "TForm71.h"
#include "TForm_HMD.h"
#include "TForm37.h"
#include "TForm38.h"
#include "TForm33.h"
#include "TForm5.h"
#include "TForm_chfk.h"
#include "TForm_fkinfo.h"
#include "TForm_qt.h"
#include "TFormqt_info.h"
#include "Tform6.h"
#include "TFormch_file.h"
#include "TForm11.h"
#include "TFormCP_info.h"
#include "TFormCP_list.h"
#include "TFormCompany_info.h"
#include "TFormSScript_info.h"
#include "TFormSScript_list.h"
#include "TForm_jzlist.h"
#include "TForm_jzls.h"

#include <QWidget>
#include <exception>

namespace qen {
namespace {

using Entry = MainProgramWindows::Entry;

// A window that exists: created without owner and assigned to its global instance.
template <typename T>
Entry window(const char *className, T *&global)
{
    T **slot = &global;
    return {className,
            [slot]() -> QWidget * {
                auto *w = new T();
                *slot = w;
                return w;
            },
            [slot]() {
                T *w = *slot;
                *slot = nullptr;
                delete w;
            }};
}

// The home desktop: a child of the main window's client area, shown with it; it may already be
// gone (closed by the user) when the program ends.
Entry homeDesktop()
{
    return {"TForm1",
            []() -> QWidget * {
                auto *w = new TForm1(MainForm ? MainForm->clientArea() : nullptr);
                w->show();
                return w;
            },
            []() { delete Form1.data(); }};
}

// The customer chooser, and the deal and visit dialogs' ways to it: the sales dialogs do not
// know the chooser, so they are handed it here.
Entry customerChooser()
{
    Entry e = window("TFormbf_custom", Formbf_custom);
    const auto create = e.create;
    const auto destroy = e.destroy;
    e.create = [create]() -> QWidget * {
        QWidget *w = create();
        const auto choose = [] { return Formbf_custom ? Formbf_custom->exec() : 2; };
        TFormch_cj::setCustomerChooser(choose);
        TFormTX_info::setCustomerChooser(choose);
        return w;
    };
    e.destroy = [destroy]() {
        TFormch_cj::setCustomerChooser({});
        TFormTX_info::setCustomerChooser({});
        destroy();
    };
    return e;
}

// The customer summary, and the "详细资料" of the visit and event dialogs that open it.
Entry customerSummary()
{
    Entry e = window("TFormCh_in", FormCh_in);
    const auto create = e.create;
    const auto destroy = e.destroy;
    e.create = [create]() -> QWidget * {
        QWidget *w = create();
        TFormTX_info::setCustomerSummary([] { ShowCustomerSummary(); });
        TForm38::showCustomerSummary = [] { ShowCustomerSummary(); };
        return w;
    };
    e.destroy = [destroy]() {
        TFormTX_info::setCustomerSummary({});
        TForm38::showCustomerSummary = {};
        destroy();
    };
    return e;
}

// The customer import, and what shows customers: after an import the customer desktop (when
// open) and the home desktop's statistics line read them again.
Entry customerImport()
{
    Entry e = window("TForm40", Form40);
    const auto create = e.create;
    e.create = [create]() -> QWidget * {
        QWidget *w = create();
        QObject::connect(Form40, &TForm40::customersImported, w, [] {
            if (FormCh_list && FormCh_list->isVisible())
                FormCh_list->Button2Click();
            if (Form1)
                Form1->refreshStatisticsLine();
        });
        return w;
    };
    return e;
}

} // namespace

const std::vector<Entry> &MainProgramWindows::creationOrder()
{
    // The main window comes first, so it is the application's main window; the rest follow in
    // this order because some creation handlers reach windows created before them.
    static const std::vector<Entry> order = {
        window("TMainForm", MainForm),
        window("TFormCh_info", FormCh_info),
        window("TForm3", Form3),
        window("TFormCP_info", FormCP_info),
        customerSummary(),
        window("TFormAbout", FormAbout),
        window("TFormCP_list", FormCP_list),
        window("TFormTX_info", FormTX_info),
        window("TForm5", Form5),
        window("TForm_delect", Form_delect),
        window("TForm_save", Form_save),
        window("TForm_chfl", Form_chfl),
        window("TForm8", Form8),
        homeDesktop(),
        window("TForm_chfk", Form_chfk),
        window("TFormCh_list", FormCh_list),
        window("Tform6", form6),
        window("TForm11", Form11),
        window("TFormcp_fl", Formcp_fl),
        window("TForm_bz", Form_bz),
        window("TForm7", Form7),
        window("TFormtx_list", Formtx_list),
        window("TForm_fkinfo", Form_fkinfo),
        window("TFormch_cj", Formch_cj),
        window("TForm_gmcplist", Form_gmcplist),
        window("TForm_bffl", Form_bffl),
        window("TFormSScript_info", FormSScript_info),
        window("TForm_bfmd", Form_bfmd),
        window("TFormCompany_info", FormCompany_info),
        customerChooser(),
        window("TForm_qt", Form_qt),
        window("TFormSScript_list", FormSScript_list),
        window("TFormch_file", Formch_file),
        window("TFormch_newlxfs", Formch_newlxfs),
        window("TForm_id", Form_id),
        window("TForm_pass", Form_pass),
        window("TForm_jzls", Form_jzls),
        window("TForm_jzlist", Form_jzlist),
        window("TForm71", Form71),
        window("TFormqt_info", Formqt_info),
        window("TForm33", Form33),
        window("TForm34", Form34),
        window("TFrmList_feedback", FrmList_feedback),
        window("TForm_HMD", Form_HMD),
        window("TForm37", Form37),
        window("TForm38", Form38),
        customerImport(),
        window("TForm41", Form41),
    };
    return order;
}

MainProgramWindows::~MainProgramWindows()
{
    destroyAll();
}

void MainProgramWindows::createAll()
{
    for (const Entry &e : creationOrder()) {
        if (!e.create)
            continue;
        try {
            e.create();
        } catch (const std::exception &error) {
            // A window whose creation fails is left out; the others and the program go on.
            MessageBoxes::error(nullptr, QString::fromUtf8(error.what()));
            continue;
        }
        m_created.push_back(&e);
        m_createdNames << QString::fromLatin1(e.className);
    }
}

void MainProgramWindows::destroyAll()
{
    while (!m_created.empty()) {
        m_created.back()->destroy();
        m_created.pop_back();
    }
    m_createdNames.clear();
}

} // namespace qen
