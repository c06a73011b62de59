// The small partner panel's level and gauges on the headless surface: the
// share rounds up (exactly, in whole numbers) and the width down, a maximum
// of 0 stops the panel at that gauge with one log line however many frames
// it lasts, and a slot or bed partner out of range draws nothing.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/service.h"
#include "platform/system/log.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/player.h"
#include "seams/housing_goods.h"
#include "testkit/golden_image.h"
#include "testkit/local_player_maker.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"
#include "widgets/windows/form.h"

namespace player {
namespace {

constexpr uint16_t kBack = 0x0841;
// With a fill of 100 pixels, a gauge's width in pixels equals its percentage, so the expected
// widths below can be read as percents.
constexpr int32_t kFillW = 100;

testkit::SyntheticPicture Flat(int32_t w, int32_t h, uint16_t colour) {
  return {w, h, std::vector<uint16_t>(static_cast<size_t>(w * h), colour)};
}

// Ten digit cells of 5 x 6, digit d drawn as d + 1 lit pixels on its top row.
testkit::SyntheticPicture Digits(uint16_t colour) {
  testkit::SyntheticPicture p = Flat(5, 60, 0);
  // A cell is five pixels wide, so digits 4 to 9 all show a full run of 5 and a run tells apart
  // just 0 to 3. Digit 2, for instance, starts at pixel 2 * 30 = 60 and lights three pixels.
  for (int32_t d = 0; d < 10; ++d)
    for (int32_t i = 0; i <= d && i < 5; ++i) p.Pixels[static_cast<size_t>(d * 6 * 5 + i)] = colour;
  return p;
}

const uint16_t kHpFill = testkit::Rgb565(31, 0, 0), kSpFill = testkit::Rgb565(0, 0, 31),
               kCaption = testkit::Rgb565(31, 63, 31), kFrame = testkit::Rgb565(10, 20, 10),
               kDigit = testkit::Rgb565(31, 63, 0);

// The bed window's bed: its entries' partner numbers and the records.
struct Bed final : seams::HousingGoods {
  // A slot past the end of Numbers has no partner, which is a different answer from an entry
  // holding 0.
  std::optional<uint8_t> BedPartnerNumber(uint8_t slot) override {
    return slot < Numbers.size() ? std::optional<uint8_t>(Numbers[slot]) : std::nullopt;
  }
  // Reads goes up before the range check, so even a refused number leaves a trace. A count of 0
  // therefore proves that the panel never asked.
  std::optional<std::array<uint8_t, 120>> BedPartnerRecord(uint8_t number) override {
    ++Reads;
    return number <= 6 ? std::optional(Records[number]) : std::nullopt;
  }
  std::vector<uint8_t> Numbers;
  // Seven records, so that a partner number from 0 to 6 is the index itself.
  std::array<std::array<uint8_t, 120>, 7> Records{};
  int Reads = 0;
};

// Each test draws one panel, placed at 10,10 in a plain 200 x 150 host, for the partner in row 1.
// Tests change the follower's numbers or the panel's settings, run a frame and then count pixels
// by colour; each part has its own flat colour so that a count names the part.
class MiniPetInfoTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    h.Background = kBack;
    h.AddPicture("Word_Hp_1", Flat(12, 6, kCaption));
    h.AddPicture("Word_Sp_1", Flat(12, 6, kCaption));
    h.AddPicture("Word_Lv_1", Flat(14, 6, kCaption));
    // A frame is two pixels wider and two higher than its fill, which leaves a border of one pixel
    // around it. That is why the tests find the frame at kOx + 13 and the fill at kOx + 14.
    h.AddPicture("Pet_Frame_Hp", Flat(kFillW + 2, 6, kFrame));
    h.AddPicture("Pet_Frame_Sp", Flat(kFillW + 2, 6, kFrame));
    h.AddPicture("Pet_Bmp_Hp", Flat(kFillW, 4, kHpFill));
    h.AddPicture("Pet_Bmp_Sp", Flat(kFillW, 4, kSpFill));
    h.AddPicture("Pet_Num_Lv_White_1", Digits(kDigit));
    h.AddPicture("Pet_Num_Lv_Black_1", Digits(testkit::Rgb565(4, 4, 4)));
    host = new widgets::TQo_FixedForm;
    host->SetPos(0, 0);
    host->SetSize(200, 150);
    panel = new TWy_MiniPetInfo(host);
    panel->SetPos(10, 10);
    panel->PartnerRow = 1;
    h.UI.Register(host);
    host->Show();
    // The row has to be occupied before Partner writes to its follower, whose pointer is used
    // without a check.
    Me().SetPartnerRow(1, kUnknownNpc);
    Partner(120, 1000, 30, 60, 7);
  }
  TPlayer& Me() { return maker.Player(); }
  // Writes the follower's fields directly, past any message handling. Values are narrowed to 16
  // bits, and the level to 8, so a test must stay within those ranges.
  void Partner(int hp, int maxHp, int sp, int maxSp, int level) {
    actors::TFollowNpc& f = *Me().PartnerFollower(1);
    f.Id = kUnknownNpc;  // without an NPC table the row keeps no id of its own
    f.Hp = static_cast<uint16_t>(hp), f.MaxHp = static_cast<uint16_t>(maxHp);
    f.Sp = static_cast<uint16_t>(sp), f.MaxSp = static_cast<uint16_t>(maxSp);
    f.Level = static_cast<uint8_t>(level);
    f.Lives = 1;
  }
  // Pixels of a colour in the row y from x on, counted until another colour.
  int32_t RunOf(uint16_t colour, int32_t x, int32_t y) const {
    // Gives 0 when the first pixel already differs, and stops at the surface's right edge.
    int32_t n = 0;
    while (x + n < h.Main.Width() && h.Main.At(x + n, y) == colour) ++n;
    return n;
  }
  // Searches the whole surface, so a count of 0 shows that the part was drawn nowhere, not just
  // that it is missing from its usual place.
  int32_t Count(uint16_t colour) const {
    int32_t n = 0;
    for (int32_t y = 0; y < h.Main.Height(); ++y)
      for (int32_t x = 0; x < h.Main.Width(); ++x) n += h.Main.At(x, y) == colour ? 1 : 0;
    return n;
  }

