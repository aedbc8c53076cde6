#include "ProfileCopier.h"

#include "CustomerPhotos.h"
#include "data/DateText.h"
#include "store/Dataset.h"

namespace qen {
namespace {
const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");
const QString kSex = QStringLiteral("sex");
const QString kPhoto = QStringLiteral("bmp");
const QString kCreationDate = QStringLiteral("bornAdd");

// The dates a row shows: its own, and for an empty column the first-use date, never the date
// the previous customer left in the picker. A row without a creation date gets today's, so the
// first save through the window dates it.
FieldDates shownDates(const FieldValues &row)
{
    FieldDates dates = RecordCopier::dates(row, ProfileFields::all(), EmptyDate::KeepsPicker);
    for (const ProfileField &f : ProfileFields::all()) {
        if (!Fields::isDate(f.kind) || dates.contains(f.columnName()))
            continue;
        dates.insert(f.columnName(), f.kind == FieldKind::CreationDate ? QDate::currentDate()
                                                                               : ProfileFields::firstUseDate());
    }
    return dates;
}
} // namespace

void ProfileCopier::clear()
{
    for (const ProfileField &f : ProfileFields::all())
        if (Fields::isText(f.kind))
            m_controls.setText(f, QString());
    m_controls.fillLookups();
    m_controls.setMode(ProfileMode::New);
    const QString picture = CustomerPhotos::defaultName(m_controls.isMale());
    m_controls.setPhotoName(picture);
    m_controls.showPhoto(picture);
}

void ProfileCopier::load(const Dataset &dataset, ProfileMode mode)
{
    const FieldValues row = RecordCopier::read(dataset, ProfileFields::all());
    const FieldDates dates = shownDates(row);

    m_controls.fillLookups();
    m_controls.setMale(row.value(kSex) == kMale);
    const QString photo = row.value(kPhoto);
    m_controls.showPhoto(photo);
    RecordCopier::show(ProfileFields::all(), row, dates, m_controls);
    // The photo name starts as the row's own, so an edit that leaves the photo alone keeps it;
    // a photo chosen or a sex clicked during the edit replaces it.
    m_controls.setPhotoName(photo);
    m_controls.setMode(mode);
}

void ProfileCopier::save(Dataset &dataset, ProfileMode mode)
{
    const bool isNew = mode == ProfileMode::New;
    if (isNew)
        dataset.append();
    else
        dataset.edit();

    FieldValues values = RecordCopier::collect(ProfileFields::all(), m_controls);
    const bool male = m_controls.isMale();
    values.insert(kSex, male ? kMale : kFemale);
    const QString photo = m_controls.photoName();
    if (isNew)
        values.insert(kPhoto, photo.isEmpty() ? CustomerPhotos::defaultName(male) : photo);
    else if (!photo.isEmpty())
        values.insert(kPhoto, photo);
    const ProfileField &created = *ProfileFields::byColumn(kCreationDate);
    if (isNew)
        values.insert(kCreationDate, DateText::today());
    else
        values.insert(kCreationDate, DateText::format(m_controls.date(created)));
    // A refused save leaves no row half written for the next move to post.
    RecordCopier::write(dataset, ProfileFields::all(), values);
}

} // namespace qen
