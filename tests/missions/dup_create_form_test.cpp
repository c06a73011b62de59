// The creation window: the kinds in order of their level limits, ten a page,
// and the creation request (85/3) with its refusals.
#include "missions/dup_create_form.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "missions/dungeons.h"
#include "missions/dup_mis_form.h"
#include "net/message_groups.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/protocol.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/notice_boxes.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace missions {
namespace {

struct DupCreateFormNeighbours : seams::MainForm, net::OutgoingSink {
  void ShowText(const std::string& big5, int32_t ms) { Notices.emplace_back(big5, ms); }
  bool PassesWordList(std::string_view big5) override { return big5.find("bad") == std::string_view::npos; }
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::pair<std::string, int32_t>> Notices;
  std::vector<std::string> Bodies;
};

// Template scenes 12001.. with these level limits, registered in this order.
std::vector<uint8_t> Kinds(const std::vector<uint16_t>& levels) {
  namespace SceneOff = gamedb::SceneOffset;
  std::vector<testkit::TableRow> rows{testkit::TableRow(gamedb::kSceneFormat, {{SceneOff::Id, 10000}})};
  for (size_t k = 0; k < levels.size(); ++k) {
    testkit::TableRow row(gamedb::kSceneFormat, {{SceneOff::Id, 12001 + static_cast<int64_t>(k)},
                                                 {SceneOff::DungeonMark, 4},
                                                 {SceneOff::Word103, levels[k]},
                                                 {SceneOff::Word105, 45}});
    row.Text(SceneOff::Name, "k" + std::to_string(k + 1));
    rows.push_back(std::move(row));
  }
  return testkit::TableFile(gamedb::kSceneFormat, rows);
}

class CreationWindow : public ::testing::Test {
 protected:
  void Load(const std::vector<uint16_t>& levels) {
    roots_.Write("Data/SceneData.Dat", Kinds(levels));
    tables_.SceneData.LoadFromFile(roots_.Files());
  }
  CreationWindow() {
    connect_.SetOutgoingSink(&seen_);
    net::RegisterDungeonMessages(connect_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
  }
  ~CreationWindow() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  std::vector<std::string> Listed() const { return create_.KindList->Scenes; }
  // Chooses the row, opens the message window, types and presses its OK.
  void Create(int32_t row, const std::string& message) {
    create_.SelectKind(row);
    create_.OpenMessage();
    if (!message_.Visible) return;
    message_.Editor->Text = message;
    message_.OkButton->OnClick();
  }

  DupCreateFormNeighbours seen_;
  testkit::NoticeBoxes notices_{seen_};
  base::ScopedService<seams::MainForm> main_{seen_};
  net::TFConnect connect_;
  testkit::TempRoots roots_;
  gamedb::TGameTables tables_;
  TDungeons dungeons_{connect_, [this] { return &tables_; }};
  base::ScopedService<seams::Missions> seam_{dungeons_};
  TDupMisForm window_;
  TCreateDupMisForm create_;
  TEnterDupMsgForm message_;
};

// Levels 30, 10, 10 list the third, the second, the first; a kind without a
// level limit or above 9999 is not offered and holds nothing back. Twelve
// kinds: two pages, all twelve before any page change, ten on page 1 after.
TEST_F(CreationWindow, KindsByLevelLimitTenAPage) {
  Load({30, 10, 10, 0, 10000, 40, 41, 42, 43, 44, 45, 46, 47, 48});
  create_.Show();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"12003", "12002", "12001", "12006", "12007", "12008", "12009", "12010",
                                                "12011", "12012", "12013", "12014"}));
  EXPECT_EQ(create_.KindPageCount, 2);
  EXPECT_EQ(create_.KindList->Items.front(), "k3");
  EXPECT_EQ(create_.KindList->LevelTexts.front(), "10");
  EXPECT_EQ(create_.KindList->MemberLimitTexts.front(), "4");
  EXPECT_EQ(create_.KindList->TimeLimitTexts.front(), base::Big5Text("45分鐘"));
  EXPECT_EQ(dungeons_.Kinds.Kinds[4].Listed, 0);
  create_.NextPage();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"12013", "12014"}));
  create_.NextPage();
  EXPECT_EQ(create_.KindPage, 2);
  create_.PrevPage();
  EXPECT_EQ(Listed().size(), 10u);
  // Shown again, the lists are not filled twice.
  create_.Hide();
  create_.Show();
  EXPECT_EQ(create_.AllKinds->Count(), 12);
}