  static constexpr uint32_t kUnknownNpc = 60001;  // no NPC table: no figure
  testkit::LocalPlayerMaker maker;
  widgets::TQo_FixedForm* host = nullptr;
  TWy_MiniPetInfo* panel = nullptr;
  // The information origin and the fills' rows.
  static constexpr int32_t kOx = 35, kOy = 10, kHpRow = kOy + 12, kSpRow = kOy + 20;
};

TEST_F(MiniPetInfoTest, LevelCaptionsAndGauges) {
  Partner(1000, 1000, 30, 60, 100);
  h.Frame();
  EXPECT_EQ(testkit::CompareWithGolden("mini_pet_info", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()), "");
  // Level 100: digits 1, 0, 0 five pixels apart.
  EXPECT_EQ(RunOf(kDigit, kOx + 17, kOy + 2), 2);
  EXPECT_EQ(RunOf(kDigit, kOx + 22, kOy + 2), 1);
  EXPECT_EQ(RunOf(kDigit, kOx + 27, kOy + 2), 1);
  EXPECT_EQ(RunOf(kHpFill, kOx + 14, kHpRow), kFillW);
  // 30 of 60 is 50 percent, hence half of the fill.
  EXPECT_EQ(RunOf(kSpFill, kOx + 14, kSpRow), kFillW / 2);
}

TEST_F(MiniPetInfoTest, TheShareRoundsUpAndTheWidthDown) {
  struct Case {
    int Hp, Max, Width;
  };
  // 333 of 1000 is 33.3 percent and 1 of 3 is 33.33, so both round up to 34, and 1 of 1000 still
  // shows one pixel. 1500 of 1000 is held at 100. 55 of 100 and 7 of 50 are exact shares: in
  // floating point 0.55 * 100 comes out slightly above 55, and rounding that up would give 56.
  for (const Case& c : std::vector<Case>{{1000, 1000, 100},
                                         {0, 1000, 0},
                                         {1500, 1000, 100},
                                         {1, 1000, 1},
                                         {333, 1000, 34},
                                         {1, 3, 34},
                                         {55, 100, 55},
                                         {7, 50, 14}}) {
    // SP stays at 1 of 1, since a maximum of 0 would stop the panel and log a fault.
    Partner(c.Hp, c.Max, 1, 1, 5);
    h.Frame();
    EXPECT_EQ(RunOf(kHpFill, kOx + 14, kHpRow), c.Width) << c.Hp << "/" << c.Max;
  }
}

