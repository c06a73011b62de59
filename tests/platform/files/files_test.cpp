#include "platform/files/files.h"
#include "platform/files/file_listing.h"
#include "platform/files/folder_listings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "testkit/file_size_limit.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

void Put(const fs::path& file, std::string_view content) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

unsigned Mode(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 0777;
}

// A program directory made of a data root and a user root, plus a file just
// outside both that no program path may reach.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/files_test.XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    top_ = dir;
    data_ = top_ / "data";
    user_ = top_ / "user";
    Put(top_ / "secret", "outside");
    Put(data_ / "Data" / "Item.Dat", "data item");
    Put(data_ / "Data" / "MissionList.dat", "missions");
    Put(data_ / "user" / "save1.dat", "data save");
    Put(user_ / "USER" / "Save1.dat", "user save");
    Put(data_ / "pic" / "\xA5\x5C.bmp", "big5 5c");  // trail byte is a backslash
    Put(data_ / "pic" / "\xA4\x61.bmp", "big5 61");  // trail byte is a lower-case 'a'
  }
  void TearDown() override { fs::remove_all(top_); }

  fs::path top_, data_, user_;
};

TEST_F(FilesTest, ResolvesProgramPathsCaseInsensitivelyUserRootFirst) {
  FileSystem files(data_, user_);
  struct Case {
    const char* path;
    std::optional<fs::path> want;
  };
  const Case cases[] = {
      {"Data\\Item.Dat", data_ / "Data/Item.Dat"},
      {"data\\ITEM.DAT", data_ / "Data/Item.Dat"},
      {"\\Data\\MissionList.dat", data_ / "Data/MissionList.dat"},  // program directory, not "/"
      {"Data/Item.Dat", data_ / "Data/Item.Dat"},
      {"user\\save1.dat", user_ / "USER/Save1.dat"},  // the user root's copy wins
      {"pic\\\xA5\x5C.bmp", data_ / "pic/\xA5\x5C.bmp"},
      {"PIC\\\xA4\x61.BMP", data_ / "pic/\xA4\x61.bmp"},
      {"pic\\\xA4\x41.bmp", std::nullopt},  // another character, not another case
      {"Data\\Missing.dat", std::nullopt},
      {"..\\secret", std::nullopt},
      {"Data\\..\\..\\secret", std::nullopt},
      {"a\\..\\..\\b", std::nullopt},
      {"C:\\secret", std::nullopt},
      {"Data\\.\\Item.Dat", std::nullopt},
      {"Data\\Item\x01.Dat", std::nullopt},
      {"Data\\Item.Dat\n", std::nullopt},
      {"Data\\Item.Dat\xA4", std::nullopt},  // ends in a lead byte
      {"\xA4/secret", std::nullopt},         // a lead byte cannot take '/' as its trail
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.Resolve(c.path), c.want) << c.path;
  }
}

// Only single-byte letters fold; a Big5 character's trail byte stays as it is,
// a lead byte at the end and a byte that leads nothing are single bytes.
TEST(FoldName, FoldsSingleByteLettersOnly) {
  struct Case {
    const char* name;
    const char* want;
  };
  const Case cases[] = {
      {"", ""},
      {"MissionList.DAT", "missionlist.dat"},
      {"\xA4\x41\x42", "\xA4\x41\x62"},  // "\xA4" "AB": the trail 'A' kept, the next letter folds
      {"\xA4\x61\xA5\x5CZ", "\xA4\x61\xA5\x5Cz"},
      {"AB\xA4", "ab\xA4"},                          // ends in a lead byte
      {"\x80\x41\xFF\x42@[", "\x80\x61\xFF\x62@["},  // no lead bytes; '@' and '[' border the letters
      // Eight single bytes at once, then the rest byte by byte.
      {"Form_RoleStatus_1.BMP", "form_rolestatus_1.bmp"},
      {"@[`{AZaz", "@[`{azaz"},
      // A trail byte that is a letter stays as it is, wherever its pair lies.
      {"AB\xA4ZCDEFGHIJ", "ab\xA4Zcdefghij"},
      {"ABCDEFGH\xA4ZIJ", "abcdefgh\xA4Zij"},
      {"ABCDEFG\xA4ZHIJKLMNOP", "abcdefg\xA4Zhijklmnop"},  // the pair across two words
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FoldName(c.name), c.want) << c.name;
}

