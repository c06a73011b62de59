/*
 * Feeds name lists to the parser, the reader and the registration step and checks the names, kinds
 * and log lines that come out. Registration runs against archives registered beforehand and a
 * recording registry in place of the database, so a test sees which names were asked about and
 * which bytes were handed over. Lines already logged are held back until ForgetSaidPictureNames
 * runs, so the tests that expect a line about something absent call it first.
 */
#include "media/pictures/archives/name_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_log.h"
#include "picture_files_support.h"
#include "testkit/picture_archive_writer.h"

namespace media {
namespace {

using media_pictures_test::Bytes;
using media_pictures_test::LogCapture;
using media_pictures_test::TempRoots;
using testkit::ArchiveMember;
using testkit::WriteNameList;
using testkit::WritePictureArchive;
using Names = std::vector<std::string>;

TEST(NameList, NamesAreTheWholeLinesAfterTheNumberLine) {
  struct Case {
    const char* what;
    std::string text;
    Names names;
  };
  // The number must parse whole into 32 bits, but it is not used as a count: "3" with two lines
  // after it gives x and y, and -12 still gives x. 4294967296 is 2^32, one past the largest
  // unsigned value, so the x after it is lost, as it is after "12a".
  const Case cases[] = {
      {"CR LF", WriteNameList({"Btn_1", "12045", "\xA5\x5C"}), {"Btn_1", "12045", "\xA5\x5C"}},
      {"LF", WriteNameList({"a", "b"}, "7", "\n"), {"a", "b"}},
      {"lone CR", WriteNameList({"a", "b"}, "7", "\r"), {"a", "b"}},
      {"blanks kept in names", WriteNameList({" a b ", ""}, "7"), {" a b ", ""}},
      {"last line without a break", "title\r\n3\r\nx\r\ny", {"x", "y"}},
      {"number with blanks and sign", WriteNameList({"x"}, " -12 "), {"x"}},
      {"no names", WriteNameList({}), {}},
      {"number line not a number", WriteNameList({"x"}, "twelve"), {}},
      {"number line empty", WriteNameList({"x"}, ""), {}},
      {"number past 32 bits", WriteNameList({"x"}, "4294967296"), {}},
      {"number then text", WriteNameList({"x"}, "12a"), {}},
      {"only a title", "title\r\n", {}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNameList(c.text), c.names) << c.what;
}

TEST(NameList, KindFollowsTheExtensionAndFailuresAreLogged) {
  ForgetSaidPictureNames();  // a new run: lines an earlier case said are said again
  TempRoots roots;
  const std::string list = WriteNameList({"A"});
  // Three files are later read under another letter case of their extension, such as 1.bls as
  // 1.BLs. The text file holds a valid list, so only its extension can refuse it.
  for (const char* path : {"pic\\1.bls", "pic\\m.JLs", "pic\\t.TLS", "pic\\x.txt"}) roots.Write(path, list);
  struct Case {
    std::string path;
    std::optional<uint8_t> kind;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"pic\\1.BLs", PictureKindBmp, {}},
      {"pic\\m.jls", PictureKindJpg, {}},
      {"pic\\t.TLs", PictureKindTga, {}},
      {"pic\\x.txt", std::nullopt, {"pic\\x.txt之副檔名不是可判別檔案用途的"}},
      {"pic\\2.bls", std::nullopt, {"pic\\2.bls 不存在"}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const auto read = ReadNameList(roots.Files(), c.path);
    // Stops on a mismatch, so that *c.kind below is dereferenced only when it holds a value.
    ASSERT_EQ(read.has_value(), c.kind.has_value()) << c.path;
    if (read) {
      EXPECT_EQ(read->Kind, *c.kind) << c.path;
      EXPECT_EQ(read->Names, Names{"A"}) << c.path;
    }
    EXPECT_EQ(log.Lines(), c.log) << c.path;
  }
}

// Records what the database would be asked, answering IsLoaded from a set.
class RecordingRegistry : public IPictureNameRegistry {
 public:
  explicit RecordingRegistry(Names loaded = {}) : loaded_(std::move(loaded)) {}
  // Records the question before answering it, so asked keeps order and repeats. The match is by
  // exact bytes and ignores the kind: a loaded name must be spelled as in the list.
  bool IsLoaded(uint8_t, const std::string& name) override {
    asked.push_back(name);
    return std::find(loaded_.begin(), loaded_.end(), name) != loaded_.end();
  }
  // Copies the bytes, so the record does not depend on the caller's buffer after the call.
  void AddMember(uint8_t kind, const std::string& name, const std::vector<uint8_t>& member) override {
    added.push_back({kind, name, std::string(member.begin(), member.end())});
  }
  struct Added {
    uint8_t kind;
    std::string name, member;
    bool operator==(const Added&) const = default;
  };
  Names asked;
  std::vector<Added> added;

 private:
  Names loaded_;
};

TEST(NameList, RegistersFoundNamesInOrderAndLogsTheAbsentOnes) {
  ForgetSaidPictureNames();  // a new run: lines an earlier case said are said again
  TempRoots roots;
  roots.Write("pic\\images.Bmg", WritePictureArchive({ArchiveMember("Btn_1.bmp", Bytes("old btn")),
                                                      ArchiveMember("Icon.bmp", Bytes("icon"))}));
  // Holds the first archive's Btn_1 in another letter case. The expected "new btn" shows that this
  // archive answers for that name, while icon still comes from images.Bmg.
  roots.Write("pic\\images_1.Bmg", WritePictureArchive({ArchiveMember("btn_1.bmp", Bytes("new btn"))}));
  roots.Write("pic\\1.bls", WriteNameList({"Btn_1", "Nothing", "icon"}));
  TPictureArchives archives;
  RegisterArchive(archives, roots.Files(), "pic\\images.Bmg");
  RegisterArchive(archives, roots.Files(), "pic\\images_1.Bmg");

  // Starts after the archives are registered, so only lines from the list itself are compared.
  LogCapture log;
  RecordingRegistry registry;
  RegisterNameList(archives, roots.Files(), "pic\\1.bls", registry);
  using A = RecordingRegistry::Added;
  // The names keep the list's spelling: the member is Icon.bmp, the record says icon. Nothing
  // stands between the two found names and does not stop the second.
  EXPECT_EQ(registry.added, (std::vector<A>{{PictureKindBmp, "Btn_1", "new btn"}, {PictureKindBmp, "icon", "icon"}}));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Nothing 不存在"}));
}

TEST(NameList, LoadedNamesAreSkippedWithoutReadingTheArchives) {
  TempRoots roots;
  roots.Write("pic\\map.Jmg", WritePictureArchive({ArchiveMember("Bg.jpg", Bytes("bg"))}));
  roots.Write("pic\\maps.JLs", WriteNameList({"Bg", "Gone"}));
  TPictureArchives archives;
  RegisterArchive(archives, roots.Files(), "pic\\map.Jmg");

  LogCapture log;
  // Bg could be found in map.Jmg and Gone could not. Were the registry asked only after the
  // search, Bg's bytes would be read for nothing and Gone would be logged.
  RecordingRegistry registry({"Bg", "Gone"});
  RegisterNameList(archives, roots.Files(), "pic\\maps.JLs", registry);
  EXPECT_EQ(registry.asked, (Names{"Bg", "Gone"}));
  EXPECT_TRUE(registry.added.empty());
  EXPECT_TRUE(log.Lines().empty());  // "Gone" is not searched, so not reported
}

TEST(NameList, MissingListRegistersNothing) {
  // An earlier test expects the same line for the same path; without this call it could be held
  // back here when both run in one process.
  ForgetSaidPictureNames();
  TempRoots roots;
  TPictureArchives archives;
  LogCapture log;
  RecordingRegistry registry;
  RegisterNameList(archives, roots.Files(), "pic\\2.bls", registry);
  EXPECT_TRUE(registry.asked.empty());
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"pic\\2.bls 不存在"}));
}

}  // namespace
}  // namespace media
