/*
 * Pits the player against one robot that walks sideways and throws bombs, which grow through
 * numbered stages until they land and cost a heart. Frame both advances and draws the game:
 * background, then the countdown until Running is set, then clock, walk, bombs and endings. Press
 * works between frames on the same state, damaging the robot and blowing up bombs in flight.
 * Whatever ends the game writes EndStamp, and Finish measures the wait before the single report
 * from it. FrameCounter times the bombs, the shake and the hit mark, and stops when the game is
 * decided.
 */
#include "minigames/action/galleries/kboom_game.h"

#include "base/semantics.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"
#include "widgets/pointer/pointer.h"

namespace minigames::kboom {

namespace {

constexpr uint8_t kStandAction = 12;
constexpr int32_t kBombCursor = 99;
constexpr uint32_t kReportWait = 3000;

// What a bomb does on entering a stage: Left1 (side 1) or Left2 (side 2) and Top are added to its
// position, while W and H replace its size.
struct TStageMove {
  int32_t Left1, Left2, Top, W, H;
};
// Stages 2..13.
constexpr TStageMove kStageMoves[] = {{-20, -5, -10, 62, 64},   {-25, -5, -15, 72, 74},   {-30, -10, -15, 88, 88},
                                      {-30, -10, -10, 98, 100}, {-30, -10, -5, 116, 118}, {-30, -10, 5, 132, 132},
                                      {-30, -10, 5, 152, 154},  {-30, -10, 10, 172, 174}, {-30, -10, 10, 172, 174},
                                      {-30, -10, 10, 172, 174}, {-30, -10, 10, 172, 174}, {-30, -10, 10, 172, 174}};

constexpr const char* kStagePictures[] = {"bomb1",   "bomb1_5", "bomb2", "bomb3",   "bomb3_5", "bomb4", "bomb5",
                                          "bomb5_5", "bomb6",   "bomb7", "bomb7_5", "bomb8",   "bomb9"};

void StartBombLights(TBomb& bomb) {
  bomb.Blast.Start("s10082", 12, 50, 0);
  bomb.Debris.Start("S10130", 10, 80, 1);
}

void SetCursor(int32_t kind) {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kind);
}

}  // namespace

TRobot_role::TRobot_role() : THuman(-1) {
  DressAsNpc(*this, kRobotNpc);
  ScreenX = MapX = 500;
  ScreenY = MapY = 490;
  SetAction(kStandAction);
  Blast.Start("s10082", 12, 50, 0);
  Debris.Start("S10130", 10, 80, 1);
  ThrowEffect.Start("s10151", 12, 100, 0);
}

TSport_KBoom::TSport_KBoom(uint16_t /*parameter*/) : CountdownStamp(Stamp()) {
  pics_.Grid = action::GridFromPicFolder("bgp10044");
  pics_.Overlay = action::PictureFromPicFolder("Game_mis1");
  pics_.HpFill = action::PictureFromPicFolder("Missile_HP");
  pics_.HpFrame = action::PictureFromPicFolder("Missile_Targ_B");
  pics_.Cross = action::PictureFromPicFolder("Missile_Targ");
  pics_.HitMark = action::PictureFromPicFolder("attbroke");
  pics_.Heart = GamePicture("Heart");
  pics_.TimeLabel = GamePicture("MiniGame_Time_1");
  for (int32_t s = 1; s <= kStages; ++s)
    pics_.Stages[static_cast<size_t>(s)] = action::PictureFromPicFolder(kStagePictures[s - 1]);
  // Indices 1 to 5 hold the Start pictures and 6 to 10 the Ready pictures, so a falling
  // CountdownValue shows all of Ready before Start.
  for (int32_t k = 1; k <= 5; ++k) {
    pics_.Countdown[static_cast<size_t>(k)] = GamePicture("Start" + std::to_string(k));
    pics_.Countdown[static_cast<size_t>(k + 5)] = GamePicture("Ready" + std::to_string(k));
  }
  PrepareExitButton(kGameId);
  for (TBomb& bomb : Bombs) StartBombLights(bomb);
  media::StopMusic();
  Robot = std::make_unique<TRobot_role>();
  ShotEffect.Start("s10082", 12, 100, 0);
}

TSport_KBoom::~TSport_KBoom() {
  SetCursor(0);
  HideExitButton();
}

