#include "ProfileCopier.h"

#include "CustomerPhotos.h"
#include "data/DateText.h"
#include "store/Dataset.h"
#include "store/DbError.h"

#include <QHash>

namespace qen {
namespace {
using K = ProfileField::Kind;
const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");
} // namespace

void ProfileCopier::clear()
{
    for (const ProfileField &f : ProfileFields::all())
        if (ProfileFields::isText(f.kind))
            m_controls.setText(f, QString());
    m_controls.fillLookups();
    m_controls.setMode(ProfileMode::New);
    const QString picture = CustomerPhotos::defaultName(m_controls.isMale());
    m_controls.setPhotoName(picture);
    m_controls.showPhoto(picture);
    m_hadCreationDate = false;
}

void ProfileCopier::load(const Dataset &dataset, ProfileMode mode)
{
    // Every stored date is read first: a text that is no date stops the load untouched.
    QHash<QString, QDate> dates;
    for (const ProfileField &f : ProfileFields::all()) {
        if (!ProfileFields::isDate(f.kind))
            continue;
        const QString text = dataset.fieldText(f.columnName());
        if (text.isEmpty())
            continue;
        const QDate date = DateText::parse(text);
        if (!date.isValid())
            throw DbError(QStringLiteral("\"%1\" 不是有效的日期").arg(text));
        dates.insert(f.columnName(), date);
    }

    m_controls.fillLookups();
    m_controls.setMale(dataset.fieldText(QStringLiteral("sex")) == kMale);
    const QString photo = dataset.fieldText(QStringLiteral("bmp"));
    m_controls.showPhoto(photo);
    for (const ProfileField &f : ProfileFields::all()) {
        if (ProfileFields::isDate(f.kind) && dates.contains(f.columnName()))
            m_controls.setDate(f, dates.value(f.columnName()));
    }
    for (const ProfileField &f : ProfileFields::all())
        if (ProfileFields::isText(f.kind))
            m_controls.setText(f, dataset.fieldText(f.columnName()));
    for (const ProfileField &f : ProfileFields::all())
        if (ProfileFields::isCombo(f.kind))
            m_controls.selectItem(f, dataset.fieldText(f.columnName()));
    // The photo name starts as the row's own, so an edit that leaves the photo alone keeps it;
    // a photo chosen or a sex clicked during the edit replaces it.
    m_controls.setPhotoName(photo);
    m_hadCreationDate = dates.contains(QStringLiteral("bornAdd"));
    m_controls.setMode(mode);
}

void ProfileCopier::save(Dataset &dataset, ProfileMode mode)
{
    const bool isNew = mode == ProfileMode::New;
    if (isNew)
        dataset.append();
    else
        dataset.edit();

    const bool male = m_controls.isMale();
    dataset.setField(QStringLiteral("sex"), male ? kMale : kFemale);

    const QString photo = m_controls.photoName();
    if (isNew)
        dataset.setField(QStringLiteral("bmp"), photo.isEmpty() ? CustomerPhotos::defaultName(male) : photo);
    else if (!photo.isEmpty())
        dataset.setField(QStringLiteral("bmp"), photo);

    for (const ProfileField &f : ProfileFields::all()) {
        const QString column = f.columnName();
        switch (f.kind) {
        case K::CreationDate:
            if (isNew)
                dataset.setField(column, DateText::today());
            else if (m_hadCreationDate)   // a row without one keeps it empty
                dataset.setField(column, DateText::format(m_controls.date(f)));
            break;
        case K::Date:
            dataset.setField(column, DateText::format(m_controls.date(f)));
            break;
        case K::Edit:
        case K::Memo:
        case K::Lookup:
        case K::YesNo:
            dataset.setField(column, m_controls.text(f));
            break;
        case K::Sex:
        case K::Photo:
        case K::Untouched:
            break;
        }
    }
    dataset.post();
}

} // namespace qen