TEST(SplitProgramPath, ReadsBig5CharactersWhole) {
  struct Case {
    const char* path;
    std::optional<std::vector<std::string>> want;
  };
  const Case cases[] = {
      {"\\Data\\\xA5\x5C\\x", std::vector<std::string>{"Data", "\xA5\x5C", "x"}},
      {"\xA6\x7C|a\\\\b\\", std::vector<std::string>{"\xA6\x7C|a", "b"}},
      {"", std::vector<std::string>{}},
      {"a\\..", std::nullopt},
      {"d:x", std::nullopt},
      {"a\x7F", std::nullopt},
      {"\xA4\x7F", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitProgramPath(c.path), c.want) << c.path;
}

// Whole reads come back byte for byte at every size, including none and sizes
// past any chunk a reader might use; a head read gives the first bytes (all
// of a shorter file) and the whole size.
TEST_F(FilesTest, ReadAllReturnsEveryByteAtAnySize) {
  FileSystem files(data_, user_);
  constexpr size_t kHead = 2048;
  for (const size_t size :
       {size_t{0}, size_t{1}, size_t{2047}, size_t{2048}, size_t{4095}, size_t{65537}, size_t{300001}}) {
    std::string content(size, '\0');
    for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 131 + i / 256);
    Put(data_ / "Data" / "Blob.bin", content);
    const auto read = files.ReadAll("Data\\Blob.bin");
    ASSERT_TRUE(read.has_value()) << size;
    EXPECT_EQ(*read, Bytes(content)) << size;
    const auto head = files.ReadHead("data\\BLOB.bin", kHead);
    ASSERT_TRUE(head.has_value()) << size;
    EXPECT_EQ(head->Size, size);
    EXPECT_EQ(head->Bytes, Bytes(std::string_view(content).substr(0, kHead))) << size;
    std::array<uint8_t, kHead> into{};
    const auto headInto = files.ReadFolder("data\\").ReadHeadInto("BLOB.bin", into);
    ASSERT_TRUE(headInto.has_value()) << size;
    EXPECT_EQ(headInto->Size, size);
    EXPECT_EQ(std::vector<uint8_t>(into.begin(), into.begin() + static_cast<long>(headInto->Bytes)), head->Bytes)
        << size;
  }
  EXPECT_EQ(files.ReadHead("Data", kHead), std::nullopt);
  EXPECT_EQ(files.ReadHead("..\\secret", kHead), std::nullopt);
  EXPECT_EQ(files.ReadHead("Data\\Missing.bin", kHead), std::nullopt);
}

// Look-ups by another letter case keep a folder's listing; a change to the
// folder after that, by this program or another, is seen on the next look-up,
// whether the folder was settled (listing kept) or just changed (not kept).
TEST_F(FilesTest, CaseInsensitiveLookUpsSeeLaterFolderChanges) {
  FileSystem files(data_, user_);
  const fs::path folder = data_ / "Data";
  const auto settle = [&] {
    const timespec old[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 123}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), old, 0), 0);
  };
  for (const bool settled : {true, false}) {
    SCOPED_TRACE(settled ? "settled folder" : "fresh folder");
    if (settled) settle();
    EXPECT_EQ(files.ReadAll("DATA\\ITEM.DAT"), Bytes("data item"));
    EXPECT_EQ(files.ReadAll("data\\new.dat"), std::nullopt);
    Put(folder / "New.dat", "new");
    EXPECT_EQ(files.ReadAll("data\\new.dat"), Bytes("new"));
    if (settled) settle();
    EXPECT_EQ(files.ReadAll("data\\NEW.DAT"), Bytes("new"));
    fs::rename(folder / "New.dat", folder / "Other.dat");
    EXPECT_EQ(files.ReadAll("data\\new.dat"), std::nullopt);
    EXPECT_EQ(files.ReadAll("data\\OTHER.dat"), Bytes("new"));
    fs::remove(folder / "Other.dat");
  }
}

