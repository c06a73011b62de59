/*
 * Supplies the item-table row for a single piece of furniture, the house stall.
 */
#include "sample_house_goods.h"

#include "testkit/furniture_rows.h"

namespace mkdata {

std::vector<testkit::TableRow> SampleHouseGoodsItemRows() {
  return {testkit::FurnitureRow({kHouseStall, "貨架", kHouseStallPicture, 2, 1, 1})};
}

}  // namespace mkdata