TEST_F(MiniPetInfoTest, AMaximumOfZeroStopsThePanelAtThatGauge) {
  Partner(10, 0, 5, 10, 5);
  std::vector<std::string> log;
  // The sink holds a reference to the local vector, so it has to be taken out again before the
  // test returns.
  platform::SetLogSink([&log](platform::LogLevel, const std::string& line) { log.push_back(line); });
  for (int frame = 0; frame < 3; ++frame) h.Frame();
  platform::SetLogSink({});
  EXPECT_EQ(log.size(), 1u) << "one line while the fault repeats, not one a frame";
  EXPECT_EQ(Count(kHpFill), 0);
  EXPECT_EQ(Count(kSpFill), 0) << "everything after the HP gauge is missing";
  EXPECT_EQ(RunOf(kFrame, kOx + 13, kOy + 11), kFillW + 2) << "the HP frame is drawn before the gauge";
  // 102 * 6 = 612 pixels is exactly one uncovered frame: nothing was filled over the HP frame, and
  // the SP frame was not reached.
  EXPECT_EQ(Count(kFrame), (kFillW + 2) * 6);

  // With a valid HP maximum the panel gets past the first gauge again, so an earlier fault does
  // not keep it shut.
  Partner(10, 10, 5, 0, 5);
  h.Frame();
  EXPECT_EQ(RunOf(kHpFill, kOx + 14, kHpRow), kFillW);
  EXPECT_EQ(Count(kSpFill), 0);
  // Two frames are 1224 pixels, and the HP fill covers 100 * 4 of them, leaving 824. The SP frame
  // is whole because the panel stops before its fill.
  EXPECT_EQ(Count(kFrame), (kFillW + 2) * 6 * 2 - kFillW * 4) << "both frames, the HP fill over its own";
}

TEST_F(MiniPetInfoTest, EmptyOrOutOfRangeSlotsAndFigureOnlyPanelsDrawNoInformation) {
  struct Case {
    const char* Name;
    uint8_t Kind, Slot;
    TPoint Info;
  };
  // Each case spoils one setting and keeps the others valid. An offset of 25,0 is the one that
  // shows information, and slot 1 holds the partner from SetUp, so in the last two cases the zero
  // offset or the table number alone must keep the panel empty.
  for (const Case& c : std::vector<Case>{{"empty row", 0, 2, {25, 0}},
                                         {"row out of range", 0, 11, {25, 0}},
                                         {"inn slot out of range", 2, 200, {25, 0}},
                                         {"figure only", 0, 1, {0, 0}},
                                         {"a table no host picks", 4, 1, {25, 0}}}) {
    panel->SourceKind = c.Kind;
    panel->PartnerRow = c.Slot;
    panel->InfoOffset = c.Info;
    h.Frame();
    EXPECT_EQ(Count(kCaption), 0) << c.Name;
    EXPECT_EQ(Count(kFrame), 0) << c.Name;
  }
}

TEST_F(MiniPetInfoTest, BedPartnersAboveSixAreNotRead) {
  Bed bed;
  // Declared after the bed, so the service is withdrawn before the bed is destroyed.
  base::ScopedService<seams::HousingGoods> scope{bed};
  // The panel's row indexes this list from 0: row 1 gives partner 7, which is out of range, and
  // row 2 gives partner 2.
  bed.Numbers = {0, 7, 2};
  bed.Records[2][0] = 0x34, bed.Records[2][1] = 0x12;  // NPC 0x1234
  bed.Records[2][27] = 9;                              // level
  panel->SourceKind = 3;
  panel->PartnerRow = 1;
  h.Frame();
  EXPECT_EQ(bed.Reads, 0) << "partner 7 ends the panel before its record";
  EXPECT_EQ(Count(kCaption), 0);
  // Partner 2: its maxima come from the formulas, which are empty here (0),
  // so the panel stops at the HP gauge after the level.
  panel->PartnerRow = 2;
  h.Frame();
  // The count covers both frames, so this single read belongs to partner 2.
  EXPECT_EQ(bed.Reads, 1);
  EXPECT_EQ(RunOf(kDigit, kOx + 17, kOy + 2), 5) << "the digit 9's cell";
  EXPECT_EQ(Count(kHpFill), 0);
}

TEST_F(MiniPetInfoTest, LevelDigitColours) {
  const int32_t white = widgets::PictureDatabase()->GetPicIndex("Pet_Num_Lv_White_1");
  const int32_t black = widgets::PictureDatabase()->GetPicIndex("Pet_Num_Lv_Black_1");
  EXPECT_EQ(panel->PanelElements[8].Picture, white);
  panel->SetLevelDigits(1);
  EXPECT_EQ(panel->PanelElements[8].Picture, black);
  // Tried while black is set, so that falling back to the white default would be noticed.
  panel->SetLevelDigits(2);
  EXPECT_EQ(panel->PanelElements[8].Picture, black) << "other values change nothing";
  panel->SetLevelDigits(0);
  EXPECT_EQ(panel->PanelElements[8].Picture, white);
}

}  // namespace
}  // namespace player
