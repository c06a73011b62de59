/*
 * Checks the drawing helpers pixel by pixel in a small 16-bit buffer, then the item, rate,
 * duration and character helpers by their results. Pictures are written as bitmaps into a picture
 * database, which draws into the buffer. Expected colours are read back from that database, so the
 * tests do not depend on how a colour is reduced to 16 bits. Item tests add a loaded item table
 * and a player object installed as two services, because some helpers ask for the player's body
 * and attributes through them.
 */
#include "gamedb/screen/draw_helpers.h"

#include <gtest/gtest.h>

#include <array>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/items/item_description.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "platform/system/clock.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"
#include "table_test_support.h"
#include "testkit/bmp_writer.h"
#include "testkit/table_writer.h"

namespace gamedb {
namespace {

using gamedb_test::B5;
// Not 0, so a pixel left alone can be told from one painted black.
constexpr uint16_t kBackground = 0x0841;

// Pictures registered in a database that draws into a small buffer.
class DrawTest : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 80, kH = 24;

  DrawTest() {
    // The database keeps drawing through this raw pointer, so buffer_ must not reallocate. The
    // tests reset it with assign at the same size, which keeps the storage. The pitch is in bytes,
    // two for each pixel.
    pictures_.SetBackBuffer(buffer_.data());
    pictures_.SetDXDraw({buffer_.data(), kW, kH, kW * 2, {}});
  }

  // A picture whose pixel (x, y) has the colour colourAt(x, y) (never black,
  // which is the key).
  template <class ColourAt>
  int32_t AddPicture(const std::string& name, int32_t w, int32_t h, ColourAt colourAt) {
    // Pixels are pushed row by row from the top, the order in which colourAt numbers them.
    testkit::BmpImage image{w, h, {}};
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) image.Pixels.push_back(colourAt(x, y));
    EXPECT_TRUE(pictures_.AddFromStream(testkit::WriteBmp(image), name, "", 0, 1));
    return pictures_.FindPicName(name);
  }
  // Gives the colour as the database stored it, after the reduction to 16 bits and any change made
  // on loading.
  uint16_t PicturePixel(int32_t index, int32_t x, int32_t y) {
    return media::GetPicPixels(pictures_, index)[y * pictures_.GetPicWidth(index) + x];
  }
  uint16_t& At(int32_t x, int32_t y) { return buffer_[static_cast<size_t>(y * kW + x)]; }
  // Every pixel of row y, as runs of (length, colour) from x = 0.
  void ExpectRow(int32_t y, const std::vector<std::pair<int32_t, uint16_t>>& runs) {
    // The first pass makes sure the runs fit the row, because At does not check x and would run on
    // into the next row. Pixels after the last run must be background, so an empty list means that
    // nothing was drawn in the row.
    int32_t x = 0;
    for (auto [length, colour] : runs) ASSERT_LE(x += length, kW);
    x = 0;
    for (auto [length, colour] : runs)
      for (int32_t i = 0; i < length; ++i, ++x) EXPECT_EQ(At(x, y), colour) << "x " << x << " y " << y;
    for (; x < kW; ++x) EXPECT_EQ(At(x, y), kBackground) << "x " << x << " y " << y;
  }

  std::vector<uint16_t> buffer_ = std::vector<uint16_t>(kW * kH, kBackground);
  gamedb_test::DataDir dir_;
  // Built after buffer_ and dir_, which it uses, and before helpers_, which refers to it.
  media::TQo_CachePicDB pictures_{dir_.Files()};
  TDrawHelpers helpers_{pictures_};
};

// Neighbouring cells differ by 8 in the first component, which survives a cut to five bits, so
// each cell keeps its own colour. The constant 64 keeps the result from being black, which would
// count as transparent.
testkit::BmpColor CellColour(int32_t cell) {
  return {static_cast<uint8_t>(16 + 8 * cell), static_cast<uint8_t>(200 - 12 * cell), 64};
}

