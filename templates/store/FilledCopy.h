#pragma once

#include <QString>
#include <functional>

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
    // Has writer fill a new file, named after the template and the time once it is whole, and
    // returns its path. writer gets the file to write and the name its failures tell the user
    // about (the copy's own, not the temporary file's). Throws TemplateError when no file can be
    // made, or what writer throws.
    using Writer = std::function<void(const QString &path, const QString &shownAs)>;
    static QString write(const QString &templatePath, const Writer &writer);
};

} // namespace qen::templates
