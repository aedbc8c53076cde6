#pragma once

#include "gui/SuiteDialog.h"
#include "gui/SuiteFileDialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace qen {
class Connection;
}

// The customer import: the user picks an .xls workbook, the notice Form41 shows, and a
// second later every row of its sheet "sheet1" is added to the customers in one go, or none is.
// Constructing it makes it the global Form40.
class TForm40 final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    // Imports into the data module's main database unless a connection is given.
    explicit TForm40(QWidget *parent = nullptr, qen::Connection *connection = nullptr);
    ~TForm40() override;

    QGroupBox *GroupBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *Button1 = nullptr;
    qen::FileChooser OpenDialog1{QStringLiteral("OpenDialog1"), QStringLiteral("打开"),
                                 // Matched without regard to case: workbooks from Windows often carry ".XLS".
                                 {QStringLiteral("Excel文件 (*.xls)")}, QFileDialog::HideNameFilterDetails};
    QTimer *Timer1 = nullptr;

    bool isImporting() const { return m_importing; }
    // While an import runs the window stays open.
    void done(int result) override;

signals:
    // Customers were added: whatever lists them should read them again.
    void customersImported();

public slots:
    void FormShow();
    void Button1Click();
    void Timer1Timer();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;

private:
    static QPixmap sheetPicture(const QSize &size);
    void notice(const QString &title, const QString &text);

    qen::Connection *m_connection;
    QString m_fileName;
    bool m_importing = false;
};

extern TForm40 *Form40;
