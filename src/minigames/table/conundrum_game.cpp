/*
 * Runs a quiz contest window that is driven by server messages and redrawn from its own fields.
 * RevMessage sorts the messages by type and stores question, answers, verdict and lives; Paint
 * then turns those fields into text, pictures and sounds. A click passes through HoverTest to
 * AnswerClick, which sends the choice, and message type 5 brings the verdict that DrawReaction
 * shows for three seconds. The drawing methods also move state on, such as countdown, blinking,
 * sound flags and the end of a reaction, so their order in Paint matters. The contest helpers for
 * names, rankings, countdown and leave requests work on what the caller passes in and keep no
 * state themselves.
 */
#include "minigames/table/conundrum_game.h"

#include <cmath>
#include <string>

#include "actors/dress/equip_layers.h"
#include "actors/figures/window_figures.h"
#include "actors/messages/player_cache.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/sport_clock.h"
#include "minigames/table_common.h"
#include "net/messages/minigames/minigame_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace minigames {

namespace {

// The window built last. The destructor clears it only if it still points to the window being
// destroyed, so an older window cannot wipe out a newer one.
TConundrumGame* conundrumGameCurrent = nullptr;

constexpr double kSecondsPerDay = 86400.0;
constexpr int32_t kCountdownSeconds = 6;
constexpr double kReactionSeconds = 3.0;
// The life figures' shapes by body kind 1..4, after the player's look number.
constexpr int32_t kLifeShapeBase[5] = {0, 2641, 3641, 4641, 5641};
// The windows a contest keeps hidden while it runs.
constexpr std::string_view kContestHides[] = {"TQo_HotKeyForm", "TWY_MainBtnForm", "TWY_FuncBtnForm"};
constexpr std::string_view kChatWindows[] = {"TQo_InputBar", "TTalkMsgForm"};

double Now() { return TableNow(); }
// Stamps count in days, so the difference is scaled to seconds: a gap of 0.5 / 86400 day gives
// 0.5. Several stamps use 0 to mean "not running", and that must be tested before calling this.
double SecondsSince(double stamp) { return (Now() - stamp) * kSecondsPerDay; }

seams::MainForm& ConundrumGameShell() { return base::Service<seams::MainForm>(); }

// The small life figures are the player's bust (shape 4641 + look on body 3,
// 5641 on body 4): it lives in the figure sets of the body, the older one
// below data level 2, as every bust is drawn.
const char* ConundrumGameLifeSet(uint8_t kind) {
  // Any kind other than 3 gets the set of body 4, so the caller must sort out other bodies first,
  // as DrawLives does.
  const bool older = actors::SpriteWorld().DataLevel() < 2;
  if (kind == 3) return older ? "004f_01" : "004f";
  return older ? "005f_01" : "005f";
}

void Sound(const std::string& relative) { media::PlaySoundEffect(relative); }
void ProgramSound(const std::string& relative) { media::PlaySoundEffect(ConundrumGameShell().ProgramDir() + relative); }

// The large question texts: shadowed, black behind.
void LargeText(int32_t x, int32_t y, const std::string& big5, TColor colour, int32_t wrap) {
  if (big5.empty()) return;
  media::TextWriter.TextOutLarge(x, y, 1, colour, 0, wrap, 24, big5, nullptr, 0);
}

void SmallText(int32_t x, int32_t y, const std::string& big5, TColor colour, uint8_t mode) {
  if (big5.empty()) return;
  media::TextWriter.TextOut(x, y, mode, colour, 0, 144, 16, big5, nullptr, 0, 0);
}

player::TPlayer* Me() { return player::LocalPlayer(); }

// The line of the answer i (1..4).
bool InAnswerLine(int i, int32_t x, int32_t y) {
  // The rectangle matches the answer text drawn by DrawQuestion: it starts at 250, is 288 wide and
  // 24 high. Answer 1 covers y 184 to 208 and answer 4 covers y 388 to 412; the gaps between
  // belong to no answer. Change both places together.
  return x >= 250 && x <= 538 && y >= 116 + 68 * i && y <= 140 + 68 * i;
}

}  // namespace

