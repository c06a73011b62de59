// Recolouring: the dye decides the part and whose look, the digits stay in
// 0..9 with bars of 14 px a digit, OK sends the player's 23/38 or the
// partner's 23/150, and the partner arrows go round the special partners.
#include "crafting/tools/change_color_form.h"

#include <gtest/gtest.h>

#include "actors/persons/follow_npc.h"
#include "testkit/bytes.h"
#include "viewer_fixture.h"

namespace crafting {
namespace {

using testkit::Bytes;
using testkit::Rgb565;

enum : uint16_t {
  kHairDye = 30501,  // type 56
  kSkinDye = 30502,  // type 57
  kEyeDye = 30503,   // type 102
  // Both partner dyes sit in the table under a type that means another part for the player's dyes:
  // 34258 has type 57, the skin dye's, yet must open part 1, hair. Choosing by type first would
  // open the wrong part.
  kPartnerHairDye = 34258,
  kPartnerEyeDye = 34257,
};
constexpr uint8_t kDyeSlot = 9;
constexpr uint16_t kBarColour = Rgb565(31, 0, 0);

class ChangeColorTest : public test::ViewerTest {
 protected:
  ChangeColorTest() {
    LoadTables({{.Id = kHairDye, .NameUtf8 = "染髮劑", .Type = 56},
                {.Id = kSkinDye, .NameUtf8 = "膚色劑", .Type = 57},
                {.Id = kEyeDye, .NameUtf8 = "眼色劑", .Type = 102},
                // A partner dye of a dye type: the id decides.
                {.Id = kPartnerHairDye, .NameUtf8 = "夥伴染髮劑", .Type = 57},
                {.Id = kPartnerEyeDye, .NameUtf8 = "夥伴眼色劑", .Type = 56}},
               {}, {});
    h.AddSolid("Form_ChangeColor_1", 259, 323, Rgb565(2, 4, 2));
    h.AddSolid("Color_R", 126, 15, kBarColour);
    form_ = new TVX_ChangeColorForm;
    h.UI.Register(form_);
    // Hair digits 4, 0 and 9 put one bar in mid-range and the other two at the ends, so a single
    // Lower(2) or Raise(3) already meets a limit.
    P().LookPattern[3] = 4;  // hair
    P().LookPattern[4] = 0;
    P().LookPattern[5] = 9;
    P().LookPattern[39] = 2;  // eyes
  }
  actors::TFollowNpc& AddPartner(uint8_t row, int32_t npcId, uint8_t eyes) {
    auto& f = P().Followers[row];
    f = std::make_unique<actors::TFollowNpc>(-1, 0);
    f->Present = 1;
    f->Id = npcId;
    f->LookPattern[39] = eyes;
    return *f;
  }
  // Puts one dye in slot 9 and uses it. A use while the window is open closes it, so a test that
  // wants it open again must close it first.
  void UseDye(uint16_t id) {
    P().Bag[kDyeSlot] = actors::TThing(kDyeSlot);
    P().Bag[kDyeSlot].ItemId = id;
    P().Bag[kDyeSlot].Count = 1;
    tools_.OpenDyeWindow(kDyeSlot, 1);
  }
  // The width of the red bar's run on the drawn window.
  int32_t RedBarWidth() {
    h.Frame();
    const TPoint at = form_->GetScreenPos();
    // Counts bar-coloured pixels to the right from x 82 along row 7, the middle of the 15 px high
    // bar. The limit of 200 lies above the full 126 px and keeps the loop finite.
    int32_t w = 0;
    while (w < 200 && h.Main.At(at.X + 82 + w, at.Y + 184 + 7) == kBarColour) ++w;
    return w;
  }

