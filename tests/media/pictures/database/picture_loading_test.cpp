/*
 * Checks how pictures get into the database: registered by name from archives, name lists or
 * folders, decoded at once or at first use, retinted, released and loaded again. Tests write small
 * files through roots_ or WriteArchive, call a loader, then look at the record, its pixels, the
 * lines in log_ and the total in memory_. A picture's size is known once it is registered, while
 * its pixels may come later through EnsureDrawPixels or a draw. Where several files share a name,
 * their colours or sizes differ, so a check shows which one was read.
 */
#include "media/pictures/database/picture_loading.h"

#include <gtest/gtest.h>

#include "base/fault.h"
#include "media/pictures/database/picture_database.h"
#include "picture_db_support.h"
#include "testkit/jpeg_writer.h"

namespace media {
namespace {

using media_pictures_test::BmpOf;
using media_pictures_test::Canvas;
using media_pictures_test::DatabaseTest;
using media_pictures_test::Pack;
using media_pictures_test::Rgb;
using media_pictures_test::SolidBmpFile;
using testkit::ArchiveMember;
using PictureLoadingLines = std::vector<std::string>;

class PictureLoading : public DatabaseTest {
 protected:
  void WriteImages() {
    WriteArchive("pic\\images.Bmg", {ArchiveMember("Btn_1.bmp", SolidBmpFile(2, 3, Rgb(100, 100, 100))),
                                     ArchiveMember("Btn_2.bmp", SolidBmpFile(4, 1, Rgb(50, 50, 50)))});
  }
};

TEST_F(PictureLoading, AbsentPictureWritesOneLineAndChangesNothing) {
  WriteImages();
  // One name is asked for under three kinds, yet the line appears once, so a name already reported
  // as absent must not be reported again under another kind.
  for (uint8_t kind : {PictureKindBmp, PictureKindJpg, PictureKindTga}) {
    LoadPicture(Db(), "Nothing", kind, 0, 1);
  }
  EXPECT_EQ(log_.Lines(), PictureLoadingLines{"Nothing 不存在"});  // once per name
  EXPECT_EQ(Db().PicCount(), 0);
  EXPECT_EQ(Db().JpgGridStore.Count(), 0);
  EXPECT_EQ(memory_.total, 0);
}

TEST_F(PictureLoading, RegisteredPictureIsLeftAsItIs) {
  WriteImages();
  LoadPicture(Db(), "Btn_1", PictureKindBmp, 0, 1);
  // A later archive with another Btn_1 does not replace a registered picture.
  WriteArchive("pic\\images_1.Bmg", {ArchiveMember("Btn_1.bmp", SolidBmpFile(5, 5, Rgb(1, 2, 3)))});
  // The upper-case name finds the record already there, so neither the 5 x 5 member nor the tint
  // 0x30 is applied. With the tint, blue would read 148 in place of 100.
  LoadPicture(Db(), "BTN_1", PictureKindBmp, 0x30, 1);
  EXPECT_EQ(Db().PicCount(), 1);
  EXPECT_EQ(Db().GetPicWidth(0), 2);
  EXPECT_EQ(Db().GetPixel(0, 0, 0), Pack(100, 100, 100));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PictureLoading, NameListRegistersKnownNamesWithoutPixelsAndReportsTheRest) {
  WriteImages();
  roots_.Write("pic\\1.bls", testkit::WriteNameList({"Btn_1", "Gone", "Btn_2"}));
  // With a last argument of 0 the two pictures get a size but no pixels, which is why the memory
  // total stays 0. The absent name costs a line in the log and does not stop the names after it.
  LoadPictureList(Db(), "pic\\1.bls", 0, 0);
  EXPECT_EQ(log_.Lines(), PictureLoadingLines{"Gone 不存在"});
  ASSERT_EQ(Db().PicCount(), 2);
  for (const char* name : {"Btn_1", "Btn_2"}) {
    const int32_t index = Db().GetPicIndex(name);
    ASSERT_GE(index, 0) << name;
    EXPECT_EQ(Db().Pics[static_cast<size_t>(index)].Resident, 0) << name;
    EXPECT_FALSE(Db().Pics[static_cast<size_t>(index)].Pixels) << name;
  }
  EXPECT_EQ(Db().GetPicWidth(Db().GetPicIndex("Btn_2")), 4);
  EXPECT_EQ(memory_.total, 0);
}

TEST_F(PictureLoading, ListFilesThatCannotBeUsedWriteTheirLines) {
  WriteImages();
  roots_.Write("pic\\names.txt", testkit::WriteNameList({"Btn_1"}));
  // The second line has to be a number. It is not, so the list ends before Btn_1 is read. By
  // contrast names.txt has proper contents and is refused for its extension.
  roots_.Write("pic\\cut.bls", "title\r\nnot a number\r\nBtn_1\r\n");
  LoadPictureList(Db(), "pic\\2.bls", 0, 0);
  LoadPictureList(Db(), "pic\\names.txt", 0, 0);
  LoadPictureList(Db(), "pic\\cut.bls", 0, 0);  // ends silently before its names
  EXPECT_EQ(log_.Lines(), (PictureLoadingLines{"pic\\2.bls 不存在", "pic\\names.txt之副檔名不是可判別檔案用途的"}));
  EXPECT_EQ(Db().PicCount(), 0);
}

TEST_F(PictureLoading, FolderFileRegistersItsSizeOrItsPixels) {
  roots_.Write("pic\\startup.bmp", SolidBmpFile(3, 2, Rgb(100, 100, 100)));
  struct Case {
    uint8_t resident;
    bool pixels;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    // A new database for each case, since a name registered by the first case would be left as it
    // is by the second.
    Reopen(FullMemory);
    LoadPictureFile(Db(), "pic\\", "startup", 0, c.resident);
    const int32_t index = Db().GetPicIndex("startup");
    ASSERT_EQ(index, 0);
    EXPECT_EQ(Db().GetPicWidth(index), 3);
    EXPECT_EQ(static_cast<bool>(Db().Pics[0].Pixels), c.pixels);
    EXPECT_EQ(Db().Pics[0].Folder, "pic\\");
  }
  LoadPictureFile(Db(), "pic\\", "LoadingBarF", 0, 1);
  EXPECT_EQ(log_.Lines(), PictureLoadingLines{"pic\\LoadingBarF.bmp 不存在"});
}

// A resident picture decoded at its first use reads as the one decoded at
// once: the same index and size before it, and at its first use, through
// each way of reaching its pixels, the same pixels, tint included, counted
// as a resident picture and outside the on-demand budget.
TEST_F(PictureLoading, ResidentPictureDecodedAtFirstUseIsTheOneDecodedAtOnce) {
  std::vector<testkit::BmpColor> colours;
  for (int i = 0; i < 15; ++i) colours.push_back(Rgb(uint8_t(i * 16), uint8_t(250 - i * 8), uint8_t(i * 5)));
  roots_.Write("pic\\startup.bmp", BmpOf(5, 3, colours));
  roots_.Write("pic\\after.bmp", SolidBmpFile(2, 2, Rgb(1, 2, 3)));
  enum class FirstUse { Pixel, DrawPixels, PicPixels, Draw };
  for (const int32_t tint : {0, 0x30})
    for (const FirstUse use : {FirstUse::Pixel, FirstUse::DrawPixels, FirstUse::PicPixels, FirstUse::Draw}) {
      SCOPED_TRACE(testing::Message() << "tint " << tint << ", use " << int(use));
      Reopen(FullMemory);
      LoadPictureFile(Db(), "pic\\", "startup", tint, 1);
      LoadPictureFile(Db(), "pic\\", "after", 0, 1);
      ASSERT_TRUE(Pic(0).Pixels);
      // A copy, because Reopen replaces the database that owns these pixels. The memory total is
      // noted now too, while both startup and after are decoded.
      const std::vector<uint16_t> atOnce(Pic(0).Pixels.get(), Pic(0).Pixels.get() + 15);
      const int64_t heldAtOnce = memory_.total;

      Reopen(FullMemory);
      LoadResidentPictureAtFirstUse(Db(), "pic\\", "startup", tint);
      // Loaded behind the undecoded startup, to show that startup already holds index 0. The
      // pixels of after are counted at once, so the total is below heldAtOnce by what startup
      // still lacks.
      LoadPictureFile(Db(), "pic\\", "after", 0, 1);
      ASSERT_EQ(Db().GetPicIndex("startup"), 0);
      EXPECT_EQ(Db().GetPicIndex("after"), 1);
      EXPECT_EQ(Db().GetPicWidth(0), 5);
      EXPECT_EQ(Db().GetPicHeight(0), 3);
      EXPECT_EQ(Pic(0).Resident, 1);
      EXPECT_FALSE(Pic(0).Pixels);
      EXPECT_LT(memory_.total, heldAtOnce);

      Canvas canvas(5, 3);
      // Each route starts from a record without pixels and has to bring about the decoding itself.
      // In a picture 5 wide, (4, 2) is pixel 2 * 5 + 4 = 14, the last one. The Draw route is
      // unkeyed, so all 15 pixels can be compared.
      switch (use) {
        case FirstUse::Pixel:
          EXPECT_EQ(Db().GetPixel(0, 4, 2), atOnce[14]);
          break;
        case FirstUse::DrawPixels:
          EXPECT_TRUE(EnsureDrawPixels(Db(), 0));
          break;
        case FirstUse::PicPixels:
          ASSERT_NE(GetPicPixels(Db(), 0), nullptr);
          break;
        case FirstUse::Draw:
          Db().SetDXDraw(canvas.Target());
          Db().Draw(0, 0, 0, 0, 0);
          for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(canvas.At(x, y), atOnce[size_t(y * 5 + x)]) << x << "," << y;
          break;
      }
      ASSERT_TRUE(Pic(0).Pixels);
      EXPECT_EQ(std::vector<uint16_t>(Pic(0).Pixels.get(), Pic(0).Pixels.get() + 15), atOnce);
      EXPECT_EQ(memory_.total, heldAtOnce);
      EXPECT_EQ(Db().CachedBytes, 0);
    }
  EXPECT_TRUE(log_.Lines().empty());
}

// Registered already, the name is left as it is; absent, it writes the line
// LoadPictureFile writes.
TEST_F(PictureLoading, ResidentPictureAtFirstUseOfAKnownOrAbsentName) {
  roots_.Write("pic\\startup.bmp", SolidBmpFile(3, 2, Rgb(100, 100, 100)));
  LoadPictureFile(Db(), "pic\\", "startup", 0, 1);
  LoadResidentPictureAtFirstUse(Db(), "pic\\", "startup", 0x30);
  EXPECT_EQ(Db().PicCount(), 1);
  EXPECT_EQ(Db().GetPixel(0, 0, 0), Pack(100, 100, 100));
  LoadResidentPictureAtFirstUse(Db(), "pic\\", "Gone", 0);
  EXPECT_EQ(Db().PicCount(), 1);
  EXPECT_EQ(log_.Lines(), PictureLoadingLines{"pic\\Gone.bmp 不存在"});
}

// Records that are not decoded at registration read only the start of a file
// or member: a whole picture registers its size and is decoded at its first
// draw; one cut short in its pixels is refused as before.
TEST_F(PictureLoading, OnDemandPicturesLargerThanTheirHeadersRegisterAndDrawWhole) {
  const std::vector<uint8_t> big = SolidBmpFile(100, 60, Rgb(200, 40, 90));
  // Just the last byte is missing, so the header is whole and gives the right size. The refusal
  // has to come from holding the length of the data against that size, and at registration,
  // although no pixels are decoded then.
  const std::vector<uint8_t> cut(big.begin(), big.end() - 1);
  WriteArchive("pic\\images.Bmg", {ArchiveMember("Big.bmp", big), ArchiveMember("Cut.bmp", cut)});
  roots_.Write("pic\\1.bls", testkit::WriteNameList({"Big", "Cut"}));
  roots_.Write("menu\\skins\\default\\Skin.bmp", big);
  roots_.Write("menu\\skins\\default\\SkinCut.bmp", cut);
  Db().SkinFolderDefault = "menu\\skins\\default\\";
  LoadPictureList(Db(), "pic\\1.bls", 0, 0);
  Db().LoadFolder("menu\\skins\\default\\", 0, 0);
  EXPECT_LT(Db().FindPicName("Cut"), 0);
  EXPECT_LT(Db().FindPicName("SkinCut"), 0);
  for (const char* name : {"Big", "Skin"}) {
    SCOPED_TRACE(name);
    const int32_t index = Db().GetPicIndex(name);
    ASSERT_GE(index, 0);
    EXPECT_EQ(Db().GetPicWidth(index), 100);
    EXPECT_EQ(Db().GetPicHeight(index), 60);
    EXPECT_FALSE(Db().Pics[static_cast<size_t>(index)].Pixels);
    ASSERT_TRUE(EnsureDrawPixels(Db(), index));
    // The corner (99, 59) is the far end of the picture, so it shows that the decode went beyond
    // the part that was read for the size.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{99, 59}, std::pair{50, 30}})
      EXPECT_EQ(Db().GetPixel(index, x, y), Pack(200, 40, 90));
  }
  // A refused picture leaves its name free for a later whole one.
  roots_.Write("menu\\skins\\white\\SkinCut.bmp", SolidBmpFile(3, 2, Rgb(1, 2, 3)));
  Db().LoadFolder("menu\\skins\\white\\", 0, 0);
  const int32_t later = Db().FindPicName("SkinCut");
  ASSERT_GE(later, 0);
  EXPECT_EQ(GetPicName(Db(), later), "SkinCut");
  EXPECT_EQ(Db().GetPicWidth(later), 3);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PictureLoading, ReleasedRecordIsCompletedWithTheNewSettings) {
  WriteImages();
  LoadPicture(Db(), "Btn_1", PictureKindBmp, 0, 0);
  // The record stays at index 0 without pixels, and the second load completes it instead of adding
  // another. Unlike a picture that still has its pixels, it takes the new tint and resident flag:
  // 0x20 adds 32 to blue, 100 to 132.
  Db().FreePicture(0);
  LoadPicture(Db(), "Btn_1", PictureKindBmp, 0x000020, 1);
  ASSERT_EQ(Db().GetPicIndex("Btn_1"), 0);
  EXPECT_EQ(Db().PicCount(), 1);
  EXPECT_EQ(Db().Pics[0].Resident, 1);
  EXPECT_EQ(Db().Pics[0].Tint, 0x20);
  EXPECT_EQ(Db().GetPixel(0, 1, 2), Pack(100, 100, 132));
  // 2 x 3 pixels of 2 bytes are 12, with 16 on top for the one block. A larger total would mean
  // that an earlier block is still counted.
  EXPECT_EQ(memory_.total, 2 * 3 * 2 + 16);
}

TEST_F(PictureLoading, StreamOfAnotherSizeIsDecodedIntoANewBlock) {
  // The record was registered 2 x 3; the member it is retinted from is 6 x 6.
  WriteImages();
  LoadPicture(Db(), "Btn_1", PictureKindBmp, 0, 1);
  WriteArchive("pic\\images_b01.Bmg", {ArchiveMember("Btn_1.bmp", SolidBmpFile(6, 6, Rgb(200, 200, 200)))});
  // Retinting reads the source again and finds the 6 x 6 member. The old block has room for 6
  // pixels and 36 are needed, so decoding in place would write past its end; block and recorded
  // size have to change together.
  RetintPicture(Db(), "Btn_1", PictureKindBmp, 0x10);
  EXPECT_EQ(Db().GetPicWidth(0), 6);
  EXPECT_EQ(Db().GetPicHeight(0), 6);
  EXPECT_EQ(Db().GetPixel(0, 5, 5), Pack(200, 200, 216));
  EXPECT_EQ(Db().Pics[0].Tint, 0x10);
  EXPECT_EQ(memory_.total, 6 * 6 * 2 + 16);
}

TEST_F(PictureLoading, RetintOfAnUnknownNameDoesNothing) {
  WriteImages();
  // Retinting works on registered names. The archive does hold Btn_1, yet it is neither registered
  // by this call nor reported as absent.
  for (uint8_t kind : {PictureKindBmp, PictureKindJpg, PictureKindTga}) RetintPicture(Db(), "Btn_1", kind, 0x10);
  EXPECT_EQ(Db().PicCount(), 0);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PictureLoading, RetintOfAPictureWithoutPixelsOnlyStoresTheTint) {
  WriteImages();
  LoadPicture(Db(), "Btn_1", PictureKindBmp, 0, 0);
  RetintPicture(Db(), "Btn_1", PictureKindBmp, 0x10);
  EXPECT_FALSE(Db().Pics[0].Pixels);
  EXPECT_EQ(Db().Pics[0].Tint, 0x10);
}

TEST_F(PictureLoading, DrawPixelsComeUntintedFromTheSkinFoldersBeforeTheArchives) {
  WriteArchive("pic\\images.Bmg", {ArchiveMember("Btn_1.bmp", SolidBmpFile(1, 1, Rgb(10, 10, 10))),
                                   ArchiveMember("Btn_2.bmp", SolidBmpFile(1, 1, Rgb(20, 20, 20))),
                                   ArchiveMember("Btn_3.bmp", SolidBmpFile(1, 1, Rgb(30, 30, 30)))});
  Db().SkinFolderDefault = "menu\\skins\\default\\";
  Db().SkinFolderWhite = "menu\\skins\\white\\";
  roots_.Write("menu\\skins\\default\\Btn_1.bmp", SolidBmpFile(1, 1, Rgb(100, 0, 0)));
  roots_.Write("menu\\skins\\white\\Btn_1.bmp", SolidBmpFile(1, 1, Rgb(0, 100, 0)));
  roots_.Write("menu\\skins\\white\\Btn_2.bmp", SolidBmpFile(1, 1, Rgb(0, 100, 0)));
  // Each name has a different first source: Btn_1 is in the default skin, Btn_2 in the white skin
  // but not the default one, and Btn_3 in the archive alone. The tint must not show; with it Btn_1
  // would read (116, 16, 16) in place of (100, 0, 0).
  LoadPictureNames(Db(), {"Btn_1", "Btn_2", "Btn_3"}, PictureKindBmp, 0x101010, 0);
  struct Case {
    int32_t index;
    uint16_t pixel;
  };
  const Case cases[] = {{0, Pack(100, 0, 0)}, {1, Pack(0, 100, 0)}, {2, Pack(30, 30, 30)}};
  for (const Case& c : cases) {
    EXPECT_TRUE(EnsureDrawPixels(Db(), c.index)) << c.index;
    EXPECT_EQ(Db().GetPixel(c.index, 0, 0), c.pixel) << c.index;
  }
  // Pixels already there are kept.
  roots_.Write("menu\\skins\\default\\Btn_3.bmp", SolidBmpFile(1, 1, Rgb(0, 0, 100)));
  EXPECT_TRUE(EnsureDrawPixels(Db(), 2));
  EXPECT_EQ(Db().GetPixel(2, 0, 0), Pack(30, 30, 30));
  EXPECT_FALSE(EnsureDrawPixels(Db(), -1));
  EXPECT_FALSE(EnsureDrawPixels(Db(), 3));
  EXPECT_TRUE(log_.Lines().empty());
}

// A skin picture whose pixels went for the cache budget is decoded again
// from the skin it was last given, not from the default skin.
TEST_F(PictureLoading, DrawPixelsLetGoComeBackFromThePicturesOwnSkin) {
  Db().SkinFolderDefault = "menu\\skins\\default\\";
  Db().SkinFolderWhite = "menu\\skins\\white\\";
  roots_.Write("menu\\skins\\default\\Skin.bmp", SolidBmpFile(1, 1, Rgb(100, 0, 0)));
  roots_.Write("menu\\skins\\white\\Skin.bmp", SolidBmpFile(1, 1, Rgb(0, 100, 0)));
  Db().LoadFolder("menu\\skins\\default\\", 0, 0);
  const int32_t skin = Db().GetPicIndex("Skin");
  ASSERT_TRUE(EnsureDrawPixels(Db(), skin));
  // The reload gives the picture the white skin's pixels and must also be remembered as its
  // source. A plain search would find the default skin's file first, as in the test above, and the
  // colour would jump back after an eviction.
  Db().ReloadFolderTinted("menu\\skins\\white\\", 0);
  ASSERT_EQ(Db().GetPixel(skin, 0, 0), Pack(0, 100, 0));
  Db().EvictPixels(int64_t{1} << 30);  // as the budget lets it go
  ASSERT_FALSE(Db().Pics[static_cast<size_t>(skin)].Pixels);
  EXPECT_TRUE(EnsureDrawPixels(Db(), skin));
  EXPECT_EQ(Db().GetPixel(skin, 0, 0), Pack(0, 100, 0));
}

TEST_F(PictureLoading, FolderLoadSkipsARepeatedNameAndGoesOn) {
  for (const char* file : {"menu\\skins\\default\\a.bmp", "menu\\skins\\default\\a.old.bmp",
                           "menu\\skins\\default\\B.BMP", "menu\\skins\\default\\c.txt"})
    roots_.Write(file, SolidBmpFile(1, 1, Rgb(100, 100, 100)));
  // A picture's name ends at the first dot, so a.old.bmp is a second "a" and is skipped with a
  // line in the log. The extension matches in either case, which lets B.BMP in, while c.txt is
  // passed over although it holds a bitmap.
  Db().LoadFolder("menu\\skins\\default\\", 0, 0);
  EXPECT_EQ(Db().PicCount(), 2);
  EXPECT_GE(Db().GetPicIndex("a"), 0);
  EXPECT_GE(Db().GetPicIndex("b"), 0);
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_NE(log_.Lines()[0].find("listed already"), std::string::npos) << log_.Lines()[0];
}

// A folder's pictures take their places in the order of their folded names
// (not of their file names: '-' and '_' sort on either side of the '.'); of
// the files of one name the first listed counts, and each other one is said,
// in the listing's order.
TEST_F(PictureLoading, FolderLoadPlacesPicturesInNameOrderAndKeepsTheFirstListed) {
  // The widths tell the files of one name apart: 1 for a.bmp, 2 for a.old.bmp, 3 for A.x.bmp. By
  // file name a-b.bmp would come before a.bmp, since '-' sorts before '.'; by picture name "a"
  // comes first. The files are written out of order, so the order of writing cannot give the
  // expected result.
  const std::pair<const char*, int32_t> files[] = {{"a_b.bmp", 1}, {"A.x.bmp", 3}, {"a.old.bmp", 2},
                                                   {"b.bmp", 1},   {"a-b.bmp", 1}, {"a.bmp", 1}};
  for (const auto& [file, width] : files)
    roots_.Write(std::string("menu\\skins\\default\\") + file, SolidBmpFile(width, 1, Rgb(100, 100, 100)));
  Db().LoadFolder("menu\\skins\\default\\", 0, 0);
  const char* const order[] = {"a", "a-b", "a_b", "b"};
  ASSERT_EQ(Db().PicCount(), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Db().FindPicName(order[i]), i) << order[i];
  EXPECT_EQ(Db().GetPicWidth(Db().FindPicName("a")), 1);
  ASSERT_EQ(log_.Lines().size(), 2u);
  EXPECT_NE(log_.Lines()[0].find("a.old.bmp: picture a listed already"), std::string::npos) << log_.Lines()[0];
  EXPECT_NE(log_.Lines()[1].find("A.x.bmp: picture A listed already"), std::string::npos) << log_.Lines()[1];
}

TEST_F(PictureLoading, LoadedJpegNamesAreNotSearchedAgain) {
  const std::vector<testkit::Rgb> colours = {{{200, 100, 50}}};
  roots_.Write("pic\\Bg.jpg", testkit::WriteJpeg(testkit::FlatBlocks(2, 2, 64, colours)));
  Db().LoadJpgGrid("pic\\", "Bg");
  ASSERT_EQ(Db().IndexOfJpg("BG"), 0);
  // Loading the grid writes a line of its own, so the count is taken after it and compared,
  // instead of expecting an empty log.
  const size_t lines = log_.Lines().size();  // the grid's loading-time line
  // No JPEG archive exists: a search would log " 不存在".
  LoadPicture(Db(), "bg", PictureKindJpg, 0, 0);
  EXPECT_EQ(log_.Lines().size(), lines);
  EXPECT_EQ(Db().JpgGridStore.Count(), 1);
}

TEST_F(PictureLoading, JpegListNamesBecomeGrids) {
  const std::vector<testkit::Rgb> colours = {{{200, 100, 50}}};
  WriteArchive("pic\\maps.Jmg",
               {ArchiveMember("Map1.jpg", testkit::WriteJpeg(testkit::FlatBlocks(3, 2, 64, colours)))});
  // Map1 is listed twice, and the second time must find the grid already there. The extension JLs
  // is in mixed case and still marks a JPEG list.
  roots_.Write("pic\\maps.JLs", testkit::WriteNameList({"Map1", "Map1"}));
  LoadPictureList(Db(), "pic\\maps.JLs", 0, 0);
  EXPECT_EQ(Db().JpgGridStore.Count(), 1);
  EXPECT_EQ(Db().JpgGridStore.GetJpgGridColumns(Db().IndexOfJpg("map1")), 3);
}

// No archive has been written here, yet kind 3 throws instead of being reported as an absent
// picture.
TEST_F(PictureLoading, KindOutsideTheThreeIsAFault) { EXPECT_THROW(LoadPicture(Db(), "Btn_1", 3, 0, 1), RangeFault); }

}  // namespace
}  // namespace media
