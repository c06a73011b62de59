/*
 * Runs the falling-missile game from its drawing pass: Draw shows the scene, counts in, then lets
 * DrawRunning update the clock, step the missiles and move the figure. Only the background and the
 * figure appear until StartPlay sets Active, and the clock starts when CountdownStep sets Running.
 * MissileStep and the server's messages both reach Hit, which sets the lives and marks the figure
 * dead. Draw then calls Lose or Win each frame, and Finish reports once EndStamp is three seconds
 * old. Missiles and list buttons count from 1.
 */
#include "minigames/action/server_joined/dodge_missile_game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/fault.h"
#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace minigames::dodge {

namespace {

// Each pointer is set at the end of a constructor and cleared by the destructor of the object it
// still names, so null is a normal value to test for.
TSport_DodgeMissile* game = nullptr;
TSport_DodgeMissile_Form* listForm = nullptr;

constexpr uint8_t kStand = 12, kWalkRight = 6, kWalkLeft = 2, kHitAction = 44, kDefeated = 84;
constexpr int32_t kStep = 4;
constexpr uint32_t kStunMs = 500, kFastStepMs = 12, kSlowStepMs = 60, kResultMs = 3000;
constexpr int32_t kFastBelow = 11;
constexpr int32_t kScreenBottom = 600;
const std::string kEmptyCaption = "....";

std::string ProgramDir() { return base::Service<seams::MainForm>().ProgramDir(); }

// The figure's three points a missile touches.
bool Touches(const TMissile& m, int32_t x, int32_t y) {
  // For a figure at (500, 550) these are (510, 500), (500, 470) and (490, 500). Right and Bottom
  // lie outside the missile: with Bottom 470 it misses the upper point, with Bottom 471 it can
  // touch it.
  const TPoint points[] = {{x + 10, y - 50}, {x, y - 80}, {x - 10, y - 50}};
  for (const TPoint& p : points)
    if (p.X >= m.Left && p.X < m.Right && p.Y >= m.Top && p.Y < m.Bottom) return true;
  return false;
}

// A byte the kind needs: a body that lacks it stops the handler there.
uint8_t Need8(const net::BodyReader& body, std::size_t pos) { return body.U8(pos); }
// All four bytes must lie in the body before any is read: position 8 in a body of 11 bytes throws,
// in one of 12 it passes.
int32_t Need32(const net::BodyReader& body, std::size_t pos) {
  if (pos + 4 > body.Size()) throw RangeFault("dodge-missile body ends at " + std::to_string(body.Size()));
  return body.I32(pos);
}
// Index 0 passes because the array has a spare slot there; the loops that move and draw start at 1
// and leave it alone.
TMissile& MissileAt(TSport_DodgeMissile& g, std::size_t index) {
  if (index > kMissiles) throw RangeFault("missile " + std::to_string(index) + " outside 0..20");
  return g.Missiles[index];
}

}  // namespace

TSport_DodgeMissile* Game() { return game; }
TSport_DodgeMissile_Form* ListForm() { return listForm; }

// Sets all four edges together. The falling code adds the speed to Top and Bottom alike, so the
// box keeps its 52 pixels.
void TMissile::PlaceAt(int32_t left, int32_t top) {
  Left = left;
  Top = top;
  Right = left + kMissileSize;
  Bottom = top + kMissileSize;
}

TSport_DodgeMissile::TSport_DodgeMissile() {
  Background = GameGrid("bgp10044");
  // A negative index means the grid is not at hand yet, so it is loaded from the Pic folder and
  // looked up again.
  if (Background < 0)
    if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
      db->LoadJpgGrid(ProgramDir() + "Pic\\", "bgp10044");
      Background = db->IndexOfJpg("bgp10044");
    }
  MissilePicture = GamePictureOrFile("bomb1", TPictureSearch::FolderOnly);
  TimeLabel = GamePicture("MiniGame_Time_1");
  HeartPicture = GamePicture("Heart");
  Digits = GamePicture("Num_White5_1");
  CountdownPictures.fill(-1);
  // Values 10 to 6 take Ready5 to Ready1 and 5 to 1 take Start5 to Start1, in step with a counter
  // that runs down. Slot 0 keeps -1.
  for (int32_t v = 1; v <= 10; ++v)
    CountdownPictures[static_cast<std::size_t>(v)] =
        GamePicture((v <= 5 ? "Start" : "Ready") + std::to_string(v <= 5 ? v : v - 5));
  PrepareExitButton(kGameId);
  if (TSport_DodgeMissile_Form* list = ListForm()) list->ResetCaptions();
  for (TMissile& missile : Missiles) missile.Explosion = GameLight("S10130", 12, 50, 0);
  media::StopMusic();
  CountdownStamp = Stamp();
  Figure = std::make_unique<TSport_DodgeMissile_roleplayer>();
  if (player::TPlayer* me = player::LocalPlayer())
    Figure->Assign(*me);
  else
    DressPlain(*Figure);
  PlaceFigure(*Figure, 500, 550);
  Figure->SetAction(kStand);
  Figure->DeathEffect = GameLight("S10130", 10, 80, 1);
  TargetX = Figure->ScreenX;
  game = this;
}

