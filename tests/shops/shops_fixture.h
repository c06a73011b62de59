#pragma once
// The item world of the shop windows: the items' fixture with a table of the
// shops' own goods (the silver coins, priced goods, equipment, the half-price
// item, the piggy bank and the purse), the role window, the quantity dialog,
// the pointer, the event manager that takes the step answers, and the shops'
// handlers on the protocol.
#include <memory>

#include "../items/items_fixture.h"
#include "events/event_manage.h"
#include "items/role_window/role_window.h"
#include "items/windows/throw_num_menu.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/player/pose_options_messages.h"
#include "net/messages/trade/mall_messages.h"
#include "net/messages/trade/money_messages.h"
#include "shops/shops_seams.h"
#include "testkit/bytes.h"
#include "testkit/widget_harness.h"

namespace shops::test {

enum : uint16_t {
  kCoin = 30000,    // the money item; stacks
  kHerb = 30301,    // goods: buy 7, sell 30; stacks; ATK +5, resist +3 %
  kPlain = 30302,   // goods: buy 3, all stats 100: its description shows
  kBlade = 11101,   // kind 1: buy 100, sell 40, level limit 12
  kBound = 30303,   // flags 0x10: never sold to NPCs
  kBoxed = 30304,   // flags 0x20: never into the city warehouse
  kCoupon = 34205,  // type 135: halves a purchase
  kPurse = 34232,
  kPiggy = 39121,
  kMachine = 39114,
};

inline std::vector<testkit::ItemSpec> ShopItems() {
  std::vector<testkit::ItemSpec> items = items::test::FixtureItems();
  const std::vector<testkit::ItemSpec> own = {
      {.Id = kCoin, .NameUtf8 = "銀幣", .Picture = 501},
      {.Id = kHerb,
       .NameUtf8 = "藥草",
       .Picture = 501,
       .Effect1 = 210,
       .Effect2 = 100,
       .EffectValue1 = 5,
       .EffectValue2 = 3,
       .BuyPrice = 7,
       .SellPrice = 30},
      {.Id = kPlain,
       .NameUtf8 = "清水",
       .Picture = 501,
       .Effect1 = 210,
       .DescriptionUtf8 = "解渴",
       .BuyPrice = 3,
       .SellPrice = 1},
      {.Id = kBlade, .NameUtf8 = "長刀", .Picture = 503, .Kind = 1, .LevelLimit = 12, .BuyPrice = 100, .SellPrice = 40},
      {.Id = kBound, .NameUtf8 = "信物", .Picture = 501, .Flags = 0x10, .SellPrice = 5},
      {.Id = kBoxed, .NameUtf8 = "封箱", .Picture = 501, .Flags = 0x20},
      {.Id = kCoupon, .NameUtf8 = "採購令", .Picture = 501, .Type = 135},
      {.Id = kPurse, .NameUtf8 = "錢袋", .Picture = 501},
      {.Id = kPiggy, .NameUtf8 = "撲滿", .Picture = 501, .Class = 30},
      {.Id = kMachine, .NameUtf8 = "提款機", .Picture = 501, .Class = 30},
  };
  items.insert(items.end(), own.begin(), own.end());
  return items;
}

class ShopsTest : public items::test::ItemsTest {
 public:
  ShopsTest() {
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(ShopItems()));
    tables_.Item.LoadFromFile(roots_.Files());
    net::RegisterMoneyMessages(connect_);
    net::RegisterMallMessages(connect_);
    net::RegisterPoseOptionsMessages(connect_);
    net::RegisterUtensilMessages(connect_);
    RegisterShopMessages(connect_);
  }
  // The role window's bag slot as the sale window reads it.
  void Carry(int32_t slot, uint16_t id, int32_t count) {
    Put(slot, id, count);
    items::TNB_EquipImage& cell = role_->Slot(slot);
    cell.ItemId = id;
    cell.Count = count;
  }
  std::string LastSent() const { return queue_.Bodies.empty() ? std::string() : queue_.Bodies.back(); }

  TShopsServices services_;
  base::ScopedService<seams::Shops> s_{services_};
  testkit::RecordingPointer mouse_;
  testkit::UsePointer pointer_{mouse_};
  std::unique_ptr<items::TQo_EquipForm2> role_ = std::make_unique<items::TQo_EquipForm2>();
  items::TNB_ThrowThingNumMenu dialog_;
  events::TEventManage events_{events::TEventContext{}};
};

}  // namespace shops::test
