// Overhead names in a fight: the side's plate under a white name, the siege
// swap of colours and plates, and the fight's no-plate flag.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "platform/system/locale.h"
#include "seams/fight.h"
#include "sprite_support.h"
#include "testkit/bmp_writer.h"
#include "testkit/golden_image.h"
#include "tests/media/text/text_canvas.h"

namespace actors::test {
namespace {

// Checks how THuman.DrawInfo draws a fighter's name into a small 16-bit buffer. The fixture sets
// up a fake world and fight, a picture cache with three flat-colour plates, and a hook that
// collects the text calls. A test sets the fight's flags and the person's fields, calls DrawInfo
// with a side, then reads the collected lines, the pixels or both. The manager and the text hook
// are set globally, so they have to be in place before a draw and released afterwards.
constexpr TColor kOrange = 0x1594FF;  // red in the low byte

struct FieldWorld : FakeWorld {
  bool FightFieldExists() override { return true; }
};

struct FightFake : seams::Fight {
  bool IsSiegeFight() override { return Siege; }
  bool NamePlatesOff() override { return Off; }
  bool Siege = false, Off = false;
};

enum class Band { None, Red, Blue, Grey };

class FightNames : public ::testing::Test {
 protected:
  static constexpr int32_t kW = 128, kH = 32;
  FightNames() : manager([this] { return &pictures; }) {
    pictures.SetBackBuffer(buffer.data());
    // The pitch counts bytes, two per 16-bit pixel: 128 * 2 = 256.
    pictures.SetDXDraw({buffer.data(), kW, kH, kW * 2, {}});
    AddBand("Icon_TextbgRed", {220, 30, 30});
    AddBand("Icon_TextBgBlue", {30, 30, 220});
    AddBand("Icon_TextBgGray", {140, 140, 140});
    SetHumManage(&manager);
    media::SetTextOutHook([this](const media::TTextOutCall& c) { lines.push_back(c); });
    world.Local = &local;
    local.Kind = 1, local.Id = 77, local.FightState = 1;
    p.Kind = 1, p.Id = 500, p.Name = "abcd", p.Shown = 1, p.FightSlot = 3;
    p.ScreenX = 20, p.ScreenY = 30, p.MapX = p.MapY = 500;
  }
  // The hook and the manager pointer both lead into this fixture, so they are cleared while its
  // members still exist.
  ~FightNames() override {
    media::SetTextOutHook({});
    SetHumManage(nullptr);
  }
  // A void helper, since gtest's fatal assertions cannot stand in a constructor; a failed ASSERT
  // leaves just this call.
  void AddBand(const std::string& name, testkit::BmpColor colour) {
    testkit::BmpImage band{40, 15, {}};
    band.Pixels.assign(40 * 15, colour);
    ASSERT_TRUE(pictures.AddFromStream(testkit::WriteBmp(band), name, "", 0, 1));
  }
  // The plate under the name's middle: y = 30 - 10 - 10, the plate from y - 2.
  Band BandAt(int32_t x) const {
    // Row 10 lies inside the 15-row plate that starts at row 8. In 5-6-5 pixels the red plate
    // gives about r 27 and b 3, the grey one 17 for both, so a margin of 4 tells them apart. Zero
    // counts as untouched, so the buffer must be cleared to 0 before the draw.
    const uint16_t v = buffer[size_t(10 * kW + x)];
    const int r = (v >> 11) & 31, b = v & 31;
    if (v == 0) return Band::None;
    return r > b + 4 ? Band::Red : b > r + 4 ? Band::Blue : Band::Grey;
  }

