#pragma once

#include <QString>

namespace qen::templates {

// Where filled documents go: never into the template folder, always under a new name, so a
// filled copy can neither overwrite a template nor another copy still open in an editor.
class FilledCopy final
{
public:
    // The suite's folder in the user's documents ("Quenvar打印文档"), or one in the temporary
    // folder when that cannot be made.
    static QString outputFolder();
    // Tests send the copies elsewhere; an empty text restores the default.
    static void setOutputFolder(const QString &folder);
    // Creates a new empty file named after the template and the time, and returns its path.
    // Throws TemplateError when no file can be made.
    static QString reserve(const QString &templatePath);
};

} // namespace qen::templates
