// Worn equipment of persons: the slot values and icon, the look parts of
// player figures and body-class partners with the hand item's override, the
// fighter, role window and emotion window copies, the equip notice, and the
// server's equipment messages for other players (5/0, 5/31) and partners
// (23/24, 23/207), bodies cut, odd or holding bad kinds and slots.
#include "actors/dress/worn_equip.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "actors/dress/equip_notice.h"
#include "actors/dress/look_pattern.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_updates.h"
#include "actors/people_seam.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/messages/items/equipment_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/log.h"
#include "seams/community_window.h"
#include "seams/fight.h"
#include "seams/items_role_window.h"
#include "seams/widgets.h"
#include "testkit/bmp_writer.h"
#include "testkit/notice_boxes.h"
#include "tests/actors/sprite_support.h"
#include "world/world_objects.h"

namespace actors {
namespace {

using test::PutLong;
using test::PutWord;

constexpr uint32_t kLocal = 1001, kOther = 5000;
constexpr uint8_t kBody = 3;
// The leading digits follow the kind given to each item below: 1101 is kind 1, 1601 kind 6, 1711
// kind 17. Item 1909 has kind 9, which is neither a main nor an extra kind. The last three digits
// differ among the items with look codes, so a pattern shows whose code was split.
constexpr uint16_t kHat = 1101, kCoat = 1201, kRobe = 1202, kShoes = 1401, kWand = 1601, kCostumeWand = 1602;
constexpr uint16_t kBadge = 1711, kRing = 1717, kCape = 1818, kOdd = 1909, kLookCoat = 1299;
constexpr uint16_t kPartnerNpc = 12345, kPlainPartnerNpc = 12346, kOwnItem = 1203;

// Everything the worn equipment tells its neighbours, in order.
class Neighbours final : public seams::RoleWindow, public seams::Fight, public seams::CommunityWindow {
 public:
  bool RoleWindowVisible() override { return visible; }
  uint8_t ShownPersonKind() override { return shownKind; }
  void SetMainSlotPicture(uint8_t slot, int32_t picture) override {
    log.push_back("main picture " + std::to_string(slot) + " " + std::to_string(picture));
  }
  void SetExtraSlotPicture(uint8_t kind, int32_t picture) override {
    log.push_back("extra picture " + std::to_string(kind) + " " + std::to_string(picture));
  }
  void HideEquipSlot19() override { log.push_back("hide 19"); }
  void CopyStatusFigure(int32_t code, int32_t id) override {
    log.push_back("status " + std::to_string(code) + " " + std::to_string(id));
  }
  // This is no member of the three seams; notices arrive here through the NoticeBoxes member s4,
  // which is built on this object. They share the log with the other calls, so tests can check
  // that a notice comes before "changed".
  void ShowText(const std::string& big5, int32_t ms) { log.push_back("notice " + big5 + " " + std::to_string(ms)); }
  void CopyFighterEquip(const FighterEquip& e) override {
    log.push_back(std::string("fighter ") + (e.Extra ? "extra " : "main ") + std::to_string(e.Slot) + " " +
                  std::to_string(e.ItemId) + (e.Partner ? " partner" : ""));
  }
  void EquipChanged() override { log.push_back("changed"); }

