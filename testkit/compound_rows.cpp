#include "testkit/compound_rows.h"

#include <stdexcept>

#include "gamedb/table_format.h"

namespace testkit {

TableRow Compound2Row(const CompoundSpec& spec) {
  namespace Off = gamedb::CompoundOffset;
  if (spec.Materials.size() > 5) throw std::out_of_range("a formula row holds five materials");
  TableRow row(gamedb::kCompound2Format, {{Off::Product, spec.Product},
                                          {Off::Tool, spec.Tool},
                                          {Off::Utensil, spec.Utensil},
                                          {Off::PerMaking, spec.PerMaking},
                                          {Off::MaterialsUsed, static_cast<int64_t>(spec.Materials.size())},
                                          {Off::MakingMinutes, spec.Minutes},
                                          {Off::UpgradeSource, spec.UpgradeSource}});
  for (size_t k = 1; k <= spec.Materials.size(); ++k)
    row.Set(Off::MaterialItem(static_cast<int>(k)), spec.Materials[k - 1].first)
        .Set(Off::MaterialCount(static_cast<int>(k)), spec.Materials[k - 1].second);
  return row;
}

}  // namespace testkit