TEST_F(DrawTest, MainInfoValueAdvancesByTheCellHeightLessFour) {
  // 3 x 7 cells: digits 3 apart, the sign after one empty place.
  const int32_t strip = AddPicture("Num_MainInfo", 3, 77, [](int32_t, int32_t y) { return CellColour(y / 7); });
  const auto c = [&](int32_t cell) { return PicturePixel(strip, 0, cell * 7); };
  // The advance is 7 - 4 = 3, so the digits of 205 start at x 1, 4 and 7. Place 10 stays empty and
  // the sign starts at 13. Rows 2 to 8 are painted.
  helpers_.DrawMainInfoValue(1, 2, 205, true);
  EXPECT_EQ(At(0, 2), kBackground);
  for (int32_t y = 2; y < 9; ++y)
    ExpectRow(y, {{1, kBackground}, {3, c(2)}, {3, c(0)}, {3, c(5)}, {3, kBackground}, {3, c(10)}});
  ExpectRow(9, {});
  ExpectRow(1, {});

  buffer_.assign(buffer_.size(), kBackground);
  // Without the flag no sign follows the digit. A negative value draws nothing, not even the sign.
  helpers_.DrawMainInfoValue(0, 0, 7, false);
  helpers_.DrawMainInfoValue(0, 10, -7, true);
  ExpectRow(0, {{3, c(7)}});
  ExpectRow(10, {});
}

TEST_F(DrawTest, MainInfoNumberCutsItsSeparatorFromCell11) {
  // 7 x 2 cells with a twelfth cell below the sign: digits 3 apart, later
  // ones drawn over the earlier.
  const int32_t strip = AddPicture("Num_MainInfo", 7, 24, [](int32_t, int32_t y) { return CellColour(y / 2); });
  const auto c = [&](int32_t cell) { return PicturePixel(strip, 0, cell * 2); };
  // Each 7-wide cell is covered from its fourth column on by the next, so three columns of it
  // remain and the last digit shows all 7. Drawing from right to left would give another picture.
  helpers_.DrawMainInfoNumber(0, 0, 12, 3);
  for (int32_t y = 0; y < 2; ++y) ExpectRow(y, {{3, c(1)}, {3, c(2)}, {3, c(11)}, {7, c(3)}});
  ExpectRow(2, {});

  buffer_.assign(buffer_.size(), kBackground);
  // The value comes first here and the position after it: 40 at x 2, y 5. A negative value draws
  // nothing.
  helpers_.DrawMainInfoNumber2(40, 2, 5);
  ExpectRow(5, {{2, kBackground}, {3, c(4)}, {7, c(0)}});
  helpers_.DrawMainInfoNumber2(-1, 0, 8);
  ExpectRow(8, {});
}

TEST_F(DrawTest, NumbersWithoutTheStripDrawNothing) {
  helpers_.DrawMainInfoValue(0, 0, 5, true);
  helpers_.DrawMainInfoNumber(0, 0, 5, 6);
  helpers_.DrawMainInfoNumber2(5, 0, 0);
  for (int32_t y = 0; y < kH; ++y) ExpectRow(y, {});
  // Found once it is registered, although the first look-up failed.
  const int32_t strip = AddPicture("Num_MainInfo", 5, 11, [](int32_t, int32_t y) { return CellColour(y); });
  helpers_.DrawMainInfoNumber2(5, 0, 0);
  ExpectRow(0, {{5, PicturePixel(strip, 0, 5)}});
}

TEST_F(DrawTest, LifeIconsTwoRowsOfFiveAtMost) {
  const int32_t icon = AddPicture("Icon_Life", 2, 2, [](int32_t x, int32_t y) { return CellColour(x + 2 * y); });
  const uint16_t a = PicturePixel(icon, 0, 0), b = PicturePixel(icon, 1, 0), d = PicturePixel(icon, 0, 1),
                 e = PicturePixel(icon, 1, 1);
  // Twelve are asked for and ten are drawn: columns 16 apart from x 1, the second row 14 below the
  // first.
  helpers_.DrawLifeIcons(12, 1, 3);
  std::vector<std::pair<int32_t, uint16_t>> top{{1, kBackground}}, bottom{{1, kBackground}};
  for (int k = 0; k < 5; ++k) {
    top.insert(top.end(), {{1, a}, {1, b}, {14, kBackground}});
    bottom.insert(bottom.end(), {{1, d}, {1, e}, {14, kBackground}});
  }
  // Drops the gap after the fifth icon. With it the runs would reach 1 + 5 x 16 = 81 and fail the
  // width check in ExpectRow.
  top.resize(top.size() - 1);
  bottom.resize(bottom.size() - 1);
  for (int32_t y : {3, 17}) ExpectRow(y, top);
  for (int32_t y : {4, 18}) ExpectRow(y, bottom);
  for (int32_t y : {2, 5, 16, 19}) ExpectRow(y, {});

  buffer_.assign(buffer_.size(), kBackground);
  helpers_.DrawLifeIcons(2, 0, 0);
  ExpectRow(0, {{1, a}, {1, b}, {14, kBackground}, {1, a}, {1, b}});
  ExpectRow(14, {});
  helpers_.DrawLifeIcons(-3, 0, 10);
  ExpectRow(10, {});
}

