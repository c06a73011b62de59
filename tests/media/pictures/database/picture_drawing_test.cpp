/*
 * Checks what the picture database's drawing calls leave on a small 16-bit canvas, and what its
 * pixel queries answer. The fixture loads two resident pictures, Sign with a tint and Pattern
 * without, and points the database at canvas_; a test that wants a fresh target hands its own
 * canvas to Use before it draws. Expected results come from rows written by hand, from SignDrawn,
 * from the raw blit functions, or from single Draw calls that a repeated or kept draw must equal.
 * ColorKey is state shared by all draws, so the order of change, draw and restore matters.
 */
#include "media/pictures/database/picture_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "media/pictures/database/kept_run.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/raster/blits.h"
#include "media/raster/stretch_blits.h"
#include "picture_db_support.h"

namespace media {
namespace {

using media_pictures_test::BmpOf;
using media_pictures_test::Canvas;
using media_pictures_test::DatabaseTest;
using media_pictures_test::Pack;
using media_pictures_test::Rgb;
using media_pictures_test::SolidBmpFile;
using testkit::ArchiveMember;
using testkit::BmpColor;
using PictureDrawingRows = std::vector<std::vector<uint16_t>>;

constexpr uint16_t F = 0x1234;       // the canvas before drawing
constexpr int32_t kTint = 0x102030;  // red +16, green +32, blue +48

// The test picture "Sign", 3 x 2, through every step of the colour rule under kTint:
// the key, black (lifted, never tinted), a near-black colour (lifted, then
// tinted), a saturating colour, white and the lifted black itself.
const std::vector<BmpColor> kSign = {Rgb(0, 255, 0),    Rgb(0, 0, 0),       Rgb(3, 5, 7),
                                     Rgb(250, 100, 10), Rgb(255, 255, 255), Rgb(0, 0, 8)};
// Sign after decoding, as 5-6-5 values in row order. For (3, 5, 7) blue is lifted to 8 and the
// tint gives (19, 37, 56), whose fields 2, 9 and 7 pack to 0x1127. In (250, 100, 10) red reaches
// 266 and stops at 255, so the fields are 31, 33 and 7, which is 0xFC27. Black and (0, 0, 8) both
// end as 0x0001, apart from the key value 0.
const std::vector<uint16_t> kSignPixels = {0x0000, 0x0001, 0x1127, 0xFC27, 0xFFFF, 0x0001};

class PictureDrawing : public DatabaseTest {
 protected:
  void SetUp() override {
    WriteArchive("pic\\images.Bmg", {ArchiveMember("Sign.bmp", BmpOf(3, 2, kSign)),
                                     ArchiveMember("Pattern.bmp", BmpOf(4, 3, PatternColours()))});
    LoadPicture(Db(), "Sign", PictureKindBmp, kTint, 1);
    LoadPicture(Db(), "Pattern", PictureKindBmp, 0, 1);
    sign_ = Db().GetPicIndex("Sign");
    pattern_ = Db().GetPicIndex("Pattern");
    Use(canvas_);
  }
  // Both settings must name the same canvas: software drawing needs the back buffer, while a draw
  // through a surface lands on the SetDXDraw target. Changing one alone could send a draw to the
  // canvas of an earlier step.
  void Use(Canvas& canvas) {
    Db().SetBackBuffer(canvas.Pixels());
    Db().SetDXDraw(canvas.Target());
  }
  // Twelve different colours, none of them the key.
  static std::vector<BmpColor> PatternColours() {
    std::vector<BmpColor> colours;
    // Red rises by 16 a step, two steps of a 5-bit channel, so the colours stay different once
    // packed. Red ends at 216 and green at 112, so the casts to uint8_t lose nothing.
    for (int i = 0; i < 12; ++i) colours.push_back(Rgb(uint8_t(40 + 16 * i), uint8_t(200 - 8 * i), uint8_t(64 + i)));
    return colours;
  }
  // The canvas a keyed (or plain) draw of Sign at (x, y) leaves, from the
  // decoded pixels above.
  static PictureDrawingRows SignDrawn(int32_t w, int32_t h, int32_t x, int32_t y, bool keyed) {
    PictureDrawingRows rows(static_cast<size_t>(h), std::vector<uint16_t>(static_cast<size_t>(w), F));
    for (int32_t py = 0; py < 2; ++py)
      for (int32_t px = 0; px < 3; ++px) {
        const uint16_t v = kSignPixels[static_cast<size_t>(py * 3 + px)];
        const int32_t cx = x + px, cy = y + py;
        // A pixel off the canvas is dropped, and with keyed set so is value 0. At (-1, -1) the
        // picture's first row and first column fall away, leaving 0xFFFF at (0, 0) and 0x0001 at
        // (1, 0).
        if (cx < 0 || cy < 0 || cx >= w || cy >= h || (keyed && v == 0)) continue;
        rows[static_cast<size_t>(cy)][static_cast<size_t>(cx)] = v;
      }
    return rows;
  }

