#include "platform/files/read_only_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <numeric>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

class ReadOnlyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/read_only_file_test.XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
    bytes_.resize(100000);  // more than one read of the kernel's may bring
    std::iota(bytes_.begin(), bytes_.end(), uint8_t{0});
    std::ofstream(dir_ / "blocks", std::ios::binary).write(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::vector<uint8_t> bytes_;
};

TEST_F(ReadOnlyFileTest, ReadsBlocksAtTheirOffsetsAndRefusesPastTheEnd) {
  const ReadOnlyFile file(dir_ / "blocks");
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), bytes_.size());
  struct Case {
    uint64_t offset, size;
    bool read;
  };
  const Case cases[] = {{0, 16, true},
                        {777, 1, true},
                        {99990, 10, true},
                        {0, 100000, true},
                        {99990, 11, false},
                        {100000, 1, false},
                        {100000, 0, true},
                        {uint64_t(1) << 63, 4, false},
                        {~uint64_t{0} - 1, 4, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> out(c.size, 0xEE);
    EXPECT_EQ(file.ReadAt(c.offset, out), c.read) << c.offset << " " << c.size;
    if (c.read) {
      EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes_.begin() + c.offset)) << c.offset;
    }
    // The same bytes in place, or none past the end.
    const std::span<const uint8_t> view = file.View(c.offset, c.size);
    if (c.read && c.size > 0) {
      ASSERT_EQ(view.size(), c.size) << c.offset;
      EXPECT_TRUE(std::equal(view.begin(), view.end(), bytes_.begin() + c.offset)) << c.offset;
    } else {
      EXPECT_TRUE(view.empty()) << c.offset << " " << c.size;
    }
  }
}

// An unmapped file reads the same blocks through system calls, has nothing
// in place, and a cut made after it was opened fails the reads past it.
TEST_F(ReadOnlyFileTest, AnUnmappedFileReadsBlocksAndFailsPastALaterCut) {
  const ReadOnlyFile file = ReadOnlyFile::Unmapped(dir_ / "blocks");
  ASSERT_TRUE(file.IsOpen());
  EXPECT_TRUE(file.View(0, 16).empty());
  std::vector<uint8_t> out(16);
  ASSERT_TRUE(file.ReadAt(99984, out));
  EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes_.begin() + 99984));
  fs::resize_file(dir_ / "blocks", 50000);
  EXPECT_TRUE(file.ReadAt(49984, out));
  EXPECT_FALSE(file.ReadAt(99984, out));
  EXPECT_FALSE(ReadOnlyFile::Unmapped(dir_ / "none").IsOpen());
}

// Giving the pages back loses nothing: the blocks read the same after it.
TEST_F(ReadOnlyFileTest, BlocksReadTheSameAfterThePagesAreGivenBack) {
  const ReadOnlyFile file(dir_ / "blocks");
  ASSERT_FALSE(file.View(0, bytes_.size()).empty());
  std::vector<uint8_t> before(bytes_.size()), after(bytes_.size());
  ASSERT_TRUE(file.ReadAt(0, before));
  file.DropResidentPages();
  ASSERT_TRUE(file.ReadAt(0, after));
  EXPECT_EQ(after, bytes_);
  EXPECT_EQ(before, bytes_);
  const std::span<const uint8_t> view = file.View(99000, 1000);
  EXPECT_TRUE(std::equal(view.begin(), view.end(), bytes_.begin() + 99000));
  ReadOnlyFile().DropResidentPages();  // not open: nothing to give back
}

// Reads of a file opened to leave its access time alone read the same blocks
// and leave that time as it was; an ordinary one updates it (an access time
// older than the file's change is updated even where updates are relaxed).
TEST_F(ReadOnlyFileTest, BlockReadsLeaveTheAccessTimeAloneWhenAskedTo) {
  const fs::path path = dir_ / "blocks";
  struct Case {
    ReadOnlyFile::AccessTime access;
    bool updated;
  };
  for (const Case c : {Case{ReadOnlyFile::AccessTime::Update, true}, Case{ReadOnlyFile::AccessTime::Leave, false}}) {
    const timespec old[2] = {{1000000, 0}, {2000000, 0}};  // access, change
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    const ReadOnlyFile file =
        ReadOnlyFile::UnmappedFromDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC), c.access);
    std::vector<uint8_t> out(16);
    ASSERT_TRUE(file.ReadAt(500, out));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes_.begin() + 500));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    if (c.updated && st.st_atim.tv_sec == old[0].tv_sec) GTEST_SKIP() << "this file system never updates access times";
    EXPECT_EQ(st.st_atim.tv_sec != old[0].tv_sec, c.updated) << int(c.access);
  }
}

TEST_F(ReadOnlyFileTest, AnEmptyFileIsOpenWithNothingToRead) {
  std::ofstream(dir_ / "empty", std::ios::binary).flush();
  const ReadOnlyFile file(dir_ / "empty");
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), 0u);
  std::vector<uint8_t> none, one(1);
  EXPECT_TRUE(file.ReadAt(0, none));
  EXPECT_FALSE(file.ReadAt(0, one));
  EXPECT_TRUE(file.View(0, 1).empty());
}

TEST_F(ReadOnlyFileTest, MissingFilesAndFoldersAreNotOpen) {
  for (const fs::path& p : {dir_ / "none", dir_}) {
    const ReadOnlyFile file(p);
    EXPECT_FALSE(file.IsOpen()) << p;
    std::vector<uint8_t> out(1);
    EXPECT_FALSE(file.ReadAt(0, out));
  }
  ReadOnlyFile moved(dir_ / "blocks");
  ReadOnlyFile taken = std::move(moved);
  EXPECT_FALSE(moved.IsOpen());  // NOLINT(bugprone-use-after-move): the moved-from file is closed
  EXPECT_TRUE(taken.IsOpen());
}

}  // namespace
}  // namespace platform
