/*
 * Drives a picture database through in-memory-sized bitmaps packed into archives or written as
 * loose files, and checks what it then answers. A typical test writes its files, registers names
 * through the loading functions, turns a name into an index with GetPicIndex and uses that index
 * to ask for size, pixels or a draw. The fixtures share the database, the log and a memory
 * counter, so a test can also prove that blocks are freed and that look-ups stay silent or leave a
 * line. Later tests cover pixels decoded on demand under a byte budget, reloading from another
 * folder with a tint, and registering TGA names without reading their files.
 */
#include "media/pictures/database/picture_database.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "media/pictures/database/picture_loading.h"
#include "picture_db_support.h"

namespace media {
namespace {

using media_pictures_test::Canvas;
using media_pictures_test::DatabaseTest;
using media_pictures_test::Pack;
using media_pictures_test::Rgb;
using media_pictures_test::SolidBmpFile;
using testkit::ArchiveMember;
using Lines = std::vector<std::string>;

// Two bytes per pixel plus a fixed 16 per block, which is how the memory counter sees a picture: 3
// x 2 gives 12 + 16 = 28. The cache budget counts the pixel bytes alone.
constexpr uint32_t BlockBytes(int32_t w, int32_t h) { return static_cast<uint32_t>(w * h * 2 + 16); }

class PictureDatabase : public DatabaseTest {
 protected:
  // The archive "pic\images.Bmg" with "12045", "Icon_SK03", "999" and "60000".
  void WriteNumberedArchive() {
    // 999 and 60000 sit just outside the accepted range and are still put in the archive, so a
    // failed look-up comes from the range test and not from a missing member.
    WriteArchive("pic\\images.Bmg", {ArchiveMember("12045.bmp", SolidBmpFile(2, 2, Rgb(200, 0, 0))),
                                     ArchiveMember("Icon_SK03.bmp", SolidBmpFile(3, 1, Rgb(0, 200, 0))),
                                     ArchiveMember("999.bmp", SolidBmpFile(1, 1, Rgb(0, 0, 200))),
                                     ArchiveMember("60000.bmp", SolidBmpFile(1, 1, Rgb(0, 0, 200)))});
  }
};

TEST_F(PictureDatabase, LookUpRegistersNumberedAndSkillIconNamesOnlyInTheSmallMemoryModes) {
  struct Case {
    uint8_t mode;
    std::string name;
    bool found;
    // Lines the look-up itself may write, compared exactly, so an empty list demands silence.
    Lines log;
  };
  // A name ruled out beforehand, such as "999" or the empty one, fails without a log line. "12046"
  // passes the range test, is searched for and not found, and so leaves one.
  const Case cases[] = {
      {FullMemory, "12045", false, {}},  // no archive is read
      {FullMemory, "icon_sk03", false, {}},
      {HalfMemory, "12045", true, {}},
      {ShortMemory, "12045", true, {}},
      {HalfMemory, "ICON_SK03", true, {}},  // the prefix test ignores case
      {HalfMemory, "999", false, {}},       // numbers outside 1000..59999 are never loaded
      {HalfMemory, "60000", false, {}},
      {ShortMemory, "", false, {}},
      {HalfMemory, "12046", false, {"12046 不存在"}},
  };
  for (const Case& c : cases) {
    // A fresh database for each case; otherwise "12045" registered by one case would be found by
    // the next whatever its mode.
    Reopen(c.mode);
    WriteNumberedArchive();
    // Taken just before the look-up, so that lines from the set-up stay out of the comparison
    // below.
    const size_t before = log_.Lines().size();
    const int32_t index = Db().GetPicIndex(c.name);
    EXPECT_EQ(index >= 0, c.found) << int(c.mode) << " " << c.name;
    // Pic needs a valid index, so the record is inspected only where a hit is expected. A hit
    // through look-up gives a resident picture with its pixels already decoded.
    if (c.found) {
      EXPECT_EQ(Pic(index).Resident, 1) << c.name;
      EXPECT_TRUE(Pic(index).Pixels) << c.name;
    }
    EXPECT_EQ(Lines(log_.Lines().begin() + before, log_.Lines().end()), c.log) << int(c.mode) << " " << c.name;
  }
  // A name no archive holds costs a search and a log line at every look-up.
  Db().GetPicIndex("12046");
  EXPECT_EQ(log_.Lines().back(), "12046 不存在");
}

TEST_F(PictureDatabase, NamesIgnoreAsciiCaseButNeverFoldBig5TrailBytes) {
  // "\xA4\x41" and "\xA4\x61" are two different characters whose trail bytes are 'A' and 'a'.
  WriteArchive("pic\\images.Bmg", {ArchiveMember("Btn_Close_1.bmp", SolidBmpFile(1, 1, Rgb(10, 20, 30))),
                                   ArchiveMember("\xA4\x41x.bmp", SolidBmpFile(1, 1, Rgb(40, 50, 60)))});
  LoadPicture(Db(), "Btn_Close_1", PictureKindBmp, 0, 1);
  // The member is spelled with a small x and asked for with a capital one, so finding it in the
  // archive must ignore case too. The record keeps the spelling given here. In these literals the
  // hex escape ends at the x, which is no hex digit.
  LoadPicture(Db(), "\xA4\x41X", PictureKindBmp, 0, 1);
  struct Case {
    std::string name;
    int32_t index;
  };
  const Case cases[] = {
      {"Btn_Close_1", 0}, {"BTN_CLOSE_1", 0}, {"btn_close_1", 0}, {"\xA4\x41x", 1},
      {"\xA4\x41X", 1},   {"\xA4\x61x", -1},  {"\xA4\x61X", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Db().GetPicIndex(c.name), c.index) << c.name;
  EXPECT_EQ(GetPicName(Db(), 1), "\xA4\x41X");  // as registered
}

// The second name puts its two-byte character across an eight-byte border: "Frame_T" fills bytes 0
// to 6, \xA4 is byte 7 and \x41 is byte 8. Folding that works word by word must carry the lead
// byte over, or it would take \x41 for the letter A and fold it.
TEST_F(PictureDatabase, LongNamesAndTrailBytesAtWordBordersAreFoundInAnyCase) {
  const std::string longName(70, 'Q');  // folded apart from the usual names
  ASSERT_TRUE(Db().AddFromStream(SolidBmpFile(1, 1, Rgb(10, 20, 30)), longName, "pic", 0, 1));
  ASSERT_TRUE(Db().AddFromStream(SolidBmpFile(1, 1, Rgb(40, 50, 60)), "Frame_T\xA4\x41_X", "pic", 0, 1));
  struct Case {
    std::string name;
    int32_t index;
  };
  // Lengths 69 and 71 guard against matching a long name by its prefix alone.
  const Case cases[] = {
      {longName, 0},
      {std::string(70, 'q'), 0},
      {std::string(69, 'q'), -1},
      {std::string(71, 'q'), -1},
      {"FRAME_T\xA4\x41_x", 1},
      {"frame_t\xA4\x41_x", 1},
      {"frame_t\xA4\x61_x", -1},  // the trail byte is not a letter
  };
  for (const Case& c : cases) EXPECT_EQ(Db().GetPicIndex(c.name), c.index) << c.name;
}

// Both archives hold the flag, spelled differently. Width 2 and the blue pixel at x = 1 can only
// come from images_1, while "Only" shows that names absent from the later archive still resolve to
// the earlier one.
TEST_F(PictureDatabase, LaterArchiveOverridesEarlierOne) {
  WriteArchive("pic\\images.Bmg", {ArchiveMember("Flag.bmp", SolidBmpFile(1, 1, Rgb(200, 0, 0))),
                                   ArchiveMember("Only.bmp", SolidBmpFile(1, 1, Rgb(0, 200, 0)))});
  WriteArchive("pic\\images_1.Bmg", {ArchiveMember("flag.bmp", SolidBmpFile(2, 1, Rgb(0, 0, 200)))});
  LoadPictureNames(Db(), {"Flag", "Only"}, PictureKindBmp, 0, 1);
  const int32_t flag = Db().GetPicIndex("Flag"), only = Db().GetPicIndex("Only");
  ASSERT_GE(flag, 0);
  ASSERT_GE(only, 0);
  EXPECT_EQ(Db().GetPicWidth(flag), 2);
  EXPECT_EQ(Db().GetPixel(flag, 1, 0), Pack(0, 0, 200));
  EXPECT_EQ(Db().GetPixel(only, 0, 0), Pack(0, 200, 0));
}

// The memory counter follows the blocks: 28 + 18 = 46 with both pictures, 18 after the first is
// freed, 46 again once it is back. PicCount stays at 2 because the old record is reused, which
// keeps indices held by callers meaningful.
TEST_F(PictureDatabase, FreedPictureAnswersMinusOneUntilRegisteredAgainUnderItsOldIndex) {
  WriteArchive("pic\\images.Bmg", {ArchiveMember("a.bmp", SolidBmpFile(3, 2, Rgb(90, 90, 90))),
                                   ArchiveMember("b.bmp", SolidBmpFile(1, 1, Rgb(90, 90, 90)))});
  LoadPictureNames(Db(), {"a", "b"}, PictureKindBmp, 0, 1);
  EXPECT_EQ(memory_.total, BlockBytes(3, 2) + BlockBytes(1, 1));
  Db().FreePicture(0);
  EXPECT_EQ(Db().GetPicIndex("a"), -1);
  EXPECT_EQ(GetPicPixels(Db(), 0), nullptr);
  EXPECT_EQ(GetPicName(Db(), 0), "a");  // the record and its name stay
  EXPECT_EQ(memory_.total, BlockBytes(1, 1));
  LoadPicture(Db(), "a", PictureKindBmp, 0, 1);
  EXPECT_EQ(Db().GetPicIndex("a"), 0);
  EXPECT_EQ(Db().PicCount(), 2);
  EXPECT_EQ(memory_.total, BlockBytes(3, 2) + BlockBytes(1, 1));
  EXPECT_TRUE(CheckNameIndex(Db()));
  // Unlike FreePicture, this drops the records as well, so indices start from 0 again.
  Db().FreeAll();
  EXPECT_EQ(Db().PicCount(), 0);
  EXPECT_EQ(memory_.total, 0);
}

// Guards look-up answers that are remembered between calls: a remembered index, or a remembered
// miss, must not outlive a change to the database.
TEST_F(PictureDatabase, NamesAskedAgainFollowEveryRegistrationReleaseAndClear) {
  WriteArchive("pic\\images.Bmg", {ArchiveMember("a.bmp", SolidBmpFile(1, 1, Rgb(200, 0, 0))),
                                   ArchiveMember("b.bmp", SolidBmpFile(1, 1, Rgb(0, 200, 0))),
                                   ArchiveMember("c.bmp", SolidBmpFile(1, 1, Rgb(0, 0, 200)))});
  const uint16_t colours[] = {Pack(200, 0, 0), Pack(0, 200, 0), Pack(0, 0, 200)};
  LoadPictureNames(Db(), {"a", "b"}, PictureKindBmp, 0, 1);
  struct Step {
    const char* what;
    std::function<void()> change;
    std::array<int32_t, 3> answers;  // for "A", "b" and "c" after the change
  };
  // The steps build on one another and cannot be reordered. The last one registers c, b, a after a
  // clear, so "A" moves from 0 to 2 while index 0 remains valid but now means c.
  const Step steps[] = {
      {"registered", [] {}, {0, 1, -1}},
      {"asked again", [] {}, {0, 1, -1}},
      {"c registered", [&] { LoadPicture(Db(), "c", PictureKindBmp, 0, 1); }, {0, 1, 2}},
      {"a freed", [&] { Db().FreePicture(0); }, {-1, 1, 2}},
      {"a registered again", [&] { LoadPicture(Db(), "a", PictureKindBmp, 0, 1); }, {0, 1, 2}},
      {"b released", [&] { ReleasePicture(Db(), 1); }, {0, -1, 2}},
      {"cleared, registered the other way round",
       [&] {
         Db().FreeAll();
         LoadPictureNames(Db(), {"c", "b", "a"}, PictureKindBmp, 0, 1);
       },
       {2, 1, 0}},
  };
  for (const Step& s : steps) {
    s.change();
    // Asked twice: the second answers come from what the first ones kept.
    for (int round = 0; round < 2; ++round) {
      // Position in the a, b, c order, shared by the expected answers and the colours.
      int32_t name = 0;
      for (const char* asked : {"A", "b", "c"}) {
        const int32_t index = Db().GetPicIndex(asked);
        EXPECT_EQ(index, s.answers[size_t(name)]) << s.what << ": " << asked;
        // Confirms that the index leads to the right picture's pixels and not merely to the
        // expected number.
        if (index >= 0) EXPECT_EQ(Db().GetPixel(index, 0, 0), colours[name]) << s.what << ": " << asked;
        ++name;
      }
    }
  }
}

TEST_F(PictureDatabase, QueriesOfNoPictureAnswerNothing) {
  WriteArchive("pic\\images.Bmg", {ArchiveMember("a.bmp", SolidBmpFile(3, 2, Rgb(90, 90, 90)))});
  LoadPicture(Db(), "a", PictureKindBmp, 0, 1);
  // One picture is registered, so 1 is the first index past the end; -1 is what a failed look-up
  // returns.
  for (int32_t index : {-1, 1, 1000}) {
    EXPECT_EQ(Db().GetPicWidth(index), 0);
    EXPECT_EQ(Db().GetPicHeight(index), 0);
    EXPECT_EQ(GetPicName(Db(), index), "");
    EXPECT_EQ(GetPicPixels(Db(), index), nullptr);
    EXPECT_FALSE(Db().EnsurePixels(index));
    // Freeing an index without a picture must do nothing; the size checks after the loop show
    // picture 0 untouched.
    Db().FreePicture(index);
    ReleasePicture(Db(), index);
  }
  EXPECT_EQ(Db().GetPicWidth(0), 3);
  EXPECT_EQ(Db().GetPicHeight(0), 2);
}

TEST_F(PictureDatabase, NameIndexCheckComparesEveryNameWithItsRecord) {
  // An empty database counts as consistent.
  EXPECT_TRUE(CheckNameIndex(Db()));
  WriteArchive("pic\\images.Bmg", {ArchiveMember("a.bmp", SolidBmpFile(1, 1, Rgb(90, 90, 90))),
                                   ArchiveMember("B.bmp", SolidBmpFile(1, 1, Rgb(90, 90, 90)))});
  LoadPictureNames(Db(), {"B", "a"}, PictureKindBmp, 0, 0);
  EXPECT_TRUE(CheckNameIndex(Db()));
  // Changes the record behind the index's back, so the two now disagree.
  Db().Pics[0].Name = "b";  // letter case counts here
  EXPECT_FALSE(CheckNameIndex(Db()));
}

// ---- on-demand pixels

class OnDemandPixels : public DatabaseTest {
 protected:
  // Four 4 x 4 on-demand pictures of 32 bytes each, registered from a list;
  // a budget of three of them.
  void SetUp() override {
    std::vector<ArchiveMember> members;
    for (const char* name : {"p0", "p1", "p2", "p3"})
      members.emplace_back(std::string(name) + ".bmp", SolidBmpFile(4, 4, Rgb(100, 100, 100)));
    WriteArchive("pic\\images.Bmg", members);
    roots_.Write("pic\\1.bls", testkit::WriteNameList({"p0", "p1", "p2", "p3"}));
    LoadPictureList(Db(), "pic\\1.bls", 0, 0);
    // 4 x 4 pixels at two bytes are 32, so 96 bytes hold exactly three pictures and a fourth
    // forces an eviction.
    Db().SetCacheBudget(3 * 32);
    Db().SetBackBuffer(canvas_.Pixels());
    Db().SetDXDraw(canvas_.Target());
  }
  std::vector<bool> WithPixels() {
    std::vector<bool> out;
    for (int32_t i = 0; i < Db().PicCount(); ++i) out.push_back(static_cast<bool>(Pic(i).Pixels));
    return out;
  }
  // Front of the list first, which is the picture next in line for eviction. Next both returns the
  // entry and moves on, hence the loop has no step of its own.
  std::vector<int32_t> LruOrder() {
    std::vector<int32_t> order;
    for (auto it = Db().LruList.First(); it->HasNext();) order.push_back(it->Next());
    return order;
  }
  // Memory figure and cache count agree with the pixels held.
  void ExpectCountsExact() {
    // Two sums with different rules: the memory figure takes whole blocks of resident and
    // on-demand pictures alike, the cache count takes bare pixel bytes of on-demand ones. Two 4 x
    // 4 on-demand pictures give 96 and 64.
    int64_t blocks = 0, cached = 0;
    for (int32_t i = 0; i < Db().PicCount(); ++i) {
      if (!Pic(i).Pixels) continue;
      blocks += BlockBytes(Pic(i).Width, Pic(i).Height);
      if (Pic(i).Resident == 0) cached += Pic(i).Width * Pic(i).Height * 2;
    }
    EXPECT_EQ(memory_.total, blocks);
    EXPECT_EQ(Db().CachedBytes, cached);
  }
  Canvas canvas_{8, 8};
};

TEST_F(OnDemandPixels, PixelsComeAtFirstDrawAndLeaveOldestFirstPastTheBudget) {
  ASSERT_EQ(Db().PicCount(), 4);
  // Registering from a list decodes nothing, so no block exists yet.
  EXPECT_EQ(WithPixels(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(memory_.total, 0);

  struct Step {
    int32_t draw;
    std::vector<bool> pixels;
    std::vector<int32_t> lru;
  };
  // Expected state after each draw, with the list running from oldest to newest. Drawing 0 again
  // before 3 is what saves it: the list is then 1, 2, 0, so 1 is dropped.
  const Step steps[] = {
      {0, {true, false, false, false}, {0}},     {1, {true, true, false, false}, {0, 1}},
      {2, {true, true, true, false}, {0, 1, 2}}, {0, {true, true, true, false}, {1, 2, 0}},  // drawn again: most recent
      {3, {true, false, true, true}, {2, 0, 3}},  // the oldest, 1, makes room
      {1, {true, true, false, true}, {0, 3, 1}},  // decoded again when drawn
      {0, {true, true, false, true}, {3, 1, 0}},  // last again though newer ones came in since
      {0, {true, true, false, true}, {3, 1, 0}},  // drawn again straight after itself
  };
  for (const Step& s : steps) {
    Db().Draw(s.draw, 0, 0, 1, 0);
    EXPECT_EQ(WithPixels(), s.pixels) << "after drawing " << s.draw;
    EXPECT_EQ(LruOrder(), s.lru) << "after drawing " << s.draw;
    EXPECT_EQ(canvas_.At(0, 0), Pack(100, 100, 100));
    ExpectCountsExact();
  }
}

TEST_F(OnDemandPixels, PixelsDecodedWithoutADrawComeLastAndTheNextDrawStillCounts) {
  Db().Draw(0, 0, 0, 1, 0);
  // Decoding puts 1 behind 0 although the last picture drawn is still 0. The next draw of 0 must
  // therefore move it back to the end; treating it as a repeat of the previous draw would leave 0
  // first in line for eviction.
  ASSERT_TRUE(Db().DecodeBmpStream(SolidBmpFile(4, 4, Rgb(100, 100, 100)), 1, 0));
  EXPECT_EQ(LruOrder(), (std::vector<int32_t>{0, 1}));
  Db().Draw(0, 0, 0, 1, 0);
  EXPECT_EQ(LruOrder(), (std::vector<int32_t>{1, 0}));
  Db().Draw(2, 0, 0, 1, 0);
  Db().Draw(3, 0, 0, 1, 0);  // the budget holds three: the oldest, 1, goes
  EXPECT_EQ(WithPixels(), (std::vector<bool>{true, false, true, true}));
  ExpectCountsExact();
}

TEST_F(OnDemandPixels, EvictionFreesJustEnoughInListOrderAndSkipsPicturesWithSurfaces) {
  for (int32_t i : {0, 1, 2}) ASSERT_TRUE(Db().EnsurePixels(i));
  // Room for surfaces and the soft path switched off, so that the draw below creates one.
  Db().SurfaceBudget = 1 << 20;
  Db().ChkUseSoft = false;
  Db().Draw(0, 0, 0, 1, 0);  // picture 0 now has a surface
  ASSERT_NE(Pic(0).SurfaceSlot, -1);
  // With 96 bytes held and 32 more wanted, a budget of 64 leaves 128 - 64 = 64 to free, which is
  // two pictures.
  Db().SetCacheBudget(2 * 32);
  ASSERT_TRUE(Db().EnsurePixels(3));  // needs 64 bytes freed: 1 and 2, never 0
  EXPECT_EQ(WithPixels(), (std::vector<bool>{true, false, false, true}));
  ExpectCountsExact();
  Db().EvictPixels(1);  // one byte frees one whole picture, the oldest without a surface
  EXPECT_EQ(WithPixels(), (std::vector<bool>{true, false, false, false}));
  ExpectCountsExact();
}

// Resident pixels count in the memory figure, here 8 + 16 = 24 bytes, but not against the cache
// budget, and eviction cannot reach them because they are not listed.
TEST_F(OnDemandPixels, ResidentPicturesNeverEnterTheList) {
  roots_.Write("pic\\r.bmp", SolidBmpFile(2, 2, Rgb(100, 100, 100)));
  LoadPictureFile(Db(), "pic\\", "r", 0, 1);
  const int32_t r = Db().GetPicIndex("r");
  ASSERT_TRUE(Db().EnsurePixels(r));
  Db().Draw(r, 0, 0, 1, 0);
  EXPECT_EQ(Db().LruList.Count(), 0);
  EXPECT_EQ(Db().CachedBytes, 0);
  ExpectCountsExact();
}

TEST_F(OnDemandPixels, ReleasingOnDemandPixelsKeepsTheCountExact) {
  for (int32_t i : {0, 1}) Db().Draw(i, 0, 0, 1, 0);
  // Freeing must also take the picture off the list and its 32 bytes off the cache count, or later
  // evictions would work from wrong figures.
  Db().FreePicture(0);
  EXPECT_EQ(LruOrder(), (std::vector<int32_t>{1}));
  ExpectCountsExact();
  Db().FreeAll();
  EXPECT_EQ(Db().CachedBytes, 0);
  EXPECT_EQ(memory_.total, 0);
}

TEST_F(OnDemandPixels, MissingSourceLeavesATransparentBlockAndNoLine) {
  // A folder picture whose file has gone since registration.
  roots_.Write("skin\\gone.bmp", SolidBmpFile(2, 2, Rgb(100, 100, 100)));
  LoadPictureFile(Db(), "skin\\", "gone", 0, 0);
  ASSERT_TRUE(roots_.Files().Delete("skin\\gone.bmp"));
  const int32_t gone = Db().GetPicIndex("gone");
  const size_t lines = log_.Lines().size();
  // Succeeds even without the file: the picture gets a block of zero pixels, which count as
  // transparent and are charged to the cache like decoded ones.
  EXPECT_TRUE(Db().EnsurePixels(gone));
  EXPECT_EQ(Db().GetPixel(gone, 1, 1), 0);
  EXPECT_FALSE(Db().IsOpaqueAt(gone, 1, 1, 0));
  EXPECT_EQ(log_.Lines().size(), lines);
  ExpectCountsExact();
}

TEST_F(OnDemandPixels, ReloadPixelsReadsTheFolderWithTheStoredTint) {
  roots_.Write("skin\\tinted.bmp", SolidBmpFile(2, 2, Rgb(100, 100, 100)));
  // The tint is stored at registration and added when the pixels are decoded: 0x10 in the lowest
  // byte raises the last colour part from 100 to 116.
  LoadPictureFile(Db(), "skin\\", "tinted", 0x000010, 0);
  const int32_t index = Db().GetPicIndex("tinted");
  ASSERT_TRUE(Db().EnsurePixels(index));
  EXPECT_EQ(Db().GetPixel(index, 0, 0), Pack(100, 100, 116));
}

// ---- reloading with a tint

TEST_F(PictureDatabase, ReloadTintedTakesANewSizeAndDropsTheSurface) {
  Canvas canvas(8, 8);
  Db().SetDXDraw(canvas.Target());
  Db().SurfaceBudget = 1 << 20;
  Db().ChkUseSoft = false;
  roots_.Write("skin\\a\\Btn.bmp", SolidBmpFile(2, 2, Rgb(100, 100, 100)));
  roots_.Write("skin\\b\\Btn.bmp", SolidBmpFile(3, 5, Rgb(100, 100, 100)));
  LoadPictureFile(Db(), "skin\\a\\", "Btn", 0, 1);
  const int32_t btn = Db().GetPicIndex("Btn");
  Db().Draw(btn, 0, 0, 1, 0);
  ASSERT_NE(Pic(btn).SurfaceSlot, -1);

  EXPECT_TRUE(Db().ReloadTinted("skin\\b\\", "btn", 0x100000));
  EXPECT_EQ(Pic(btn).SurfaceSlot, -1);
  EXPECT_EQ(Db().SurfaceBytes, 0);
  EXPECT_EQ(Db().GetPicWidth(btn), 3);
  EXPECT_EQ(Db().GetPicHeight(btn), 5);
  // The last pixel of the new 3 x 5 size, outside the old 2 x 2. The tint's high byte adds 16 to
  // the first colour part.
  EXPECT_EQ(Db().GetPixel(btn, 2, 4), Pack(116, 100, 100));
  // 30 + 16 = 46 bytes, so the old 24-byte block is gone.
  EXPECT_EQ(memory_.total, BlockBytes(3, 5));
  EXPECT_EQ(Pic(btn).Folder, "skin\\b\\");

  // An unreadable file: the new folder and tint are kept, the pixels too.
  EXPECT_FALSE(Db().ReloadTinted("skin\\c\\", "Btn", 0x20));
  EXPECT_EQ(Pic(btn).Folder, "skin\\c\\");
  EXPECT_EQ(Pic(btn).Tint, 0x20);
  EXPECT_EQ(Db().GetPixel(btn, 2, 4), Pack(116, 100, 100));
}

// An on-demand picture not yet drawn has no pixels to replace. Its size must still change at once,
// since callers may ask for the width before any decode.
TEST_F(PictureDatabase, ReloadTintedOfAPictureWithoutPixelsTakesOnlyItsSize) {
  roots_.Write("skin\\a\\Bar.bmp", SolidBmpFile(2, 2, Rgb(100, 100, 100)));
  roots_.Write("skin\\b\\Bar.bmp", SolidBmpFile(4, 1, Rgb(100, 100, 100)));
  LoadPictureFile(Db(), "skin\\a\\", "Bar", 0, 0);
  Db().ReloadFolderTinted("skin\\b\\", 0x10);
  const int32_t bar = Db().GetPicIndex("Bar");
  EXPECT_FALSE(Pic(bar).Pixels);
  EXPECT_EQ(Db().GetPicWidth(bar), 4);
  ASSERT_TRUE(Db().EnsurePixels(bar));  // the new folder and tint apply now
  EXPECT_EQ(Db().GetPixel(bar, 3, 0), Pack(100, 100, 116));
}

// ---- TGA names

TEST_F(PictureDatabase, TgaFolderRegistersNamesWithEmptyRecords) {
  // The contents are not TGA data, so registration can depend on file names alone. The extension
  // matches in either case and note.txt is passed over.
  for (const char* file :
       {"SkillLight\\Fire.tga", "SkillLight\\aqua.TGA", "SkillLight\\fire.old.tga", "SkillLight\\note.txt"})
    roots_.Write(file, "not read");
  Db().LoadTgaFolder("SkillLight\\");
  // "fire.old.tga" is listed before "Fire.tga" and names the picture first.
  EXPECT_EQ(Db().TgaNames, (std::vector<std::string>{"aqua", "fire"}));
  // Three TGA files but two records: names are lowered and cut at the first dot, so "fire.old.tga"
  // and "Fire.tga" both become "fire" and share one.
  EXPECT_EQ(Db().TgaPics.size(), 2u);
  EXPECT_EQ(Db().IndexOfTga("FIRE"), 1);
  EXPECT_EQ(Db().IndexOfTga("ice"), -1);
  // Size 0 for a registered name whose picture is not loaded, the same answer as for index -1
  // below, so a zero width does not tell the two apart.
  EXPECT_EQ(Db().GetTgaWidth(1), 0);
  EXPECT_EQ(Db().GetTgaHeight(1), 0);
  EXPECT_EQ(Db().GetTgaWidth(-1), 0);
  Db().FreeTgas();
  EXPECT_TRUE(Db().TgaNames.empty());
}

}  // namespace
}  // namespace media
