/*
 * Plays one match as a set of small state machines that Update advances in a fixed order: the
 * player, hits, the random actors, the flights, the depth order and the end test. The mouse
 * handlers record states and flags, which StepPlayer turns into walks and throws. Launch fills the
 * next slot of a projectile ring that StepHits and StepProjectiles then work through, and Draw
 * paints in the order SortDepth left. Figures, projectiles and depth entries count from 1, with
 * element 0 unused. Setup has to come before play, since it supplies the figures and sets Phase to
 * 1, without which nothing can be launched.
 */
#include "minigames/action/throw_and_chop/throw_game.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/semantics.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace minigames::throwing {

namespace {

// The rows of the figures' sprite sets: own side, opponents.
constexpr uint8_t kStandRow[] = {0, 16, 17}, kWindUpRow[] = {0, 34, 35}, kHitRow[] = {0, 30, 31},
                  kDownRow[] = {0, 26, 27};
constexpr uint8_t kWalkLeftRow = 64, kWalkRightRow = 65;
// Passed in place of a held frame number: the row then runs through its frames, which is what the
// waits for frame 3 depend on.
constexpr uint8_t kAnimate = 255;
// Pixels per millisecond: 100 ms of walking covers 30 pixels, 100 ms of flight 50.
constexpr double kWalkSpeed = 0.3, kFlightSpeed = 0.5;
// Left, top, right, bottom.
constexpr TRect kOwnArea{500, 430, 800, 550};
constexpr int32_t kSplashFrames = 12, kHitFrames = 7;
constexpr uint16_t kStageScenes = 59000;
// Drawn without its equipment on this stage.
constexpr uint8_t kBareStage = 50;

int32_t Nearest(double v) { return static_cast<int32_t>(base::Round(v)); }

// Extra pixels of range per unit of power. The factor applies to the whole power, so the range
// jumps at the limits: power 5 adds 75 and 6 adds 150, power 10 adds 250 and 11 adds 440.
int32_t RangeFactor(int32_t power) { return power <= 5 ? 15 : power <= 10 ? 25 : 40; }

// Moves v towards t by step, never past it.
int32_t Toward(int32_t v, int32_t t, int32_t step) {
  if (v < t) return std::min(t, v + step);
  if (v > t) return std::max(t, v - step);
  return v;
}

void Stand(TThrower& t, uint8_t side) {
  if (t.Figure) SetFigureRow(*t.Figure, kStandRow[side], kAnimate);
}

void SetRow(TThrower& t, uint8_t row, uint8_t held) {
  if (t.Figure) SetFigureRow(*t.Figure, row, held);
}

// An empty slot reads as frame 0, so it can never satisfy a wait for frame 3.
uint8_t FrameOf(const TThrower& t) { return t.Figure ? t.Figure->FrameNo : 0; }

void WalkRow(TThrower& t) {
  if (!t.Figure) return;
  // The current pose phase is passed on, so turning the figure does not restart or freeze its
  // animation. A target straight above or below takes the right-hand row.
  SetFigureRow(*t.Figure, t.Walk.TargetX < t.X() ? kWalkLeftRow : kWalkRightRow, t.Figure->PosePhase);
}

// One walk step at 0.3; true on arrival.
bool WalkStep(TThrower& t) {
  // An empty slot counts as arrived, so no walk can wait on it forever.
  if (!t.Figure) return true;
  int32_t x = t.Figure->ScreenX, y = t.Figure->ScreenY;
  WalkRow(t);
  const bool arrived = t.Walk.Step(x, y, kWalkSpeed);
  PlaceFigure(*t.Figure, x, y);
  return arrived;
}

}  // namespace

// The distances are measured once because Step uses their ratio as the slope of the whole move.
// Begin must come before the first Step, or the elapsed time would count from an old stamp.
void TMoveStep::Begin(int32_t x, int32_t y, int32_t tx, int32_t ty) {
  TargetX = tx;
  TargetY = ty;
  DistX = std::abs(tx - x);
  DistY = std::abs(ty - y);
  StampX = StampY = Stamp();
}

