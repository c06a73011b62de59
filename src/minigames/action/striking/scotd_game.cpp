/*
 * Runs a side-view striking game timed in frames, not milliseconds. Key and mouse handlers only
 * set flags, counters and the pose row on the player's figure; Update turns these into movement,
 * hits and arriving enemies. Draw paints the scene and also walks the enemies, so it changes game
 * state too. Places are kept in map coordinates, and MoveStep must refresh the screen ones before
 * they are used. ActionRow holds both pose and facing, so pose changes go through MapRows or
 * Replace to keep the side. No hearts left, or enough knock-downs, starts a 100-frame finish that
 * ends in the report.
 */
#include "minigames/action/striking/scotd_game.h"

#include <algorithm>

#include "base/service.h"
#include "chat/chat_calls.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "minigames/action/action_common.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/text/editor.h"
#include "world/world_objects.h"

namespace minigames::scotd {

namespace {

// Rows that MapRows takes as facing left; the next set faces right. The walk, jump and strike rows
// are in neither, so a caller must name them as extras or replace them first.
constexpr uint8_t kLeftRows[] = {2, 38, 9, 10, 8};
constexpr uint8_t kRightRows[] = {12, 13, 14, 6, 39};
constexpr uint8_t kStandLeft = 2, kStandRight = 6, kWalkLeft = 64, kWalkRight = 65, kJumpLeft = 36, kJumpRight = 37,
                  kStrikeLeft = 34, kStrikeRight = 35, kHurtAction = 30, kIdleAction = 8;
// Added to the view's top this gives the ground in map coordinates; on the screen the ground is
// this value itself. Y grows downwards.
constexpr int32_t kGround = 500;  // below the view's top
constexpr int32_t kEdge = 90;
constexpr int32_t kStep = 12, kEnemyStep = 3;
constexpr uint8_t kShadowLevel = 90;
constexpr TRect kSmallShadow{49, 88, 80, 105};

constexpr uint16_t kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeySpace = 32, kKeyQ = 81;

bool In(uint8_t row, std::initializer_list<uint8_t> rows) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

template <size_t N>
bool InSet(uint8_t row, const uint8_t (&set)[N]) {
  return std::find(std::begin(set), std::end(set), row) != std::end(set);
}

// The strike's sound by the item in the figure's third equipment slot.
const char* ItemStrikeSound(uint16_t item) {
  switch (item) {
    case 0:
      return "sound\\SEB0027.wav";
    case 10048:
      return "sound\\SEB0018.wav";
    case 12001:
      return "sound\\SEB0033.wav";
    case 18051:
      return "sound\\SEB0039.wav";
    default:
      return nullptr;
  }
}

const char* BodyStrikeSound(uint8_t body) {
  static constexpr const char* kSounds[] = {"sound\\SEB0027.wav", "sound\\SEB0018.wav", "sound\\SEB0033.wav",
                                            "sound\\SEB0039.wav"};
  // Body kinds 1 to 4 map to entries 0 to 3. For others the null makes Strike play no sound.
  return body >= 1 && body <= 4 ? kSounds[body - 1] : nullptr;
}

// Stops at the first match, so a row is translated once even if its new value is also listed as a
// source.
void Replace(TScotd_role& f, std::initializer_list<std::pair<uint8_t, uint8_t>> rows) {
  for (const auto& [from, to] : rows)
    if (f.ActionRow == from) {
      f.ActionRow = to;
      return;
    }
}

}  // namespace

// ---- the figures

void TScotd_role::MapRows(std::initializer_list<uint8_t> extraL, uint8_t a, std::initializer_list<uint8_t> extraR,
                          uint8_t b) {
  // The second test sees the result of the first: a row just set to a changes again, to b, if a is
  // itself a right row or in extraR.
  if (InSet(ActionRow, kLeftRows) || In(ActionRow, extraL)) ActionRow = a;
  if (InSet(ActionRow, kRightRows) || In(ActionRow, extraR)) ActionRow = b;
}

// Pins the animation to one frame; 255 releases it.
void TScotd_role::Hold(uint8_t frame) {
  PosePhase = frame;
  PoseKeep = frame != 255 ? 1 : 0;
}

// Moves nothing on the map: it only derives the screen place from the map place and the view's
// current origin.
void TScotd_role::MoveStep() {
  const TPoint view = world::CurrentViewOrigin();
  ScreenX = MapX - view.X;
  ScreenY = MapY - view.Y;
}

// A full jump starts at 50: counts 50 to 26 rise 5 pixels each, 25 to 1 fall 5 each, so it climbs
// 125 and lands where it began. An enemy dropped in starts at 20 and so only falls, by 100.
void TScotd_role::JumpStep() {
  if (!Jumping) return;
  // Cleared on each frame of the jump. PlayerStep runs WalkStep first, so an arrow press in the
  // air still gives one step of 12 pixels.
  Walking = 0;
  WalkCounter = 0;
  MapY += JumpCounter >= 26 ? -5 : 5;
  Hold(JumpCounter >= 30 ? 0 : JumpCounter >= 25 ? 1 : JumpCounter >= 20 ? 2 : 3);
  if (--JumpCounter > 0) return;
  Jumping = 0;
  Hold(255);
  // A figure still striking has a strike row, which is left alone here; StrikeStep brings it back
  // to standing.
  Replace(*this, {{kJumpLeft, kStandLeft}, {kJumpRight, kStandRight}});
}

// ---- the game

TSport_scotd::TSport_scotd(uint16_t enemyNpc, int32_t hearts, uint16_t item, std::string text)
    : EnemyNpc(enemyNpc), HeartsAtStart(hearts), Hearts(hearts), text_(std::move(text)) {
  PrepareExitButton(kGameId);
  PauseFrame();
  media::StopMusic();
  pics_.Grid = GameGrid("59082");
  pics_.Sky = GamePicture("59087");
  pics_.Ground = GamePicture("59090");
  pics_.Heart = GamePicture("icon_heart");
  pics_.Hit = GamePicture("S10151");
  // The persons' small ground shadow, of which one rectangle is drawn.
  pics_.Shadow = GamePicture("Shadow_B");
  Player = std::make_unique<TScotd_role>();
  if (player::TPlayer* me = player::LocalPlayer())
    Player->Assign(*me);
  else
    DressPlain(*Player);
  const TPoint view = View();
  Player->MapX = Player->TargetX = view.X + 150;
  Player->MapY = Player->TargetY = view.Y + kGround;
  Player->MoveStep();
  Player->RemovalCounter = 3;
  // ContactTest raises only the Hurt and Blinking flags, so both counters must already hold a full
  // period. PlayerStep rewinds them when they run out.
  Player->HurtCounter = 100;
  Player->BlinkCounter = 50;
  Player->WalkCounter = 10;
  Player->MainEquip[3].ItemId = item;
  Player->ActionRow = kStandRight;
  // The loops over the enemies start at 1, so this one is neither stepped nor drawn.
  Enemies[0] = std::make_unique<TScotd_role>();
}

TSport_scotd::~TSport_scotd() { HideExitButton(); }

TPoint TSport_scotd::View() const { return world::CurrentViewOrigin(); }
int32_t TSport_scotd::ScreenW() const { return base::Service<seams::MainForm>().ScreenWidth(); }
int32_t TSport_scotd::ScreenH() const { return base::Service<seams::MainForm>().ScreenHeight(); }

void TSport_scotd::StartPlay() {
  Started = 1;
  StartMusic();
}

void TSport_scotd::StartMusic() {
  PauseFrame();
  media::PlayMusic("sound\\BGM0015.wav", false);
}

void TSport_scotd::Leave() {
  // The figures stay until the game is freed: frames and keys may still come.
  Left = true;
  PauseFrame();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
}

// Once the hearts are gone the keys do nothing, so the finish cannot be disturbed.
void TSport_scotd::KeyDown(uint16_t key) {
  if (Hearts <= 0 || Left) return;
  TScotd_role& p = *Player;
  const TPoint view = View();
  switch (key) {
    case kKeyLeft:
      if (p.MapX < view.X + kEdge) return;
      // In the air the jump row stays, so the figure drifts without turning to face the key.
      if (!p.Jumping) p.ActionRow = kWalkLeft;
      p.Walking = 1;
      // On the ground one press walks five frames of 12 pixels, 60 in all.
      p.WalkCounter = 5;
      return;
    case kKeyRight:
      if (p.MapX > view.X + ScreenW() - kEdge) return;
      if (!p.Jumping) p.ActionRow = kWalkRight;
      p.Walking = 1;
      p.WalkCounter = 5;
      return;
    case kKeyUp:
      return Jump(p);
    case kKeyDown:
      // Without extras this changes only a figure in one of the plain left or right rows; one that
      // is walking, jumping or striking keeps its pose. ContactTest spares a ducking figure.
      return p.MapRows({}, kDuckLeft, {}, kDuckRight);
    case kKeySpace:
      // On the ground a key strike also cancels the walk towards an earlier click; in the air that
      // walk goes on.
      if (!p.Jumping) Pending = 0;
      chat::ClearChatLine();
      return Strike(ItemStrikeSound(p.MainEquip[3].ItemId));
    case kKeyQ:
      if (TSportManage* manager = SportManage()) manager->ReportResult(0);
      return;
    default:
      return;
  }
}

void TSport_scotd::MouseDown(uint8_t button, uint8_t /*shift*/, int32_t x, int32_t y) {
  if (Hearts <= 0 || Left) return;
  // The click stays pending over many frames; Update calls ClickStep until the figure gets there.
  // Button 1 leaves ClickX alone, so the figure goes on towards the last place clicked with button
  // 0.
  Pending = 1;
  Button = button;
  if (button == 0) {
    ClickX = x;
    ClickY = y;
  }
  if (button == 1) Jump(*Player);
}

void TSport_scotd::Jump(TScotd_role& f) {
  if (f.Jumping) return;
  // The walk rows are in neither facing set, so without this step MapRows below would not find
  // them and the figure would rise in its walking pose.
  if (f.Walking)
    Replace(f,
            {{kWalkLeft, kStandLeft}, {kDuckLeft, kStandLeft}, {kWalkRight, kStandRight}, {kDuckRight, kStandRight}});
  f.MoveStep();
  f.Walking = 0;
  f.WalkCounter = 0;
  f.MapRows({kDuckLeft}, kJumpLeft, {kDuckRight}, kJumpRight);
  f.TargetX = f.MapX + 10;
  f.TargetY = f.MapY + 10;
  f.Jumping = 1;
  f.JumpCounter = 50;
}

void TSport_scotd::Strike(const char* sound) {
  TScotd_role& p = *Player;
  // A strike under way is not restarted, so its 15 frames always run from a single call.
  if (p.Attacking) return;
  // As in Jump, the walk rows must become standing rows before MapRows can turn them into strikes.
  if (p.Walking) Replace(p, {{kWalkLeft, kStandLeft}, {kWalkRight, kStandRight}});
  p.MoveStep();
  p.Walking = 0;
  p.WalkCounter = 0;
  p.Attacking = 1;
  p.AttackCounter = 15;
  p.MapRows({kJumpLeft}, kStrikeLeft, {kJumpRight}, kStrikeRight);
  PauseFrame();
  if (sound) media::PlaySoundEffect(sound);
}

// Walks one figure width short of the click, then strikes. With ScreenX 300 and a width of 60, a
// click at 400 walks right until ScreenX is at least 340.
void TSport_scotd::ClickStep() {
  TScotd_role& p = *Player;
  const int32_t s = p.ScreenX, w = FigureSize(p).X;
  // The click picks the way; the figure's own place keeps it off the edges,
  // as the arrow keys do, so a click near the edge still walks there.
  if (ClickX > s + w && p.MapX <= View().X + ScreenW() - kEdge) {
    if (!p.Jumping) p.ActionRow = kWalkRight;
    p.Walking = 1;
    p.WalkCounter = 5;
  } else if (ClickX < s - w && p.MapX >= View().X + kEdge) {
    if (!p.Jumping) p.ActionRow = kWalkLeft;
    p.Walking = 1;
    p.WalkCounter = 5;
  } else if (ClickX >= s - w && ClickX <= s + w) {
    // Cleared before the strike, so one click gives one strike even if Strike refuses it.
    Pending = 0;
    Strike(BodyStrikeSound(p.BodyKind));
  }
}

// Runs on each frame of a strike, so an enemy that walks into reach late is still hit. Knocked
// keeps it from being counted twice, and one strike can knock down several.
void TSport_scotd::StrikeTest() {
  TScotd_role& p = *Player;
  if (!p.Attacking) return;
  const TPoint size = FigureSize(p);
  const int32_t w = size.X, h = size.Y, x = p.MapX, y = p.MapY;
  const bool left = p.ActionRow == kStandLeft || p.ActionRow == kStrikeLeft;
  const bool right = p.ActionRow == kStandRight || p.ActionRow == kStrikeRight;
  // A walk key pressed on the ground during a strike changes the row, and the strike hits nothing
  // while the row is neither standing nor striking.
  if (!left && !right) return;
  for (int32_t n = 1; n <= kEnemies; ++n) {
    TScotd_role* e = Enemies[static_cast<size_t>(n)].get();
    if (!e || e->Knocked) continue;
    // The reach differs by side. With x 300 and w 60, a left strike covers map x 225 to 330, a
    // right one 300 to 375; the left one also reaches half a height below y.
    const bool struck = left ? y - h <= e->MapY && e->MapY <= y + h / 2 && x - w - 15 < e->MapX && e->MapX < x + w / 2
                             : y - h <= e->MapY && e->MapY <= y && x < e->MapX && e->MapX < x + w + 15;
    if (!struck) continue;
    PauseFrame();
    media::PlaySoundEffect("Sound\\SEB0156.wav");
    e->Knocked = 1;
    e->MapRows({kDuckLeft, kJumpLeft}, kDuckLeft, {kDuckLeft, kJumpRight}, kDuckRight);
    // Tested for equality, so the extra heart comes once, at the tenth knock-down.
    if (++KnockDowns == 10) ++Hearts;
    const int32_t ew = FigureSize(*e).X;
    HitX = left ? (p.ScreenX + e->ScreenX - w - ew) / 2 : (e->ScreenX + p.ScreenX) / 2;
    HitY = p.ScreenY - h;
    HitRunning = 1;
    HitFrame = 1;
  }
}

void TSport_scotd::ContactTest(TScotd_role& e) {
  TScotd_role& p = *Player;
  if (e.Knocked) return;
  const TPoint size = FigureSize(p);
  const int32_t w = size.X, h = size.Y;
  // The enemy's place must lie within half the player's width and height on each side, borders
  // excluded; the enemy's own size does not count.
  if (!(p.MapX - w / 2 < e.MapX && e.MapX < p.MapX + w / 2 && p.MapY - h / 2 < e.MapY && e.MapY < p.MapY + h / 2))
    return;
  // Hurt also keeps Hearts from going below 0: after the last heart PlayerStep no longer runs, so
  // the flag stays set and later contacts stop here.
  if (p.Attacking || p.Hurt || p.Ducking()) return;
  --Hearts;
  p.SetAction(kHurtAction);
  p.Hurt = 1;
  p.Blinking = 1;
  PauseFrame();
  action::PlayHurtSound();
}

void TSport_scotd::WalkStep() {
  TScotd_role& p = *Player;
  if (!p.Walking) return;
  const TPoint view = View();
  // The row decides the way, and jump and strike rows count too, so the figure can move during
  // either. The last step may pass the edge margin by up to 12 pixels.
  if (In(p.ActionRow, {kWalkRight, kJumpRight, kStrikeRight}) && p.MapX <= view.X + ScreenW() - kEdge) {
    p.MapX += kStep;
    --p.WalkCounter;
  } else if (In(p.ActionRow, {kWalkLeft, kJumpLeft, kStrikeLeft}) && p.MapX >= view.X + kEdge) {
    p.MapX -= kStep;
    --p.WalkCounter;
  }
  if (p.WalkCounter > 0) return;
  Replace(p, {{kWalkRight, kStandRight}, {kWalkLeft, kStandLeft}});
  p.Walking = 0;
}

void TSport_scotd::StrikeStep() {
  TScotd_role& p = *Player;
  if (!p.Attacking || --p.AttackCounter > 0) return;
  p.Attacking = 0;
  Replace(p, {{kStrikeLeft, kStandLeft}, {kStrikeRight, kStandRight}});
  // A strike made in the air goes back in two stages: strike to standing above, then standing to
  // jump here, so that JumpStep can still find the jump row when it lands.
  if (p.Jumping) Replace(p, {{kStandLeft, kJumpLeft}, {kStandRight, kJumpRight}});
}

void TSport_scotd::PlayerStep() {
  TScotd_role& p = *Player;
  // Hits are judged at the place of the last frame, before this frame's walking and jumping, and
  // before StrikeStep can end the strike.
  StrikeTest();
  p.MapY = std::min(p.MapY, View().Y + kGround);
  p.MoveStep();
  WalkStep();
  p.JumpStep();
  StrikeStep();
  // A hit protects for 100 frames, while the blinking, which holds off the idle pose in Draw,
  // lasts 50.
  if (p.Hurt && --p.HurtCounter <= 0) {
    p.Hurt = 0;
    p.HurtCounter = 100;
  }
  if (p.Blinking && --p.BlinkCounter <= 0) {
    p.Blinking = 0;
    p.BlinkCounter = 50;
  }
}

void TSport_scotd::EnemyStep() {
  for (int32_t n = 1; n <= kEnemies; ++n)
    if (TScotd_role* e = Enemies[static_cast<size_t>(n)].get()) ContactTest(*e);
  const TPoint view = View();
  const int32_t ground = view.Y + kGround;
  const bool fiftieth = FrameCounter % 50 == 0;
  // EnemyCount only grows, so each slot is filled once and a fallen enemy is not replaced.
  if (fiftieth && EnemyCount < kEnemies) {
    auto e = std::make_unique<TScotd_role>();
    ++EnemyCount;
    e->Id = EnemyCount;
    DressAsNpc(*e, EnemyNpc);
    // Keeps the arrival 90 pixels inside both edges: on a screen 800 wide, 90 to 709 from the
    // view's left.
    e->MapX = e->TargetX = platform::Random(ScreenW() - 180) + view.X + 90;
    e->MapY = e->TargetY = view.Y - platform::Random(ScreenH() / 3) + kGround;
    e->MoveStep();
    e->ActionRow = kStandLeft;
    // Arrives in the falling half of a jump. If it is still above the ground after those 20
    // frames, the drop of 6 pixels a frame below takes over.
    e->Jumping = 1;
    e->JumpCounter = 20;
    e->RemovalCounter = 3;
    Enemies[static_cast<size_t>(EnemyCount)] = std::move(e);
  }
  for (int32_t n = 1; n <= kEnemies; ++n) {
    std::unique_ptr<TScotd_role>& slot = Enemies[static_cast<size_t>(n)];
    if (!slot) continue;
    TScotd_role& e = *slot;
    e.JumpStep();
    if (!e.Jumping && e.MapY < ground) e.MapY += 6;
    e.MapY = std::min(e.MapY, ground);
    // The rest happens on each fiftieth frame only. A new enemy passes through here in the frame
    // it arrives and so gets its direction at once.
    if (!fiftieth) continue;
    if (e.Knocked) {
      // Three such ticks remove a fallen enemy, 100 to 149 frames after the blow, depending on
      // when in the fifty it fell.
      if (--e.RemovalCounter <= 0) slot.reset();
      continue;
    }
    // One still dropping in touches the ground jumping: it is not thrown
    // into a new jump.
    if (e.MapY == ground && !e.Jumping && platform::Random(100) > 50) {
      e.Jumping = 1;
      e.JumpCounter = 50;
    }
    // 2 walks right, 1 walks left; Draw does the walking and turns the enemy at the edges.
    e.Direction = platform::Random(2) + 1;
  }
}

void TSport_scotd::Update() {
  if (!Started || Left) return;
  if (Pending) ClickStep();
  ++FrameCounter;
  if (Hearts > 0) PlayerStep();
  EnemyStep();
  // Worked out anew each frame and put before a win: losing the last heart during the 100 frames
  // of a won finish still reports a loss.
  const bool lost = Hearts <= 0;
  if (!lost && KnockDowns < kKnockDownsToWin) return;
  if (lost) {
    Player->MapRows({kHurtAction, kJumpLeft}, kDuckLeft, {31, kJumpRight}, kDuckRight);
    // PlayerStep has stopped, so a figure caught in mid-jump has to be set down here.
    Player->MapY = View().Y + kGround;
  }
  if (++EndCounter < 100) return;
  EndCounter = 0;
  PauseFrame();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(lost ? 0 : 1);
  // Resetting both counts ends the finish condition, so the report is not repeated 100 frames
  // later.
  Hearts = HeartsAtStart;
  KnockDowns = 0;
}

void TSport_scotd::DrawShadow(const TScotd_role& f) {
  // A jumping figure's shadow stays on the ground.
  const int32_t y = f.Jumping ? kGround - 4 : f.ScreenY - 4;
  // The shadow piece is 31 pixels wide, so 15 to the left centres it on the figure.
  action::DrawPictureRectAlpha(pics_.Shadow, f.ScreenX - 15, y, kSmallShadow, kShadowLevel);
}

void TSport_scotd::Draw() {
  DrawGameGrid(pics_.Grid, 0, -45);
  DrawPicture(pics_.Sky, 0, 180);
  DrawPicture(pics_.Ground, 0, -45);
  for (int32_t i = 1; i <= Hearts; ++i) DrawPictureStretched(pics_.Heart, {40 * i + 100, 50, 40 * i + 130, 75});
  if (Started && !Left) ShowExitButton();
  TScotd_role& p = *Player;
  // The view may have moved since the last update, so the screen place is worked out again before
  // the shadow and the figure use it.
  p.MoveStep();
  DrawShadow(p);
  p.Draw(1, 1, 0, 255);
  // Chosen after drawing, so the idle pose shows from the next frame. Each pose that must last has
  // its flag in this test.
  if (Hearts > 0 && !p.Jumping && !p.Attacking && !p.Blinking && !p.Walking && !p.Ducking()) p.SetAction(kIdleAction);
  const TPoint view = View();
  for (int32_t n = 1; n <= kEnemies; ++n) {
    TScotd_role* e = Enemies[static_cast<size_t>(n)].get();
    if (!e) continue;
    // The walk is 3 pixels for each frame drawn. A knocked enemy stays where it fell, and none
    // walk before the start or after leaving.
    if (!e->Knocked && Started && !Left) {
      if (e->Direction == 2) {
        e->MapX += kEnemyStep;
        e->ActionRow = kStandRight;
        if (e->MapX >= view.X + ScreenW() - kEdge) e->Direction = 1;
      } else {
        e->MapX -= kEnemyStep;
        e->ActionRow = kStandLeft;
        if (e->MapX <= view.X + kEdge) e->Direction = 2;
      }
    }
    e->MoveStep();
    DrawShadow(*e);
    if (e->Jumping)
      e->MapRows({kDuckLeft}, kJumpLeft, {kDuckRight}, kJumpRight);
    else
      e->MapRows({kDuckLeft, kJumpLeft}, kStandLeft, {kDuckLeft, kJumpRight}, kStandRight);
    e->Draw(1, 1, 0, 255);
  }
  if (HitRunning) {
    // Frames 1 to 4 are drawn, one for each call, each a slice 100 pixels high; at 5 the effect
    // ends.
    if (HitFrame >= 5) {
      HitRunning = 0;
    } else {
      DrawPictureRectAdditive(pics_.Hit, HitX, HitY, {0, 100 * (HitFrame - 1), 100, 100 * HitFrame}, 25);
      ++HitFrame;
    }
  }
  if (KnockDowns >= kKnockDownsToWin) DrawGameWord(400, 200, "You Win", 65);
  if (Hearts <= 0) DrawGameWord(400, 200, "You Lose", 65);
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart& start) -> std::unique_ptr<TSportGame> {
    // The start's second value lowers the hearts: 0 gives five, 2 gives three.
    return std::make_unique<TSport_scotd>(start.First, 5 - static_cast<int32_t>(start.Second), kFigureItem, "11021");
  });
}

}  // namespace minigames::scotd
