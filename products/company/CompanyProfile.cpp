/*
 * Copies the six text columns of the single `cpzl` row into a CompanyProfile and writes them back.
 * Reading tolerates a closed or empty dataset. Saving opens the dataset if needed, edits the
 * existing row or appends the first one, and cancels the pending change if any write fails.
 */
#include "CompanyProfile.h"

#include "store/Dataset.h"

namespace qen {

CompanyProfile CompanyProfile::read(const Dataset &cpzl)
{
    CompanyProfile p;
    // A closed or empty dataset yields a profile whose fields are all empty, so callers never need
    // to check first.
    if (!cpzl.isActive() || cpzl.recordCount() == 0)
        return p;
    p.cpname = cpzl.fieldText(QStringLiteral("cpname"));
    p.cpdz = cpzl.fieldText(QStringLiteral("cpdz"));
    p.cpyb = cpzl.fieldText(QStringLiteral("cpyb"));
    p.cpphone = cpzl.fieldText(QStringLiteral("cpphone"));
    p.cpgs = cpzl.fieldText(QStringLiteral("cpgs"));
    p.cpys = cpzl.fieldText(QStringLiteral("cpys"));
    return p;
}

void CompanyProfile::save(Dataset &cpzl) const
{
    if (!cpzl.isActive())
        cpzl.open();
    if (cpzl.recordCount() == 0)
        cpzl.append();
    else
        cpzl.edit();
    // If any setField or the post throws, cancel drops the pending append or edit before the
    // exception propagates, so the dataset does not stay in edit mode.
    try {
        cpzl.setField(QStringLiteral("cpname"), cpname);
        cpzl.setField(QStringLiteral("cpdz"), cpdz);
        cpzl.setField(QStringLiteral("cpyb"), cpyb);
        cpzl.setField(QStringLiteral("cpphone"), cpphone);
        cpzl.setField(QStringLiteral("cpgs"), cpgs);
        cpzl.setField(QStringLiteral("cpys"), cpys);
        cpzl.post();
    } catch (...) {
        cpzl.cancel();
        throw;
    }
}

} // namespace qen
