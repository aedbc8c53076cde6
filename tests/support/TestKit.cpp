#include "TestKit.h"

#include "settings/ProgramFolder.h"

namespace qen::test {

TempProgramFolder::TempProgramFolder()
    : m_dir(std::make_unique<QTemporaryDir>())
{
    ProgramFolder::setPath(m_dir->path());
}

TempProgramFolder::~TempProgramFolder() = default;

QString TempProgramFolder::path() const
{
    return m_dir->path();
}

QString TempProgramFolder::file(const QString &relative) const
{
    return m_dir->path() + QLatin1Char('/') + relative;
}

} // namespace qen::test
