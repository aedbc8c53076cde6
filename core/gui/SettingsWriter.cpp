/*
 * Wraps an IniFile so the first IniWriteError becomes one error box and sets m_failed; every later
 * write then returns at once without touching the file.
 */
#include "SettingsWriter.h"
#include "MessageBoxes.h"

namespace qen {

SettingsWriter::SettingsWriter(QWidget *parent, IniFile file)
    : m_parent(parent), m_file(std::move(file))
{
}

void SettingsWriter::write(const QString &section, const QString &key, const QString &value)
{
    if (m_failed)
        return;
    try {
        m_file.write(section, key, value);
    } catch (const IniWriteError &e) {
        m_failed = true;
        MessageBoxes::error(m_parent, QString::fromUtf8(e.what()));
    }
}

} // namespace qen
