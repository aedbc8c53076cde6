#pragma once

#include <functional>

namespace qen {

class Dataset;

// How the calling windows describe themselves to NewVisitPlan and EditVisitPlan.
struct VisitPlanCaller {
    // New visits: the customer is this dataset's current row ("..." hidden); null: the customer
    // is chosen with "...".
    Dataset *fixedCustomer = nullptr;
    // Edits: show "详细资料" (the desktop's today grid, whose visit is the current row of `bf1`).
    bool showSummaryButton = false;
    // Load and write the days ahead `bftian`; the customer summary leaves it alone.
    bool daysAhead = true;
    // Runs after a saved row: what the caller refreshes.
    std::function<void()> refresh;
};

// A new visit through FormTX_info, appended to `target`; true when a row was written.
bool NewVisitPlan(Dataset *target, const VisitPlanCaller &caller = {});
// The target's current visit through FormTX_info; nothing when the target is at its end. True
// when the row was written.
bool EditVisitPlan(Dataset *target, const VisitPlanCaller &caller = {});

} // namespace qen
