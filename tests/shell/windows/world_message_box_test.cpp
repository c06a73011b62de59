/*
 * Feeds hand-made input events to the box queue that stands in front of the game world and checks
 * what it swallows, what it passes on and what it draws. One box is current at a time; further
 * ones wait until it is closed. TakeInput returns true when the box has consumed the event and
 * false when the caller should handle it. The tests read the current form through Message and
 * Question, whose button bounds also supply the click points.
 */
#include "shell/windows/world_message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/input.h"
#include "platform/devices/surface.h"

namespace {

using shell::TFormButton;
using shell::TMessageForm;
using shell::TQuestionForm;

// Aims at the middle of the button's bounds, taken as screen coordinates. A release alone counts
// as a click here; no press is sent first.
platform::InputEvent Release(const TFormButton& button) {
  platform::InputEvent input;
  input.Kind = platform::InputKind::MouseUp;
  input.Button = platform::MouseButton::Left;
  input.X = (button.Bounds.Left + button.Bounds.Right) / 2;
  input.Y = (button.Bounds.Top + button.Bounds.Bottom) / 2;
  return input;
}

platform::InputEvent KeyDown(uint16_t key) {
  platform::InputEvent input;
  input.Kind = platform::InputKind::KeyDown;
  input.Key = key;
  return input;
}

class WorldMessageBoxTest : public ::testing::Test {
 protected:
  // Gives null when no box is shown and also when the current one is a question, so a non-null
  // result proves the kind of box. Ask again after any input, since closing a box makes another
  // form current.
  const TMessageForm* Message() const { return dynamic_cast<const TMessageForm*>(boxes_.Current()); }
  const TQuestionForm* Question() const { return dynamic_cast<const TQuestionForm*>(boxes_.Current()); }

  // The boxes are built with a reference to this surface, so it is declared first: it then exists
  // before them and outlives them.
  platform::Surface screen_{800, 600};
  shell::TWorldMessageBox boxes_{screen_};
};

// A message returns at once; the box takes every input until its button is
// clicked, and the next box waits its turn.
TEST_F(WorldMessageBoxTest, AMessageWaitsForItsButtonAndTheNextWaitsItsTurn) {
  boxes_.ShowMessage("first\rsecond line");
  boxes_.ShowMessage("next");
  ASSERT_NE(Message(), nullptr);
  // A carriage return splits the text into lines of the body, while Text keeps the string as it
  // was passed.
  EXPECT_EQ(Message()->Body.Lines, (std::vector<std::string>{"first", "second line"}));
  platform::InputEvent elsewhere;
  elsewhere.Kind = platform::InputKind::MouseUp;
  elsewhere.X = 5, elsewhere.Y = 5;
  EXPECT_TRUE(boxes_.TakeInput(elsewhere));
  EXPECT_TRUE(boxes_.TakeInput(KeyDown('A')));
  EXPECT_EQ(Message()->Text, "first\rsecond line");
  // The window's own events are the form's.
  platform::InputEvent close;
  close.Kind = platform::InputKind::CloseRequest;
  EXPECT_FALSE(boxes_.TakeInput(close));
  EXPECT_TRUE(boxes_.TakeInput(Release(Message()->OK)));
  ASSERT_NE(Message(), nullptr);
  EXPECT_EQ(Message()->Text, "next");
  // Enter closes a message just as its button does.
  EXPECT_TRUE(boxes_.TakeInput(KeyDown(platform::VK_RETURN)));
  EXPECT_FALSE(boxes_.Shown());
  EXPECT_FALSE(boxes_.TakeInput(elsewhere)) << "with no box the input is the world's";
}

TEST_F(WorldMessageBoxTest, AQuestionAnswersOnceThroughItsCallback) {
  struct Case {
    const char* name;
    // Builds the event from the live question, because the button bounds are known only once the
    // box is shown.
    std::function<platform::InputEvent(const TQuestionForm&)> input;
    bool yes;
  };
  const Case cases[] = {
      {"Yes clicked", [](const TQuestionForm& q) { return Release(q.Yes); }, true},
      {"No clicked", [](const TQuestionForm& q) { return Release(q.No); }, false},
      {"Enter", [](const TQuestionForm&) { return KeyDown(platform::VK_RETURN); }, true},
      {"Esc", [](const TQuestionForm&) { return KeyDown(platform::VK_ESCAPE); }, false},
  };
  for (const Case& c : cases) {
    // Collecting the answers checks their number as well as their value: a callback run twice
    // would give two entries.
    std::vector<bool> answers;
    boxes_.AskYesNo("sure?", [&](bool yes) { answers.push_back(yes); });
    ASSERT_NE(Question(), nullptr) << c.name;
    EXPECT_TRUE(answers.empty()) << c.name << ": nothing is answered before the player chooses";
    boxes_.TakeInput(c.input(*Question()));
    EXPECT_EQ(answers, std::vector<bool>{c.yes}) << c.name;
    // The cases share one queue, so a box left open here would still be current in the next case.
    EXPECT_FALSE(boxes_.Shown()) << c.name;
  }
}

// An answer that asks again opens the new box at once, not a second answer
// of the old one.
TEST_F(WorldMessageBoxTest, AnAnswerThatAsksAgainShowsTheNewBox) {
  int answered = 0;
  // The callback opens a box while the question is still handling its click. The new message has
  // to survive the closing of the old box.
  boxes_.AskYesNo("first?", [&](bool) {
    ++answered;
    boxes_.ShowMessage("then this");
  });
  boxes_.TakeInput(Release(Question()->Yes));
  EXPECT_EQ(answered, 1);
  ASSERT_NE(Message(), nullptr);
  EXPECT_EQ(Message()->Text, "then this");
}

// The box is drawn over what the frame drew: its text box and button, the
// rest of the screen untouched.
TEST_F(WorldMessageBoxTest, TheBoxIsDrawnOverTheFrame) {
  for (uint16_t& pixel : screen_.Span()) pixel = 0x1234;
  boxes_.Draw(screen_);
  EXPECT_EQ(screen_.Pixel(400, 300), 0x1234) << "nothing shown, nothing drawn";
  boxes_.ShowMessage("drawn");
  boxes_.Draw(screen_);
  // Refers to the live form, so it holds only while this message is current. The probe points come
  // from its bounds and so follow the layout.
  const TMessageForm& box = *Message();
  EXPECT_EQ(screen_.Pixel(box.Body.Bounds.Right - 3, box.Body.Bounds.Bottom - 3), 0xFFFF);
  EXPECT_EQ(screen_.Pixel(box.OK.Bounds.Left + 2, box.OK.Bounds.Bottom - 3), 0xC618);
  EXPECT_EQ(screen_.Pixel(2, 2), 0x1234);
}

}  // namespace
