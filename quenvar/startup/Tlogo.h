#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
namespace qen {
class SettingsWriter;
}

// The login. Results: 1 logged in, 2 cancelled, 7 first use (no account exists yet).
class Tlogo final : public QDialog
{
    Q_OBJECT
public:
    enum Result { LoggedIn = 1, Cancelled = 2, FirstUse = 7 };
    // After the second failed login in a row, 确定 (and Enter) wait unit ms, then twice as long
    // after each further failure, at most 30 units. Tests shorten the unit.
    static void setRetryDelayUnit(int ms);

    explicit Tlogo(QWidget *parent = nullptr);
    ~Tlogo() override;

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QCheckBox *ko1 = nullptr;
    QLabel *Label3 = nullptr;
    QTimer *Timer1 = nullptr;

public slots:
    void Button1Click();
    void Button2Click();
    void Label3Click();
    void Image1Click();
    void Timer1Timer();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void buildControls();
    bool checkAccount(qint64 *rmid);
    void loginFailed();
    void rememberLogin(qint64 rmid, qen::SettingsWriter &ini);

    // The password edit shows a stand-in for a remembered login; the token itself never
    // enters the edit, and any edit of the field turns the stand-in into a typed password.
    bool m_rememberedShown = false;
    QString m_token;
    int m_failures = 0;
    QTimer *m_retryTimer = nullptr;
};

extern Tlogo *logo;
