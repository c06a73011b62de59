// The enhancement window: its pages by partner number, the pill counts, the
// OK button it offers, what each OK sends or refuses, the choice that
// follows the worn pieces, and the frames of the flame ring.
#include "crafting/tools/enhance_equip_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bag_tools_fixture.h"
#include "platform/system/random.h"
#include "testkit/golden_image.h"
#include "testkit/widget_harness.h"
#include "widgets/lists/img_list_item.h"

namespace crafting::test {
namespace {

// A tag is the image row times 6 plus the equipment slot, so the player's slot 3 is 0 * 6 + 3.
constexpr int32_t kBladeTag = 3;  // the player's row, slot 3

// The members are public because the case tables' lambdas reach them through an EnhanceTest
// reference, which C++ does not allow for protected members from a derived test.
class EnhanceTest : public BagToolsTest {
 public:
  EnhanceTest() {
    form_ = std::make_unique<TEnhanceEquipForm>();
    P().MainEquip[3] = Worn(kBagBlade);
  }
  ~EnhanceTest() override { form_.reset(); }
  // One frame of the window. The pill counts, the OK button, the shown level and the end of a
  // choice whose piece is gone are brought up to date here, so tests call it before they look at
  // them.
  void Frame() { form_->FramePass(device_); }
  uint8_t& Opened() { return I().Things.ItemOpenedFlag; }
  // The OK button shown, 1..3; 0 for none.
  int32_t ShownOk() const {
    for (int32_t k = 0; k < 3; ++k)
      if (form_->OkButtons[static_cast<size_t>(k)]->Visible) return k + 1;
    return 0;
  }
  // The image rows shown with the owner row of each.
  std::vector<std::pair<int32_t, int32_t>> ShownRows() const {
    // The image of slot 1 stands for its whole row. It shows although the tests here dress only
    // slots 3 and 4, so an empty slot does not hide a row.
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t r = 0; r <= 10; ++r)
      if (const TEnhanceImage* image = form_->EquipImages[static_cast<size_t>(r)][1]; image->Visible)
        out.push_back({r, image->PartnerRow});
    return out;
  }

