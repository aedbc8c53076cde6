#pragma once

#include "ModalDriving.h"
#include "ProgramDataFixture.h"

#include "CustomerSummary.h"
#include "TForm3.h"
#include "TForm38.h"
#include "TForm_fkinfo.h"
#include "TFormCh_in.h"
#include "TFormCh_info.h"
#include "TFormbf_custom.h"
#include "TFormch_file.h"
#include "TFormch_newlxfs.h"
#include "deals/TFormch_cj.h"
#include "store/Dataset.h"
#include "visits/TFormTX_info.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <memory>

// A program folder with the data module and every window the summary reaches, created as the
// main program creates them, and the chooser handed to the sales dialogs.
struct SummaryFixture : qen::test::ProgramDataFixture {
    SummaryFixture()
    {
        profile = std::make_unique<TFormCh_info>();
        picker = std::make_unique<TForm3>();
        summary = std::make_unique<TFormCh_in>();
        deal = std::make_unique<TFormch_cj>();
        visit = std::make_unique<TFormTX_info>();
        chooser = std::make_unique<TFormbf_custom>();
        contact = std::make_unique<TFormch_newlxfs>();
        event = std::make_unique<TForm38>();
        feedback = std::make_unique<TForm_fkinfo>();
        document = std::make_unique<TFormch_file>();
        const auto choose = [] { return Formbf_custom->exec(); };
        TFormch_cj::setCustomerChooser(choose);
        TFormTX_info::setCustomerChooser(choose);
    }
    ~SummaryFixture()
    {
        TFormch_cj::setCustomerChooser({});
        TFormTX_info::setCustomerChooser({});
    }

    QString addCustomer(const QString &name, const QString &email = QString(), const QString &phone = QString())
    {
        data.AC1.exec(QStringLiteral("insert into Customer (name, email, phoneOffice, fl, sex, sfcj) "
                                      "values (?, ?, ?, '重要客户', '男', '0')"),
                       {name, email, phone});
        return QString::number(data.AC1.lastInsertId());
    }
    // Makes the customer the current row of `custom`, as every caller of the summary does.
    void makeCurrent(const QString &key)
    {
        data.custom->reopen(QStringLiteral("select * from customer where qenid=?"), {key});
    }
    // Shows the summary of the customer; `act` runs while it is open, then it is closed.
    void withSummary(const QString &key, const std::function<void(TFormCh_in *)> &act)
    {
        makeCurrent(key);
        qen::test::whenModal<TFormCh_in>([act](TFormCh_in *w) {
            act(w);
            if (w->isVisible())
                w->Button17->click();
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (FormCh_in && FormCh_in->isVisible())
                FormCh_in->done(-1);
        });
        guard.start(20000);
        ShowCustomerSummary();
    }
    // The summary filled for the customer without showing it, for tests of single buttons.
    TFormCh_in *filled(const QString &key)
    {
        makeCurrent(key);
        summary->fillFrom(data.custom);
        return summary.get();
    }
    int count(const QString &sql, const QVariantList &values = {})
    {
        return data.AC1.scalar(sql, values).toInt();
    }
    int countTixing(const QString &sql, const QVariantList &values = {})
    {
        return data.AC3.scalar(sql, values).toInt();
    }

    std::unique_ptr<TFormCh_info> profile;
    std::unique_ptr<TForm3> picker;
    std::unique_ptr<TFormCh_in> summary;
    std::unique_ptr<TFormch_cj> deal;
    std::unique_ptr<TFormTX_info> visit;
    std::unique_ptr<TFormbf_custom> chooser;
    std::unique_ptr<TFormch_newlxfs> contact;
    std::unique_ptr<TForm38> event;
    std::unique_ptr<TForm_fkinfo> feedback;
    std::unique_ptr<TFormch_file> document;
};
