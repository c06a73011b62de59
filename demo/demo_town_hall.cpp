#include "demo/demo_town_hall.h"

#include <utility>

#include "demo/demo_boards.h"
#include "demo/demo_talk.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_town_hall.h"
#include "net/message_groups.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/messages/simple_records.h"

namespace testkit {

namespace {

constexpr uint16_t kHallSlot = mkdata::SecondSceneNpcSlot(mkdata::kHallKeeperIndex);
constexpr uint16_t kGateSlot = mkdata::SecondSceneNpcSlot(mkdata::kGateKeeperIndex);
constexpr uint16_t kCrierSlot = mkdata::SecondSceneNpcSlot(mkdata::kNoticeCrierIndex);
constexpr uint16_t kLeaveWordSlot = mkdata::SecondSceneNpcSlot(mkdata::kLeaveWordKeeperIndex);
// The answer codes of 20/9: the first two lines of a choice list, a
// question's first answer.
constexpr uint8_t kFirstChoice = 30, kSecondChoice = 31, kFirstAnswer = 20;

std::string TownHallEventEnd() { return net::BareBody{net::MsgEvent, 8}.Encode(); }

}  // namespace

bool IsTownHallSlot(uint16_t slot) {
  return slot == kHallSlot || slot == kGateSlot || slot == kCrierSlot || slot == kLeaveWordSlot;
}

// Type 1: the server goes on once the player has answered.
std::string DemoHallQuestionStep() { return ScriptStepOf(6, 3, kHallSlot, 1, 0, mkdata::kHallSurface); }
std::string DemoGateQuestionStep() { return ScriptStepOf(6, 3, kGateSlot, 1, 0, mkdata::kGateSurface); }

LoopbackScript& AnswerTownHall(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where) {
  // The keeper whose question stands, 0 while none does.
  auto asking = std::make_shared<uint16_t>(0);
  script.AnswerWith(BodyPattern(net::MsgEvent, 1).Size(4), [asking, where](const std::string& body) {
    const uint16_t slot = static_cast<uint16_t>(uint8_t(body[2]) | (uint8_t(body[3]) << 8));
    if (!where || where->Scene != mkdata::kSecondSceneId || !IsTownHallSlot(slot)) return std::vector<std::string>{};
    *asking = 0;
    if (slot == kHallSlot || slot == kGateSlot) {
      *asking = slot;
      return std::vector<std::string>{slot == kHallSlot ? DemoHallQuestionStep() : DemoGateQuestionStep()};
    }
    if (slot == kLeaveWordSlot) {
      // The board's close only marks the step done: the server stops
      // waiting (20/9) so that the client asks for the next step then.
      std::vector<std::string> bodies = DemoLeaveWordBoardOpen();
      bodies.push_back(net::BareBody{net::MsgEvent, 9}.Encode());
      return bodies;
    }
    std::vector<std::string> bodies{TownHallEventEnd()};
    for (std::string& open : DemoNoticeBoardOpen()) bodies.push_back(std::move(open));
    return bodies;
  });
  script.AnswerWith(BodyPattern(net::MsgEvent, 9).Size(3), [asking](const std::string& body) {
    const uint16_t keeper = std::exchange(*asking, uint16_t{0});
    if (keeper == 0) return std::vector<std::string>{};
    const uint8_t code = static_cast<uint8_t>(body[2]);
    // The creation window holds the event until it closes.
    if (keeper == kHallSlot && code == kFirstChoice)
      return std::vector<std::string>{net::OrganSignal{net::MsgOrganization, 40}.Encode()};
    std::vector<std::string> bodies{TownHallEventEnd()};
    if (keeper == kHallSlot && code == kSecondChoice) {
      for (std::string& invitation : DemoOrganisationInvitation()) bodies.push_back(std::move(invitation));
    } else if (keeper == kGateSlot && code == kFirstAnswer) {
      // The scene's entry cleared the count of open dungeons.
      bodies.push_back(net::DungeonWord{13, kDemoStartDupCount}.Encode());
      bodies.push_back(net::DungeonByte{net::MsgDungeon, 2, 0}.Encode());
    }
    return bodies;
  });
  return script;
}

}  // namespace testkit
