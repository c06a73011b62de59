#pragma once
// The pill and tool windows over the item managers' small world: the pills,
// tools, pliers and crystals, pieces of equipment for each refusal, partners
// in an NPC table with a mercenary, the role window whose cells carry the busy
// marks, and a control block that says the player is in the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../items/items_fixture.h"
#include "actors/persons/follow_npc.h"
#include "crafting/tools/bag_tool_slots.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/bag_busy.h"
#include "items/role_window/role_window.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/messages/items/item_use_messages.h"
#include "testkit/table_writer.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace crafting::test {

using items::test::kArmour;
using items::test::kCloth;
using items::test::kPotion;
using items::test::kSword;
using items::test::kTall;
using items::test::kVehicle;

enum : uint16_t {
  kPill = 34226,
  kPill2 = 34250,
  kPill3 = 34267,
  kPotentialPill = 34214,
  kPotentialPill2 = 34213,
  kRepairTool = 34104,
  kGunTool = 34251,
  kPliers = 34152,
  kLowPliers = 34155,
  kCrystal25 = 30301,
  kCrystal26 = 30302,
  // Worn pieces: an ATK blade, and one for each refusal of the enhancement.
  kBagBlade = 11101,
  kBagGun = 11102,        // class 11
  kPartnerPiece = 11103,  // made for a partner (word 413)
  kSealed = 11104,        // flags 0x200
  kPlainPiece = 11105,    // an effect the enhancement does not raise
  kWeakPiece = 11106,     // ATK below its base
  // Bag pieces for the repair: classes 1..16, kinds 1..6.
  kRepairSword = 11201,
  kTimedSword = 11202,  // word 423
  kTimedGun = 11203,
  kUnrepairable = 26505,
  kQueryLocked = 30401,  // flags 0x08
};

enum : int32_t {
  kPartnerA = 12001,
  kPartnerB = 12003,
  kPartnerC = 12007,
  kPartnerD = 12008,
  kMercenary = 12005,
  kTallPartner = 12006,  // drawn from its bottom with a cap of 128, in its still row
  kUnknownNpc = 12999,
};

inline std::vector<testkit::ItemSpec> BagToolItems() {
  std::vector<testkit::ItemSpec> specs = items::test::FixtureItems();
  const auto add = [&](testkit::ItemSpec s) { items::test::PutItemSpec(specs, std::move(s)); };
  add({.Id = kPill, .NameUtf8 = "強化丸", .Picture = 501});
  add({.Id = kPill2, .NameUtf8 = "中強化丸", .Picture = 501});
  add({.Id = kPill3, .NameUtf8 = "高強化丸", .Picture = 501});
  add({.Id = kPotentialPill, .NameUtf8 = "潛能丹", .Picture = 501});
  add({.Id = kPotentialPill2, .NameUtf8 = "高潛能丹", .Picture = 501});
  add({.Id = kRepairTool, .NameUtf8 = "修理工具", .Picture = 503, .Type = 130, .Uses = 5});
  add({.Id = kGunTool, .NameUtf8 = "槍械工具", .Picture = 503, .Type = 130, .Uses = 5});
  add({.Id = kPliers, .NameUtf8 = "拆卸鉗", .Picture = 503, .Uses = 5});
  add({.Id = kLowPliers, .NameUtf8 = "小拆卸鉗", .Picture = 503, .Uses = 5});
  add({.Id = kCrystal25, .NameUtf8 = "魔晶石", .Picture = 501, .Class = 52, .Level = 25});
  add({.Id = kCrystal26, .NameUtf8 = "高魔晶石", .Picture = 501, .Class = 52, .Level = 26});
  add({.Id = kBagBlade, .NameUtf8 = "長劍", .Picture = 503, .Kind = 3, .Effect1 = 210, .EffectValue1 = 10});
  add({.Id = kBagGun, .NameUtf8 = "手槍", .Picture = 503, .Kind = 3, .Class = 11, .Effect1 = 210, .EffectValue1 = 10});
  add({.Id = kPartnerPiece,
       .NameUtf8 = "小劍",
       .Picture = 503,
       .Kind = 3,
       .Effect1 = 210,
       .EffectValue1 = 10,
       .OwnerPartner = 12004});
  add({.Id = kSealed,
       .NameUtf8 = "封劍",
       .Picture = 503,
       .Kind = 3,
       .Flags = 0x200,
       .Effect1 = 210,
       .EffectValue1 = 10});
  add({.Id = kPlainPiece, .NameUtf8 = "布帽", .Picture = 503, .Kind = 1, .Effect1 = 36, .EffectValue1 = 10});
  add({.Id = kWeakPiece, .NameUtf8 = "鈍劍", .Picture = 503, .Kind = 3, .Effect1 = 210, .EffectValue1 = -2});
  add({.Id = kRepairSword, .NameUtf8 = "鐵劍", .Picture = 503, .Kind = 3, .Class = 1});
  add({.Id = kTimedSword, .NameUtf8 = "租劍", .Picture = 503, .Kind = 3, .Class = 1, .Uses = 3});
  add({.Id = kTimedGun, .NameUtf8 = "租槍", .Picture = 503, .Kind = 3, .Class = 11, .Uses = 3});
  add({.Id = kUnrepairable, .NameUtf8 = "古劍", .Picture = 503, .Kind = 3, .Class = 1});
  add({.Id = kQueryLocked, .NameUtf8 = "秘藥", .Picture = 501, .Flags = 0x08});
  return specs;
}

