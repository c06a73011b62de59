/*
 * Checks how the talk box service hands questions and notices to three boxes and how many answers
 * an asker gets back. The service finds its boxes through getter functions, so a service without
 * getters stands for a UI without boxes. Handlers append a word to one list, and comparing that
 * list after more frames shows both a lost answer and a repeated one. Timed questions go to the
 * talk box, yes/no questions to the question box and notices to the adventure box.
 */
#include "widgets/boxes/talk_box_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_box_fixture.h"
#include "testkit/golden_image.h"
#include "widgets/boxes/story_boxes.h"
#include "widgets/ui_handler.h"

namespace widgets {
namespace {

using testkit::Rgb565;
using widgets_test::MessageBoxTest;

// Registers the three boxes with DialogOnly off, so an open question does not stop other windows
// from being drawn. The talk box also gets the flags that mark it as the global one, showing its
// speakers as small figures.
class TalkBoxServiceTest : public MessageBoxTest {
 protected:
  TalkBoxServiceTest() {
    for (TQo_TalkMsgFormPlus* b :
         {static_cast<TQo_TalkMsgFormPlus*>(askBox), talkBox, static_cast<TQo_TalkMsgFormPlus*>(adventure)}) {
      b->SetDialogOnly(0);
      h.UI.Register(b);
    }
    talkBox->IsTalkBox = talkBox->SmallFigureOnly = 1;
  }
  // Clicks the middle of the widget at its present place on the screen, so the box must have grown
  // and the button must be visible first.
  void ClickOn(const TQo_GrBasic& w) {
    const TPoint at = w.GetScreenPos();
    h.ClickAt(at.X + w.W / 2, at.Y + w.H / 2);
  }
  // Copies the word into the handler, since the handler may run many frames after the caller's
  // string is gone.
  std::function<void()> Record(const std::string& what) {
    return [this, what] { answers.push_back(what); };
  }

