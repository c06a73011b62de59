// The sewing kit: which equipment each kit takes (kind, class, the body
// kinds of the restriction byte, level and the bound word), the look
// source's question, the request with an empty slot, and the answer.
#include "crafting/tools/sewing_kit_form.h"

#include <gtest/gtest.h>

#include "../../items/items_fixture.h"
#include "crafting/crafting_entry.h"
#include "items/bag/bag_busy.h"
#include "items/role_window/role_window.h"
#include "testkit/bytes.h"

namespace crafting {
namespace {

using testkit::Bytes;

// Runs the sewing kit window on a bag whose items come from a table written by the fixture. A kit
// in the bag opens the window; window slot 1 takes the look source, slot 2 the target, and slot 3
// previews the result. Dropped pieces and the kit are marked busy until the window hides, an
// answer arrives or the scene entry clears them. OK asks a question first, and its confirmation
// sends 23/105 and sets SewPending, which blocks a second request and keeps the slots held until
// the answer.
enum : uint16_t {
  kHat = 11101,      // kind 1
  kCoat = 11102,     // kind 2
  kBoots = 11104,    // kind 4
  kGloves = 11105,   // kind 5
  kSword = 11110,    // kind 3, class 12
  kSword2 = 11111,   // kind 3, class 12
  kAxe = 11112,      // kind 3, class 13
  kGun = 11113,      // kind 3, class 11
  kCheap = 11120,    // kind 1, level 1
  kBound = 11121,    // kind 1, the word at 413 set
  kNecklace = 11122  // kind 6
};
// The tests put their pieces in slots 3 to 8, so the kits at 20 and 21 are not overwritten.
constexpr uint8_t kKitSlot = 20, kWeaponKitSlot = 21;

// The constructor loads the item table before it puts the kits in the bag, and makes the role
// window as well because a successful answer also updates the look shown there.
class SewingKitTest : public items::test::ItemsTest {
 public:
  SewingKitTest() {
    std::vector<testkit::ItemSpec> specs = items::test::FixtureItems();
    // Level 2 is the default because both kits are expected to refuse level 1; a piece of the
    // right kind then fails for the reason its case names.
    const auto piece = [](uint16_t id, const char* name, uint8_t kind, uint8_t cls, uint8_t level = 2) {
      return testkit::ItemSpec{.Id = id, .NameUtf8 = name, .Picture = 502, .Kind = kind, .Class = cls, .Level = level};
    };
    specs.push_back({.Id = kClothKit, .NameUtf8 = "針線包", .Picture = 501});
    specs.push_back({.Id = kWeaponKit, .NameUtf8 = "鍛模", .Picture = 501});
    for (const auto& p : {piece(kHat, "帽子", 1, 1), piece(kCoat, "外衣", 2, 1), piece(kBoots, "靴子", 4, 1),
                          piece(kGloves, "手套", 5, 1), piece(kSword, "長劍", 3, 12), piece(kSword2, "短劍二", 3, 12),
                          piece(kAxe, "斧頭", 3, 13), piece(kGun, "火槍", 3, 11), piece(kCheap, "布帽", 1, 1, 1),
                          piece(kNecklace, "項鍊", 6, 1)})
      specs.push_back(p);
    testkit::ItemSpec bound = piece(kBound, "綁帽", 1, 1);
    bound.OwnerPartner = 12004;  // the word at 413
    specs.push_back(bound);
    // The id encodes the restriction byte: 11200 plus r, so 11205 is the hat with restriction 5.
    // The restriction test builds its ids in the same way.
    for (uint8_t r = 1; r <= 14; ++r) {
      testkit::ItemSpec hat = piece(static_cast<uint16_t>(11200 + r), "限帽", 1, 1);
      hat.Restriction = r;
      specs.push_back(hat);
    }
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(specs));
    tables_.Item.LoadFromFile(roots_.Files());
    P().BodyKind = 1;
    role_ = std::make_unique<items::TQo_EquipForm2>();
    form_ = std::make_unique<TZK_SewingKitForm>();
    RegisterSewingKitHandlers(connect_);
    Put(kKitSlot, kClothKit, 1);
    Put(kWeaponKitSlot, kWeaponKit, 1);
  }
  ~SewingKitTest() override {
    form_.reset();
    role_.reset();
  }
  // Drops a bag slot on window slot 1 or 2; the look source's question is
  // answered with OK.
  void Drop(uint8_t bagSlot, int32_t slot) {
    // Old questions are cleared first, so that OK is pressed just for a question this drop has
    // raised. A refused look source raises none, and then nothing is answered.
    boxes_.Talk.Shown.clear();
    form_->DropIntoSlot(bagSlot, slot);
    if (slot == 1 && !boxes_.Talk.Shown.empty()) boxes_.Talk.OkClick();
  }
  uint16_t Shown(int32_t slot) const { return static_cast<uint16_t>(form_->Slots[static_cast<size_t>(slot)]->ItemId); }

