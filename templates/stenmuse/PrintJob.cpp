/*
 * Runs one print of a chooser. templateOfCurrentRow resolves the current Temp row's stored path
 * within the template folder. run calls the given fill under a wait cursor and turns a
 * TemplateError or DbError into a message box and false. On success the written file is handed to
 * the desktop opener; opened or not, the path is shown and run returns true.
 */
#include "PrintJob.h"

#include "TForm1.h"
#include "docx/TemplateError.h"
#include "gui/DesktopOpener.h"
#include "gui/MessageBoxes.h"
#include "store/Dataset.h"
#include "store/DbError.h"
#include "store/TemplateFiles.h"

#include <QApplication>
#include <QDir>

using namespace qen;

namespace stenmuse {

QString PrintJob::templateOfCurrentRow(QWidget *parent)
{
    const QString dir = Form1->Temp->fieldText(QStringLiteral("dir"));
    const QString path = templates::TemplateFiles::resolve(dir);
    // An empty path is still returned after the message, so the caller must test it before
    // filling.
    if (path.isEmpty())
        MessageBoxes::error(parent, QStringLiteral("模板文件“%1”不在模板文件夹中，不能使用").arg(dir));
    return path;
}

bool PrintJob::run(QWidget *parent, const std::function<QString()> &fill)
{
    QString written;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        written = fill();
    } catch (const templates::TemplateError &e) {
        QApplication::restoreOverrideCursor();
        MessageBoxes::error(parent, e.message());
        return false;
    } catch (const DbError &e) {
        QApplication::restoreOverrideCursor();
        MessageBoxes::error(parent, e.message());
        return false;
    }
    QApplication::restoreOverrideCursor();
    const QString shown = QDir::toNativeSeparators(written);
    if (DesktopOpener::openFile(written))
        MessageBoxes::info(parent, QStringLiteral("已生成文档：\n%1").arg(shown));
    else
        MessageBoxes::plain(parent, QStringLiteral("WORD没有安装\n文档已保存在：\n%1").arg(shown));
    return true;
}

} // namespace stenmuse