// Updates x and y in place from the time since the last call. Going from (0, 0) to (200, 100) at
// 0.3, a call after 100 ms moves x by 30 and y by 100 / 200 of that, 15.
bool TMoveStep::Step(int32_t& x, int32_t& y, double speed) {
  const uint32_t now = NowTick();
  const int32_t stepX = Nearest(speed * static_cast<double>(now - StampX));
  const int32_t stepY = Nearest(speed * static_cast<double>(now - StampY));
  StampX = StampY = Stamp();
  if (DistX >= DistY) {
    x = Toward(x, TargetX, stepX);
    // The small addend keeps the division defined when both distances are 0; such a move leaves
    // the position alone and reports arrival at once.
    y = Toward(y, TargetY, Nearest(DistY / (DistX + 0.0001) * stepY));
    // Only the leading axis decides. The other one moves by rounded shares and may still be short
    // of its target at that moment.
    return std::abs(TargetX - x) < 1;
  }
  y = Toward(y, TargetY, stepY);
  x = Toward(x, TargetX, Nearest(DistX / (DistY + 0.0001) * stepX));
  return std::abs(TargetY - y) < 1;
}

// Sorts a copy of the values and returns entry numbers, smallest value first. If entries 1, 2 and
// 3 hold 30, 10 and 20 and the rest are larger, the order begins 2, 3, 1.
std::array<int32_t, kDepthEntries + 1> DepthOrder(const std::array<int32_t, kDepthEntries + 1>& values) {
  std::array<int32_t, kDepthEntries + 1> order{}, keys = values;
  for (int32_t i = 1; i <= kDepthEntries; ++i) order[static_cast<size_t>(i)] = i;
  for (size_t p = 1; p < kDepthEntries; ++p)
    for (size_t q = p + 1; q <= kDepthEntries; ++q)
      if (keys[q] < keys[p]) {
        std::swap(keys[p], keys[q]);
        // Each exchange is made in both arrays, so order[p] keeps naming the entry whose value is
        // in keys[p].
        std::swap(order[p], order[q]);
      }
  return order;
}

KP_TThrowGame::KP_TThrowGame() {
  own_[1].Figure = PlayerFigure();
  for (size_t i = 1; i <= kSideSlots; ++i) {
    // Acting figures measure their first decision from here, so none is made within 1000 ms of
    // construction.
    own_[i].DecisionStamp = opponents_[i].DecisionStamp = Stamp();
    own_[i].DecisionInterval = opponents_[i].DecisionInterval = 1000;
    own_[i].Hearts = opponents_[i].Hearts = 3;
  }
  for (int32_t i = 1; i <= kDepthEntries; ++i) Order[static_cast<size_t>(i)] = i;
  PrepareExitButton(kGameId);
  PauseFrame();
  media::StopMusic();
}

KP_TThrowGame::~KP_TThrowGame() = default;

void KP_TThrowGame::Setup(uint16_t npc, uint8_t kept, uint8_t stage) {
  Npc = npc;
  Kept = kept;
  Stage = stage;
  // BuildSides dereferences the local player, so this test has to come first. On the early exit
  // Phase and EndStamp stay 0, and StepEnd then reports nothing further.
  if (!player::LocalPlayer()) {
    platform::LogWarning("throwing game: no local player to play");
    return Quit(0);
  }
  BuildSides();
  LoadPictures();
  Phase = 1;
}