  TQo_TalkMsgFormPlus* askBox = new TQo_TalkMsgFormPlus();
  TQo_TalkMsgFormPlus* talkBox = new TQo_TalkMsgFormPlus();
  TAvgMsgForm* adventure = new TAvgMsgForm();
  // The getters capture the fixture and read its pointers when called, so the service itself owns
  // no box.
  TTalkBoxService service{{.AskBox = [this] { return askBox; },
                           .TalkBox = [this] { return talkBox; },
                           .AdventureBox = [this] { return adventure; }}};
  std::vector<std::string> answers;
};

// The capture question's shape: 5000 ms, the NPC beside the text; each way of
// ending it gives exactly one answer, however long the frames run after it.
TEST_F(TalkBoxServiceTest, ATimedQuestionRunsExactlyOneAnswer) {
  struct Case {
    std::string Name;
    std::function<void()> End;
    std::string Answer;
  };
  const std::vector<Case> cases = {
      {"ok", [this] { ClickOn(*talkBox->OkButton); }, "ok"},
      {"cancel", [this] { ClickOn(*talkBox->CancelButton); }, "cancel"},
      {"time-out", [this] { FramesFor(5100); }, "hide"},
      {"replaced", [this] { service.AskTimed("next", 5000, 9, {}, {}, {}); }, "hide"},
      {"scene reset", [this] { service.ResetTalkBoxes(); }, "hide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    answers.clear();
    talk.Calls.clear();
    service.AskTimed("Capture?", 5000, 7, Record("ok"), Record("cancel"), Record("hide"));
    // Gives the box time to grow; its buttons are hidden until then and a click on them would
    // miss.
    FramesFor(90);
    ASSERT_TRUE(talkBox->OkButton->Visible);
    EXPECT_EQ(talkBox->Speaker.NpcId, 7);
    EXPECT_EQ(talkBox->Speaker.Name, "Npc7");
    EXPECT_EQ(talkBox->Modal, 0);
    EXPECT_TRUE(answers.empty());
    c.End();
    // Runs longer than the 5000 ms time-out, so a timer left behind by an answered question would
    // show up as a second answer.
    FramesFor(6000);
    EXPECT_EQ(answers, std::vector<std::string>{c.Answer});
    EXPECT_EQ(talkBox->Visible, 0);
    // Resetting when nothing is open must not call the hide handler again.
    service.ResetTalkBoxes();
    EXPECT_EQ(answers.size(), 1u);
  }
}

// The box is open 4999 ms after ShownAt and begins to close one millisecond later. Counting from
// the AskTimed call would close it earlier by the length of the growth.
TEST_F(TalkBoxServiceTest, TheTimeOutCountsFromTheEndOfTheGrowth) {
  service.AskTimed("Capture?", 5000, 7, Record("ok"), Record("cancel"), Record("hide"));
  FramesFor(90);
  const uint32_t grown = static_cast<uint32_t>(talkBox->ShownAt);
  FrameAfter(grown + 4999 - clock.TickCount());
  EXPECT_EQ(talkBox->Opening, 1);
  FrameAfter(1);
  EXPECT_EQ(talkBox->Opening, 0);
  FramesFor(150);
  EXPECT_EQ(answers, std::vector<std::string>{"hide"});
}

// The question is not modal and leaves the talk box hidden. The notice keeps its own duration and
// reaches the adventure box as a single line.
TEST_F(TalkBoxServiceTest, YesNoQuestionsGoToTheQuestionBoxAndNoticesToTheAdventureBox) {
  service.Ask("Sure?", Record("ok"), Record("cancel"));
  EXPECT_EQ(askBox->Visible, 1);
  EXPECT_EQ(askBox->Modal, 0);
  EXPECT_EQ(talkBox->Visible, 0);
  FramesFor(90);
  ClickOn(*askBox->CancelButton);
  FramesFor(150);
  EXPECT_EQ(answers, std::vector<std::string>{"cancel"});
  EXPECT_EQ(askBox->Visible, 0);

  service.ShowAdventureNotice("Captain...", 1500);
  EXPECT_EQ(adventure->Visible, 1);
  EXPECT_EQ(adventure->TimeOut, 1500);
  EXPECT_EQ(adventure->Lines, std::vector<std::string>{"Captain..."});
}

// An asker closes its own open question, answering nothing; a question that
// was answered or that another one replaced stays as it is.
TEST_F(TalkBoxServiceTest, AnAskerClosesOnlyItsOwnOpenQuestion) {
  struct Case {
    std::string Name;
    std::function<void()> Between;
    bool Closes;
    std::vector<std::string> Answers;
  };
  const std::vector<Case> cases = {
      {"open", [] {}, true, {}},
      {"answered", [this] { ClickOn(*askBox->OkButton); }, false, {"ok"}},
      {"replaced", [this] { service.Ask("Other?", Record("other ok"), Record("other cancel")); }, false, {}},
      {"closed", [this] { askBox->Hide(); }, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    answers.clear();
    service.Ask("Sure?", Record("ok"), Record("cancel"));
    const uint32_t ticket = service.AskedTicket();
    // Zero stands for no question, so a question that was really asked must have another number.
    EXPECT_NE(ticket, 0u);
    FramesFor(90);
    c.Between();
    // Taken after the step in between, because the box may rightly be open or closed by then;
    // CloseAsked must leave it as it was.
    const bool stillShown = askBox->Visible != 0;
    EXPECT_EQ(service.CloseAsked(ticket), c.Closes);
    if (c.Closes) {
      EXPECT_EQ(askBox->Visible, 0);
    }
    if (!c.Closes) {
      EXPECT_EQ(askBox->Visible != 0, stillShown) << "left alone";
    }
    FramesFor(150);
    EXPECT_EQ(answers, c.Answers);
    service.ResetTalkBoxes();
    // The replaced case leaves its second question open, so the box is hidden before the next case
    // asks.
    askBox->Hide();
  }
  EXPECT_FALSE(service.CloseAsked(0));
  // Without a question box nothing is asked, and the ticket stays 0.
  TTalkBoxService none{{}};
  none.Ask("Sure?", Record("ok"), Record("cancel"));
  EXPECT_EQ(none.AskedTicket(), 0u);
}

// A yes/no question without a box runs neither handler. A timed one runs its hide handler at once,
// so its asker is not left waiting for an answer.
TEST_F(TalkBoxServiceTest, MissingBoxesDropYesNoButCloseTimedQuestions) {
  TTalkBoxService none{{}};
  none.Ask("Sure?", Record("ok"), Record("cancel"));
  none.AskTimed("Capture?", 5000, 7, Record("ok"), Record("cancel"), Record("hide"));
  none.ShowAdventureNotice("Captain...", 1500);
  none.ResetTalkBoxes();
  EXPECT_EQ(answers, std::vector<std::string>{"hide"});
}

TEST_F(TalkBoxServiceTest, TheQuestionBoxMatchesItsGoldenImage) {
  h.Background = Rgb565(2, 4, 2);
  h.AddSolid("panel22", 314, 152, Rgb565(6, 12, 20));
  h.AddSolid("btn_ok_2", 67, 75, Rgb565(0, 50, 0));
  h.AddSolid("btn_cancel_s", 67, 75, Rgb565(28, 8, 4));
  // A box made after its pictures, as the window set-up makes it.
  auto* box = new TQo_TalkMsgFormPlus();
  box->SetDialogOnly(0);
  h.UI.Register(box);
  // This service knows just the new box, so the fixture's own boxes stay hidden and out of the
  // picture.
  TTalkBoxService own{{.AskBox = [box] { return box; }}};
  own.Ask("Throw the item away?", Record("ok"), Record("cancel"));
  FramesFor(150);
  ASSERT_TRUE(box->OkButton->Visible && box->CancelButton->Visible);
  EXPECT_EQ(testkit::CompareWithGolden("question_box", h.Main.Target().Pixels, 400, 240), "");
}

}  // namespace
}  // namespace widgets
