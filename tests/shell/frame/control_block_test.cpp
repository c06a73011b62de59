/*
 * Checks the control block's starting values, its busy states, the two text files it reads and its
 * delayed-action call. Clock, message box and road form are replaced through scoped objects or the
 * service registry, and files live under a temporary root whose access object goes to the
 * constructor. The login file is read during construction, so it must be written before the block
 * is made. The music list is read at each LoadMusicTable call and may be written or replaced
 * later.
 */
#include "shell/frame/control_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "platform/system/clock.h"
#include "seams/shell.h"
#include "shell/road/road_form.h"
#include "shell/sound/login_music.h"
#include "testkit/test_roots.h"

namespace shell {
namespace {

TEST(ControlBlock, CreationStampsTheTicksAndSetsTheDebugSwitches) {
  // Sixteen ticks below the 32-bit wrap, so the stamps must keep the full unsigned range. The
  // clock has to be in use before the block is built, as construction takes the stamps.
  platform::TestClock clock(0xFFFFFFF0u);
  platform::ScopedClock use(clock);
  TFCtrl ctrl;
  EXPECT_EQ(ctrl.LastSendTick, 0xFFFFFFF0u);
  EXPECT_EQ(ctrl.StartTick, 0xFFFFFFF0u);
  EXPECT_EQ(ctrl.DebugSwitches, (std::array<uint8_t, 4>{1, 1, 1, 1}));
  EXPECT_EQ(ctrl.InWorld + ctrl.Disconnected + ctrl.FightScreen + ctrl.ServerMoving + ctrl.LoginSetFlag, 0);
}

TEST(ControlBlock, StateIsBusyOnlyWhileACutScenePlays) {
  TFCtrl ctrl;
  // Indexed by SceneState: only 1, 3 and 4 are busy. The 255 below checks a value far outside this
  // list.
  const bool busy[] = {false, true, false, true, true, false, false, false};
  for (uint8_t state = 0; state < 8; ++state) {
    ctrl.SceneState = state;
    EXPECT_EQ(ctrl.IsStateBusy(), busy[state]) << int(state);
  }
  ctrl.SceneState = 255;
  EXPECT_FALSE(ctrl.IsStateBusy());
}

TEST(ControlBlock, LoginSettingIsTheFirstLineAsANumber) {
  struct Case {
    const char* content;  // nullptr: no file
    uint8_t flag;
  };
  // The flag is 1 for a non-zero number, not the number itself: 7 and -3 both give 1. The whole
  // first line must parse, so "7 x" gives 0, and so does 99999999999, which exceeds 32 bits. "$1F"
  // is accepted as hexadecimal 31. In "\n7\n" the first line is empty, so the 7 is not reached.
  const Case cases[] = {
      {nullptr, 0},      {"", 0},      {"0", 0},           {"abc", 0}, {"7", 1},   {"7\r\n", 1}, {"-3\n", 1},
      {"0\r\n5\r\n", 0}, {"\n7\n", 0}, {"99999999999", 0}, {"7 x", 0}, {"$1F", 1}, {"7\rx", 1},  // a lone CR ends the
                                                                                                 // line too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(none)");
    // A new root for each case keeps an earlier case's file from being found by a later one.
    testkit::TempRoots roots;
    if (c.content) roots.Write("SylvaeLoginSet.txt", c.content);
    TFCtrl ctrl(roots.Files());
    EXPECT_EQ(ctrl.LoginSetFlag, c.flag);
  }
}

class MessageBoxLog final : public seams::MessageBox {
 public:
  void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

class MusicTable : public ::testing::Test {
 protected:
  MusicTable() { base::SetService<seams::MessageBox>(&boxes); }
  // The registry holds a plain pointer to a member of this fixture, so it is cleared before that
  // member is destroyed.
  ~MusicTable() override { base::SetService<seams::MessageBox>(nullptr); }
  testkit::TempRoots roots;
  MessageBoxLog boxes;
};

TEST_F(MusicTable, ReadsNamesAfterTheHeaderAndKeepsOldEntriesPastThem) {
  TFCtrl ctrl(roots.Files());
  ctrl.MusicTable[3] = "old";
  roots.Write("sound\\soundtabel.txt", "title\r\nsea.wav\r\nhill.wav");
  ctrl.LoadMusicTable();
  // The header line takes up position 0 but is not stored, so names start at entry 1.
  EXPECT_EQ(ctrl.MusicTable[0], "");
  EXPECT_EQ(ctrl.MusicTable[1], "sea.wav");
  EXPECT_EQ(ctrl.MusicTable[2], "hill.wav");
  EXPECT_EQ(ctrl.MusicTable[3], "old");
  // With no names after the header nothing is overwritten, and because the file exists no message
  // appears.
  roots.Write("sound\\soundtabel.txt", "title only\r\n");
  ctrl.LoadMusicTable();
  EXPECT_EQ(ctrl.MusicTable[1], "sea.wav");
  EXPECT_TRUE(boxes.shown.empty());
}

// The control block and the login music read the same file, and cut its
// lines alike: CR, LF and CR LF each end a line.
TEST_F(MusicTable, BothReadersCutTheLinesAlike) {
  roots.Write("sound\\soundtabel.txt", "title\nsea.wav\r\n\r\nhill.wav\rcave.wav\r");
  TFCtrl ctrl(roots.Files());
  ctrl.LoadMusicTable();
  shell::TMusicTable table;
  shell::LoadMusicTable(roots.Files(), table, nullptr);
  // A blank line still uses up an entry: sea.wav is 1, the blank 2, hill.wav 3 and cave.wav 4.
  const std::vector<std::string> names = {"sea.wav", "", "hill.wav", "cave.wav", ""};
  for (int32_t entry = 1; entry <= 5; ++entry) {
    EXPECT_EQ(ctrl.MusicTable[size_t(entry)], names[size_t(entry - 1)]) << entry;
    EXPECT_EQ(table.Name(entry), names[size_t(entry - 1)]) << entry;
  }
}

TEST_F(MusicTable, StopsAtTheLastEntry) {
  std::string text = "header\n";
  // Three names more than the table takes: m1001 to m1003 must be dropped, as index 1000 is the
  // last of the 1001 slots.
  for (int i = 1; i <= 1003; ++i) text += "m" + std::to_string(i) + "\n";
  roots.Write("sound\\soundtabel.txt", text);
  TFCtrl ctrl(roots.Files());
  ctrl.LoadMusicTable();
  EXPECT_EQ(ctrl.MusicTable[1000], "m1000");
  EXPECT_EQ(ctrl.MusicTable.size(), 1001u);
}

TEST_F(MusicTable, AMissingListShowsItsMessageAndKeepsTheTable) {
  TFCtrl ctrl(roots.Files());
  ctrl.MusicTable[1] = "kept";
  ctrl.LoadMusicTable();
  // The expected text is converted to Big5 because the box receives the message in that encoding.
  EXPECT_EQ(boxes.shown, std::vector<std::string>{base::Big5Text("音樂檔案表不存在")});
  EXPECT_EQ(ctrl.MusicTable[1], "kept");
}

TEST(ControlBlock, ClearingTheDelayedActionYieldsFirst) {
  struct Form final : shell::RoadForm {
    void ClearDelayedAction() override { cleared = true; }
    bool cleared = false;
  } form;
  base::ScopedService<shell::RoadForm> install(form);
  platform::TestClock clock(100);
  platform::ScopedClock use(clock);
  TFCtrl ctrl;
  ctrl.ClearDelayedAction();
  EXPECT_TRUE(form.cleared);
  EXPECT_EQ(clock.TickCount(), 100u);  // a zero sleep
}

}  // namespace
}  // namespace shell
