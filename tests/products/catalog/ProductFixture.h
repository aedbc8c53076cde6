#pragma once

#include "ProgramDataFixture.h"

#include <QStringList>
#include <memory>

class TFormCP_info;
class TFormCP_list;
class TFormch_file;
class TFormch_cj;
class TForm_gmcplist;

// A program folder with a few products and the product windows created as at start-up.
class ProductFixture final : public qen::test::ProgramDataFixture
{
public:
    ProductFixture();
    ~ProductFixture();

    // Appends a product; returns its key.
    QString addProduct(const QString &name, const QString &category, const QString &price,
                       const QString &currency = QStringLiteral("人民币"));
    void addCategory(const QString &name);
    QString addDocument(const QString &productKey, const QString &fileName);
    // Column texts of every `cp` row as "cpname|cpfl|cpbh|cpjg|cpjgb|cpjs|cpcs|cpfx", by key.
    QStringList products();
    QStringList documentNames();   // filename of every fileb row
    // The text of every row that the product grid shows, column 0.
    QStringList gridNames() const;
    // The list opened as the menu opens it (cp set, refresh clicked), shown without waiting.
    void openList();

    std::unique_ptr<TFormch_file> fileDialog;
    std::unique_ptr<TFormch_cj> dealDialog;
    std::unique_ptr<TForm_gmcplist> dealList;
    std::unique_ptr<TFormCP_info> record;
    std::unique_ptr<TFormCP_list> list;
    QStringList started;   // programs the launcher would start
    QStringList opened;    // files the desktop would open
};