// ---- what the two contests share

int32_t ReadContestants(const net::BodyReader& body, std::size_t pos,
                        std::array<std::string, kContestNames + 1>& names) {
  // Old names go first, so a shorter list leaves no leftovers. Slot 0 stays unused because the
  // names count from 1.
  names.fill({});
  // The count byte may say up to 255 but the array ends at slot 20, so a count of 25 reads 20 ids.
  const int32_t count = std::min<int32_t>(body.U8(pos), kContestNames);
  const player::TPlayer* me = Me();
  for (int32_t i = 1; i <= count; ++i) {
    try {
      const uint32_t id = body.U32(pos + 1 + 4 * static_cast<std::size_t>(i - 1));
      std::string name;
      // The player's own name comes from the local player, so it does not depend on the cache. An
      // id found in neither place leaves an empty name, yet the slot still counts and
      // DrawParticipants gives it a line.
      if (me && id != 0 && static_cast<uint32_t>(me->Id) == id) {
        name = me->Name;
      } else if (actors::TWHumManage* cache = actors::WHumManage()) {
        if (const actors::TWorldPlayer* player = cache->FindPlayer(static_cast<int32_t>(id))) name = player->Name;
      }
      names[static_cast<std::size_t>(i)] = name;
    } catch (const RangeFault& fault) {
      platform::LogWarning(std::string("contest participant skipped: ") + fault.what());
    }
  }
  return count;
}

void PrintRanking(const net::BodyReader& body, std::size_t pos, std::string_view titleUtf8,
                  std::array<std::string, kContestNames + 1>* store) {
  const player::TPlayer* me = Me();
  chat::AddTalkLine(me ? me->Id : 0, base::Big5Text(titleUtf8), 0, 255);
  const int32_t count = body.U8(pos);
  std::size_t at = pos + 1;
  for (int32_t i = 1; i <= count; ++i) {
    try {
      const std::string name = body.LenText(at);
      // An entry is a length byte plus its text, so a name of 6 bytes moves the position by 7.
      // This must happen before the skip below, or the position would stand still.
      at += 1 + name.size();
      if (i > kContestNames) continue;
      if (store) (*store)[static_cast<std::size_t>(i)] = name;
      chat::AddTalkLine(me ? me->Id : 0, base::Big5Text("第") + std::to_string(i) + base::Big5Text("名") + ": " + name,
                        0, 255);
    } catch (const RangeFault& fault) {
      // A cut entry ends the list: every later one lies past the body.
      platform::LogWarning(std::string("contest ranking entry skipped: ") + fault.what());
      return;
    }
  }
}

int32_t ContestCountdown(double& start, int32_t& beepCount, bool beepAllowed) {
  // A start of 0 means no countdown runs. That differs from the answer 0, which is given once, on
  // the call that ends the countdown.
  if (start == 0) return -1;
  // Rounding up keeps a started second on show: 0.2 seconds in, 5.8 remain and 6 is shown; 4.3
  // seconds in, 1.7 remain and 2 is shown.
  int32_t n = static_cast<int32_t>(std::ceil(kCountdownSeconds - SecondsSince(start)));
  // The countdown stops at 0: a frame that comes late must not run it below.
  if (n <= 0) {
    n = 0;
    start = 0;
  }
  // beepCount holds the next second that beeps. Starting from 2 it beeps at 2, 1 and 0, and the
  // step through 3 at zero leaves it at 2 again for the next countdown. Many frames share one
  // second, and the decrement keeps them from repeating the beep.
  if (beepAllowed && n == beepCount) {
    Sound("sound\\wav0145.wav");
    if (beepCount == 0) beepCount = 3;
    --beepCount;
  }
  return n;
}

