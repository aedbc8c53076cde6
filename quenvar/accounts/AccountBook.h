#pragma once

#include <QString>

namespace qen {

class Dataset;

// Adding accounts and changing their passwords in table mm, through the dataset that lists
// them (the data module's logo). Passwords are kept only as PasswordHash hashes; names are
// bound, so any character is just part of the name.
class AccountBook final
{
public:
    enum class AddResult { Added, NameTaken };
    enum class ChangeResult { Changed, WrongPassword };

    // Adds the account unless the name exists (the engine's comparison, which ignores letter
    // case). Leaves the dataset on "select * from mm where user=?" for that name.
    static AddResult add(Dataset *accounts, const QString &name, const QString &password);

    // Changes the password of the dataset's current account when oldPassword matches what is
    // stored (a hash, or plain text left by an old installation).
    static ChangeResult changePassword(Dataset *accounts, const QString &oldPassword, const QString &newPassword);
};

} // namespace qen
