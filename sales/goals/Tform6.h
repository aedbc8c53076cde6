#pragma once

#include "gui/SuiteDialog.h"

class QLabel;
class QPushButton;
namespace qen { class DataGrid; }

// The goals window "目标系统" over the data module's mbxt.
class Tform6 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    // The goals grid's cell lines: red 255, green 252, blue 227.
    static constexpr quint32 GridLineColour = 0xE3FCFF;

    explicit Tform6(QWidget *parent = nullptr);
    ~Tform6() override;

    // The skin's goal picture; the skin chooser calls it again after a change.
    void loadSkinPicture();

    QLabel *Image1;
    qen::DataGrid *DBGridEh1;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button6;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button6Click();

protected:
    void showEvent(QShowEvent *event) override;
};

extern Tform6 *form6;