bool LeaveDue(uint32_t& stamp) {
  // This stamp counts ticks, not days like the others. 0 lets the first request through at once,
  // and a refusal leaves the stamp untouched, so the wait is measured from the last request that
  // went out.
  if (stamp != 0 && !Passed(stamp, kLeaveRepeatMs)) return false;
  stamp = Stamp();
  return true;
}

// ---- the window

TConundrumGame::TConundrumGame() {
  Name = "TConundrumGame";
  Visible = 0;
  Draggable = 0;
  TuckAllowed = 0;
  const int32_t exit = GamePicture("MiniGame_Exit_Btn");
  const int32_t w = PictureWidth(exit), h = PictureHeight(exit);
  ExitButton = widgets::PictureButton(this, "MiniGame_Exit_Btn", 800 - w, 665 - h, w, h / 3);
  ExitButton->OnClick = [this] { Leave(); };
  ResolveBackground();
  SelectPic = GamePicture("Form_Conundrum_select");
  SecondBarPic = GamePicture("Icon_SecondBar_1");
  TimerBarPic = GamePicture("Icon_TimerBar");
  RightPic = GamePicture("Icon_O_1");
  WrongPic = GamePicture("Icon_X_1");
  NoAnswerPic = GamePicture("Icon_Miss");
  HitPic = GamePicture("Icon_Currect_1");
  MissPic = GamePicture("Icon_Miss_1");
  GotItPic = GamePicture("Icon_GotIt_1");
  LostPic = GamePicture("Icon_Lost_1");
  PlayerFigure = std::make_unique<actors::THuman>(-2);
  Portrait = std::make_unique<actors::THuman>(-2);
  LifeFigure = std::make_unique<actors::THuman>(-2);
  ResetState();
  conundrumGameCurrent = this;
}

TConundrumGame::~TConundrumGame() {
  if (conundrumGameCurrent == this) conundrumGameCurrent = nullptr;
}

TConundrumGame* ConundrumGame() { return conundrumGameCurrent; }

// Looks for the picture among those already loaded and reads it from the skin folder only when
// that fails. Without a picture database BackPic stays negative, and Show tries again the next
// time.
void TConundrumGame::ResolveBackground() {
  BackPic = GameGrid("Form_Conundrum_1");
  if (BackPic >= 0) return;
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    db->LoadJpgGrid(ConundrumGameShell().ProgramDir() + "Menu\\Skins\\White\\", "Form_Conundrum_1");
    BackPic = db->IndexOfJpg("Form_Conundrum_1");
  }
}

// Puts the contest back to its start with six lives and no question. Figures, LifeShape and
// LeaveStamp are not touched: SetupFigures and Show look after those.
void TConundrumGame::ResetState() {
  QuestionStart = ReactionStart = BlinkStamp = 0;
  PortraitStamp = DotsStamp = Now();
  Dots = 0;
  BeepCount = 2;
  NameCount = 0;
  Lives = 6;
  Eliminated = ResultSoundDue = Reacting = ContestOver = NotRanked = RankingReceived = LifeGained = 0;
  AnswerAllowed = Chosen = Hovered = Correct = Result = 0;
  Question.clear();
  PrevQuestion.clear();
  Answers.fill({});
  PrevAnswers.fill({});
  Names.fill({});
  QuestionNo = 0;
}

// Copies the player's current look into the three figures. Open calls it each time, so a change of
// clothes between two contests shows.
void TConundrumGame::SetupFigures() {
  for (actors::THuman* figure : {PlayerFigure.get(), Portrait.get(), LifeFigure.get()}) figure->CopyLocalPlayerLook();
  PlaceFigure(*PlayerFigure, 678, 420);
  SetFigureRow(*PlayerFigure, 11);
  PlaceFigure(*Portrait, 676, 250);
  SetFigureRow(*Portrait, 2, 0);
  SetFigureRow(*LifeFigure, 2, 0);
  const player::TPlayer* me = Me();
  const uint8_t kind = me ? me->BodyKind : 0;
  // Body kind 3 with look 2 gives 4641 + 2 = 4643. Without a player, or with a kind outside 1 to
  // 4, the base is 0, which also keeps the table index in range.
  LifeShape = (kind >= 1 && kind <= 4 ? kLifeShapeBase[kind] : 0) + (me ? me->LookNo : 0);
}

