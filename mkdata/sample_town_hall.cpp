/*
 * Builds the quarter's sample data in two halves joined by shared ids: keepers and question
 * surfaces go into the scene, while names and spoken lines are returned as table rows. A surface
 * line holds a talk id and no text, so an id used there needs its row in the talk rows.
 */
#include "sample_town_hall.h"

#include <tuple>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_keepers.h"
#include "sample_tables.h"

namespace mkdata {

void AddTownHall(testkit::EveMember& scene) {
  // Each tuple deduces its own type, and the loop compiles only if all four agree, so keep index,
  // id and point in the same order and types.
  for (const auto& [index, id, at] : {std::tuple{kHallKeeperIndex, kHallKeeperId, kHallKeeperAt},
                                      std::tuple{kGateKeeperIndex, kGateKeeperId, kGateKeeperAt},
                                      std::tuple{kNoticeCrierIndex, kNoticeCrierId, kNoticeCrierAt},
                                      std::tuple{kLeaveWordKeeperIndex, kLeaveWordKeeperId, kLeaveWordKeeperAt}})
    AddStandingKeeper(scene, index, id, at);
  // The hall's question and its two choices (list entries of a choice
  // surface), the gate's question and its two answers.
  scene.Interacts.push_back(
      {.Index = kHallSurface,
       .Name = "hall",
       .SurfaceKind = 1,  // a dialog
       .Lines = {{0, kTalkHallQuestion, 1, 1}, {0, kTalkHallFound, 1, 3}, {0, kTalkHallJoin, 1, 3}}});
  // The last number of a line is its kind: the gate's two answers use 2, where the hall's choices
  // use 3.
  scene.Interacts.push_back({.Index = kGateSurface,
                             .Name = "gate",
                             .SurfaceKind = 1,
                             .Lines = {{0, kTalkGateQuestion, 1, 1}, {0, kTalkGateYes, 1, 2}, {0, kTalkGateNo, 1, 2}}});
}

std::vector<testkit::TableRow> TownHallNpcRows() {
  constexpr uint16_t kPerson = 1002;
  return {SampleNpcRow(kHallKeeperId, kPerson, "組織總管"), SampleNpcRow(kGateKeeperId, kPerson, "副本守門人"),
          SampleNpcRow(kNoticeCrierId, kPerson, "告示員"), SampleNpcRow(kLeaveWordKeeperId, kPerson, "留言老人")};
}

std::vector<testkit::TableRow> TownHallTalkRows() {
  std::vector<testkit::TableRow> rows;
  // The first pair spells out its type because the loop deduces the element type from it; the bare
  // braces after it convert to that type.
  for (const auto& [id, text] : {std::pair<uint16_t, const char*>{kTalkHallQuestion, "這裡是組織會館，有什麼事嗎?"},
                                 {kTalkHallFound, "創立組織"},
                                 {kTalkHallJoin, "加入組織"},
                                 {kTalkGateQuestion, "副本之門就在這裡，要為你開啟副本嗎?"},
                                 {kTalkGateYes, "開啟"},
                                 {kTalkGateNo, "不用了"}}) {
    testkit::TableRow row(gamedb::kTalkFormat, {{gamedb::TalkOffset::Id, id}});
    row.Text(gamedb::TalkOffset::Text, base::Big5Text(text));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace mkdata
