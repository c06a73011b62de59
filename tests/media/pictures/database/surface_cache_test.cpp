/*
 * Draws pictures through cached 16-bit surfaces, the path taken while ChkUseSoft is off, and
 * checks slots, bytes and pixels. A picture's first draw gives it an entry in SurfaceSlots; its
 * own SurfaceSlot holds that entry's number, or -1 while it has none, and SurfaceBytes sums the
 * pixel memory. Draws raise a slot's Life and AgeSurfaces lowers it, and an acquisition that goes
 * over SurfaceBudget frees slots that have gone idle, so the order of draws and agings decides
 * each result. The later tests compare what lands on a Canvas with fixed rows or with the software
 * path.
 */
#include "media/pictures/database/surface_cache.h"

#include <gtest/gtest.h>

#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_drawing.h"
#include "media/pictures/database/picture_loading.h"
#include "picture_db_support.h"

namespace media {
namespace {

using media_pictures_test::BmpOf;
using media_pictures_test::Canvas;
using media_pictures_test::DatabaseTest;
using media_pictures_test::Pack;
using media_pictures_test::Rgb;
using media_pictures_test::SolidBmpFile;
using Rows = std::vector<std::vector<uint16_t>>;

// Marks pixels that no draw has touched. As 5-6-5 it splits into (2, 17, 20), and the blend test
// computes its expected row from these values, so a new marker needs a new row there.
constexpr uint16_t SurfaceCacheF = 0x1234;

class SurfaceCache : public DatabaseTest {
 protected:
  // Also called by hand after Reopen, to put the same settings in again. The budget of 1 MB is far
  // above the few bytes of these small pictures, so a test that wants surfaces freed for space has
  // to lower it.
  void SetUp() override {
    Db().ChkUseSoft = false;
    Db().SurfaceBudget = 1 << 20;
    Db().SetBackBuffer(canvas_.Pixels());
    Db().SetDXDraw(canvas_.Target());
  }
  // A registered resident picture from a BMP file; its index.
  int32_t Add(const std::string& name, const std::vector<uint8_t>& bmp) {
    EXPECT_TRUE(Db().AddFromStream(bmp, name, "", 0, 1)) << name;
    return Db().GetPicIndex(name);
  }
  int32_t AddSolid(const std::string& name, int32_t w, int32_t h) {
    return Add(name, SolidBmpFile(w, h, Rgb(100, 100, 100)));
  }
  // A picture without a surface has SurfaceSlot -1, which turns into a huge size_t; at() then
  // throws instead of reading outside the array.
  const Tqo_SurfaceSlot& SlotOf(int32_t index) {
    return Db().SurfaceSlots.at(static_cast<size_t>(Db().Pics.at(static_cast<size_t>(index)).SurfaceSlot));
  }
  // Counts agings, not frames: Frame(2) is one frame where the screen ages twice per frame, and
  // two frames where it ages once.
  void Frame(int agings) {
    for (int i = 0; i < agings; ++i) Db().AgeSurfaces();
  }

