/*
 * Tests how pictures are looked up by name across several archives. Archives are built in memory
 * or written to temporary folders, then added to one list per picture kind. A search asks the
 * newest archive first and falls back to older ones, so the order of adding decides which member
 * wins. Other tests cover the log lines for missing pictures and files, the choice of list by file
 * extension, and the size lookup that asks only the first archive of a list.
 */
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_log.h"

#include <gtest/gtest.h>

#include "base/fault.h"
#include "picture_files_support.h"
#include "testkit/picture_archive_writer.h"

namespace media {
namespace {

using media_pictures_test::Bytes;
using media_pictures_test::LogCapture;
using media_pictures_test::TempRoots;
using testkit::ArchiveMember;
using testkit::WritePictureArchive;

// Builds the archive bytes and reads them straight from memory, with no file involved. The result
// is a unique_ptr, so Add takes over ownership.
std::unique_ptr<TQo_MrgData> Archive(const std::vector<ArchiveMember>& members, uint8_t kind = PictureKindBmp) {
  return std::make_unique<TQo_MrgData>(MemorySource(WritePictureArchive(members)), kind);
}

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Add returns the new archive's position, counting from 0. The newest archive does hold a "B", but
// its offset 0xFFFFFF00 lies far outside the data, so the search has to go on to archive 0 and
// return "base B" instead of failing.
TEST(ArchiveList, NewestArchiveWinsAndBadMembersFallThrough) {
  TMrgDataList list;
  EXPECT_EQ(list.Add(Archive({ArchiveMember("A.bmp", Bytes("base A")), ArchiveMember("B.bmp", Bytes("base B"))})), 0);
  EXPECT_EQ(list.Add(Archive({ArchiveMember("a.bmp", Bytes("patch A"))})), 1);
  EXPECT_EQ(list.Add(Archive(
                {ArchiveMember("C.bmp", Bytes("patch C")), ArchiveMember("B.bmp", Bytes("x")).WithOffset(0xFFFFFF00)})),
            2);
  struct Case {
    std::string picture;
    std::optional<std::string> found;
  };
  const Case cases[] = {
      {"A", "patch A"},
      {"b", "base B"},
      {"C", "patch C"},
      {"D", std::nullopt},
  };
  for (const Case& c : cases) {
    // Filled beforehand to show that a failed search leaves the caller's bytes alone, while a
    // successful one replaces them instead of appending.
    std::vector<uint8_t> stream = Bytes("keep");
    EXPECT_EQ(SearchArchives(list, c.picture, stream), c.found.has_value()) << c.picture;
    EXPECT_EQ(Text(stream), c.found.value_or("keep")) << c.picture;
  }
  std::vector<uint8_t> stream;
  EXPECT_FALSE(SearchArchives(TMrgDataList(), "A", stream));
  // Three archives were added, so 0 to 2 are valid; 3 and -1 are the nearest positions outside.
  EXPECT_THROW(list.Get(3), RangeFault);
  EXPECT_THROW(list.Get(-1), RangeFault);
}

// Each archive answers "not held" for most names before its binary search:
// every member is still found, in any letter case, in archives of every size.
TEST(ArchiveList, EveryMemberIsFoundPastTheArchivesNameBits) {
  for (const int count : {1, 3, 300, 4097}) {
    std::vector<ArchiveMember> members;
    for (int i = 0; i < count; ++i) {
      // Even members start with a two-byte character whose second byte, 0x61, is also the letter
      // a. Those bytes stay the same in the lookup below, while the letters after them change
      // case.
      const std::string stem = (i % 2 ? "Pic_" : "\xA4\x61pIC_") + std::to_string(i);
      members.push_back(ArchiveMember(stem + (i % 3 ? ".bmp" : ".BMP"), Bytes("member " + std::to_string(i))));
    }
    TMrgDataList list;
    list.Add(Archive(members));
    // Two newer archives without the wanted names are added on top, so every lookup must be turned
    // away by both before it reaches the large one.
    list.Add(Archive({ArchiveMember("Newer.bmp", Bytes("newer"))}));
    list.Add(Archive({ArchiveMember("Newest.bmp", Bytes("newest"))}));
    for (int i = 0; i < count; ++i) {
      const std::string picture = (i % 2 ? "PIC_" : "\xA4\x61Pic_") + std::to_string(i);
      std::vector<uint8_t> stream;
      ASSERT_TRUE(SearchArchives(list, picture, stream)) << count << " " << picture;
      EXPECT_EQ(Text(stream), "member " + std::to_string(i)) << count << " " << picture;
    }
    // Near misses: the first unused number, an existing stem with an extra letter, and the bare
    // prefix. A match on part of a name would find them.
    for (const std::string& absent : {"pic_" + std::to_string(count), std::string("pic_1x"), std::string("pic_")}) {
      std::vector<uint8_t> stream;
      EXPECT_FALSE(SearchArchives(list, absent, stream)) << count << " " << absent;
    }
    std::vector<uint8_t> stream;
    EXPECT_TRUE(SearchArchives(list, "NEWER", stream));
    EXPECT_EQ(Text(stream), "newer");
  }
}

TEST(ArchiveList, AbsentPictureWritesOneLine) {
  TPictureArchives archives;
  archives.BmpArchives.Add(Archive({ArchiveMember("Here.bmp", Bytes("here"))}));
  archives.JpgArchives.Add(Archive({ArchiveMember("Bg.jpg", Bytes("bg"))}, PictureKindJpg));
  LogCapture log;
  std::vector<uint8_t> stream;
  EXPECT_TRUE(FindPictureMember(archives, PictureKindBmp, "here", stream));
  EXPECT_TRUE(FindPictureMember(archives, PictureKindJpg, "BG", stream));
  // Successful lookups write nothing, so the two lines checked further down come from the two
  // misses alone.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(FindPictureMember(archives, PictureKindJpg, "Here", stream));  // a BMP only
  EXPECT_FALSE(FindPictureMember(archives, PictureKindTga, "\xA5\x5C", stream));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Here 不存在", "功 不存在"}));
  // A kind without a list of its own is a fault, not a picture that could not be found, so it
  // throws and does not return false.
  EXPECT_THROW(FindPictureMember(archives, 3, "Here", stream), RangeFault);
}

// All four files hold the same valid bytes, so only the extension can decide the list. It is
// compared without regard to case, and an unknown extension adds nothing and logs one line.
TEST(ArchiveList, RegisterArchivePutsEachFileInTheListOfItsKind) {
  TempRoots roots;
  const std::vector<uint8_t> file = WritePictureArchive({ArchiveMember("P.bmp", Bytes("p"))});
  roots.Write("pic\\images.Bmg", file);
  roots.Write("pic\\map.Jmg", file);
  roots.Write("pic\\fx.tmg", file);
  roots.Write("pic\\other.dat", file);
  struct Case {
    std::string path;
    int bmp, jpg, tga;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"pic\\images.Bmg", 1, 0, 0, {}},
      {"PIC\\IMAGES.BMG", 1, 0, 0, {}},
      {"pic\\map.Jmg", 0, 1, 0, {}},
      {"pic\\fx.TMg", 0, 0, 1, {}},
      {"pic\\other.dat", 0, 0, 0, {"pic\\other.dat之副檔名不是可判別檔案用途的"}},
      {"pic\\missing.Bmg", 0, 0, 0, {"找不到檔案:pic\\missing.Bmg"}},
      {"pic\\missing.txt", 0, 0, 0, {"找不到檔案:pic\\missing.txt"}},  // missing comes first
  };
  // By its path, and by its name in a reader of its folder.
  for (const bool throughFolder : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path + (throughFolder ? " through its folder" : ""));
      TPictureArchives archives;
      // The second pass repeats the paths of the first and expects the same log lines again, so
      // each case starts with the names already reported forgotten.
      ForgetSaidPictureNames();
      LogCapture log;
      if (throughFolder) {
        // Cuts just after the last backslash: "pic\\map.Jmg" splits into the folder with its
        // separator and "map.Jmg". The log must show the full path either way.
        const std::size_t cut = c.path.rfind('\\') + 1;
        RegisterArchive(archives, roots.Files().ReadFolder(c.path.substr(0, cut)), c.path.substr(cut));
      } else {
        RegisterArchive(archives, roots.Files(), c.path);
      }
      EXPECT_EQ(archives.BmpArchives.Count(), c.bmp);
      EXPECT_EQ(archives.JpgArchives.Count(), c.jpg);
      EXPECT_EQ(archives.TgaArchives.Count(), c.tga);
      EXPECT_EQ(log.Lines(), c.log);
      if (c.bmp == 1) {
        std::vector<uint8_t> stream;
        EXPECT_TRUE(FindPictureMember(archives, PictureKindBmp, "p", stream));
        EXPECT_EQ(Text(stream), "p");
      }
    }
  }
}

