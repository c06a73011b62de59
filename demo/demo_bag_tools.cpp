#include "demo/demo_bag_tools.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_shops.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_bag_tools.h"
#include "mkdata/sample_tables.h"
#include "net/message_groups.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/simple_records.h"

namespace testkit {

namespace {

// What each pack cell holds, as far as the moves tell.
struct PackCells {
  std::array<uint16_t, 26> Item{};
  std::array<uint8_t, 26> Count{};
  // n off a cell: what it had of them; a cell that empties holds nothing.
  uint8_t Take(uint8_t cell, uint8_t n) {
    const uint8_t taken = std::min(Count[cell], n);
    Count[cell] = static_cast<uint8_t>(Count[cell] - taken);
    if (Count[cell] == 0) Item[cell] = 0;
    return taken;
  }
  void Put(uint8_t cell, uint16_t item, uint8_t n) {
    if (n == 0) return;
    Item[cell] = item;
    Count[cell] = static_cast<uint8_t>(Count[cell] + n);
  }
};

// Goods out of the pack into the bag: into the cell the client names, or
// where it stacks them when it picks the cell itself (bag slot 0).
void PackToBag(DemoRole& role, uint16_t item, uint8_t bagSlot, uint8_t n) {
  if (item == 0 || n == 0) return;
  if (bagSlot == 0) {
    role.Bag.Gain(item, n);
  } else {
    role.Bag.Put(bagSlot, item, n);
  }
}

}  // namespace

LoopbackScript& DemoPackSteps(LoopbackScript& script, DemoRoleMemory role) {
  auto pack = std::make_shared<PackCells>();
  pack->Put(kDemoPackArmourCell, mkdata::kDemoArmourId, 1);
  pack->Put(kDemoPackPotionCell, mkdata::kDemoPotionId, kDemoPackPotions);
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
  const auto byte = [](const std::string& body, size_t at) -> uint8_t {
    return at < body.size() ? static_cast<uint8_t>(body[at]) : 0;
  };
  // Pack cell, bag slot, count: out into the bag.
  script.AnswerWith(BodyPattern(net::MsgItemPack, 1).Size(5), [pack, role, cell, byte](const std::string& body) {
    const uint8_t from = cell(body, 2);
    const uint16_t item = pack->Item[from];
    PackToBag(*role, item, byte(body, 3), pack->Take(from, byte(body, 4)));
    return std::vector<std::string>{body};
  });
  script.AnswerWith(BodyPattern(net::MsgItemPack, 2).Size(5), [pack, cell, byte](const std::string& body) {
    const uint8_t from = cell(body, 2);
    const uint16_t item = pack->Item[from];
    pack->Put(cell(body, 3), item, pack->Take(from, byte(body, 4)));
    return std::vector<std::string>{body};
  });
  // Bag slot, pack cell, count: in from the bag, off the stack of its cell.
  script.AnswerWith(BodyPattern(net::MsgItemPack, 3).Size(5), [pack, role, cell, byte](const std::string& body) {
    const uint8_t bagSlot = byte(body, 2), n = byte(body, 4);
    const net::BagItem* stack = role->Bag.At(bagSlot);
    const uint16_t item = stack ? stack->ItemId : 0;
    role->Bag.Take(bagSlot, n);
    pack->Put(cell(body, 3), item, n);
    return std::vector<std::string>{body};
  });
  script.AnswerWith(BodyPattern(net::MsgItemPack, 4).Size(3), [pack, role, cell](const std::string& body) {
    const uint8_t from = cell(body, 2);
    const uint16_t item = pack->Item[from];
    const uint8_t n = pack->Take(from, 255);
    if (from == 0 || n == 0) return std::vector<std::string>{};
    PackToBag(*role, item, 0, n);
    return std::vector<std::string>{std::string{char(net::MsgItemPack), 1, char(from), 0, char(n)}};
  });
  return script;
}

LoopbackScript& DemoForageSteps(LoopbackScript& script, const DemoRoleMemory& role) {
  script.SendMade([role] {
    return std::vector<std::string>{
        net::BagItemGained{role->Bag.Give({kDemoBoneSlot, mkdata::kDemoBoneId, 1, {}})}.Encode()};
  });
  script.AnswerWith(BodyPattern(net::MsgItem, 88).Size(8), [](const std::string& body) {
    return std::vector<std::string>{
        net::BodyWriter(net::MsgItem, 146).U8(uint8_t(body[4])).U8(uint8_t(body[5])).U8(1).Take()};
  });
  return script;
}

LoopbackScript& DemoEnhanceSteps(LoopbackScript& script, const DemoRoleMemory& role) {
  script.SendMade([role] {
    return std::vector<std::string>{
        net::BagItemGained{role->Bag.Give({kDemoPillSlot, mkdata::kDemoEnhancePillId, kDemoPills, {}})}.Encode()};
  });
  // [23, 135, pill slot, owner row, equipment slot]: the piece of that owner wears down.
  script.AnswerWith(BodyPattern(net::MsgItem, 135).Size(5), [](const std::string& body) {
    return std::vector<std::string>{
        net::EquipSlotReport{250, uint8_t(body[3]), uint8_t(body[4]), kDemoEnhanceWear, 0}.Encode()};
  });
  return script;
}

}  // namespace testkit