TSport_DodgeMissile::~TSport_DodgeMissile() {
  // A newer game may already have put itself here, and the end of the older one must not clear it.
  if (game == this) game = nullptr;
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
  HideExitButton();
}

void TSport_DodgeMissile::StartPlay() {
  // Draw returns before the countdown while this is 0, so no time is played before the start.
  Active = 1;
  PauseFrame();
  media::PlayMusic(ProgramDir() + "sound\\BGM0019.wav", false);
}

void TSport_DodgeMissile::PointerMoved(uint8_t /*shift*/, int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
}

// Takes the lives that remain, not the loss: MissileStep passes one less than now, the server its
// own count. Dead is set when the result is exactly 0, and EndStamp then starts the wait in
// Finish.
void TSport_DodgeMissile::Hit(TMissile& missile, int32_t lives) {
  const std::string dir = ProgramDir();
  media::PlaySoundEffect(dir + "Sound\\SEB0051.wav");
  if (Figure->BodyKind == 4) media::PlaySoundEffect(dir + "Sound\\SEB0221.wav");
  if (Figure->BodyKind == 3) media::PlaySoundEffect(dir + "Sound\\SEB0156.wav");
  Figure->SetAction(kHitAction);
  // DrawRunning holds MoveFigure back for 500 ms from here, which also keeps the hit action from
  // being replaced by a walk.
  StunStamp = Stamp();
  Figure->Lives = lives;
  missile.Hit = 1;
  if (Figure->Lives == 0) {
    Figure->Dead = 1;
    EndStamp = Stamp();
  }
}

void TSport_DodgeMissile::MissileStep() {
  for (std::size_t i = 1; i <= kMissiles; ++i) {
    TMissile& m = Missiles[i];
    // A new missile has Bottom 0, so the first step places those the server has not placed. One
    // that left the screen or hit the figure goes back above the top edge with a new speed.
    if (m.Bottom == 0 || m.Bottom >= kScreenBottom || m.Hit == 1) {
      const int32_t left = platform::Random(750);
      m.PlaceAt(left, -kMissileSize - platform::Random(600));
      m.Speed = 3 + platform::Random(5);
      m.Hit = 0;
    }
    // The touch is judged before the move. Hit marks the missile, and the next step places it
    // anew, so one missile does not cost a life on two steps running.
    if (Touches(m, Figure->ScreenX, Figure->ScreenY)) Hit(m, Figure->Lives - 1);
    m.Top += m.Speed;
    m.Bottom += m.Speed;
  }
}

void TSport_DodgeMissile::MoveFigure() {
  int32_t& x = Figure->ScreenX;
  if (x == TargetX) {
    Figure->SetAction(kStand);
  } else if (x < TargetX) {
    // The bound stops the figure on the target instead of swinging around it: from 500 towards 502
    // it goes to 502, not 504.
    x = std::min(x + kStep, TargetX);
    Figure->SetAction(kWalkRight);
  } else {
    x = std::max(x - kStep, TargetX);
    Figure->SetAction(kWalkLeft);
  }
  Figure->MapX = Figure->TargetX = x;
}

