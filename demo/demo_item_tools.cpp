/*
 * Gives the demo role nine items and sets how the loopback server answers requests to repair, sew
 * and pull with a magnet. The gifts and the answers share one role memory, so a repair finds the
 * bike given earlier, and its changes to points and bag are what later requests see. Sewing reads
 * the bag only to judge the look source, while a pull is answered from the request alone.
 */
#include "demo/demo_item_tools.h"

#include <string>
#include <vector>

#include "demo/login_scripts.h"
#include "mkdata/sample_item_tools.h"
#include "net/message_groups.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/items/crafting_messages.h"

namespace testkit {

LoopbackScript& DemoItemToolSteps(LoopbackScript& script, const DemoRoleMemory& role) {
  const net::BagItem items[] = {
      {kDemoMagnetSlot, mkdata::kDemoMagnetId, 1, {}},
      {kDemoBikeSlot, mkdata::kDemoBikeId, 1, {.ExtInt = kDemoBikeWear}},
      {kDemoSewingKitSlot, mkdata::kDemoSewingKitId, 1, {}},
      {kDemoFlowerHatSlot, mkdata::kDemoFlowerHatId, 1, {}},
      {kDemoStrawHatSlot, mkdata::kDemoStrawHatId, 1, {}},
      {kDemoHairDyeSlot, mkdata::kDemoHairDyeId, 1, {}},
      {kDemoCollectionBookSlot, mkdata::kDemoCollectionBookId, 1, {}},
      {kDemoBlueprintSlot, mkdata::kDemoBlueprintId, 1, {}},
      {kDemoMedalSlot, mkdata::kDemoMedalId, 1, {}},
  };
  // Give runs inside the callable, so the bag changes when the script calls it, not while the
  // script is built. The item is captured by copy because the array ends with this function.
  for (const net::BagItem& item : items)
    script.SendMade(
        [role, item] { return std::vector<std::string>{net::BagItemGained{role->Bag.Give(item)}.Encode()}; });
  // Collection keys 1 and 2: group 1, bits 1 and 2.
  script.Send(net::BodyWriter(net::MsgFightEvent, 10).U8(1).U8(0x03).Take());

  // The repair is paid in account points, told with the balance (35/4).
  script.AnswerWith(BodyPattern(net::MsgItem, 95).Size(3), [role](const std::string& body) {
    const auto cell = static_cast<uint8_t>(body[2]);
    const net::BagItem* bike = role->Bag.At(cell);
    if (!bike || bike->ItemId != mkdata::kDemoBikeId)
      return std::vector<std::string>{net::VehicleRepairAnswer{3, 0}.Encode()};
    // Tested before anything changes, so a refusal leaves points and bag as they were; a balance
    // of exactly 4 is enough and leaves 0.
    if (role->Points < kDemoBikeRepairPoints) return std::vector<std::string>{net::VehicleRepairAnswer{4, 0}.Encode()};
    role->Points -= kDemoBikeRepairPoints;
    // Copied before TakeAll empties the cell, as the bike pointer may not outlive that. Only the
    // wear is reset, from 3600 to 0 for the bike given above.
    net::ItemAttributes mended = bike->Attributes;
    mended.ExtInt = 0;
    role->Bag.TakeAll(cell);
    role->Bag.Put(cell, mkdata::kDemoBikeId, 1, mended);
    return std::vector<std::string>{net::AccountPoints{4, role->Points, 0, 0}.Encode(),
                                    net::VehicleRepairAnswer{2, 0}.Encode()};
  });
  // The look source is one of the two hats; the target takes its item as its look.
  script.AnswerWith(BodyPattern(net::MsgItem, 105).Size(6), [role](const std::string& body) {
    const uint8_t target = static_cast<uint8_t>(body[4]), look = static_cast<uint8_t>(body[5]);
    const net::BagItem* source = role->Bag.At(look);
    const uint16_t sourceId = source ? source->ItemId : 0;
    // An empty cell or any item but the two hats yields 0, which the next test refuses.
    const uint16_t lookId =
        sourceId == mkdata::kDemoFlowerHatId || sourceId == mkdata::kDemoStrawHatId ? sourceId : uint16_t{0};
    if (lookId == 0 || target == 0) return std::vector<std::string>{net::SewAnswer{2, 0, 0}.Encode()};
    return std::vector<std::string>{net::SewAnswer{1, target, lookId}.Encode()};
  });
  script.AnswerWith(BodyPattern(net::MsgItem, 90).U8(2, 1).Size(8), [](const std::string& body) {
    net::MagnetAnswer pending{2, 0, static_cast<uint8_t>(body[3]), 0};
    // Lowest byte first, so 2C 01 00 00 gives 300. Each byte is widened to 32 unsigned bits before
    // the shift, which keeps a high top byte out of an int's sign bit.
    for (size_t i = 0; i < 4; ++i) pending.Value |= uint32_t{static_cast<uint8_t>(body[4 + i])} << (8 * i);
    return std::vector<std::string>{pending.Encode(), net::MagnetAnswer{3, 0, 0, 19}.Encode()};
  });
  return script;
}

}  // namespace testkit
