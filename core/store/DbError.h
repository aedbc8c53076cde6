#pragma once

#include <QString>
#include <stdexcept>

namespace qen {

// Every engine failure reaches the caller as this exception, carrying the engine's own text.
class DbError : public std::runtime_error
{
public:
    // Busy: another program held the file longer than the store waits; trying again later can
    // succeed, so a record dialog keeps its edits for that.
    enum class Kind { Failure, Busy };

    explicit DbError(const QString &message, Kind kind = Kind::Failure)
        : std::runtime_error(message.toStdString()), m_message(message), m_kind(kind) {}
    QString message() const { return m_message; }
    bool isBusy() const { return m_kind == Kind::Busy; }

private:
    QString m_message;
    Kind m_kind;
};

} // namespace qen
