#include "ProgramLauncher.h"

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
            QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

bool ProgramLauncher::startCalculator()
{
    for (const QString &name : calculatorCandidates()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return launch(path);
    }
    return false;
}

bool ProgramLauncher::launch(const QString &program)
{
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return false;
    const QString workingDir = ProgramFolder::path();
    if (hook()) {
        hook()(info.absoluteFilePath(), workingDir);
        return true;
    }
    return QProcess::startDetached(info.absoluteFilePath(), {}, workingDir);
}

} // namespace qen
