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
    // Children of the global summary are not blocked while it is modal, and they outlive its
    // closing: it is only hidden until the program ends.
    QWidget *owner = FormCh_in ? static_cast<QWidget *>(FormCh_in) : from;
    auto *w = new TFormCh_in(owner);
    try {
        w->setWindowFlags(w->windowFlags() | Qt::Window);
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