// The user root is looked at first on every read, and a miss there must not
// hide a file that appears later (written by this program or another one),
// at the top or further down, whether its folder was settled or just changed.
// Where two spellings are present the exact one wins, else the first in name
// order, as for the data root.
TEST_F(FilesTest, UserRootLookUpsSeeLaterChangesAndKeepSpellings) {
  FileSystem files(data_, user_);
  const auto settle = [](const fs::path& folder) {
    const timespec old[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 123}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), old, 0), 0);
  };
  for (const bool settled : {true, false}) {
    SCOPED_TRACE(settled ? "settled folders" : "fresh folders");
    if (settled) settle(user_);
    EXPECT_EQ(files.ReadAll("data\\ITEM.dat"), Bytes("data item"));
    Put(user_ / "Data" / "Item.Dat", "user item");
    if (settled) settle(user_ / "Data");
    EXPECT_EQ(files.ReadAll("data\\ITEM.dat"), Bytes("user item"));
    EXPECT_EQ(files.ReadAll("data\\missionlist.DAT"), Bytes("missions"));  // user folder, data file
    Put(user_ / "Data" / "MissionList.dat", "user missions");
    EXPECT_EQ(files.ReadAll("data\\missionlist.DAT"), Bytes("user missions"));
    fs::remove_all(user_ / "Data");
    EXPECT_EQ(files.ReadAll("data\\ITEM.dat"), Bytes("data item"));
  }

  Put(user_ / "Pic" / "A.bmp", "upper");
  Put(user_ / "pic" / "a.bmp", "lower");
  settle(user_);
  struct Case {
    const char* path;
    fs::path want;
  };
  const Case cases[] = {
      {"pic\\a.bmp", user_ / "pic/a.bmp"},
      {"Pic\\A.bmp", user_ / "Pic/A.bmp"},
      {"PIC\\A.BMP", user_ / "Pic/A.bmp"},  // "Pic" sorts before "pic"
      {"pic\\A.BMP", user_ / "pic/a.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(files.Resolve(c.path), c.want) << c.path;
}

// Reads open the data root's file directly; whatever they open is what
// Resolve names: an exact name that cannot be read (a broken link, a folder)
// is not replaced by another spelling of it.
TEST_F(FilesTest, ReadsTakeTheEntryResolveFinds) {
  Put(data_ / "Data" / "LINK.DAT", "upper");
  fs::create_symlink(data_ / "nowhere", data_ / "Data" / "Link.dat");
  fs::create_directories(data_ / "Data" / "Sub.dat");
  Put(data_ / "Data" / "SUB.DAT", "file");
  FileSystem files(data_, user_);
  struct Case {
    const char* path;
    std::optional<std::vector<uint8_t>> want;
  };
  const Case cases[] = {
      {"Data\\LINK.DAT", Bytes("upper")}, {"Data\\Link.dat", std::nullopt},  // the broken link itself
      {"data\\link.dat", Bytes("upper")},  // no exact name: the first spelling in name order
      {"Data\\Sub.dat", std::nullopt},     // a folder
      {"Data\\sub.dat", Bytes("file")},   {"Data\\Item.Dat\\x", std::nullopt},  // a file taken for a folder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.ReadAll(c.path), c.want) << c.path;
    const auto head = files.ReadHead(c.path, 2);
    EXPECT_EQ(head.has_value(), c.want.has_value()) << c.path;
  }
}

TEST_F(FilesTest, QueriesSeeBothRoots) {
  FileSystem files(data_, user_);
  EXPECT_TRUE(files.Exists("DATA\\item.dat"));
  EXPECT_FALSE(files.Exists("Data"));
  EXPECT_TRUE(files.DirExists("data"));
  EXPECT_EQ(files.Size("user\\save1.dat"), 9u);
  EXPECT_EQ(files.ReadAll("User\\Save1.dat"), Bytes("user save"));
  EXPECT_EQ(files.ReadAll("..\\secret"), std::nullopt);
  EXPECT_EQ(files.ReadAll("Data"), std::nullopt);
}

TEST_F(FilesTest, WritesAtomicallyOwnerOnlyIntoTheUserRoot) {
  FileSystem files(data_, user_);
  const fs::path target = user_ / "USER" / "Save1.dat";
  // A reader that opened the old file keeps reading it: the new content went to
  // a new file that was renamed over the name, not into the old one.
  int oldFd = ::open(target.c_str(), O_RDONLY);
  ASSERT_GE(oldFd, 0);

  ASSERT_TRUE(files.WriteAll("user\\SAVE1.DAT", Bytes("new content")));
  EXPECT_EQ(files.ReadAll("user\\save1.dat"), Bytes("new content"));
  EXPECT_EQ(Mode(target), 0600u);
  char buf[32] = {};
  EXPECT_EQ(::read(oldFd, buf, sizeof buf), 9);
  EXPECT_STREQ(buf, "user save");
  ::close(oldFd);

  // New folders are made owner-only; nothing is left beside the file.
  ASSERT_TRUE(files.WriteAll("\\Photo\\2024\\a.bft", Bytes("x")));
  EXPECT_EQ(Mode(user_ / "Photo"), 0700u);
  EXPECT_EQ(Mode(user_ / "Photo" / "2024"), 0700u);
  EXPECT_EQ(Mode(user_ / "Photo" / "2024" / "a.bft"), 0600u);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(user_ / "USER")) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"Save1.dat"});

  // The data root is never written.
  ASSERT_TRUE(files.WriteAll("Data\\Item.Dat", Bytes("mine")));
  EXPECT_EQ(files.ReadAll("data\\item.dat"), Bytes("mine"));
  std::ifstream dataCopy(data_ / "Data" / "Item.Dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(dataCopy), {}), "data item");

  EXPECT_FALSE(files.WriteAll("..\\secret", Bytes("x")));
  EXPECT_FALSE(files.WriteAll("C:\\x", Bytes("x")));
  EXPECT_FALSE(files.WriteAll("", Bytes("x")));
  EXPECT_FALSE(files.WriteAll("Photo", Bytes("x")));  // a folder is not replaced
  EXPECT_TRUE(fs::is_directory(user_ / "Photo"));
}

