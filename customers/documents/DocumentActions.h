#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qen {

class Dataset;

// The four document buttons of a record that owns documents (a customer's summary, a product's
// record), over the owner's rows of `file` or `fileb` (cid, filename, filedir, bz), with the
// document dialog Formch_file and the store's copy rule.
class DocumentActions final
{
public:
    // The plain message after a failed copy, given the file's own name; the owners word it
    // differently.
    using FailureText = std::function<QString(const QString &fileName)>;
    static QString customerFailureText(const QString &fileName);

    DocumentActions(Dataset *rows, FailureText failureText);

    // Add: on OK the chosen file is copied and a row for ownerKey appended. True when written.
    bool add(QWidget *parent, const QString &ownerKey);
    // Open the current row's document (nothing when there is none or it lies outside Documents);
    // when the desktop has no program for it, a message naming the document and its file.
    void view(QWidget *parent);
    // Edit the current row: a newly chosen file is copied like an added one; with the same file
    // only the display name and note change. True when written.
    bool edit(QWidget *parent);
    // Delete the current row after the confirmation, and its file in Documents.
    bool remove();

private:
    bool hasRow() const;
    bool copyChosen(QWidget *parent, QString *stored);

    Dataset *m_rows;
    FailureText m_failureText;
};

} // namespace qen
