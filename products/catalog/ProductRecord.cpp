#include "ProductRecord.h"

#include "ProductCatalog.h"
#include "TFormCP_info.h"
#include "data/TDATA1.h"

namespace qen {

bool NewProduct()
{
    FormCP_info->prepareNew();
    if (FormCP_info->exec() != 1)
        return false;
    Dataset *cp = DATA1->cp;
    if (!cp->isActive())
        cp->open();
    cp->append();
    FormCP_info->values().write(*cp);
    return true;
}

bool EditProduct(bool withDealsAndPrint)
{
    Dataset *cp = DATA1->cp;
    if (!cp->isActive() || cp->eof() || cp->recordCount() == 0)
        return false;
    FormCP_info->prepareEdit(ProductCatalog::ProductRow::read(*cp), cp->fieldText(QStringLiteral("qenid")),
                             withDealsAndPrint);
    if (FormCP_info->exec() != 1)
        return false;
    cp->edit();
    FormCP_info->values().write(*cp);
    return true;
}

} // namespace qen