void TSport_DodgeMissile::DrawMissiles() {
  // Counting down draws missile 1 last and so on top. The index is unsigned, so the loop has to
  // end at 1.
  for (std::size_t i = kMissiles; i >= 1; --i) {
    TMissile& m = Missiles[i];
    if (m.Hit == 1) {
      // Each hit explodes anew, not only the missile's first.
      if (!m.Exploding && m.Explosion) m.Explosion->Start("S10130", 12, 0, 50);
      // The centre is kept apart from the box, because the next step sends the missile back to the
      // top while its explosion still plays here.
      m.ExplodeX = static_cast<int32_t>(std::nearbyint((m.Left + m.Right) / 2.0));
      m.ExplodeY = static_cast<int32_t>(std::nearbyint((m.Top + m.Bottom) / 2.0));
      m.Exploding = 1;
    }
    if (m.Exploding) {
      if (m.Explosion) m.Explosion->Draw(m.ExplodeX, m.ExplodeY);
      if (!m.Explosion || m.Explosion->IsFinished()) m.Exploding = 0;
    }
    if (m.Hit == 0) DrawPicture(MissilePicture, m.Left, m.Top);
  }
}

void TSport_DodgeMissile::CountdownStep() {
  // A cleared stamp starts the next picture's wait, the last one's too: the
  // last picture stays 200 ms as the sixth does.
  if (CountdownStamp == 0) CountdownStamp = Stamp();
  // Eight pictures wait 50 ms and the sixth and the last 200 ms, about 800 ms in all, plus the
  // frames on which a cleared stamp is taken again.
  if (Countdown > 1) {
    if (Passed(CountdownStamp, Countdown == 6 ? 200 : 50)) {
      --Countdown;
      CountdownStamp = 0;
    }
  } else if (Passed(CountdownStamp, 200)) {
    Running = 1;
    ClockStart = Stamp();
  }
  DrawPicture(CountdownPictures[static_cast<std::size_t>(std::clamp(Countdown, 1, 10))], 303, 258);
}

void TSport_DodgeMissile::DrawRunning() {
  DrawPicture(TimeLabel, 345, 25);
  const std::string digits = std::to_string(TimeLeft);
  // The picture holds the ten digits one below another, so digit 7 is the strip from 7 * h to 8 *
  // h.
  const int32_t w = PictureWidth(Digits), h = PictureHeight(Digits) / 10;
  for (std::size_t n = 0; n < digits.size(); ++n) {
    const int32_t d = digits[n] - '0';
    if (d >= 0 && d <= 9) DrawPictureRect(Digits, 445 + static_cast<int32_t>(n) * w, 25, {0, d * h, w, (d + 1) * h});
  }
  if (!Finished) {
    // Rounding puts the changes at half seconds: 19.4 s gone leaves 11, 19.6 s leaves 10, and 0
    // comes at about 29.5 s.
    TimeLeft = kSeconds - static_cast<int32_t>(std::nearbyint((NowTick() - ClockStart) / 1000.0));
    if (TimeLeft < 1) {
      TimeLeft = 0;
      EndStamp = Stamp();
    }
    // Speeds count pixels per step, so the last ten seconds quicken the fall by stepping every 12
    // ms instead of every 60, as far as the frame rate allows.
    if ((TimeLeft < kFastBelow && Passed(StepStamp, kFastStepMs)) ||
        (TimeLeft >= kFastBelow && Passed(StepStamp, kSlowStepMs))) {
      MissileStep();
      StepStamp = Stamp();
    }
    if (Passed(StunStamp, kStunMs)) MoveFigure();
  }
  for (int32_t k = 1; k <= Figure->Lives; ++k) DrawPicture(HeartPicture, 20 + 35 * k, 100);
  DrawMissiles();
  if (Figure->Lives <= 0) {
    Figure->SetAction(kDefeated);
    if (Figure->DeathEffect) Figure->DeathEffect->Draw(Figure->ScreenX, Figure->ScreenY);
  }
}

void TSport_DodgeMissile::Draw() {
  DrawGameGrid(Background, -18, -40);
  DrawFigure(*Figure);
  if (!Active) return;
  ShowExitButton();
  if (Running)
    DrawRunning();
  else
    CountdownStep();
  // Death is asked first, so a fatal hit on the frame the time runs out still loses. Finished then
  // freezes the clock, the missiles and the walk while the result word stands.
  if (Figure->Dead == 1) {
    Finished = 1;
    Lose();
  } else if (TimeLeft == 0) {
    Finished = 1;
    Win();
  }
}

