#pragma once

#include <QString>
#include <stdexcept>

namespace qen {

// Every engine failure reaches the caller as this exception, carrying the engine's own text.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace qen
