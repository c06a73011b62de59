// The event package opened from the program's data folder: the index, members
// in any order, the scene-name table behind the last entry's member, the
// messages of a missing or empty package, and entries that lie outside the
// file.
#include "events/package/event_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/big5_text.h"
#include "base/fault.h"
#include "testkit/eve_writer.h"
#include "testkit/test_roots.h"

namespace events::test {
namespace {

using testkit::EmgPackage;

std::vector<uint8_t> Member(uint8_t tag) { return std::vector<uint8_t>(26, tag); }

class EventPackageTest : public ::testing::Test {
 protected:
  // In the data root, where the program's read-only files lie.
  void Install(const std::vector<uint8_t>& bytes, const char* name = "Eve.Emg") {
    const auto folder = roots_.Files().DataRoot() / "Data";
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  bool Open(const EmgPackage& package) {
    Install(testkit::WriteEveEmg(package));
    return package_.OpenEventPackage(roots_.Files());
  }

  testkit::TempRoots roots_;
  testkit::LogCapture log_;
  TEventPackage package_;
};

TEST_F(EventPackageTest, MembersInAnyOrderAreFoundByKeyAndTheNamesBehindTheLastEntry) {
  EmgPackage p;
  p.Entries = {{11034, Member(1)}, {12003, Member(2)}, {58002, Member(3)}};
  // The last entry's member lies first, the name table behind it, then the others.
  p.MemberOrder = {2, 1, 0};
  p.Names = {{11034, 1, base::Big5Text("村莊")}};
  ASSERT_TRUE(Open(p));
  EXPECT_EQ(package_.KeyList(), (std::vector<std::string>{"11034", "12003", "58002"}));
  EXPECT_EQ(package_.EntryCount(), 3);
  for (const auto& [key, tag] :
       std::vector<std::pair<const char*, uint8_t>>{{"11034", 1}, {"12003", 2}, {"58002", 3}}) {
    const int entry = package_.EntryOfKey(key);
    ASSERT_NE(entry, 0) << key;
    EXPECT_EQ(package_.ReadMember(entry), Member(tag)) << key;
  }
  EXPECT_EQ(package_.EntryOfKey("10000"), 0);
  EXPECT_EQ(package_.LookupSceneName(11034, 1).Name, base::Big5Text("村莊"));
}

TEST_F(EventPackageTest, TheFirstOfTwoEntriesWithOneKeyIsUsed) {
  EmgPackage p;
  p.Entries = {{5, Member(1)}, {11034, Member(2)}, {11034, Member(3)}};
  ASSERT_TRUE(Open(p));
  EXPECT_EQ(package_.EntryOfKey("11034"), 2);
  EXPECT_EQ(package_.ReadMember(2), Member(2));
}

TEST_F(EventPackageTest, SceneNamesAreFoundByIdAndKind) {
  const std::string name20 = "abcdefghijklmnopqrst";
  EmgPackage p;
  p.Entries = {{1, Member(0)}};
  p.Names = {
      {0, 1, "leading zero"},         {100, 1, "early"},  // a run of id 100 that a later run replaces
      {100, 2, "early two"},          {200, 1, "between"},    {100, 3, "late"}, {100, 4, "late four"}, {300, 1, name20},
      {301, 1, name20 + "uvwxy", 25}, {302, 7, "kind seven"},
  };
  ASSERT_TRUE(Open(p));
  struct Case {
    uint16_t id;
    uint8_t kind;
    uint16_t foundId;
    uint8_t foundKind;
    std::string name;
  };
  const Case cases[] = {
      {100, 3, 100, 3, "late"},
      {100, 4, 100, 4, "late four"},
      {100, 1, 0, 0, ""},  // only the later run is found
      {100, 2, 0, 0, ""},
      {200, 1, 200, 1, "between"},
      {200, 2, 0, 0, ""},  // rows of the id, none of the kind
      {300, 1, 300, 1, name20},
      {301, 1, 301, 1, name20},  // a length of 25 is cut to 20
      {302, 7, 302, 7, "kind seven"},
      {303, 1, 0, 0, ""},
      {0, 1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const TSceneNameRow row = package_.LookupSceneName(c.id, c.kind);
    EXPECT_EQ(row.SceneId, c.foundId) << c.id << "/" << int{c.kind};
    EXPECT_EQ(row.Kind, c.foundKind) << c.id << "/" << int{c.kind};
    EXPECT_EQ(row.Name, c.name) << c.id << "/" << int{c.kind};
  }
}

TEST_F(EventPackageTest, AMissingOrEmptyPackageShowsItsMessage) {
  EXPECT_FALSE(package_.OpenEventPackage(roots_.Files()));
  EXPECT_FALSE(package_.IsOpen());
  ASSERT_EQ(log_.Lines(), std::vector<std::string>{"沒有Eve.Emg...請下載更新"});
  EXPECT_THROW(package_.ReadMember(1), RangeFault);

  EmgPackage empty;
  empty.Names = {{1, 1, "unread"}};
  EXPECT_FALSE(Open(empty));
  EXPECT_TRUE(package_.IsOpen());
  EXPECT_TRUE(package_.KeyList().empty());
  EXPECT_EQ(package_.EntryOfKey("0"), 0);
  EXPECT_EQ(log_.Lines().back(), "Eve.Emg沒有足夠的資訊...請下載更新");
}

// A header or index the file cannot hold counts as an empty package.
TEST_F(EventPackageTest, AnIndexTheFileCannotHoldLeavesNoKeys) {
  EmgPackage p;
  p.Entries = {{1, Member(1)}, {2, Member(2)}};
  const auto whole = testkit::WriteEveEmg(p);
  std::vector<std::vector<uint8_t>> files = {
      {whole.begin(), whole.begin() + 7},        // a cut header
      {whole.begin(), whole.begin() + 12 + 20},  // a cut index
  };
  p.EntryCountField = 65536;
  files.push_back(testkit::WriteEveEmg(p));
  p.EntryCountField = 0xFFFFFFFFu;
  files.push_back(testkit::WriteEveEmg(p));
  for (const auto& bytes : files) {
    Install(bytes);
    EXPECT_FALSE(package_.OpenEventPackage(roots_.Files())) << bytes.size();
    EXPECT_TRUE(package_.KeyList().empty());
    EXPECT_EQ(log_.Lines().back(), "Eve.Emg沒有足夠的資訊...請下載更新");
  }
}

// A bad entry fails its own scene only.
TEST_F(EventPackageTest, AnEntryOutsideTheFileFailsAloneAndTheNamesStay) {
  EmgPackage p;
  p.Entries = {{1, Member(1)}, {2, Member(2)}, {3, Member(3)}, {4, Member(4)}, {5, Member(5)}};
  p.Entries[0].OffsetField = 1'000'000;
  p.Entries[1].LengthField = 1'000'000;
  p.Entries[2].OffsetField = 0x80000010u;  // negative as a signed offset
  p.Entries[3].LengthField = 0xFFFFFFF0u;
  p.Names = {{7, 1, "seven"}};
  ASSERT_TRUE(Open(p));
  for (int entry = 1; entry <= 4; ++entry) EXPECT_THROW(package_.ReadMember(entry), RangeFault) << entry;
  EXPECT_EQ(package_.ReadMember(5), Member(5));
  EXPECT_THROW(package_.ReadMember(0), RangeFault);
  EXPECT_THROW(package_.ReadMember(6), RangeFault);
  EXPECT_EQ(package_.LookupSceneName(7, 1).Name, "seven");
}

TEST_F(EventPackageTest, ANameTableOutsideTheFileLeavesNoNamesAndTheMembersRead) {
  for (const uint32_t lastLength : {1'000'000u, 26u + 2u}) {
    EmgPackage p;
    p.Entries = {{1, Member(1)}, {2, Member(2)}};
    p.Entries[1].LengthField = lastLength;  // the table would start past the end, or be cut
    p.Names = {{7, 1, "seven"}};
    ASSERT_TRUE(Open(p));
    EXPECT_EQ(package_.ReadMember(1), Member(1));
    EXPECT_EQ(package_.LookupSceneName(7, 1).SceneId, 0);
    EXPECT_EQ(package_.SceneNames().RowCount(), 0);
  }
}

TEST_F(EventPackageTest, ThePackageIsFoundWhateverTheCaseOfItsName) {
  EmgPackage p;
  p.Entries = {{12003, Member(9)}};
  Install(testkit::WriteEveEmg(p), "EVE.EMG");
  ASSERT_TRUE(package_.OpenEventPackage(roots_.Files()));
  EXPECT_EQ(package_.ReadMember(package_.EntryOfKey("12003")), Member(9));
}

}  // namespace
}  // namespace events::test
