#include "DealExport.h"

#include "export/DealWorkbook.h"
#include "export/ExportFile.h"
#include "files/FileProblem.h"
#include "files/NewFile.h"
#include "gui/DesktopOpener.h"
#include "gui/MessageBoxes.h"
#include "store/Dataset.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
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

// A file that could not be written is told by its cause (a full disk is no fault of the data);
// only a failure with no file cause behind it keeps the old advice to check the data. The cause
// is looked for where the writing failed; the message names the file the user would have got.
QString writeFailure(const QString &failedAt, int systemError, const QString &detail = QString())
{
    const FileProblem::Cause cause = FileProblem::diagnose(failedAt, systemError, true);
    if (cause == FileProblem::Cause::Unknown)
        return QString::fromUtf8(kWriteFailed);
    const QString intended = QDir(DealExport::exportFolder()).filePath(ExportFile::firstName(DealExport::fileStem(), QStringLiteral(".xlsx")));
    return FileProblem::message(QStringLiteral("成交记录没有导出"), cause, intended, detail);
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
    // Written under a temporary name and named when complete: an export cut short leaves no
    // broken workbook under the name the user would open.
    NewFile file;
    if (!file.create(exportFolder(), fileStem(), QStringLiteral(".xlsx"))) {
        MessageBoxes::info(parent, writeFailure(QDir(exportFolder()).filePath(ExportFile::firstName(fileStem(), QStringLiteral(".xlsx"))),
                                                file.lastError()));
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
    QElapsedTimer clock;
    clock.start();
    auto progress = [&](int done, int) {
        if (done != bar->value()) {
            bar->setValue(done);
            return;
        }
        // Packing the file repeats the count of rows done; the bar shows by then if the export
        // is long, and the windows keep painting.
        if (!bar->isVisible() && clock.elapsed() >= progressDelay())
            bar->show();
        if (bar->isVisible())
            QCoreApplication::processEvents();
    };
    try {
        errno = 0;
        DealWorkbook::write(deals, file.temporaryPath(), progress);
    } catch (const ExportError &e) {
        // The workbook library keeps only its own text; what the system said last is the cause
        // only when it is one a file can have (a stray "no such file" from elsewhere is not).
        const int error = (errno == ENOSPC || errno == EDQUOT || errno == EFBIG || errno == EROFS || errno == EACCES) ? errno : 0;
        bar.reset();
        MessageBoxes::info(parent, writeFailure(file.temporaryPath(), error, e.message()));
        return QString();
    }
    bar.reset();
    const QString path = ExportFile::publish(file, fileStem(), QStringLiteral(".xlsx"));
    if (path.isEmpty()) {
        MessageBoxes::info(parent, writeFailure(file.temporaryPath(), file.lastError()));
        return QString();
    }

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