  bool visible = false;
  uint8_t shownKind = 0;
  std::vector<std::string> log;
};

// The fixture runs the real person table and message handlers against fake item records, one-pixel
// pictures and the recording neighbours. Player 1001 is the local one and player 5000 sits at
// place 2 of the table; partners are built by the tests that need them.
class WornEquip : public ::testing::Test {
 protected:
  // The process's one snapshot: each case starts from none and gives it back.
  const TEquipStats savedSnapshot = std::exchange(EquipStatSnapshot(), TEquipStats{});
  WornEquip() {
    Item(kHat, 1, 501), Item(kCoat, 2, 502), Item(kRobe, 2, 503), Item(kShoes, 4, 504), Item(kWand, 6, 506);
    Item(kCostumeWand, 6, 507), Item(kBadge, 17, 508), Item(kRing, 17, 509), Item(kCape, 18, 510);
    Item(kOdd, 9, 511), Item(kLookCoat, 2, 599), Item(kOwnItem, 2, 512);
    PutWord(world.Item(kCostumeWand), 22 + 2 * (kBody - 1), 3331);  // worn by body kind 3 as a costume
    PutWord(world.Item(kOwnItem), 413, kPartnerNpc);                // made for the partner only
    // Look codes for body kind 3 (and NPC class 3): part p of item i is 100 i + 10 p + 1, clipped to a
    // nine-digit code whose three triples are easy to read back.
    for (uint16_t item : {kHat, kCoat, kRobe, kCostumeWand, kLookCoat, kBadge})
      for (uint8_t part = 1; part <= 4; ++part) PutLong(world.Item(item), LookAt(part), Code(item, part));
    // This equals kBody, so partners of this NPC read the same look code columns as the players
    // and Split serves for both.
    world.Npc(kPartnerNpc)[35] = kBody;         // a figure class
    PutWord(world.Npc(kPartnerNpc), 81, 4001);  // drawn from body set 4
    world.Npc(kPlainPartnerNpc)[35] = 0;
    for (uint16_t number = 501; number <= 512; ++number) AddPicture(number);
    AddPicture(599);

    // This flag outlives the fixture, so the destructor sets it back to false for the tests that
    // follow.
    net::ServerChosen = true;
    InstallPeopleSeams(seams, map, [this] { return &pictures; });
    RegisterWornEquipMessages(connect);
    // The pointer is borrowed and fetched only after the seams are installed; the fixture never
    // deletes it.
    people = HumManage();
    people->LocalPlayer().Id = int32_t{kLocal};
    people->LocalPlayer().Kind = 1;
    people->LocalPlayer().BodyKind = kBody;
    people->EnsurePlayer(2);
    people->SetPlayerId(2, int32_t{kOther});
    people->UpdateCount();
    Other().BodyKind = kBody;
    // Split also starts from 4s, so the digits no code writes agree on both sides of a comparison.
    Other().LookPattern.fill(4);
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { logLines.push_back(line); });
  }
  ~WornEquip() override {
    // The sink captured this fixture, so it has to go before the members it writes to are
    // destroyed.
    platform::SetLogSink({});
    net::ServerChosen = false;
    EquipStatSnapshot() = savedSnapshot;
  }

  // Each part has a block of 16 bytes with one 4-byte code per body kind. Part 2 for body kind 3
  // is at 48 + 16 + 8 = 72.
  static std::size_t LookAt(uint8_t part) { return 48 + 16 * (part - 1) + 4 * (kBody - 1); }
  // Millions, thousands and units triples: 1pp, item mod 1000, 9pp with pp = part.
  static uint32_t Code(uint16_t item, uint8_t part) {
    // Item 1201 with part 2 gives 102201902. The first triple stays between 101 and 104, so the
    // code has nine digits and fits a signed 32-bit value.
    return (100u + part) * 1000000u + (item % 1000u) * 1000u + 900u + part;
  }
  // Byte 46 holds the kind that picks the slot, and word 18 the number under which the icon is
  // looked up.
  void Item(uint16_t id, uint8_t kind, uint16_t picture) {
    world.Item(id)[46] = kind;
    PutWord(world.Item(id), 18, picture);
  }
  void AddPicture(uint16_t number) {
    testkit::BmpImage image;
    image.Width = image.Height = 1;
    image.Pixels = {{1, 2, 3}};
    // A failed ASSERT_TRUE leaves only this helper; the constructor that called it goes on, and
    // the test is reported as failed.
    ASSERT_TRUE(pictures.AddFromStream(testkit::WriteBmp(image), std::to_string(number), "", 0, 1));
  }
  // Slots and window calls carry the index in the database, not the picture number, so expected
  // values are looked up by name instead of relying on the order of adding.
  int32_t Picture(uint16_t number) { return pictures.GetPicIndex(std::to_string(number)); }
  // The fields hold different values so that two swapped ones show up. The look argument goes into
  // ExtWordC, where 0 means that the item shows its own look.
  static TEquip Worn(uint16_t item, int16_t look = 0) {
    TEquip e;
    e.ItemId = item, e.Wear = 200, e.ExtByteA = 1, e.ExtByteB = 2, e.ExtWordB = 40000, e.ExpireTime = 45000.5;
    e.PlusLevel = 4, e.ExtByteC = 5, e.ExtWordC = look;
    return e;
  }
  // The pattern another look pattern of 4s gets from SeparatePatt of one item's codes.
  static TLookPattern Split(uint16_t item, uint8_t partKind) {
    TLookPattern p;
    p.fill(4);
    // The part kind is passed as the selector, which limits the triples each code may write. For
    // item 1201 and kind 2, part 2 writes 2, 0, 1, 9, 0, 2 to bytes 12 to 17, and part 3 writes 1,
    // 0, 3 to bytes 18 to 20.
    for (uint8_t part = 1; part <= 4; ++part) SeparatePatt(p, static_cast<int32_t>(Code(item, part)), part, partKind);
    return p;
  }

