#pragma once

#include <QDateEdit>

namespace qen {

// A date edit that takes a date typed the way it reads: "2015-3-1" as well as "201531". A
// section that is full moves on by itself, so the separator typed right after it is not taken
// as a second move.
class SuiteDateEdit final : public QDateEdit
{
    Q_OBJECT
public:
    explicit SuiteDateEdit(const QDate &date, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool m_movedOn = false;
};

} // namespace qen
