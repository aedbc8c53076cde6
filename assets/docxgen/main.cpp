// Writes the blank template document:  qen_docxgen <output .docx>
#include "BlankDocument.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // Exactly one argument, the output path, is accepted; anything else prints usage and exits
    // with 2, while a failed write exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output .docx>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!qen::docxgen::BlankDocument::write(argv[1], &error)) {
        std::fprintf(stderr, "qen_docxgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
