/*
 * Runs FormCP_info for a new or the current product through execAndSave. The lambda it is given
 * writes the row: it appends or edits the row and posts it through ProductRow::write.
 */
#include "ProductRecord.h"

#include "ProductCatalog.h"
#include "TFormCP_info.h"
#include "data/TDATA1.h"
#include "gui/RecordSave.h"

namespace qen {

bool NewProduct()
{
    FormCP_info->prepareNew();
    Dataset *cp = DATA1->cp;
    return execAndSave(FormCP_info, [cp] {
        // A dataset that was never opened is opened first, so append has a result set to add to.
        if (!cp->isActive())
            cp->open();
        cp->append();
        FormCP_info->values().write(*cp);
    });
}

bool EditProduct(bool withDealsAndPrint)
{
    Dataset *cp = DATA1->cp;
    // An inactive, empty or exhausted cp has no row to edit, so the form is never shown.
    if (!cp->isActive() || cp->eof() || cp->recordCount() == 0)
        return false;
    FormCP_info->prepareEdit(ProductCatalog::ProductRow::read(*cp), cp->fieldText(QStringLiteral("qenid")),
                             withDealsAndPrint);
    return execAndSave(FormCP_info, [cp] {
        cp->edit();
        FormCP_info->values().write(*cp);
    });
}

} // namespace qen