// Without other party members, own slots 2 to 4 take the NPC's figure and act at random. With a
// party they show the other members, who only stand there. Both sides get the same count, so a
// player with two companions meets three opponents.
void KP_TThrowGame::BuildSides() {
  player::TPlayer& me = *player::LocalPlayer();
  own_[1].Figure = PlayerFigure();
  // The party's other members as the client knows them; at most three.
  std::array<uint32_t, kSideSlots> members{};
  int32_t others = 0;
  if (me.TeamState != 0)
    for (int32_t k = 1; k <= me.TeamMemberCount && k < kSideSlots + 1 && others < kSideSlots - 1; ++k) {
      // The list is read from index 1. Empty ids and the player's own are skipped, because slot 1
      // already holds him.
      const uint32_t id = me.TeamMembers[static_cast<size_t>(k)].Id;
      if (id != 0 && id != static_cast<uint32_t>(me.Id)) members[static_cast<size_t>(others++)] = id;
    }
  if (others == 0) {
    OwnCount = kSideSlots;
    for (size_t j = 2; j <= kSideSlots; ++j) own_[j].Figure = NpcFigure(Npc);
    AlliesAct = true;
  } else {
    OwnCount = others + 1;
    actors::THumManage* people = actors::HumManage();
    for (int32_t j = 2; j <= OwnCount; ++j) {
      // The slot gets a figure of its own even if the member can't be found, because the placing
      // loop below dereferences the figure of every counted slot.
      auto figure = std::make_unique<actors::THuman>(-1);
      const int32_t slot =
          people ? people->FindPlayerSlot(static_cast<int32_t>(members[static_cast<size_t>(j - 2)])) : 0;
      if (const actors::THuman* member = slot ? people->Player(slot) : nullptr) figure->Assign(*member);
      own_[static_cast<size_t>(j)].Figure = std::move(figure);
    }
    AlliesAct = false;
  }
  // Slot 1 remains the player's if no figure carries his Id.
  PlayerSlot = 1;
  for (int32_t j = 1; j <= OwnCount; ++j)
    if (Own(j).Figure && Own(j).Figure->Id == me.Id) PlayerSlot = j;
  OpponentCount = OwnCount;
  for (int32_t j = 1; j <= OwnCount; ++j) {
    TThrower& o = Own(j);
    // The sides mirror each other, and each further slot stands 25 pixels farther out and lower:
    // slot 3 is at (650, 500) on the own side and at (150, 500) opposite.
    PlaceFigure(*o.Figure, 600 + 25 * (j - 1), 450 + 25 * (j - 1));
    Stand(o, kOwnSide);
    TThrower& f = Opponent(j);
    f.Figure = NpcFigure(Npc);
    PlaceFigure(*f.Figure, 200 - 25 * (j - 1), 450 + 25 * (j - 1));
    Stand(f, kOpponentSide);
  }
  if (Stage == kBareStage) {
    // Player() goes through PlayerSlot, so this must follow the search above.
    actors::THuman& bare = *Player().Figure;
    for (actors::TEquip& e : bare.MainEquip) e = actors::TEquip{};
    for (actors::TEquip& e : bare.ExtraEquip) e = actors::TEquip{};
  }
}

void KP_TThrowGame::LoadPictures() {
  const gamedb::TGameTables* tables = actors::Tables();
  const uint16_t scene = static_cast<uint16_t>(kStageScenes + Stage);
  const uint16_t r = tables ? tables->SceneData.IndexOf(scene) : 0;
  // Index 0 stands for no row. The stage layers then keep -1, while the shared pictures below are
  // still loaded.
  if (r == 0) {
    platform::LogWarning("throwing game: no scene " + std::to_string(scene) + " for the stage");
  } else {
    namespace SceneOff = gamedb::SceneOffset;
    const gamedb::TTableFile& rows = tables->SceneData.Rows();
    pics_.Layer1 = GamePicture(std::to_string(rows.U16(r, SceneOff::Word101)));
    pics_.Layer2 = GamePicture(std::to_string(rows.U16(r, SceneOff::Word103)));
    pics_.Layer3 = GameGrid(std::to_string(rows.U16(r, SceneOff::Word105)));
    pics_.Height1 = rows.U16(r, SceneOff::Word107);
    pics_.Height2 = rows.U16(r, SceneOff::Word109);
  }
  pics_.Heart = GamePicture("Icon_Heart");
  pics_.Element = GamePicture("Icon_Element_3_1");
  pics_.Hit = GamePicture("S10203");
  pics_.Splash = GamePicture("S10004");
  pics_.Bar = GamePicture("Str_Bar");
}

