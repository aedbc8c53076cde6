#pragma once

#include <QString>
#include <functional>

namespace qen::updater {

// The first listed file is the installer. It runs only when it is complete for the listed
// version and matches the list's digest where there is one. It runs without a question only
// when it came whole over https, or its digest matched a list that came over https; anything
// fetched over plain http is the user's decision, every time.
class InstallerStart final
{
public:
    enum class Check { Verified, Unverified, Incomplete, DigestMismatch };

    static Check check(const QString &localPath, const QString &version, const QString &sha256, bool listOverHttps);
    // Made executable for its owner and started by absolute path, no shell, in the program
    // folder, not waited for.
    static bool start(const QString &localPath);

    // Tests record the start instead of running anything.
    using StartHook = std::function<void(const QString &program, const QString &workingDir)>;
    static void setStartHook(StartHook hook);
};

} // namespace qen::updater
