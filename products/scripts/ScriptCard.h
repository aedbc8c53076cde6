#pragma once

#include <QString>

namespace qen {

class Dataset;

// One sales script of `ss`: the scene (time as free text, place, person), the customer's
// question, the answer's key points and a note.
struct ScriptCard {
    QString ssdate, ssdd, ssrw, sswt, sshd, ssbz;

    static ScriptCard read(const Dataset &ss);
    // Assigns the six columns to the row being appended or edited and posts it.
    void write(Dataset &ss) const;
};

} // namespace qen
