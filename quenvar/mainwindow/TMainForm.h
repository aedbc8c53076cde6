#pragma once

#include <QMainWindow>

class QLabel;
class QMenu;
class QDialog;
class QStatusBar;

namespace qen {
class Dataset;
}

// The frame of the main program: the menus through which every list, editor and sibling program
// is reached, and the status bar greeting the logged-in user. Closing it ends the program.
class TMainForm final : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The fixed addresses of the maker's site ("澈衡网站") and the product page (status bar).
    static QString makerAddress();
    static QString productAddress();
    static QString manualFileName();

    // Where the home desktop lives as a child window.
    QWidget *clientArea() const { return m_clientArea; }

    QMenuBar *MainMenu1 = nullptr;
    QStatusBar *SBar1 = nullptr;
    QLabel *SBar1Panel0 = nullptr;   // the greeting, 300 pixels wide

public slots:
    // 系统
    void N34Click();
    void Execl1Click();
    void N12Click();
    void N14Click();
    void N30Click();
    void N8Click();
    void N61Click();
    void N36Click();
    void N13Click();
    void N21Click();
    void N24Click();
    // 资料
    void N15Click();
    void N38Click();
    void N47Click();
    void N16Click();
    void N39Click();
    void N40Click();
    void N17Click();
    void N18Click();
    // 销售
    void N49Click();
    void N59Click();
    void N60Click();
    void N52Click();
    void N53Click();
    void N54Click();
    void N48Click();
    void N55Click();
    void N56Click();
    void N57Click();
    // 文档
    void N58Click();
    // 帮助
    void N35Click();
    void N7Click();
    void N9Click();
    void N43Click();
    void N6Click();
    // the status bar
    void ToolButton7Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void FormShow();
    static void openLookupEditor(qen::Dataset *dataset, QDialog *editor);

    QWidget *m_clientArea = nullptr;
    bool m_greeted = false;
};

extern TMainForm *MainForm;
