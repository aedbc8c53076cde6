/*
 * Runs the update wizard window. Its first page picks a server from the [update] section of
 * chis.ini. The next button then fetches the update list into the update folder, shows each
 * section of the list as a file row, and downloads the files whose listed time is newer than the
 * copy in the program folder. The first listed file is the installer: once it is complete the
 * button turns into finish, which checks the installer, starts it and closes the window. A run
 * waits inside its network calls, so the flags m_running, m_runCancelled, stop1 and
 * m_closeConfirmed let the buttons and closing stop it, and the run itself closes the window once
 * it unwinds.
 */
#include "TForm_Update.h"
#include "files/FileProblem.h"

#include "Downloader.h"
#include "InstallerStart.h"
#include "ListedFiles.h"
#include "PartialDownloadRecord.h"
#include "RowPictures.h"
#include "ListFetch.h"
#include "gui/MessageBoxes.h"
#include "settings/IniFile.h"
#include "settings/ProgramFolder.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

namespace qen::updater {
namespace {
// Button captions double as run state: kDownloading disables the next button, and kFinish makes a
// click start the installer instead of another run.
const QString kNext = QStringLiteral("下一步");
const QString kDownloading = QStringLiteral("正下载文件..");
const QString kAgain = QStringLiteral("继续下载");
const QString kFinish = QStringLiteral("完成升级");
const QString kQuestionTitle = QStringLiteral("信息提示");
const QString kErrorTitle = QStringLiteral("错误提示");
// The progress text is drawn at most this often while bytes stream in.
constexpr int kProgressEveryMs = 15;

// "#,##": thousands separators, and 0 (or unknown) shows nothing.
QString thousands(qint64 n)
{
    // For example, 1234567 gives "1,234,567": commas go in from the right, one every three digits.
    if (n <= 0)
        return QString();
    QString digits = QString::number(n);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}
} // namespace

TForm_Update::TForm_Update(QWidget *parent)
    : QWidget(parent)
{
    buildWindow();
    FormCreate();
}

TForm_Update::~TForm_Update() = default;

void TForm_Update::buildWindow()
{
    setObjectName(QStringLiteral("Form_Update"));
    setWindowTitle(QStringLiteral("澈衡科技软件在线升级 v1.0"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(560, 438);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(0, 0, 132, 438);
    picture->setPixmap(sidePicture(132, 438));

    Notebook_step = new QStackedWidget(this);
    Notebook_step->setObjectName(QStringLiteral("Notebook_step"));
    Notebook_step->setGeometry(142, 10, 408, 270);

    auto *first = new QWidget;
    first->setObjectName(QStringLiteral("Default"));
    Label1 = new QLabel(QStringLiteral("选择升级服务器："), first);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 0, 408, 18);
    ListBox_servers = new QListWidget(first);
    ListBox_servers->setObjectName(QStringLiteral("ListBox_servers"));
    ListBox_servers->setGeometry(0, 22, 408, 170);
    GroupBox1 = new QGroupBox(first);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(0, 200, 408, 64);
    Label2 = new QLabel(QStringLiteral("服务器地址："), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(10, 26, 80, 20);
    Edt_url = new QLineEdit(GroupBox1);
    Edt_url->setObjectName(QStringLiteral("Edt_url"));
    Edt_url->setGeometry(90, 24, 308, 22);
    // The address field cannot be typed into; it is filled only from chis.ini through the server
    // list.
    Edt_url->setEnabled(false);
    Notebook_step->addWidget(first);

    auto *second = new QWidget;
    second->setObjectName(QStringLiteral("nextpage"));
    Label3 = new QLabel(QStringLiteral("升级进度："), second);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(0, 0, 408, 18);
    // The three columns are name, listed change date and local state. Column 0 also carries the
    // row's picture.
    ListView_files = new QTableWidget(0, 3, second);
    ListView_files->setObjectName(QStringLiteral("ListView_files"));
    ListView_files->setGeometry(0, 22, 408, 196);
    ListView_files->setHorizontalHeaderLabels({QStringLiteral("文件名"), QStringLiteral("修改日期"), QStringLiteral("本地状态")});
    ListView_files->verticalHeader()->hide();
    ListView_files->verticalHeader()->setDefaultSectionSize(20);
    ListView_files->setShowGrid(true);
    ListView_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView_files->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView_files->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ListView_files->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    ListView_files->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    ListView_files->setColumnWidth(1, 130);
    ListView_files->setColumnWidth(2, 68);
    Label4 = new QLabel(QStringLiteral("下载数据量："), second);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(0, 224, 408, 18);
    Gauge_process = new QProgressBar(second);
    Gauge_process->setObjectName(QStringLiteral("Gauge_process"));
    Gauge_process->setGeometry(0, 246, 408, 18);
    Gauge_process->setTextVisible(false);
    Gauge_process->setStyleSheet(QStringLiteral(
        "QProgressBar { background: #C0DCC0; border: 1px solid gray; } QProgressBar::chunk { background: blue; }"));
    Notebook_step->addWidget(second);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(142, 288, 408, 100);
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));

    btn_pre = new QPushButton(QStringLiteral("上一步"), this);
    btn_pre->setObjectName(QStringLiteral("btn_pre"));
    btn_pre->setGeometry(250, 400, 94, 26);
    btn_next = new QPushButton(kNext, this);
    btn_next->setObjectName(QStringLiteral("btn_next"));
    btn_next->setGeometry(350, 400, 94, 26);
    Button2 = new QPushButton(QStringLiteral("中断下载"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(456, 400, 94, 26);

    m_progressTimer = new QTimer(this);
    // A single-shot timer coalesces progress reports: showProgress only stores the numbers and
    // starts the timer, and drawProgress paints the latest pair.
    m_progressTimer->setSingleShot(true);
    m_progressTimer->setInterval(kProgressEveryMs);
    connect(m_progressTimer, &QTimer::timeout, this, [this] { drawProgress(); });

    connect(ListBox_servers, &QListWidget::itemClicked, this, [this] { ListBox_serversClick(); });
    connect(btn_next, &QPushButton::clicked, this, [this] { btn_nextClick(); });
    connect(btn_pre, &QPushButton::clicked, this, [this] { btn_preClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Notebook_step, &QStackedWidget::currentChanged, this, [this] { Notebook_stepPageChanged(); });

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm_Update::FormCreate()
{
    // sj starts true until a run or an interrupt sets it otherwise.
    sj = true;
    files.clear();
    Notebook_step->setCurrentIndex(0);
    btn_pre->setEnabled(false);
    Button2->setEnabled(false);
    ListBox_servers->clear();
    g_path = ProgramFolder::path();
    if (!g_path.endsWith(QLatin1Char('/')))
        g_path += QLatin1Char('/');
    // Transfers of this window stop once the interrupt flag or a cancelled run is set. Both are
    // read each time the transfer asks.
    m_transfer.stopRequested = [this] { return stop1 || m_runCancelled; };

    const IniFile chis(g_path + QStringLiteral("chis.ini"));
    // Each key of [update] is a server shown by its name. The first server's address is filled in
    // at once.
    const QStringList servers = chis.keys(QStringLiteral("update"));
    for (int i = 0; i < servers.size(); ++i) {
        ListBox_servers->addItem(servers[i]);
        if (i == 0)
            Edt_url->setText(chis.read(QStringLiteral("update"), servers[i]));
    }
}

void TForm_Update::setTimeouts(int connectMs, int headerMs, int blockMs)
{
    m_transfer.connectMs = connectMs;
    m_transfer.headerMs = headerMs;
    m_transfer.blockMs = blockMs;
}

QString TForm_Update::updateDir() const
{
    return g_path + QStringLiteral("update");
}

QString TForm_Update::listPath() const
{
    return updateDir() + QLatin1Char('/') + QString::fromUtf16(kListFileName);
}

void TForm_Update::ListBox_serversClick()
{
    const QListWidgetItem *item = ListBox_servers->currentItem();
    Edt_url->clear();
    if (!item)
        return;
    Edt_url->setText(IniFile(g_path + QStringLiteral("chis.ini"))
                         .read(QStringLiteral("update"), item->text(), QStringLiteral("http://")));
}

void TForm_Update::log(const QString &text)
{
    // Each entry ends with a line break of its own, so an empty line follows it.
    Memo1->appendPlainText(text + QLatin1Char('\n'));
    // Keeps the newest entry in view.
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

// Before a file's transfer reports anything: the caption and an empty bar.
void TForm_Update::resetProgress()
{
    // A draw still pending for the previous file is dropped, so it is never painted over the
    // reset.
    m_progressTimer->stop();
    m_progressRemaining = 0;
    m_progressReceived = 0;
    Label4->setText(QStringLiteral("下载数据量："));
    Gauge_process->setMaximum(100);
    Gauge_process->setValue(0);
}

void TForm_Update::showProgress(qint64 remaining, qint64 received)
{
    m_progressRemaining = remaining;
    m_progressReceived = received;
    // Only the first report after a draw starts the timer, so at most one draw happens per
    // kProgressEveryMs however often bytes arrive.
    if (!m_progressTimer->isActive())
        m_progressTimer->start();
}

void TForm_Update::drawProgress()
{
    m_progressTimer->stop();
    const qint64 remaining = m_progressRemaining;
    const qint64 received = m_progressReceived;
    Label4->setText(QStringLiteral("共 ") + thousands(remaining) + QStringLiteral(" 字节，已下载 ") + thousands(received)
                    + QStringLiteral(" 字节"));
    if (remaining <= 0) {
        // An unknown length leaves the bar empty; a maximum of 0 would show it busy.
        Gauge_process->setMaximum(100);
        Gauge_process->setValue(0);
        return;
    }
    // The bar counts in KiB once the file is too long for its int range.
    const int shift = remaining > 0x7fffffff ? 10 : 0;
    Gauge_process->setMaximum(int(remaining >> shift));
    Gauge_process->setValue(int(received >> shift));
}

void TForm_Update::setRowPicture(int row, int picture)
{
    // The row's column-0 item must already exist. The picture number is also kept in its UserRole.
    QTableWidgetItem *item = ListView_files->item(row, 0);
    item->setIcon(rowPicture(picture));
    item->setData(Qt::UserRole, picture);
}

void TForm_Update::setRowState(int row, const QString &text)
{
    // The table takes the new item and drops the one it replaces.
    ListView_files->setItem(row, 2, new QTableWidgetItem(text));
}

bool TForm_Update::FetchUpdateList()
{
    files.clear();
    // withFile appends names to the path unchanged, so the address must end with "/" for the list
    // to be a file inside that folder.
    if (!Edt_url->text().endsWith(QLatin1Char('/')))
        Edt_url->setText(Edt_url->text() + QLatin1Char('/'));
    m_listOverHttps = false;
    const auto base = ServerUrl::parse(Edt_url->text());
    FetchResult fetched;
    if (base) {
        // The list is requested under this name and stored as listPath. An address that does not
        // parse never reaches the network, and the error then names the invalid address.
        fetched = fetchWhole(base->withFile(QStringLiteral("Mzsf") + QStringLiteral(".htm")),
                             {{"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}}, m_transfer);
    } else {
        fetched.error = QStringLiteral("服务器地址“") + Edt_url->text() + QStringLiteral("”无效");
    }
    QString why = fetched.error;
    if (fetched.ok) {
        // Stored as received, and only whole: an error page or a cut answer never becomes the list.
        QSaveFile out(listPath());
        // errno is cleared first so that the value read after a failure comes from this save.
        errno = 0;
        if (!out.open(QIODevice::WriteOnly) || out.write(fetched.body) != fetched.body.size() || !out.commit()) {
            // A failed open, a short write or a failed commit all count as failure. FileProblem
            // turns the error into a message naming the list path.
            const int error = errno;
            why = FileProblem::message(QStringLiteral("无法保存升级信息"), FileProblem::diagnose(listPath(), error, true), listPath(),
                                       out.errorString());
        }
    }
    // why is empty only when the list was both fetched and stored.
    if (!why.isEmpty()) {
        log(QStringLiteral("取得升级信息出错：") + why);
        // The run ends here: the button shows what it was before the run, not a download.
        if (m_running)
            setNextButton(m_captionBeforeRun);
        // No message box appears when the run was cancelled, for example by going back or closing.
        if (!m_runCancelled)
            MessageBoxes::error(this, kErrorTitle, QStringLiteral("取得升级信息出错！\n") + why);
        return false;
    }
    // Kept for finishUpdate, which needs to know whether the list itself came over https.
    m_listOverHttps = fetched.overHttps;
    // Each section of the stored list is one file, in the list's order.
    files = IniFile(listPath()).sections();
    return true;
}

void TForm_Update::btn_nextClick()
{
    // Clicks during a run are ignored; the button is also disabled then.
    if (m_running)
        return;
    if (btn_next->text() == kFinish)
        finishUpdate();
    else
        runUpdate();
}

void TForm_Update::runUpdate()
{
    m_running = true;
    m_runCancelled = false;
    // An interrupt pressed after the last run must not stop the list request of this one.
    stop1 = false;
    Notebook_step->setCurrentIndex(1);
    // A failed list request leaves the caption as it was.
    m_captionBeforeRun = btn_next->text();
    setNextButton(kDownloading);
    resetProgress();
    // While the list is fetched, the table shows one placeholder row.
    ListView_files->setRowCount(0);
    ListView_files->insertRow(0);
    ListView_files->setItem(0, 0, new QTableWidgetItem(QStringLiteral("分析文件升级信息...")));
    setRowPicture(0, Hourglass);

    const bool fetched = FetchUpdateList();
    QList<FileOutcome> outcomes;
    if (!fetched) {
        // Nothing is being analysed any more, and nothing was fetched.
        setRowPicture(0, Cross);
    } else if (!m_runCancelled) {
        ListView_files->setRowCount(0);
        // The rows are rebuilt from the list, and row i stays file i for the rest of the run.
        for (int i = 0; i < files.size(); ++i) {
            ListView_files->insertRow(i);
            ListView_files->setItem(i, 0, new QTableWidgetItem(files[i]));
        }
        Button2->setEnabled(true);
        const IniFile list(listPath());
        // The loop walks a copy, so its names and count stay fixed for the run. It stops between
        // files once the run is cancelled.
        const QStringList runFiles = files;
        for (int i = 0; i < runFiles.size() && !m_runCancelled; ++i)
            outcomes << updateFile(i, runFiles[i], list);
        Button2->setEnabled(false);
    }
    m_running = false;

    // A close requested during the run was deferred by closeEvent, and it happens now that the run
    // has unwound.
    if (m_closeConfirmed) {
        close();
        return;
    }
    // The user went back to the first page during the run.
    if (Notebook_step->currentIndex() == 0) {
        setNextButton(kNext);
        return;
    }
    if (!fetched) {
        setNextButton(m_captionBeforeRun);
        return;
    }
    // A cancelled run leaves fewer outcomes than files, so it never counts as all done. For
    // example, three files with outcomes Fetched, UpToDate, Fetched are all done.
    const bool allDone = !files.isEmpty() && outcomes.size() == files.size() && !outcomes.contains(FileOutcome::Failed);
    // Finished only when every file of the run is complete or up to date, and the installer
    // (the first listed file) is there to start.
    sj = allDone && !m_runCancelled && firstFileReady();
    // The button tells what a click does now, before any message about the run is up.
    setNextButton(Notebook_step->currentIndex() == Notebook_step->count() - 1 && sj ? kFinish : kAgain);
    // A cancelled run shows no message.
    if (m_runCancelled)
        return;
    if (files.isEmpty()) {
        log(QStringLiteral("升级信息中没有文件"));
        MessageBoxes::info(this, QStringLiteral("升级信息中没有需要升级的文件。"));
    } else if (allDone && !sj && outcomes.first() == FileOutcome::UpToDate) {
        endRunWithNothingToInstall(outcomes);
    }
}

void TForm_Update::setNextButton(const QString &caption)
{
    btn_next->setText(caption);
    btn_next->setEnabled(caption != kDownloading);
}

// The installer is up to date here and was never fetched, so another run would change nothing.
void TForm_Update::endRunWithNothingToInstall(const QList<FileOutcome> &outcomes)
{
    // The message depends on whether any other file was fetched in this run.
    if (!outcomes.contains(FileOutcome::Fetched)) {
        log(QStringLiteral("所有文件都已是最新版本"));
        MessageBoxes::info(this, QStringLiteral("所有文件都已是最新版本，不需要升级。"));
    } else {
        log(files.first() + QStringLiteral("已是最新版本，不需要升级"));
        MessageBoxes::info(this, QStringLiteral("升级程序“") + files.first()
                                     + QStringLiteral("”已是最新版本，不需要升级；新下载的文件保存在 update 文件夹中。"));
    }
    // Set before close so that FormCloseQuery asks nothing.
    m_closeConfirmed = true;
    close();
}

TForm_Update::FileOutcome TForm_Update::updateFile(int row, const QString &name, const IniFile &list)
{
    setRowPicture(row, Hourglass);
    // The bar and its text follow this file only, never what the one before left.
    resetProgress();
    // The listed time is both the date shown in the row and the version passed along with the
    // download.
    const QString datetime = list.read(name, QStringLiteral("datetime"));
    ListView_files->setItem(row, 1, new QTableWidgetItem(datetime));
    log(QStringLiteral("连接远程文件：") + name);

    // The name is checked before its time is used or anything touches the disk or the network.
    const ListedName checked = checkListedName(name, updateDir());
    if (!checked.ok) {
        setRowState(row, QStringLiteral("名称无效"));
        setRowPicture(row, Cross);
        log(name + QStringLiteral("文件名无效，跳过下载"));
        return FileOutcome::Failed;
    }
    // An unreadable time fails the file without setting a state text.
    const auto listed = parseListedTime(datetime);
    if (!listed) {
        setRowPicture(row, Cross);
        log(name + QStringLiteral("修改日期无法识别，跳过下载"));
        return FileOutcome::Failed;
    }
    QDateTime local;
    // The copy compared is the one in the program folder, not in update. A missing file has to be
    // created.
    if (LocalFileTime(g_path + checked.relative, &local)) {
        // A file is newer only when the listed time is strictly later, so equal times to the
        // second count as up to date.
        if (!(*listed > local)) {
            setRowState(row, QStringLiteral("不需更新"));
            setRowPicture(row, Balloon);
            log(name + QStringLiteral("文件不需要更新，跳过下载"));
            return FileOutcome::UpToDate;
        }
        setRowState(row, QStringLiteral("需要升级"));
    } else {
        setRowState(row, QStringLiteral("需要创建"));
    }
    // The address is parsed again for each file, from the field as it stands now.
    const auto base = ServerUrl::parse(Edt_url->text());
    bool done = false;
    if (!base) {
        log(name + QStringLiteral("服务器连接失败，取消下载（服务器地址无效）"));
    } else {
        // Folders below `update` come with the names that need them.
        QDir().mkpath(QFileInfo(checked.localPath).absolutePath());
        // The downloader gets the interrupt flag and reports through the log and progress
        // callbacks of this window.
        Downloader downloader(m_transfer, &stop1,
                              {[this](const QString &text) { log(text); },
                               [this](qint64 remaining, qint64 received) { showProgress(remaining, received); }});
        done = downloader.downloadFile(base->withFile(checked.relative), checked.localPath, datetime);
        // A progress report still waiting on the timer is drawn now, so the row ends showing its
        // final numbers.
        if (m_progressTimer->isActive())
            drawProgress();
    }
    setRowPicture(row, done ? Tick : Cross);
    return done ? FileOutcome::Fetched : FileOutcome::Failed;
}

bool TForm_Update::firstFileReady() const
{
    if (files.isEmpty())
        return false;
    const ListedName checked = checkListedName(files.first(), updateDir());
    // Ready means the installer's name is valid and its update-folder copy has a record of the
    // listed version with exactly that total length.
    return checked.ok
           && PartialDownloadRecord::isComplete(checked.localPath, IniFile(listPath()).read(files.first(), QStringLiteral("datetime")));
}

void TForm_Update::finishUpdate()
{
    if (files.isEmpty())
        return;
    const QString name = files.first();
    const ListedName checked = checkListedName(name, updateDir());
    const IniFile list(listPath());
    // An invalid name counts as incomplete, without checking any file.
    const auto verdict = checked.ok ? InstallerStart::check(checked.localPath, list.read(name, QStringLiteral("datetime")),
                                                            list.read(name, QStringLiteral("sha256")), m_listOverHttps)
                                    : InstallerStart::Check::Incomplete;
    const QString quoted = QStringLiteral("“") + name + QStringLiteral("”");
    switch (verdict) {
    case InstallerStart::Check::Incomplete:
        MessageBoxes::error(this, kErrorTitle, QStringLiteral("升级文件") + quoted + QStringLiteral("没有完整下载，无法完成升级。"));
        return;
    case InstallerStart::Check::DigestMismatch:
        MessageBoxes::error(this, kErrorTitle, QStringLiteral("升级文件") + quoted + QStringLiteral("校验不符，可能已损坏或被篡改，无法完成升级。"));
        return;
    case InstallerStart::Check::Unverified:
        // Unverified asks before starting, while Incomplete and DigestMismatch refuse outright.
        if (!MessageBoxes::question(this, kQuestionTitle,
                                    QStringLiteral("升级文件") + quoted + QStringLiteral("经由不加密的 http 下载，未经可靠校验，确定要运行它吗？")))
            return;
        break;
    case InstallerStart::Check::Verified:
        break;
    }
    if (!InstallerStart::start(checked.localPath)) {
        MessageBoxes::error(this, kErrorTitle, QStringLiteral("无法启动升级文件") + quoted + QStringLiteral("。"));
        return;
    }
    // Set before close so that no exit question appears.
    m_closeConfirmed = true;
    close();
}

void TForm_Update::btn_preClick()
{
    // Going back first interrupts any transfer, then marks a running run as cancelled so it
    // unwinds.
    Button2Click();
    if (m_running)
        m_runCancelled = true;
    // The page never goes below 0.
    Notebook_step->setCurrentIndex(std::max(0, Notebook_step->currentIndex() - 1));
    // A run being unwound keeps it on "正下载文件.." until it has ended.
    if (!m_running)
        setNextButton(kNext);
}

void TForm_Update::Notebook_stepPageChanged()
{
    // Page 0 disables the back button and restores the next caption, unless a run is still
    // unwinding.
    if (Notebook_step->currentIndex() == 0) {
        btn_pre->setEnabled(false);
        if (!m_running)
            setNextButton(kNext);
    } else {
        btn_pre->setEnabled(true);
    }
}

void TForm_Update::Button2Click()
{
    sj = false;
    // stop1 stays set until the next run clears it at its start.
    stop1 = true;
    log(QStringLiteral("已中断下载;"));
}

bool TForm_Update::FormCloseQuery()
{
    if (m_closeConfirmed)
        return true;
    bool close = true;
    if (m_running)
        close = MessageBoxes::question(this, kQuestionTitle, QStringLiteral("正在下载文件，要退出吗？"));
    // When a finished download has not been installed, this question is asked, and its answer
    // decides.
    if (btn_next->text() == kFinish)
        close = MessageBoxes::question(this, kQuestionTitle, QStringLiteral("文件下载已经完成，但并没有更新文件，要退出吗？"));
    return close;
}

void TForm_Update::FormClose()
{
    files.clear();
}

void TForm_Update::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // A close accepted during a run is only recorded here. runUpdate closes the window once it has
    // unwound.
    if (m_running) {
        // The run is somewhere inside a wait: let it unwind first; it closes the window then.
        m_closeConfirmed = true;
        m_runCancelled = true;
        event->ignore();
        return;
    }
    // Only after closing is confirmed and no run is active is the file list dropped.
    FormClose();
    event->accept();
}

} // namespace qen::updater
