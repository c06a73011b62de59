// The developers' task editor over the local player's marks: it opens only
// under DeveloperMode, and each button stops at the first editor that is no
// number in its range.
#include <gtest/gtest.h>

#include <string>

#include "base/user_settings.h"
#include "events/books/task_editor.h"
#include "player/player.h"
#include "scene_events_fixture.h"

namespace events::test {
namespace {

class TaskEditorTest : public SceneEventsTest {
 protected:
  TaskEditorTest() { Package({}); }
  void Fill(const char* mark, const char* steps, const char* flag) {
    editor_.MarkEditor->SetText(mark);
    editor_.StepEditor->SetText(steps);
    editor_.FlagEditor->SetText(flag);
  }
  Txw_GetTask editor_;
};

TEST_F(TaskEditorTest, ItOpensOnlyUnderDeveloperMode) {
  editor_.Show();
  EXPECT_FALSE(editor_.Visible);
  roots_.Write(base::TUserSettings::PathOf(static_cast<uint32_t>(Me().Id)),
               std::string("[Developer]\r\nDeveloperMode=1\r\n"));
  editor_.Show();
  EXPECT_TRUE(editor_.Visible);
  editor_.CloseButton->OnClick();
  EXPECT_FALSE(editor_.Visible);
}

TEST_F(TaskEditorTest, TheButtonsChangeTheMarksUpToTheFirstBadEditor) {
  struct Case {
    const char* Name;
    const char* Mark;
    const char* Steps;
    const char* Flag;
    uint8_t Held;   // of mark 20000 after "增加"
    uint8_t Digit;  // of flag 7
  } cases[] = {
      {"all three", "20000", "3", "7", 3, 1},
      {"no flag", "20000", "3", "0", 3, 0},
      {"a flag that is no number", "20000", "3", "x", 3, 0},
      {"steps out of range", "20000", "256", "7", 0, 0},
      {"a mark that is no number", "2a", "3", "7", 0, 0},
      {"a mark out of range", "65536", "3", "7", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Me().ClearMark(20000);
    Me().ChangeMark(7, 0);
    Fill(c.Mark, c.Steps, c.Flag);
    editor_.AddButton->OnClick();
    EXPECT_EQ(Me().MarkCount(20000), c.Held);
    EXPECT_EQ(Me().GetMarkDigit(7), c.Digit);
  }
  // "減少" takes the steps back and clears the flag; nothing is sent.
  sent_.Bodies.clear();
  Fill("20000", "3", "7");
  editor_.AddButton->OnClick();
  editor_.TakeButton->OnClick();
  EXPECT_EQ(Me().MarkCount(20000), 0);
  EXPECT_EQ(Me().GetMarkDigit(7), 0);
  EXPECT_TRUE(sent_.Bodies.empty());
}

}  // namespace
}  // namespace events::test
