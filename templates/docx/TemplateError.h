#pragma once

#include <QString>
#include <stdexcept>

namespace qen::templates {

// A template that cannot be read, filled or written; the message is for the user.
class TemplateError : public std::runtime_error
{
public:
    explicit TemplateError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace qen::templates