void KP_TThrowGame::Quit(uint8_t result) {
  // Leave calls this before it sets Left, so its own 0 still goes out and every later call ends
  // here.
  if (Left) return;
  PauseFrame();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(result);
  HideExitButton();
}

// ---- the input

void KP_TThrowGame::MouseDown(uint8_t button, uint8_t /*shift*/, int32_t x, int32_t y) {
  TThrower& me = Player();
  // Only a standing player with hearts left can begin something; a press during a walk, a wind-up
  // or a hit is dropped and leaves the flags as they were.
  if (button != 0 || me.State != kStand || !me.Figure || me.Hearts <= 0 || Left) return;
  const int32_t fx = me.X(), fy = me.Y();
  // The box ends at the feet and starts 30 pixels below the top of the figure. With the feet at y
  // 450 and a height of 100 it spans 380 to 450, and 20 pixels to either side.
  const int32_t top = fy - me.Figure->FigureHeight() + 30;
  if (x >= fx - 20 && x <= fx + 20 && y >= top && y <= fy) {
    me.State = kHold;
    ChargeStamp = Stamp();
    Power = 0;
  } else if (x >= kOwnArea.Left && x <= kOwnArea.Right && y >= kOwnArea.Top && y <= kOwnArea.Bottom) {
    me.State = kWalkAsked;
  }
  // A press outside both areas gets here too, but the state is still kStand, so StepPlayer starts
  // nothing from it.
  Held = true;
  Released = false;
  Pressed = {x, y};
}

void KP_TThrowGame::MouseUp(uint8_t button, uint8_t /*shift*/, int32_t x, int32_t y) {
  // Once the player is busy, the release of any button lets go, and Pressed keeps the place of the
  // press. While he stands only button 0 counts.
  if (Player().State != kStand) {
    Held = false;
    Released = true;
  } else if (button == 0) {
    Held = false;
    Released = true;
    Pressed = {x, y};
  }
}

// ---- the logic step

void KP_TThrowGame::Update() {
  if (!PlayStarted) return;
  // The track starts on the first played step, since the constructor silences whatever was
  // playing.
  if (!MusicStarted) {
    MusicStarted = true;
    PauseFrame();
    media::PlayMusic("Sound\\BGM0018.wav", false);
  }
  ShowExitButton();
  StepPlayer();
  // Hits are tested before the flights advance, so a shot is judged where its last step left it
  // and before a landing clears its coordinates.
  StepHits();
  for (int32_t j = 1; j <= OpponentCount; ++j) StepActor(Opponent(j), kOpponentSide);
  if (AlliesAct)
    for (int32_t j = 1; j <= OwnCount; ++j)
      if (j != PlayerSlot) StepActor(Own(j), kOwnSide);
  // StepActor already brings acting allies back up, so this loop serves the player and the party
  // members who don't act. A downed figure passes through it as well, and DrawFigureEntry returns
  // it to the fall row.
  for (int32_t j = 1; j <= OwnCount; ++j) {
    TThrower& o = Own(j);
    if (o.State == kHit && Passed(o.HitStamp, 1000)) {
      Stand(o, kOwnSide);
      o.State = kStand;
    }
  }
  StepProjectiles();
  SortDepth();
  StepEnd();
}