// Styles 1 and 2 swap the red and blue bands between the two sides; styles 0 and 3 draw nothing.
TEST_F(DrawTest, TextBackBandByStyle) {
  const std::pair<const char*, uint8_t> bands[] = {
      {"Icon_TextbgRed", 10}, {"Icon_TextBgBlue", 20}, {"Icon_TextBgGray", 30}};
  for (auto [name, shade] : bands)
    AddPicture(name, 40, 20, [shade = shade](int32_t, int32_t) { return testkit::BmpColor{shade, 0, 200}; });
  // The blend of each band over the background, taken from the raster blit.
  const auto blended = [&](const char* name) {
    const int32_t index = pictures_.FindPicName(name);
    uint16_t out = kBackground;
    const uint16_t src = PicturePixel(index, 0, 0);
    // Blends a single pixel with the same strength, 200, so the expected value follows the blit's
    // own rounding. A pitch of 2 bytes is one pixel.
    media::BlitAlpha16(1, 1, &out, &src, 2, 2, 0, 0, {0, 0, 1, 1}, 200);
    return out;
  };
  struct Case {
    bool side;
    int32_t style;
    const char* band;  // nullptr: nothing drawn
  };
  const Case cases[] = {{true, 1, "Icon_TextbgRed"},
                        {false, 1, "Icon_TextBgBlue"},
                        {true, 2, "Icon_TextBgBlue"},
                        {false, 2, "Icon_TextbgRed"},
                        {true, 4, "Icon_TextBgGray"},
                        {false, 3, nullptr},
                        {true, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    buffer_.assign(buffer_.size(), kBackground);
    // The width fits three characters of 6 plus 2 on each side, and the band starts 2 left of and
    // 2 above the given point.
    helpers_.DrawTextBack(c.side, 5, 4, "abc", c.style);  // 22 x 15 at (3, 2)
    if (!c.band) {
      for (int32_t y = 0; y < kH; ++y) ExpectRow(y, {});
      continue;
    }
    const uint16_t v = blended(c.band);
    // Guards the checks below: if the blend left the background as it was, a missing band would go
    // unnoticed.
    ASSERT_NE(v, kBackground);
    for (int32_t y = 2; y < 17; ++y) ExpectRow(y, {{3, kBackground}, {22, v}});
    ExpectRow(1, {});
    ExpectRow(17, {});
  }
}

TEST_F(DrawTest, TilePictureCutsAtTheEdges) {
  const int32_t tile = AddPicture("tile", 3, 2, [](int32_t x, int32_t y) { return CellColour(x + 3 * y); });
  // Inclusive edges, also when given the wrong way round: 8 x 5 pixels from
  // the Left/Top corner.
  const std::pair<TRect, TPoint> cases[] = {{{1, 1, 8, 5}, {1, 1}}, {{4, 6, -3, 2}, {4, 6}}, {{0, 0, 0, 0}, {0, 0}}};
  for (const auto& [rect, origin] : cases) {
    SCOPED_TRACE(rect.Left);
    buffer_.assign(buffer_.size(), kBackground);
    helpers_.TilePicture(rect, tile);
    const int32_t w = RectWidth(rect), h = RectHeight(rect);
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) {
        const int32_t dx = x - origin.X, dy = y - origin.Y;
        const bool inside = dx >= 0 && dx < w && dy >= 0 && dy < h;
        // The pattern starts at the rectangle's corner, not at the buffer's. Eight columns take
        // two whole tiles of 3 and two columns of a third.
        EXPECT_EQ(At(x, y), inside ? PicturePixel(tile, dx % 3, dy % 2) : kBackground) << x << "," << y;
      }
  }
  buffer_.assign(buffer_.size(), kBackground);
  helpers_.TilePicture({0, 0, 20, 20}, -1);
  // The width of 4000000001 does not fit an int32_t, and walking all the tiles would take more
  // than 10^18 steps. The pattern must still count from the far corner: x 79 gives 2000000079 % 3
  // = 0 and y 23 gives 2000000023 % 2 = 1.
  helpers_.TilePicture({-2000000000, -2000000000, 2000000000, 2000000000}, tile);  // ends quickly
  EXPECT_EQ(At(kW - 1, kH - 1), PicturePixel(tile, (kW - 1 + 2000000000) % 3, (kH - 1 + 2000000000) % 2));
}

