// The notebook of the demo bag in the running program: its star book opens
// the star sky with the role's stars 5 and 9 and its own star 5, a right
// click fades the sky out over 40 frames and the music comes back; its
// mission book lists the tasks the world entry gave. With --guide-book the
// server opens the guide book.
#include "base/user_settings.h"
#include "player/player.h"
#include "program_fixture.h"

#include "events/books/guide_book.h"
#include "events/books/notebook.h"
#include "events/books/task_view.h"
#include "events/event_manage.h"
#include "events/stars/role_intro.h"
#include "media/sound/music.h"
#include "player/local_player_seam.h"
#include "sample_star_books.h"

namespace {

class ProgramStarBooks : public app_tests::ProgramFixture {
 protected:
  events::KP_NoteBook& OpenNotebook() {
    UseDemoBagItem(testkit::kDemoNotebookSlot, mkdata::kDemoNotebookId);
    events::KP_NoteBook* book = events::NoteBook();
    EXPECT_NE(book, nullptr);
    EXPECT_TRUE(RunUntil([&] { return book && book->Visible; }, 50));
    return *book;
  }
  void RightClickAt(int32_t x, int32_t y) {
    platform::InputEvent click;
    click.X = x, click.Y = y;
    click.Button = platform::MouseButton::Right;
    Push(click, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
};

TEST_F(ProgramStarBooks, TheStarBookShowsTheRolesStarsAndARightClickFadesItOut) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  events::TEventManage* events = events::EventManage();
  ASSERT_NE(events, nullptr);
  events::KP_StarSystem& stars = events->Stars;
  ASSERT_TRUE(RunUntil([&] { return stars.ChosenStar == testkit::kDemoChosenStar; })) << server_->TranscriptHex();
  EXPECT_EQ(stars.OwnedStars[5], 1);
  EXPECT_EQ(stars.OwnedStars[9], 1);
  const std::string worldMusic = media::CurrentMusicName;

  events::KP_NoteBook& book = OpenNotebook();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(WindowAgainstGolden("notebook", book), "");
  Click(*book.BookButtons[2]);
  ASSERT_EQ(stars.ViewMode, 4);
  EXPECT_EQ(stars.HideScene, 0) << "from the notebook the scene goes on under the sky";
  EXPECT_EQ(media::CurrentMusicName, "Sound\\BGM0017.wav");
  // The pointer away from every star; the sky's first frames.
  form_->InputDevice().SetMousePos(790, 590);
  Frames(1);
  const TPoint chosen = events::KP_StarSystem::StarPosition(events::KP_StarSystem::kChosen);
  EXPECT_EQ(chosen, (TPoint{300, 200}));
  EXPECT_EQ(stars.ChosenPic, form_->Pictures().GetPicIndex("Star_5"));
  EXPECT_EQ(FrameAgainstGolden("star_sky"), "");

  // Pointing at the chosen star lights it.
  const int32_t drift = stars.ChosenScroll.X + 2;
  form_->InputDevice().SetMousePos(chosen.X + drift + 16, chosen.Y + 16);
  Frames(1);
  EXPECT_EQ(stars.Hovered, events::KP_StarSystem::kChosen);
  // Clicking it opens the page of the role's own body and look; a right
  // click closes the page, not the sky.
  ClickAt(chosen.X + drift + 18, chosen.Y + 16);
  events::TVX_SHowHumInfoForm* intro = events::HumInfoForm();
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(intro->Visible);
  const std::string page = "JRole_" + std::to_string(Me().BodyKind) + "_" + std::to_string(Me().SecondLookNo);
  EXPECT_EQ(intro->PagePicture, form_->Pictures().IndexOfJpg(page));
  EXPECT_GE(intro->PagePicture, 0);
  Frames(1);
  EXPECT_EQ(FrameAgainstGolden("role_intro"), "");
  RightClickAt(790, 590);
  EXPECT_FALSE(intro->Visible);
  EXPECT_EQ(stars.FadeState, 0);
  EXPECT_TRUE(events::StarSysExit()->Visible);

  // A right click: 20 frames darker, 20 frames lighter, then the world.
  RightClickAt(790, 590);
  EXPECT_EQ(stars.FadeState, 1);
  int frames = 0;
  while (stars.ViewMode != 0 && frames < 60) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(stars.ViewMode, 0);
  EXPECT_GE(frames, 36) << "the fade runs its 40 frames, the click's own among them";
  EXPECT_LE(frames, 40);
  EXPECT_EQ(media::CurrentMusicName, worldMusic) << "the world's music again";
  EXPECT_FALSE(events::StarSysExit()->Visible);

  // The mission book lists the two tasks in progress and the beginner task.
  if (!book.Visible) OpenNotebook();
  ASSERT_FALSE(HasFatalFailure());
  Click(*book.BookButtons[0]);
  events::Txw_TaskView* tasks = events::TaskView();
  ASSERT_NE(tasks, nullptr);
  ASSERT_TRUE(tasks->Visible);
  EXPECT_EQ(tasks->TaskList->Items, (std::vector<std::string>{base::Big5Text("初心者任務"), base::Big5Text("守衛的信"),
                                                              base::Big5Text("貨郎的請託")}));
  tasks->SelectTask(1);
  EXPECT_EQ(tasks->StepText, base::Big5Text("把守衛的信交給貨郎。"));
  Frames(1);
  EXPECT_EQ(WindowAgainstGolden("task_view", *tasks), "");
  EXPECT_FALSE(tasks->GiveUpButton->Visible);
  // Not even for a developer does the book show its column header or its
  // two hidden buttons.
  const std::string_view settings = "[Developer]\r\nDeveloperMode=1\r\n";
  ASSERT_TRUE(files_.WriteAll(base::TUserSettings::PathOf(player::LocalPlayerId()),
                              std::span(reinterpret_cast<const uint8_t*>(settings.data()), settings.size())));
  book.Choose(1);
  EXPECT_FALSE(tasks->Visible);
  book.Choose(1);
  ASSERT_TRUE(tasks->Visible);
  EXPECT_FALSE(tasks->GiveUpButton->Visible);
  EXPECT_FALSE(tasks->CompleteButton->Visible);
  EXPECT_FALSE(tasks->HeaderMemo->Visible);
}

TEST_F(ProgramStarBooks, TheServerOpensTheGuideBook) {
  testkit::DemoOptions options;
  options.GuideBook = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  events::TfirstBookForm* book = events::FirstBookForm();
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(RunUntil([&] { return book->Visible; })) << server_->TranscriptHex();
  EXPECT_EQ(book->GuideNames[1].Name, base::Big5Text("晨霧鎮"));
  book->PageDown();
  // The pointer over the left page shows its teleport and request buttons.
  platform::InputEvent move;
  move.X = 200, move.Y = 320;
  Push(move, {platform::InputKind::MouseMove});
  move.X = 202;
  Push(move, {platform::InputKind::MouseMove});
  EXPECT_TRUE(book->JumpButtons[0]->Visible);
  EXPECT_TRUE(book->LeaveButtons[0]->Visible);
  EXPECT_FALSE(book->JumpButtons[1]->Visible);
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("guide_book"), "");
}

// The guide book's teleport sees each of the role's three stalls.
TEST_F(ProgramStarBooks, AnyOfTheThreeStallsBarsTheGuideBooksTeleport) {
  testkit::DemoOptions options;
  options.GuideBook = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  events::TfirstBookForm* book = events::FirstBookForm();
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(RunUntil([&] { return book->Visible; })) << server_->TranscriptHex();
  ASSERT_TRUE(book->State);
  EXPECT_FALSE(book->State().Stall);
  player::TPlayer& me = Me();
  for (bool player::TPlayer::*stall :
       {&player::TPlayer::ItemStallOpen, &player::TPlayer::PartnerStallOpen, &player::TPlayer::UtensilStallOpen}) {
    me.*stall = true;
    const events::TGuideState state = book->State();
    events::TGuideRefusal refusal;
    EXPECT_TRUE(state.Stall);
    if (!state.NoTeleportScene && !state.MiniGameOrPending) {
      ASSERT_TRUE(events::TeleportRefused(state, "", refusal));
      EXPECT_EQ(refusal.Text, base::Big5Text("擺攤中，取消動作"));
    }
    me.*stall = false;
  }
}

}  // namespace