void KP_TThrowGame::StepPlayer() {
  TThrower& me = Player();
  if (!me.Figure) return;
  if (me.Hearts > 0 && me.State == kHold && Held) {
    SetRow(me, kWindUpRow[kOwnSide], 0);
    // Units 1 to 9 take at least 60 ms each and units 10 to 15 at least 30 ms, so full power needs
    // 540 + 180 = 720 ms or more.
    if (Passed(ChargeStamp, Power > 8 ? 30 : 60) && Power < kMaxPower) {
      ++Power;
      ChargeStamp = Stamp();
    }
  }
  if (Released && me.State == kHold) {
    SetRow(me, kWindUpRow[kOwnSide], kAnimate);
    // The release only sets the row running; this branch is entered on every step until frame 3
    // shows, and only then does the shot leave.
    if (FrameOf(me) == 3) {
      Launch(PlayerSlot, kOwnSide, Power);
      // Frame 3 is also where the backward run below begins. The state is already kStand by then,
      // so a new press is accepted while the arm comes back.
      me.Figure->PosePhase = 3;
      Throwing = true;
      Power = 0;
      me.State = kStand;
      ThrowStamp = Stamp();
    }
  } else if (me.State == kWalkAsked) {
    // A press released before this step asks for nothing: without the
    // button held the figure would wait for a walk that never begins.
    if (Held) {
      me.Walk.Begin(me.X(), me.Y(), Pressed.X, Pressed.Y);
      me.State = kWalking;
    } else {
      me.State = kStand;
    }
  }
  if (Throwing) {
    // A walk takes over the figure's row, so it cancels the rest of the arm's return.
    if (me.State == kWalkAsked || me.State == kWalking) {
      Throwing = false;
    } else {
      SetRow(me, kWindUpRow[kOwnSide], me.Figure->PosePhase);
      if (Passed(ThrowStamp, 100)) {
        ThrowStamp = Stamp();
        // Every 100 ms the pose goes back one frame, 3, 2, 1, 0, and the next turn at frame 0 puts
        // the figure on its standing row.
        switch (FrameOf(me)) {
          case 1:
          case 2:
          case 3:
            me.Figure->PosePhase = static_cast<uint8_t>(FrameOf(me) - 1);
            break;
          case 0:
            Stand(me, kOwnSide);
            me.State = kStand;
            Throwing = false;
            break;
          default:
            break;
        }
      }
    }
  }
  if (me.State == kWalking && WalkStep(me)) {
    Stand(me, kOwnSide);
    // A button still down on arrival goes straight into a wind-up without a second press.
    me.State = Held ? kHold : kStand;
  }
}

void KP_TThrowGame::StepHits() {
  for (int32_t s = 1; s <= kProjectiles; ++s) {
    TProjectile& p = Projectile(s);
    if (p.State != kFlying) continue;
    const bool ownShot = p.Side == kOwnSide;
    const int32_t count = ownShot ? OpponentCount : OwnCount;
    for (int32_t j = 1; j <= count; ++j) {
      TThrower& t = ownShot ? Opponent(j) : Own(j);
      // A figure in kHit can't be struck again until it recovers, so one burst of shots can't take
      // all its hearts.
      if (!t.Figure || t.Hearts <= 0 || t.State == kHit) continue;
      const int32_t fx = t.X(), fy = t.Y();
      // Compares the feet with the shot's ground line, so a shot passes figures standing more than
      // 15 pixels nearer or farther in depth.
      const bool depth = fy >= p.TargetY - 15 && fy <= p.TargetY + 15;
      // The window is longer on the thrower's side. An own shot flies left, so with a target x of
      // 200 it can strike figures from 180 to 270; opponents' shots use the mirror image.
      const bool reach =
          ownShot ? fx >= p.TargetX - 20 && fx <= p.TargetX + 70 : fx >= p.TargetX - 70 && fx <= p.TargetX + 20;
      // Y is the straight path from hand to ground. The arc is added only when drawing, so a shot
      // that looks high overhead can still hit.
      const bool crossing = p.X >= fx - 20 && p.X <= fx + 20 && p.Y >= fy - 70 && p.Y <= fy + 15;
      if (!depth || !reach || !crossing) continue;
      const uint8_t side = ownShot ? kOpponentSide : kOwnSide;
      SetRow(t, kHitRow[side], t.Figure->PosePhase);
      t.State = kHit;
      t.HitStamp = Stamp();
      --t.Hearts;
      // Keeps the shot out of later steps while its effect plays; StepProjectiles frees the slot
      // once the effect has ended.
      p.State = kStruck;
      p.Effect.Start(pics_.Hit, kHitFrames, p.X + 10, p.Y);
      if (t.Hearts <= 0) SetRow(t, kDownRow[side], kAnimate);
      if (Flying > 0) --Flying;
      media::PlaySoundEffect("Sound\\SEB0036.Wav");
    }
  }
}