  Canvas canvas_{6, 5, F};
  int32_t sign_ = -1, pattern_ = -1;
};

TEST_F(PictureDrawing, ArchivePictureDrawsByNameKeyedLiftedAndTinted) {
  struct Case {
    int32_t x, y;
    uint8_t keyed;
  };
  // At (4, 4) the key and the lifted black are the two pixels still on the canvas, so the keyed
  // draw changes just (5, 4). At (5, 0) without the key, 0x0000 is written too. (-3, 0) and (6, 5)
  // touch the canvas from outside and must leave it as it was.
  const Case cases[] = {{2, 1, 1}, {2, 1, 0}, {0, 0, 1}, {-1, -1, 1}, {4, 4, 1}, {5, 0, 0}, {-3, 0, 1}, {6, 5, 1}};
  for (const Case& c : cases) {
    Canvas canvas(6, 5, F);
    Use(canvas);
    Db().Draw(Db().GetPicIndex("sign"), c.x, c.y, c.keyed, 0);
    EXPECT_EQ(canvas.Rows(), SignDrawn(6, 5, c.x, c.y, c.keyed != 0)) << c.x << "," << c.y << " keyed " << int(c.keyed);
    EXPECT_TRUE(canvas.Intact());
  }
}

// Both calls take (x, y) as the place of the cut rectangle's corner: {-5, -5, 50, 50} becomes {0,
// 0, 3, 2} and still lands at (1, 0), with no shift for the part cut away. A rectangle that starts
// at the picture's width, or whose edges are swapped, draws nothing.
TEST_F(PictureDrawing, SourceRectangleIsCutToThePicture) {
  struct Case {
    TRect src;
    int32_t x, y;
    PictureDrawingRows expected;
  };
  const Case cases[] = {
      // The second row only, at (1, 1).
      {{0, 1, 3, 2}, 1, 1, {{F, F, F, F, F, F}, {F, 0xFC27, 0xFFFF, 0x0001, F, F}}},
      // Reaching beyond the picture on every side: the whole picture at (1, 0).
      {{-5, -5, 50, 50}, 1, 0, {{F, F, 0x0001, 0x1127, F, F}, {F, 0xFC27, 0xFFFF, 0x0001, F, F}}},
      {{3, 0, 9, 2}, 0, 0, {{F, F, F, F, F, F}, {F, F, F, F, F, F}}},
      {{2, 1, 1, 0}, 0, 0, {{F, F, F, F, F, F}, {F, F, F, F, F, F}}},
  };
  for (const Case& c : cases) {
    for (int op = 0; op < 2; ++op) {
      Canvas canvas(6, 2, F);
      Use(canvas);
      if (op == 0)
        Db().DrawClipped(sign_, c.x, c.y, c.src, 1, 0);
      else
        Db().DrawRectTo(sign_, c.x, c.y, c.src, nullptr);
      EXPECT_EQ(canvas.Rows(), c.expected) << "op " << op << " src " << c.src.Left << "," << c.src.Top;
      EXPECT_TRUE(canvas.Intact());
    }
  }
}

// Each software operation does what its primitive does with the picture's
// pixels, arguments in the operation's own order.
TEST_F(PictureDrawing, SoftwareOperationsDrawThroughTheirPrimitives) {
  const uint16_t* px = GetPicPixels(Db(), pattern_);
  ASSERT_NE(px, nullptr);
  using DbDraw = std::function<void(TQo_CachePicDB&, uint16_t * other)>;
  using RawDraw = std::function<void(const TDrawTarget&)>;
  const TRect whole{0, 0, 4, 3}, part{1, 1, 3, 3};
  // Wraps a blit so that a case writes just the arguments that differ. The source pitch is in
  // bytes: 8 is 4 pixels of 2 bytes. The returned function copies blit and px, because it runs
  // after raw has returned.
  const auto raw = [&](auto blit) {
    return [=](const TDrawTarget& t) { blit(t.Width, t.Height, t.Pixels, px, t.Pitch, 8); };
  };
  struct Case {
    const char* name;
    DbDraw draw;
    RawDraw expected;
  };
  // DrawRectAdditive takes the level before the rectangle and DrawRectAdditive2 takes it after,
  // yet both must equal the same BlitAdditive16 call. DrawRectAlpha also has the level first,
  // while BlitAlpha16 has it last.
  const Case cases[] = {
      {"DrawTo", [&](TQo_CachePicDB& db, uint16_t*) { db.DrawTo(pattern_, 1, 2, nullptr); },
       raw([&](auto... a) { BlitKeyed16(a..., 1, 2, whole); })},
      {"DrawRectTo", [&](TQo_CachePicDB& db, uint16_t*) { db.DrawRectTo(pattern_, -1, 0, part, nullptr); },
       raw([&](auto... a) { BlitKeyed16(a..., -1, 0, part); })},
      {"DrawAdditive", [&](TQo_CachePicDB& db, uint16_t*) { db.DrawAdditive(pattern_, 2, 1, 20); },
       raw([&](auto... a) { BlitAdditive16(a..., 2, 1, whole, 20); })},
      {"DrawRectAdditive", [&](TQo_CachePicDB& db, uint16_t*) { db.DrawRectAdditive(pattern_, 2, 1, 40, part); },
       raw([&](auto... a) { BlitAdditive16(a..., 2, 1, part, 40); })},
      {"DrawRectAdditive2", [&](TQo_CachePicDB& db, uint16_t*) { db.DrawRectAdditive2(pattern_, 2, 1, part, 40); },
       raw([&](auto... a) { BlitAdditive16(a..., 2, 1, part, 40); })},
      {"DrawAlpha", [&](TQo_CachePicDB& db, uint16_t*) { db.DrawAlpha(pattern_, 0, 0, 100); },
       raw([&](auto... a) { BlitAlpha16(a..., 0, 0, whole, 100); })},
      {"DrawRectAlpha", [&](TQo_CachePicDB& db, uint16_t*) { db.DrawRectAlpha(pattern_, 3, 2, 200, part); },
       raw([&](auto... a) { BlitAlpha16(a..., 3, 2, part, 200); })},
      {"DrawScaled 0 %",
       [&](TQo_CachePicDB& db, uint16_t*) {
         // A percentage of 0 means unscaled, not empty. The rectangle {0, 0, 1, 1} does not crop,
         // since the whole 4 x 3 pattern is expected at (1, 1).
         db.DrawScaled(pattern_, 1, 1, {0, 0, 1, 1}, 0);
       },
       raw([&](auto... a) { BlitKeyed16(a..., 1, 1, whole); })},
      {"DrawScaledAdditive 100 %",
       [&](TQo_CachePicDB& db, uint16_t*) {
         db.DrawScaledAdditive(pattern_, 1, 1, {0, 0, 1, 1}, 20, 100);
       },
       raw([&](auto... a) { BlitAdditive16(a..., 1, 1, whole, 20); })},
      {"DrawStretched 1:1",
       [&](TQo_CachePicDB& db, uint16_t*) {
         db.DrawStretched(pattern_, {2, 1, 6, 4}, nullptr);
       },
       raw([&](auto... a) { BlitKeyed16(a..., 2, 1, whole); })},
      {"DrawStretched scaled",
       [&](TQo_CachePicDB& db, uint16_t*) {
         db.DrawStretched(pattern_, {0, 1, 6, 5}, nullptr);
       },
       [&](const TDrawTarget& t) {
         // Here 4 x 3 becomes 6 x 4. The call passes no target width or height, so the destination
         // has to lie within the canvas; {0, 1, 6, 5} ends at its right and bottom edges.
         StretchBlitRect16(t.Pixels, px, t.Pitch, 8, {0, 1, 6, 5}, whole);
       }},
      {"DrawScaled 175 %",
       [&](TQo_CachePicDB& db, uint16_t*) {
         db.DrawScaled(pattern_, 2, 1, {0, 0, 1, 1}, 175);
       },
       [&](const TDrawTarget& t) {
         // 7 x 5, centred: (2 - 1, 1 - 1)
         std::vector<uint16_t> work(7 * 5);
         // 175 % of 4 x 3 is 7 x 5.25, cut to 7 x 5, and the place moves by (4 - 7) / 2 and (3 -
         // 5) / 2, both -1 in integer division. The stretch fills a block of its own, 14 bytes a
         // row, and the keyed blit then puts that block on the canvas.
         StretchBlit16(work.data(), px, 14, 8, {0, 0, 7, 5}, whole);
         BlitKeyed16(t.Width, t.Height, t.Pixels, work.data(), t.Pitch, 14, 1, 0, {0, 0, 7, 5});
       }},
      {"DrawTo another buffer", [&](TQo_CachePicDB& db, uint16_t* other) { db.DrawTo(pattern_, 1, 2, other); },
       raw([&](auto... a) { BlitKeyed16(a..., 1, 2, whole); })},
  };
  for (const Case& c : cases) {
    Canvas drawn(6, 5, F), other(6, 5, F), expected(6, 5, F);
    Use(drawn);
    c.draw(Db(), other.Pixels());
    c.expected(expected.Target());
    // The name decides which canvas is compared, so it must match the text in the table exactly.
    // For that case the back buffer must also stay untouched.
    const bool toOther = std::string(c.name) == "DrawTo another buffer";
    EXPECT_EQ((toOther ? other : drawn).Rows(), expected.Rows()) << c.name;
    if (toOther) {
      EXPECT_EQ(drawn.Rows(), Canvas(6, 5, F).Rows()) << c.name;
    }
    EXPECT_TRUE(drawn.Intact() && other.Intact()) << c.name;
  }
}

TEST_F(PictureDrawing, RepeatedDrawsLeaveWhatTheDrawsOneByOneLeave) {
  struct Case {
    bool sign;  // else the pattern
    int32_t x, y, stepX, stepY, count;
    uint8_t keyed;
  };
  const Case cases[] = {
      {true, 0, 0, 3, 0, 4, 1},    // pieces side by side
      {true, -2, 1, 2, 0, 5, 1},   // overlapping, keyed: the later piece wins where it is not the key
      {false, 1, -1, 1, 1, 6, 0},  // overlapping plain copies down a slope, cut at the edges
      {false, 8, 3, -3, 1, 4, 1},  // leftwards, starting outside
      {true, 0, 0, 0, 0, 3, 1},    // one place drawn three times
      {false, 0, 0, 1, 0, 0, 1},   // no piece
      {false, 0, 0, 1, 0, -2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " by " << c.stepX << "," << c.stepY << " x" << c.count);
    const int32_t picture = c.sign ? sign_ : pattern_;
    Canvas one(9, 6, F), repeated(9, 6, F);
    Use(one);
    // One Draw per piece, in order, so a later piece covers an earlier one. With a count of 0 or
    // -2 the loop does not run, and DrawRepeated must draw nothing either. For {8, 3, -3, 1, 4}
    // the pieces start at (8, 3), (5, 4), (2, 5) and (-1, 6); the last lies below the 6 rows.
    for (int32_t i = 0; i < c.count; ++i) Db().Draw(picture, c.x + i * c.stepX, c.y + i * c.stepY, c.keyed, 0);
    Use(repeated);
    Db().DrawRepeated(picture, c.x, c.y, c.stepX, c.stepY, c.count, c.keyed, 0);
    EXPECT_EQ(repeated.Rows(), one.Rows());
    EXPECT_TRUE(repeated.Intact());
  }
}

TEST_F(PictureDrawing, AKeptRunLeavesWhatTheKeyedDrawsOneByOneLeave) {
  struct Case {
    bool sign;  // else the pattern
    int32_t x, y, stepX, stepY, count;
  };
  const Case cases[] = {
      {true, 0, 0, 3, 0, 4},    // pieces side by side
      {true, -2, 1, 2, 0, 5},   // overlapping: the later piece wins where it is not the key
      {false, 1, -1, 1, 1, 6},  // down a slope, cut at the edges
      {false, 8, 3, -3, 1, 4},  // leftwards, starting outside
      {true, 7, -4, 0, 3, 3},   // downwards, starting above
      {true, 0, 0, 0, 0, 3},    // one place drawn three times
      {true, 40, 2, 5, 0, 3},   // wholly off the target
      {false, 0, 0, 1, 0, 0},   // no piece
      {false, 0, 0, 1, 0, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " by " << c.stepX << "," << c.stepY << " x" << c.count);
    const int32_t picture = c.sign ? sign_ : pattern_;
    Canvas one(9, 6, F);
    Use(one);
    for (int32_t i = 0; i < c.count; ++i) Db().Draw(picture, c.x + i * c.stepX, c.y + i * c.stepY, 1, 0);
    // The run outlives both passes while the canvas is new in each, so the second pass has to put
    // down the complete result from what was kept, not add to pixels already there.
    TKeptRun run;
    for (int pass = 0; pass < 2; ++pass) {  // made, then copied
      Canvas kept(9, 6, F);
      Use(kept);
      run.Draw(Db(), picture, c.x, c.y, c.stepX, c.stepY, c.count);
      EXPECT_EQ(kept.Rows(), one.Rows()) << "pass " << pass;
      EXPECT_TRUE(kept.Intact());
    }
    EXPECT_LE(run.Made(), 1u);
  }
}

TEST_F(PictureDrawing, AKeptRunShowsEachChangeOfWhatItIsMadeFromInTheNextDraw) {
  struct Case {
    const char* what;
    std::function<void(TQo_CachePicDB&, int32_t&, int32_t&, int32_t&)> change;  // picture, step, count
  };
  // The last two change the pattern for good.
  const Case cases[] = {
      {"another count", [](TQo_CachePicDB&, int32_t&, int32_t&, int32_t& count) { count = 2; }},
      {"another step", [](TQo_CachePicDB&, int32_t&, int32_t& step, int32_t&) { step = 3; }},
      {"another picture", [&](TQo_CachePicDB&, int32_t& picture, int32_t&, int32_t&) { picture = sign_; }},
      {"another colour key", [](TQo_CachePicDB&, int32_t&, int32_t&, int32_t&) { ColorKey = 0x0841; }},
      {"its pixels decoded again",
       [&](TQo_CachePicDB& db, int32_t& picture, int32_t&, int32_t&) {
         // The index and the 4 x 3 size stay the same while the pixels change, so a run that
         // compared just its arguments would show the old picture. Position 5 is row 1, column 1:
         // a hole through which the canvas or an earlier piece must show.
         std::vector<BmpColor> colours = PatternColours();
         std::reverse(colours.begin(), colours.end());
         colours[5] = Rgb(0, 255, 0);  // the key
         ASSERT_TRUE(db.DecodeBmpStream(BmpOf(4, 3, colours), picture, 0));
       }},
      {"its pixels let go", [](TQo_CachePicDB& db, int32_t& picture, int32_t&, int32_t&) { db.FreePicture(picture); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t picture = pattern_, step = 2, count = 4;
    TKeptRun run;
    Canvas first(9, 6, F);
    Use(first);
    run.Draw(Db(), picture, 1, 1, step, 1, count);
    run.Draw(Db(), picture, 1, 1, step, 1, count);
    c.change(Db(), picture, step, count);
    Canvas one(9, 6, F), kept(9, 6, F);
    Use(one);
    for (int32_t i = 0; i < count; ++i) Db().Draw(picture, 1 + i * step, 1 + i, 1, 0);
    Use(kept);
    run.Draw(Db(), picture, 1, 1, step, 1, count);
    // Put back once both canvases are drawn, not earlier, so that they are made under the same
    // key. A key of 0x0841 left in place would carry over into the cases that follow.
    ColorKey = 0;
    EXPECT_EQ(kept.Rows(), one.Rows());
  }
}

TEST_F(PictureDrawing, NoPictureDrawsNothing) {
  // The pattern's index still names a record, but one without pixels. With -1 and 99 that gives
  // three ways to have no picture: below the range, released, and above the range.
  Db().FreePicture(pattern_);
  const std::function<void(int32_t)> draws[] = {
      [&](int32_t i) { Db().Draw(i, 0, 0, 1, 0); },
      [&](int32_t i) { Db().DrawRepeated(i, 0, 0, 1, 1, 3, 1, 0); },
      [&](int32_t i) {
        Db().DrawClipped(i, 0, 0, {0, 0, 4, 4}, 0, 0);
      },
      [&](int32_t i) {
        Db().DrawViaSurface(i, {0, 0, 4, 4}, {0, 0, 2, 2}, 1, 0);
      },
      [&](int32_t i) {
        DrawAlphaViaSurface(Db(), i, {0, 0, 4, 4}, {0, 0, 2, 2}, 255, 1, 0);
      },
      [&](int32_t i) { Db().DrawTo(i, 0, 0, nullptr); },
      [&](int32_t i) { Db().DrawAdditive(i, 0, 0, 32); },
      [&](int32_t i) { Db().DrawAlpha(i, 0, 0, 255); },
      [&](int32_t i) {
        Db().DrawScaled(i, 0, 0, {0, 0, 5, 5}, 200);
      },
      [&](int32_t i) {
        Db().DrawStretched(i, {0, 0, 5, 5}, nullptr);
      },
      [&](int32_t i) {
        Db().DrawTga(i, 0, 0, {0, 0, 5, 5}, 32);
      },
  };
  // Both settings of ChkUseSoft go through the whole list, so a missing picture has to be noticed
  // whichever way the draw would go. The draws share canvas_, which is compared once at the end.
  for (bool soft : {true, false}) {
    Db().ChkUseSoft = soft;
    for (const auto& draw : draws)
      for (int32_t index : {-1, pattern_, 99}) draw(index);
  }
  EXPECT_EQ(canvas_.Rows(), Canvas(6, 5, F).Rows());
  EXPECT_EQ(Db().SurfaceSlotCount, 0);
}

TEST_F(PictureDrawing, ScaledPictureIsCentredOnItsUnscaledPlace) {
  WriteArchive("pic\\big.Bmg", {ArchiveMember("Wide.bmp", SolidBmpFile(101, 51, Rgb(200, 100, 50)))});
  LoadPicture(Db(), "Wide", PictureKindBmp, 0, 1);
  const int32_t wide = Db().GetPicIndex("Wide");
  struct Case {
    uint16_t percent;
    TRect gate;
    TRect drawn;  // the changed pixels, or empty
  };
  // Sizes and offsets are cut toward zero. At 150 % the 101 x 51 picture becomes 151 x 76 and
  // moves by (101 - 151) / 2 = -25 and (51 - 76) / 2 = -12, which gives {-15, -2, 136, 74}. The
  // gate decides whether anything is drawn, not how much.
  const Case cases[] = {
      {50, {0, 0, 1, 1}, {35, 23, 85, 48}},  // 50 x 25 at (10 + 25, 10 + 13)
      {0, {0, 0, 1, 1}, {10, 10, 111, 61}},
      {150, {0, 0, 1, 1}, {-15, -2, 136, 74}},
      {50, {5, 5, 5, 20}, {}},  // a gate of zero width draws nothing
      {50, {5, 5, 9, 5}, {}},
      {1, {0, 0, 1, 1}, {}},  // 1 % of 51 rows is 0 rows
  };
  for (const Case& c : cases) {
    Canvas canvas(140, 80, F);
    Use(canvas);
    Db().DrawScaled(wide, 10, 10, c.gate, c.percent);
    // Starts inside out, so the first changed pixel sets all four edges through min and max. If
    // nothing changes, Right keeps its start value, which is what the empty cases look for.
    TRect changed{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (int32_t y = 0; y < 80; ++y)
      for (int32_t x = 0; x < 140; ++x) {
        if (canvas.At(x, y) == F) continue;
        EXPECT_EQ(canvas.At(x, y), Pack(200, 100, 50));
        changed = {std::min(changed.Left, x), std::min(changed.Top, y), std::max(changed.Right, x + 1),
                   std::max(changed.Bottom, y + 1)};
      }
    const TRect visible{std::max(c.drawn.Left, 0), std::max(c.drawn.Top, 0), std::min(c.drawn.Right, 140),
                        std::min(c.drawn.Bottom, 80)};
    if (c.drawn == TRect{})
      EXPECT_EQ(changed.Right, -(1 << 20)) << c.percent;
    else
      EXPECT_EQ(changed, visible) << c.percent;
    EXPECT_TRUE(canvas.Intact());
  }
}

// A stretched draw cut by the target's edges shows the same pixels as the
// whole draw on a larger target.
TEST_F(PictureDrawing, StretchedDrawsCutAtTheEdgesKeepTheirSampling) {
  struct Case {
    const char* name;
    std::function<void(TQo_CachePicDB&, const TRect& dst)> draw;
  };
  const Case cases[] = {
      {"DrawStretched", [&](TQo_CachePicDB& db, const TRect& d) { db.DrawStretched(pattern_, d, nullptr); }},
      {"DrawRectStretchedTo",
       [&](TQo_CachePicDB& db, const TRect& d) {
         db.DrawRectStretchedTo(pattern_, d, {1, 0, 4, 3}, nullptr);
       }},
      {"DrawScaled",
       [&](TQo_CachePicDB& db, const TRect& d) {
         // DrawScaled uses just the corner of d. 250 % of 4 x 3 is 10 x 7, moved by -3 and -2, so
         // from (-3, -2) it covers {-6, -4, 4, 3} and is cut at the left and top.
         db.DrawScaled(pattern_, d.Left, d.Top, {0, 0, 1, 1}, 250);
       }},
  };
  const TRect dst{-3, -2, 8, 7};  // 11 x 9 from a 4 x 3 (or 3 x 3) source
  for (const Case& c : cases) {
    Canvas small(6, 5, F), large(26, 25, F);
    Use(small);
    c.draw(Db(), dst);
    Use(large);
    // Moved by 10 both ways, the rectangle is {7, 8, 18, 17} and lies wholly inside 26 x 25. If
    // cutting restarted the sampling at the canvas edge, the two canvases would differ.
    c.draw(Db(), {dst.Left + 10, dst.Top + 10, dst.Right + 10, dst.Bottom + 10});
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 6; ++x)
        EXPECT_EQ(small.At(x, y), large.At(x + 10, y + 10)) << c.name << " " << x << "," << y;
    EXPECT_TRUE(small.Intact() && large.Intact()) << c.name;
  }
}

TEST_F(PictureDrawing, StretchDoublesEachPixelAndRefusesSourcesOutsideThePicture) {
  Canvas canvas(6, 4, F);
  Use(canvas);
  Db().DrawRectStretchedTo(sign_, {0, 0, 6, 4}, {0, 0, 3, 2}, nullptr);
  const PictureDrawingRows doubled = {{F, F, 0x0001, 0x0001, 0x1127, 0x1127},
                                      {F, F, 0x0001, 0x0001, 0x1127, 0x1127},
                                      {0xFC27, 0xFC27, 0xFFFF, 0xFFFF, 0x0001, 0x0001},
                                      {0xFC27, 0xFC27, 0xFFFF, 0xFFFF, 0x0001, 0x0001}};
  EXPECT_EQ(canvas.Rows(), doubled);
  Canvas untouched(6, 4, F);
  Use(untouched);
  // Such a source is refused, not cut as in DrawRectTo. The four are one column too wide, starting
  // at -1, of zero width, and with left and right swapped.
  for (const TRect src : {TRect{0, 0, 4, 2}, TRect{-1, 0, 3, 2}, TRect{0, 0, 0, 2}, TRect{2, 0, 1, 2}})
    Db().DrawRectStretchedTo(sign_, {0, 0, 6, 4}, src, nullptr);
  EXPECT_EQ(untouched.Rows(), Canvas(6, 4, F).Rows());
  EXPECT_TRUE(canvas.Intact() && untouched.Intact());
}

TEST_F(PictureDrawing, DrawViaSurfaceInSoftware) {
  struct Case {
    uint8_t keyed;
    TRect dst, src;
    PictureDrawingRows expected;
  };
  const Case cases[] = {
      // Not keyed: the source rectangle unscaled at the destination's corner, key pixel written.
      {0, {1, 0, 9, 9}, {0, 0, 2, 1}, {{F, 0x0000, 0x0001, F, F, F}, {F, F, F, F, F, F}}},
      // Keyed: scaled into the destination.
      {1, {0, 0, 4, 2}, {1, 0, 3, 1}, {{0x0001, 0x0001, 0x1127, 0x1127, F, F}, {0x0001, 0x0001, 0x1127, 0x1127, F, F}}},
      // Keyed with a negative coordinate: nothing.
      {1, {-1, 0, 4, 2}, {1, 0, 3, 1}, {{F, F, F, F, F, F}, {F, F, F, F, F, F}}},
  };
  for (const Case& c : cases) {
    Canvas canvas(6, 2, F);
    Use(canvas);
    // The keyed flag changes more than transparency. Without it the 2 x 1 source keeps its size
    // and the destination's right and bottom edges do not count; with it the source fills the 4 x
    // 2 destination, two columns for each source pixel.
    Db().DrawViaSurface(sign_, c.dst, c.src, c.keyed, 0);
    EXPECT_EQ(canvas.Rows(), c.expected) << "keyed " << int(c.keyed) << " dst.Left " << c.dst.Left;
    EXPECT_TRUE(canvas.Intact());
  }
  EXPECT_EQ(Db().SurfaceSlotCount, 0);
}

TEST_F(PictureDrawing, SoftwarePathNeedsABackBuffer) {
  // The next draw has no back buffer and must go through a surface, so the budget for one is set
  // first. The SetDXDraw target from SetUp still names canvas_, which is why the result appears
  // there.
  Db().SurfaceBudget = 1 << 20;
  Db().SetBackBuffer(nullptr);
  Db().Draw(sign_, 2, 1, 1, 0);
  EXPECT_NE(Db().Pics[static_cast<size_t>(sign_)].SurfaceSlot, -1);  // drawn through its surface
  EXPECT_EQ(canvas_.Rows(), SignDrawn(6, 5, 2, 1, true));
  Db().SetBackBuffer(canvas_.Pixels());
  Db().Draw(pattern_, 0, 0, 1, 0);
  EXPECT_EQ(Db().Pics[static_cast<size_t>(pattern_)].SurfaceSlot, -1);
}

TEST_F(PictureDrawing, PixelQueries) {
  struct Case {
    int32_t x, y;
    uint32_t colour;
    bool opaque;
    uint16_t pixel;
  };
  // The pixel is compared with the full 32-bit colour: cut to 16 bits, 0x10001 would equal 0x0001
  // and the answer would turn false. Outside the picture the answers are false and 0, the same as
  // for the key pixel with colour 0.
  const Case cases[] = {
      {0, 0, 0, false, 0x0000},                                 // the key pixel with colour 0
      {1, 0, 0, true, 0x0001},                                  // lifted black is not the key
      {1, 0, 1, false, 0x0001}, {2, 1, 0x10001, true, 0x0001},  // a colour above 65535 never matches
      {3, 0, 0, false, 0},                                      // (Width, 0) lies outside
      {0, 2, 0, false, 0},      {-1, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Db().IsOpaqueAt(sign_, c.x, c.y, c.colour), c.opaque) << c.x << "," << c.y;
    EXPECT_EQ(Db().GetPixel(sign_, c.x, c.y), c.pixel) << c.x << "," << c.y;
  }
  EXPECT_FALSE(Db().IsOpaqueAt(-1, 1, 0, 0));
  EXPECT_EQ(Db().GetPixel(-1, 1, 0), 0);
}

TEST_F(PictureDrawing, TgaPictureBlendsByItsAlphaPlaneScaledByLevel) {
  Db().TgaNames = {"glow"};
  Db().TgaPics.resize(1);
  // The reference holds until TgaPics grows. The emplace_back further down may move the records,
  // so tga must not be used after it.
  Tqo_TgaMem& tga = Db().TgaPics[0];
  tga.Width = 3;
  tga.Height = 1;
  tga.Pixels = {0xF800, 0x07E0, 0x001F};
  tga.Alpha = {255, 64, 16};
  struct Case {
    uint8_t level;
    std::vector<uint8_t> mask;  // (level x alpha) shr 5, low 8 bits
  };
  // Level 32 leaves the alpha as it is, since the product is divided by 32. At level 16, 255 gives
  // 4080 / 32 = 127; at 64 it gives 510, of which the low 8 bits are 254.
  const Case cases[] = {{32, {255, 64, 16}}, {16, {127, 32, 8}}, {64, {254, 128, 32}}, {0, {0, 0, 0}}};
  EXPECT_TRUE(Db().AlphaWork.empty()) << "nothing drawn yet: no work block";
  for (const Case& c : cases) {
    Canvas drawn(6, 2, F), expected(6, 2, F);
    Use(drawn);
    Db().DrawTga(0, 2, 1, {-4, 0, 9, 9}, c.level);
    const TDrawTarget t = expected.Target();
    BlitMaskAlpha16(t.Width, t.Height, t.Pixels, tga.Pixels.data(), c.mask.data(), t.Pitch, 6, 2, 1, {0, 0, 3, 1});
    EXPECT_EQ(drawn.Rows(), expected.Rows()) << int(c.level);
    EXPECT_TRUE(drawn.Intact());
    EXPECT_EQ(Db().AlphaWork.size(), 3u);
  }
  // A record without pixels (all that the folder scan makes) draws nothing.
  Db().TgaPics.emplace_back();
  Db().DrawTga(1, 0, 0, {0, 0, 5, 5}, 32);
  Db().DrawTga(-1, 0, 0, {0, 0, 5, 5}, 32);
}

}  // namespace
}  // namespace media