// A size is the distance between the edges plus 1, whichever edge comes first, so it is at least
// 1. A size beyond int32_t raises a fault.
TEST(RectSize, InclusiveEdges) {
  EXPECT_EQ(RectWidth({1, 2, 8, 5}), 8);
  EXPECT_EQ(RectHeight({1, 2, 8, 5}), 4);
  EXPECT_EQ(RectWidth({8, 0, 1, 0}), 8);
  EXPECT_EQ(RectHeight({0, 0, 0, 0}), 1);
  EXPECT_THROW(RectWidth({INT32_MIN, 0, INT32_MAX, 0}), RangeFault);
}

// One object answers for both services and must exist while a helper asks for the player.
// Attributes 205 and 206 have known values; any other gives -1, which would stand out in a text.
class PlayerBody final : public seams::PlayerValues, public seams::PlayerSkills {
 public:
  PlayerBody() {
    base::SetService<seams::PlayerValues>(this);
    base::SetService<seams::PlayerSkills>(this);
  }
  ~PlayerBody() override {
    base::SetService<seams::PlayerValues>(nullptr);
    base::SetService<seams::PlayerSkills>(nullptr);
  }
  uint8_t BodyKind() override { return body; }
  int32_t GetAttr(int32_t a) override { return a == 205 ? 250 : a == 206 ? 70 : -1; }
  bool HasPartner() override { return partner; }
  int32_t PartnerAttr(int32_t a) override { return a == 205 ? 1000 : a == 206 ? 30 : -1; }
  uint8_t body = 0;
  bool partner = false;
};

class ItemHelpers : public DrawTest {
 protected:
  void SetUp() override {
    namespace ItemOff = ItemOffset;
    using testkit::TableRow;
    // Effect values are stored with 100 added: 110 means +10, 95 means -5 and 100 means nothing.
    // The id is set last, on top of the listed fields.
    auto item = [](uint16_t id, std::initializer_list<std::pair<uint16_t, int64_t>> fields) {
      TableRow row(kItemFormat, fields);
      row.Set(ItemOff::Id, id);
      return row;
    };
    dir_.Write(
        "Data/Item.Dat",
        testkit::TableFile(
            kItemFormat,
            {item(5001,
                  {{ItemOff::Picture, 4001}, {ItemOff::Width, 2}, {ItemOff::Height, 3}, {ItemOff::AltPicture, 4002}}),
             item(5002, {{ItemOff::Picture, 4003}, {ItemOff::Width, 1}, {ItemOff::Height, 1}}),
             item(5003, {{ItemOff::Picture, 4444}}),
             item(6001, {{ItemOff::Kind, 3},
                         {ItemOff::EffectKind1, 210},
                         {ItemOff::EffectValue1, 110},
                         {ItemOff::EffectKind2, 211},
                         {ItemOff::EffectValue2, 105}}),
             item(6002, {{ItemOff::Kind, 3},
                         {ItemOff::EffectKind1, 210},
                         {ItemOff::EffectValue1, 110},
                         {ItemOff::EffectKind2, 211},
                         {ItemOff::EffectValue2, 95}}),
             item(6003, {{ItemOff::Kind, 6},
                         {ItemOff::EffectKind1, 100},
                         {ItemOff::EffectValue1, 107},
                         {ItemOff::EffectKind2, 250},
                         {ItemOff::EffectValue2, 130}}),
             item(6004, {{ItemOff::Kind, 2},
                         {ItemOff::EffectKind1, 64},
                         {ItemOff::EffectValue1, 100},
                         {ItemOff::EffectKind2, 999},
                         {ItemOff::EffectValue2, 104}}),
             item(7001, {{ItemOff::Class, 52}, {ItemOff::Level, 4}}),
             item(7002, {{ItemOff::Class, 53}, {ItemOff::Level, 4}}),
             // A furniture id above the signed 16-bit range.
             item(39011, {{ItemOff::Picture, 4003}, {ItemOff::Width, 2}, {ItemOff::Height, 1}})}));
    items_.LoadFromFile(dir_.Files());
    // A fatal failure in SetUp keeps the test body from running on an incomplete table.
    ASSERT_TRUE(messages_.Messages().empty());
  }
  gamedb_test::MessageRecorder messages_;
  TFItem items_;
  PlayerBody player_;
};