inline testkit::TableRow NpcRow(int32_t id, uint16_t word116, uint8_t byte56 = 0, uint8_t byte93 = 0,
                                uint8_t byte89 = 0) {
  namespace NpcOff = gamedb::NpcOffset;
  return testkit::TableRow(gamedb::kNpcFormat, {{NpcOff::Id, id},
                                                {NpcOff::Word116, word116},
                                                {NpcOff::Byte56, byte56},
                                                {NpcOff::Byte93, byte93},
                                                {NpcOff::Byte89, byte89}});
}

// The control block's in-world byte, which the material query asks for.
struct InWorldShell : items::test::Recorder {
  bool InWorld() override { return true; }
};

class BagToolsTest : public items::test::ItemsTest {
 public:
  BagToolsTest() {
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(BagToolItems()));
    tables_.Item.LoadFromFile(roots_.Files());
    roots_.Write("Data\\Npc.Dat",
                 testkit::TableFile(gamedb::kNpcFormat,
                                    {NpcRow(kPartnerA, 0), NpcRow(kPartnerB, 0), NpcRow(kPartnerC, 0),
                                     NpcRow(kPartnerD, 0), NpcRow(kMercenary, 1), NpcRow(kTallPartner, 0, 0, 1, 1)}));
    tables_.Npc.LoadFromFile(roots_.Files());
    widgets::SetPictureDatabase(&db_);
    P().Id = 4270;
    P().Name = B("阿明");
    role_ = std::make_unique<items::TQo_EquipForm2>();
    net::RegisterCraftingMessages(connect_);
  }
  ~BagToolsTest() override {
    role_.reset();
    widgets::SetPictureDatabase(nullptr);
  }

  // A partner under a number, in a row of its own.
  actors::TFollowNpc& AddPartner(uint8_t row, int32_t npcId, uint8_t number) {
    auto& f = P().Followers[row];
    f = std::make_unique<actors::TFollowNpc>(row, 0);
    f->Present = 1;
    f->PartnerNo = number;
    f->PartnerKind = 1;
    f->Id = npcId;
    f->Name = B("夥伴") + std::to_string(number);
    f->Kind = 4;
    P().PartnerCount = static_cast<uint8_t>(P().PartnerCount + 1);
    return *f;
  }
  static actors::TEquip Worn(uint16_t id, uint8_t level = 0) {
    actors::TEquip e;
    e.ItemId = id;
    e.ExtByteB = level;
    return e;
  }
  // The bodies of one sub of group 23 sent so far.
  std::vector<std::string> SentItem(uint8_t sub) {
    std::vector<std::string> out;
    for (const std::string& body : Sent())
      if (body.size() >= 2 && uint8_t(body[0]) == net::MsgItem && uint8_t(body[1]) == sub) out.push_back(body);
    return out;
  }
  static std::string Body(uint8_t sub, std::initializer_list<uint8_t> bytes) {
    std::string body{char(net::MsgItem), char(sub)};
    for (uint8_t b : bytes) body.push_back(char(b));
    return body;
  }
  const std::vector<items::test::Recorder::Notice>& Notices() const { return rec_.Notices; }
  void ClearBag() {
    for (size_t s = 1; s <= 50; ++s) P().Bag[s] = actors::TThing(static_cast<uint8_t>(s));
    I().Grid().Clear();
  }

  widgets::TQo_HInputDevice device_;
  InWorldShell world_;
  base::ScopedService<seams::MainForm> worldScope_{world_};
  std::unique_ptr<items::TQo_EquipForm2> role_;
};

}  // namespace crafting::test
