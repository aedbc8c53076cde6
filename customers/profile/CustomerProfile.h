#pragma once

#include "ProfileCopier.h"

// The three operations over the global profile window FormCh_info and the data module's `custom`,
// whose current row is the customer loaded or edited.

// Prepares the window for a new customer: texts emptied, lists refilled, default picture.
void ClearCustomerProfile();
// Fills the window from the current row of `custom` in edit or view mode.
void LoadCustomerProfile(qen::ProfileMode mode);
// Writes the window into `custom` (New appends, Edit changes the current row) and posts.
void SaveCustomerProfile(qen::ProfileMode mode);