// A footprint of n cells measures 34 x n - 2 pixels: 32, 66 or 100. Its corner is half the free
// space minus 1, so 2 x 3 cells on a 200 x 300 picture start at (134 / 2 - 1, 200 / 2 - 1) = (66,
// 99). A negative corner is raised to 0 and the size is kept.
TEST_F(ItemHelpers, IconRectCentresTheFootprint) {
  const int32_t small = AddPicture("4001", 40, 50, [](int32_t, int32_t) { return CellColour(1); });
  const int32_t large = AddPicture("big", 200, 300, [](int32_t, int32_t) { return CellColour(1); });
  TRect rect{-1, -1, -1, -1};
  // With -1 the item's own picture is looked up by its number, here "4001". An index passed in is
  // used instead.
  ASSERT_TRUE(helpers_.ItemIconRect(items_, 5001, rect, -1));
  EXPECT_EQ(rect, (TRect{0, 0, 66, 100})) << "2 x 3 cells, raised to 0";
  ASSERT_TRUE(helpers_.ItemIconRect(items_, 5001, rect, large));
  EXPECT_EQ(rect, (TRect{66, 99, 132, 199}));
  ASSERT_TRUE(helpers_.ItemIconRect(items_, 5002, rect, small));
  EXPECT_EQ(rect, (TRect{3, 8, 35, 40}));
  // A failed call must leave the caller's rectangle as it was.
  rect = {7, 7, 7, 7};
  EXPECT_FALSE(helpers_.ItemIconRect(items_, 5003, rect, -1)) << "no picture 4444";
  EXPECT_FALSE(helpers_.ItemIconRect(items_, 5999, rect, small)) << "no such item";
  EXPECT_EQ(rect, (TRect{7, 7, 7, 7}));
  ASSERT_TRUE(helpers_.ItemIconRect(items_, 39011, rect, small));
  EXPECT_EQ(rect, (TRect{0, 8, 66, 40})) << "2 x 1 cells";
}

// Bodies 2 and 4 take the alternative picture, 1 and 3 the normal one. A body of 0 asks the
// player's body; any other ignores it, as the first case shows. An item without an alternative
// keeps its normal picture.
TEST_F(ItemHelpers, PictureNumberByBodyKind) {
  const uint16_t withAlt = items_.IndexOf(5001), withoutAlt = items_.IndexOf(5002);
  const std::tuple<uint8_t, uint8_t, uint16_t> cases[] = {
      {1, 4, 4001}, {2, 0, 4002}, {4, 0, 4002}, {3, 2, 4001}, {0, 2, 4002}, {0, 4, 4002}, {0, 1, 4001}, {0, 3, 4001},
  };
  for (auto [body, playerBody, picture] : cases) {
    player_.body = playerBody;
    EXPECT_EQ(ItemPicNo(items_, withAlt, body), picture) << int(body) << "/" << int(playerBody);
    EXPECT_EQ(ItemPicNo(items_, withoutAlt, body), 4003);
  }
  // The helper takes a row index, not an id: 5001 is a valid id but lies beyond the rows, so it
  // faults.
  EXPECT_THROW(ItemPicNo(items_, 5001, 1), RangeFault);
  EXPECT_THROW(ItemPicNo(items_, -1, 1), RangeFault);
}