  std::unique_ptr<TEnhanceEquipForm> form_;
};

TEST_F(EnhanceTest, PagesListThePartnersByNumberSkippingGapsAndMercenaries) {
  struct Partner {
    uint8_t Row;
    int32_t Npc;
    uint8_t Number;
  };
  struct Case {
    const char* What;
    std::vector<Partner> Partners;
    int32_t Page, Pages;
    std::vector<std::pair<int32_t, int32_t>> Shown;  // number (image row) and owner row
    size_t Lines;                                    // the entry list's entries
  };
  // With the player as number 0, six partners make seven lines. A page holds five, so numbers 0 to
  // 4 fill page 1, and 5 and 6 go to page 2.
  std::vector<Partner> six;
  for (uint8_t n = 1; n <= 6; ++n) six.push_back({n, kPartnerA, n});
  // Shown pairs the partner's number with its row among the followers, and the two can differ:
  // partner number 3 in row 2 gives {3, 2}. Lines counts the gaps too, so numbers 0, 1 and 3 need
  // 4 entries.
  const Case cases[] = {
      {"no partners: one page", {}, 1, 1, {{0, 0}}, 1},
      {"a missing number keeps its line empty",
       {{1, kPartnerA, 1}, {2, kPartnerB, 3}},
       1,
       1,
       {{0, 0}, {1, 1}, {3, 2}},
       4},
      {"a mercenary is never listed",
       {{1, kPartnerA, 1}, {2, kMercenary, 2}, {3, kPartnerB, 3}},
       1,
       1,
       {{0, 0}, {1, 1}, {3, 3}},
       4},
      {"an NPC the table lacks ends the page", {{1, kUnknownNpc, 1}, {2, kPartnerB, 2}}, 1, 1, {{0, 0}}, 1},
      {"number 5 opens page 2 at its first line", six, 2, 2, {{5, 5}, {6, 6}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The cases share one fixture, so partners and their count go back to none before each case
    // adds its own.
    for (auto& f : P().Followers) f.reset();
    P().PartnerCount = 0;
    // Each blade's level equals its partner's number, so the count on an image tells whose piece
    // it shows.
    for (const Partner& p : c.Partners) AddPartner(p.Row, p.Npc, p.Number).MainEquip[3] = Worn(kBagBlade, p.Number);
    form_->Show();
    form_->Page = 1;
    Frame();
    // No case has more than two pages, so the second click always meets the last page and must not
    // go past it.
    form_->NextPageClick();
    form_->NextPageClick();
    EXPECT_EQ(form_->Page, c.Pages) << "the arrows stop at the last page";
    form_->Page = c.Page;
    form_->RefreshPage();
    EXPECT_EQ(form_->PageCount, c.Pages);
    EXPECT_EQ(ShownRows(), c.Shown);
    EXPECT_EQ(form_->RowList->Items.size(), c.Lines) << "an entry beside each panel down to the last";
    for (const auto& [number, row] : c.Shown) {
      const TEnhanceImage& image = *form_->EquipImages[static_cast<size_t>(number)][3];
      // The line within the page sets the height: number 3 stands at 67 + 34 * 3 = 169, while
      // number 5 is back at 67 on page 2.
      EXPECT_EQ(image.Y, 67 + 34 * (number % 5)) << number;
      EXPECT_EQ(image.Count, number) << "the count is the piece's enhancement level";
    }
  }
}

TEST_F(EnhanceTest, PillCountsStopAt999AndTheFramePassTellsNothingOfABusyStack) {
  // 21 stacks of 50 are 1050 pills, enough to pass the cap of 999.
  for (int32_t s = 1; s <= 21; ++s) Put(s, kPill, 50);
  Put(22, kPill2, 5);
  items::SetBagBusy(22, 1);
  Put(23, kPill3, 2);
  // This stack is free but its item id is on the closed list, so it counts as 0, as the busy stack
  // in slot 22 does, and the icons of both stay hidden.
  const uint16_t closed[] = {kPill3};
  I().Things.SetClosedItems(closed);
  form_->Show();
  Frame();
  EXPECT_EQ(form_->PillSum(1), 999);
  EXPECT_EQ(form_->PillSum(2), 0);
  EXPECT_EQ(form_->PillSum(3), 0);
  EXPECT_EQ(form_->PillImages[0]->Count, 999);
  EXPECT_TRUE(form_->PillImages[0]->Visible);
  EXPECT_FALSE(form_->PillImages[1]->Visible);
  EXPECT_FALSE(form_->PillImages[2]->Visible);
  // Counting runs in the frame pass, so a notice from there could come back with each frame. The
  // busy stack is reported on the OK click instead.
  EXPECT_TRUE(Notices().empty()) << LastNotice();
}

TEST_F(EnhanceTest, TheOkButtonFollowsHowTheWindowWasOpened) {
  struct Case {
    const char* What;
    uint8_t Opened, Mode;
    std::array<uint8_t, 3> Counts;
    bool Chosen;
    int32_t Ok;
  };
  const Case cases[] = {
      {"opened by 34250: only its OK, though 34267 is there", 1, 2, {0, 3, 5}, true, 2},
      {"opened by 34250 with none left: no OK", 1, 2, {3, 0, 5}, true, 0},
      {"from the role window 34267 comes first", 0, 1, {3, 3, 5}, true, 3},
      {"then 34226", 0, 1, {3, 3, 0}, true, 1},
      {"then 34250", 0, 1, {0, 3, 0}, true, 2},
      {"nothing chosen: no OK", 0, 1, {3, 3, 3}, false, 0},
      {"no pill at all: no OK", 0, 1, {0, 0, 0}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ClearBag();
    // Pill kind k + 1 goes into bag slot k + 1; a count of 0 leaves the slot empty.
    for (size_t k = 0; k < 3; ++k)
      if (c.Counts[k]) Put(static_cast<int32_t>(k + 1), kEnhancePills[k], c.Counts[k]);
    form_->Show();
    form_->SetPillMode(c.Mode);
    form_->RefreshPage();
    if (c.Chosen) form_->EquipClick(kBladeTag);
    // The mark lives in the bag's state, not in the window, so it is set for each case; a 1 left
    // from the first two would spoil the role window cases.
    Opened() = c.Opened;
    Frame();
    EXPECT_EQ(ShownOk(), c.Ok);
  }
}

TEST_F(EnhanceTest, APieceIsRefusedForWhatItIs) {
  struct Case {
    uint16_t Item;
    uint8_t Level;
    const char* Notice;  // nullptr: taken
    int32_t Ms;
  };
  const Case cases[] = {
      {kBagGun, 0, "鎗類武器無法強化", 1000},     {kSword, 0, "該裝備無法強化", 1000},
      {kPartnerPiece, 0, "該裝備無法強化", 1000}, {kSealed, 0, "該裝備無法強化", 1000},
      {kPlainPiece, 0, "該裝備無法強化", 1000},   {kWeakPiece, 0, "該裝備無法強化", 1000},
      {kBagBlade, 10, "長劍已強化至上限", 2000},  {kBagBlade, 9, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Item);
    // Exactly one notice is expected for each refused piece, so those of the case before must go.
    // Level 9 is the last one taken, since one more step reaches the limit of 10.
    rec_.Notices.clear();
    P().MainEquip[3] = Worn(c.Item, c.Level);
    form_->Show();
    form_->RefreshPage();
    form_->EquipClick(kBladeTag);
    EXPECT_EQ(form_->HasChoice(), c.Notice == nullptr);
    if (!c.Notice) continue;
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0].Text, B(c.Notice));
    EXPECT_EQ(Notices()[0].Ms, c.Ms);
  }
}

TEST_F(EnhanceTest, EachOkSendsThePillSlotTheOwnerAndTheSlotOrRefuses) {
  struct Case {
    const char* What;
    std::function<void(EnhanceTest&)> Setup;
    std::function<void(TEnhanceEquipForm&)> Press;
    std::vector<std::string> Sent;
    const char* Notice;
  };
  // Builds the press of one OK button. The body of message 135 is the pill's bag slot, the owner's
  // row (0 for the player) and the equipment slot.
  const auto ok = [](int32_t kind) { return [kind](TEnhanceEquipForm& f) { f.OkClick(kind); }; };
  const Case cases[] = {
      {"OK 1 takes the first usable 34226; a busy stack tells its notice on the click",
       [](EnhanceTest& t) {
         t.Put(4, kPill, 2);
         items::SetBagBusy(4, 1);
         t.Put(7, kPill, 2);
       },
       ok(1),
       {Body(135, {7, 0, 3})},
       "物品合成選取中，無法執行這個動作"},
      {"OK 1 without 34226 goes on with 34250",
       [](EnhanceTest& t) { t.Put(9, kPill2, 1); },
       ok(1),
       {Body(135, {9, 0, 3})},
       nullptr},
      {"the 34226 icon without 34226 sends nothing",
       [](EnhanceTest& t) { t.Put(9, kPill2, 1); },
       [](TEnhanceEquipForm& f) { f.PillClick(1); },
       {},
       nullptr},
      {"an icon click leaves nothing behind for the next OK",
       [](EnhanceTest& t) {
         t.Put(9, kPill2, 1);
         t.Put(10, kPill3, 1);
       },
       [](TEnhanceEquipForm& f) {
         f.PillClick(3);
         // With no 34226 in the bag, OK 1 must fall through to 34250 in slot 9. If the icon click
         // had left its pill behind, slot 10 would go out a second time.
         f.OkClick(1);
       },
       {Body(135, {10, 0, 3}), Body(135, {9, 0, 3})},
       nullptr},
      {"opened by a pill: OK 1 needs 34226 itself",
       [](EnhanceTest& t) {
         t.Put(9, kPill2, 1);
         // With the bag's mark set, the fall from 34226 to 34250 is off, so nothing is sent
         // although slot 9 holds a pill.
         t.Opened() = 1;
       },
       ok(1),
       {},
       nullptr},
      {"a partner's piece goes out with its row",
       [](EnhanceTest& t) {
         t.Put(7, kPill, 1);
         t.AddPartner(2, kPartnerA, 1).MainEquip[4] = Worn(kBagBlade);
         t.form_->RefreshPage();
         // The tag uses the partner's number, 1, while the message carries its row, 2. Equal
         // values would not show the two being mixed up.
         t.form_->EquipClick(1 * 6 + 4);
       },
       ok(1),
       {Body(135, {7, 2, 4})},
       nullptr},
      {"in a fight",
       [](EnhanceTest& t) {
         t.Put(7, kPill, 1);
         t.P().FightState = 1;
       },
       ok(1),
       {},
       "戰鬥中無法使用"},
      {"a piece raised to 10 since it was chosen",
       [](EnhanceTest& t) {
         t.Put(7, kPill, 1);
         // The piece was at level 9 when chosen, so the click accepted it. The limit has to be
         // checked again on OK, after the level has changed.
         t.P().MainEquip[3].ExtByteB = 10;
         t.Frame();
       },
       ok(1),
       {},
       "長劍已強化至上限"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ClearBag();
    Sent().clear();
    rec_.Notices.clear();
    Opened() = 0;
    P().FightState = 0;
    for (auto& f : P().Followers) f.reset();
    P().MainEquip[3] = Worn(kBagBlade, 9);
    form_->Show();
    form_->RefreshPage();
    form_->EquipClick(kBladeTag);
    // Setup runs after the blade is chosen, so it can change the chosen piece, choose another one
    // or set the bag's mark without Show coming in between.
    c.Setup(*this);
    c.Press(*form_);
    EXPECT_EQ(SentItem(135), c.Sent);
    EXPECT_EQ(LastNotice(), c.Notice ? B(c.Notice) : std::string());
    EXPECT_EQ(Opened(), 0) << "the first pill's handler clears the bag's mark";
    // The request must be empty after a refusal as well as after a send, so no later OK finds old
    // data in it.
    EXPECT_TRUE(form_->EnhanceRequest.empty());
  }
}

TEST_F(EnhanceTest, TheChoiceFollowsThePieceAndMarksItsImage) {
  form_->Show();
  form_->RefreshPage();
  form_->EquipClick(kBladeTag);
  ASSERT_TRUE(form_->HasChoice());
  Frame();
  // Only the chosen piece's image carries the mark; its neighbour in slot 4 stays at 0.
  EXPECT_EQ(form_->EquipImages[0][3]->BusyState, kEnhanceChosenMark);
  EXPECT_EQ(form_->EquipImages[0][4]->BusyState, 0);
  P().MainEquip[3].ExtByteB = 6;
  Frame();
  EXPECT_EQ(form_->EnhanceSlot->Count, 6) << "the level shows on the next frame";
  form_->EquipRightClick(kBladeTag + 1);
  EXPECT_TRUE(form_->HasChoice()) << "a right click elsewhere keeps it";
  P().MainEquip[3] = {};
  Frame();
  EXPECT_FALSE(form_->HasChoice()) << "the piece taken off clears the choice";
  // With the piece back in its slot the choice does not return by itself; it takes a new click,
  // which the right click on the same tag then clears.
  P().MainEquip[3] = Worn(kBagBlade);
  form_->RefreshPage();
  form_->EquipClick(kBladeTag);
  form_->EquipRightClick(kBladeTag);
  EXPECT_FALSE(form_->HasChoice());
}

// ---- the flame ring on a small surface -----------------------------------

using testkit::Rgb565;

// Four flame frames, each of its own colour, and a mark.
testkit::SyntheticPicture Strip(int32_t w, int32_t h, uint16_t green) {
  // The red value tells the frame: frames 0 to 3 have 4, 12, 20 and 28. The green value tells the
  // strip, so one pixel shows which flame was drawn and at which frame.
  testkit::SyntheticPicture p{w, 4 * h, std::vector<uint16_t>(static_cast<size_t>(w * 4 * h))};
  for (int32_t y = 0; y < 4 * h; ++y)
    for (int32_t x = 0; x < w; ++x)
      p.Pixels[static_cast<size_t>(y * w + x)] = Rgb565(static_cast<uint16_t>(8 * (y / h) + 4), green, 8);
  return p;
}

class FlameRingTest : public testkit::WidgetFixture {
 protected:
  FlameRingTest() {
    h.AddPicture("PotentialFire1", Strip(16, 26, 10));
    h.AddPicture("PotentialFire2", Strip(8, 14, 50));
    h.AddSolid("Icon_PotentialMark_1", 6, 6, Rgb565(31, 63, 31));
    ring.LoadPictures();
    h.Main.Fill(0);
  }
  std::array<TPoint, 10> Marks() const {
    std::array<TPoint, 10> marks{};
    for (int32_t k = 0; k < 10; ++k) marks[static_cast<size_t>(k)] = {4 + 19 * k, 40};
    return marks;
  }
  // Marks() runs while this member is being initialised, before the constructor's body, so it may
  // use only constants. The marks stand 19 px apart, from x 4 to x 175.
  TFlameRing ring{Marks()};
};

TEST_F(FlameRingTest, EachReachedLevelBurnsAndTheNextFlickersWithASeededPhase) {
  // The fixed seed gives Scatter the same phases on each run; without it the golden image could
  // not match.
  platform::Randomize(17);
  ring.Scatter();
  // Copied before Draw, because Draw steps the counters of the flames it shows. At level 3 these
  // are flames 1 to 3 and the next one, 4; the other six must keep their phase.
  const std::array<uint8_t, 12> before = ring.FlameFrame;
  ring.Draw(h.Pictures(), {0, 0}, 3);
  EXPECT_EQ(testkit::CompareWithGolden("flame_ring_level3", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()),
            "");
  for (size_t k = 1; k <= 10; ++k)
    EXPECT_EQ(ring.FlameFrame[k], k <= 4 ? (before[k] + 1) % 12 : before[k]) << "only the drawn flames step, " << k;
  // Counter c shows frame c / 3; 11 steps back to 0.
  ring.FlameFrame[1] = 11;
  // Counter 5 shows frame 5 / 3 = 1, red 12, and counter 11 shows frame 3, red 28. Drawing uses
  // the old value and steps afterwards, so counter 1 ends at 0.
  ring.FlameFrame[2] = 5;
  h.Main.Fill(0);
  ring.Draw(h.Pictures(), {0, 0}, 2);
  // The sample is the middle of a 16 x 26 flame whose corner lies 2 px right of and 11 px above
  // its mark: (14, 42). The 6 px mark ends at x 9 and cannot cover it.
  EXPECT_EQ(h.Main.At(4 + 2 + 8, 40 - 11 + 13), Rgb565(8 * 3 + 4, 10, 8));
  EXPECT_EQ(h.Main.At(4 + 19 + 2 + 8, 40 - 11 + 13), Rgb565(8 * 1 + 4, 10, 8));
  EXPECT_EQ(ring.FlameFrame[1], 0);
  // A level above 10 burns the ten marks, and no more.
  h.Main.Fill(0);
  // Levels 11 and 12 have no mark in the array of ten, so the loop must end at the tenth, whose
  // corner is at x 4 + 19 * 9 = 175.
  ring.Draw(h.Pictures(), {0, 0}, 12);
  EXPECT_EQ(h.Main.At(4 + 19 * 9, 40), Rgb565(31, 63, 31));
}

}  // namespace
}  // namespace crafting::test