  // The order matters: pictures is built from roots, p keeps the address of pictures, and scoped
  // refers to fight. Members are destroyed in reverse, so users go first.
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
  std::array<uint16_t, kW * kH> buffer{};
  THumManage manager;
  FieldWorld world;
  FightFake fight;
  base::ScopedService<seams::Fight> scoped{fight};
  THuman local{0};
  THuman p{5, &pictures};
  std::vector<media::TTextOutCall> lines;
};

TEST_F(FightNames, TheSideChoosesPlateAndColourAndASiegeSwapsThem) {
  // With plates on, the name stays white and the side picks the band; with them off there is no
  // band and the name takes the colour. A siege turns side 1 from blue to red, or from cyan to
  // orange.
  struct Case {
    bool siege, off;
    uint8_t side;
    TColor colour;
    Band band;
  } cases[] = {
      {false, false, 1, kWhite, Band::Blue}, {false, false, 2, kWhite, Band::Red},
      {true, false, 1, kWhite, Band::Red},   {true, false, 2, kWhite, Band::Blue},
      {false, false, 4, kWhite, Band::Grey}, {false, false, 3, kWhite, Band::None},  // no plate of its own
      {false, true, 1, kCyan, Band::None},   {true, true, 1, kOrange, Band::None},
      {false, true, 2, kOrange, Band::None}, {true, true, 2, kCyan, Band::None},
  };
  for (const Case& c : cases) {
    buffer.fill(0);
    lines.clear();
    fight.Siege = c.siege, fight.Off = c.off;
    p.DrawInfo(0, 0, c.side);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].TextColor, c.colour) << "side " << int(c.side) << " siege " << c.siege << " off " << c.off;
    EXPECT_EQ(lines[0].Size, 12);
    // Half the width of "abcd" is 4 bytes * 3 pixels = 12, so X is 20 - 12 + 2 = 10.
    EXPECT_EQ(lines[0].X, 20 - 3 * 4 + 2);
    EXPECT_EQ(lines[0].Y, 10);
    EXPECT_EQ(BandAt(20), c.band) << "side " << int(c.side) << " siege " << c.siege << " off " << c.off;
  }
}

TEST_F(FightNames, PlatesMatchTheirGoldenImage) {
  struct Plate {
    int32_t x;
    uint8_t side;
    bool siege;
    const char* name;
  } plates[] = {{16, 1, false, "ab"}, {48, 2, false, "abcd"}, {80, 1, true, "abc"}, {112, 4, false, "a"}};
  // The buffer is not cleared between draws, so one image holds all four plates, centred 32 pixels
  // apart.
  for (const Plate& pl : plates) {
    fight.Siege = pl.siege;
    p.ScreenX = pl.x, p.Name = pl.name;
    p.DrawInfo(0, 0, pl.side);
  }
  EXPECT_EQ(testkit::CompareWithGolden("fight_name_plates", buffer.data(), kW, kH), "");
}

// A fighter's name drawn from a kept picture follows the fighter: a new
// name, side or colour shows in the very next frame, as a renderer that never
// saw the old name draws it.
TEST_F(FightNames, ANewNameSideOrColourShowsInTheNextFrame) {
  texttest::FontFolder folder;
  const std::unique_ptr<media::TDrawFont> kept = texttest::LoadTwoBarFont(folder, false);
  // Captured by reference, so a change made between frames reaches the next DrawInfo.
  uint8_t side = 1;
  const auto frame = [&](media::TDrawFont& font) {
    buffer.fill(0x1234);
    media::DrawFont = &font;
    font.SetTarget(kW, kH, buffer.data());
    p.DrawInfo(0, 0, side);
    media::DrawFont = nullptr;
    return std::vector<uint16_t>(buffer.begin(), buffer.end());
  };
  p.Name = "ab";
  const std::vector<uint16_t> first = frame(*kept);
  // Each row but the last changes one input of the row before; the last restores the state of the
  // first frame.
  const struct {
    const char* what;
    const char* name;
    uint8_t side;
    bool off;
  } changes[] = {{"a new name", "ba", 1, false},
                 {"the other side's plate", "ba", 2, false},
                 {"a bare name in its colour", "ba", 2, true},
                 {"the other side's colour", "ba", 1, true},
                 {"a longer name", "abab", 1, true},
                 {"the first name again", "ab", 1, false}};
  texttest::ExpectEachChangeShows(
      folder, *kept, first, changes, [&](const auto& c) { p.Name = c.name, side = c.side, fight.Off = c.off; }, frame);
  platform::SetSystemLanguageOverride(std::nullopt);
}

}  // namespace
}  // namespace actors::test
