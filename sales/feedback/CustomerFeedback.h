#pragma once

#include <functional>

namespace qen { class Dataset; }

// Which customers the feedback dialog offers: every customer (the data module's custom is
// reopened on all of them), or only the data module's current customer, fixed.
enum class FeedbackCustomers { Any, Fixed };

// Prepares Form_fkinfo, shows it and on OK appends the row (fkr, cid, fkxx, manyi, fkdate today)
// to target, then runs refresh. True when a row was saved.
bool NewFeedback(qen::Dataset *target, FeedbackCustomers customers, const std::function<void()> &refresh = {});

// Loads Form_fkinfo from target's current row, shows it and on OK writes the row back (Any:
// fkr, cid, fkxx, manyi; Fixed: fkxx, manyi). fkdate is never changed. Nothing happens at the
// end of target. True when the row was saved.
bool EditFeedback(qen::Dataset *target, FeedbackCustomers customers, const std::function<void()> &refresh = {});
