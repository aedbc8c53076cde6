#pragma once

#include "DayQueries.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class QWebEngineView;
class TChnCalendar;

namespace qen {
class DataGrid;
}
namespace qen::desktop {
class DesktopWebPage;
class StatisticsCount;
}

// The home desktop "欢迎使用Quenvar 9.1": a child of the main window's client area that fills
// it. One of three panels shows beside the HTML left bar: today's visits, events and reminders
// with the month calendar; the function map; the web panel. Closing destroys the desktop; the
// main menu creates a new one.
class TForm1 final : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Frame.
    QFrame *Panel1 = nullptr;            // banner
    QLabel *Image17 = nullptr;           // "Top.png"
    QFrame *Panel3 = nullptr;            // left bar
    QWebEngineView *WebBrowser2 = nullptr;
    QFrame *Panel5 = nullptr;            // bottom bar
    QLabel *Label19 = nullptr;           // statistics line
    QLabel *Label16 = nullptr;           // 还原桌面
    QLabel *Label18 = nullptr;           // 更改外观

    // Today panel.
    QFrame *Panel11 = nullptr;
    TChnCalendar *ChnCalendar1 = nullptr;
    QFrame *Panel6 = nullptr, *Panel7 = nullptr, *Panel8 = nullptr;     // headings
    QLabel *Image15 = nullptr, *Image19 = nullptr, *Image16 = nullptr;  // "now_03.png", "now_06.png", "now_08.png"
    QFrame *Panel10 = nullptr;
    QLabel *Label2 = nullptr;            // motivation phrase
    qen::DataGrid *DBGridEh1 = nullptr;  // visits (bf1)
    qen::DataGrid *DBGridEh3 = nullptr;  // customer events (sj)
    qen::DataGrid *DBGridEh2 = nullptr;  // reminders (qt1)
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr;
    QAction *N1 = nullptr, *N2 = nullptr;

    // Function map.
    QFrame *Panel4 = nullptr;
    QLabel *Image20 = nullptr;           // background
    QLabel *Image13 = nullptr;           // "Form1.png"
    struct MapItem {
        QLabel *caption = nullptr;
        QLabel *icon = nullptr;
        void (TForm1::*action)() = nullptr;
        bool iconOnly = false;       // the caption of 知识中心 has no click action
    };
    std::array<MapItem, 14> mapItems{};

    // Web panel.
    QFrame *Panel9 = nullptr;
    QWebEngineView *WebBrowser1 = nullptr;

    QTimer *Timer1 = nullptr;

    qen::desktop::DesktopWebPage *leftBarPage() const { return m_leftBarPage; }
    qen::desktop::DesktopWebPage *webPanelPage() const { return m_webPanelPage; }

    // Today panel (grids and show).
    void ChnCalendar1Change();
    void runDayQueries(qen::desktop::DayVariant variant);
    void FormShow();
    // The statistics line counted again (after customers were added elsewhere); it shows when
    // the count is done.
    void refreshStatisticsLine();
    bool isCountingStatistics() const;
    void DBGridEh1DblClick();
    void DBGridEh2DblClick();
    void DBGridEh3DblClick();
    void N1Click();
    void N2Click();
    void Image14Click();       // goals list
    void Label2DblClick();     // motivation list

    // Layout, skin, timer.
    void placeParts();
    void Label16Click();       // reset
    void Button1Click();       // skin loader
    void Timer1Timer();

    // Links and function map.
    bool WebBrowser2BeforeNavigate2(const QUrl &url);
    bool WebBrowser1BeforeNavigate2(const QUrl &url, int navigationType, bool isMainFrame);
    // A link the user really clicked in the web panel that hands its address to the desktop.
    void webPanelLinkClicked(const QString &href);
    void runLeftBarCommand(const QString &command);
    void showPanel(QFrame *panel);
    void Label18Click();       // skin chooser
    void Label3Click();
    void Label4Click();
    void Label5Click();
    void Label14Click();
    void Image5Click();
    void Label7Click();
    void Label8Click();
    void Label9Click();
    void Label11Click();
    void Label12Click();
    void Label13Click();
    void Label10Click();
    void highlightCaption(QLabel *caption);
    void resetCaption(QLabel *caption);
    void Image20MouseMove(const QPoint &atInMap);

    // The skin chooser is reached through this hook, set by the main program's wiring, as the
    // chooser reaches into the desktop itself.
    static void setSkinChooser(std::function<void()> open);

    static const QColor &hoverColour();
    static const QColor &captionColour();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrame();
    void buildTodayPanel();
    void buildFunctionMap();
    void buildWebPanel();
    void layOutFrame();
    void fillParent();
    QWidget *partOf(QObject *watched) const;
    bool dragEvent(QWidget *part, QEvent *event);
    bool mapEvent(QObject *watched, QEvent *event);
    static void trimHeap();
    void showStatisticsLine(const QString &line);

    qen::desktop::DesktopWebPage *m_leftBarPage = nullptr;
    qen::desktop::DesktopWebPage *m_webPanelPage = nullptr;
    qen::desktop::StatisticsCount *m_statistics = nullptr;
    bool m_shown = false;
    bool m_building = false;
    // The part being dragged and where the pointer took it.
    QWidget *m_dragPart = nullptr;
    QPoint m_dragOffset;
    size_t m_heapAtLastTrim = 0;
};

// The desktop while it exists; empty after it was closed.
extern QPointer<TForm1> Form1;