// Runs one figure that isn't controlled by the player. Action is chosen only while it stands and
// then kept, so a throw or walk in progress is carried on by the same case in each step.
void KP_TThrowGame::StepActor(TThrower& t, uint8_t side) {
  if (!t.Figure || t.Hearts <= 0) return;
  if (t.State == kHit && Passed(t.HitStamp, 1000)) {
    t.State = kStand;
    t.DecisionStamp = Stamp();
    t.DecisionInterval = static_cast<uint32_t>(500 + platform::Random(500));
    Stand(t, side);
  }
  if (t.State == kStand) {
    if (Passed(t.DecisionStamp, t.DecisionInterval)) {
      t.DecisionStamp = Stamp();
      // Of the seven equally weighted choices two throw, two walk and three do nothing. 5 is one
      // of the idle ones, which is why it also fills the wait.
      t.Action = platform::Random(7);
    } else {
      t.Action = 5;
    }
  }
  // The slot number comes from the address, so t must be an element of the array that belongs to
  // side.
  const int32_t slot = static_cast<int32_t>(&t - (side == kOwnSide ? own_.data() : opponents_.data()));
  switch (t.Action) {
    case 1:
    case 6:
      if (t.State == kStand) {
        SetRow(t, kWindUpRow[side], 0);
        t.State = kHold;
        t.WindUpStamp = Stamp();
      } else if (t.State == kHold) {
        // The wind-up pose is held for 1000 ms; then the row is set running and the throw waits
        // for frame 3, as the player's does.
        if (Passed(t.WindUpStamp, 1000)) {
          t.State = kThrowing;
          t.Figure->PosePhase = kAnimate;
        }
      } else if (t.State == kThrowing && FrameOf(t) == 3) {
        // Gives 0 to 15, the same range the player can charge.
        Launch(slot, side, platform::Random(16));
        Stand(t, side);
        t.State = kStand;
        t.DecisionInterval = static_cast<uint32_t>(1000 + platform::Random(1000));
        t.DecisionStamp = Stamp();
      }
      break;
    case 2:
    case 3:
      if (t.State == kStand) {
        // Keeps each side in its own area: x from 500 to 799 for allies, 0 to 299 for opponents, y
        // from 430 to 549 for both.
        const int32_t x = side == kOwnSide ? 500 + platform::Random(300) : platform::Random(300);
        const int32_t y = 430 + platform::Random(120);
        t.Walk.Begin(t.X(), t.Y(), x, y);
        // Acting figures stay in kWalkAsked for the whole walk; kWalking is used for the player
        // alone.
        t.State = kWalkAsked;
      } else if (t.State == kWalkAsked && WalkStep(t)) {
        t.State = kStand;
        Stand(t, side);
        t.DecisionInterval = static_cast<uint32_t>(1000 + platform::Random(1000));
        t.DecisionStamp = Stamp();
      }
      break;
    default:
      break;
  }
}