TEST_F(FilesTest, AppendStartsFromTheFileReadsWouldSee) {
  FileSystem files(data_, user_);
  ASSERT_TRUE(files.Append("data\\missionlist.dat", Bytes("+1")));
  ASSERT_TRUE(files.Append("data\\missionlist.dat", Bytes("+2")));
  EXPECT_EQ(files.ReadAll("Data\\MissionList.dat"), Bytes("missions+1+2"));
  EXPECT_EQ(Mode(user_ / "data" / "missionlist.dat"), 0600u);  // new parts keep the spelling asked for
  std::ifstream dataCopy(data_ / "Data" / "MissionList.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(dataCopy), {}), "missions");
  EXPECT_FALSE(files.Append("a\\..\\..\\b", Bytes("x")));
}

// A full disk, as a file-size limit of 16 bytes: an append that does not fit
// whole leaves the file as it was, so a retry never duplicates a part.
TEST_F(FilesTest, AnAppendThatDoesNotFitLeavesTheFileAsItWas) {
  struct Case {
    std::string before;  // "": no such file yet
    std::string appended;
    bool ok;
    std::string after;  // "": no file
  } cases[] = {
      {"0123456789", "abcdef", true, "0123456789abcdef"},  // exactly fits
      {"0123456789", "abcdefg", false, "0123456789"},      // one byte short
      {"0123456789", "abcdefghijklmnopqrstuvwxyz", false, "0123456789"},
      {"0123456789abcdef", "x", false, "0123456789abcdef"},  // full before the call
      {"", "0123456789abcdef", true, "0123456789abcdef"},    // a new file, whole
      {"", "0123456789abcdefg", false, ""},                  // a new file that does not fit: none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + " + " + c.appended);
    fs::remove_all(user_ / "chat");
    fs::create_directories(user_ / "chat");
    if (!c.before.empty()) Put(user_ / "chat" / "log.txt", c.before);
    FileSystem files(data_, user_);
    const int answer =
        testkit::RunWithFileSizeLimit(16, [&] { return files.Append("chat\\log.txt", Bytes(c.appended)) ? 1 : 0; });
    EXPECT_EQ(answer, c.ok ? 1 : 0);
    if (c.after.empty())
      EXPECT_FALSE(files.Exists("chat\\log.txt"));
    else
      EXPECT_EQ(files.ReadAll("chat\\log.txt"), Bytes(c.after));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(user_ / "chat")) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, c.after.empty() ? std::vector<std::string>{} : std::vector<std::string>{"log.txt"})
        << "no temporary file is left";
  }
}

