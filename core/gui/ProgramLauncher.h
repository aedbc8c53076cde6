#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace qen {

// Starts the suite's sibling programs and the outside programs by name: the file of that name in
// the program folder, started by absolute path with the program folder as working directory,
// never looked up on PATH. Nothing waits for the program, and a program that is missing or
// cannot start does nothing, silently.
class ProgramLauncher final
{
public:
    // "Stenwright", "Tallqin", "Knowledge", ...; true when a start was requested.
    static bool start(const QString &programName);
    // The desktop's calculator: the first of the usual calculators found on PATH.
    static bool startCalculator();
    static QStringList calculatorCandidates();

    // Tests record the starts instead of running anything: the absolute program path and the
    // working directory of every start that would happen.
    using StartHook = std::function<void(const QString &program, const QString &workingDir)>;
    static void setStartHook(StartHook hook);

private:
    static bool launch(const QString &program);
};

} // namespace qen
