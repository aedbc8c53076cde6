#include "CustomerSummary.h"

#include "TFormCh_in.h"
#include "data/TDATA1.h"
#include "gui/MessageBoxes.h"
#include "store/Dataset.h"

#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <exception>
#include <memory>

namespace {

// Open related-customer windows by the related customer's key; a closed window is gone.
QHash<QString, QPointer<TFormCh_in>> &openWindows()
{
    static QHash<QString, QPointer<TFormCh_in>> windows;
    return windows;
}

// Makes `parent` the window a related window stays above. X11 reads the hint only when a window
// is mapped, so a window already shown is taken down and shown again where it was.
void setWindowBelow(QWidget *related, QWindow *parent)
{
    QWindow *handle = related->windowHandle();
    if (handle->transientParent() == parent)
        return;
    if (!related->isVisible()) {
        handle->setTransientParent(parent);
        return;
    }
    const QPoint at = related->pos();
    related->hide();
    handle->setTransientParent(parent);
    related->show();
    // Showing centres a dialog.
    related->move(at);
}

// Keeps a related window above `opener`, the window it was opened from. A transient window of the
// modal one is not blocked by it, and being no modal window itself it blocks neither. When the
// window below goes (the summary closes), the topmost modal window left (the customer desktop
// under it) takes its place, and so on.
void stayAbove(QWidget *related, QWindow *opener)
{
    if (opener == related->windowHandle())
        opener = nullptr;
    setWindowBelow(related, opener);
    if (!opener)
        return;
    auto follow = std::make_shared<QMetaObject::Connection>();
    *follow = QObject::connect(opener, &QWindow::visibleChanged, related, [related, follow](bool visible) {
        if (visible)
            return;
        QObject::disconnect(*follow);
        // Once the closing window has left the modal stack.
        QTimer::singleShot(0, related, [related] {
            if (!related->isVisible())
                return;
            stayAbove(related, QGuiApplication::modalWindow());
            related->raise();
        });
    });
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
    // A window of its own, not a child of the modal summary: it stays after the summary closes,
    // usable beside it and beside the customer desktop or any other dialog that was running.
    // Made with an owner, so that it does not take the global summary's place, then let go.
    QWidget *owner = FormCh_in ? static_cast<QWidget *>(FormCh_in) : from;
    auto *w = new TFormCh_in(owner);
    try {
        // A dialog-type window: only for those does X11 carry the window it stays above.
        w->setParent(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                  | Qt::WindowMinimizeButtonHint);
        // Gone with the summary's owner when the program ends.
        if (FormCh_in)
            QObject::connect(FormCh_in, &QObject::destroyed, w, [w] { delete w; });
        w->setObjectName(QStringLiteral("Tfrm") + qenid);
        w->setWindowTitle(from->Edit1->text() + QStringLiteral("的相关客户"));
        w->makeSecondary();
        w->fillFrom(related);
        // The window it stays above is named before it first shows.
        w->winId();
        stayAbove(w, from->window()->windowHandle());
        w->show();
        w->move(w->x() + 50, w->y());
        w->raise();
        w->activateWindow();
    } catch (const std::exception &) {
        delete w;
        qen::MessageBoxes::info(from, alreadyOpen);
        return nullptr;
    }
    openWindows().insert(qenid, w);
    return w;
}