void TConundrumGame::Open() {
  SetupFigures();
  ResetState();
  Show();
  base::Service<seams::Hud>().CloseForMiniGame();
  for (std::string_view window : kContestHides) ConundrumGameShell().HideWindow(window);
  for (std::string_view window : kChatWindows) ConundrumGameShell().ShowWindow(window);
  Eliminated = 0;
}

// Undoes Open: the windows hidden for the contest come back. TrackPointer can call this in the
// middle of a Paint, which is why Paint looks at Visible again afterwards.
void TConundrumGame::Close() {
  ResetState();
  Hide();
  for (std::string_view window : kContestHides) ConundrumGameShell().ShowWindow(window);
  for (std::string_view window : kChatWindows) ConundrumGameShell().ShowWindow(window);
}

void TConundrumGame::Show() {
  widgets::TQo_Form::Show();
  // Forgets earlier requests, so a window shown outside its scene asks to leave on its first frame
  // instead of waiting out the repeat time.
  LeaveStamp = 0;
  ResolveBackground();
}

void TConundrumGame::Hide() { widgets::TQo_Form::Hide(); }

// Sends the request and changes nothing here; the window stays open until message type 4 arrives.
void TConundrumGame::Leave() { net::FConnect().SendMsg(net::MsgMiniGame, 8, 2); }

// Moves the current texts into the Prev fields and leaves the current ones empty. DrawQuestion and
// AnswerText fall back on the Prev fields when the current text is empty, so the question stays
// readable while the verdict is shown.
void TConundrumGame::KeepQuestionOnScreen() {
  PrevQuestion = std::exchange(Question, {});
  for (int i = 1; i <= 4; ++i) PrevAnswers[i] = std::exchange(Answers[i], {});
}

void TConundrumGame::RevQuestion(const net::BodyReader& body) {
  QuestionNo = body.U16(3);
  // Five texts follow the number, each with a length byte in front. A question of 20 bytes at
  // position 5 puts the first answer at 5 + 1 + 20 = 26.
  std::size_t at = 5;
  Question = body.LenText(at);
  at += 1 + Question.size();
  PrevQuestion.clear();
  for (int i = 1; i <= 4; ++i) {
    Answers[i] = body.LenText(at);
    at += 1 + Answers[i].size();
    // The kept answer has to go too, or AnswerText would show the old one wherever the new answer
    // is empty.
    PrevAnswers[i].clear();
  }
  // Opens the question for one click and drops whatever is left of the last verdict. With Reacting
  // at 0 a reaction still on screen ends here, and the stamp starts the countdown that DrawTimer
  // reads.
  AnswerAllowed = 1;
  Result = LifeGained = Chosen = Correct = 0;
  QuestionStart = Now();
  BeepCount = 2;
  Reacting = 0;
  ReactionStart = 0;
  Portrait->PosePhase = 0;
}

void TConundrumGame::RevParticipants(const net::BodyReader& body) {
  NotRanked = 1;
  NameCount = ReadContestants(body, 3, Names);
  // While the contest runs the list merely fills the panel. After the end the same message carries
  // those who placed, and finding the own name there clears NotRanked, which picks the picture in
  // DrawQuestion. Without a local player NotRanked stays 1.
  if (ContestOver != 1) return;
  RankingReceived = 1;
  const player::TPlayer* me = Me();
  for (int32_t i = 1; i <= NameCount && me; ++i)
    if (!Names[static_cast<std::size_t>(i)].empty() && Names[static_cast<std::size_t>(i)] == me->Name) NotRanked = 0;
}

