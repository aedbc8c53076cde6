#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The feedback web window: created with the other windows and never shown. Its browser was
// never given an address, so a plain area stands in for it; no web engine starts for it.
class TFrmList_feedback final : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmList_feedback(QWidget *parent = nullptr);
    ~TFrmList_feedback() override;

    QWidget *WebBrowser1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *Button1 = nullptr;

public slots:
    void SpeedButton1Click();
    void Button1Click();
    void WebBrowser1StatusTextChange(const QString &text);
};

extern TFrmList_feedback *FrmList_feedback;
