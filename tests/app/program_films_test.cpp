// Films in the running program over the demo conversation: the photo book of
// the demo bag replays its photo's film and comes back on its page, and the
// server's word 20/48 ends a film by itself; the main screen gives way to
// every film and comes back after it. The sample films show every kind of
// figure a film draws.
#include "program_fixture.h"

#include "demo/login_scripts.h"
#include "events/event_manage.h"
#include "events/films/photo_book.h"
#include "gamedb/table_files/table_format.h"
#include "hud/main_screen/main_status.h"
#include "media/sound/music.h"
#include "sample_films.h"
#include "widgets/boxes/story_boxes.h"

namespace {

class ProgramFilms : public app_tests::ProgramFixture {
 protected:
  static bool StatusShown() { return hud::MainStatus() && hud::MainStatus()->Visible; }
  void ClickSlot(int32_t slot) {
    const TPoint at = events::TPotoBookForm::SlotAt(slot);
    ClickAt(at.X + 64, at.Y + 64);
  }
  // Plays a sample film and stops on its held step.
  events::TMovie* PlayFilmToItsHeldStep(uint32_t film) {
    events::TEventManage* events = events::EventManage();
    if (!events) return nullptr;
    form_->Ctrl().SceneState = 1;
    if (!events->PlayFilm("sty\\" + std::to_string(film) + ".sty")) return nullptr;
    if (!RunUntil([&] { return events->Movie && events->Movie->CurrentStep == 1; }, 200)) return nullptr;
    Frames(4);
    return events->Movie.get();
  }
  void EndFilm() {
    events::TEventManage* events = events::EventManage();
    ASSERT_TRUE(RunUntil([&] { return events->Movie == nullptr; }, 400));
  }
};

TEST_F(ProgramFilms, ThePhotoBookReplaysItsPhotosFilmAndComesBackOnItsPage) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = Me();
  const gamedb::TFMark& marks = form_->Tables().Mark;
  ASSERT_EQ(marks.PhotoSlots()[1], mkdata::kDemoPhotoMark);
  ASSERT_NE(marks.IndexOf(mkdata::kDemoPhotoMark), 0);
  ASSERT_EQ(marks.Rows().U16(marks.IndexOf(mkdata::kDemoPhotoMark), gamedb::MarkOffset::Key), mkdata::kDemoPhotoFlag);
  ASSERT_TRUE(RunUntil([&] { return me.GetMarkDigit(mkdata::kDemoPhotoFlag) != 0; })) << server_->TranscriptHex();
  ASSERT_TRUE(StatusShown());

  UseDemoBagItem(mkdata::kDemoPhotoBookSlot, mkdata::kDemoPhotoBookId);
  ASSERT_FALSE(HasFatalFailure());
  events::TPotoBookForm* book = events::PhotoBookForm();
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(RunUntil([&] { return book->Visible != 0; }, 20));
  EXPECT_TRUE(me.PhotoBookOpen);
  EXPECT_EQ(book->PageCount, 1);
  EXPECT_EQ(book->PhotoSlots[1]->Visible, 1);
  EXPECT_GE(book->PhotoSlots[1]->PicIndex, 0) << "P10001";
  EXPECT_EQ(book->PhotoSlots[2]->Visible, 0);
  EXPECT_EQ(media::CurrentMusicName, "Sound\\BGM0017.wav");
  EXPECT_FALSE(StatusShown()) << "the main screen gives way to the book";
  form_->InputDevice().SetMousePos(10, 10);
  Frames(2);
  EXPECT_EQ(FrameAgainstGolden("photo_book"), "");

  // The first click after the item's use is swallowed; the second plays the film.
  ClickSlot(1);
  Frames(3);
  EXPECT_EQ(book->SkipNextClick, 0);
  events::TEventManage* events = events::EventManage();
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->Movie, nullptr);
  ClickSlot(1);
  ASSERT_TRUE(RunUntil([&] { return events->Movie && events->Movie->Playing; }, 20));
  EXPECT_EQ(form_->Ctrl().SceneState, 1);
  EXPECT_EQ(book->Visible, 0);
  EXPECT_TRUE(me.PhotoBookOpen) << "the film is the book's";
  ASSERT_TRUE(RunUntil(
      [&] { return !events->Movie || (events->Movie->CurrentStep == 2 && events->Movie->MainRole->Pos.X >= 400); },
      400));
  ASSERT_NE(events->Movie, nullptr);
  EXPECT_EQ(FrameAgainstGolden("photo_book_film"), "");

  // The film's end brings the book back on its page, its music going on.
  ASSERT_TRUE(RunUntil([&] { return book->Visible != 0; }, 400));
  EXPECT_EQ(events->Movie, nullptr);
  EXPECT_EQ(form_->Ctrl().SceneState, 0);
  EXPECT_EQ(book->Page, 1);
  EXPECT_EQ(book->MusicOn, 1);
  EXPECT_EQ(media::CurrentMusicName, "Sound\\BGM0017.wav");
  EXPECT_FALSE(StatusShown()) << "a film of the book returns to the book, not the main screen";

  // Esc leaves the book open; its exit button returns to the world.
  Key(platform::VK_ESCAPE);
  Frames(2);
  EXPECT_EQ(book->Visible, 1);
  EXPECT_TRUE(me.PhotoBookOpen);
  Click(*book->ExitButton);
  EXPECT_EQ(book->Visible, 0);
  EXPECT_FALSE(me.PhotoBookOpen);
  EXPECT_EQ(book->MusicOn, 0);
  EXPECT_TRUE(StatusShown());
}

