/*
 * Answers a click on the matchmaker and then the role's reply to the proposal. The two handlers
 * share a flag that says whether a proposal stands, and the role's SpouseId. The click sets the
 * flag, the reply clears it, and a yes stores the spouse, after which a further click is told of
 * the marriage instead.
 */
#include "demo/demo_wedding.h"

#include <chrono>
#include <utility>

#include "demo/demo_letters.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_wedding.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"

namespace testkit {

namespace {

constexpr uint8_t kYes = 1;
constexpr uint8_t kMarriedAlready = 3;

// The wedding's date as the client reads it: days since 30 December 1899.
double DaysNow() {
  // This is the number of days from 30 December 1899 to 1 January 1970, where the system clock
  // starts. Noon UTC on 2 January 1970 gives 25569 + 1.5 = 25570.5.
  constexpr double kUnixEpochDay = 25569.0;
  const auto seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  return kUnixEpochDay + seconds / 86400.0;
}

std::string MatchmakerClick() {
  constexpr uint16_t slot = mkdata::kMatchmakerSlot;
  // The slot goes low byte first, so slot 258 would be the bytes 2 and 1.
  return std::string{char(net::MsgEvent), 1, char(slot & 0xFF), char(slot >> 8)};
}

}  // namespace

std::vector<std::string> DemoWeddingBodies(uint32_t ownId, double time) {
  return {net::CoupleIds{net::MsgMarriage, 15, kDemoSecondPlayerId, ownId}.Encode(),
          net::SpouseIds{{ownId, kDemoSecondPlayerId}}.Encode(),
          net::MarriageResult{0, kDemoSecondPlayerId, time}.Encode(),
          net::CoupleIds{net::MsgMarriage, 11, kDemoSecondPlayerId, ownId}.Encode(),
          net::MarriageRecord{kDemoSecondPlayerId, time, 0}.Encode(),
          DemoPartnerRecord()};
}

LoopbackScript& AnswerMatchmaker(LoopbackScript& script, DemoRoleMemory role,
                                 std::shared_ptr<const DemoWhereabouts> where, uint32_t ownId) {
  // The proposal stands from the click to its answer.
  auto proposed = std::make_shared<bool>(false);
  script.AnswerWith(BodyPattern::Exact(MatchmakerClick()), [role, where, proposed](const std::string&) {
    // Without `where` the scene is not checked and the click is answered anywhere.
    if (where && where->Scene != mkdata::kFirstSceneId) return std::vector<std::string>{};
    if (role->SpouseId != 0) return std::vector<std::string>{net::MarriageResult{kMarriedAlready, 0, {}}.Encode()};
    *proposed = true;
    return std::vector<std::string>{net::Proposal{kDemoSecondPlayerId, mkdata::kMatchmakerSlot}.Encode()};
  });
  script.AnswerWith(BodyPattern(net::MsgMarriage, 3).U32(2, kDemoSecondPlayerId).Size(7),
                    [role, proposed, ownId](const std::string& body) {
                      // The exchange has to stand first in the condition: it then runs for a no as
                      // well, so either answer uses the proposal up and a repeated yes finds none.
                      // Byte 6 is the answer, after the group, the sub and the four bytes of the
                      // id.
                      if (!std::exchange(*proposed, false) || uint8_t(body[6]) != kYes || role->SpouseId != 0)
                        return std::vector<std::string>{};
                      role->SpouseId = kDemoSecondPlayerId;
                      // One reading of the clock serves both the result and the record, so their
                      // dates agree.
                      return DemoWeddingBodies(ownId, DaysNow());
                    });
  return script;
}

}  // namespace testkit
