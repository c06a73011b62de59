#pragma once
// Rows of Data\Compound2.Dat as the making windows read them: the product,
// the tool the maker holds, the utensil that makes it, products per making,
// up to five materials with their counts, the making minutes and the
// utensil an upgrade replaces.
#include <cstdint>
#include <utility>
#include <vector>

#include "testkit/table_writer.h"

namespace testkit {

struct CompoundSpec {
  uint16_t Product = 0, Tool = 0, Utensil = 0;
  uint8_t PerMaking = 1;
  std::vector<std::pair<uint16_t, uint8_t>> Materials;  // at most five: item id, count
  uint16_t Minutes = 0;
  uint16_t UpgradeSource = 0;
};

// std::out_of_range for more than five materials.
TableRow Compound2Row(const CompoundSpec& spec);

}  // namespace testkit
