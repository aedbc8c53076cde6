#pragma once

#include <QFileDialog>

namespace qen {

// The suite's file-open dialog: Qt's own dialog, the same on every desktop, in Chinese
// throughout (column titles, file types and sizes included), its name filters matching without
// regard to letter case (files from Windows often end in ".DOC" or ".JPG"), and no completion
// list left on screen once a name is chosen. Dates read yyyy-M-d and sizes count in KB, MB and GB.
class SuiteFileDialog final : public QFileDialog
{
    Q_OBJECT
public:
    explicit SuiteFileDialog(QWidget *parent = nullptr, const QString &caption = QString());

    // Texts of the detail columns, for the proxy the dialog lists files through.
    static QString sizeText(qint64 bytes);
    static QString typeText(const QFileInfo &info);
    static QString dateText(const QDateTime &modified);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
};

} // namespace qen
