// The blocked-message list: adding a known player and its refusals, the
// unblock buttons of the visible rows, the chat lines it drops, and the file
// it is loaded from at the world entry and saved to at the logout; its
// golden window.
#include "chat/block_msg_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "net/messages/road/road_records.h"
#include "platform/devices/input.h"
#include "seams/shell.h"
#include "testkit/cached_players.h"
#include "testkit/chat_files_writer.h"
#include "testkit/golden_image.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace chat {
namespace {

using testkit::ChatFileFault;
using testkit::Rgb565;

constexpr uint32_t kBlockMsgListMe = 4242;

// The login's server and the files, as the shell answers them.
struct Shell final : seams::RoadShell {
  platform::FileSystem* Files() override { return files; }
  net::LoginGate KeptLoginGate() override { return gate; }
  platform::FileSystem* files = nullptr;
  net::LoginGate gate{23, 1, ""};
};

struct BlockMsgListNotices {
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
  std::vector<std::pair<std::string, int32_t>> Shown;
};

class BlockMsgListTest : public ::testing::Test {
 protected:
  BlockMsgListTest() {
    h.AddPicture("form_modulePlus", testkit::MakeSkin(200, 206, 1, 20, 40, 20, 20));
    h.AddPicture("panel10", testkit::MakeSkin(50, 50, 1, 7, 7, 7, 7));
    h.AddPicture("editorBG", testkit::MakeSkin(50, 20, 1, 5, 5, 5, 5));
    h.AddSolid("Btn_Close_s_1", 17, 51, Rgb565(28, 10, 4));
    h.AddSolid("Btn_Close_1", 70, 75, Rgb565(20, 40, 10));
    h.AddSolid("btn_unBlock", 44, 60, Rgb565(4, 50, 28));
    h.AddSolid("btn_Block", 44, 75, Rgb565(30, 30, 2));
    h.AddSolid("rail_H3", 15, 201, Rgb565(6, 12, 18));
    h.AddSolid("bar_H3", 15, 90, Rgb565(24, 48, 24));
    h.AddSolid("icon_block", 16, 16, Rgb565(31, 0, 31));
    h.AddSolid("icon_BlockMsg", 40, 24, Rgb565(0, 40, 31));
    h.Background = Rgb565(2, 4, 6);
    me.Player().Id = kBlockMsgListMe;
    shell.files = &roots.Files();
    list = std::make_unique<TQo_BlockMsgList>();
    h.UI.Register(list.get());
    list->Show();
  }
  ~BlockMsgListTest() override {
    ClearBlockedIds();
    h.UI.Unregister(list.get());
  }

  // Twelve known players 5001.. named "p0".."p11", blocked in order.
  void BlockTwelve() {
    for (int i = 0; i < 12; ++i) {
      const std::string name = "p" + std::to_string(i);
      players.Add(5001 + i, name);
      Block(name);
    }
  }
  void Block(const std::string& name) {
    list->Editor->SetText(name);
    list->BlockButton->PerformClick();
  }
  std::vector<bool> ButtonsShown() const {
    std::vector<bool> shown;
    for (auto* b : list->UnblockButtons) shown.push_back(b->Visible != 0);
    return shown;
  }
  std::string File() const { return testkit::BlockedListPath(20, kBlockMsgListMe); }
  // The window alone against its golden image: "" when they match.
  std::string Golden(const char* name) {
    std::vector<uint16_t> pixels;
    for (int32_t y = list->Y; y < list->Y + list->H; ++y)
      for (int32_t x = list->X; x < list->X + list->W; ++x) pixels.push_back(h.Main.At(x, y));
    return testkit::CompareWithGolden(name, pixels.data(), list->W, list->H);
  }

