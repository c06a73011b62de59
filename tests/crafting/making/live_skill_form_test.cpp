// The life skills window: its pages and their rows, the arrows' ends, the row
// under the pointer and the level line it shows.
#include "crafting/making/live_skill_form.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/big5_text.h"
#include "gamedb/skills/skill_table.h"
#include "gamedb/table_files/table_format.h"
#include "player/player.h"
#include "testkit/skill_rows.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace crafting {
namespace {

class LiveSkillTest : public testkit::WidgetFixture {
 protected:
  LiveSkillTest() {
    // The family is the id less 15600 and serves as the index into the player's skills: 15987 has
    // index 387, the one entry given a level here.
    std::vector<testkit::SkillSpec> specs;
    for (uint16_t id = 15983; id <= 15999; ++id)
      specs.push_back(
          {.Id = id, .NameUtf8 = "技" + std::to_string(id - 15980), .Family = static_cast<uint16_t>(id - 15600)});
    roots_.Write(gamedb::kSkillFormat.Path, testkit::SkillTableFile(specs));
    skills_.LoadFromFile(roots_.Files());
    player_.Skills[15987 - 15600].Level = 4;
    form_ = std::make_unique<TWy_LiveSkillForm>();
    // The window reads its table and player through these callbacks, so they are set before it is
    // registered and shown.
    form_->Skills = [this] { return &skills_; };
    form_->Player = [this] { return &player_; };
    h.UI.Register(form_.get());
    form_->Show();
  }
  // The UI was given a raw pointer, so it must let go before the member form_ is destroyed.
  ~LiveSkillTest() override { h.UI.Unregister(form_.get()); }

  testkit::TempRoots roots_;
  gamedb::TFSkill skills_;
  player::TPlayer player_{0, nullptr};
  std::unique_ptr<TWy_LiveSkillForm> form_;
};

TEST_F(LiveSkillTest, PagesListTheirSkillsAndTheArrowsStopAtTheEnds) {
  struct Page {
    int32_t rows;
    uint16_t first, last;
  };
  // Rows count from 1, and row 0, a row past the last or a page past 3 gives 0. The ids are not
  // one unbroken run: 15996 lies between the third and fourth pages and belongs to neither.
  const Page pages[] = {{3, 15983, 15985}, {7, 15986, 15992}, {3, 15993, 15995}, {3, 15997, 15999}};
  for (uint8_t p = 0; p <= 3; ++p) {
    EXPECT_EQ(TWy_LiveSkillForm::RowCount(p), pages[p].rows);
    EXPECT_EQ(TWy_LiveSkillForm::SkillOf(p, 1), pages[p].first);
    EXPECT_EQ(TWy_LiveSkillForm::SkillOf(p, pages[p].rows), pages[p].last);
    EXPECT_EQ(TWy_LiveSkillForm::SkillOf(p, pages[p].rows + 1), 0);
    EXPECT_EQ(TWy_LiveSkillForm::SkillOf(p, 0), 0);
  }
  EXPECT_EQ(TWy_LiveSkillForm::SkillOf(4, 1), 0);
  form_->PrevButton->OnClick();
  EXPECT_EQ(form_->Page, 0);
  // Five clicks from page 0 would reach 5; the page stops at 3, and one click back gives 2 with no
  // extra clicks to undo.
  for (int i = 0; i < 5; ++i) form_->NextButton->OnClick();
  EXPECT_EQ(form_->Page, 3);
  form_->PrevButton->OnClick();
  EXPECT_EQ(form_->Page, 2);
}

// Page 1's seven rows are hovered one by one; the level line names the
// hovered skill's level and shows bare labels over no row.
TEST_F(LiveSkillTest, TheRowUnderThePointerShowsItsLevel) {
  form_->NextButton->OnClick();
  for (int32_t row = 1; row <= 7; ++row) {
    // The first row starts 72 below the window's top and rows are 25 high, so row 2 is probed at
    // 72 + 25 + 3 = 100.
    h.Move(form_->X + 30, form_->Y + 72 + 25 * (row - 1) + 3);
    h.Frame();
    EXPECT_EQ(form_->HoveredRow, row);
  }
  // The place of an eighth row, at 72 + 175 + 3 = 250, lies below the last one.
  h.Move(form_->X + 30, form_->Y + 72 + 25 * 7 + 3);
  h.Frame();
  EXPECT_EQ(form_->HoveredRow, 0);
  EXPECT_EQ(form_->LevelLine(), base::Big5Text("等級: ") + "    " + base::Big5Text("熟練度: "));
  h.Move(form_->X + 30, form_->Y + 72 + 25 + 3);
  h.Frame();
  ASSERT_EQ(form_->HoveredRow, 2);
  // Page 1 starts at 15986, so its second row is 15987 with level 4. The level fills four
  // characters, \"4\" and three spaces, where the bare line has four spaces.
  EXPECT_EQ(form_->LevelLine(), base::Big5Text("等級: ") + "4   " + base::Big5Text("熟練度: ") + "4");
  // Page 0 lists three rows only.
  form_->PrevButton->OnClick();
  h.Move(form_->X + 30, form_->Y + 72 + 25 * 3 + 3);
  h.Frame();
  EXPECT_EQ(form_->HoveredRow, 0);
}

}  // namespace
}  // namespace crafting