// The base has to be registered before its patch, since the later archive wins. A picture that
// only the base holds must still be found.
TEST(ArchiveList, RegisteredPatchOverridesItsBase) {
  TempRoots roots;
  roots.Write("pic\\images.Bmg",
              WritePictureArchive({ArchiveMember("Btn.bmp", Bytes("base")), ArchiveMember("Only.bmp", Bytes("only"))}));
  roots.Write("pic\\images_1.Bmg", WritePictureArchive({ArchiveMember("BTN.bmp", Bytes("patch"))}));
  TPictureArchives archives;
  RegisterArchive(archives, roots.Files(), "pic\\images.Bmg");
  RegisterArchive(archives, roots.Files(), "pic\\images_1.Bmg");
  std::vector<uint8_t> stream;
  ASSERT_TRUE(FindPictureMember(archives, PictureKindBmp, "btn", stream));
  EXPECT_EQ(Text(stream), "patch");
  ASSERT_TRUE(FindPictureMember(archives, PictureKindBmp, "only", stream));
  EXPECT_EQ(Text(stream), "only");
}

TEST(ArchiveList, FirstArchiveEntrySizeReadsTheEntryAtTheSortedPosition) {
  TPictureArchives archives;
  // Stored B before A: the sorted index puts A at 0, B at 1.
  archives.BmpArchives.Add(
      Archive({ArchiveMember("B.bmp", std::vector<uint8_t>(10)), ArchiveMember("A.bmp", std::vector<uint8_t>(20))}));
  archives.BmpArchives.Add(Archive({ArchiveMember("C.bmp", std::vector<uint8_t>(30))}));
  archives.JpgArchives.Add(Archive({ArchiveMember("Map.jpg", std::vector<uint8_t>(5))}, PictureKindJpg));
  struct Case {
    int32_t code;
    std::string picture;
    int32_t size;
  };
  // The position comes from the sorted names, but the size is read from the entry stored at that
  // position. "A" sorts to 0, where B's entry of 10 bytes is stored, so the answer is 10 although
  // A itself has 20. Code 2 asks the BMP list, and 1 and 3 both ask the JPG list. A name that is
  // not held gives 0.
  const Case cases[] = {
      {2, "A", 10},  {2, "a", 10},  {2, "B", 20},  {2, "C", 0},  // only the first BMP archive is asked
      {2, "Map", 0}, {1, "Map", 5}, {3, "MAP", 5}, {1, "A", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FirstArchiveEntrySize(archives, c.code, c.picture), c.size) << c.code << c.picture;
  for (int32_t code : {0, 4, -1}) EXPECT_THROW(FirstArchiveEntrySize(archives, code, "A"), RangeFault) << code;
  // With no archive in the list there is no first one to ask, so the call throws instead of
  // returning 0.
  EXPECT_THROW(FirstArchiveEntrySize(TPictureArchives(), 2, "A"), RangeFault);
}

}  // namespace
}  // namespace media
