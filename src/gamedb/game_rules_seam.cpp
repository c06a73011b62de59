/*
 * Registers the game database's implementations of the GameRules and TableLookups services, so
 * that code holding the service set can reach them through those interfaces.
 */
#include "gamedb/game_rules_seam.h"

#include <memory>

#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_lookups.h"
#include "seams/gamedb.h"

namespace gamedb {
namespace {

class TGameRulesSeam final : public seams::GameRules {
 public:
  // The gamedb:: qualifier is needed: unqualified, the name would find this method and recurse.
  std::string FormatRateText(int32_t kind, int32_t percent) override { return gamedb::FormatRateText(kind, percent); }
};

}  // namespace

void InstallGameDbSeams(base::ServiceSet& seams, const TGameTables& tables) {
  seams.Own<seams::GameRules>(std::make_unique<TGameRulesSeam>());
  seams.Own<seams::TableLookups>(
      std::make_unique<TGameTableLookups>(tables.SceneData, tables.Npc, tables.Talk, tables.Item));
}

}  // namespace gamedb
