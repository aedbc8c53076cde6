#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qen {

// Starts the suite's sibling programs and the outside programs by name: the file of that name in
// the program folder, started by absolute path with the program folder as working directory,
// never looked up on PATH. Nothing waits for the program. A sibling program that is missing or
// cannot start does nothing, silently; the outside programs say which one is missing.
class ProgramLauncher final
{
public:
    // "Stenwright", "Tallqin", "Knowledge", ...; true when a start was requested.
    static bool start(const QString &programName);
    // The desktop's calculator: the first of the usual calculators found on PATH.
    static bool startCalculator();
    static QStringList calculatorCandidates();

    // An outside program of the menus and the desktop: started like start(), or, when it is
    // missing, a message naming it (`caption`, the name the menu shows) and `advice` after it.
    static bool startOrTell(QWidget *parent, const QString &programName, const QString &caption,
                            const QString &advice = QString());
    // The desktop's calculator, or a message that none of the usual calculators is installed.
    static bool startCalculatorOrTell(QWidget *parent);
    // The advice shown when the backup or restore program is missing: a copy of the data folder
    // is a complete backup.
    static QString backupAdvice(bool restore);

    // Tests record the starts instead of running anything: the absolute program path and the
    // working directory of every start that would happen.
    using StartHook = std::function<void(const QString &program, const QString &workingDir)>;
    static void setStartHook(StartHook hook);

private:
    static bool launch(const QString &program);
};

} // namespace qen
