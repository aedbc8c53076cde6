#include "SuiteFileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QTreeView>

namespace qen {
namespace {

// The dialog's file list with its size, type and column titles in Chinese, whatever Qt's own
// translations hold.
class ChineseFileColumns final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() >= 1 && index.column() <= 3) {
            if (auto *files = qobject_cast<QFileSystemModel *>(sourceModel())) {
                const QModelIndex source = mapToSource(index);
                const QFileInfo info = files->fileInfo(source);
                if (index.column() == 3)
                    return SuiteFileDialog::dateText(info.lastModified());
                if (index.column() == 2)
                    return SuiteFileDialog::typeText(info);
                return info.isDir() ? QString() : SuiteFileDialog::sizeText(info.size());
            }
        }
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList titles = {QStringLiteral("名称"), QStringLiteral("大小"), QStringLiteral("类型"),
                                           QStringLiteral("修改日期")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles.size())
            return titles.at(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

} // namespace

SuiteFileDialog::SuiteFileDialog(QWidget *parent, const QString &caption)
    : QFileDialog(parent, caption)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFilter(filter() & ~QDir::CaseSensitive);
    setProxyModel(new ChineseFileColumns(this));
    // The detail view shows every column whole; the name takes what is left.
    if (auto *details = findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

void SuiteFileDialog::showEvent(QShowEvent *event)
{
    // A dialog shown again still has the file chosen last time selected; a name typed now would
    // be added to it instead of replacing it, and the old file returned first.
    if (auto *list = findChild<QAbstractItemView *>(QStringLiteral("listView")))
        if (QItemSelectionModel *selection = list->selectionModel())
            selection->clearSelection();
    QFileDialog::showEvent(event);
}

void SuiteFileDialog::done(int result)
{
    // Enter on a completed name ends the dialog while the completion list is still up.
    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        if (QCompleter *completer = name->completer())
            completer->popup()->hide();
    QFileDialog::done(result);
}

FileChooser::FileChooser(const QString &objectName, const QString &caption, const QStringList &nameFilters,
                         QFileDialog::Options options)
    : m_objectName(objectName)
    , m_caption(caption)
    , m_nameFilters(nameFilters)
    , m_options(options)
{
}

QString FileChooser::choose(QWidget *parent, const QString &preselect)
{
    SuiteFileDialog dialog(parent, m_caption);
    dialog.setObjectName(m_objectName);
    dialog.setOptions(dialog.options() | m_options);
    dialog.setNameFilters(m_nameFilters);
    if (!m_folder.isEmpty())
        dialog.setDirectory(m_folder);
    if (!preselect.isEmpty())
        dialog.selectFile(preselect);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The next dialog opens where this one was left, chosen from or not.
    m_folder = dialog.directory().absolutePath();
    if (!accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString SuiteFileDialog::sizeText(qint64 bytes)
{
    // Kilobytes from the first byte on, as a file list of the desktop counts them.
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
    if (bytes < 1024LL * 1024 * 1024)
        return QStringLiteral("%1 MB").arg(QString::number(bytes / (1024.0 * 1024.0), 'f', 1));
    return QStringLiteral("%1 GB").arg(QString::number(bytes / (1024.0 * 1024.0 * 1024.0), 'f', 1));
}

QString SuiteFileDialog::dateText(const QDateTime &modified)
{
    // The suite's own date form, whatever the desktop's language.
    return modified.isValid() ? modified.toString(QStringLiteral("yyyy-M-d")) : QString();
}

QString SuiteFileDialog::typeText(const QFileInfo &info)
{
    if (info.isDir())
        return QStringLiteral("文件夹");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
}

} // namespace qen
