#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

// The notice that asks the user to wait while an import runs; a long import also shows how far
// it has come. Constructing it makes it the global Form41.
class TForm41 final : public QWidget
{
    Q_OBJECT
public:
    explicit TForm41(QWidget *parent = nullptr);
    ~TForm41() override;

    // Shows the part done; a small sheet is done before a bar would mean anything.
    void setProgress(int done, int total);

    QFrame *Shape1 = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TForm41 *Form41;
