#include "housing/housing_access.h"

#include "base/service.h"

namespace housing {

seams::Housing& HousingServices() { return base::Service<seams::Housing>(); }
seams::HousingUtensils& UtensilServices() { return base::Service<seams::HousingUtensils>(); }
seams::HousingGoods& GoodsServices() { return base::Service<seams::HousingGoods>(); }
seams::HousingLeisure& LeisureServices() { return base::Service<seams::HousingLeisure>(); }

}  // namespace housing