void TSport_KBoom::StartPlay() {
  // Until Active is set, Frame draws just the background and Press ignores clicks.
  Active = 1;
  PauseFrame();
  media::PlayMusic("sound\\BGM0019.wav", false);
}

void TSport_KBoom::PointerMoved(uint8_t /*shift*/, int32_t x, int32_t y) {
  PointerX = x;
  PointerY = y;
}

void TSport_KBoom::Countdown() {
  // A stamp of 0 asks for a new one, so each later picture's time runs from the call that first
  // draws it.
  if (CountdownStamp == 0) CountdownStamp = Stamp();
  const uint32_t since = NowTick() - CountdownStamp;
  if (CountdownValue > 1) {
    // Value 6, the last Ready picture, and value 1, the last Start picture, stay for 200 ms, the
    // others for 50. The game clock starts when value 1 has run out, so the countdown costs no
    // playing time.
    if (since >= (CountdownValue == 6 ? 200u : 50u)) {
      --CountdownValue;
      CountdownStamp = 0;
    }
  } else if (since >= 200) {
    Running = 1;
    ClockStart = Stamp();
  }
  DrawPicture(pics_.Countdown[static_cast<size_t>(CountdownValue)], 303, 258);
}

void TSport_KBoom::WalkStep() {
  // Pattern 1 walks right first and then left, pattern 2 the other way round.
  const int32_t step = (WalkPattern == 1) == (WalkPhase == 0) ? 2 : -2;
  Robot->ScreenX += step;
  Robot->MapX += step;
  // From a counter of 0 the robot takes 61 steps out. The call that turns it round also runs the
  // next test, taking the counter from 61 to 60, so 60 steps back follow. Pattern 0 then makes
  // Frame draw a new one.
  if (WalkPhase == 0 && ++WalkCounter > 60) WalkPhase = 1;
  if (WalkPhase == 1 && --WalkCounter <= 0) {
    WalkPhase = 0;
    WalkPattern = 0;
  }
}

void TSport_KBoom::Throw() {
  int32_t n = NextBomb;
  if (n >= kBombRecords) {
    // A long game throws more bombs than there are records: one that is
    // done is thrown again.
    n = -1;
    for (int32_t k = 0; k < kBombRecords && n < 0; ++k)
      if (Bombs[static_cast<size_t>(k)].Free()) n = k;
    // With every record still busy this throw is dropped, without a sound or a throwing effect.
    if (n < 0) return;
  }
  TBomb& bomb = Bombs[static_cast<size_t>(n)];
  // A reused record has already played its blast and debris, so both are started afresh for the
  // next explosion.
  if (bomb.Exploded) StartBombLights(bomb);
  bomb.Exploded = 0;
  bomb.Side = 1 + platform::Random(2);
  bomb.Stage = 1;
  const int32_t x = Robot->ScreenX, y = Robot->ScreenY;
  // With the robot at (500, 490) a side 1 bomb starts at left 446, top 338, right 500, bottom 390.
  bomb.Left = bomb.Side == 1 ? x - 54 : x + 20;
  bomb.Right = bomb.Left + 54;
  bomb.Top = y - 152;
  bomb.Bottom = y - 100;
  LastSide = bomb.Side;
  ++NextBomb;
  media::PlaySoundEffect("sound\\SEB0065.wav");
  Robot->Throwing = 1;
}

void TSport_KBoom::AdvanceBombs() {
  for (TBomb& bomb : Bombs) {
    // A bomb moves up one stage per call, and Frame calls this every 5 frames. With 13 stages a
    // bomb lands 65 frames after its throw, unless it is shot first.
    if (bomb.Stage >= 1 && !bomb.Exploded) ++bomb.Stage;
    if (bomb.Stage > kStages) {
      bomb.Stage = 0;
      bomb.Exploded = 1;
      if (HitsTaken < 3) media::PlaySoundEffect("sound\\SEB0075.wav");
      if (HitsTaken == 3 && !Finished) {
        media::PlaySoundEffect("sound\\SEB0076.wav");
        EndStamp = Stamp();
      }
      if (HitsTaken < kHearts) {
        // 0 means off for both stamps. Frame raises FrameCounter before it calls this, so a
        // landing cannot store 0.
        HitMarkStart = ShakeStart = FrameCounter;
        ++HitsTaken;
        // HitsTaken was raised just above, so landings are kept from index 1 and Frame finds the
        // latest one at HitsTaken.
        Landings[static_cast<size_t>(HitsTaken)] = {bomb.Left, bomb.Top};
      }
    }
    if (bomb.Exploded || bomb.Stage < 2) continue;
    // The table starts at stage 2, hence the offset. The side 1 bomb thrown from (446, 338) moves
    // at stage 2 to left 426, top 328 and becomes 62 by 64, giving right 488, bottom 392.
    const TStageMove& m = kStageMoves[bomb.Stage - 2];
    bomb.Left += bomb.Side == 1 ? m.Left1 : m.Left2;
    bomb.Top += m.Top;
    bomb.Right = bomb.Left + m.W;
    bomb.Bottom = bomb.Top + m.H;
  }
}