TEST_F(CreationWindow, TheCreationRequestAndItsRefusals) {
  Load({10, 20});
  create_.Show();
  struct Case {
    const char* what;
    int32_t row;
    uint8_t dupState;
    std::string message;
    const char* notice;  // nullptr: sent
  };
  const std::string longest(28, 'm');
  const Case cases[] = {
      {"no selection", -1, 0, "hi", "沒有選擇要創造的副本"},
      {"already in a dungeon", 0, 1, "hi", "請先離開已加入的副本"},
      {"29 bytes", 0, 0, longest + "m", "輸入的訊息過長"},
      {"a refused word", 0, 0, "a bad one", "輸入的字元中含有不合法的字元"},
      {"28 bytes", 1, 0, longest, nullptr},
      {"empty after trimming", 0, 0, "   ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen_.Notices.clear();
    seen_.Bodies.clear();
    dungeons_.DupState = c.dupState;
    create_.Show();
    Create(c.row, c.message);
    EXPECT_FALSE(message_.Visible);
    if (c.notice) {
      ASSERT_EQ(seen_.Notices.size(), 1u);
      EXPECT_EQ(seen_.Notices[0].first, base::Big5Text(c.notice));
      EXPECT_TRUE(seen_.Bodies.empty());
      EXPECT_TRUE(create_.Visible);
    } else {
      const std::string trimmed = c.message.find_first_not_of(' ') == std::string::npos ? "" : c.message;
      const uint16_t scene = c.row == 1 ? 12002 : 12001;
      EXPECT_EQ(seen_.Bodies, std::vector<std::string>{(net::DungeonCreate{scene, trimmed}.Encode())});
      EXPECT_FALSE(create_.Visible);
      EXPECT_TRUE(message_.Editor->Text.empty());
    }
  }
}

// While the message window is open the list keeps its page and selection.
TEST_F(CreationWindow, PagingWaitsForTheMessageWindow) {
  Load({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  create_.Show();
  create_.SelectKind(2);
  create_.OpenMessage();
  ASSERT_TRUE(message_.Visible);
  create_.NextPage();
  create_.SelectKind(4);
  EXPECT_EQ(create_.KindPage, 1);
  EXPECT_EQ(create_.SelectedKind, 2);
  message_.CloseButton->OnClick();
  create_.NextPage();
  EXPECT_EQ(create_.KindPage, 2);
  EXPECT_EQ(create_.SelectedKind, -1);
}

// An empty list while no dungeon was counted: the creation window takes the
// dungeon window's place.
TEST_F(CreationWindow, AnEmptyListOpensTheCreationWindow) {
  Load({10});
  window_.RequestPending = 0;
  window_.Show();
  window_.SetPos(40, 30);
  window_.CheckEmptyList();
  EXPECT_FALSE(window_.Visible);
  EXPECT_TRUE(create_.Visible);
  EXPECT_EQ(create_.X, 40);
  EXPECT_EQ(create_.Y, 30);
}

// The dungeon window's own tab and the creation window's create button stand
// pressed, and a click leaves them so.
TEST_F(CreationWindow, ThePressedTabsStayPressedWhenClicked) {
  window_.Show();
  create_.Show();
  for (widgets::TQo_FixedButton* b : {window_.DuplicateTab, create_.CreateButton}) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ButtonState, 2);
    const TPoint at = b->GetScreenPos();
    for (int click = 1; click <= 2; ++click) {
      b->MouseDown(0, at.X + 2, at.Y + 2);
      b->MouseUp(0, at.X + 2, at.Y + 2);
      EXPECT_EQ(b->ButtonState, 2) << "after click " << click;
    }
  }
}

// A click on a page button leaves that page's button pressed and the others
// raised.
TEST_F(CreationWindow, TheChosenPageButtonStaysPressedAfterItsClick) {
  window_.Show();
  int clicked = 0;
  for (int32_t page = 1; page <= 3; ++page) {
    widgets::TQo_FixedButton* b = window_.PageButtons[static_cast<size_t>(page)];
    ASSERT_NE(b, nullptr);
    if (!b->Visible) continue;
    const TPoint at = b->GetScreenPos();
    b->MouseDown(0, at.X + 2, at.Y + 2);
    b->MouseUp(0, at.X + 2, at.Y + 2);
    ++clicked;
    EXPECT_EQ(b->ButtonState, 2) << "page " << page;
    for (int32_t other = 1; other <= 3; ++other)
      EXPECT_EQ(window_.PageButtons[static_cast<size_t>(other)]->HeldDown, other == page ? 1 : 0) << page;
  }
  EXPECT_GT(clicked, 0);
}

}  // namespace
}  // namespace missions
