// The compound window: the material rules of OK in their order, the request
// body by skills and choice, the slot rules, the settings file's choices, the
// amount dialog and the server's replies.
#include "crafting/compound/compound_form.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/text_cut.h"
#include "base/user_settings.h"
#include "compound_fixture.h"
#include "items/bag/bag_busy.h"
#include "media/effects/light.h"
#include "net/messages/items/crafting_messages.h"

namespace crafting::test {
namespace {

using testkit::Bytes;

// Drives the compound window as a player would: items go into the bag, from there into the three
// material slots, and OK either raises one notice or sends one request. The tests then compare the
// notices, the sent bodies, the material slots and the busy marks; server replies come in as
// encoded messages through Receive. Bag, marks, role window and form are shared by all cases of a
// test, so Fresh must run before each new setup. Bag slots and material slots both count from 1.
class CompoundOkTest : public CompoundTest {
 public:
  // An empty bag, no marks, no notices, nothing sent.
  void Fresh() {
    for (int32_t n = 1; n <= 50; ++n) {
      // A new entry in the bag does not lift the busy mark, which is set apart from it; a mark
      // left by an earlier case would make the next click on that slot fail.
      P().Bag[static_cast<size_t>(n)] = actors::TThing(static_cast<uint8_t>(n));
      items::SetBagBusy(n, 0);
    }
    I().Grid().Clear();
    role_->CopyFromRoleWindow();
    F().Reset();
    F().ClearExtraSlot();
    // The jail case changes the scene, and without this every later case would be refused for the
    // jail.
    P().SceneNo = 1;
    // Emptied last, so that nothing the resets above might send or report is counted for the case.
    Sent().clear();
    rec_.Notices.clear();
  }
  // Bag slot n holds the item; it goes into the next material slot.
  void Material(int32_t n, uint16_t id, int32_t count = 1, int32_t amount = 1) {
    Bag(n, id, count);
    // The count is the stack in the bag, the amount is what goes into the slot. The next free slot
    // is taken, so the first call after Fresh sets the main material.
    ASSERT_TRUE(F().PlaceMaterial(n, static_cast<uint8_t>(amount)));
  }
};

// Each case breaks one rule, or none, and is otherwise as complete as it can be, so the expected
// notice shows which check comes first. A sent body reads: 23, the sub, the number of materials,
// the helper flag, the helper's bag slot, then a pair of bag slot and amount for each material.
TEST_F(CompoundOkTest, OkRefusesInOrderOrSendsTheBody) {
  struct Case {
    const char* what;
    std::function<void(CompoundOkTest&)> setUp;
    std::string notice;  // Big5; empty when the body goes out
    int32_t ms;
    std::string body;
  };
  // The window's texts are Big5 while this source is UTF-8, so the expected notices are converted
  // before they are compared.
  auto b5 = [](const char* s) { return base::Big5Text(s); };
  const std::vector<Case> cases = {
      {"jail",
       [](auto& t) {
         t.P().SceneNo = kJailScene;
         t.Material(1, kOre);
         t.Material(2, kHerb);
       },
       b5("關監中, 不得合成"), 1500, ""},
      {"full bag",
       [](auto& t) {
         // All 50 slots are taken, so there is no room for a result; the two materials placed next
         // are valid and cannot be the reason for the refusal.
         for (int32_t n = 1; n <= 50; ++n) t.Bag(n, kOre, 1);
         ASSERT_TRUE(t.F().PlaceMaterial(1, 1));
         ASSERT_TRUE(t.F().PlaceMaterial(2, 1));
       },
       b5("物品欄已滿"), 1000, ""},
      {"one material", [](auto& t) { t.Material(1, kOre); }, b5("至少要兩種以上的原料"), 2000, ""},
      {"an item that may not be compounded",
       [](auto& t) {
         t.Material(1, kOre);
         // A click on such an item is refused at once, but PlaceMaterial does not apply that rule,
         // and so OK's own check is reached.
         t.Material(2, kNoMix);
       },
       base::CutForDisplay(b5("很長的名字七字不可以合成"), 24), 2000, ""},
      {"the encyclopedia as main",
       [](auto& t) {
         t.Material(1, kBook);
         t.Material(2, kOre);
       },
       b5("主材質不可是鍊金百科"), 2000, ""},
      {"an encyclopedia stack of two",
       [](auto& t) {
         t.Material(1, kOre);
         // Just one book is placed, yet the case is refused: the rule goes by the stack of two in
         // the bag, not by the amount.
         t.Material(2, kBook, 2, 1);
       },
       b5("只能搭配一個鍊金百科使用"), 2000, ""},
      {"two encyclopedias",
       [](auto& t) {
         t.Material(1, kOre);
         t.Material(2, kBook);
         t.Material(3, kBook);
       },
       b5("只能搭配一個鍊金百科使用"), 2000, ""},
      {"an encyclopedia and one other",
       [](auto& t) {
         t.Material(1, kOre);
         // The book does not count as a material, which leaves one where two are needed.
         t.Material(2, kBook);
       },
       b5("除鍊金百科之外，原料至少要兩個以上"), 2000, ""},
      {"an encyclopedia and two others",
       [](auto& t) {
         t.Material(1, kOre);
         t.Material(2, kBook);
         t.Material(3, kHerb);
       },
       "", 0, Bytes({23, 14, 3, 0, 0, 1, 1, 2, 1, 3, 1})},
      {"two crystals and one piece",
       [](auto& t) {
         t.Material(1, kBlade);
         // Here the amount decides: two crystals from one stack are one too many for a single
         // piece.
         t.Material(2, kCrystal, 2, 2);
       },
       b5("魔晶石鑲嵌條件為一件未鑲嵌的裝備與一顆魔晶石喔! "), 3000, ""},
      {"a crystal and two pieces",
       [](auto& t) {
         t.Material(1, kBlade);
         t.Material(2, kCoat);
         t.Material(3, kCrystal);
       },
       b5("魔晶石鑲嵌條件為一件未鑲嵌的裝備與一顆魔晶石喔! "), 3000, ""},
      {"already inlaid",
       [](auto& t) {
         t.Material(1, kBlade);
         // ExtWordB holds the inlaid crystal's id. It is set after the piece was placed and OK
         // still notices it, so the check sees the bag as it is at the click.
         t.P().Bag[1].ExtWordB = kCrystal;
         t.Material(2, kCrystal);
       },
       b5("[ 短刀 ]已經鑲嵌過了"), 2000, ""},
      {"a special piece",
       [](auto& t) {
         t.Material(1, kHat);
         t.Material(2, kCrystal);
       },
       b5("[ 帽子 ]為特殊物品, 不得鑲嵌"), 2000, ""},
      {"a gun",
       [](auto& t) {
         t.Material(1, kGun);
         t.Material(2, kCrystal);
       },
       b5("[ 火槍 ]為槍類物品, 不得鑲嵌"), 2000, ""},
      {"a critical crystal on no weapon",
       [](auto& t) {
         t.Material(1, kCoat);
         t.Material(2, kCritical);
       },
       b5("[ 外衣 ]非武器類, 不得鑲嵌爆擊水晶"), 2000, ""},
      {"a critical crystal on a critical weapon",
       [](auto& t) {
         // The weapon already has the critical effect; the plain blade two cases further on takes
         // the same crystal.
         t.Material(1, kCritBlade);
         t.Material(2, kCritical);
       },
       b5("[ 重劍 ]含有爆擊功能, 不得鑲嵌"), 2000, ""},
      {"a critical crystal on a weapon",
       [](auto& t) {
         t.Material(1, kBlade);
         t.Material(2, kCritical);
       },
       "", 0, Bytes({23, 14, 2, 0, 0, 1, 1, 2, 1})},
      {"a cloak and a crystal pass both rules",
       [](auto& t) {
         t.Material(1, kCloak);
         t.Material(2, kCrystal);
       },
       "", 0, Bytes({23, 14, 2, 0, 0, 1, 1, 2, 1})},
      {"a cloak and two others",
       [](auto& t) {
         t.Material(1, kCloak);
         t.Material(2, kOre);
         t.Material(3, kHerb);
       },
       b5("職業披風只能與魔晶石進行合成"), 2000, ""},
      {"secondaries 30 and 10 go out 10 first",
       [](auto& t) {
         t.Material(1, kGem);
         t.Material(2, kOre, 5, 3);
         // The main material stays in front and only the others are sorted, by rising value: bag
         // slot 3 with amount 2 comes before bag slot 2 with amount 3.
         t.Material(3, kHerb, 4, 2);
       },
       "", 0, Bytes({23, 14, 3, 0, 0, 1, 1, 3, 2, 2, 3})},
      {"equal values keep their slot order",
       [](auto& t) {
         t.Material(1, kGem);
         t.Material(2, kOre);
         // The sort must be stable, or the server would get these two in an order the player did
         // not choose.
         t.Material(3, kSame);
       },
       "", 0, Bytes({23, 14, 3, 0, 0, 1, 1, 2, 1, 3, 1})},
      {"slot 1 empty makes slot 2 main",
       [](auto& t) {
         t.Material(1, kGem);
         t.Material(2, kOre, 2, 2);
         t.Material(3, kHerb);
         // The emptied slot is skipped, so the count drops to 2 and the ore from bag slot 2,
         // amount 2, leads the body as main.
         t.F().ClearMaterialSlot(1);
       },
       "", 0, Bytes({23, 14, 2, 0, 0, 2, 2, 3, 1})},
      {"the helper item goes in bytes 3 and 4",
       [](auto& t) {
         t.Bag(9, kCompoundHelperItem, 1);
         // A click puts the helper into the extra slot, not among the materials: the count stays
         // 2, the flag is 1 and the next byte is bag slot 9.
         t.Click(9);
         t.Material(1, kOre);
         t.Material(2, kHerb);
       },
       "", 0, Bytes({23, 14, 2, 1, 9, 1, 1, 2, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    c.setUp(*this);
    F().OkClick();
    // An empty notice marks a case that must go out; the two branches exclude each other, so a
    // refusal may not send and a request may not warn.
    if (c.notice.empty()) {
      EXPECT_TRUE(rec_.Notices.empty()) << (rec_.Notices.empty() ? "" : rec_.Notices[0].Text);
      ASSERT_EQ(Sent().size(), 1u);
      EXPECT_EQ(Sent()[0], c.body);
      // Sent: the slots, the marks and the extra slot are cleared.
      for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(F().MaterialBagSlots[static_cast<size_t>(i)], 0);
      EXPECT_EQ(F().ExtraBagSlot, 0);
      // Checks the whole bag, because a mark left behind would keep its item locked after the
      // request has gone.
      for (int32_t n = 1; n <= 50; ++n) EXPECT_EQ(items::BagBusy(n), 0) << n;
    } else {
      // Exactly one notice: the checks stop at the first rule that fails.
      ASSERT_EQ(rec_.Notices.size(), 1u);
      EXPECT_EQ(rec_.Notices[0].Text, c.notice);
      EXPECT_EQ(rec_.Notices[0].Ms, c.ms);
      EXPECT_TRUE(Sent().empty());
      // A refusal leaves the materials in place for the player to correct. The sum also covers the
      // case with one material, where slot 2 is 0.
      EXPECT_NE(F().MaterialBagSlots[1] + F().MaterialBagSlots[2], 0);
    }
  }
}

// A piece that carries a crystal is compounded only after the question; the
// extra slot is cleared as the plain OK clears it, and the cauldron runs at
// 200 ms a frame.
TEST_F(CompoundOkTest, AnInlaidPieceAsksFirst) {
  Fresh();
  Bag(9, kCompoundHelperItem, 1);
  Click(9);
  Material(1, kBlade);
  P().Bag[1].ExtWordB = kCrystal;
  // No crystal lies among the materials themselves, so the inlay rules do not apply and the
  // crystal already inside the blade leads to the question.
  Material(2, kOre);
  F().OkClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(boxes_.Ask.Text(), B5("有合成原料鑲有魔晶石, 要繼續嗎? "));
  // While the question is open nothing is released; the confirmed request is built from these
  // slots.
  EXPECT_EQ(F().MaterialBagSlots[1], 1);
  // Confirming sends the same body a plain OK would, with the helper's flag and slot included.
  boxes_.Ask.OkClick();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Bytes({23, 14, 2, 1, 9, 1, 1, 2, 1}));
  EXPECT_EQ(F().Cauldron->Interval, 200);
  EXPECT_EQ(F().ExtraBagSlot, 0);
  EXPECT_EQ(items::BagBusy(9), 0);
}

// Sub 14 is the plain request, 87 the middle one and 101 the high one. With the middle skill alone
// UseMiddle decides; with both skills the level does, and level 2 gives 87 even though UseMiddle
// is false. Without the middle skill the choices count for nothing, even when the high one is
// learned.
TEST_F(CompoundOkTest, TheSubFollowsTheSkillsAndTheChoice) {
  struct Case {
    bool middle, high;
    bool useMiddle;
    uint8_t level;
    uint8_t sub;
  };
  const Case cases[] = {
      {false, false, true, 3, 14}, {true, false, false, 0, 14}, {true, false, true, 0, 87},  {false, true, true, 3, 14},
      {true, true, false, 1, 14},  {true, true, false, 2, 87},  {true, true, false, 3, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.middle << c.high << c.useMiddle << int(c.level));
    Fresh();
    // Learned anew for each case, since the skills of the case before would otherwise still be in
    // force.
    Learn(c.middle, c.high);
    F().UseMiddle = c.useMiddle;
    F().ChosenLevel = c.level;
    Material(1, kOre);
    Material(2, kHerb);
    F().OkClick();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(Sent()[0][1]), c.sub);
  }
}

TEST_F(CompoundOkTest, BagSlotClicksFollowTheSlotRules) {
  Fresh();
  Bag(1, kOre, 1);
  Bag(2, kOre, 3);
  Bag(3, kBig, 1);
  Bag(4, kNoMaterial, 1);
  Bag(5, kHerb, 1);
  Bag(6, kGem, 1);
  Bag(7, kNoMix, 1);
  // A single item needs no amount, so the click places it directly and marks its bag slot.
  Click(1);
  EXPECT_EQ(F().MaterialBagSlots[1], 1);
  EXPECT_EQ(F().Materials[1]->Count, 1);
  EXPECT_EQ(items::BagBusy(1), kCompoundBusy);
  // A second click on a placed item: the busy check's notice.
  Click(1);
  ASSERT_EQ(rec_.Notices.size(), 1u);
  EXPECT_EQ(rec_.Notices[0].Text, B5("物品合成選取中，無法執行這個動作"));
  EXPECT_EQ(F().MaterialBagSlots[2], 0);
  // A drag that ends on another slot does nothing.
  F().BagSlotMouseDown(5);
  F().BagSlotClick(6);
  EXPECT_EQ(F().MaterialBagSlots[2], 0);
  struct Refusal {
    int32_t slot;
    const char* notice;
  };
  for (const Refusal& r :
       {Refusal{3, "大尺寸物品, 不可以合成"}, Refusal{4, "主材質為0 , 不可以合成"}, Refusal{7, "此物品不可以合成"}}) {
    rec_.Notices.clear();
    // One material slot is taken and two are free, so each refusal comes from the item itself and
    // not from a lack of room.
    Click(r.slot);
    ASSERT_EQ(rec_.Notices.size(), 1u) << r.slot;
    EXPECT_EQ(rec_.Notices[0].Text, B5(r.notice));
    EXPECT_EQ(rec_.Notices[0].Ms, 2000);
  }
  // A stack opens the amount dialog instead.
  Click(2);
  EXPECT_TRUE(F().AmountDialog->Visible);
  // The dialog only remembers the bag slot; no material slot is held for it, which lets the next
  // two clicks fill slots 2 and 3 while it is open.
  EXPECT_EQ(F().AmountDialog->BagSlot, 2);
  EXPECT_EQ(F().MaterialBagSlots[2], 0);
  Click(5);
  Click(6);
  EXPECT_EQ(F().MaterialBagSlots[3], 6);
  // All three full: nothing more.
  F().AmountDialog->OkClick();
  EXPECT_FALSE(F().AmountDialog->Visible);
  EXPECT_EQ(items::BagBusy(2), 0);
  // A right click on the bag frees every slot holding it.
  F().BagSlotRightClick(5);
  EXPECT_EQ(F().MaterialBagSlots[2], 0);
  EXPECT_EQ(items::BagBusy(5), 0);
}

TEST_F(CompoundOkTest, TheAmountDialogGoesWithTheWindow) {
  Fresh();
  Bag(2, kOre, 5);
  F().AmountDialog->Open(2);
  ASSERT_TRUE(F().AmountDialog->Visible);
  // Hiding the window must also close the dialog and lift the mark that it holds on the stack,
  // though nothing was placed.
  F().Hide();
  EXPECT_FALSE(F().AmountDialog->Visible);
  EXPECT_EQ(items::BagBusy(2), 0) << "the stack is free to use elsewhere";
}

TEST_F(CompoundOkTest, TheAmountDialogRunsFromOneToTheStack) {
  Fresh();
  Bag(2, kOre, 5);
  TQK_Compound_2Menu& d = *F().AmountDialog;
  d.Open(2);
  EXPECT_EQ(d.Amount(), 1);
  // The amount stops at both ends, 1 and the stack's 5, and does not wrap around.
  d.MinusButton->OnClick();
  EXPECT_EQ(d.Amount(), 1);
  d.MaxButton->OnClick();
  EXPECT_EQ(d.Amount(), 5);
  d.PlusButton->OnClick();
  EXPECT_EQ(d.Amount(), 5);
  d.MinButton->OnClick();
  d.PlusButton->OnClick();
  d.PlusButton->OnClick();
  EXPECT_EQ(d.Amount(), 3);
  // The number shown is brought up to date by painting, so the text is compared after Paint.
  d.Paint();
  EXPECT_EQ(d.AmountText->Text, "3");
  d.OkClick();
  EXPECT_EQ(F().MaterialBagSlots[1], 2);
  // The material carries the chosen amount, 3, not the 5 of the stack.
  EXPECT_EQ(F().Materials[1]->Count, 3);

  // The stack shrank below the amount: OK only hides.
  F().ClearMaterialSlot(1);
  d.Open(2);
  d.MaxButton->OnClick();
  // The amount was fixed at 5 while the stack had 5. OK compares it with the bag again, finds 4,
  // and places nothing instead of a smaller amount.
  P().Bag[2].Count = 4;
  d.OkClick();
  EXPECT_FALSE(d.Visible);
  EXPECT_EQ(F().MaterialBagSlots[1], 0);
}

// The choices live in the player's settings file beside the other windows'
// lines, under the player's own id.
TEST_F(CompoundOkTest, ChoicesAreReadAndWrittenInTheSettingsFile) {
  const auto write = [this](const std::string& text) {
    roots_.Write(base::TUserSettings::PathOf(kPlayerId), std::vector<uint8_t>(text.begin(), text.end()));
  };
  const auto read = [this] {
    const auto bytes = roots_.Files().ReadAll(base::TUserSettings::PathOf(kPlayerId));
    // A missing file reads as "(none)", so it cannot be mistaken for an empty one.
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
  };
  struct Case {
    const char* what;
    std::string file;
    bool useMiddle;
    uint8_t level;
  };
  // A file counts only if its User line names this player, 4242; otherwise both choices keep their
  // values from before. A missing or zero high line with middle set to 1 gives level 2, while a
  // high line of 3 is taken even with middle at 0.
  const Case cases[] = {
      {"middle without high selects level 2", "[Compound]\r\nUser=4242\r\nMiddleCompoundUse=1\r\n", true, 2},
      {"high 0 is no level", "[Compound]\r\nUser=4242\r\nMiddleCompoundUse=1\r\nHighCompoundUse=0\r\n", true, 2},
      {"high 3", "[Compound]\r\nUser=4242\r\nMiddleCompoundUse=0\r\nHighCompoundUse=3\r\n", false, 3},
      {"another user is ignored", "[Compound]\r\nUser=99\r\nMiddleCompoundUse=1\r\nHighCompoundUse=3\r\n", false, 0},
      {"no user line is ignored", "[Compound]\r\nMiddleCompoundUse=1\r\n", false, 0},
  };
  // Both skills are learned, the state in which the level picks the request.
  Learn(true, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put back before each load, so that a refused file shows as false and 0 and not as the choice
    // of the case before.
    F().UseMiddle = false;
    F().ChosenLevel = 0;
    write(c.file);
    F().LoadChoices();
    EXPECT_EQ(F().UseMiddle, c.useMiddle);
    EXPECT_EQ(F().ChosenLevel, c.level);
  }

  // No file: a new one names the player and keeps no choice yet.
  (void)roots_.Files().Delete(base::TUserSettings::PathOf(kPlayerId));
  F().UseMiddle = true;
  // ChosenLevel is still 0 here, left so by the last case above.
  F().SaveChoices();
  EXPECT_EQ(read(), "[Compound]\r\nUser=4242\r\n");
  F().ChosenLevel = 3;
  F().SaveChoices();
  EXPECT_EQ(read(), "[Compound]\r\nUser=4242\r\nMiddleCompoundUse=1\r\nHighCompoundUse=3\r\n");
  // Other sections stay as they were.
  write("[System]\r\nMusic=1\r\n");
  F().UseMiddle = false;
  F().ChosenLevel = 2;
  // The file now has no section for this window, so the lines are added after the other section,
  // whose text must stay byte for byte.
  F().SaveChoices();
  EXPECT_EQ(read(), "[System]\r\nMusic=1\r\n[Compound]\r\nMiddleCompoundUse=0\r\nHighCompoundUse=2\r\n");
}

// A result hides its bag slot's icon and is remembered as pending; only one can be pending, so
// whatever replaces or drops it must show the old icon again. Otherwise an item would stay
// invisible in the bag.
TEST_F(CompoundOkTest, RepliesHideTheResultSlotAndClearTheMaterials) {
  Fresh();
  Bag(4, kOre, 1);
  Bag(7, kHerb, 1);
  F().Visible = 1;
  Material(1, kGem);
  // Two records: the first slot's icon shows again before the second takes over.
  net::CompoundResult result{{{kOre, 0, 4}, {kHerb, 0, 7}}};
  // The records are handled in order: slot 4 becomes pending first, then slot 7 replaces it and
  // slot 4 is shown again.
  ASSERT_TRUE(Receive(result.Encode()));
  EXPECT_EQ(F().PendingItem, kHerb);
  EXPECT_EQ(F().PendingSlot, 7);
  EXPECT_TRUE(role_->Slots[4]->Visible);
  EXPECT_FALSE(role_->Slots[7]->Visible);
  EXPECT_EQ(F().MaterialBagSlots[1], 0);
  // A later reply first shows the pending slot again.
  ASSERT_TRUE(Receive(net::CompoundResult{{{kOre, 0, 4}}}.Encode()));
  EXPECT_TRUE(role_->Slots[7]->Visible);
  EXPECT_FALSE(role_->Slots[4]->Visible);
  // Slots outside 1..50 are dropped.
  ASSERT_TRUE(Receive(net::CompoundResult{{{kOre, 0, 51}, {kOre, 0, 0}}}.Encode()));
  // Both records are dropped, but the reply still ends the pending state of slot 4 and brings its
  // icon back.
  EXPECT_EQ(F().PendingSlot, 0);
  EXPECT_TRUE(role_->Slots[4]->Visible);

  // Hidden: nothing but the material slots.
  F().Visible = 0;
  // Bag slot 2 goes into material slot 1, which the first reply had emptied; that is why slot 1 is
  // the one checked below.
  Material(2, kGem);
  ASSERT_TRUE(Receive(net::CompoundResult{{{kOre, 0, 4}}}.Encode()));
  // With the window hidden nothing becomes pending, so the result's icon is not taken out of
  // sight.
  EXPECT_EQ(F().PendingSlot, 0);
  EXPECT_TRUE(role_->Slots[4]->Visible);
  EXPECT_EQ(F().MaterialBagSlots[1], 0);
}

TEST_F(CompoundOkTest, AnInlaidCrystalIsNamedAndItsPieceFliesBack) {
  Fresh();
  Bag(3, kBlade, 1);
  F().Visible = 1;
  // The reply names the bag slot and the crystal. The client writes the crystal into the piece
  // itself and takes the name for the notice from the bag.
  ASSERT_TRUE(Receive(net::CrystalInlaid{3, kCrystal}.Encode()));
  EXPECT_EQ(P().Bag[3].ExtWordB, kCrystal);
  ASSERT_EQ(rec_.Notices.size(), 1u);
  EXPECT_EQ(rec_.Notices[0].Text, B5("魔晶石已經鑲嵌到[ 短刀 ]"));
  EXPECT_EQ(rec_.Notices[0].Ms, 2000);
  EXPECT_EQ(F().PendingItem, kBlade);
  EXPECT_EQ(F().PendingSlot, 3);
  EXPECT_FALSE(role_->Slots[3]->Visible);
  // A slot outside the bag is dropped.
  rec_.Notices.clear();
  // 51 is the first number past the bag; the reply is accepted as a message, but nothing is named.
  ASSERT_TRUE(Receive(net::CrystalInlaid{51, kCrystal}.Encode()));
  EXPECT_TRUE(rec_.Notices.empty());

  // Closed before the answer: the piece is named and stays in sight, also
  // after the window opens again.
  F().Hide();
  Bag(5, kCoat, 1);
  ASSERT_TRUE(Receive(net::CrystalInlaid{5, kCrystal}.Encode()));
  // The inlay is stored whether or not the window is open; only the flight of the piece depends on
  // the window.
  EXPECT_EQ(P().Bag[5].ExtWordB, kCrystal);
  EXPECT_EQ(rec_.Notices.size(), 1u);
  EXPECT_EQ(F().PendingSlot, 0);
  // Opening and closing once more would bring out a leftover pending piece; slot 5 must still be
  // visible afterwards.
  F().Show();
  F().Hide();
  EXPECT_TRUE(role_->Slots[5]->Visible);
}

}  // namespace
}  // namespace crafting::test
