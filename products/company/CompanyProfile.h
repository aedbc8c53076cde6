#pragma once

#include <QString>

namespace qen {

class Dataset;

// The user's own company: one row of `cpzl`, created by the first save.
struct CompanyProfile {
    QString cpname, cpdz, cpyb, cpphone, cpgs, cpys;

    // The current row of the open dataset; all empty when the table has no row.
    static CompanyProfile read(const Dataset &cpzl);
    // Writes the current row, or appends the first one when there is none.
    void save(Dataset &cpzl) const;
};

} // namespace qen