  std::unique_ptr<items::TQo_EquipForm2> role_;
  std::unique_ptr<TZK_SewingKitForm> form_;
};

TEST_F(SewingKitTest, EachKitTakesItsKindsOfEquipment) {
  struct Case {
    uint8_t kit;
    uint16_t item;
    const char* notice;  // nullptr: placed
  };
  const Case cases[] = {
      {kKitSlot, kHat, nullptr},
      {kKitSlot, kCoat, nullptr},
      {kKitSlot, kBoots, nullptr},
      {kKitSlot, kGloves, nullptr},
      {kKitSlot, kSword, "此物品無法使用針線包"},
      {kKitSlot, kNecklace, "此物品無法使用針線包"},
      {kKitSlot, items::test::kPotion, "此物品無法使用針線包"},
      {kKitSlot, kCheap, "此物品無法使用針線包"},
      {kKitSlot, kBound, "此物品無法使用針線包"},
      {kWeaponKitSlot, kSword, nullptr},
      {kWeaponKitSlot, kAxe, nullptr},
      {kWeaponKitSlot, kGun, "此物品無法使用鍛模"},
      {kWeaponKitSlot, kHat, "此物品無法使用鍛模"},
      {kWeaponKitSlot, kCheap, "此物品無法使用鍛模"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // A fresh thing takes the place of the last case's item, so no extra word or other state
    // carries over into this one.
    P().Bag[3] = actors::TThing(3);
    Put(3, c.item, 1);
    form_->Open(c.kit);
    ASSERT_TRUE(form_->Visible);
    rec_.Notices.clear();
    Drop(3, 2);
    if (c.notice) {
      EXPECT_EQ(LastNotice(), B(c.notice));
      EXPECT_EQ(rec_.Notices.back().Ms, 3000);
      // A refused piece is neither held by the window nor marked busy, so it stays free for other
      // uses.
      EXPECT_EQ(form_->TargetSlot, 0);
      EXPECT_EQ(items::BagBusy(3), 0);
    } else {
      EXPECT_TRUE(rec_.Notices.empty());
      EXPECT_EQ(Shown(2), c.item);
      EXPECT_EQ(items::BagBusy(3), kSewingBusy);
    }
    form_->Hide();
    EXPECT_EQ(items::BagBusy(3), 0) << "hiding frees the slot";
    EXPECT_EQ(items::BagBusy(c.kit), 0) << "and the kit";
  }
}

TEST_F(SewingKitTest, BothSlotsHoldTheSameKindAndForWeaponsTheSameClass) {
  Put(3, kSword, 1);
  Put(4, kSword2, 1);
  Put(5, kAxe, 1);
  Put(6, kGun, 1);
  // The sword of class 12 is placed first and sets what the other slot may hold. The axe of class
  // 13 is turned away for its class and the second sword is taken. The gun's class 11 differs too,
  // yet it gets the kit's own notice.
  form_->Open(kWeaponKitSlot);
  Drop(3, 1);
  ASSERT_EQ(Shown(1), kSword);
  Drop(5, 2);
  EXPECT_EQ(LastNotice(), B("非同類型物品,無法搭配"));
  Drop(6, 2);
  EXPECT_EQ(LastNotice(), B("此物品無法使用鍛模")) << "the gun test comes before the class test";
  Drop(4, 2);
  EXPECT_EQ(Shown(2), kSword2);
  // Hiding frees the swords and the weapon kit before the cloth kit opens. Hat and coat both suit
  // that kit, so what refuses the coat is the difference between kind 1 and kind 2.
  form_->Hide();

  Put(7, kHat, 1);
  Put(8, kCoat, 1);
  form_->Open(kKitSlot);
  Drop(7, 1);
  Drop(8, 2);
  EXPECT_EQ(LastNotice(), B("非同類型物品,無法搭配"));
  EXPECT_EQ(Shown(2), 0);
}

TEST_F(SewingKitTest, TheRestrictionByteNamesTheBodyKindsThatMayWearIt) {
  // By restriction 1..7: the body kinds 1..4 allowed.
  const std::array<std::array<bool, 4>, 8> allowed{{
      {true, true, true, true},     // 0 unused here
      {true, false, true, false},   // 1
      {false, true, false, true},   // 2
      {true, true, true, true},     // 3
      {true, false, false, false},  // 4
      {false, true, false, false},  // 5
      {false, false, true, false},  // 6
      {false, false, false, true},  // 7
  }};
  form_->Open(kKitSlot);
  for (uint8_t r = 1; r <= 13; ++r) {
    for (uint8_t body = 1; body <= 4; ++body) {
      SCOPED_TRACE(std::to_string(r) + " body " + std::to_string(body));
      P().BodyKind = body;
      P().Bag[3] = actors::TThing(3);
      Put(3, static_cast<uint16_t>(11200 + r), 1);
      rec_.Notices.clear();
      Drop(3, 2);
      // The comparison with 7 comes first and also guards the table, which has rows up to 7.
      // Restrictions 8 to 13 allow all four body kinds. For r 5 and body 2 the lookup is
      // allowed[5][1], which is true.
      const bool ok = r > 7 || allowed[r][static_cast<size_t>(body - 1)];
      EXPECT_EQ(form_->TargetSlot, ok ? 3 : 0);
      if (!ok) {
        EXPECT_EQ(LastNotice(), B("非玩家適用裝備,無法使用"));
      }
      // Empties the target so that a refusal in the next round reads 0 and not the slot taken in
      // this one.
      form_->ClearSlot(2);
    }
  }
  // Above 13 nothing is placed and nothing said.
  P().Bag[3] = actors::TThing(3);
  Put(3, 11214, 1);
  rec_.Notices.clear();
  Drop(3, 2);
  EXPECT_EQ(form_->TargetSlot, 0);
  EXPECT_TRUE(rec_.Notices.empty());
}

TEST_F(SewingKitTest, TheLookSourceIsAskedForAndACancelledOneIsDropped) {
  Put(3, kHat, 1);
  form_->Open(kKitSlot);
  // Calls the window directly, since Drop would answer the question with OK at once.
  form_->DropIntoSlot(3, 1);
  EXPECT_EQ(boxes_.Talk.Text(), B("作為造型的裝備,及鍛造值與附加物,將在#R使用後消失/#R\r確定嗎? "));
  EXPECT_EQ(boxes_.Talk.TimeOut, 10000u);
  EXPECT_EQ(Shown(1), 0) << "empty until OK";
  boxes_.Talk.CancelClick();
  form_->Paint();
  EXPECT_EQ(form_->LookSlot, 0) << "the next paint lets the unconfirmed look source go";
  EXPECT_EQ(items::BagBusy(3), 0);
  form_->DropIntoSlot(3, 1);
  form_->Paint();  // a paint before the answer does not lose it
  boxes_.Talk.OkClick();
  EXPECT_EQ(Shown(1), kHat);
  EXPECT_EQ(form_->LookSlot, 3);
  // Moved into slot 2, it leaves slot 1.
  Drop(3, 2);
  EXPECT_EQ(Shown(1), 0);
  EXPECT_EQ(form_->LookSlot, 0);
  EXPECT_EQ(form_->TargetSlot, 3);
  EXPECT_EQ(items::BagBusy(3), kSewingBusy);
}

// The preview has the target's item id and takes its look from the source: the source's ExtWordC
// when that is set, otherwise the source's item id. With two hats the first drop therefore gives
// the coat's 11102, and the second, after the word is reset, the hat's 11101.
TEST_F(SewingKitTest, ThePreviewShowsTheTargetWithTheLookSourcesLook) {
  Put(3, kHat, 1);
  Put(4, kHat, 1);
  P().Bag[4].ExtWordC = kCoat;  // the look source already wears another look
  form_->Open(kKitSlot);
  Drop(3, 2);
  Drop(4, 1);
  EXPECT_EQ(Shown(3), kHat);
  EXPECT_EQ(form_->Slots[3]->ExtWordC, kCoat);
  P().Bag[4].ExtWordC = 0;
  form_->ClearSlot(1);
  // The target is still in slot 2 here; the preview needs both pieces and empties as soon as one
  // is gone.
  EXPECT_EQ(Shown(3), 0);
  Drop(4, 1);
  EXPECT_EQ(form_->Slots[3]->ExtWordC, kHat) << "else the look source's own item";
}

TEST_F(SewingKitTest, OkSendsTheKitTargetAndLookSlotsWithZeroForAnEmptyOne) {
  Put(3, kHat, 1);
  form_->Open(kKitSlot);
  Drop(3, 2);
  form_->SewOk();
  EXPECT_EQ(boxes_.Talk.Text(), B("付予造型後\r將不能進行任何形式的移轉\r確定使用針線包?"));
  EXPECT_TRUE(Sent().empty());
  boxes_.Talk.OkClick();
  // After 23, 105 and 1 come the kit's slot 20, the target's slot 3 and 0 for the look source that
  // was not given.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 105, 1, kKitSlot, 3, 0})});
  EXPECT_EQ(form_->SewPending, 1);
  // Confirming again and hiding are the two ways a waiting request could be sent twice or lose its
  // slots.
  form_->SewConfirm();
  form_->Hide();
  EXPECT_EQ(Sent().size(), 1u) << "pending: nothing twice";
  EXPECT_EQ(items::BagBusy(3), kSewingBusy) << "a pending request keeps its slots";
}

TEST_F(SewingKitTest, TheAnswerStoresTheNewLookOrSaysItFailed) {
  Put(3, kHat, 1);
  Put(4, kCoat, 1);
  Put(5, kCoat, 1);
  form_->Open(kKitSlot);
  Drop(4, 2);
  Drop(5, 1);
  form_->SewOk();
  boxes_.Talk.OkClick();
  // A slot outside the bag changes nothing.
  for (int slot : {0, 51}) ASSERT_TRUE(Receive(Bytes({23, 105, 1, slot, 0x5E, 0x2B})));
  EXPECT_EQ(form_->SewPending, 1);
  // The look follows the slot with its low byte first: 0x5E and 0x2B make 0x2B5E, which is 11102,
  // the coat's id.
  ASSERT_TRUE(Receive(Bytes({23, 105, 1, 4, 0x5E, 0x2B})));
  EXPECT_EQ(P().Bag[4].ExtWordC, 0x2B5E);
  EXPECT_EQ(role_->Slots[4]->ExtWordC, 0x2B5E);
  EXPECT_EQ(LastNotice(), B("設定造型成功"));
  EXPECT_FALSE(form_->Visible);
  for (uint8_t slot : {kKitSlot, uint8_t{4}, uint8_t{5}}) EXPECT_EQ(items::BagBusy(slot), 0) << int(slot);

  form_->Open(kKitSlot);
  Drop(3, 2);
  form_->SewOk();
  boxes_.Talk.OkClick();
  // Kind 2 reports a failure and carries no slot. It still has to end the wait and free the
  // target, or the piece would stay held.
  ASSERT_TRUE(Receive(Bytes({23, 105, 2})));
  EXPECT_EQ(LastNotice(), B("設定造型失敗"));
  EXPECT_EQ(form_->SewPending, 0);
  EXPECT_EQ(items::BagBusy(3), 0);
  ASSERT_TRUE(Receive(Bytes({23, 105, 7})));   // another kind: nothing
  EXPECT_FALSE(Receive(Bytes({23, 105, 1})));  // cut before the slot: the guard logs it
}

TEST_F(SewingKitTest, TheSceneEntryFreesEverySlotEvenWhileARequestWaits) {
  Put(3, kHat, 1);
  Put(4, kHat, 1);
  form_->Open(kKitSlot);
  Drop(3, 2);
  Drop(4, 1);
  form_->SewOk();
  boxes_.Talk.OkClick();
  ASSERT_EQ(form_->SewPending, 1);
  // Hiding keeps the slots of a waiting request, so the scene entry needs this stronger reset,
  // which drops the wait as well.
  ClearSewingKit();
  EXPECT_EQ(form_->SewPending, 0);
  EXPECT_EQ(form_->SewMode, 0);
  for (uint8_t slot : {kKitSlot, uint8_t{3}, uint8_t{4}}) EXPECT_EQ(items::BagBusy(slot), 0) << int(slot);
  EXPECT_EQ(Shown(1), 0);
  EXPECT_EQ(Shown(2), 0);
  // The kit leaving its slot closes an open window.
  form_->Open(kKitSlot);
  // Nothing tells the window that its kit has gone; it finds the slot empty at the next paint and
  // closes itself.
  P().Bag[kKitSlot] = actors::TThing(kKitSlot);
  form_->Paint();
  EXPECT_FALSE(form_->Visible);
}

}  // namespace
}  // namespace crafting
