#pragma once

#include "gui/SuiteDialog.h"

class QLabel;
class QMenu;
class QAction;
class QPushButton;

namespace qen {
class DataGrid;
}

// The phrase list "自我激励系统" over the data module's `title`.
class TForm7 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    QLabel *Image1;          // the skin's banner "Jl.png"
    qen::DataGrid *DBGridEh1;
    QMenu *PopupMenu1;
    QAction *N1;             // 立即应用
    QLabel *Label11;
    QPushButton *Button1, *Button2, *Button3, *Button6;

    // Loads the banner of the current skin; a missing picture leaves it empty.
    void loadSkinPicture();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button6Click();
    void N1Click();
};

extern TForm7 *Form7;
