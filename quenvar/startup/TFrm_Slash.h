#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QTimer;

// The splash: the skin's "LoadLogo.png" for a few seconds while the program starts. Its creation
// reads the current skin name, which every later window uses.
class TFrm_Slash final : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DefaultDelayMs = 5000;

    explicit TFrm_Slash(int delayMs = DefaultDelayMs, QWidget *parent = nullptr);
    ~TFrm_Slash() override;

    QFrame *Shape1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QTimer *Timer1 = nullptr;

public slots:
    void Timer1Timer();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
};

extern TFrm_Slash *Frm_Slash;
