#pragma once

#include <QString>
#include <functional>

namespace qen::updater {

// The first listed file is the installer. It runs only when it is complete for the listed
// version and, where the list gives a digest, matches it; without a digest the user decides.
class InstallerStart final
{
public:
    enum class Check { Verified, Unverified, Incomplete, DigestMismatch };

    static Check check(const QString &localPath, const QString &version, const QString &sha256);
    // Made executable for its owner and started by absolute path, no shell, in the program
    // folder, not waited for.
    static bool start(const QString &localPath);

    // Tests record the start instead of running anything.
    using StartHook = std::function<void(const QString &program, const QString &workingDir)>;
    static void setStartHook(StartHook hook);
};

} // namespace qen::updater
