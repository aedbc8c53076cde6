/*
 * Builds the product windows' test world on top of the program-data fixture: it empties cp, stores
 * four products across three categories, then creates the file, deal, deal-list, record and list
 * windows. The launcher and desktop-opener hooks are swapped for recorders, so a test reads the
 * program names and local paths from started and opened instead of running or opening anything.
 * The helpers write through the AC1 connection and read rows back ordered by qenid. gridNames
 * reads the list's grid model, so tests fill that grid first through openList.
 */
#include "ProductFixture.h"

#include "DocumentStore.h"
#include "TFormCP_info.h"
#include "TFormCP_list.h"
#include "TFormch_file.h"
#include "deals/TForm_gmcplist.h"
#include "deals/TFormch_cj.h"
#include "gui/DataGrid.h"
#include "gui/DesktopOpener.h"
#include "gui/ProgramLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>


ProductFixture::ProductFixture()
{
    qen::ProgramLauncher::setStartHook([this](const QString &program, const QString &) {
        started << QFileInfo(program).fileName();
    });
    qen::DesktopOpener::setOpenHook([this](const QUrl &url) { opened << url.toLocalFile(); });
    // Emptying cp first means every test begins from exactly these four rows, with keys in
    // insertion order.
    data.AC1.exec(QStringLiteral("delete from cp"));
    addProduct(QStringLiteral("路由器"), QStringLiteral("硬件产品"), QStringLiteral("1200"));
    addProduct(QStringLiteral("交换机"), QStringLiteral("硬件产品"), QStringLiteral("860.5"), QStringLiteral("美元"));
    addProduct(QStringLiteral("财务软件"), QStringLiteral("软件产品"), QStringLiteral("3000"));
    addProduct(QStringLiteral("旧型号"), QStringLiteral("停产分类"), QStringLiteral("5"));
    fileDialog = std::make_unique<TFormch_file>();
    dealDialog = std::make_unique<TFormch_cj>();
    dealList = std::make_unique<TForm_gmcplist>();
    record = std::make_unique<TFormCP_info>();
    list = std::make_unique<TFormCP_list>();
}

ProductFixture::~ProductFixture()
{
    // Modal watchers are cancelled and both hooks cleared before any window is released; the
    // windows then go in the reverse of their creation order.
    qen::test::cancelModalWatchers();
    qen::ProgramLauncher::setStartHook({});
    qen::DesktopOpener::setOpenHook({});
    list.reset();
    record.reset();
    dealList.reset();
    dealDialog.reset();
    fileDialog.reset();
}

QString ProductFixture::addProduct(const QString &name, const QString &category, const QString &price,
                                   const QString &currency)
{
    // The product number is "NO-" plus the name, e.g. 交换机 gets NO-交换机. The returned key is the
    // text form of lastInsertId, which addDocument takes as cid.
    data.AC1.exec(QStringLiteral("insert into cp (cpname, cpfl, cpjg, cpjgb, cpbh) values (?, ?, ?, ?, ?)"),
                   {name, category, price, currency, QStringLiteral("NO-") + name});
    return QString::number(data.AC1.lastInsertId());
}

void ProductFixture::addCategory(const QString &name)
{
    data.AC1.exec(QStringLiteral("insert into cfl (fl) values (?)"), {name});
}

QString ProductFixture::addDocument(const QString &productKey, const QString &fileName)
{
    // A small real file is written so tests can check that deleting a document removes it from
    // disk; if the open fails, the row is still inserted.
    QFile f(qen::DocumentStore::folder() + QLatin1Char('/') + fileName);
    if (f.open(QIODevice::WriteOnly))
        f.write("doc");
    data.AC1.exec(QStringLiteral("insert into fileb (cid, filename, filedir, bz) values (?, ?, ?, '')"),
                   {productKey, fileName, qen::DocumentStore::storedLocation(fileName)});
    return QString::number(data.AC1.lastInsertId());
}

QStringList ProductFixture::products()
{
    return qen::test::storedRows(
        data.AC1, QStringLiteral("select cpname, cpfl, cpbh, cpjg, cpjgb, cpjs, cpcs, cpfx from cp order by qenid"));
}

QStringList ProductFixture::documentNames()
{
    return qen::test::storedRows(data.AC1, QStringLiteral("select filename from fileb order by qenid"));
}

QStringList ProductFixture::gridNames() const
{
    QStringList out;
    const auto *model = list->DBGridEh1->model();
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

void ProductFixture::openList()
{
    data.cp->reopen(QStringLiteral("select * from cp"));
    list->Button4->click();
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
}
