/*
 * Checks how TNB_WmgData turns the bytes of a pack into a directory that answers offset, size and
 * presence by name. WritePack builds the packs, and PackMember can store a false size, offset or
 * name length to make a bad entry. ExpectQueries then asks the questions, where an absent or
 * dropped name answers 0, 0 and false. The last test loads packs from files and counts open
 * descriptors through /proc, so it needs a system that has it.
 */
#include "media/pictures/archives/pack_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "picture_files_support.h"
#include "testkit/pack_writer.h"

namespace media {
namespace {

using media_pictures_test::Bytes;
using media_pictures_test::LogCapture;
using media_pictures_test::TempRoots;
using testkit::PackMember;
using testkit::WritePack;

// What a pack must answer for one name. Zeros do not prove absence: a first member may start at 0
// and an empty one has size 0, so exists is stated on its own.
struct Query {
  std::string name;
  int32_t offset, size;
  bool exists;
};

void ExpectQueries(const TNB_WmgData& pack, const std::vector<Query>& queries, const std::string& what = "") {
  for (const Query& q : queries) {
    EXPECT_EQ(pack.GetOffset(q.name), q.offset) << what << " " << q.name;
    EXPECT_EQ(pack.GetSize(q.name), q.size) << what << " " << q.name;
    EXPECT_EQ(pack.Exists(q.name), q.exists) << what << " " << q.name;
  }
}

TEST(PackDirectory, AnswersOffsetAndSizeByNameIgnoringAsciiCaseOnly) {
  // Seven bytes ahead of the first member show that offsets count from the start of the file. They
  // then add up by size: 7 + 8 = 15, 15 + 5 = 20, 20 + 5 = 25, and the empty member leaves the
  // next one at 25 as well.
  const std::vector<uint8_t> lead(7, 0xEE);
  const TNB_WmgData pack(WritePack(
      {
          PackMember("10000.MAP", Bytes("map data")), PackMember("\xA5\x5C.ogg", Bytes("voice")),  // trail byte '\'
          PackMember("\xA4\x41.ogg", Bytes("A4 41")),                                              // trail byte 'A'
          PackMember("Empty.dat", {}), PackMember("abcdefghijklmnop.txt", Bytes("20")),  // fills the name field
      },
      std::nullopt, lead));
  ExpectQueries(pack, {
                          {"10000.MAP", 7, 8, true},
                          {"10000.map", 7, 8, true},
                          {"\xA5\x5C.OGG", 15, 5, true},
                          {"\xA4\x41.ogg", 20, 5, true},
                          {"\xA4\x61.ogg", 0, 0, false},  // another character
                          {"Empty.DAT", 25, 0, true},     // present, but size 0
                          {"ABCDEFGHIJKLMNOP.TXT", 25, 2, true},
                          {"10000", 0, 0, false},
                          {"", 0, 0, false},
                      });
}

TEST(PackDirectory, FirstStoredOfTwoEqualNamesWins) {
  // The names are equal but for case. The second member would answer 3 and 6, so 0 and 3 can only
  // be the first.
  const TNB_WmgData pack(WritePack({
      PackMember("Voice.ogg", Bytes("one")),
      PackMember("VOICE.OGG", Bytes("second")),
  }));
  ExpectQueries(pack, {{"voice.ogg", 0, 3, true}});
}

TEST(PackDirectory, HostileDirectoriesNeverReadOutsideTheFile) {
  const std::vector<uint8_t> good = WritePack({PackMember("A.map", Bytes("aaaa")), PackMember("B.map", Bytes("bb"))});
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<Query> queries;
  };
  // The count stands in the last two bytes. When it does not fit the file, no entry is kept, not
  // even a real one; a single bad entry costs only itself, so B.map still answers 4 and 2. The
  // wrapping offset is chosen so that 0xFFFFFFFE + 4 gives 2 in 32 bits, an end that would look
  // inside the file.
  const Case cases[] = {
      {"count 0", {0xAA, 0xBB, 0x00, 0x00}, {{"A.map", 0, 0, false}}},
      {"empty file", {}, {{"A.map", 0, 0, false}}},
      {"one byte", {0x01}, {{"A.map", 0, 0, false}}},
      {"count past the file", WritePack({PackMember("A.map", Bytes("aaaa"))}, 3), {{"A.map", 0, 0, false}}},
      {"count 65535", {0xFF, 0xFF}, {{"A.map", 0, 0, false}}},
      {"last byte cut",
       std::vector<uint8_t>(good.begin(), good.end() - 1),
       {{"A.map", 0, 0, false}, {"B.map", 0, 0, false}}},
      {"member past the end",
       WritePack({PackMember("A.map", Bytes("aaaa")).WithSize(1000), PackMember("B.map", Bytes("bb"))}),
       {{"A.map", 0, 0, false}, {"B.map", 4, 2, true}}},
      {"offset wraps",
       WritePack({PackMember("A.map", Bytes("aaaa")).WithOffset(0xFFFFFFFE), PackMember("B.map", Bytes("bb"))}),
       {{"A.map", 0, 0, false}, {"B.map", 4, 2, true}}},
      {"name length 21",
       WritePack({PackMember("A.map", Bytes("aaaa")).WithNameLength(21), PackMember("B.map", Bytes("bb"))}),
       {{"A.map", 0, 0, false}, {"B.map", 4, 2, true}}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    ExpectQueries(TNB_WmgData(c.file), c.queries, c.what);
  }
}

TEST(PackDirectory, DroppedEntriesAreReported) {
  LogCapture log;
  const TNB_WmgData pack(WritePack({PackMember("A.map", Bytes("a")).WithSize(1000), PackMember("B.map", Bytes("b"))}));
  EXPECT_EQ(pack.Entries().size(), 1u);
  // Must stop the test on a wrong count, since the next line indexes the first element.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("1 directory entries"), std::string::npos);
}

// Listing the folder opens a descriptor of its own, which is counted too. The result is therefore
// good only for comparing with another call.
int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(PackDirectory, ReadsAPackFileAndKeepsNoFileOpen) {
  TempRoots roots;
  roots.Write("Data\\Ground.MMG", WritePack({PackMember("10000.MAP", Bytes("ground"))}));
  const int before = OpenDescriptors();
  const TNB_WmgData ground(roots.Files(), "data\\ground.mmg");
  const TNB_WmgData missing(roots.Files(), "voice\\odd.dat");
  // Both packs are still alive here, so a file kept open by either would raise the count.
  EXPECT_EQ(OpenDescriptors(), before);
  ExpectQueries(ground, {{"10000.map", 0, 6, true}});
  // A missing file gives a pack without entries, and the constructor does not throw.
  ExpectQueries(missing, {{"10000.map", 0, 0, false}});
}

}  // namespace
}  // namespace media
