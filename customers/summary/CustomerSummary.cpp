#include "CustomerSummary.h"

#include "TFormCh_in.h"
#include "data/TDATA1.h"
#include "gui/MessageBoxes.h"
#include "store/Dataset.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <exception>

namespace {

// Open related-customer windows by the related customer's key; a closed window is gone.
QHash<QString, QPointer<TFormCh_in>> &openWindows()
{
    static QHash<QString, QPointer<TFormCh_in>> windows;
    return windows;
}

} // namespace

void ShowCustomerSummary()
{
    qen::Dataset *customer = DATA1->custom;
    if (!FormCh_in || !customer->isActive() || customer->eof())
        return;
    FormCh_in->Label15->setText(QStringLiteral("0"));
    FormCh_in->fillFrom(customer);
    FormCh_in->exec();
}

TFormCh_in *RelatedCustomerWindow(const QString &qenid)
{
    const QPointer<TFormCh_in> w = openWindows().value(qenid);
    return w && w->isVisible() ? w.data() : nullptr;
}

TFormCh_in *OpenRelatedCustomer(TFormCh_in *from)
{
    if (!from->xggh->isActive() || from->xggh->eof())
        return nullptr;
    const QString relatedKey = from->xggh->fieldText(QStringLiteral("cid"));
    qen::Dataset *related = DATA1->custom2;
    // The key is bound: an empty or odd link finds no customer and opens nothing.
    related->reopen(QStringLiteral("select * from customer where qenid=?"), {relatedKey});
    if (related->recordCount() == 0)
        return nullptr;
    const QString qenid = related->fieldText(QStringLiteral("qenid"));
    const QString alreadyOpen = QStringLiteral("该相关客户资料窗口已打开!");
    if (RelatedCustomerWindow(qenid)) {
        qen::MessageBoxes::info(from, alreadyOpen);
        return nullptr;
    }
    // An ordinary window of its own, not a child of the modal summary: it can go behind the
    // summary, and it stays usable after the summary closes, under the customer desktop or
    // any other dialog that was already running. Window-modal without a parent, it blocks no
    // other window, and Qt never blocks a modal window for the dialogs shown before it.
    // Made with an owner, so that it does not take the global summary's place, then let go.
    QWidget *owner = FormCh_in ? static_cast<QWidget *>(FormCh_in) : from;
    auto *w = new TFormCh_in(owner);
    try {
        // A plain window rather than a dialog, which the desktop would keep above the program's
        // other windows.
        w->setParent(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                  | Qt::WindowMinimizeButtonHint);
        w->setWindowModality(Qt::WindowModal);
        // Gone with the summary's owner when the program ends.
        if (FormCh_in)
            QObject::connect(FormCh_in, &QObject::destroyed, w, [w] { delete w; });
        w->setObjectName(QStringLiteral("Tfrm") + qenid);
        w->setWindowTitle(from->Edit1->text() + QStringLiteral("的相关客户"));
        w->makeSecondary();
        w->fillFrom(related);
        w->show();
        w->move(w->x() + 50, w->y());
    } catch (const std::exception &) {
        delete w;
        qen::MessageBoxes::info(from, alreadyOpen);
        return nullptr;
    }
    openWindows().insert(qenid, w);
    return w;
}