void KP_TThrowGame::Launch(int32_t thrower, uint8_t side, int32_t power) {
  // Once the match is decided nothing is launched, though the callers still finish their throwing
  // motion.
  if (Phase != 1 || Flying > kProjectiles) return;
  TThrower& t = side == kOwnSide ? Own(thrower) : Opponent(thrower);
  const bool own = side == kOwnSide;
  // Cursor runs from 0 to 49 while the slots run from 1 to 50.
  TProjectile& p = Projectile(Cursor + 1);
  p.X = own ? t.X() - 30 : t.X() + 30;
  p.Y = t.Y() - 50;
  p.Side = side;
  p.Thrower = thrower;
  // At power 8 the reach is 230 + 8 * 25 = 430. Thrown by an own figure at (600, 450), the shot
  // starts at (570, 400) and comes down at (140, 450), level with the thrower's feet.
  const int32_t reach = 230 + power * RangeFactor(power);
  if (own) {
    p.TargetX = p.X - reach;
    p.TargetY = p.Y + 50;
    // An ally aims at a figure in one throw out of three, an opponent in two out of three. The aim
    // is the place at the launch, so a figure that walks on can escape.
    if (thrower != PlayerSlot && platform::Random(3) == 1) {
      const TThrower& aim = Opponent(platform::Random(OpponentCount) + 1);
      p.TargetX = aim.X();
      p.TargetY = aim.Y();
    }
  } else if (platform::Random(3) < 2) {
    const TThrower& aim = Own(platform::Random(OwnCount) + 1);
    p.TargetX = aim.X();
    p.TargetY = aim.Y();
  } else {
    p.TargetX = p.X + reach;
    p.TargetY = p.Y + 50;
  }
  const double dx = p.TargetX - p.X, dy = p.TargetY - p.Y;
  p.Total = Nearest(std::sqrt(dx * dx + dy * dy));
  p.Flight.Begin(p.X, p.Y, p.TargetX, p.TargetY);
  p.Arc = 0;
  p.State = kFlying;
  Cursor = Cursor + 1 >= kProjectiles ? 0 : Cursor + 1;
  ++Flying;
  media::PlaySoundEffect("Sound\\Wav1608.Wav");
}

void KP_TThrowGame::StepProjectiles() {
  for (int32_t s = 1; s <= kProjectiles; ++s) {
    TProjectile& p = Projectile(s);
    if ((p.State == kStruck || p.State == kLanded) && !p.Effect.Active) p.State = kFree;
    if (p.State != kFlying) continue;
    p.Flight.Step(p.X, p.Y, kFlightSpeed);
    const double rx = p.TargetX - p.X, ry = p.TargetY - p.Y;
    const int32_t r = Nearest(std::sqrt(rx * rx + ry * ry));
    // h goes from 0 at the launch to 180 halfway and back to 0 at the target. Halfway, 180 - 0.003
    // * 180 * 180 = 82.8 rounds to 83, so the shot is drawn 166 pixels up. The addend covers a
    // launch distance of 0.
    const int32_t h = Nearest((0.5 - std::fabs(r / (p.Total + 0.001) - 0.5)) * 360);
    p.Arc = 2 * Nearest(h - 0.003 * h * h);
    // Own shots fly left and the others right, so reaching or passing the target's x ends the
    // flight.
    const bool landed = p.Side == kOwnSide ? p.X <= p.TargetX : p.X >= p.TargetX;
    if (!landed) continue;
    media::PlaySoundEffect("Sound\\SEB0051.Wav");
    p.Effect.Start(pics_.Splash, kSplashFrames, p.X + 10, p.Y + 100);
    // Must follow the effect's start, which needs the position. A TargetY of 0 also moves the
    // entry to the front of the depth order, so the splash is painted behind the figures.
    p.X = p.Y = p.TargetX = p.TargetY = 0;
    p.State = kLanded;
    --Flying;
  }
}

// Entries 1 to 4 are the own side, 5 to 8 the opponents and 9 to 58 the projectiles; DrawEntry
// relies on the same numbering. A projectile sorts by its ground line, not by its height in the
// air. Empty slots have y 0 and come first.
void KP_TThrowGame::SortDepth() {
  std::array<int32_t, kDepthEntries + 1> values{};
  for (int32_t j = 1; j <= kSideSlots; ++j) {
    values[static_cast<size_t>(j)] = Own(j).Y();
    values[static_cast<size_t>(kSideSlots + j)] = Opponent(j).Y();
  }
  for (int32_t s = 1; s <= kProjectiles; ++s) values[static_cast<size_t>(2 * kSideSlots + s)] = Projectile(s).TargetY;
  Order = DepthOrder(values);
}

