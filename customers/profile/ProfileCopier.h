#pragma once

#include "ProfileFields.h"
#include "gui/RecordCopier.h"

#include <QString>

namespace qen {

class Dataset;

enum class ProfileMode { New, Edit, View };

// What the copier needs of a profile window beyond its fields' controls.
class ProfileControls : public FieldAccess
{
public:
    virtual bool isMale() const = 0;
    // Selecting the other radio button runs its click (default picture, OK enabled).
    virtual void setMale(bool male) = 0;
    virtual QString photoName() const = 0;   // Edit2
    virtual void setPhotoName(const QString &name) = 0;
    // Shows a stored photo; an unusable one shows the default picture of the selected sex.
    virtual void showPhoto(const QString &name) = 0;
    // Refills the category and place lists and selects "请选择" in both.
    virtual void fillLookups() = 0;
    // Buttons of the mode; OK ends disabled, after every change handler the copy fired.
    virtual void setMode(ProfileMode mode) = 0;
};

// ClearCustomerProfile, LoadCustomerProfile and SaveCustomerProfile: the record copier over the
// profile's table, plus the sex, the photo and the creation date.
class ProfileCopier final
{
public:
    explicit ProfileCopier(ProfileControls &controls) : m_controls(controls) {}

    void clear();
    // Reads the current row of dataset. A stored date that is no "yyyy-M-d" date throws DbError
    // before any control changes; an empty one shows 1900-1-1, an empty creation date today, an
    // empty yes/no answer its first-use answer: nothing of the customer shown before.
    void load(const Dataset &dataset, ProfileMode mode);
    // New appends a row, Edit changes the current row; then posts.
    void save(Dataset &dataset, ProfileMode mode);

private:
    ProfileControls &m_controls;
};

} // namespace qen