TEST_F(ItemHelpers, AttributeLine) {
  struct Case {
    uint16_t item;
    int32_t refine, strengthen;
    uint8_t adjust;
    uint16_t gem;
    std::string text, effect1, effect2;
    int32_t value1, value2, refineBonus, gemBonus, strengthenBonus;
  };
  // A stat bonus goes to positive effects only, and doubles when there is just one: refine 3 adds
  // 3 to both effects of 6001 but 6 to the single one of 6002, and strengthen 9 adds 12 or 24. In
  // the fourth case value1 is 10 + 8 + 24 = 42. The per-effect texts leave the strengthen part
  // out, while the full text and the values include it.
  const Case cases[] = {
      {6001, 3, 0, 0, 0, "ATK:+10+3, DEF:+5+3", "+10+3", "+5+3", 13, 8, 3, 0, 0},
      {6002, 3, 0, 0, 0, "ATK:+10+6, DEF:-5", "+10+6", "-5", 16, -5, 6, 0, 0},
      {6001, 0, 9, 0, 0, "ATK:+10+12, DEF:+5+12", "+10", "+5", 22, 17, 0, 0, 12},
      {6002, 0, 9, 0, 7001, "ATK:+10+8+24, DEF:-5", "+10+8", "-5", 42, -5, 0, 8, 24},
      {6002, 0, 0, 0, 7002, "ATK:+10, DEF:-5", "+10", "-5", 10, -5, 0, 0, 0},  // not a gem class
      {6001, 2, 0, 0x3B, 0, "ATK:+13+2, DEF:+2+2", "+13+2", "+2+2", 15, 4, 2, 0, 0},
      {6003, 5, 1, 0, 7001, "抗射擊力:+7%+8", "+7+8", "", 15, 0, 0, 8, 0},  // kind 6: no refine; 100 no stat
      {6004, 9, 9, 0, 0, "友好度:+4", "", "+4", 0, 4, 0, 0, 0},             // unnamed kind, no stat bonus
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    rStrItemAttr attr;
    // An old text must be replaced, not extended.
    attr.Text = "stale";
    ItemAttrText(items_, c.item, c.refine, c.strengthen, attr, c.adjust, c.gem);
    EXPECT_EQ(attr.Text, B5(c.text));
    EXPECT_EQ(attr.EffectTexts[1], c.effect1);
    EXPECT_EQ(attr.EffectTexts[2], c.effect2);
    EXPECT_EQ(attr.EffectValues[1], c.value1);
    EXPECT_EQ(attr.EffectValues[2], c.value2);
    EXPECT_EQ(attr.RefineBonus, c.refineBonus);
    EXPECT_EQ(attr.GemBonus, c.gemBonus);
    EXPECT_EQ(attr.StrengthenBonus, c.strengthenBonus);
  }
  rStrItemAttr attr;
  ItemAttrText(items_, 6003, 0, 0, attr, 0, 0);
  EXPECT_EQ(attr.EffectKinds[2], 250);
  // The stored 107 less 100.
  EXPECT_EQ(attr.RawValues[1], 7);
  EXPECT_EQ(attr.RawValues[2], 0) << "an empty slot is skipped";
  // 0x3B holds one adjustment in each nibble: 3 is +3 for the first effect, B is the sign bit 8
  // plus 3, so -3 for the second.
  ItemAttrText(items_, 6001, 0, 0, attr, 0x3B, 0);
  EXPECT_EQ(attr.Adjustments[1], 3);
  EXPECT_EQ(attr.Adjustments[2], -3);
  // The same record again without an adjust byte: nothing of the first call's
  // adjustments stays.
  ItemAttrText(items_, 6001, 0, 0, attr, 0, 0);
  EXPECT_EQ(attr.Adjustments, (std::array<int32_t, 3>{}));
  EXPECT_EQ(attr.Text, "ATK:+10, DEF:+5");
  EXPECT_EQ(attr.EffectValues[1], 10);
  EXPECT_EQ(attr.EffectValues[2], 5);
  EXPECT_THROW(ItemAttrText(items_, 6001, 0, 11, attr, 0, 0), RangeFault);
}

