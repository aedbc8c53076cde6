#pragma once

#include "Transfer.h"

#include <QStringList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTimer;

namespace qen {
class IniFile;
}

namespace qen::updater {

// The updater's wizard: page one picks a server from chis.ini, page two fetches the update list,
// downloads what is newer or missing into `update` and offers to start the first listed file.
class TForm_Update final : public QWidget
{
    Q_OBJECT
public:
    explicit TForm_Update(QWidget *parent = nullptr);
    ~TForm_Update() override;

    // Tests shorten the waits of the network transfers.
    void setTimeouts(int connectMs, int headerMs, int blockMs);
    bool isRunning() const { return m_running; }

    bool FetchUpdateList();

    void ListBox_serversClick();
    void btn_nextClick();
    void btn_preClick();
    void Notebook_stepPageChanged();
    void Button2Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    bool FormCloseQuery();
    void FormClose();
    void buildWindow();
    // How one file of a run ended.
    enum class FileOutcome { Failed, Fetched, UpToDate };
    void runUpdate();
    // btn_next's caption; it is disabled exactly while it reads "正下载文件..".
    void setNextButton(const QString &caption);
    void endRunWithNothingToInstall(const QList<FileOutcome> &outcomes);
    void finishUpdate();
    bool firstFileReady() const;
    FileOutcome updateFile(int row, const QString &name, const IniFile &list);
    void setRowPicture(int row, int picture);
    void setRowState(int row, const QString &text);
    void log(const QString &text);
    void resetProgress();
    void showProgress(qint64 remaining, qint64 received);
    void drawProgress();
    QString listPath() const;
    QString updateDir() const;

    QString g_path;
    QStringList files;
    bool sj = true;
    bool stop1 = false;
    bool m_running = false;
    // "上一步" or a confirmed close ends the whole run, not only the current file.
    bool m_runCancelled = false;
    bool m_closeConfirmed = false;
    QString m_captionBeforeRun;
    // The last list came over https only; a digest in it then vouches for the installer.
    bool m_listOverHttps = false;
    TransferSettings m_transfer;
    // The progress text follows every byte, drawn at most every few milliseconds.
    QTimer *m_progressTimer = nullptr;
    qint64 m_progressRemaining = 0;
    qint64 m_progressReceived = 0;

    QStackedWidget *Notebook_step = nullptr;
    QLabel *Label1 = nullptr;
    QListWidget *ListBox_servers = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edt_url = nullptr;
    QLabel *Label3 = nullptr;
    QTableWidget *ListView_files = nullptr;
    QLabel *Label4 = nullptr;
    QProgressBar *Gauge_process = nullptr;
    QPushButton *btn_pre = nullptr;
    QPushButton *btn_next = nullptr;
    QPushButton *Button2 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
};

} // namespace qen::updater
