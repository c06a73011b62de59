// Writes the saved inputs of the archive and pack fuzz targets from the test
// kit's writers. Runs only when GAME_FUZZ_SEED_DIR names the fuzz/corpus
// folder to write into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "testkit/pack_writer.h"
#include "testkit/picture_archive_writer.h"

namespace {

using testkit::ArchiveMember;
using testkit::PackMember;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Creates the folder when needed and writes in binary mode, so that no byte is translated as a
// line ending. The assertion returns from this helper only; after a failed file the test goes on
// to the next seed.
void Save(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << file;
}

TEST(ArchiveFuzzSeeds, WrittenWhenAsked) {
  const char* dir = std::getenv("GAME_FUZZ_SEED_DIR");
  if (!dir) GTEST_SKIP() << "set GAME_FUZZ_SEED_DIR to fuzz/corpus to write the seeds";
  const std::filesystem::path root(dir);

  // Two names differ only in letter case, and a third has 0x5C, the backslash, as its second byte,
  // so parsers meet duplicates and a path separator inside a name.
  const std::vector<ArchiveMember> members = {
      ArchiveMember("Btn_Close_1.bmp", Bytes("BM one")), ArchiveMember("btn_close_1.BMP", Bytes("BM dup")),
      ArchiveMember("\xA5\x5C.jpg", Bytes("JPEG")), ArchiveMember("12045.bmp", Bytes("BM two"))};
  Save(root / "picture_archive" / "archive_mixed", testkit::WritePictureArchive(members));
  Save(root / "picture_archive" / "archive_count0", testkit::WritePictureArchive({}));
  // Claims 40 members where four exist, so a reader that trusts the count runs past the real
  // entries.
  Save(root / "picture_archive" / "archive_count_past_end", testkit::WritePictureArchive(members, 40));
  // Each entry is wrong in a single field, the offset, the size or the name length, so each check
  // is reached on its own.
  Save(root / "picture_archive" / "archive_bogus_entries",
       testkit::WritePictureArchive({ArchiveMember("A.bmp", Bytes("a")).WithOffset(0xFFFFFFF0),
                                     ArchiveMember("B.bmp", Bytes("b")).WithSize(0x7FFFFFFF),
                                     ArchiveMember("C.bmp", Bytes("c")).WithNameLength(200)}));
  const std::string list = testkit::WriteNameList({"Btn_Close_1", "\xA5\x5C", "12045"});
  Save(root / "picture_archive" / "name_list", Bytes(list));

  const std::vector<PackMember> packMembers = {PackMember("10000.MAP", Bytes("map")),
                                               PackMember("\xA5\x5C.ogg", Bytes("OggS")),
                                               PackMember("10000.map", Bytes("dup"))};
  Save(root / "pack_directory" / "pack_mixed", testkit::WritePack(packMembers));
  Save(root / "pack_directory" / "pack_count0", testkit::WritePack({}));
  Save(root / "pack_directory" / "pack_count_past_start", testkit::WritePack(packMembers, 500));
  // The size 0x80000000 is one more than a signed 32-bit integer holds, so it turns negative if it
  // is read as signed.
  Save(root / "pack_directory" / "pack_bogus_entries",
       testkit::WritePack({PackMember("A.map", Bytes("a")).WithOffset(0xFFFFFFF0),
                           PackMember("B.map", Bytes("b")).WithSize(0x80000000),
                           PackMember("C.map", Bytes("c")).WithNameLength(21)}));
}

}  // namespace