TEST_F(FilesTest, DeletesAndFoldersTouchOnlyTheUserRoot) {
  FileSystem files(data_, user_);
  EXPECT_FALSE(files.Delete("Data\\Item.Dat"));  // only the data root has it
  EXPECT_TRUE(fs::exists(data_ / "Data" / "Item.Dat"));
  EXPECT_TRUE(files.Delete("user\\save1.dat"));
  EXPECT_EQ(files.ReadAll("user\\save1.dat"), Bytes("data save"));  // the data copy shows again
  EXPECT_FALSE(files.Delete("..\\secret"));
  EXPECT_TRUE(fs::exists(top_ / "secret"));

  EXPECT_TRUE(files.MakeDir("\\Mp3s\\a"));
  EXPECT_TRUE(files.DirExists("mp3s\\A"));
  EXPECT_EQ(Mode(user_ / "Mp3s"), 0700u);
  EXPECT_FALSE(files.RemoveDir("Mp3s"));  // not empty
  EXPECT_TRUE(files.RemoveDir("MP3S\\a"));
  EXPECT_TRUE(files.RemoveDir("mp3s"));
  EXPECT_FALSE(files.DirExists("Mp3s"));
  EXPECT_FALSE(files.MakeDir("..\\x"));
}

// A folder holding one name in several letter cases: a name present is found
// as it is, any other spelling finds the first of them in name order.
TEST_F(FilesTest, FolderMatchesEachSpellingOfANameHeldSeveralTimes) {
  for (const char* name : {"item.dat", "Item.DAT", "ITEM.dat", "b", "\xA4\x41", "\xA4\x61"})
    Put(top_ / "many" / name, "");
  const auto names = platform::ListFolder((top_ / "many").native());
  ASSERT_NE(names, nullptr);
  struct Case {
    const char* name;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"item.dat", "item.dat"},
      {"Item.DAT", "Item.DAT"},
      {"ITEM.dat", "ITEM.dat"},
      {"iTEM.DAT", "ITEM.dat"},
      {"B", "b"},
      {"c", std::nullopt},
      {"\xA4\x41", "\xA4\x41"},
      {"\xA4\x61", "\xA4\x61"},
  };
  for (const Case& c : cases) EXPECT_EQ(names->Match(c.name), c.want) << c.name;
  EXPECT_EQ(names->Names().size(), 4u);
  EXPECT_EQ(names->Find("item.dat"), "ITEM.dat");
}

