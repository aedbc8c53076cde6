#pragma once

#include "settings/IniFile.h"

class QWidget;

namespace qen {

// Settings writes where the window's own work must go on (a login, a window's show, a view
// switch): a write that fails is told once, in a box naming the file and its cause, and the
// writes after it are skipped, since they would fail the same way. The caller goes on either way.
class SettingsWriter final
{
public:
    SettingsWriter(QWidget *parent, IniFile file);
    void write(const QString &section, const QString &key, const QString &value);
    bool failed() const { return m_failed; }

private:
    QWidget *m_parent;
    IniFile m_file;
    bool m_failed = false;
};

} // namespace qen
