/*
 * Starts the suite's helper programs from the program folder, or a desktop calculator found on the
 * search path, as detached processes run in the program folder. Every start passes through launch,
 * where a test hook can stand in for QProcess. The OrTell variants report a failed start in an
 * info box.
 */
#include "ProgramLauncher.h"

#include "MessageBoxes.h"
#include "settings/ProgramFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace qen {
namespace {
ProgramLauncher::StartHook &hook()
{
    static ProgramLauncher::StartHook h;
    return h;
}

// Refuses an empty name, any name holding a slash or backslash, and "." and "..", so start accepts
// only a plain file name.
bool isSimpleName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}
} // namespace

void ProgramLauncher::setStartHook(StartHook h)
{
    hook() = std::move(h);
}

bool ProgramLauncher::start(const QString &programName)
{
    if (!isSimpleName(programName))
        return false;
    return launch(ProgramFolder::file(programName));
}

QStringList ProgramLauncher::calculatorCandidates()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"), QStringLiteral("mate-calc"), QStringLiteral("xcalc")};
}

bool ProgramLauncher::startCalculator()
{
    // The first candidate found on the path is launched. If that launch fails, no later candidate
    // is tried.
    for (const QString &name : calculatorCandidates()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return launch(path);
    }
    return false;
}

bool ProgramLauncher::startOrTell(QWidget *parent, const QString &programName, const QString &caption,
                                  const QString &advice)
{
    if (start(programName))
        return true;
    // The notice names the caption, the program folder and the file that was looked for; advice,
    // when given, follows on its own line.
    QString text = QStringLiteral("“%1”程序没有安装：在程序文件夹 %2 中找不到 %3。")
                       .arg(caption, ProgramFolder::path(), programName);
    if (!advice.isEmpty())
        text += QLatin1Char('\n') + advice;
    MessageBoxes::info(parent, text);
    return false;
}

bool ProgramLauncher::startCalculatorOrTell(QWidget *parent)
{
    if (startCalculator())
        return true;
    MessageBoxes::info(parent, QStringLiteral("“计算器”程序没有安装：没有找到桌面的计算器（%1）。")
                                   .arg(calculatorCandidates().join(QStringLiteral("、"))));
    return false;
}

QString ProgramLauncher::backupAdvice(bool restore)
{
    // The data folder inside the program folder, named in both the restore and the backup advice.
    const QString folder = ProgramFolder::file(QStringLiteral("data"));
    if (restore)
        return QStringLiteral("还原数据：关闭本套软件的所有程序，再用备份的副本替换数据文件夹 %1。").arg(folder);
    return QStringLiteral("数据文件夹 %1 的一份副本就是完整的备份：关闭本套软件的所有程序后复制整个文件夹即可。")
        .arg(folder);
}

bool ProgramLauncher::launch(const QString &program)
{
    const QFileInfo info(program);
    // Checked before the hook, so the hook is called only with an existing executable file.
    if (!info.isFile() || !info.isExecutable())
        return false;
    const QString workingDir = ProgramFolder::path();
    // With a hook set, no process starts and the result is always true.
    if (hook()) {
        hook()(info.absoluteFilePath(), workingDir);
        return true;
    }
    // The started program is not tied to this process. False when it could not be started.
    return QProcess::startDetached(info.absoluteFilePath(), {}, workingDir);
}

} // namespace qen
