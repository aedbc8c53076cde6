/*
 * Two entry points share the global Formqt_info and writeDialog: NewScheduleEntry resets the
 * dialog, while EditScheduleEntry loads it from target's current row. Each touches target only
 * after the dialog returns OkResult, then appends or edits, writes all fields and posts through
 * writeDialog. refresh runs only once that post has succeeded.
 */
#include "ScheduleEntries.h"

#include "TFormqt_info.h"
#include "data/DateText.h"
#include "gui/FormConventions.h"
#include "gui/MessageBoxes.h"
#include "store/Dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Expects target already in append or edit state; it posts the row, or cancels it and passes the
// error on.
void writeDialog(qen::Dataset *target)
{
    TFormqt_info *f = Formqt_info;
    try {
        target->setField(QStringLiteral("qtsj"), f->qtsj->text());
        target->setField(QStringLiteral("qtdate"), qen::DateText::format(f->qtdate->date()));
        target->setField(QStringLiteral("hour"), f->hour1->currentText());
        target->setField(QStringLiteral("fen"), f->fen1->currentText());
        target->setField(QStringLiteral("qtlr"), f->qtlr->toPlainText());
        // Stored as "是" or "否"; EditScheduleEntry reads only "是" as checked.
        target->setField(QStringLiteral("qttx"), f->qttx->isChecked() ? QStringLiteral("是") : QStringLiteral("否"));
        target->post();
    } catch (...) {
        target->cancel();
        throw;
    }
}

} // namespace

bool NewScheduleEntry(qen::Dataset *target, const std::function<void()> &refresh)
{
    TFormqt_info *f = Formqt_info;
    f->qtdate->setDate(QDate::currentDate());
    f->qtsj->clear();
    f->hour1->setCurrentIndex(0);
    f->fen1->setCurrentIndex(0);
    f->qtlr->clear();
    f->qttx->setChecked(false);
    // With the done box hidden and unchecked, a new entry is always saved as not done.
    f->qttx->hide();
    f->Button5->setEnabled(false);
    // Nothing in target changes unless the dialog returns OkResult.
    if (f->exec() != TFormqt_info::OkResult)
        return false;
    if (!target->isActive())
        target->open();
    target->append();
    writeDialog(target);
    if (refresh)
        refresh();
    return true;
}

bool EditScheduleEntry(qen::Dataset *target, const std::function<void()> &refresh)
{
    if (!target->isActive() || target->eof())
        return false;
    TFormqt_info *f = Formqt_info;
    const QString stored = target->fieldText(QStringLiteral("qtdate"));
    const QDate date = qen::DateText::parse(stored);
    // Checked before the dialog is filled, so an unreadable date leaves the dialog untouched and
    // unshown.
    if (!date.isValid()) {
        qen::MessageBoxes::info(f, QStringLiteral("这条日程的提醒时间“%1”不是正确的日期，无法编辑。").arg(stored));
        return false;
    }
    f->qtdate->setDate(date);
    f->qtsj->setText(target->fieldText(QStringLiteral("qtsj")));
    f->qtlr->setPlainText(target->fieldText(QStringLiteral("qtlr")));
    qen::SelectComboItem(f->fen1, target->fieldText(QStringLiteral("fen")));
    qen::SelectComboItem(f->hour1, target->fieldText(QStringLiteral("hour")));
    f->qttx->setChecked(target->fieldText(QStringLiteral("qttx")) == QStringLiteral("是"));
    f->qttx->show();
    f->Button5->setEnabled(false);
    if (f->exec() != TFormqt_info::OkResult)
        return false;
    target->edit();
    writeDialog(target);
    // A failing write throws before this point, so refresh never runs after a cancelled row.
    if (refresh)
        refresh();
    return true;
}
