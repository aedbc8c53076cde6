#pragma once

#include <QString>
#include <QStringList>

namespace qen {

// A plain ini file: [section] and key=value lines, names compared without regard to letter case.
// A write keeps every other line as it was and creates the file, section or key when missing.
class IniFile final
{
public:
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    QString read(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    void write(const QString &section, const QString &key, const QString &value);
    // Every key of a section in file order.
    QStringList keys(const QString &section) const;
    // Every section name in file order (a name repeated later is listed once).
    QStringList sections() const;
    // setup.ini in the program folder, and the skin settings.
    static IniFile setup();
    static IniFile skin();

private:
    QStringList load() const;
    void save(const QStringList &lines) const;

    QString m_path;
};

} // namespace qen
