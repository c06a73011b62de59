/*
 * Builds the bodies that stock two houses, the role's own and the neighbour's, and answers
 * purchases made in the neighbour's. In each list a utensil is placed before the offers that name
 * it. The sale handlers and the neighbour's listing meet in the role's record: a sale lowers the
 * stock count and the gold and fills the bag, and a listing built later offers what is left. Stall
 * and vending machine share one sale routine, while the capsule machine has no stock count.
 */
#include "demo/demo_house_goods.h"

#include <memory>

#include "demo/login_scripts.h"
#include "mkdata/sample_fish_tank.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_house_goods.h"
#include "mkdata/sample_house_music.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/items/bag_messages.h"
#include "net/messages/trade/money_messages.h"
#include "testkit/furniture_rows.h"

namespace testkit {
namespace {

// The bag cell is where the seller carries the good (0: not carried).
std::string Offer(uint32_t seller, uint16_t index, uint8_t cell, uint8_t bagCell, uint16_t item, uint8_t count,
                  uint32_t price, uint8_t refine, uint16_t utensil = kDemoStallUtensil) {
  // The item record travels as 50 bytes: the id low byte first in bytes 0 and 1, the refine value
  // in byte 35, zeros elsewhere. An id of 0x1234 goes in as 0x34, 0x12.
  std::string block(50, '\0');
  block[0] = static_cast<char>(item & 0xFF), block[1] = static_cast<char>(item >> 8);
  block[35] = static_cast<char>(refine);
  return net::BodyWriter(net::MsgUtensil, 21)
      .U32(seller)
      .U16(index)
      .U16(utensil)
      .U8(cell)
      .U8(bagCell)
      .U8(count)
      .U32(price)
      .Bytes(block)
      .Take();
}

}  // namespace

std::vector<std::string> DemoHouseGoodsBodies(uint32_t ownId, const DemoBag& bag) {
  const uint8_t potionCell = bag.CellOf(mkdata::kDemoPotionId);
  FurnitureBytes stall;
  stall.ItemId = mkdata::kHouseStall;
  stall.X = kDemoStallX;
  stall.Y = kDemoStallY;
  // The stall leads because both offers name its utensil id. The coat passes bag cell 0, so it is
  // offered as not carried, while the potions give the cell looked up in the bag.
  std::vector<std::string> bodies = {
      UtensilBodies::Added(kDemoStallUtensil, stall),
      Offer(ownId, kDemoCoatGood, 1, 0, mkdata::kDemoCoatId, 1, mkdata::kHouseCoatPrice, mkdata::kHouseCoatRefine),
      Offer(ownId, kDemoPotionGood, 2, potionCell, mkdata::kDemoPotionId, mkdata::kHousePotionCount,
            mkdata::kHousePotionPrice, 0)};
  const struct {
    uint16_t Utensil, Item;
    int32_t X, Y;
  } windows[] = {{kDemoComputerUtensil, mkdata::kHouseComputer, 40, 41},
                 {kDemoBoardUtensil, mkdata::kHouseBlackboard, kDemoBoardX, kDemoBoardY},
                 {kDemoDoorplateUtensil, mkdata::kHouseDoorplate, 42, 43},
                 {kDemoCupboardUtensil, mkdata::kHouseCupboard, 29, 43},
                 {kDemoBookcaseUtensil, mkdata::kHouseBookcase, 29, 49},
                 {kDemoPlatformUtensil, mkdata::kHousePlatform, 36, 49},
                 {kDemoTrainerUtensil, mkdata::kHouseTrainer, 38, 49},
                 {kDemoExhibitUtensil, mkdata::kHouseExhibitStand, 33, 43},
                 {kDemoVendingUtensil, mkdata::kHouseVending, 39, 44},
                 {kDemoIceBoxUtensil, mkdata::kHouseIceBox, 39, 39},
                 {kDemoCarCaseUtensil, mkdata::kHouseCarCase, 42, 39},
                 {kDemoPianoUtensil, mkdata::kHousePiano, kDemoPianoX, kDemoPianoY},
                 {kDemoMusicCentreUtensil, mkdata::kHouseMusicCentre, 32, 49},
                 {kDemoFishTankUtensil, mkdata::kHouseFishTank, 31, 43}};
  // These additions go ahead of the vending offer and the platform item below, which name utensils
  // placed here.
  for (const auto& w : windows) {
    FurnitureBytes piece;
    piece.ItemId = w.Item;
    piece.X = w.X;
    piece.Y = w.Y;
    bodies.push_back(UtensilBodies::Added(w.Utensil, piece));
  }
  // The vending machine sells potions from its second cell; the ice box
  // keeps three.
  bodies.push_back(Offer(ownId, kDemoVendingGood, 2, potionCell, mkdata::kDemoPotionId, 5, mkdata::kHousePotionPrice, 0,
                         kDemoVendingUtensil));
  bodies.push_back(UtensilBodies::IceBoxSlot(1, mkdata::kDemoPotionId, 3));
  // Placed by the server, not by the role: no notice.
  bodies.push_back(UtensilBodies::PlatformItem(0, 1, kDemoPlatformUtensil, mkdata::kDemoCoatId));
  return bodies;
}

std::vector<std::string> DemoNeighbourHouseBodies(const DemoRole& role) {
  const uint32_t owner = kDemoSecondPlayerId;
  auto piece = [](uint16_t item, int32_t x, int32_t y) {
    FurnitureBytes b;
    b.ItemId = item;
    b.X = x;
    b.Y = y;
    return b;
  };
  std::vector<std::string> bodies = {
      UtensilBodies::House(owner, {{kNeighbourStallUtensil, piece(mkdata::kHouseStall, 36, 43)},
                                   {kNeighbourVendingUtensil, piece(mkdata::kHouseVending, 40, 44)},
                                   {kNeighbourCapsuleUtensil, piece(mkdata::kHouseCapsuleMachine, 33, 45)}}),
      UtensilBodies::Covering(14, mkdata::kHouseFloor, 0), UtensilBodies::ZoneKind(1, 0)};
  std::string block(50, '\0');
  block[0] = static_cast<char>(mkdata::kDemoPotionId & 0xFF), block[1] = static_cast<char>(mkdata::kDemoPotionId >> 8);
  // Writes the serial low byte first: 0x11223344 puts 0x44, 0x33, 0x22, 0x11 into bytes 5 to 8.
  // The stall's and the vending machine's offers share this record.
  for (size_t i = 0; i < 4; ++i) block[5 + i] = static_cast<char>(kNeighbourPotionSerial >> (8 * i));
  // The good's index doubles as its bag cell, so the stall's good 4 is listed as carried in cell 4
  // and the vending machine's good 1 in cell 1.
  auto offer = [&](uint16_t utensil, uint16_t index, uint8_t cell, uint8_t count) {
    return net::BodyWriter(net::MsgUtensil, 21)
        .U32(owner)
        .U16(index)
        .U16(utensil)
        .U8(cell)
        .U8(static_cast<uint8_t>(index))
        .U8(count)
        .U32(kNeighbourPotionPrice)
        .Bytes(block)
        .Take();
  };
  if (role.NeighbourStall > 0)
    bodies.push_back(offer(kNeighbourStallUtensil, kNeighbourPotionGood, 1, role.NeighbourStall));
  if (role.NeighbourVending > 0) bodies.push_back(offer(kNeighbourVendingUtensil, 1, 1, role.NeighbourVending));
  for (uint8_t cell = 1; cell <= 10; ++cell)
    bodies.push_back(net::BodyWriter(net::MsgUtensil, 31)
                         .U32(owner)
                         .U16(kNeighbourCapsuleUtensil)
                         .U8(cell)
                         .U16(mkdata::kDemoPotionId)
                         .U8(10)
                         .U8(cell)
                         .Take());
  bodies.push_back(
      net::BodyWriter(net::MsgUtensil, 32).U16(kNeighbourCapsuleUtensil).I32(kNeighbourCapsulePrice).Take());
  bodies.push_back(net::BodyWriter(net::MsgUtensil, 34).U16(kNeighbourCapsuleUtensil).U8(10).Take());
  return bodies;
}

namespace {

// Sells from the stock behind `left`, a reference into the role's record, so the change outlasts
// the call. A request holds the index in bytes 6 and 7, low byte first, and the count in byte 8,
// hence the minimum of nine bytes; a shorter one gets no answer.
std::vector<std::string> NeighbourSale(DemoRole& role, uint8_t& left, uint16_t utensil, const std::string& body) {
  if (body.size() < 9) return {};
  const auto index = static_cast<uint16_t>(static_cast<uint8_t>(body[6]) | static_cast<uint8_t>(body[7]) << 8);
  const auto count = static_cast<uint8_t>(body[8]);
  // The count is one byte, so the cost tops out at 255 * 10 = 2550, well inside int32_t.
  const int32_t cost = static_cast<int32_t>(kNeighbourPotionPrice) * count;
  // Refusals come before any change, so they leave stock, gold and bag alone. With 3 potions left
  // and 25 gold, buying 2 costs 20 and leaves 1 potion and 5 gold, while buying 3 would cost 30
  // and is refused.
  if (count == 0 || count > left || cost > role.Gold) return {net::BodyWriter(net::MsgUtensil, 25).U8(1).Take()};
  left = static_cast<uint8_t>(left - count);
  role.Gold -= cost;
  role.Bag.Gain(mkdata::kDemoPotionId, count);
  return {net::BodyWriter(net::MsgUtensil, 24).U32(kDemoSecondPlayerId).U16(index).U8(count).U16(utensil).Take(),
          net::MoneyAmount{net::MsgMoney, 2, cost}.Encode(),
          net::BagItemGained{{0, mkdata::kDemoPotionId, count, {}}}.Encode()};
}

}  // namespace

// The handlers run when a request comes, after this function has returned, so each captures its
// own copy of `role`. It must not be null, since they use it directly.
LoopbackScript& AnswerNeighbourGoods(LoopbackScript& script, const DemoRoleMemory& role) {
  script.AnswerWith(BodyPattern(net::MsgUtensil, 23), [role](const std::string& body) {
    return NeighbourSale(*role, role->NeighbourStall, kNeighbourStallUtensil, body);
  });
  script.AnswerWith(BodyPattern(net::MsgUtensil, 26), [role](const std::string& body) {
    return NeighbourSale(*role, role->NeighbourVending, kNeighbourVendingUtensil, body);
  });
  script.AnswerWith(BodyPattern(net::MsgUtensil, 33), [role](const std::string&) {
    const auto cost = static_cast<int32_t>(kNeighbourCapsulePrice);
    // A turn has no stock to check, only the price of 20: exactly 20 gold is enough and leaves 0,
    // while 19 is refused with the same body as a refused sale.
    if (cost > role->Gold) return std::vector<std::string>{net::BodyWriter(net::MsgUtensil, 25).U8(1).Take()};
    role->Gold -= cost;
    role->Bag.Gain(mkdata::kDemoPotionId, 1);
    return std::vector<std::string>{net::MoneyAmount{net::MsgMoney, 2, cost}.Encode(),
                                    net::BagItemGained{{0, mkdata::kDemoPotionId, 1, {}}}.Encode()};
  });
  return script;
}

std::string DemoSpecialFloorItem(uint32_t ownId) {
  return net::FloorItem{1, mkdata::kDemoPotionId, kDemoFloorSpot, ownId}.Encode();
}

}  // namespace testkit