void TConundrumGame::RevRanking(const net::BodyReader& body) {
  Names.fill({});
  PrintRanking(body, 3, "活動[機智問答]名次排行如下:", &Names);
}

void TConundrumGame::RevMessage(const net::BodyReader& body) {
  // Byte 2 is the type and its data starts at byte 3. Unknown types are ignored.
  switch (body.U8(2)) {
    case 1:
      return RevQuestion(body);
    case 2:
      return RevParticipants(body);
    case 3:
      return Open();
    case 4:
      return Close();
    // The verdict: byte 3 is the right answer, byte 4 the lives left, byte 5 the result, where 1
    // is right, 2 wrong and 3 not answered. Setting QuestionStart to 0 stops the countdown. The
    // old lives are read before they are replaced, so going from 2 to 3 sets LifeGained and
    // changes the sound.
    case 5: {
      ResultSoundDue = 1;
      Reacting = 1;
      QuestionStart = 0;
      Correct = body.U8(3);
      const uint8_t old = Lives;
      Lives = body.U8(4);
      Result = body.U8(5);
      // After a click the text may already sit in PrevQuestion; moving again would put the empty
      // current text over it.
      if (ContestOver == 0 && PrevQuestion.empty()) KeepQuestionOnScreen();
      if (Lives > old) LifeGained = 1;
      return;
    }
    case 6:
      return chat::AddTalkLine(0, base::Big5Text("您已被淘汰囉，若想要繼續參加，請再次報名！"), 0, 255);
    case 7:
      Question = body.LenText(3);
      QuestionStart = Now();
      return;
    case 8:
      if (body.U8(3) == 1) return TableNotice("機智問答活動時間為: \r每週三晚間7:00至7:10\r每週六下午2:00至2:10", 3000);
      if (body.U8(3) == 2) return TableNotice("請至分流一進行機智問答活動", 3000);
      return;
    case 9:
      ContestOver = 1;
      if (PrevQuestion.empty()) KeepQuestionOnScreen();
      return;
    case 10:
      return RevRanking(body);
    case 11:
      // AnswerClick refuses while Chosen is set or AnswerAllowed is 0, so both must change before
      // the player can pick again.
      Chosen = 0;
      AnswerAllowed = 1;
      return TableNotice("偵測到逾時答題,請重新選取本題答案", 2200);
    default:
      return;
  }
}

void TConundrumGame::HoverTest(int32_t x, int32_t y) {
  Hovered = 0;
  // No line lights up once an answer is chosen or the right one is known. Correct keeps its value
  // after the reaction, so this holds until the next question.
  if (Correct != 0 || Chosen != 0) return;
  for (int i = 1; i <= 4; ++i)
    if (!AnswerText(i).empty() && InAnswerLine(i, x, y)) {
      Hovered = static_cast<uint8_t>(i);
      return;
    }
}

void TConundrumGame::AnswerClick(int32_t x, int32_t y) {
  if (AnswerAllowed != 1 || Correct != 0 || Chosen != 0) return;
  // Tests the click's own position, since Hovered may come from an earlier frame. A click at (300,
  // 260) falls into y 252 to 276 and so picks answer 2.
  HoverTest(x, y);
  if (Hovered == 0) return;
  Chosen = Hovered;
  AnswerAllowed = 0;
  net::SendRiddleAnswer(Chosen, QuestionNo);
  ProgramSound("Sound\\Wav0152.wav");
  if (ContestOver == 0) KeepQuestionOnScreen();
}

void TConundrumGame::TrackPointer() {
  const player::TPlayer* me = Me();
  // A fight ends the contest display on this side without waiting for the server.
  if (me && me->FightState != 0) Close();
  if (const widgets::TMouseInfo* mouse = widgets::MouseInfo()) HoverTest(mouse->X, mouse->Y);
}

