#pragma once

#include <QString>
#include <span>

namespace qen {

// One column of the Customer table and the profile control that shows it. The profile window
// builds its pages from this table, and the copier fills and reads the controls by it, so a
// column is described in one place.
struct ProfileField {
    enum class Kind {
        Edit,          // one-line edit, at most `limit` characters
        Memo,          // multi-line text, no limit
        YesNo,         // drop-down list "否", "是"
        Lookup,        // category or place list with the add item
        Date,          // date picker, stored as "yyyy-M-d"
        CreationDate,  // the hidden picker of the row's creation date
        Sex,           // radio pair sex1 "男" / sex2 "女"
        Photo,         // the picture and the hidden name field Edit2
        Untouched,     // never copied (the key, fcs, sfcj)
    };

    const char *column;
    int page;               // 1 to 8; 0 for columns without a control
    const char *control;    // object name of the control
    Kind kind;
    const char *caption;    // label beside the control ("\n" breaks a two-line caption)
    int limit;              // characters an edit takes; 0 for no limit
    const char *firstUse;   // a yes/no list's answer before any caller set it

    QString columnName() const { return QString::fromLatin1(column); }
    QString controlName() const { return QString::fromLatin1(control); }
    QString captionText() const { return QString::fromUtf8(caption); }
};

class ProfileFields final
{
public:
    // Every column of Customer in table order.
    static std::span<const ProfileField> all();
    // The field of a column (any letter case); null when there is none.
    static const ProfileField *byColumn(const QString &column);
    static const ProfileField *byControl(const QString &control);
    static bool isText(ProfileField::Kind kind)
    {
        return kind == ProfileField::Kind::Edit || kind == ProfileField::Kind::Memo;
    }
    static bool isCombo(ProfileField::Kind kind)
    {
        return kind == ProfileField::Kind::YesNo || kind == ProfileField::Kind::Lookup;
    }
    static bool isDate(ProfileField::Kind kind)
    {
        return kind == ProfileField::Kind::Date || kind == ProfileField::Kind::CreationDate;
    }
};

} // namespace qen
