#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace qen::test {

// A fresh program folder for one test: databases created from the shipped schemas, the staged
// skins and ini files copied in, and the suite pointed at it.
class TempProgramFolder final
{
public:
    TempProgramFolder();
    ~TempProgramFolder();
    QString path() const;
    QString file(const QString &relative) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace qen::test
