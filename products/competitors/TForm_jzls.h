#pragma once

#include "gui/RecordControls.h"
#include "gui/SuiteDialog.h"

#include <memory>

class QPushButton;
class QTabWidget;

// The competitor dossier ("竞争对手资料"): 61 answers on twelve pages. The list writes the row
// when it ends with 1. The dialog keeps the page last shown.
class TForm_jzls final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TForm_jzls(QWidget *parent = nullptr);
    ~TForm_jzls() override;

    // Answers emptied, "是" chosen, the date today; OK disabled.
    void prepareNew();
    // The row's answers; a stored date that is no date throws before anything changes.
    void prepareEdit(const qen::FieldValues &row);
    qen::FieldValues values() const;
    qen::RecordControls &fields() const { return *m_fields; }

    QTabWidget *PageControl1;
    QPushButton *Button1;   // OK
    QPushButton *Button2;   // close
    QPushButton *Button3;   // hidden, result 1

public slots:
    void Button1Click();
    void Button2Click();
    void jzcomnameChange();

private:
    // The answers' controls, each on its page beside its caption.
    void addAnswers(const QList<QWidget *> &pages);

    std::unique_ptr<qen::RecordControls> m_fields;
};

extern TForm_jzls *Form_jzls;