void TSport_KBoom::ShakeStep() {
  Shake.Next(kBombShake);
  // The robot's own position is moved, while the background and bombs merely add the offset when
  // drawn. Bombs thrown during the shake therefore start from the shaken place.
  Robot->ScreenX += Shake.X;
  Robot->MapX += Shake.X;
  Robot->ScreenY += Shake.Y;
  Robot->MapY += Shake.Y;
}

void TSport_KBoom::DrawBombs() {
  // Going from the last record to the first puts lower records on top. Until records are reused
  // those are the older bombs, which are further along and larger.
  for (int32_t k = kBombRecords - 1; k >= 0; --k) {
    TBomb& bomb = Bombs[static_cast<size_t>(k)];
    if (bomb.Exploded) {
      const auto cx = static_cast<int32_t>(base::Round((bomb.Left + bomb.Right) / 2.0));
      const auto cy = static_cast<int32_t>(base::Round((bomb.Top + bomb.Bottom) / 2.0));
      bomb.Blast.Draw(cx, cy);
      bomb.Debris.Draw(cx, cy);
    } else if (bomb.Stage >= 1 && bomb.Stage <= kStages) {
      DrawPicture(pics_.Stages[static_cast<size_t>(bomb.Stage)], bomb.Left + Shake.X, bomb.Top + Shake.Y);
    }
  }
  if (!Robot->Throwing) return;
  Robot->ThrowEffect.Draw(Robot->ScreenX + (LastSide == 1 ? -45 : 45), Robot->ScreenY - 20);
  if (Robot->ThrowEffect.Finished()) {
    // The effect is rewound here so that the next throw plays it from the beginning.
    Robot->ThrowEffect.SetFrame(0);
    Robot->Throwing = 0;
  }
}

