#include "demo/demo_bag_tools.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "mkdata/sample_bag_tools.h"
#include "mkdata/sample_tables.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/simple_records.h"

namespace testkit {

LoopbackScript& DemoPackSteps(LoopbackScript& script) {
  // What each cell holds, as far as the moves tell.
  auto counts = std::make_shared<std::array<uint8_t, 26>>();
  (*counts)[kDemoPackArmourCell] = 1;
  (*counts)[kDemoPackPotionCell] = kDemoPackPotions;
  // The pack's records are the carried bag's 27-byte records.
  net::BodyWriter list(net::MsgItemPack, 4);
  for (const net::BagItem& item : {net::BagItem{kDemoPackArmourCell, mkdata::kDemoArmourId, 1, {}},
                                   net::BagItem{kDemoPackPotionCell, mkdata::kDemoPotionId, kDemoPackPotions, {}}}) {
    list.U8(item.Slot).U16(item.ItemId).U8(item.Count);
    item.Attributes.Encode(list);
  }
  script.Send(net::ByteBody{net::MsgPlayerState, 34, kDemoPackRows}.Encode()).Send(list.Take());

  const auto cell = [](const std::string& body, size_t at) -> uint8_t {
    const uint8_t c = at < body.size() ? static_cast<uint8_t>(body[at]) : 0;
    return c <= 25 ? c : 0;
  };
  script.AnswerWith(BodyPattern(net::MsgItemPack, 1).Size(5), [counts, cell](const std::string& body) {
    uint8_t& from = (*counts)[cell(body, 2)];
    from = static_cast<uint8_t>(from - std::min<uint8_t>(from, static_cast<uint8_t>(body[4])));
    return std::vector<std::string>{body};
  });
  script.AnswerWith(BodyPattern(net::MsgItemPack, 2).Size(5), [counts, cell](const std::string& body) {
    const uint8_t n = std::min<uint8_t>((*counts)[cell(body, 2)], static_cast<uint8_t>(body[4]));
    (*counts)[cell(body, 2)] = static_cast<uint8_t>((*counts)[cell(body, 2)] - n);
    (*counts)[cell(body, 3)] = static_cast<uint8_t>((*counts)[cell(body, 3)] + n);
    return std::vector<std::string>{body};
  });
  script.AnswerWith(BodyPattern(net::MsgItemPack, 3).Size(5), [counts, cell](const std::string& body) {
    (*counts)[cell(body, 3)] = static_cast<uint8_t>((*counts)[cell(body, 3)] + static_cast<uint8_t>(body[4]));
    return std::vector<std::string>{body};
  });
  script.AnswerWith(BodyPattern(net::MsgItemPack, 4).Size(3), [counts, cell](const std::string& body) {
    const uint8_t from = cell(body, 2);
    const uint8_t n = (*counts)[from];
    if (from == 0 || n == 0) return std::vector<std::string>{};
    (*counts)[from] = 0;
    return std::vector<std::string>{std::string{char(net::MsgItemPack), 1, char(from), 0, char(n)}};
  });
  return script;
}

LoopbackScript& DemoForageSteps(LoopbackScript& script) {
  script.Send(net::BagItemGained{{kDemoBoneSlot, mkdata::kDemoBoneId, 1, {}}}.Encode());
  script.AnswerWith(BodyPattern(net::MsgItem, 88).Size(8), [](const std::string& body) {
    return std::vector<std::string>{
        net::BodyWriter(net::MsgItem, 146).U8(uint8_t(body[4])).U8(uint8_t(body[5])).U8(1).Take()};
  });
  return script;
}

LoopbackScript& DemoEnhanceSteps(LoopbackScript& script) {
  script.Send(net::BagItemGained{{kDemoPillSlot, mkdata::kDemoEnhancePillId, kDemoPills, {}}}.Encode());
  // [23, 135, pill slot, owner row, equipment slot]: the piece of that owner wears down.
  script.AnswerWith(BodyPattern(net::MsgItem, 135).Size(5), [](const std::string& body) {
    return std::vector<std::string>{
        net::EquipSlotReport{250, uint8_t(body[3]), uint8_t(body[4]), kDemoEnhanceWear, 0}.Encode()};
  });
  return script;
}

}  // namespace testkit
