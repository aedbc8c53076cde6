#pragma once

#include <string>

namespace qen::docxgen {

// The blank word-processing template every new template starts as a copy of: one empty
// paragraph on an A4 page, body text in 宋体 10.5 pt.
class BlankDocument final
{
public:
    // Writes the document to path (replacing it whole); on failure returns false and says why.
    static bool write(const std::string &path, std::string *error);
};

} // namespace qen::docxgen