// The number is the given percentage of an attribute: 10% of 250 is 25 for kind 1, and of 70 is 7
// for kind 2. Kinds 3 and 4 read the partner, so without one the percentage stands alone. Other
// kinds give an empty text.
TEST_F(ItemHelpers, RateText) {
  const std::pair<int32_t, std::string> cases[] = {{1, "25(10%)"}, {2, "7(10%)"}, {3, "(10%)"},
                                                   {4, "(10%)"},   {5, ""},       {0, ""}};
  for (const auto& [kind, text] : cases) EXPECT_EQ(FormatRateText(kind, 10), text) << kind;
  player_.partner = true;
  EXPECT_EQ(FormatRateText(3, 10), "100(10%)");
  EXPECT_EQ(FormatRateText(4, 5), "2(5%)") << "1.5 rounds to 2";
}

TEST(TextHelpers, PercentsAndDurations) {
  // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, 1.5 to 2, and -2.5 to -2.
  const std::tuple<int32_t, int32_t, int32_t> percents[] = {
      {50, 5, 2}, {70, 5, 4}, {30, 5, 2}, {-50, 5, -2}, {200, 50, 100}};
  for (auto [a, b, r] : percents) EXPECT_EQ(PercentOf(a, b), r) << a << "x" << b;
  // The result, 10^8, would fit, but the product of 10^10 does not fit an int32_t and faults
  // before the division.
  EXPECT_THROW(PercentOf(100000, 100000), RangeFault);

  const std::pair<int32_t, const char*> minutes[] = {
      {125, "2時5分"}, {0, "0分"}, {59, "59分"}, {60, "1時0分"}, {-5, "0分"}};
  for (auto [m, text] : minutes) EXPECT_EQ(FormatMinutes(m), B5(text)) << m;
  // Hours are not split into days: 90061 = 25 x 3600 + 60 + 1. Larger units are left out while
  // they are 0, but once hours appear the minutes stay even at 0. Negative times count as 0.
  const std::pair<int32_t, const char*> seconds[] = {
      {3725, "1時2分5秒"}, {59, "59秒"}, {60, "1分0秒"},        {3599, "59分59秒"},
      {3600, "1時0分0秒"}, {-1, "0秒"},  {90061, "25時1分1秒"},
  };
  for (auto [s, text] : seconds) EXPECT_EQ(FormatSeconds(s), B5(text)) << s;
}

TEST(TextHelpers, TodayFromTheProgramClock) {
  // The clock counts days, with day 2 being 1 January 1900; the fraction .75 is the time of day
  // and does not change the date.
  platform::TestClock clock(0, 46000.75);
  platform::ScopedClock installed(clock);
  EXPECT_EQ(TodayText(), "20251209");
  clock.SetNow(2.0);
  EXPECT_EQ(TodayText(), "19000101");
}

// An empty text has no offending character. The Chinese text counts as non-alphanumeric because
// its lead bytes lie above the ASCII range.
TEST(TextHelpers, CharacterTests) {
  EXPECT_FALSE(HasNonAlnum("abc123"));
  EXPECT_FALSE(HasNonAlnum("XYZ"));
  EXPECT_FALSE(HasNonAlnum(""));
  EXPECT_TRUE(HasNonAlnum("ab_1"));
  EXPECT_TRUE(HasNonAlnum("a b"));
  EXPECT_TRUE(HasNonAlnum(base::Big5Text("密碼")));
  EXPECT_EQ(TextPixelWidth("abcd", 6), 24);
  EXPECT_EQ(TextPixelWidth("", 12), 0);
  // The high nibble is a sign bit and three bits of size, not two's complement: 0xB0 is 8 + 3, so
  // -3 and not -5. The low nibble is ignored, and 0x80, a sign without a size, is 0.
  const std::pair<uint8_t, int32_t> nibbles[] = {{0x30, 3}, {0xB0, -3}, {0x0F, 0}, {0x80, 0}, {0x7F, 7}, {0xF0, -7}};
  for (auto [b, v] : nibbles) EXPECT_EQ(SignedNibble(b), v) << int(b);
}

}  // namespace
}  // namespace gamedb
