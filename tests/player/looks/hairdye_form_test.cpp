// The hair and skin colour window (no Part opens it, so it is driven here):
// the digits' bounds and the look-pattern bytes each mode touches, the bars'
// widths, the zoom switch, and OK sending the colour-change window's body.
#include "player/looks/hairdye_form.h"

#include "character_windows_fixture.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "testkit/effect_pictures.h"

namespace player::test {
namespace {

using testkit::Rgb565;

constexpr uint16_t kBar = Rgb565(31, 10, 10), kFace = Rgb565(3, 6, 9), kElement = Rgb565(2, 40, 2);

class HairDyeTest : public CharacterWindowTest {
 protected:
  HairDyeTest() {
    h_.AddSolid("form_module", 200, 180, kFace);
    for (const char* bar : {"icon_05", "icon_06", "icon_07"}) h_.AddSolid(bar, 109, 16, kBar);
    h_.AddSolid("btn_Element2", 28, 84, kElement);
    h_.Background = Rgb565(1, 1, 1);
    form = new Thairdye_Form1;
    h_.UI.Register(form);
    for (int b = 0; b < 45; ++b) Me().LookPattern[static_cast<size_t>(b)] = static_cast<uint8_t>(b % 10);
  }
  // The bar of digit d (1..3) as drawn: its lit width on the row it stands on.
  int32_t BarPixels(int d) const {
    int32_t n = 0;
    for (int32_t x = 0; x < 150; ++x) n += h_.Main.At(form->X + 72 + x, form->Y + 240 + 30 * (d - 1) + 4) == kBar;
    return n;
  }
  Thairdye_Form1* form = nullptr;
};

TEST_F(HairDyeTest, SkinDigitsChangeBytesSixToEightOnlyAndStayWithinZeroToNine) {
  form->Mode = kSkinMode;
  form->Show();
  EXPECT_EQ(form->Digits, (std::array<int32_t, 4>{0, 6, 7, 8}));
  const actors::TLookPattern before = form->Holder->Preview->LookPattern;
  form->DigitButtons[2]->OnClick();                              // digit 1 up: 6 -> 7
  form->DigitButtons[3]->OnClick();                              // digit 2 down: 7 -> 6
  for (int n = 0; n < 5; ++n) form->DigitButtons[6]->OnClick();  // digit 3 up from 8: stops at 9
  const auto& after = form->Holder->Preview->LookPattern;
  EXPECT_EQ(form->Digits, (std::array<int32_t, 4>{0, 7, 6, 9}));
  for (size_t b = 0; b < after.size(); ++b) {
    SCOPED_TRACE(b);
    if (b >= 6 && b <= 8) continue;
    EXPECT_EQ(after[b], before[b]);
  }
  EXPECT_EQ((std::vector<uint8_t>{after[6], after[7], after[8]}), (std::vector<uint8_t>{7, 6, 9}));
  // The player's own look is untouched until the server answers.
  EXPECT_EQ(Me().LookPattern[6], 6);
  // Hair: bytes 3..5; at 0 the minus keeps 0.
  form->Mode = kHairMode;
  Me().LookPattern[3] = 0;
  form->Show();
  form->DigitButtons[1]->OnClick();
  EXPECT_EQ(form->Digits[1], 0);
  EXPECT_EQ(form->Holder->Preview->LookPattern[3], 0);
  EXPECT_EQ(form->Holder->Preview->LookPattern[6], 6);
}

TEST_F(HairDyeTest, ABarIsOnePixelAtZeroAndOneHundredAndNineAtNine) {
  EXPECT_EQ(Thairdye_Form1::BarWidth(0), 1);
  EXPECT_EQ(Thairdye_Form1::BarWidth(9), 109);
  form->Mode = kHairMode;
  Me().LookPattern[3] = 0, Me().LookPattern[4] = 9, Me().LookPattern[5] = 4;
  form->Show();
  h_.Frame();
  EXPECT_EQ(BarPixels(1), 1);
  EXPECT_EQ(BarPixels(2), 109);
  EXPECT_EQ(BarPixels(3), 4 * 108 / 9 + 1);
}

TEST_F(HairDyeTest, ZoomShowsTheHeadOrTheTurningFigureAndOkSendsTheColourBody) {
  EXPECT_TRUE(form->Zoom);
  EXPECT_EQ(form->Holder->Visible, 0);
  form->ZoomClick();
  EXPECT_FALSE(form->Zoom);
  EXPECT_EQ(form->Holder->Visible, 1);
  // Turning backwards one facing every 200 ms.
  form->Show();
  const uint8_t facing = form->Holder->Preview->ActionRow & 7;
  Advance(201);
  h_.Frame();
  EXPECT_EQ(form->Holder->Preview->ActionRow & 7, (facing + 7) & 7);
  h_.Frame();
  EXPECT_EQ(form->Holder->Preview->ActionRow & 7, (facing + 7) & 7);
  near.Colour.Values = {12, 3, 4, 5};
  form->OkClick();
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Bytes({23, 38, 12, 3, 4, 5})}));
  EXPECT_EQ(form->Visible, 0);
}

// The preview copies the player's level and element: the window drew level 0
// and no element.
TEST_F(HairDyeTest, ThePreviewsLevelIsDrawnInDigitsAndItsElementIconBesideIt) {
  // Ten digit cells of 8 x 10, each of its own colour, as the number styles read them.
  testkit::SyntheticPicture digits{8, 100, std::vector<uint16_t>(800)};
  for (int32_t d = 0; d < 10; ++d) std::fill_n(digits.Pixels.begin() + d * 80, 80, testkit::CellPixel(0, d));
  h_.AddPicture("Num_White3_2", digits);
  media::TDrawNumber numbers(h_.Pictures());
  numbers.LoadNumberSprites();
  media::TDrawNumber* const kept = media::EffectObjects().Numbers;
  media::EffectObjects().Numbers = &numbers;
  Me().Attr24 = 2;
  form->Mode = kHairMode;
  form->Show();
  h_.Frame();
  media::EffectObjects().Numbers = kept;
  EXPECT_EQ(h_.Main.At(form->X + 170, form->Y + 70), kElement);
  std::string shown;
  for (int32_t x = form->X + 30; x < form->X + 120; ++x)
    for (int32_t d = 0; d < 10; ++d)
      if (h_.Main.At(x, form->Y + 71) == testkit::CellPixel(0, d) &&
          (shown.empty() || h_.Main.At(x - 1, form->Y + 71) != testkit::CellPixel(0, d)))
        shown += char('0' + d);
  EXPECT_EQ(shown, "40");
}

}  // namespace
}  // namespace player::test
