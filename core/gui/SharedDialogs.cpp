/*
 * Creates and destroys the four global shared dialogs; each null check means an existing dialog is
 * never replaced or duplicated.
 */
#include "SharedDialogs.h"

#include "TForm8.h"
#include "TFormAbout.h"
#include "TForm_delect.h"
#include "TForm_save.h"

namespace qen {

void createSharedDialogs(SharedDialogSet which, QWidget *owner)
{
    if (which.testFlag(SharedDialog::About) && !FormAbout)
        new TFormAbout(owner);
    if (which.testFlag(SharedDialog::Delete) && !Form_delect)
        new TForm_delect(owner);
    if (which.testFlag(SharedDialog::Save) && !Form_save)
        new TForm_save(owner);
    if (which.testFlag(SharedDialog::Input) && !Form8)
        new TForm8(owner);
}

void destroySharedDialogs()
{
    // Deleting a null pointer does nothing, so dialogs never created are passed over.
    delete Form8;
    delete Form_save;
    delete Form_delect;
    delete FormAbout;
}

} // namespace qen
