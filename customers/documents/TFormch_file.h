#pragma once

#include "gui/SuiteDialog.h"
#include "gui/SuiteFileDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The document dialog ("添加相关文档"): the file to attach, its display name and a note. The caller
// fills it (prepareNew / prepareEdit), shows it modally and, on 1, copies and writes the row.
class TFormch_file final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormch_file(QWidget *parent = nullptr);
    ~TFormch_file() override;

    // Empties the file, names and note; OK disabled.
    void prepareNew();
    // Loads a stored document; OK disabled.
    void prepareEdit(const QString &filedir, const QString &filename, const QString &note);

    QPushButton *Button5;      // choose a file
    QPushButton *Button1;      // view the file
    QLineEdit *Edit4;          // the file: a chosen full path, or the stored location
    QLineEdit *Edit1;          // the file's own name
    QLineEdit *Edit3;          // display name
    QPlainTextEdit *bz;        // note
    QLineEdit *Edit2;          // hidden: the program folder
    QPushButton *Button2;      // OK
    QPushButton *Button3;      // close
    QPushButton *Button4;      // hidden, result 1
    qen::FileChooser OpenDialog1{QStringLiteral("OpenDialog1"), QString(),
                                 {QStringLiteral("所有文件(*)"), QStringLiteral("文档文件(*.doc)"), QStringLiteral("文本文件(*.txt)")}};

public slots:
    void Button5Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Edit4Change();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_lastChosen;
};

extern TFormch_file *Formch_file;