  THuman& Other() { return *people->Player(2); }
  THuman& Local() { return people->LocalPlayer(); }

  // Members are destroyed in reverse order. The scoped services must therefore come after n, and
  // the seams after the map and pictures they were given, so that no registration outlives its
  // target.
  test::FakeWorld world;
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
  platform::Surface surface{16, 16};
  world::TWorld map{surface};
  base::ServiceSet seams;
  net::TFConnect connect;
  Neighbours n;
  base::ScopedService<seams::RoleWindow> s1{n};
  base::ScopedService<seams::Fight> s2{n};
  base::ScopedService<seams::CommunityWindow> s3{n};
  testkit::NoticeBoxes s4{n};
  THumManage* people = nullptr;
  std::vector<std::string> logLines;
};

TEST_F(WornEquip, AMainItemCarriesItsValuesIconAndLookParts) {
  THuman& me = Local();
  me.LookPattern.fill(4);
  me.PutOnEquip(Worn(kCoat), false);
  const TEquip& slot = me.MainEquip[2];
  EXPECT_EQ(slot.ItemId, kCoat);
  EXPECT_EQ(slot.Wear, 200);
  EXPECT_EQ(slot.ExtWordB, 40000);  // values above 32767 stay whole
  EXPECT_EQ(slot.ExpireTime, 45000.5);
  EXPECT_EQ(slot.ExtByteC, 5);
  // Worn sets no slot number; the 2 comes from the item's kind.
  EXPECT_EQ(slot.SlotNo, 2);
  EXPECT_EQ(slot.PicIndex, Picture(502));
  EXPECT_EQ(me.LookPattern, Split(kCoat, 2));
  EXPECT_EQ(n.log, (std::vector<std::string>{"changed"}));

  // A look item gives the icon and the codes; the slot still holds the item.
  me.LookPattern.fill(4);
  // Item 1202 has codes and a picture of its own, so the expected picture 599 and the split of
  // item 1299 show that the look item replaces both.
  me.PutOnEquip(Worn(kRobe, kLookCoat), false);
  EXPECT_EQ(me.MainEquip[2].ItemId, kRobe);
  EXPECT_EQ(me.MainEquip[2].PicIndex, Picture(599));
  EXPECT_EQ(me.LookPattern, Split(kLookCoat, 2));

  // Kind 9 has no main slot, and a direct call reports that by throwing. The message handlers
  // tested further down have to cope with such an item without failing.
  EXPECT_THROW(me.PutOnEquip(Worn(kOdd), false), RangeFault);
}

TEST_F(WornEquip, AHandCostumeKeepsTheBodyLook) {
  THuman& me = Local();
  me.LookPattern.fill(4);
  // The slot is written directly, so the costume has not touched the pattern yet. What shows up
  // afterwards was written while putting on the coat.
  me.MainEquip[6].ItemId = kCostumeWand;  // figure kind 2 for body kind 3
  me.PutOnEquip(Worn(kCoat), false);
  // Only the look is overridden: the slot keeps the coat's own icon, while the digits of part kind
  // 2 come from the costume's codes.
  EXPECT_EQ(me.MainEquip[2].PicIndex, Picture(502));
  EXPECT_EQ(me.LookPattern, Split(kCostumeWand, 2));

  // The costume itself writes part kind 2 from its own record.
  me.LookPattern.fill(4);
  // The item has kind 6 and lands in slot 6, yet its codes are split with selector 2, the one a
  // coat uses.
  me.PutOnEquip(Worn(kCostumeWand), false);
  EXPECT_EQ(me.LookPattern, Split(kCostumeWand, 2));
  EXPECT_EQ(me.MainEquip[6].PicIndex, Picture(507));
}

TEST_F(WornEquip, FighterAndWindowCopiesFollowTheirConditions) {
  struct Case {
    const char* what;
    uint8_t fightMode, shownKind;
    std::vector<std::string> log;
  };
  const std::string status = "status 0 " + std::to_string(kLocal);
  const std::string picture = "main picture 1 " + std::to_string(Picture(501));
  // The role window stays hidden in all these cases, so the copies depend on the kind of person it
  // shows and not on its visibility. State 1 copies to the fighter while state 4 does not, and
  // "changed" comes last in each case.
  const Case cases[] = {
      {"at peace, no window", 0, 0, {"changed"}},
      {"fighting", 1, 0, {"fighter main 1 1101", "changed"}},
      {"only watching", 4, 0, {"changed"}},
      {"the window shows the player", 0, 1, {status, picture, "changed"}},
      {"the window shows a partner", 0, 4, {"changed"}},
  };
  for (const Case& c : cases) {
    n.log.clear();
    Local().FightState = c.fightMode;
    n.shownKind = c.shownKind;
    Local().PutOnEquip(Worn(kHat), false);
    EXPECT_EQ(n.log, c.log) << c.what;
  }
  n.shownKind = 0;
  // Another player's figure is never the fighter copied.
  n.log.clear();
  // Both players are set fighting, so the missing fighter line can only be due to whose equipment
  // changed.
  Local().FightState = 1;
  Other().FightState = 1;
  Other().PutOnEquip(Worn(kHat), false);
  EXPECT_EQ(n.log, (std::vector<std::string>{"changed"}));
}

TEST_F(WornEquip, PartnersTakeTheirClassLookAndCopies) {
  // The constructor number returns as the code in "status 3450 12345"; the local player's copies
  // carry code 0 instead.
  THuman partner(3450);
  partner.Kind = 4, partner.Id = kPartnerNpc, partner.OwnerId = kLocal;
  partner.LookPattern.fill(4);
  // The fight state is set on the local player and not on the partner, yet the partner's item is
  // copied to the fight, marked as a partner's.
  Local().FightState = 1;
  n.shownKind = 4;
  partner.PutOnEquip(Worn(kCoat), false);
  EXPECT_EQ(partner.LookPattern, Split(kCoat, 2));  // the NPC class stands for the body kind
  const std::string window = "main picture 2 " + std::to_string(Picture(502));
  EXPECT_EQ(n.log, (std::vector<std::string>{"fighter main 2 1201 partner", "status 3450 12345", window, "changed"}));

  // Class byte 0: the item is worn, the look untouched, a kind-17 item copied nowhere.
  THuman plain(3451);
  // The fight state 1 and the shown kind 4 from above still hold. The copies stay away because of
  // this partner's own data: class byte 0 and no owner set.
  plain.Kind = 4, plain.Id = kPlainPartnerNpc;
  plain.LookPattern.fill(4);
  n.log.clear();
  plain.PutOnEquip(Worn(kCoat), false);
  plain.PutOnExtraEquipAt(Worn(kBadge), 8, false);
  EXPECT_EQ(plain.MainEquip[2].ItemId, kCoat);
  EXPECT_EQ(plain.ExtraEquip[8].ItemId, kBadge);
  TLookPattern fours;
  fours.fill(4);
  EXPECT_EQ(plain.LookPattern, fours);
  EXPECT_EQ(n.log, (std::vector<std::string>{"changed", "changed"}));
}

TEST_F(WornEquip, AnExclusiveItemIsAnnouncedOnlyWithTheRoleWindowOpen) {
  THuman partner(3450);
  partner.Kind = 4, partner.Id = kPartnerNpc;
  // Word 413 of this item names this very partner, which is what makes the hidden window matter.
  // The slot change itself is still reported.
  partner.PutOnEquip(Worn(kOwnItem), true);
  EXPECT_EQ(n.log.front(), "changed") << "hidden window: no notice";
  n.log.clear();
  n.visible = true;
  partner.PutOnEquip(Worn(kOwnItem), true);
  // The brackets hold only two blanks because the item record was given no name. No bonus differs
  // from the emptied snapshot, so no further line follows.
  const std::string notice = "notice [  ] " + base::Big5Text("已裝備") + " 3000";
  EXPECT_EQ(n.log.front(), notice);
  n.log.clear();
  n.visible = false;
  // The same item on the local player is announced with the window hidden, so the silence above
  // applies only to the partner named in the record.
  Local().PutOnEquip(Worn(kOwnItem), true);  // not the partner it was made for
  EXPECT_EQ(n.log.front(), notice);
}

TEST_F(WornEquip, ExtraItemsGoByKindOrChosenSlot) {
  THuman& me = Local();
  me.LookPattern.fill(4);
  const TLookPattern before = me.LookPattern;
  n.visible = true, n.shownKind = 1;
  me.PutOnExtraEquip(Worn(kCape), false);
  EXPECT_EQ(me.ExtraEquip[12].ItemId, kCape);
  EXPECT_EQ(me.ExtraEquip[12].PicIndex, Picture(510));
  EXPECT_EQ(me.LookPattern, before) << "extra items write no look parts of players";
  // The window is told the item kind, 18, and not the slot, 12, in which the item is kept.
  const std::string picture = "extra picture 18 " + std::to_string(Picture(510));
  EXPECT_EQ(n.log, (std::vector<std::string>{"hide 19", "status 0 1001", picture, "changed"}));

  n.log.clear();
  // The three refused calls leave no trace at all, not even "changed". That differs from a slot
  // number out of range, which throws further down.
  me.PutOnExtraEquip(Worn(kBadge), false);      // kind 17 needs a slot
  me.PutOnExtraEquip(Worn(kOdd), false);        // no extra kind
  me.PutOnExtraEquipAt(Worn(kCape), 3, false);  // not kind 17
  EXPECT_TRUE(n.log.empty());
  me.PutOnExtraEquipAt(Worn(kBadge), 9, false);
  EXPECT_EQ(me.ExtraEquip[9].ItemId, kBadge);
  // The extra slots run from 0 to 12, so 13 is the first number past the end.
  EXPECT_THROW(me.PutOnExtraEquipAt(Worn(kBadge), 13, false), RangeFault);

  // The items trade places but the slot numbers do not travel with them: each entry is numbered
  // after the place it now has.
  me.SwapExtraEquip(9, 12);
  EXPECT_EQ(me.ExtraEquip[9].ItemId, kCape);
  EXPECT_EQ(me.ExtraEquip[12].ItemId, kBadge);
  EXPECT_EQ(me.ExtraEquip[9].SlotNo, 9);
  EXPECT_EQ(me.ExtraEquip[12].SlotNo, 12);
}

net::BodyWriter WornEquipBody(uint8_t sub, uint32_t id) { return std::move(net::BodyWriter(5, sub).U32(id)); }

TEST_F(WornEquip, OtherPlayersAreDressedAnewByFiveZero) {
  // The message names no kind-4 item, so empty shoes afterwards prove that the slots are cleared
  // before the new items go in.
  Other().MainEquip[4].ItemId = kShoes;
  // Byte 44 belongs to part 5, which these items do not write. A reset of the pattern would lose
  // the 7.
  Other().LookPattern[44] = 7;  // the pattern is not reset first
  // The zero item in second place is passed over without a log line, and the bad kind 9 before the
  // coat must not stop the coat from being put on.
  std::string body = WornEquipBody(0, kOther).U16(kHat).U16(0).U16(kCostumeWand).U16(kOdd).U16(kCoat).Take();
  body.push_back('\x11');  // an odd trailing byte
  ASSERT_TRUE(connect.DispatchMsg(body));
  EXPECT_EQ(Other().MainEquip[1].ItemId, kHat);
  EXPECT_EQ(Other().MainEquip[1].PicIndex, Picture(501));
  EXPECT_EQ(Other().MainEquip[2].ItemId, kCoat);
  EXPECT_EQ(Other().MainEquip[4].ItemId, 0) << "emptied first";
  EXPECT_EQ(Other().MainEquip[4].PicIndex, -1);
  EXPECT_EQ(Other().MainEquip[6].ItemId, kCostumeWand);
  EXPECT_EQ(Other().LookPattern[44], 7);
  // The costume wand writes part kind 2, then the coat writes its own over it.
  TLookPattern expected = Other().LookPattern;
  expected.fill(4);
  expected[44] = 7;
  // The order follows the message and matters: wand and coat write the same bytes with selector 2,
  // so the last one wins. This differs from PutOnEquip with a costume in hand, where the costume's
  // look stays.
  for (auto [item, kind] : {std::pair<uint16_t, uint8_t>{kHat, 1}, {kCostumeWand, 2}, {kCoat, 2}})
    for (uint8_t part = 1; part <= 4; ++part)
      SeparatePatt(expected, static_cast<int32_t>(Code(item, part)), part, kind);
  EXPECT_EQ(Other().LookPattern, expected);
  ASSERT_EQ(logLines.size(), 1u) << "the kind-9 item is skipped and logged";

  // The local player's own id: nothing.
  Local().MainEquip[1].ItemId = 0;
  ASSERT_TRUE(connect.DispatchMsg(WornEquipBody(0, kLocal).U16(kHat).Take()));
  EXPECT_EQ(Local().MainEquip[1].ItemId, 0);
  // A player not in the table, and a body cut inside the id: nothing either.
  ASSERT_TRUE(connect.DispatchMsg(WornEquipBody(0, 777).U16(kHat).Take()));
  // The bytes 88 13 are the low half of id 5000 (0x1388). The explicit length is needed because a
  // zero byte inside the literal would otherwise end the string after one byte.
  ASSERT_TRUE(connect.DispatchMsg(std::string("\x05\x00\x88\x13", 4)));
}

// A new group-1 look (23/53) is split into the pattern, then the first main
// item is put on again so that its look stays over the new one; with no
// first item the split alone stands.
TEST_F(WornEquip, ANewLookKeepsTheFirstMainItemOverIt) {
  // The fixture registers only the equipment messages, so the 23/53 handler has to be added here.
  RegisterPlayerUpdates(connect);
  constexpr int32_t kLook = 123456789;
  Other().PutOnEquip(Worn(kHat), false);
  // Refilling removes the digits the hat has just written. Those found after the message can then
  // only come from the hat being put on again.
  Other().LookPattern.fill(4);
  ASSERT_TRUE(connect.DispatchMsg(net::BodyWriter(23, 53).U32(kOther).U32(kLook).Take()));
  TLookPattern expected;
  expected.fill(4);
  SeparatePatt(expected, kLook, 1, 255);
  // The new look first writes 1 to 9 into bytes 0 to 8. The hat's part 1 code, 101101901, then
  // replaces bytes 0 to 2 with 1, 0, 1 and leaves 4 to 9 standing.
  for (uint8_t part = 1; part <= 4; ++part) SeparatePatt(expected, static_cast<int32_t>(Code(kHat, part)), part, 1);
  EXPECT_EQ(Other().LookPattern, expected);
  EXPECT_EQ(Other().MainEquip[1].ItemId, kHat);

  Local().LookPattern.fill(4);
  ASSERT_TRUE(connect.DispatchMsg(net::BodyWriter(23, 53).U32(kLocal).U32(kLook).Take()));
  expected.fill(4);
  SeparatePatt(expected, kLook, 1, 255);
  EXPECT_EQ(Local().LookPattern, expected);
  EXPECT_EQ(Local().MainEquip[0].ItemId, 0);
}

TEST_F(WornEquip, FiveThirtyOneFillsTheExtraSlots) {
  // Slot 5 is not named in the message, so it has to come out empty, with picture index -1.
  Other().ExtraEquip[5].ItemId = kBadge;
  const TLookPattern before = Other().LookPattern;
  // Each record is three bytes, the item and then its slot, so the two bytes added below are too
  // short for one. Slot 40 is logged and the ring after it is still put on; the ring at slot 0
  // adds no log line.
  std::string body =
      WornEquipBody(31, kOther).U16(kCape).U8(12).U16(kBadge).U8(40).U16(kRing).U8(8).U16(kRing).U8(0).Take();
  body += std::string("\x01\x02", 2);  // a cut record
  ASSERT_TRUE(connect.DispatchMsg(body));
  EXPECT_EQ(Other().ExtraEquip[12].ItemId, kCape);
  EXPECT_EQ(Other().ExtraEquip[12].SlotNo, 12);
  EXPECT_EQ(Other().ExtraEquip[12].PicIndex, Picture(510));
  EXPECT_EQ(Other().ExtraEquip[8].ItemId, kRing);
  EXPECT_EQ(Other().ExtraEquip[5].ItemId, 0);
  EXPECT_EQ(Other().ExtraEquip[5].PicIndex, -1);
  EXPECT_EQ(Other().LookPattern, before);
  ASSERT_EQ(logLines.size(), 1u) << "slot 40 skipped and logged";
}

TEST_F(WornEquip, PartnerPutOnsFromTheServer) {
  // Both figures get the same class-0 NPC id, so they count as a plain partner and its ridden
  // figure.
  THuman follower(3451), ride(-1);
  follower.Kind = 4, follower.Id = kPlainPartnerNpc;
  ride.Kind = 4, ride.Id = kPlainPartnerNpc;
  net::EquipPutOn put;
  put.Member = 1;
  put.Item.ItemId = kHat;
  put.Item.Wear = 9;
  put.Item.ExtWordC = kLookCoat;
  // The flag says whether the message's row is the one being ridden. With it set, the hat is still
  // kept from the ridden figure because of its kind.
  RevPartnerMainEquip(follower, &ride, true, put);
  EXPECT_EQ(follower.MainEquip[1].ItemId, kHat);
  EXPECT_EQ(follower.MainEquip[1].Wear, 9);
  EXPECT_EQ(ride.MainEquip[1].ItemId, 0) << "a plain partner's ridden figure takes only kinds 3 and 6";
  put.Item.ItemId = kWand;
  RevPartnerMainEquip(follower, &ride, false, put);
  EXPECT_EQ(follower.MainEquip[6].ItemId, kWand);
  EXPECT_EQ(ride.MainEquip[6].ItemId, 0) << "another row's kind 6 leaves the ridden figure alone";
  RevPartnerMainEquip(follower, &ride, true, put);
  // The follower gets the whole record, whereas the ridden figure gets the item id alone: the Wear
  // of 9 and the look item sent above do not reach it.
  EXPECT_EQ(ride.MainEquip[6].ItemId, kWand);
  EXPECT_EQ(ride.MainEquip[6].Wear, 0) << "the bare item";
  EXPECT_EQ(ride.MainEquip[6].ExtWordC, 0);
  put.Item.ItemId = kBadge;  // not a main kind
  // The wrong kind must be swallowed here, since a RangeFault leaving this call would fail the
  // test. The null pointer stands for a partner without a ridden figure.
  RevPartnerMainEquip(follower, nullptr, false, put);

  put.Sub = net::EquipPutOn::kExtraSet;
  put.Slot = 246;  // a kind-17 item at a reserved slot: no change
  // All 13 slots are compared, so an item written to any wrong place because of slot 246 would be
  // noticed.
  const std::array<TEquip, 13> before = follower.ExtraEquip;
  RevPartnerExtraEquip(follower, put);
  for (std::size_t s = 0; s < before.size(); ++s) EXPECT_EQ(follower.ExtraEquip[s].ItemId, before[s].ItemId);
  put.Slot = 7;
  RevPartnerExtraEquip(follower, put);
  EXPECT_EQ(follower.ExtraEquip[7].ItemId, kBadge);
  put.Item.ItemId = kCape;
  // The message still says slot 7, but that number counts only for kind 17. The cape has kind 18
  // and goes to slot 12.
  RevPartnerExtraEquip(follower, put);
  EXPECT_EQ(follower.ExtraEquip[12].ItemId, kCape);
  put.Item.ItemId = kCoat;  // a main kind: ignored
  RevPartnerExtraEquip(follower, put);
  EXPECT_EQ(follower.MainEquip[2].ItemId, 0);
}

TEST_F(WornEquip, TheEquipNoticeHasALineForEachChangedBonus) {
  const std::string name = base::Big5Text("短劍");
  std::vector<uint8_t>& record = world.Item(kHat);
  // The name is stored as a length byte followed by its Big5 bytes, so the two characters here
  // give a length of 4.
  record[0] = static_cast<uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.begin() + 1);
  const auto B = [](const char* utf8) { return base::Big5Text(utf8); };
  const std::string head = "[ " + name + " ] ";
  struct Case {
    const char* what;
    TEquipStats now;
    // Mode 1 adds the word for put on and mode 2 the one for taken off. Mode 3 adds neither, so
    // the bonus lines follow the bracketed name directly.
    uint8_t mode;
    std::string expected;
  };
  // Snapshot order: magic attack, magic defence, attack, defence, dexterity, max HP, max SP.
  const Case cases[] = {
      {"no change: the head alone", {10, 20, 30, 40, 50, 60, 70}, 1, head + B("已裝備")},
      {"max HP down 12: no blank before the number",
       {10, 20, 30, 40, 50, 48, 70},
       1,
       head + B("已裝備") + "\r" + B("最大Hp 下降12")},
      {"attack up 3, max SP up 1, in the notice's order",
       {10, 20, 33, 40, 50, 60, 71},
       2,
       head + B("已卸下") + "\r" + B("攻擊力上升 3") + "\r" + B("最大Sp 上升1")},
      {"all five fighting lines",
       {11, 19, 31, 39, 52, 60, 70},
       3,
       head + "\r" + B("攻擊力上升 1") + "\r" + B("防禦力下降 1") + "\r" + B("靈巧上升 2") + "\r" +
           B("魔法攻擊力上升 1") + "\r" + B("魔法防禦力下降 1")},
  };
  // Cases are compared with these values: 33 against an attack of 30 gives a rise of 3, and 48
  // against a max HP of 60 a drop of 12. An equal value adds no line.
  EquipStatSnapshot() = {10, 20, 30, 40, 50, 60, 70};
  for (const Case& c : cases) EXPECT_EQ(EquipNoticeText(kHat, c.mode, c.now), c.expected) << c.what;
  EXPECT_EQ(EquipNoticeText(4242, 1, {}), "");  // not in the table

  THuman& me = Local();
  // The field numbers do not follow the snapshot order: Equip215 and Equip216 fill its first two
  // places, Equip210 and Equip211 the next two and Equip214 the fifth. Only max HP then differs
  // from the snapshot.
  me.Equip215 = 10, me.Equip216 = 20, me.Equip210 = 30, me.Equip211 = 40, me.Equip214 = 50;
  me.HpBase = 60 - 12, me.SpBase = 70;
  n.log.clear();
  ShowEquipNotice(me, kHat, 1);
  EXPECT_EQ(n.log, (std::vector<std::string>{"notice " + head + B("已裝備") + "\r" + B("最大Hp 下降12") + " 3000"}));
  TakeEquipSnapshot(me);
  // Place 5 is max HP. The new total of 48 replaces 60 and becomes the value the next notice is
  // measured against.
  EXPECT_EQ(EquipStatSnapshot()[5], 48);
}

}  // namespace
}  // namespace actors