TEST_F(FilesTest, ListsBothRootsMergedInNameOrder) {
  Put(data_ / "Data" / "b.txt", "");
  Put(user_ / "DATA" / "a.txt", "");
  Put(user_ / "DATA" / "ITEM.DAT", "");
  fs::create_directories(user_ / "DATA" / "Sub");
  FileSystem files(data_, user_);
  // A name both roots hold is listed once, spelled as in the user root.
  EXPECT_EQ(files.List("\\data"), (std::vector<std::string>{"a.txt", "b.txt", "ITEM.DAT", "MissionList.dat", "Sub"}));
  EXPECT_EQ(files.List("pic"), (std::vector<std::string>{"\xA4\x61.bmp", "\xA5\x5C.bmp"}));
  EXPECT_TRUE(files.List("nothing").empty());
  EXPECT_TRUE(files.List("..").empty());
}

// The sound listing: both roots, any letter case of the ending, in
// case-insensitive order; names that are no Big5 text are left out.
TEST_F(FilesTest, ListsFilesOfOneEndingAsBig5Names) {
  Put(data_ / "sound" / "b.WAV", "");
  Put(data_ / "sound" / "C.wav", "");
  Put(data_ / "sound" / "notes.txt", "");
  Put(data_ / "sound" / ".wav", "");
  Put(data_ / "sound" / "\xA4\x61.wav", "");      // Big5 with a letter trail
  Put(data_ / "sound" / "\xE9\x9F\xB3.wav", "");  // UTF-8, no Big5
  Put(data_ / "sound" / "bad\x01.wav", "");       // a control byte
  Put(user_ / "Sound" / "A.wav", "");
  Put(user_ / "Sound" / "c.WaV", "");  // the user root's spelling wins
  FileSystem files(data_, user_);
  EXPECT_EQ(ListFilesEndingIn(files, "sound", ".wav"),
            (std::vector<std::string>{"A.wav", "b.WAV", "c.WaV", "\xA4\x61.wav"}));
  EXPECT_TRUE(ListFilesEndingIn(files, "music", ".wav").empty());
  EXPECT_TRUE(ListFilesEndingIn(files, "..\\sound", ".wav").empty());
}

// A folder reader reads what the whole path reads, for every folder and name
// spelling: user root first, other letter cases, Big5 names, paths that are
// refused, names that are no plain file name, and a folder written without
// its closing separator.
TEST_F(FilesTest, FolderReaderReadsWhatTheWholePathReads) {
  Put(user_ / "pic" / "a.bmp", "user a");
  Put(data_ / "pic" / "a.bmp", "data a");
  Put(data_ / "pic" / "B.bmp", "data b");
  Put(data_ / "pic" / "sub" / "c.bmp", "data c");
  Put(data_ / "pic" / "A_Long_Picture.bmp", "data long");
  Put(data_ / "pic" / "a_long_p\xA4\x61.bmp", "data long big5");
  Put(data_ / "Data" / "LINK.DAT", "upper");
  fs::create_symlink(data_ / "nowhere", data_ / "Data" / "Link.dat");
  fs::create_directories(data_ / "Data" / "Sub.dat");
  FileSystem files(data_, user_);
  const char* folders[] = {"pic\\",  "PIC\\",  "pic",    "\\pic\\", "Data\\", "data/",
                           "user\\", "USER\\", "none\\", "",        "..\\",   "pi"};
  std::vector<const char*> names = {
      "a.bmp",      "A.BMP",    "b.bmp",        "B.bmp",        "sub\\c.bmp",   "c.bmp",        "x.bmp",
      "Item.Dat",   "ITEM.DAT", "LINK.DAT",     "Link.dat",     "link.dat",     "Sub.dat",      "save1.dat",
      "..",         "\\a.bmp",  "\xA5\x5C.bmp", "\xA4\x61.BMP", "\xA4\x41.bmp", "c.bmp\xA4",    "a.bmp\\",
      "pic\\a.bmp", ".",        "a:b.bmp",      "\x01.bmp",     "\x7F.bmp",     "\xA4\x3A.bmp", "/a.bmp"};
  // Longer than a word, each fault in a later word: a plain long name, a
  // separator, a control byte, a delete, a Big5 name, a lead cut short.
  names.insert(names.end(), {"a_long_picture.bmp", "a_long_p\\a.bmp", "a_long_p\x1F.bmp", "a_long_p\x7F.bmp",
                             "a_long_p\xA4\x61.bmp", "a_long_pic.bm\xA4"});
  for (const char* folder : folders) {
    const FileSystem::FolderReader reader = files.ReadFolder(folder);
    for (const char* name : names) {
      const std::string path = std::string(folder) + name;
      EXPECT_EQ(reader.ReadAll(name), files.ReadAll(path)) << path;
      const auto head = reader.ReadHead(name, 4);
      const auto want = files.ReadHead(path, 4);
      std::array<uint8_t, 4> into{};
      const auto headInto = reader.ReadHeadInto(name, into);
      ASSERT_EQ(head.has_value(), want.has_value()) << path;
      ASSERT_EQ(headInto.has_value(), want.has_value()) << path;
      if (head) {
        EXPECT_EQ(head->Bytes, want->Bytes) << path;
        EXPECT_EQ(head->Size, want->Size) << path;
        EXPECT_EQ(std::vector<uint8_t>(into.begin(), into.begin() + static_cast<long>(headInto->Bytes)), want->Bytes)
            << path;
        EXPECT_EQ(headInto->Size, want->Size) << path;
      }
    }
  }
}

