#pragma once

#include <QLineEdit>

// One number of the picker's date field: a borderless edit whose text is right-aligned. Focused
// by a click or Tab it selects its number, so that typing replaces it, as in every date field.
class TMonthDayEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit TMonthDayEdit(QWidget *parent = nullptr);

signals:
    // "-", "/" or another separator of a date's parts, which the box itself does not take.
    void separatorTyped();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_selectOnRelease = false;
};
