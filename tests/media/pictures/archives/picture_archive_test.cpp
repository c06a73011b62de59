#include "media/pictures/archives/picture_archive.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "media/pictures/archives/name_compare.h"
#include "picture_files_support.h"
#include "testkit/picture_archive_writer.h"

namespace media {
namespace {

using media_pictures_test::Bytes;
using testkit::ArchiveMember;
using testkit::WritePictureArchive;

TQo_MrgData ArchiveOf(const std::vector<uint8_t>& file, uint8_t kind = PictureKindBmp) {
  return TQo_MrgData(MemorySource(file), kind);
}

TEST(NameCompare, FoldsAsciiLettersButNeverBig5TrailBytes) {
  struct Case {
    std::string name, folded;
  };
  const Case cases[] = {
      {"Btn_Close_1", "btn_close_1"},
      {"\xA4\x41", "\xA4\x41"},  // trail byte 'A' stays
      {"\xA4\x41"
       "B",
       "\xA4\x41"
       "b"},                             // the letter after it folds
      {"Q\xA5\x5CZ", "q\xA5\x5Cz"},      // trail byte '\' stays, neighbours fold
      {"\x81\x5A\x5A", "\x81\x5A\x7A"},  // any byte after a lead is taken whole
      {"AB\xA4", "ab\xA4"},              // a dangling lead byte at the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldNameCase(c.name), c.folded) << c.name;
    EXPECT_TRUE(SameName(c.name, c.folded)) << c.name;
  }
  EXPECT_TRUE(SameName("ICON_sk01", "icon_SK01"));
  EXPECT_FALSE(SameName("\xA4\x41", "\xA4\x61"));
}

// Eight bytes with no Big5 byte fold at once: words with the letters'
// borders, and Big5 bytes at each place of a word.
TEST(NameCompare, FoldsWordsOfLettersAsByteByByte) {
  struct Case {
    std::string name, folded;
  };
  const Case cases[] = {
      {"Btn_Close_Normal_1", "btn_close_normal_1"},
      {"@AZ[`az{@AZ[`az{", "@az[`az{@az[`az{"},
      {"ABCDEFG\xA4\x41HIJKLMNOP", "abcdefg\xA4\x41hijklmnop"},  // a trail byte opens the next word
      {"ABCDEFGH\xA4\x41IJ", "abcdefgh\xA4\x41ij"},
      {"\xA4\x41\xA4\x41\xA4\x41\xA4\x41\xA4\x41", "\xA4\x41\xA4\x41\xA4\x41\xA4\x41\xA4\x41"},
      {"ABCDEFGHIJKLMNO\xA4", "abcdefghijklmno\xA4"},
      {"ABCDEFG\xFF"
       "ABCDEFGH\x80"
       "A",
       "abcdefg\xFF"
       "abcdefgh\x80"
       "a"},  // 0xFF and 0x80 lead nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldNameCase(c.name), c.folded) << c.name;
    std::string out(c.name.size() + 1, '#');
    EXPECT_EQ(FoldNameCaseInto(c.name, out.data()), c.name.size()) << c.name;
    EXPECT_EQ(out, c.folded + "#") << c.name;
    EXPECT_TRUE(SameName(c.name, c.folded)) << c.name;
    EXPECT_TRUE(SameName(c.folded, c.name)) << c.name;
  }
  // Bytes a letter's fold would reach by a bit, a difference in a word or in
  // the short rest, a trail letter on one side only.
  const std::pair<std::string, std::string> differ[] = {
      {"@", "`"},
      {"[AB", "{ab"},
      {"ABCDEFGH@", "abcdefgh`"},
      {"Btn_Close_1", "btn_close_2"},
      {"Btn_Close_Normal_1", "btn_close_normaL_2"},
      {"ABCDEFG\xA4\x41", "abcdefg\xA4\x61"},
      {"ABCDEFGH\xA4", "abcdefgh\x41"},
  };
  for (const auto& [a, b] : differ) {
    EXPECT_FALSE(SameName(a, b)) << a;
    EXPECT_FALSE(SameName(b, a)) << a;
  }
}

TEST(NameCompare, ExtensionIsTakenFromTheLastPartByCharacters) {
  struct Case {
    std::string path, extension;
  };
  const Case cases[] = {
      {"pic\\images.Bmg", ".Bmg"},        {"pic\\a.old.bmp", ".bmp"}, {"pic.d\\images", ""}, {"images", ""},
      {"pic\\a.b\xA5\x5C", ".b\xA5\x5C"},  // a trail byte 0x5C is no separator
  };
  // Longer than a word: the last dot or separator in a word, before or after
  // one of another word, a drive or stream colon, Big5 names.
  const Case longCases[] = {
      {"a_long_picture.bmp", ".bmp"},
      {"a.b.c.d.e.f.g.h.i", ".i"},
      {"abcdefg.\\images", ""},
      {"ab.cd\\e.fghijkl", ".fghijkl"},
      {"abcdefgh.ijkl/mnop", ""},
      {"abcdefgh\\ijkl.mnop", ".mnop"},
      {"pic.abcdefgh:stream", ""},
      {"abcdef\xA4\x61.bmp.old", ".old"},
      {"abc.defg\xA5\x5Cxyzwvut", ".defg\xA5\x5Cxyzwvut"},
  };
  for (const Case& c : longCases) EXPECT_EQ(PathExtension(c.path), c.extension) << c.path;
  for (const Case& c : cases) EXPECT_EQ(PathExtension(c.path), c.extension) << c.path;
}

TEST(PictureArchive, KindFollowsTheExtensionWithoutRegardToCase) {
  struct Case {
    std::string path;
    std::optional<uint8_t> kind;
  };
  const Case cases[] = {
      {"pic\\images.Bmg", PictureKindBmp}, {"pic\\item1_b01.BMg", PictureKindBmp}, {"pic\\map.Jmg", PictureKindJpg},
      {"pic\\fx.TMG", PictureKindTga},     {"pic\\images.bmp", std::nullopt},      {"pic.Bmg\\images", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ArchiveKindOf(c.path), c.kind) << c.path;
}

TEST(PictureArchive, ReadsEveryMemberBackByItsKindsExtension) {
  const std::vector<ArchiveMember> members = {
      ArchiveMember("Btn_Close_1.bmp", Bytes("bmp one")),
      ArchiveMember("Btn_Close_1.jpg", Bytes("jpeg one")),
      ArchiveMember("\xA5\x5C\xAF\xE0.bmp", Bytes("big5")),         // trail byte 0x5C
      ArchiveMember("abcdefghijklmnopqrs.bmp", Bytes("23 bytes")),  // fills the name field
      ArchiveMember("empty.bmp", {}),
  };
  TQo_MrgData bmp = ArchiveOf(WritePictureArchive(members), PictureKindBmp);
  TQo_MrgData jpg = ArchiveOf(WritePictureArchive(members), PictureKindJpg);
  ASSERT_EQ(bmp.Entries().size(), members.size());

  struct Case {
    TQo_MrgData* archive;
    std::string picture;
    std::vector<uint8_t> data;
  };
  const Case cases[] = {
      {&bmp, "Btn_Close_1", Bytes("bmp one")},
      {&jpg, "Btn_Close_1", Bytes("jpeg one")},
      {&bmp, "\xA5\x5C\xAF\xE0", Bytes("big5")},
      {&bmp, "abcdefghijklmnopqrs", Bytes("23 bytes")},
      {&bmp, "empty", {}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> stream = Bytes("old");
    EXPECT_TRUE(c.archive->ReadMember(c.picture, stream)) << c.picture;
    EXPECT_EQ(stream, c.data) << c.picture;
  }
  // A name of 24 bytes would be stored cut and never found: the writer
  // refuses it, unless a hostile entry asks for its own length.
  EXPECT_THROW(WritePictureArchive({ArchiveMember("abcdefghijklmnopqrst.bmp", Bytes("24"))}), std::length_error);
  EXPECT_NO_THROW(WritePictureArchive({ArchiveMember("abcdefghijklmnopqrst.bmp", Bytes("24")).WithNameLength(23)}));
}

TEST(PictureArchive, LooksNamesUpIgnoringAsciiCaseOnly) {
  TQo_MrgData archive = ArchiveOf(WritePictureArchive({
      ArchiveMember("Btn_Close_1.bmp", Bytes("btn")), ArchiveMember("\xA4\x41.bmp", Bytes("A4 41")),  // trail byte 'A'
      ArchiveMember("\xA5\x5CX.BMP", Bytes("A5 5C")),                                                 // trail byte '\'
  }));
  struct Case {
    std::string picture;
    std::optional<std::string> found;
  };
  const Case cases[] = {
      {"btn_close_1", "btn"},     {"BTN_CLOSE_1", "btn"},      {"\xA4\x41", "A4 41"},
      {"\xA4\x61", std::nullopt},  // another character, not another case
      {"\xA5\x5Cx", "A5 5C"},     {"\xA5\x7Cx", std::nullopt}, {"Btn_Close", std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> stream = Bytes("untouched");
    const bool found = archive.ReadMember(c.picture, stream);
    EXPECT_EQ(found, c.found.has_value()) << c.picture;
    EXPECT_EQ(stream, Bytes(c.found.value_or("untouched"))) << c.picture;
  }
}

TEST(PictureArchive, FirstStoredOfTwoEqualNamesIsTheOneRead) {
  TQo_MrgData archive = ArchiveOf(WritePictureArchive({
      ArchiveMember("A.bmp", Bytes("first")),
      ArchiveMember("a.BMP", Bytes("second")),
      ArchiveMember("B.bmp", Bytes("b")),
      ArchiveMember("A.bmp", Bytes("third")),
  }));
  std::vector<uint8_t> stream;
  ASSERT_TRUE(archive.ReadMember("a", stream));
  EXPECT_EQ(stream, Bytes("first"));
  ASSERT_TRUE(archive.ReadMember("b", stream));
  EXPECT_EQ(stream, Bytes("b"));
  EXPECT_EQ(archive.IndexOfMember("b.bmp"), 1);  // one index entry per name
}

TEST(PictureArchive, EmptyOrTinyFilesHoldNoMembers) {
  for (const std::vector<uint8_t>& file : {WritePictureArchive({}), std::vector<uint8_t>{}, std::vector<uint8_t>{5}}) {
    TQo_MrgData archive = ArchiveOf(file);
    std::vector<uint8_t> stream = Bytes("keep");
    EXPECT_FALSE(archive.ReadMember("anything", stream));
    EXPECT_FALSE(archive.ReadMember("", stream));
    EXPECT_EQ(stream, Bytes("keep"));
    EXPECT_TRUE(archive.Entries().empty());
  }
}

TEST(PictureArchive, CutFileKeepsOnlyWhatLiesWholeInside) {
  const std::vector<uint8_t> full = WritePictureArchive({
      ArchiveMember("A.bmp", Bytes("aaaa")),
      ArchiveMember("B.bmp", Bytes("bbbb")),
  });
  struct Case {
    std::size_t length;
    bool hasA, hasB;
  };
  const Case cases[] = {
      {1, false, false},
      {2, false, false},
      {20, false, false},
      {2 + 32 + 5, false, false},  // first entry whole, its member gone
      {full.size() - 4, true, false},
      {full.size() - 1, true, false},
      {full.size(), true, true},
  };
  for (const Case& c : cases) {
    TQo_MrgData archive = ArchiveOf(std::vector<uint8_t>(full.begin(), full.begin() + c.length));
    std::vector<uint8_t> stream;
    EXPECT_EQ(archive.ReadMember("A", stream), c.hasA) << c.length;
    EXPECT_EQ(archive.ReadMember("B", stream), c.hasB) << c.length;
  }
}

TEST(PictureArchive, CountPastTheFileKeepsTheEntriesThatFit) {
  media_pictures_test::LogCapture log;
  // Count 9, but the file has room for two entries after its two real ones.
  TQo_MrgData archive = ArchiveOf(WritePictureArchive(
      {ArchiveMember("A.bmp", Bytes("a")), ArchiveMember("B.bmp", std::vector<uint8_t>(64, 0))}, 9));
  EXPECT_EQ(archive.Entries().size(), 4u);
  std::vector<uint8_t> stream;
  EXPECT_TRUE(archive.ReadMember("A", stream));
  EXPECT_EQ(stream, Bytes("a"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("cut short"), std::string::npos);
}

TEST(PictureArchive, BadEntryIsAbsentAndLeavesTheOthersReadable) {
  struct Case {
    const char* what;
    ArchiveMember bad;
  };
  const Case cases[] = {
      {"offset past the end", ArchiveMember("X.bmp", Bytes("x")).WithOffset(100000)},
      {"offset wraps", ArchiveMember("X.bmp", Bytes("x")).WithOffset(0xFFFFFFFF).WithSize(2)},
      {"size past the end", ArchiveMember("X.bmp", Bytes("x")).WithSize(0xFFFFFFFF)},
      {"last byte outside", ArchiveMember("X.bmp", Bytes("x")).WithSize(2)},
      {"name too long", ArchiveMember("X.bmp", Bytes("x")).WithNameLength(24)},
      {"name length 0", ArchiveMember("X.bmp", Bytes("x")).WithNameLength(0)},
  };
  for (const Case& c : cases) {
    // The bad member is stored last, so "last byte outside" reads one byte too many.
    TQo_MrgData archive = ArchiveOf(WritePictureArchive({ArchiveMember("Good.bmp", Bytes("good")), c.bad}));
    std::vector<uint8_t> stream = Bytes("keep");
    EXPECT_FALSE(archive.ReadMember("X", stream)) << c.what;
    EXPECT_EQ(stream, Bytes("keep")) << c.what;
    EXPECT_TRUE(archive.ReadMember("Good", stream)) << c.what;
    EXPECT_EQ(stream, Bytes("good")) << c.what;
  }
}

TEST(PictureArchive, OffsetIsCountedFromTheStartOfTheFile) {
  // A member may point anywhere inside the file, even at the count itself.
  const std::vector<uint8_t> file = WritePictureArchive({ArchiveMember("Head.bmp", {}).WithOffset(0).WithSize(2)});
  TQo_MrgData archive = ArchiveOf(file);
  std::vector<uint8_t> stream;
  ASSERT_TRUE(archive.ReadMember("head", stream));
  EXPECT_EQ(stream, (std::vector<uint8_t>{1, 0}));
}

TEST(PictureArchive, OpensAFileAndKeepsReadingFromIt) {
  media_pictures_test::TempRoots roots;
  roots.Write("pic\\map.Jmg", WritePictureArchive({ArchiveMember("Map01.jpg", Bytes("jpeg"))}));
  auto archive = TQo_MrgData::Create(roots.Files(), "PIC\\MAP.JMG");
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->Kind(), PictureKindJpg);
  for (int i = 0; i < 2; ++i) {
    std::vector<uint8_t> stream;
    ASSERT_TRUE(archive->ReadMember("map01", stream));
    EXPECT_EQ(stream, Bytes("jpeg"));
  }
  EXPECT_EQ(TQo_MrgData::Create(roots.Files(), "pic\\none.Bmg"), nullptr);
  EXPECT_EQ(TQo_MrgData::Create(roots.Files(), "pic"), nullptr);  // a folder
}

}  // namespace
}  // namespace media
