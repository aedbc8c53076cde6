#include "DealExport.h"

#include "export/DealWorkbook.h"
#include "export/ExportFile.h"
#include "gui/DesktopOpener.h"
#include "gui/MessageBoxes.h"
#include "store/Dataset.h"

#include <QDir>
#include <QProgressDialog>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

namespace qen {
namespace {

const char *const kWriteFailed = "导入数据出错！请检查需要导出的数据后重新尝试！";
const char *const kNoSpreadsheet = "Excel没有安装！";

QString &folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

namespace {
int &progressDelay()
{
    static int ms = 400;
    return ms;
}
} // namespace

void DealExport::setProgressDelay(int ms)
{
    progressDelay() = ms;
}

QString DealExport::exportFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? QDir::homePath() : docs;
}

void DealExport::setExportFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString DealExport::fileStem()
{
    return QStringLiteral("成交记录");
}

QString DealExport::run(QWidget *parent, Dataset &deals)
{
    const QString path = ExportFile::createUnique(exportFolder(), fileStem(), QStringLiteral(".xlsx"));
    if (path.isEmpty()) {
        MessageBoxes::info(parent, QString::fromUtf8(kWriteFailed));
        return QString();
    }

    // A long list shows a bar; the dialog is modal, so the list cannot change under the walk,
    // and each step of the bar lets the windows repaint. A short export ends before it shows.
    auto bar = std::make_unique<QProgressDialog>(QStringLiteral("正在导出成交记录……"), QString(), 0,
                                                 std::max(1, deals.recordCount()), parent);
    bar->setObjectName(QStringLiteral("exportProgress"));
    bar->setWindowTitle(QStringLiteral("Exce导出"));
    bar->setWindowModality(Qt::ApplicationModal);
    bar->setMinimumDuration(progressDelay());
    bar->setAutoClose(false);
    bar->setAutoReset(false);
    bar->setValue(0);   // starts the clock that decides when the bar shows
    auto progress = [&](int done, int) { bar->setValue(done); };
    try {
        DealWorkbook::write(deals, path, progress);
    } catch (const ExportError &) {
        bar.reset();
        MessageBoxes::info(parent, QString::fromUtf8(kWriteFailed));
        return QString();
    }
    bar.reset();

    // One box either way: where the file is, and whether a program opens it.
    const QString saved = QStringLiteral("成交记录已导出到：\n%1").arg(QDir::toNativeSeparators(path));
    if (DesktopOpener::hasApplicationFor(path) && DesktopOpener::openFile(path))
        MessageBoxes::info(parent, saved);
    else
        MessageBoxes::info(parent, saved + QStringLiteral("\n\n") + QString::fromUtf8(kNoSpreadsheet)
                                       + QStringLiteral("没有找到能打开这个文件的电子表格程序。"));
    return path;
}

} // namespace qen