  Canvas canvas_{6, 4, SurfaceCacheF};
};

// Restores the display flag a test sets.
struct Display555 {
  // The flag is global and outlives the test, so it is reset as the scope ends, also when an
  // assertion returns early. It goes back to false, not to an earlier value, so two of these must
  // not be nested.
  Display555() { PicDisplayIs555 = true; }
  ~Display555() { PicDisplayIs555 = false; }
};

TEST_F(SurfaceCache, SlotLifeFollowsDrawsAndAgings) {
  struct Case {
    int agingsPerFrame;
    // Even places are draws, odd ones agings. With two agings a frame the first draw gives 3,
    // aging 1, the next draw 2, aging 0, and a draw from 0 gives 2 again. With one aging the Life
    // drops to 2 and the draw restores 3.
    std::vector<int32_t> lives;  // after the first draw, then after each aging step and draw
  };
  const Case cases[] = {{2, {3, 1, 2, 0, 2, 0, 2}}, {1, {3, 2, 3, 2, 3, 2, 3}}};
  for (const Case& c : cases) {
    // Each case needs a picture that has not been drawn yet, since a first draw sets Life to 3
    // while a redraw from 0 or 1 reaches 2.
    Reopen(FullMemory);
    SetUp();
    const int32_t a = AddSolid("a", 2, 2);
    std::vector<int32_t> lives;
    for (size_t step = 0; step < c.lives.size(); ++step) {
      if (step % 2 == 0)
        Db().Draw(a, 0, 0, 1, 0);
      else
        Frame(c.agingsPerFrame);
      lives.push_back(SlotOf(a).Life);
    }
    EXPECT_EQ(lives, c.lives) << c.agingsPerFrame << " agings per frame";
  }
  // An undrawn picture is idle within two frames and Life stops at -1.
  const int32_t b = AddSolid("b", 1, 1);
  Db().Draw(b, 0, 0, 1, 0);
  Frame(4);
  EXPECT_EQ(SlotOf(b).Life, -1);
}

TEST_F(SurfaceCache, OverBudgetAcquisitionFreesOnlyIdleSurfaces) {
  const int32_t a = AddSolid("a", 2, 2), b = AddSolid("b", 3, 1), c = AddSolid("c", 1, 1);
  // Surfaces take two bytes a pixel: a is 2 x 2 = 8 bytes, b is 3 x 1 = 6 and c is 1 x 1 = 2.
  Db().SurfaceBudget = 8;  // a alone fills it
  Db().Draw(a, 0, 0, 1, 0);
  Frame(2);                  // a: Life 1
  Db().Draw(b, 0, 0, 1, 0);  // over budget, but a is not idle: both kept
  EXPECT_EQ(Db().Pics[size_t(a)].SurfaceSlot, 0);
  EXPECT_EQ(Db().Pics[size_t(b)].SurfaceSlot, 1);
  EXPECT_EQ(Db().SurfaceBytes, 8 + 6);
  Frame(2);  // a: -1, b: 1
  // Before this draw 8 + 6 = 14 bytes are held against a budget of 8. Freeing a leaves 6, and c
  // brings the sum to 8. The slot of b keeps its number, because its picture still refers to it.
  Db().Draw(c, 0, 0, 1, 0);
  EXPECT_EQ(Db().Pics[size_t(a)].SurfaceSlot, -1);
  EXPECT_EQ(Db().Pics[size_t(b)].SurfaceSlot, 1);
  EXPECT_EQ(Db().Pics[size_t(c)].SurfaceSlot, 0);  // a's freed slot is reused
  EXPECT_EQ(Db().SurfaceSlotCount, 2);
  EXPECT_EQ(Db().SurfaceBytes, 6 + 2);
  // Freeing a picture must also empty its slot and take its bytes off the sum, or the budget would
  // count memory that is gone.
  Db().FreePicture(b);
  EXPECT_EQ(Db().SurfaceSlots[1].PicIndex, -1);
  EXPECT_FALSE(Db().SurfaceSlots[1].Surface);
  EXPECT_EQ(Db().SurfaceBytes, 2);
}

TEST_F(SurfaceCache, CacheFreedWholeStartsAgainAtSlotZero) {
  const int32_t a = AddSolid("a", 2, 2), b = AddSolid("b", 1, 1);
  Db().Draw(a, 0, 0, 1, 0);
  Db().Draw(b, 0, 0, 1, 0);
  // The pictures outlive the cache, so their slot numbers must go back to -1; a number left behind
  // would refer to whatever surface took that slot next. Picture b shows the restart: it had slot
  // 1 and now gets slot 0.
  FreeSurfaceCache(Db());
  EXPECT_EQ(Db().SurfaceBytes, 0);
  EXPECT_EQ(Db().SurfaceSlotCount, 0);
  EXPECT_EQ(Db().Pics[size_t(a)].SurfaceSlot, -1);
  EXPECT_EQ(Db().Pics[size_t(b)].SurfaceSlot, -1);
  Db().Draw(b, 0, 0, 1, 0);
  EXPECT_EQ(Db().Pics[size_t(b)].SurfaceSlot, 0);
  EXPECT_TRUE(Db().SurfaceSlots[0].Surface);
  EXPECT_EQ(Db().SurfaceBytes, 2);
}

TEST_F(SurfaceCache, NoDrawWhenEverySlotIsTaken) {
  std::vector<int32_t> pictures;
  // One picture more than there are slots. No aging runs between the draws, so no surface turns
  // idle and makes room for the last one.
  for (int32_t i = 0; i <= kSurfaceSlots; ++i) pictures.push_back(AddSolid("p" + std::to_string(i), 1, 1));
  for (int32_t i = 0; i < kSurfaceSlots; ++i) Db().Draw(pictures[size_t(i)], 0, 0, 1, 0);
  EXPECT_EQ(Db().SurfaceSlotCount, kSurfaceSlots);
  // The earlier draws all went to (0, 0). This pixel is set to the marker so that a draw of the
  // last picture would show.
  canvas_.At(5, 3) = SurfaceCacheF;
  Db().Draw(pictures.back(), 5, 3, 1, 0);
  EXPECT_EQ(canvas_.At(5, 3), SurfaceCacheF);
  EXPECT_EQ(Db().Pics.back().SurfaceSlot, -1);
}

TEST_F(SurfaceCache, ColourConversionForA15BitDisplay) {
  struct Case {
    uint16_t in, out;
  };
  // Red and green move down one bit and blue stays. Green loses its lowest bit: 0x0020 becomes 0,
  // while 0x0040 becomes 0x0020.
  const Case cases[] = {{0xFFFF, 0x7FFF}, {0xF800, 0x7C00}, {0x07E0, 0x03E0}, {0x001F, 0x001F},
                        {0x0020, 0x0000}, {0x0040, 0x0020}, {0x0000, 0x0000}};
  for (const Case& c : cases) EXPECT_EQ(Rgb565To555(c.in), c.out) << std::hex << c.in;
  // Must be set before the draw, because the surface takes its pixels in the display's format when
  // the picture is first drawn.
  Display555 display;
  const int32_t white = Add("white", SolidBmpFile(2, 1, Rgb(255, 255, 255)));
  Db().Draw(white, 0, 0, 1, 0);
  EXPECT_EQ(SlotOf(white).Surface->GetPixel(1, 0), 0x7FFF);
}

TEST_F(SurfaceCache, CopyIntoSurfaceMemoryIsCutToIt) {
  // 2 x 2: the key, white / red, lifted black.
  const int32_t p = Add("p", BmpOf(2, 2, {Rgb(0, 255, 0), Rgb(255, 255, 255), Rgb(255, 0, 0), Rgb(0, 0, 0)}));
  struct Case {
    bool is555;
    uint8_t keyed;
    Rows expected;
  };
  const Case cases[] = {
      {false,
       0,
       {{SurfaceCacheF, SurfaceCacheF, SurfaceCacheF},
        {0xFFFF, SurfaceCacheF, SurfaceCacheF},
        {0x0001, SurfaceCacheF, SurfaceCacheF}}},
      {false,
       1,
       {{SurfaceCacheF, SurfaceCacheF, SurfaceCacheF},
        {0xFFFF, SurfaceCacheF, SurfaceCacheF},
        {0x0001, SurfaceCacheF, SurfaceCacheF}}},
      {true,
       0,
       {{SurfaceCacheF, SurfaceCacheF, SurfaceCacheF},
        {0x7FFF, SurfaceCacheF, SurfaceCacheF},
        {0x0001, SurfaceCacheF, SurfaceCacheF}}},
  };
  for (const Case& c : cases) {
    Canvas surface(3, 3, SurfaceCacheF);
    const TDrawTarget t = surface.Target();
    // The picture's (0, 0) at (-1, 1): its right column lands in column 0.
    if (c.is555)
      Db().CopyToSurface555(p, t.Pixels, -1, 1, 3, 3, t.Pitch, c.keyed);
    else
      Db().CopyToSurface(p, t.Pixels, -1, 1, 3, 3, t.Pitch, c.keyed);
    EXPECT_EQ(surface.Rows(), c.expected) << c.is555 << " keyed " << int(c.keyed);
    EXPECT_TRUE(surface.Intact());
  }
  // With nothing cut off, the key pixel at (0, 0) tells the two modes apart: a keyed copy leaves
  // the marker there, a plain one writes 0x0000. In the cut copies above that column falls
  // outside.
  Canvas keyed(3, 2, SurfaceCacheF);
  Db().CopyToSurface(p, keyed.Pixels(), 0, 0, 3, 2, keyed.Target().Pitch, 1);
  EXPECT_EQ(keyed.Rows(), (Rows{{SurfaceCacheF, 0xFFFF, SurfaceCacheF}, {0xF800, 0x0001, SurfaceCacheF}}));
  Canvas plain(3, 2, SurfaceCacheF);
  Db().CopyToSurface(p, plain.Pixels(), 0, 0, 3, 2, plain.Target().Pitch, 0);
  EXPECT_EQ(plain.Rows(), (Rows{{0x0000, 0xFFFF, SurfaceCacheF}, {0xF800, 0x0001, SurfaceCacheF}}));
}

TEST_F(SurfaceCache, SurfaceDrawsMatchTheSoftwareDraws) {
  const int32_t p = Add("p", BmpOf(3, 2,
                                   {Rgb(0, 255, 0), Rgb(255, 255, 255), Rgb(255, 0, 0), Rgb(0, 0, 255),
                                    Rgb(10, 200, 30), Rgb(0, 255, 0)}));
  struct Case {
    int32_t x, y;
    TRect src;
    uint8_t keyed;
  };
  const Case cases[] = {{1, 1, {0, 0, 3, 2}, 1},
                        {1, 1, {0, 0, 3, 2}, 0},
                        {-1, 3, {0, 0, 3, 2}, 1},
                        {4, 0, {1, 0, 3, 2}, 1},
                        {0, 0, {-2, -1, 9, 9}, 1}};
  // Both paths draw the same picture onto canvases of their own, so neither result can hide the
  // other. The last case, whose source starts at (-2, -1), is checked only for writes outside the
  // canvas.
  for (const Case& c : cases) {
    Canvas soft(6, 4, SurfaceCacheF), surface(6, 4, SurfaceCacheF);
    Db().ChkUseSoft = true;
    Db().SetDXDraw(soft.Target());
    Db().DrawClipped(p, c.x, c.y, c.src, c.keyed, 0);
    Db().ChkUseSoft = false;
    Db().SetDXDraw(surface.Target());
    Db().DrawClipped(p, c.x, c.y, c.src, c.keyed, 0);
    // The surface keeps its place for a source cut at the top-left; the
    // software path puts the cut rectangle's corner at (x, y).
    if (c.src.Left >= 0 && c.src.Top >= 0) {
      EXPECT_EQ(surface.Rows(), soft.Rows()) << c.x << "," << c.y;
    }
    EXPECT_TRUE(soft.Intact() && surface.Intact());
  }
}

TEST_F(SurfaceCache, CornerPixelOneBecomesTheTransparentColourOfStretchedDraws) {
  // Black decodes to 1 (lifted); the key to 0.
  const int32_t p = Add("p", BmpOf(2, 1, {Rgb(0, 0, 0), Rgb(0, 255, 0)}));
  Db().Draw(p, 0, 0, 1, 0);  // keyed on 0: the black pixel is drawn
  EXPECT_EQ(canvas_.Rows()[0],
            (std::vector<uint16_t>{0x0001, SurfaceCacheF, SurfaceCacheF, SurfaceCacheF, SurfaceCacheF, SurfaceCacheF}));
  Canvas later(6, 4, SurfaceCacheF);
  Db().SetDXDraw(later.Target());
  // The picture's corner pixel is 1, so the stretched draw makes 1 the surface's transparent
  // colour. Black is now skipped in columns 0 and 1, and the key pixel, 0, is painted over columns
  // 2 and 3.
  Db().DrawViaSurface(p, {0, 0, 4, 1}, {0, 0, 2, 1}, 1, 0);
  EXPECT_EQ(later.Rows()[0],
            (std::vector<uint16_t>{SurfaceCacheF, SurfaceCacheF, 0x0000, 0x0000, SurfaceCacheF, SurfaceCacheF}));
  EXPECT_EQ(SlotOf(p).Surface->TransparentColor, 1);
  // The colour is stored in the surface and not in the draw call, so the same Draw as at the start
  // gives the opposite row.
  Canvas after(6, 4, SurfaceCacheF);
  Db().SetDXDraw(after.Target());
  Db().Draw(p, 0, 0, 1, 0);  // every later keyed surface draw is keyed on 1
  EXPECT_EQ(after.Rows()[0],
            (std::vector<uint16_t>{SurfaceCacheF, 0x0000, SurfaceCacheF, SurfaceCacheF, SurfaceCacheF, SurfaceCacheF}));
}

TEST_F(SurfaceCache, BlendedThroughTheSurface) {
  const int32_t p = Add("p", BmpOf(2, 1, {Rgb(255, 0, 0), Rgb(0, 255, 0)}));
  struct Case {
    uint8_t alpha, keyed;
    std::vector<uint16_t> row;  // stretched to 4 x 1 at (1, 0)
  };
  // 75 over 0x1234 (2, 17, 20) of red (31, 0, 0): (31*75 + 2*180 + 127) / 255 = 11,
  // (17*180 + 127) / 255 = 12, (20*180 + 127) / 255 = 14.
  const Case cases[] = {
      {0, 1, {SurfaceCacheF, SurfaceCacheF, SurfaceCacheF, SurfaceCacheF, SurfaceCacheF, SurfaceCacheF}},
      {255, 1, {SurfaceCacheF, 0xF800, 0xF800, SurfaceCacheF, SurfaceCacheF, SurfaceCacheF}},
      {255, 0, {SurfaceCacheF, 0xF800, 0xF800, 0x0000, 0x0000, SurfaceCacheF}},
      {75, 1, {SurfaceCacheF, 0x598E, 0x598E, SurfaceCacheF, SurfaceCacheF, SurfaceCacheF}},
  };
  // Each source pixel covers two columns: red 1 and 2, the key 3 and 4. For alpha 75 the parts 11,
  // 12 and 14 pack to 0x5800 + 0x0180 + 0x000E = 0x598E.
  for (const Case& c : cases) {
    Canvas canvas(6, 1, SurfaceCacheF);
    Db().SetDXDraw(canvas.Target());
    Db().DrawRectBlended(p, {1, 0, 5, 1}, {0, 0, 2, 1}, c.keyed, c.alpha);
    EXPECT_EQ(canvas.Rows()[0], c.row) << int(c.alpha) << " keyed " << int(c.keyed);
    EXPECT_TRUE(canvas.Intact());
  }
}

TEST_F(SurfaceCache, BudgetFollowsTheFreeVideoMemory) {
  constexpr int32_t kMin = 1638400;
  struct Case {
    std::optional<uint32_t> free;
    int32_t budget;
  };
  // The steps are strict: 17 MB free gives 8 MB, but exactly 16 MB gives 6 MB, and exactly 12 MB
  // gives 4 MB. An unknown amount gives the minimum.
  const Case cases[] = {
      {std::nullopt, kMin}, {17u << 20, 8388608}, {16u << 20, 6291456}, {13u << 20, 6291456},
      {12u << 20, 4194304}, {9u << 20, 4194304},  {5u << 20, 2097152},  {4u << 20, 2097152},  // about half
      {3u << 20, kMin},  // half of it, 1572864, is below the minimum
      {1u << 20, kMin},  // the minimum is not below what is free
  };
  for (const Case& c : cases) {
    TDrawTarget target = canvas_.Target();
    target.FreeVideoMemory = c.free;
    Db().SetSurfaceBudget(target, kMin);
    EXPECT_EQ(Db().SurfaceBudget, c.budget) << (c.free ? *c.free : 0);
  }
  TDrawTarget target = canvas_.Target();
  target.FreeVideoMemory = 3u << 20;
  Db().SetSurfaceBudget(target, 1000);
  EXPECT_EQ(Db().SurfaceBudget, 1572864);  // half of 3 MB, above a small minimum
}

}  // namespace
}  // namespace media
