#pragma once

#include <QString>

class QWidget;

namespace qen {

class Dataset;

// "Exce导出" of the deal lists: the deals a list shows, in its order, written into a new
// workbook in the export folder, with a progress bar while a long list is written; then the
// user is told where the file is and the desktop's spreadsheet program opens it.
class DealExport final
{
public:
    // Returns the workbook written, or an empty text when the export failed; every outcome is
    // shown to the user. The dataset is left past its last row.
    static QString run(QWidget *parent, Dataset &deals);

    // The user's documents folder (the home folder when there is none); tests point it elsewhere.
    static QString exportFolder();
    static void setExportFolder(const QString &folder);

    // How long an export runs before its bar shows (400 ms); tests show it at once.
    static void setProgressDelay(int ms);

    // The file name before its date: "成交记录 2024-5-1.xlsx".
    static QString fileStem();
};

} // namespace qen
