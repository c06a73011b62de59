#pragma once
// The housing's answers as the folders above it reach them: the installed
// services (or the recording fake a test of those folders installs).
#include "seams/housing.h"
#include "seams/housing_goods.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"

namespace housing {

seams::Housing& HousingServices();
seams::HousingUtensils& UtensilServices();
seams::HousingGoods& GoodsServices();
seams::HousingLeisure& LeisureServices();

}  // namespace housing
