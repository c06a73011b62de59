/*
 * Places one clerk and his question surface in the scene, and returns the rows that give him a
 * name and the surface its words. The two sides meet through ids alone, so a choice added to the
 * surface also needs a talk row with the same id.
 */
#include "sample_town_services.h"

#include <utility>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_keepers.h"
#include "sample_tables.h"

namespace mkdata {

void AddTownServices(testkit::EveMember& scene) {
  AddStandingKeeper(scene, kAtmClerkIndex, kAtmClerkId, kAtmClerkAt);
  scene.Interacts.push_back({.Index = kAtmSurface,
                             .Name = "atm",
                             .SurfaceKind = 1,  // a dialog; its kind-3 lines are choices
                             .Lines = {{0, kTalkAtmQuestion, 1, 1},
                                       {0, kTalkAtmDeposit, 1, 3},
                                       {0, kTalkAtmTransfer, 1, 3},
                                       {0, kTalkAtmExchange, 1, 3}}});
}

std::vector<testkit::TableRow> TownServiceNpcRows() { return {SampleNpcRow(kAtmClerkId, 1002, "提款員")}; }

std::vector<testkit::TableRow> TownServiceTalkRows() {
  std::vector<testkit::TableRow> rows;
  for (const auto& [id, text] : {std::pair<uint16_t, const char*>{kTalkAtmQuestion, "請問要使用下列那一項功能?"},
                                 {kTalkAtmDeposit, "存提款"},
                                 {kTalkAtmTransfer, "轉帳"},
                                 {kTalkAtmExchange, "兌換遊戲幣"}}) {
    testkit::TableRow row(gamedb::kTalkFormat, {{gamedb::TalkOffset::Id, id}});
    row.Text(gamedb::TalkOffset::Text, base::Big5Text(text));
    // The row is rebuilt on each pass and not read again after this, so its contents can be moved
    // out.
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace mkdata
