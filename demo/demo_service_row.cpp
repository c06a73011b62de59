/*
 * Turns a click on a person of the service row into the end of his event and the opening of his
 * window. The clicked slot is mapped to a keeper's index, which picks the bodies to send. The
 * shared state remembers an open line-up, so that its answer brings the ranking once, and that the
 * sale was opened.
 */
#include "demo/demo_service_row.h"

#include <utility>
#include <vector>

#include "demo/demo_partner_trade.h"
#include "demo/demo_system.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_service_row.h"
#include "mkdata/sample_tables.h"
#include "net/message_groups.h"
#include "net/messages/simple_records.h"
#include "testkit/side_window_rows.h"

namespace testkit {

namespace {

std::vector<std::string> ServiceRowBodies(uint16_t index, uint32_t ownId, DemoRole& role) {
  switch (index) {
    case mkdata::kArenaKeeperIndex:
      return DemoLineupOpenBodies();
    case mkdata::kMentorIndex:
      return DemoCareerAndCourseBodies(ownId);
    case mkdata::kItemKeeperIndex:
      return DemoItemWindowBodies(role);
    case mkdata::kSaleAgentIndex:
      return {DemoWebSaleOpen()};
    case mkdata::kPrizeClerkIndex:
      return {DemoPrizeClaimOpen()};
    case mkdata::kMechanicIndex:
      return {DemoVehicleRepairOpen()};
    case mkdata::kFishermanIndex:
      return DemoRodAndGuideBodies(role.Bag);
    case mkdata::kGuideIndex:
      return {DemoGuideBookOpen()};
    default:
      return {};
  }
}

uint16_t ServiceRowIndexOf(uint16_t slot) {
  // Searches the row by computed slot. 0 stands for no keeper, so no keeper may have index 0.
  for (const mkdata::ServiceKeeper& k : mkdata::kServiceRow)
    if (mkdata::SecondSceneNpcSlot(k.Index) == slot) return k.Index;
  return 0;
}

}  // namespace

bool IsServiceRowSlot(uint16_t slot) { return ServiceRowIndexOf(slot) != 0; }

LoopbackScript& AnswerServiceRow(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where, uint32_t ownId,
                                 std::shared_ptr<DemoServiceRowState> state, DemoRoleMemory role) {
  script.AnswerWith(BodyPattern(net::MsgEvent, 1).Size(4), [where, ownId, state, role](const std::string& body) {
    // Low byte first: 0x2C, 0x01 gives 300. The casts to uint8_t keep bytes above 127 from turning
    // negative, and the pattern's size of 4 guarantees both bytes.
    const uint16_t slot = static_cast<uint16_t>(uint8_t(body[2]) | (uint8_t(body[3]) << 8));
    // The scene is read at the click, since the role moves after registration.
    if (!where || where->Scene != mkdata::kSecondSceneId) return std::vector<std::string>{};
    const uint16_t index = ServiceRowIndexOf(slot);
    if (index == 0) return std::vector<std::string>{};
    // The line-up opened here waits for its answer, which brings the ranking.
    state->LineupOpen = state->LineupOpen || index == mkdata::kArenaKeeperIndex;
    // Once set, this stays set, whoever is clicked later.
    state->SaleOpened = state->SaleOpened || index == mkdata::kSaleAgentIndex;
    // The event's end goes out ahead of the window's bodies.
    std::vector<std::string> bodies{net::BareBody{net::MsgEvent, 8}.Encode()};
    for (std::string& open : ServiceRowBodies(index, ownId, *role)) bodies.push_back(std::move(open));
    return bodies;
  });
  for (const uint8_t sub : {11, 12, 13})
    script.AnswerWith(BodyPattern(net::MsgBattleOrgan, sub), [state](const std::string&) {
      // Clears the flag as it reads it: after one click on the arena keeper, the first of the
      // three subs gets the ranking and the next gets nothing.
      if (!std::exchange(state->LineupOpen, false)) return std::vector<std::string>{};
      std::vector<std::string> bodies = DemoLineupRankingBodies();
      bodies.push_back(StrategyMarkBody(kDemoStrategyMark));
      return bodies;
    });
  return script;
}

}  // namespace testkit
