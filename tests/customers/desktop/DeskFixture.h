#pragma once

#include "ProgramDataFixture.h"

#include "TFormCh_info.h"
#include "TFormCh_list.h"
#include "settings/IniFile.h"
#include "session/Session.h"

#include <QPushButton>
#include <QVariant>
#include <memory>

// A program folder with the data module, the shared dialogs, the profile and the desktop,
// created in the main program's order.
struct DeskFixture : qen::test::ProgramDataFixture {
    explicit DeskFixture(const QString &option = QStringLiteral("0"))
    {
        if (option.isNull())
            qen::IniFile::setup().write("setting", "option", "");
        else
            qen::IniFile::setup().write("setting", "option", option);
        qen::Session::setSkinName(qen::IniFile::skin().read("setting", "action"));
        profile = std::make_unique<TFormCh_info>();
    }
    TFormCh_list *makeDesk()
    {
        desk = std::make_unique<TFormCh_list>();
        return desk.get();
    }
    // The desktop as OpenCustomerDesk leaves it, shown without waiting.
    TFormCh_list *openDesk()
    {
        makeDesk();
        data.custom->reopen(QStringLiteral("select * from customer"));
        desk->show();
        desk->Button2->click();
        return desk.get();
    }
    // A customer row as the import or an older version left it; returns its key.
    qint64 addCustomer(const QString &name, const QString &fl = QStringLiteral("重要客户"),
                       const QString &sfcj = QStringLiteral("0"), const QVariant &bmp = QVariant(),
                       const QString &phone = QString())
    {
        data.AC1.exec("insert into Customer (name, fl, sfcj, bmp, sex, sj) values (?, ?, ?, ?, '男', ?)",
                       {name, fl, sfcj, bmp, phone.isNull() ? QVariant() : QVariant(phone)});
        return data.AC1.lastInsertId();
    }
    int count(const QString &sql, const QVariantList &values = {})
    {
        return data.AC1.scalar(sql, values).toInt();
    }

    std::unique_ptr<TFormCh_info> profile;
    std::unique_ptr<TFormCh_list> desk;
};
