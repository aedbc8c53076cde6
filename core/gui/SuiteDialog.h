#pragma once

#include <QDialog>
#include <QRect>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qen {

// The common frame of the suite's dialogs: a fixed client area centred on the screen, results 1
// for OK and 2 for everything that closes without one (close box, Esc, a terminate request).
// Enter clicks a focused button, else the default button: every record dialog names its OK as
// the default, so Enter in any edit, date, combo or check box saves; a memo keeps Enter for its
// lines. Without a default, small dialogs wire Enter in their last edit themselves. A shown
// dialog has the focus in its first field.
class SuiteDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SuiteDialog(QWidget *parent = nullptr);

    // Closing without a result gives 2, as every caller expects.
    void reject() override;

protected:
    void setClientSize(int width, int height);
    // The button that Esc clicks; without one Esc closes with 2.
    void setCancelButton(QPushButton *button);
    // The button that Enter presses from any control of the dialog.
    void setDefaultButton(QPushButton *button);

    QPushButton *addButton(const char *name, const QString &text, const QRect &geometry);
    QLabel *addLabel(const char *name, const QString &text, const QPoint &position);
    QLineEdit *addEdit(const char *name, const QRect &geometry);

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPushButton *m_cancel = nullptr;
};

} // namespace qen