// The server's word 20/48, answering a frame of the test's own, ends the
// running film: the film is freed, the game goes on and the main screen,
// hidden while the film played, comes back.
TEST_F(ProgramFilms, TheServersWordEndsAFilm) {
  const std::string ask{char(net::MsgEvent), char(99)};
  testkit::LoopbackScript script = testkit::DemoServerScript();
  script.Answer(testkit::BodyPattern::Exact(ask), {std::string{char(net::MsgEvent), char(48)}});
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  ASSERT_TRUE(StatusShown());
  events::TEventManage* events = events::EventManage();
  ASSERT_NE(events, nullptr);
  form_->Ctrl().SceneState = 1;
  ASSERT_TRUE(events->PlayFilm("sty\\" + std::to_string(mkdata::kDemoFilm) + ".sty"));
  ASSERT_TRUE(RunUntil([&] { return events->Movie->CurrentStep == 2; }, 400));
  EXPECT_FALSE(StatusShown()) << "the main screen gives way to the film";
  form_->Connection().NB_AddSedQueue(ask);
  ASSERT_TRUE(RunUntil([&] { return events->Movie == nullptr; }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(form_->Ctrl().SceneState, 0);
  EXPECT_TRUE(StatusShown());
  Frames(3);
  EXPECT_EQ(form_->Ctrl().SceneState, 0);
}

// The cut-scene box's photo button: the frame after the click saves the
// screen into the photo folder and clears the request, and the box's
// buttons come back while its text shows.
TEST_F(ProgramFilms, TheCutSceneBoxsPhotoButtonSavesTheScreen) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  events::TEventManage* events = events::EventManage();
  ASSERT_NE(events, nullptr);
  auto* box = dynamic_cast<widgets::TAvgMsgForm*>(form_->Windows().CutSceneBox());
  ASSERT_NE(box, nullptr);
  form_->Ctrl().SceneState = 1;
  ASSERT_TRUE(events->PlayFilm("sty\\" + std::to_string(mkdata::kDemoFilm) + ".sty"));
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->PhotoButton->Visible; }, 400));
  // The pictures go under the user root's photo folder, whatever its letter case.
  const auto bitmaps = [&] {
    std::error_code ec;
    int n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(user_, ec))
      n += entry.path().extension() == ".bmp" && entry.path().parent_path().filename() == "Photo";
    return n;
  };
  ASSERT_EQ(bitmaps(), 0);
  Click(*box->PhotoButton);
  ASSERT_TRUE(RunUntil([&] { return bitmaps() == 1; }, 5));
  EXPECT_EQ(box->PhotoPending, 0);
  Frames(2);
  EXPECT_EQ(bitmaps(), 1) << "one click, one picture";
  EXPECT_EQ(box->PhotoButton->Visible, 1) << "the buttons come back while the text shows";
}

// The figure kinds of a film in the running program: the player's layered
// body, the stone statue of the still family (8300), the armed guard with
// his weapon layer and a picture of actor frames; in the festival scene
// (class 14) the player wears the costume figure; once the film casts a
// party member who is another player, every layered figure is its simple
// figure.
TEST_F(ProgramFilms, FilmsDrawEveryKindOfFigure) {
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(TransitionOver());
  player::TPlayer& me = Me();
  const uint16_t scene = me.SceneNo;

  // By the dry stream, where persons lay their shadows (the rain of the first
  // scene keeps them off): each role stands on the film's one shadow.
  me.SceneNo = mkdata::kSecondSceneId;
  events::TMovie* film = PlayFilmToItsHeldStep(mkdata::kFigureFilm);
  ASSERT_NE(film, nullptr);
  ASSERT_EQ(film->ExtraRoles[1]->Shape, mkdata::kFilmStatueFigure);
  ASSERT_EQ(film->ExtraRoles[2]->CurAction, 18);
  ASSERT_NE(film->SpriteSets[1], nullptr) << "jma\\Actor";
  EXPECT_EQ(FrameAgainstGolden("film_figures"), "");
  EndFilm();

  me.SceneNo = mkdata::kFestivalSceneId;
  ASSERT_NE(PlayFilmToItsHeldStep(mkdata::kFigureFilm), nullptr);
  EXPECT_EQ(FrameAgainstGolden("film_costume"), "");
  EndFilm();
  me.SceneNo = scene;

  // The player leads a party of two with the demo's second player.
  me.TeamState = 1;
  // The party roles pick seats at random: the second player sits in every
  // seat but the leader's, so whichever two are picked he is cast.
  const int32_t second = static_cast<int32_t>(testkit::kDemoSecondPlayerId);
  me.TeamSeatIds = {0, me.Id, second, second, second};
  film = PlayFilmToItsHeldStep(mkdata::kPartyFilm);
  ASSERT_NE(film, nullptr);
  EXPECT_TRUE(film->Globals().OtherPlayerCast);
  const auto cast = [&](int i) {
    return film->ExtraRoles[static_cast<size_t>(i)]->RoleId != 0 ? film->ExtraRoles[static_cast<size_t>(i)]->Person->Id
                                                                 : 0;
  };
  EXPECT_TRUE(cast(1) == static_cast<int32_t>(testkit::kDemoSecondPlayerId) ||
              cast(2) == static_cast<int32_t>(testkit::kDemoSecondPlayerId));
  EXPECT_EQ(FrameAgainstGolden("film_party"), "");
  EndFilm();
  me.TeamState = 0;
  me.TeamSeatIds = {};
}

}  // namespace
