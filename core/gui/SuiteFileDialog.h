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

// A window's way to ask for a file: a dialog made for each choice and gone when it closes, so
// no file model goes on watching the folder it showed (a kept dialog keeps its folder watched,
// and a busy folder keeps the program busy). The caption, filters and the folder of the last
// choice stay, as they would with a kept dialog.
class FileChooser final
{
public:
    FileChooser(const QString &objectName, const QString &caption, const QStringList &nameFilters,
                QFileDialog::Options options = {});

    // The chosen file, or empty when the dialog was cancelled. `preselect` names a file to start
    // on (its folder and name).
    QString choose(QWidget *parent, const QString &preselect = QString());

private:
    QString m_objectName;
    QString m_caption;
    QStringList m_nameFilters;
    QFileDialog::Options m_options;
    QString m_folder;
};

} // namespace qen
