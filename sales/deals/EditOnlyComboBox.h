#pragma once

#include <QComboBox>

namespace qen {

// A combo box of the "simple" kind sized to its edit part: it looks and types like a line edit,
// its items are reached with the arrow keys or set by the program, and it never drops down.
class EditOnlyComboBox final : public QComboBox
{
    Q_OBJECT
public:
    explicit EditOnlyComboBox(QWidget *parent = nullptr);

    void showPopup() override {}

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fillWithEdit();
};

} // namespace qen
