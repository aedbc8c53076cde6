#include "ProductFixture.h"

#include "DocumentStore.h"
#include "TFormCP_info.h"
#include "TFormCP_list.h"
#include "TFormch_file.h"
#include "data/TDATA1.h"
#include "deals/TForm_gmcplist.h"
#include "deals/TFormch_cj.h"
#include "gui/DataGrid.h"
#include "gui/DesktopOpener.h"
#include "gui/ProgramLauncher.h"
#include "gui/SharedDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

using qen::Dataset;

ProductFixture::ProductFixture()
{
    data = std::make_unique<TDATA1>();
    qen::createSharedDialogs();
    boxes = std::make_unique<qen::test::BoxRecorder>();
    qen::ProgramLauncher::setStartHook([this](const QString &program, const QString &) {
        started << QFileInfo(program).fileName();
    });
    qen::DesktopOpener::setOpenHook([this](const QUrl &url) { opened << url.toLocalFile(); });
    data->AC1.exec(QStringLiteral("delete from cp"));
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
    qen::test::cancelModalWatchers();
    qen::ProgramLauncher::setStartHook({});
    qen::DesktopOpener::setOpenHook({});
    list.reset();
    record.reset();
    dealList.reset();
    dealDialog.reset();
    fileDialog.reset();
    boxes.reset();
    qen::destroySharedDialogs();
    data.reset();
}

QString ProductFixture::addProduct(const QString &name, const QString &category, const QString &price,
                                   const QString &currency)
{
    data->AC1.exec(QStringLiteral("insert into cp (cpname, cpfl, cpjg, cpjgb, cpbh) values (?, ?, ?, ?, ?)"),
                   {name, category, price, currency, QStringLiteral("NO-") + name});
    return QString::number(data->AC1.lastInsertId());
}

void ProductFixture::addCategory(const QString &name)
{
    data->AC1.exec(QStringLiteral("insert into cfl (fl) values (?)"), {name});
}

QString ProductFixture::addDocument(const QString &productKey, const QString &fileName)
{
    QFile f(qen::DocumentStore::folder() + QLatin1Char('/') + fileName);
    if (f.open(QIODevice::WriteOnly))
        f.write("doc");
    data->AC1.exec(QStringLiteral("insert into fileb (cid, filename, filedir, bz) values (?, ?, ?, '')"),
                   {productKey, fileName, qen::DocumentStore::storedLocation(fileName)});
    return QString::number(data->AC1.lastInsertId());
}

QStringList ProductFixture::products() const
{
    Dataset all(&data->AC1, QStringLiteral("check"));
    all.setCommandText(
        QStringLiteral("select cpname, cpfl, cpbh, cpjg, cpjgb, cpjs, cpcs, cpfx from cp order by qenid"));
    all.open();
    QStringList out;
    for (int r = 0; r < all.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < all.columnCount(); ++c)
            cells << all.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList ProductFixture::documentNames() const
{
    Dataset all(&data->AC1, QStringLiteral("check"));
    all.setCommandText(QStringLiteral("select filename from fileb order by qenid"));
    all.open();
    QStringList out;
    for (int r = 0; r < all.recordCount(); ++r)
        out << all.text(r, 0);
    return out;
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
    data->cp->reopen(QStringLiteral("select * from cp"));
    list->Button4->click();
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
}
