/*
 * Registers scripted answers that turn crafting requests into bag changes and results. Compounding
 * and the pill step change the bag in the shared role memory, while the compound count and the
 * potential levels live in shared state captured by the handlers, so they last from one request to
 * the next.
 */
#include "demo/demo_crafting.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "mkdata/sample_bag_tools.h"
#include "mkdata/sample_tables.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/crafting_messages.h"

namespace testkit {

LoopbackScript& AnswerCompound(LoopbackScript& script, const DemoRoleMemory& role) {
  auto made = std::make_shared<uint8_t>(0);
  const auto answer = [role, made](const std::string& body) {
    std::vector<std::string> out;
    const size_t n = body.size() > 2 ? static_cast<uint8_t>(body[2]) : 0;
    // Pairs start at byte 5, so two items use bytes 5 to 8. The bound skips a pair cut short: a
    // count of 2 in an 8-byte body takes only the first.
    for (size_t i = 0; i < n && 6 + 2 * i < body.size(); ++i) {
      const uint8_t slot = static_cast<uint8_t>(body[5 + 2 * i]), amount = static_cast<uint8_t>(body[6 + 2 * i]);
      role->Bag.Take(slot, amount);
      out.push_back(net::BagSlotChange{9, slot, amount, 0}.Encode());
    }
    if (*made < 50) ++*made;
    // The amount given is the running count, 1 then 2 and so on up to 50, and the messages name
    // the slot Give returns.
    const net::BagItem result = role->Bag.Give({kDemoCompoundResultSlot, mkdata::kDemoHerbId, *made, {}});
    out.push_back(net::BagItemGained{result}.Encode());
    out.push_back(net::CompoundResult{{{mkdata::kDemoHerbId, 0, result.Slot}}}.Encode());
    return out;
  };
  for (uint8_t sub : {14, 87, 101}) script.AnswerWith(BodyPattern(net::MsgItem, sub), answer);
  return script;
}

LoopbackScript& DemoPotentialPillSteps(LoopbackScript& script, const DemoRoleMemory& role) {
  return script.SendMade([role] {
    return std::vector<std::string>{
        net::BagItemGained{role->Bag.Give({kDemoPotentialPillSlot, mkdata::kPotentialPillId, kDemoPotentialPills, {}})}
            .Encode()};
  });
}

LoopbackScript& AnswerPotential(LoopbackScript& script) {
  // The levels of the role (0) and his partner rows 1..10, all 0 at entry.
  auto levels = std::make_shared<std::array<uint8_t, 11>>();
  script.AnswerWith(BodyPattern(net::MsgItem, 131).Size(4), [levels](const std::string& body) {
    const uint8_t slot = static_cast<uint8_t>(body[2]), member = static_cast<uint8_t>(body[3]);
    // Refusals come before the increment: level 9 rises to 10, and the next request gets no bodies
    // and changes nothing.
    if (slot < 1 || slot > 50 || member >= levels->size() || (*levels)[member] >= 10) return std::vector<std::string>{};
    ++(*levels)[member];
    return std::vector<std::string>{
        net::BagSlotChange{9, slot, 1, 0}.Encode(),
        net::PotentialAnswer{net::PotentialAnswer::kLevel, member, (*levels)[member]}.Encode()};
  });
  return script;
}

}  // namespace testkit
