/*
 * Moves the six script columns between a dataset row and a plain struct; read fills the members in
 * declaration order, and write assigns them and posts.
 */
#include "ScriptCard.h"

#include "store/Dataset.h"

namespace qen {

ScriptCard ScriptCard::read(const Dataset &ss)
{
    return {ss.fieldText(QStringLiteral("ssdate")), ss.fieldText(QStringLiteral("ssdd")),
            ss.fieldText(QStringLiteral("ssrw")), ss.fieldText(QStringLiteral("sswt")),
            ss.fieldText(QStringLiteral("sshd")), ss.fieldText(QStringLiteral("ssbz"))};
}

void ScriptCard::write(Dataset &ss) const
{
    try {
        ss.setField(QStringLiteral("ssdd"), ssdd);
        ss.setField(QStringLiteral("ssrw"), ssrw);
        ss.setField(QStringLiteral("sswt"), sswt);
        ss.setField(QStringLiteral("sshd"), sshd);
        ss.setField(QStringLiteral("ssbz"), ssbz);
        ss.setField(QStringLiteral("ssdate"), ssdate);
        ss.post();
    } catch (...) {
        ss.cancel();
        throw;
    }
}

} // namespace qen
