/*
 * Keeps the Temp table and the template folder in step when templates are created or deleted, and
 * supplies the grid columns for listing them. create makes the file first and the row after, and
 * removes a freshly made file when its row cannot be posted. removeCurrent deletes the file only
 * when no other row resolves to it, then deletes the row in every case.
 */
#include "TemplateList.h"

#include "TemplateFiles.h"
#include "store/Dataset.h"

#include <QFile>

namespace qen::templates {

TemplateList::Created TemplateList::create(Dataset &temp, const QString &name, const QString &category,
                                           const QString &description, const std::function<bool()> &confirmOverwrite,
                                           QString *error)
{
    bool fresh = true;
    switch (TemplateFiles::copyBlank(name, error)) {
    case TemplateFiles::CopyResult::Copied:
        break;
    case TemplateFiles::CopyResult::Failed:
        return Created::Failed;
    case TemplateFiles::CopyResult::Exists:
        // An existing file is reset only after the caller confirms; declining leaves both the file
        // and the list unchanged.
        if (!confirmOverwrite())
            return Created::Cancelled;
        if (!TemplateFiles::overwriteWithBlank(name, error))
            return Created::Failed;
        // The file existed before, so a failed row must not delete it.
        fresh = false;
        break;
    }
    try {
        temp.append();
        temp.setField(QStringLiteral("dir"), TemplateFiles::storedDir(name));
        temp.setField(QStringLiteral("lb"), category);
        temp.setField(QStringLiteral("Fname"), name);
        temp.setField(QStringLiteral("sm"), description);
        temp.post();
    } catch (...) {
        // A half-made insert is cancelled so the dataset is not left in insert state when the
        // error is rethrown.
        if (temp.state() == Dataset::State::Insert)
            temp.cancel();
        // A new file without its row would never be listed.
        if (fresh)
            QFile::remove(TemplateFiles::resolve(TemplateFiles::storedDir(name)));
        throw;
    }
    return Created::Yes;
}

bool TemplateList::removeCurrent(Dataset &temp)
{
    const QString dir = temp.fieldText(QStringLiteral("dir"));
    const QString key = temp.fieldText(QStringLiteral("qenid"));
    const QString path = TemplateFiles::resolve(dir);
    // A dir that resolves to nothing counts as shared, so no file is touched.
    bool shared = path.isEmpty();
    if (!shared) {
        Dataset others(temp.connection(), QStringLiteral("others"));
        // Paths are compared after resolving, so dirs written with different separators that name
        // the same file count as shared. The loop stops at the first match.
        others.reopen(QStringLiteral("select qenid, dir from Temp where qenid <> ?"), {key});
        for (others.first(); !others.eof() && !shared; others.next())
            shared = TemplateFiles::resolve(others.fieldText(QStringLiteral("dir"))) == path;
    }
    // Whether the file went is not looked at: the row goes either way.
    const bool removed = !shared && TemplateFiles::removeStored(dir);
    temp.remove();
    return removed;
}

GridColumns TemplateList::gridColumns()
{
    // The sample texts set each column's fitted width; the dir column gets no sample.
    return {GridColumn::fitting(QStringLiteral("qenid"), QStringLiteral("编号"), GridSample::Number).centred(),
            GridColumn::fitting(QStringLiteral("sm"), QStringLiteral("说明"), QString(12, QChar(0x4E2D))),
            GridColumn::fitting(QStringLiteral("lb"), QStringLiteral("类别"), QStringLiteral("客户资料类")),
            GridColumn::fitting(QStringLiteral("dir"), QStringLiteral("文件路径"), {})};
}

} // namespace qen::templates