void TConundrumGame::Paint() {
  const player::TPlayer* me = Me();
  // A missing player counts as being outside the scene. LeaveDue is asked last because its yes
  // also records the time of the request.
  if ((!me || me->SceneNo != kConundrumScene) && LeaveDue(LeaveStamp)) Leave();
  TrackPointer();
  if (!Visible) return;
  widgets::TQo_Form::Paint();
  DrawGameGrid(BackPic, -32, -40);
  DrawTimer();
  DrawPlayer();
  // Must come before DrawReaction: the result sounds need Result, and DrawReaction sets it to 0
  // when the reaction ends.
  DrawQuestion();
  DrawPortrait();
  DrawLives();
  DrawParticipants();
  DrawReaction();
}

void TConundrumGame::DrawTimer() {
  const int32_t c = (800 - 172) / 2;
  DrawPicture(TimerBarPic, c + 7, 10);
  // Drawing the timer is also what ends the countdown. The beep falls silent once an answer is
  // chosen. With no countdown the value is -1 and the loop draws no bar; with 6 seconds left the
  // bars stand from x 327 to 407.
  const int32_t n = ContestCountdown(QuestionStart, BeepCount, Chosen == 0);
  for (int32_t i = 0; i < n; ++i) DrawPicture(SecondBarPic, c + 13 + 16 * i, 29);
}

void TConundrumGame::DrawPlayer() {
  // Results 2 and 3 switch to row 30; DrawReaction resets Result, which brings row 11 back.
  SetFigureRow(*PlayerFigure, Result > 1 ? 30 : 11);
  DrawFigure(*PlayerFigure);
}

void TConundrumGame::DrawQuestion() {
  const std::string& question = Question.empty() ? PrevQuestion : Question;
  if (!question.empty()) {
    LargeText(250, 60, base::Big5Text("請問: "), kYellow, 144);
    LargeText(334, 60, question, kYellow, 408);
  } else {
    // Dots runs 0, 1, 2 and back to 0 in steps of half a second, so one, two or three dots are
    // shown.
    if (SecondsSince(DotsStamp) >= 0.5) {
      Dots = static_cast<uint8_t>(Dots >= 2 ? 0 : Dots + 1);
      DotsStamp = Now();
    }
    const std::string dots(1u + Dots, '.');
    if (ContestOver == 1) {
      LargeText(300, 86, base::Big5Text("活動排名計算中") + dots, kYellow, 384);
      if (RankingReceived == 1) {
        DrawPicture(NotRanked == 1 ? LostPic : GotItPic, 290, 200);
        return;
      }
    } else {
      LargeText(300, 86, base::Big5Text("等待出題中") + dots, kYellow, 432);
    }
  }
  // An eliminated player still sees the question text, but this picture replaces the answers.
  if (Eliminated == 1) {
    DrawPicture(LostPic, 290, 200);
    return;
  }
  for (int i = 1; i <= 4; ++i) {
    const std::string& answer = AnswerText(i);
    if (answer.empty()) continue;
    if (Chosen != 0 && Correct == 0) {
      // While the verdict is awaited the mark flashes on single frames more than 0.1 seconds
      // apart. It is placed by Chosen, not by i, and the fresh stamp keeps the later answers of
      // the loop from drawing it again.
      if (SecondsSince(BlinkStamp) > 0.1) {
        BlinkStamp = Now();
        DrawPicture(SelectPic, 240, 106 + 68 * Chosen);
      }
    } else if (Chosen == 0 && i == Hovered) {
      DrawPicture(SelectPic, 240, 106 + 68 * i);
    }
    LargeText(250, 116 + 68 * i, "(" + std::to_string(i) + ") " + answer, kWhite, 288);
    if (Correct == 0) continue;
    // With answer 3 chosen, 1 correct and result 2, the hit mark stands at y 171 and the miss mark
    // at y 310.
    if (i == Correct)
      DrawPicture(HitPic, 245, 103 + 68 * i);
    else if (i == Chosen && Result == 2)
      DrawPicture(MissPic, 245, 106 + 68 * i);
    if (Result == 1) {
      // A gained life has its own sound in place of the usual one. Clearing both flags lets just
      // one of the two play, once per verdict.
      if (LifeGained == 1) {
        Sound("Sound\\Wav0150.wav");
        LifeGained = ResultSoundDue = 0;
      } else if (ResultSoundDue == 1) {
        Sound("Sound\\Wav1610.wav");
        ResultSoundDue = 0;
      }
    }
  }
  if (Correct != 0 && (Result == 2 || Result == 3) && ResultSoundDue == 1) {
    Sound("Sound\\Wav1609.wav");
    ResultSoundDue = 0;
  }
}

