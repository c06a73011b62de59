/*
 * Forwards calls from other folders to the installed housing services, windows and house, keeping
 * no state of its own. The two clearing steps do nothing when no house is installed.
 */
#include "housing/housing_access.h"

#include "base/service.h"
#include "housing/cabins/change_camp_form.h"
#include "housing/furniture/retain_fur_form.h"
#include "housing/housing_owner.h"
#include "housing/inns/inn_forms.h"

namespace housing {

seams::Housing& HousingServices() { return base::Service<seams::Housing>(); }
seams::HousingUtensils& UtensilServices() { return base::Service<seams::HousingUtensils>(); }
seams::HousingGoods& GoodsServices() { return base::Service<seams::HousingGoods>(); }
seams::HousingLeisure& LeisureServices() { return base::Service<seams::HousingLeisure>(); }

widgets::TQo_GrBasic* InnAskWindow() { return InnAskForm(); }
widgets::TQo_GrBasic* InnFNpcWindow() { return InnFNpcForm(); }
widgets::TQo_GrBasic* RetainFurWindow() { return RetainFurForm(); }

// A slot of 0 forces the style set to 0 as well, so a leftover style 3 is reported as {0, 0}. The
// same test keeps a null cabin from being dereferenced.
CabinItem LastCabinItem() {
  const TChangeCampForm* cabin = ChangeCampForm();
  const uint8_t slot = cabin ? cabin->ItemSlot : 0;
  return {slot, slot != 0 ? cabin->StyleSet : uint8_t{0}};
}

void ClearHouseJobs() {
  if (THousing* house = Housing()) house->Jobs.ClearJobs();
}

void ClearHouseContentLinks() {
  if (THousing* house = Housing()) house->Utensils.ClearContentLinks();
}

}  // namespace housing
