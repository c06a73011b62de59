#pragma once
// The housing's answers as the folders above it reach them: the installed
// services (or the recording fake a test of those folders installs), and the
// few windows and steps they drive themselves.
#include <cstdint>

#include "seams/housing.h"
#include "seams/housing_goods.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"

namespace widgets {
class TQo_GrBasic;
}

namespace housing {

seams::Housing& HousingServices();
seams::HousingUtensils& UtensilServices();
seams::HousingGoods& GoodsServices();
seams::HousingLeisure& LeisureServices();

// ---- the windows a scene change names; none before they are made
widgets::TQo_GrBasic* InnAskWindow();
widgets::TQo_GrBasic* InnFNpcWindow();
widgets::TQo_GrBasic* RetainFurWindow();
// What the cabin window holds from the last cabin item used: its bag slot
// and style set, both 0 when none was.
struct CabinItem {
  uint8_t Slot = 0;
  uint8_t StyleSet = 0;
};
CabinItem LastCabinItem();

// ---- the main form's steps
// The frame's inn step and whether the rest overlay draws.
void InnAnswerStep();
// The logout: the house's making jobs cleared.
void ClearHouseJobs();
// Before the next login: the utensils' content cells and the goods' items.
void ClearHouseContentLinks();

}  // namespace housing
