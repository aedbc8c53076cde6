#pragma once

#include "gui/GridColumn.h"

#include <QString>
#include <functional>

namespace qen {
class Dataset;
}

namespace qen::templates {

// The two writes of the template list, each keeping Temp and the template folder together:
// a new template is a copy of the blank one and then a row; deleting removes the file (unless
// another row still names it) and then the row.
class TemplateList final
{
public:
    enum class Created { Yes, Cancelled, Failed };

    // Copies the blank template to name and appends its row to temp. When the file exists,
    // confirmOverwrite decides whether it is reset to the blank; a failed copy writes no row.
    // The name must have passed TemplateFiles::nameProblem.
    static Created create(Dataset &temp, const QString &name, const QString &category, const QString &description,
                          const std::function<bool()> &confirmOverwrite, QString *error);

    // Deletes temp's current row and its file; the file stays while another row names it.
    // True when the file was deleted.
    static bool removeCurrent(Dataset &temp);

    // The columns both template programs list the templates with.
    static GridColumns gridColumns();
};

} // namespace qen::templates