  testkit::WidgetHarness h{800, 600};
  testkit::TempRoots roots;
  testkit::LocalPlayerMaker me;
  testkit::CachedPlayers players;
  Shell shell;
  base::ScopedService<seams::RoadShell> shellScope{shell};
  BlockMsgListNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  std::unique_ptr<TQo_BlockMsgList> list;
};

TEST_F(BlockMsgListTest, AKnownPlayerIsAddedAndTheRefusalsEmptyTheEditor) {
  players.Set({{5002, "Moon"}, {150, "Cupid"}, {kBlockMsgListMe, "Me"}});
  struct Case {
    const char* Name;
    std::string Typed;
    std::vector<std::pair<std::string, int32_t>> Notices;
    std::string EditorAfter;
  };
  const Case cases[] = {
      {"a known player", "Moon", {}, "Moon"},
      {"empty: nothing", "", {}, ""},
      {"twice", "Moon", {{base::Big5Text("此人已在名單裡"), 2000}}, ""},
      {"not known to the client", "Star", {{base::Big5Text("查無此人或此人沒上線"), 2000}}, ""},
      {"a game master", "Cupid", {{base::Big5Text("不可拒聽邱比特"), 2000}}, ""},
      {"oneself: nothing, the text stays", "Me", {}, "Me"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    notices.Shown.clear();
    list->Editor->SetText(c.Typed);
    list->BlockButton->PerformClick();
    EXPECT_EQ(notices.Shown, c.Notices);
    EXPECT_EQ(list->Editor->Text, c.EditorAfter);
    EXPECT_EQ(list->List->Items, std::vector<std::string>{"Moon"});
    EXPECT_EQ(BlockedIds(), std::vector<int32_t>{5002});
  }
  EXPECT_TRUE(IsMsgBlocked(5002));
  EXPECT_FALSE(IsMsgBlocked(150));
  // Enter in the editor blocks as the button does.
  players.Add(5003, "Sun");
  list->Editor->SetText("Sun");
  uint16_t enter = platform::VK_RETURN;
  list->Editor->KeyDown(enter, 0);
  EXPECT_EQ(list->List->Items, (std::vector<std::string>{"Moon", "Sun"}));
  EXPECT_TRUE(IsMsgBlocked(5003));
}

// Twelve entries scrolled down by 2: the button of visible row 0 removes
// entry 2, and every name after it keeps its id.
TEST_F(BlockMsgListTest, UnblockingAVisibleRowRemovesItsEntryAndTheIdsStayWithTheirNames) {
  BlockTwelve();
  EXPECT_EQ(list->List->TopIndex, 2) << "an addition shows the last rows";
  EXPECT_EQ(ButtonsShown(), std::vector<bool>(10, true));
  list->UnblockButtons[0]->PerformClick();
  ASSERT_EQ(list->List->Count(), 11);
  ASSERT_EQ(BlockedIds().size(), 11u);
  EXPECT_EQ(list->List->Items[2], "p3");
  for (size_t i = 0; i < 11; ++i) {
    const int n = i < 2 ? static_cast<int>(i) : static_cast<int>(i) + 1;
    EXPECT_EQ(list->List->Items[i], "p" + std::to_string(n));
    EXPECT_EQ(BlockedIds()[i], 5001 + n);
  }
  EXPECT_FALSE(IsMsgBlocked(5003));
  // Scrolled to the top, the rows below the last entry have no button.
  list->List->SetTopIndex(0);
  list->RefreshUnblockButtons();
  EXPECT_EQ(ButtonsShown(), std::vector<bool>(10, true));
  list->List->SetTopIndex(9);
  list->RefreshUnblockButtons();
  EXPECT_EQ(ButtonsShown(), (std::vector<bool>{true, true, false, false, false, false, false, false, false, false}));
  // A row past the list, or past the ten buttons, does nothing.
  list->UnblockClick(5);
  list->List->SetTopIndex(0);
  list->UnblockClick(10);
  EXPECT_EQ(list->List->Count(), 11);
}

TEST_F(BlockMsgListTest, GoldenTwelveEntriesScrolledByTwo) {
  BlockTwelve();
  h.Frame();
  EXPECT_EQ((TPoint{list->X, list->Y}), (TPoint{510, 0}));
  EXPECT_EQ(h.Main.At(510 + 8 + 2, 32 + 2), Rgb565(0, 40, 31)) << "the list's picture";
  EXPECT_EQ(Golden("block_msg_list_window"), "");
}

// The logout saves the rows to the file of the login, empties the list and
// drops the ids; the next login reads the same rows back in their order.
TEST_F(BlockMsgListTest, TheLogoutSavesAndTheNextLoginRestoresTheList) {
  list->LoadList();
  EXPECT_EQ(list->HeldFile, File()) << "23 under the shared flag keeps its files in Server20";
  BlockTwelve();
  list->SaveList();
  list->ClearList();
  ClearBlockedIds();
  EXPECT_EQ(list->List->Count(), 0);
  EXPECT_FALSE(IsMsgBlocked(5001));
  std::vector<std::string> lines;
  for (int i = 0; i < 12; ++i) lines.push_back(testkit::BlockedLine("p" + std::to_string(i), 5001 + i));
  const auto written = roots.Files().ReadAll(File());
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, testkit::BlockedListFile(lines));

  list->LoadList();
  ASSERT_EQ(list->List->Count(), 12);
  EXPECT_EQ(list->List->Items[11], "p11");
  EXPECT_EQ(BlockedIds()[11], 5012);
  // A second entry into the world adds no second copy.
  list->LoadList();
  EXPECT_EQ(list->List->Count(), 12);
  EXPECT_EQ(BlockedIds().size(), 12u);
  // Removing the only entry of a list leaves an empty file.
  list->ClearList();
  ClearBlockedIds();
  roots.Write(File(), testkit::BlockedListFile({testkit::BlockedLine("Moon", 5002)}));
  list->LoadList();
  list->UnblockButtons[0]->PerformClick();
  list->SaveList();
  EXPECT_EQ(roots.Files().ReadAll(File()), std::vector<uint8_t>{});
}

TEST_F(BlockMsgListTest, NothingIsWrittenBeforeALoadAndAMissingFileIsAnEmptyList) {
  list->SaveList();
  EXPECT_FALSE(roots.Files().Exists(File()));
  list->LoadList();
  EXPECT_EQ(list->List->Count(), 0);
  EXPECT_TRUE(notices.Shown.empty());
  list->SaveList();
  EXPECT_EQ(roots.Files().ReadAll(File()), std::vector<uint8_t>{});
}

// Damaged lines are skipped, each with a log line, and the names after them
// keep their own ids; another player's file is not this one's.
TEST_F(BlockMsgListTest, DamagedLinesAreSkippedAndNamesKeepTheirIds) {
  struct Case {
    const char* Name;
    ChatFileFault Fault;
    size_t Logged;
  };
  const Case cases[] = {{"whole", ChatFileFault::None, 0},
                        {"a missing name", ChatFileFault::MissingKey, 1},
                        {"a bad number", ChatFileFault::BadNumber, 1},
                        {"no '='", ChatFileFault::NoEquals, 1},
                        {"another player's file", ChatFileFault::ForeignUser, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    list->ClearList();
    ClearBlockedIds();
    roots.Files().Delete(File());
    const uint32_t owner = c.Fault == ChatFileFault::ForeignUser ? kBlockMsgListMe + 1 : kBlockMsgListMe;
    roots.Write(testkit::BlockedListPath(20, owner),
                testkit::BlockedListFile(testkit::BlockedLines({{"Moon", 5002}, {"Sun", -7}}, c.Fault)));
    const testkit::LogCapture log;
    list->LoadList();
    const bool mine = c.Fault != ChatFileFault::ForeignUser;
    EXPECT_EQ(list->List->Items, mine ? (std::vector<std::string>{"Moon", "Sun"}) : std::vector<std::string>{});
    EXPECT_EQ(BlockedIds(), mine ? (std::vector<int32_t>{5002, -7}) : std::vector<int32_t>{});
    EXPECT_EQ(log.Lines().size(), c.Logged);
    if (owner != kBlockMsgListMe) roots.Files().Delete(testkit::BlockedListPath(20, owner));
  }
}

TEST_F(BlockMsgListTest, TheFileNameAndTheScramblerAreTheTestKitsOwn) {
  EXPECT_EQ(BlockedListFile(23, true, kBlockMsgListMe), testkit::BlockedListPath(20, kBlockMsgListMe));
  EXPECT_EQ(BlockedListFile(23, false, kBlockMsgListMe), testkit::BlockedListPath(23, kBlockMsgListMe));
  const std::string line = "Moon=5002";
  const std::vector<uint8_t> file = testkit::BlockedListFile({line});
  EXPECT_EQ(ScrambleBlockedLine(line), std::string(file.begin(), file.end() - 2));
  EXPECT_EQ(ScrambleBlockedLine(ScrambleBlockedLine(line)), line);
}

TEST_F(BlockMsgListTest, TheCloseButtonsHideTheWindow) {
  for (widgets::TQo_FixedButton* close : {list->CloseSmall, list->CloseButton}) {
    list->Show();
    close->PerformClick();
    EXPECT_EQ(list->Visible, 0);
  }
  EXPECT_EQ(BlockMsgList(), list.get());
}

}  // namespace
}  // namespace chat
