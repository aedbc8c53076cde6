/*
 * Each function forwards to the profile window's copier with the data module's custom dataset, so
 * FormCh_info and DATA1 must already exist.
 */
#include "CustomerProfile.h"

#include "TFormCh_info.h"
#include "data/TDATA1.h"

void ClearCustomerProfile()
{
    FormCh_info->copier().clear();
}

void LoadCustomerProfile(qen::ProfileMode mode)
{
    FormCh_info->copier().load(*DATA1->custom, mode);
}

void SaveCustomerProfile(qen::ProfileMode mode)
{
    FormCh_info->copier().save(*DATA1->custom, mode);
}