// The map caches go to the cache root once one is set, in every letter case,
// for every operation; the rest of the user side stays in the user root.
TEST_F(FilesTest, MapCachesLiveInTheCacheRootOnceOneIsSet) {
  const fs::path cache = top_ / "cache";
  fs::create_directories(cache);
  FileSystem files(data_, user_);
  ASSERT_TRUE(files.WriteAll("user\\Map\\1.MapData", Bytes("before")));
  EXPECT_TRUE(fs::exists(user_ / "USER" / "Map" / "1.MapData"));

  files.SetCacheRoot(cache);
  EXPECT_EQ(files.ReadAll("user\\Map\\1.MapData"), std::nullopt);  // the old place is not read
  ASSERT_TRUE(files.WriteAll("USER\\map\\2.MapData", Bytes("cached")));
  EXPECT_TRUE(fs::exists(cache / "map" / "2.MapData"));
  EXPECT_FALSE(fs::exists(user_ / "USER" / "Map" / "2.MapData"));
  EXPECT_EQ(files.ReadAll("user\\Map\\2.MapData"), Bytes("cached"));
  EXPECT_EQ(files.ReadUserFile("user\\Map\\2.MapData", 100), Bytes("cached"));
  EXPECT_EQ(files.ReadFolder("user\\Map\\").ReadAll("2.MapData"), Bytes("cached"));
  EXPECT_TRUE(files.Append("user\\Map\\2.MapData", Bytes("+")));
  EXPECT_EQ(files.ReadAll("user\\Map\\2.MapData"), Bytes("cached+"));
  EXPECT_EQ(files.List("user\\Map\\"), std::vector<std::string>{"2.MapData"});
  EXPECT_TRUE(files.MakeDir("user\\Map\\Sub"));
  EXPECT_TRUE(fs::is_directory(cache / "map" / "Sub"));
  EXPECT_TRUE(files.RemoveDir("user\\Map\\Sub"));
  EXPECT_TRUE(files.Delete("user\\Map\\2.MapData"));
  EXPECT_FALSE(fs::exists(cache / "map" / "2.MapData"));

  // Other user paths, and a file merely named like the folder, keep the user root.
  ASSERT_TRUE(files.WriteAll("user\\save2.dat", Bytes("save")));
  ASSERT_TRUE(files.WriteAll("user\\Map.txt", Bytes("note")));
  EXPECT_TRUE(fs::exists(user_ / "USER" / "save2.dat"));
  EXPECT_TRUE(fs::exists(user_ / "USER" / "Map.txt"));
  EXPECT_EQ(files.ReadAll("user\\Save1.dat"), Bytes("user save"));
}

}  // namespace
}  // namespace platform