void TConundrumGame::DrawPortrait() {
  actors::DrawHumanFigure(*Portrait, 1, true);
  const uint8_t frame = Portrait->PosePhase;
  // Phases above 1 belong to DrawReaction and are left alone. Otherwise the portrait blinks: phase
  // 1 lasts about 0.1 seconds, then phase 0 stays for 7 seconds plus a random part. The change
  // shows on the next frame, as the figure is already drawn.
  if (frame > 1 || SecondsSince(PortraitStamp) <= PortraitInterval) return;
  if (frame == 1) {
    Portrait->PosePhase = 0;
    PortraitInterval = platform::Random(5) + 7;
  } else {
    Portrait->PosePhase = 1;
    PortraitInterval = 0.1;
  }
  PortraitStamp = Now();
}

void TConundrumGame::DrawLives() {
  const uint8_t kind = LifeFigure->BodyKind;
  // ConundrumGameLifeSet knows just these two bodies, so others get no life figures.
  if (kind != 3 && kind != 4) return;
  actors::Trole_show* set = actors::SpriteWorld().SetNamed(ConundrumGameLifeSet(kind));
  for (int32_t i = 0; i < Lives; ++i) {
    PlaceFigure(*LifeFigure, 607 + 30 * i, 535);
    LifeFigure->DrawSprite(set, LifeShape, LifeFigure->ActionRow, actors::TDrawArgs{1, 1, 255, 255, 0});
  }
}

void TConundrumGame::DrawParticipants() {
  const player::TPlayer* me = Me();
  for (int32_t i = 0; i < NameCount; ++i) {
    // Names count from 1 while the rows count from 0. With 20 names the last row stands at y 422.
    const std::string& name = Names[static_cast<std::size_t>(i + 1)];
    const int32_t y = 80 + 18 * i;
    if (name.empty())
      SmallText(50, y, base::Big5Text("(參與者已離開)"), kWhite, 0);
    else
      SmallText(50, y, name, me && name == me->Name ? kYellow : kWhite, 0);
  }
}

void TConundrumGame::DrawReaction() {
  if (Reacting != 1) return;
  // The three seconds start with the first painted frame, not with the message.
  if (ReactionStart == 0) ReactionStart = Now();
  if (Result == 1) {
    Portrait->PosePhase = 3;
    DrawPicture(RightPic, 615, 185);
  } else if (Result == 3) {
    Portrait->PosePhase = 4;
    DrawPicture(NoAnswerPic, 608, 164);
  } else {
    Portrait->PosePhase = 4;
    DrawPicture(WrongPic, 629, 199);
  }
  if (SecondsSince(ReactionStart) < kReactionSeconds) return;
  ReactionStart = 0;
  Portrait->PosePhase = 0;
  Reacting = 0;
  // Ends the reaction. Clearing Result and the kept texts sends DrawQuestion back to its waiting
  // line, and the portrait goes back to blinking.
  Result = 0;
  PrevQuestion.clear();
  PrevAnswers.fill({});
  PortraitInterval = platform::Random(5) + 7;
  PortraitStamp = Now();
  BlinkStamp = 0;
  // Set after the reaction has run, so the player sees the last verdict in full before the lost
  // picture takes over.
  if (Lives == 0) Eliminated = 1;
}

}  // namespace minigames
