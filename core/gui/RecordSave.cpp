/*
 * Loops on the dialog: each accepted exec runs save; a busy DbError shows a message and reopens
 * the dialog, other exceptions propagate, and a rejected dialog returns false.
 */
#include "RecordSave.h"

#include "MessageBoxes.h"
#include "store/DbError.h"

#include <QDialog>

namespace qen {

bool execAndSave(QDialog *dialog, const std::function<void()> &save)
{
    while (dialog->exec() == 1) {
        try {
            save();
            return true;
        } catch (const DbError &e) {
            if (!e.isBusy())
                throw;
            MessageBoxes::error(dialog, e.message() + QStringLiteral("\n您填写的内容仍在窗口中，可以稍后再按确定保存。"));
        }
    }
    return false;
}

} // namespace qen