void KP_TThrowGame::StepEnd() {
  if (Phase == 1) {
    // The empty slots of a small party stand for nobody.
    bool opponentsUp = false;
    for (int32_t j = 1; j <= OpponentCount; ++j) opponentsUp = opponentsUp || Opponent(j).Hearts > 0;
    const bool playerUp = Player().Hearts > 0;
    if (playerUp && !opponentsUp) Result = 1;
    // If the player and the last opponent are down in the same step, this makes it a loss.
    if (!playerUp) Result = 0;
    if (!playerUp || !opponentsUp) {
      EndStamp = Stamp();
      // Stops further launches and turns the following calls to the wait below.
      Phase = 0;
    }
    return;
  }
  // Decided: the result goes out every 3000 ms after the end, until the
  // server ends the game.
  if (Left || EndStamp == 0 || !Passed(EndStamp, 3000)) return;
  EndStamp = Stamp();
  Quit(Result);
}

// ---- the drawing step

void KP_TThrowGame::Draw() {
  DrawGameGrid(pics_.Layer3, -432, -232);
  const auto band = [](int32_t picture, int32_t height) {
    // Shows 800 pixels of the layer starting at column 432, the same offset as the grid, so the
    // layers line up.
    DrawPictureRect(picture, 0, height - 232, {432, 0, 1232, PictureHeight(picture)});
  };
  band(pics_.Layer2, pics_.Height2);
  band(pics_.Layer1, pics_.Height1);
  for (int32_t i = 1; i <= kDepthEntries; ++i) DrawEntry(Order[static_cast<size_t>(i)]);
  TThrower& me = Player();
  if (me.State == kHold && me.Figure) {
    const int32_t fx = me.X(), fy = me.Y();
    // The filled part grows upwards from a fixed bottom at fy - 20: power 8 draws the lowest 16 of
    // 30 rows, power 15 all of them.
    DrawPictureRect(pics_.Bar, fx + 20, fy - 2 * Power - 20, {6, 30 - 2 * Power, 12, 30});
    DrawPictureRect(pics_.Bar, fx + 20, fy - 50, {0, 0, 6, 30});
  }
}

void KP_TThrowGame::DrawEntry(int32_t entry) {
  if (entry >= 1 && entry <= kSideSlots) return DrawFigureEntry(Own(entry), kOwnSide, entry == PlayerSlot);
  // Entry 6 is opponent 2, and entry 9 is projectile 1.
  if (entry <= 2 * kSideSlots) return DrawFigureEntry(Opponent(entry - kSideSlots), kOpponentSide, false);
  TProjectile& p = Projectile(entry - 2 * kSideSlots);
  if (p.State == kFlying) DrawPicture(pics_.Element, p.X, p.Y - p.Arc);
  if (p.State == kStruck || p.State == kLanded) p.Effect.Draw();
}

void KP_TThrowGame::DrawFigureEntry(TThrower& t, uint8_t side, bool /*player*/) {
  if (!t.Figure) return;
  actors::THuman& f = *t.Figure;
  // The fall plays until frame 1 and is then held there. The pose phase is tested too, so a figure
  // already lying down doesn't start falling again.
  if (t.Hearts <= 0) SetFigureRow(f, kDownRow[side], f.FrameNo == 1 || f.PosePhase == 1 ? 1 : kAnimate);
  DrawFigure(f);
  const int32_t fx = t.X(), fy = t.Y();
  for (int32_t k = 0; k < t.Hearts && k < 3; ++k) DrawPicture(pics_.Heart, fx - 15 + 15 * k, fy - 90);
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart& start) -> std::unique_ptr<TSportGame> {
    auto game = std::make_unique<KP_TThrowGame>();
    // The second start value is cut to 8 bits. The game is handed over even if Setup gave up
    // early.
    game->Setup(start.First, static_cast<uint8_t>(start.Second), start.Third);
    return game;
  });
}

}  // namespace minigames::throwing