void TSport_KBoom::Frame() {
  DrawGameGrid(pics_.Grid, Shake.X - 18, Shake.Y - 40);
  DrawPicture(pics_.Overlay, 0, 0);
  if (!Active) return;
  if (!Running) return Countdown();
  SetCursor(kBombCursor);
  ShowExitButton();
  DrawPicture(pics_.TimeLabel, 345, 25);
  action::DrawWhiteDigits(445, 25, TimeLeft);
  if (!Finished && !Robot->Dead) {
    ClockNow = NowTick();
    TimeLeft = kSeconds - static_cast<int32_t>(base::Round((ClockNow - ClockStart) / 1000.0));
    ++FrameCounter;
    if (TimeLeft < 1) {
      TimeLeft = 0;
      // Finished is set further down in this same frame and keeps this block from running again.
      // Otherwise EndStamp would be renewed in each frame and the wait in Finish would not end.
      EndStamp = Stamp();
    }
    if (WalkPattern == 0)
      WalkPattern = 1 + platform::Random(2);
    else
      WalkStep();
    // Bombs advance before a new one is thrown, so a fresh bomb keeps stage 1 for a full 5 frames.
    if (FrameCounter % 5 == 0) AdvanceBombs();
    // A throw comes every 30 frames, and every 15 once 10 seconds or fewer are left.
    if ((TimeLeft > 10 && FrameCounter % 30 == 0) || (TimeLeft <= 10 && FrameCounter % 15 == 0)) Throw();
    if (ShakeStart != 0) {
      ShakeStep();
      // The landing frame counts as the first, so the shake lasts 50 frames; a further landing
      // starts the count again.
      if ((FrameCounter - ShakeStart + 1) % 50 == 0) ShakeStart = 0;
    }
  }
  const int32_t frameW = PictureWidth(pics_.HpFrame), fillW = PictureWidth(pics_.HpFill);
  DrawPictureRect(pics_.HpFrame, 280, 100, {0, 0, frameW, 21});
  // A last hit of 2 on 1 hit point leaves -1, hence the lower bound of 0. Multiplying first keeps
  // the integer division exact enough: 50 of 200 points on a 300 pixel bar give 75.
  DrawPictureRect(pics_.HpFill, 282, 100, {0, 0, std::max(Robot->Hp, 0) * fillW / Robot->MaxHp, 21});
  for (int32_t k = 1; k <= kHearts - HitsTaken; ++k) DrawPicture(pics_.Heart, 20 + 35 * k, 100);
  if (Robot->Hp > 0) {
    Robot->Draw(1, 1, 0, 255);
  } else {
    Robot->Blast.Draw(Robot->ScreenX, Robot->ScreenY);
    Robot->Debris.Draw(Robot->ScreenX, Robot->ScreenY);
    if (Robot->Blast.Finished() && Robot->Debris.Finished()) Robot->Dead = 1;
  }
  DrawBombs();
  if (HitMarkStart != 0 && HitsTaken >= 1) {
    const TPoint at = Landings[static_cast<size_t>(HitsTaken)];
    DrawPicture(pics_.HitMark, at.X - 50, at.Y);
    if ((FrameCounter - HitMarkStart + 1) % 100 == 0) HitMarkStart = 0;
  }
  // The two endings exclude each other: a dead robot stops the clock and the bombs above, and
  // Press does nothing once Finished is set.
  if (Robot->Dead) {
    Finished = 1;
    Win();
  }
  if (TimeLeft == 0 || HitsTaken == kHearts) {
    Finished = 1;
    Lose();
  }
  DrawPicture(pics_.Cross, PointerX - 52, PointerY - 48);
  if (!ShotFlag) return;
  ShotEffect.Draw(LastPressX, LastPressY + 21);
  if (ShotEffect.Finished()) {
    ShotEffect.SetFrame(0);
    ShotFlag = 0;
  }
}

void TSport_KBoom::Press(uint8_t /*button*/, uint8_t /*shift*/, int32_t x, int32_t y) {
  if (Finished || !Active || Reported) return;
  // The flag tells of the robot as last drawn; a robot blown up is not drawn.
  if (Robot->UnderPointer && Robot->Hp > 0) {
    LastPressX = x;
    LastPressY = y;
    ShotFlag = 1;
    media::PlaySoundEffect("sound\\SEB0057.wav");
    // The damage is 1 or 2, since Random(2) yields 0 or 1.
    LastDamage = 1 + platform::Random(2);
    Robot->Hp -= LastDamage;
    if (Robot->Hp <= 0) {
      media::PlaySoundEffect("sound\\SEB0053.wav");
      EndStamp = Stamp();
      Robot->Dead = 1;
    }
  }
  // Only a bomb in flight can be shot: the records not thrown yet all lie at
  // (0, 0).
  for (TBomb& bomb : Bombs)
    if (bomb.Stage >= 1 && !bomb.Exploded && bomb.Holds(x, y)) {
      media::PlaySoundEffect("sound\\SEB0054.wav");
      // Stage is kept, but Exploded stops AdvanceBombs from moving the bomb on, so it does not
      // land or cost a heart. One click blows up every bomb that holds the point, even when it
      // also hit the robot.
      bomb.Exploded = 1;
    }
}

void TSport_KBoom::Finish(bool won) {
  DrawGameWord(400, 200, won ? "You Win" : "You Lose", 65);
  // The word is drawn at each call, but the rest waits until 3000 ms after EndStamp and then runs
  // once. Clearing Active afterwards leaves Frame with just the background to draw.
  if (Reported || !Passed(EndStamp, kReportWait)) return;
  media::StopSoundEffects();
  media::StopMusic();
  Reported = true;
  if (TSportManage* manager = SportManage()) manager->ReportResult(won ? 1 : 0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  Active = 0;
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart& start) -> std::unique_ptr<TSportGame> {
    return std::make_unique<TSport_KBoom>(start.First);
  });
}

}  // namespace minigames::kboom
