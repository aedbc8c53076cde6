#pragma once

#include "TestKit.h"

#include "quenvar/accounts/PasswordHash.h"

// For the tests that hash passwords (accounts, login, first use): the cheapest hashing cost, so
// that a run does not wait on the hash.
#define QEN_LOGINS_TEST_MAIN(TestObject) QEN_TEST_MAIN_WITH(TestObject, qen::PasswordHash::useMinimumCostForTests())
