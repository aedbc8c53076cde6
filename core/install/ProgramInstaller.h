#pragma once

#include <QString>

namespace qen {

// Lays out a complete program folder: the programs, the staged shipped files and fresh databases.
// Installing over a used folder keeps the user's data, documents, photos, templates and settings.
class ProgramInstaller final
{
public:
    ProgramInstaller(const QString &programsDir, const QString &stageDir);
    void installTo(const QString &dest) const;
    // Whether a staged file may replace the user's copy.
    static bool isUserFile(const QString &relativePath);

private:
    void copyTree(const QString &from, const QString &to, const QString &relBase) const;

    QString m_programs;
    QString m_stage;
};

} // namespace qen
