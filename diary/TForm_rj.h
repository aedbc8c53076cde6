#pragma once

#include "store/Connection.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qen {
class DataGrid;
class Dataset;
} // namespace qen

// The sales diary: the list of entries above an editor for one entry. "(&S)确定" enabled is the
// flag for unsaved changes. The window opens data/rjdata.mdb when it is created; a database
// that cannot be opened makes the constructor throw. Constructing it makes it the global Form_rj.
class TForm_rj final : public QWidget
{
    Q_OBJECT
public:
    explicit TForm_rj(QWidget *parent = nullptr);
    ~TForm_rj() override;

    qen::Connection ADOConnection1;
    qen::Dataset *rj = nullptr;

    QWidget *Panel2 = nullptr;
    qen::DataGrid *DBGrid1 = nullptr;
    QPushButton *Button1 = nullptr;   // (&A)添加
    QPushButton *Button6 = nullptr;   // (&E)修改
    QPushButton *Button2 = nullptr;   // (&D)删除
    QWidget *splitterTop = nullptr;
    QPushButton *speedbuttonTop = nullptr;
    QLineEdit *title = nullptr;
    QDateEdit *DateTimePicker1 = nullptr;
    QComboBox *xq = nullptr;
    QPlainTextEdit *rjlr = nullptr;
    QPushButton *Button3 = nullptr;   // (&S)确定
    QPushButton *Button4 = nullptr;   // (&C)关闭
    QPushButton *Button5 = nullptr;   // hidden, same as (&E)修改
    QLabel *save1 = nullptr;          // "1" new entry, "2" editing the loaded entry

public slots:
    void FormShow();
    void rjlrChange();
    void Button1Click();
    void Button5Click();
    void DBGrid1KeyPress();
    void Button3Click();
    void Button2Click();
    void Button4Click();
    void speedbuttonTopClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void loadCurrentEntry();
    void writeEditor();

    // The key of the entry the editor was loaded from: an edit is saved to that entry, whatever
    // the list shows as current by then.
    QString m_loadedKey;
    int m_dragStartY = -1;
    int m_dragStartHeight = 0;
};

extern TForm_rj *Form_rj;