void TSport_DodgeMissile::Finish(bool won) {
  DrawGameWord(400, 200, won ? "You Win" : "You Lose", 65);
  // Undecided (the leave before the end) reports at once.
  if (!Passed(EndStamp, kResultMs)) return;
  media::StopSoundEffects();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(won ? 1 : 0);
  if (TSport_DodgeMissile_Form* list = ListForm()) list->Hide();
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  // Draw stops early from now on and does not come back here to report again.
  Active = 0;
}

void TSport_DodgeMissile::RevDodgeMissile(const net::BodyReader& body) {
  TSport_DodgeMissile_Form* list = ListForm();
  switch (body.U8(2)) {
    case 0: {
      const uint8_t i = Need8(body, 3);
      // The lookup serves only as a range check, and reading byte 13 makes sure the ten caption
      // bytes from 4 on are there before anything changes.
      MissileAt(*this, i);
      Need8(body, 13);
      if (list && i >= 1) list->Buttons[i]->SetCaption(std::string(body.Text(4, 10)));
      if (list) list->Count = i;
      return;
    }
    case 1:
    case 3: {
      TMissile& m = MissileAt(*this, Need8(body, 3));
      m.PlaceAt(Need32(body, 4), Need32(body, 8));
      m.Speed = Need8(body, 12);
      // Kind 3 ends here and makes the missile live again; kind 1 leaves Hit alone and goes on to
      // the lives and the time.
      if (body.U8(2) == 3) {
        m.Hit = 0;
        return;
      }
      Figure->Lives = Need8(body, 13);
      TimeLeft = Need8(body, 14);
      return;
    }
    case 2:
      // While the game runs, DrawRunning works the time out anew from ClockStart, so this value
      // lasts only until the next frame.
      TimeLeft = Need8(body, 3);
      return;
    case 4: {
      TMissile& m = MissileAt(*this, Need8(body, 3));
      Hit(m, Need8(body, 4));
      return;
    }
    case 5:
      // Moves the missiles one step without a touch test and without placing any anew.
      for (std::size_t i = 1; i <= kMissiles; ++i) {
        Missiles[i].Top += Missiles[i].Speed;
        Missiles[i].Bottom += Missiles[i].Speed;
      }
      return;
    case 6:
      // Each caption runs from the byte of its number for as many bytes as
      // that byte's value: the server's own overlapping list.
      if (list)
        for (int32_t j = 1; j < list->Count && j <= kMissiles; ++j) {
          const std::size_t at = static_cast<std::size_t>(j) + 2;
          list->Buttons[static_cast<std::size_t>(j)]->SetCaption(body.Text(at, Need8(body, at)));
        }
      return;
    case 7: {
      const uint8_t i = Need8(body, 3);
      MissileAt(*this, i);
      if (list && i >= 1) list->Buttons[i]->SetCaption(kEmptyCaption);
      return;
    }
    default:
      return;
  }
}

TSport_DodgeMissile_Form::TSport_DodgeMissile_Form() {
  Name = "TSport_DodgeMissile_Form";
  GamePictureOrFile("PKlist", TPictureSearch::FolderOnly);
  widgets::SetUpForm(*this, {.Picture = "PKlist", .W = 400, .H = 500}, {200, 50});
  for (int32_t n = 1; n <= kMissiles; ++n) {
    auto* button = new widgets::TQo_Button(this);
    // Two columns of ten: button 10 is row 10 at y 280, button 11 starts again at row 1, y 55, in
    // the column at x 220.
    const int32_t row = (n - 1) % 10 + 1;
    button->SetPicture("btn_module_1", n <= 10 ? 100 : 220, 30 + 25 * row, 56, 20, 1, 0, 0, 56, 20);
    Buttons[static_cast<std::size_t>(n)] = button;
  }
  // Writes to all twenty buttons, so it has to follow the loop that creates them.
  ResetCaptions();
  listForm = this;
}

TSport_DodgeMissile_Form::~TSport_DodgeMissile_Form() {
  if (listForm == this) listForm = nullptr;
}

void TSport_DodgeMissile_Form::ResetCaptions() {
  Count = 0;
  for (std::size_t n = 1; n <= kMissiles; ++n) Buttons[n]->SetCaption(kEmptyCaption);
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> {
    return std::make_unique<TSport_DodgeMissile>();
  });
}

}  // namespace minigames::dodge
