#pragma once

#include "SuiteDialog.h"

class QLabel;

// The About box: shown without waiting, stays in front, closed by its close box.
// Constructing it makes it the global FormAbout.
class TFormAbout final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);
    ~TFormAbout() override;

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    static QPixmap backgroundPicture(const QSize &size);
};

extern TFormAbout *FormAbout;