  TVX_ChangeColorForm* form_ = nullptr;
};

TEST_F(ChangeColorTest, TheDyeChoosesThePartAndWhoseLook) {
  struct Case {
    uint16_t dye;
    int32_t part;
    uint8_t partner;
  };
  const Case cases[] = {
      {kHairDye, 1, 0}, {kSkinDye, 2, 0}, {kEyeDye, 3, 0}, {kPartnerHairDye, 1, 1}, {kPartnerEyeDye, 3, 1}};
  // Partner dyes need a special partner present to open the window; the player's own dyes must
  // still give PartnerMode 0 with one there.
  AddPartner(4, 12002, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dye);
    UseDye(c.dye);
    ASSERT_TRUE(form_->Visible);
    EXPECT_EQ(form_->Part, c.part);
    EXPECT_EQ(form_->PartnerMode, c.partner);
    EXPECT_EQ(form_->ItemSlot, kDyeSlot);
    EXPECT_EQ(form_->PrevButton->Visible, c.partner);
    UseDye(c.dye);  // used again: the window closes
    EXPECT_FALSE(form_->Visible);
  }
}

TEST_F(ChangeColorTest, DigitsStopAt0And9AndTheBarsGrow14PxADigit) {
  UseDye(kHairDye);
  // The digits count from 1 and entry 0 stays 0. Digit 4 makes a bar of 4 * 14 = 56 px, digit 9
  // one of 126 px, the whole width of Color_R.
  EXPECT_EQ(form_->Levels, (std::array<int32_t, 4>{0, 4, 0, 9}));
  EXPECT_EQ(RedBarWidth(), 56);
  form_->Lower(2);
  form_->Raise(3);
  EXPECT_EQ(form_->Levels, (std::array<int32_t, 4>{0, 4, 0, 9})) << "0 and 9 are the ends";
  for (int i = 0; i < 6; ++i) form_->Raise(1);
  EXPECT_EQ(form_->Levels[1], 9);
  EXPECT_EQ(RedBarWidth(), 126);
  for (int i = 0; i < 12; ++i) form_->Lower(1);
  EXPECT_EQ(form_->Levels[1], 0);
  EXPECT_EQ(RedBarWidth(), 0);
  EXPECT_EQ(form_->Previews[0]->LookPattern[3], 0) << "both previews follow";
  EXPECT_EQ(form_->Previews[1]->LookPattern[3], 0);
  EXPECT_EQ(P().LookPattern[3], 4) << "the player's own look waits for the server";
  form_->Restore();
  EXPECT_EQ(form_->Levels, (std::array<int32_t, 4>{0, 4, 0, 9}));
  EXPECT_EQ(form_->Previews[1]->LookPattern[3], 4);
}

TEST_F(ChangeColorTest, OnlyOkSendsThePlayersOrThePartnersDigits) {
  UseDye(kHairDye);
  form_->Raise(2);
  form_->CloseButton->OnClick();
  EXPECT_TRUE(Sent().empty());
  UseDye(kHairDye);
  // Closing dropped the earlier raise, so the digits start again at 4, 0, 9 and this raise gives
  // 1; a kept change would give 2 in the message.
  form_->Raise(2);
  EXPECT_EQ(tools_.ColorRequest().Values, (std::array<uint8_t, 4>{kDyeSlot, 4, 1, 9})) << "what the hair window sends";
  form_->Apply();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 38, kDyeSlot, 4, 1, 9})});
  EXPECT_FALSE(form_->Visible);

  Sent().clear();
  AddPartner(3, 12009, 7);
  UseDye(kPartnerEyeDye);
  // The partner's first eye digit goes from 7 to 6. Its message carries the dye's slot, the three
  // digits and, last, the partner's row 3.
  form_->Lower(1);
  form_->Apply();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 150, kDyeSlot, 6, 0, 0, 3})});
}

TEST_F(ChangeColorTest, APartnerDyeNeedsASpecialPartner) {
  AddPartner(2, 13001, 1);  // an ordinary partner
  UseDye(kPartnerEyeDye);
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(LastNotice(), B("沒有可改變顏色的夥伴!"));
}

TEST_F(ChangeColorTest, ThePartnerArrowsGoRoundTheSpecialPartners) {
  AddPartner(2, 12004, 1);
  UseDye(kPartnerEyeDye);
  EXPECT_EQ(form_->PartnerRow, 2);
  form_->NextPartner();
  form_->PreviousPartner();
  EXPECT_EQ(form_->PartnerRow, 2) << "one special partner stays";
  AddPartner(5, 13001, 3);  // not special
  AddPartner(9, 12028, 8);
  // The walk from row 2 passes the empty rows and the ordinary partner in row 5, stops at row 9
  // and loads that partner's eye digit, 8.
  form_->NextPartner();
  EXPECT_EQ(form_->PartnerRow, 9);
  EXPECT_EQ(form_->Levels[1], 8);
  form_->NextPartner();
  EXPECT_EQ(form_->PartnerRow, 2) << "past 10 it starts at 1";
  form_->PreviousPartner();
  EXPECT_EQ(form_->PartnerRow, 9) << "below 1 it starts at 10";
}

}  // namespace
}  // namespace crafting
