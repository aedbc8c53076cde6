#pragma once

#include <QString>
#include <functional>
#include <span>

namespace qen {

// The profile's OK checks, in the order they run; the first that fails is reported.
struct ProfileCheck {
    const char *control;   // the control whose text is tested and that gets the focus
    bool (*fails)(const QString &text);
    const char *message;

    QString controlName() const { return QString::fromLatin1(control); }
    QString messageText() const { return QString::fromUtf8(message); }
};

class ProfileChecks final
{
public:
    static std::span<const ProfileCheck> all();
    // The first check that fails for the texts textOf gives by control name; null when all pass.
    static const ProfileCheck *firstFailure(const std::function<QString(const QString &control)> &textOf);
};

} // namespace qen
