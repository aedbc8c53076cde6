#pragma once

#include <QLineEdit>

// One number of the picker's date field: a borderless edit whose text is right-aligned.
class TMonthDayEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit TMonthDayEdit(QWidget *parent = nullptr);
};
