// The picture-story presentation: background, actors, talk frames, sounds,
// the shake, the wait and the trembles, and how a story closes.
#include "events/stories/avg_manage.h"

#include <cstdio>
#include <exception>

#include "actors/figures/window_figures.h"
#include "actors/hum_manage.h"
#include "actors/persons/map_npc.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/missions.h"
#include "seams/shell.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"

namespace events {

namespace {

// Runs and draws a picture story. Open clears the old state and sets the background, script steps
// then place actors, play sounds and start timers, and FrameSteps advances the timers before it
// paints the background and the actors over it. An effect that runs out reports through
// SignalStepDone, which sets the event manager's StepDone, and UpdateTimers calls RunStep only
// while nothing is shaking, waiting or trembling. Finish and CloseScene both end in Close, which
// puts sound and state back. The help mode lies over an open story and turns a click on a hot spot
// into a click on a map NPC or a door trigger.
constexpr int32_t kActorY = 571;
constexpr int32_t kEventNpcCodeBase = 1500;  // the pointed code of event NPC slot 1 is 1501
// Indexed by slot, which counts from 1: slot 2 stands at 400, and entry 0 is only a filler.
constexpr int32_t kSlotX[] = {0, 300, 400, 500, 600};
constexpr int32_t kBlinkBase = 6000, kBlinkSpread = 2000;
constexpr int32_t kDefaultSpanMs = 1000;
constexpr uint32_t kPauseMs = 50;
constexpr int32_t kWideW = 1024, kWideH = 640;
constexpr const char* kFrameNames[] = {"",
                                       "Form_AvgFrame",
                                       "Form_AvgOutFrame",
                                       "Frame_AvgTalk",
                                       "Frame_AvgTalkBorder",
                                       "Frame_JRoleTalk",
                                       "Frame_AvgTalkBorder_2"};

bool Over(uint32_t now, uint32_t start, int32_t span) {
  // The unsigned difference stays right when the tick counter wraps: start 0xFFFFFFF0 and now 0x10
  // give 32. A span of 0 stands for 1000 ms, and exactly 1000 is not yet over.
  return now - start > static_cast<uint32_t>(span == 0 ? kDefaultSpanMs : span);
}

void Pause() { platform::GetClock().Sleep(kPauseMs); }

// TalkExpressionPose: the row (facing) and frame (action) of a speaking face.
void ExpressionPose(uint8_t state, uint8_t& facing, uint8_t& action) {
  // States 1, 2 and 3 are frames 3, 2 and 4 of row 3. States 4 to 16 are rows 20 to 32 at frame 0,
  // so state 7 is row 23. Any other state leaves both values as the caller passed them.
  static constexpr uint8_t kSmile[] = {3, 2, 4};
  if (state >= 1 && state <= 3) {
    facing = 3;
    action = kSmile[state - 1];
  } else if (state >= 4 && state <= 16) {
    facing = static_cast<uint8_t>(20 + state - 4);
    action = 0;
  }
}

}  // namespace

TAvgHuman::TAvgHuman() : actors::THuman(-2) {
  // Each actor draws its own period, so that several on the screen do not blink in step.
  BlinkPeriod = kBlinkBase + platform::Random(kBlinkSpread);
  BlinkStamp = platform::GetClock().TickCount();
  ScreenX = ScreenY = -100;
  MapX = TargetX = 475;
  MapY = TargetY = 550;
}

// Hides the actor and ends its effects. Id, Kind, place and blink clock stay; Source 0 keeps it
// out of the searches for the player (1) and NPCs (3).
void TAvgHuman::Clear() {
  Shown = Source = Variant = TalkState = Anchored = Trembling = 0;
  TrembleStart = 0;
  TrembleTime = 0;
}

int32_t AnchoredX(int32_t homeX, int32_t jitter, const TAnchorFrame& frame) {
  static constexpr int32_t kRound[] = {0, 3, 2, 1};
  // r rounds the width B up to a multiple of 4, and the double modulo keeps the index in 0..3 for
  // a negative B too. With home 400, no jitter, A 10, B 203 and C 300, r is 1 and the result is
  // 400 + 300 - 20 - 203 - 1 - 150 = 326.
  const int32_t r = kRound[((frame.B % 4) + 4) % 4];
  return homeX + jitter + frame.C - 2 * frame.A - frame.B - r - 150;
}

TAvgManage::TAvgManage(TEventManage& events, const TEventContext& context)
    : events_(events), context_(context), speaker_(-2) {
  // A package that cannot be opened is logged and does not stop the construction.
  try {
    OpenCGPackage();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("CGEve.cmg: ") + e.what());
  }
  Surfaces[0] = std::make_unique<TCGSurface>();
  if (const platform::FileSystem* files = context_.Files ? context_.Files() : nullptr) LoadHelpSpots(*files, HotSpots);
}

TAvgManage::~TAvgManage() = default;

actors::THuman* TAvgManage::Player() const { return context_.Player ? context_.Player() : nullptr; }

uint32_t TAvgManage::Now() const { return platform::GetClock().TickCount(); }

// Forgets the sound names without stopping any sound, so a caller that needs BgmFile must read it
// first, as Close does. HelpMode is left as it is.
void TAvgManage::Reset() {
  Active = 0;
  CGRunning = 0;
  BackgroundPic = -1;
  Shaking = 0;
  ShakeStart = 0;
  ShakeTime = 0;
  Finished = 0;
  BackgroundKind = 0;
  Waiting = 0;
  WaitStart = 0;
  WaitTime = 0;
  WavFile.clear();
  SebFile.clear();
  BgmFile.clear();
  for (int i = 1; i <= kActors; ++i) Actors[static_cast<size_t>(i)].Clear();
  HelpPage = 0;
  SavedStep = {};
  StopRunner();
}

void TAvgManage::Open(int32_t number, int32_t kind) {
  // Must come first, since Reset would wipe the background and Active again.
  Reset();
  SetBackground(number, kind);
  Active = 1;
}

void TAvgManage::Close(bool showHud, bool keepAside) {
  Active = 0;
  CGRunning = 0;
  if (showHud && keepAside)
    base::Service<seams::Hud>().ShowMainHudKeepingAside();
  else if (showHud)
    base::Service<seams::Hud>().ShowMainHud(1);
  ClearActors();
  Pause();
  media::StopSoundEffects();
  Pause();
  // A non-empty BgmFile means the story replaced the scene's music, so that is started again;
  // otherwise the music is left alone. The test has to stand before Reset, which empties the name.
  if (!BgmFile.empty()) {
    media::StopMusic();
    events_.PlaySceneMusic();
  }
  media::StopVoices();
  Reset();
}

// Reason 2 marks the story as finished but, without force, leaves it open for CloseScene. Other
// reasons close at once unless that mark or the help mode is set; force closes in every case.
void TAvgManage::Finish(uint8_t reason, bool force) {
  if (reason == 2) Finished = 1;
  if (!force && (Finished != 0 || HelpMode != 0)) return;
  Close(true);
}

// The second half of Finish with reason 2: a story without that mark is left alone. Mode 0 closes
// without bringing the HUD back.
void TAvgManage::CloseScene(uint8_t mode) {
  if (Finished != 1) return;
  Close(mode != 0, true);
}

// Number 12 names JRole12 for kind 2, plain 12 for kind 3 and bgp12 for any other kind. A picture
// already in the cache is used without loading.
void TAvgManage::SetBackground(int32_t number, int32_t kind) {
  std::string name;
  if (kind == 2)
    name = "JRole" + std::to_string(number);
  else if (kind == 3)
    name = std::to_string(number);
  else
    name = "bgp" + std::to_string(number);
  BackgroundKind = kind;
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!pictures) {
    BackgroundPic = -1;
    return;
  }
  BackgroundPic = pictures->IndexOfJpg(name);
  if (BackgroundPic >= 0) return;
  try {
    pictures->LoadJpgGrid("pic\\", name);
    if (pictures->IndexOfJpg(name) < 0) media::LoadPicture(*pictures, name, media::PictureKindJpg, 0, 1);
  } catch (const std::exception& e) {
    platform::LogWarning("story background " + name + ": " + e.what());
  }
  // Looked up again whether or not loading threw; a negative index makes DrawBackground paint
  // nothing.
  BackgroundPic = pictures->IndexOfJpg(name);
}

void TAvgManage::DrawBackground() {
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!pictures || BackgroundPic < 0) return;
  int32_t x = -32, y = -40;
  if (media::GetJpgGridWidth(*pictures, BackgroundPic) == kWideW &&
      media::GetJpgGridHeight(*pictures, BackgroundPic) == kWideH) {
    seams::MainForm& form = base::Service<seams::MainForm>();
    if (form.ScreenWidth() == kWideW) {
      x = 0;
      // Centres the picture vertically: a screen 768 high gives (768 - 640) / 2 = 64.
      y = (form.ScreenHeight() - kWideH) / 2;
    } else {
      x = -112;
      y = -40;
    }
  }
  // The offset touches only the local position, so the picture is back in place in the first frame
  // after the shake.
  if (Shaking) {
    x += platform::Random(10);
    y += platform::Random(5);
  }
  pictures->DrawJpgGrid(BackgroundPic, x, y, 0);
}

void TAvgManage::DrawFrame(int type, int32_t x, int32_t y) {
  if (type < 1 || type > 6) return;
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!pictures) return;
  int32_t& pic = FramePics[static_cast<size_t>(type)];
  if (pic == -1) {
    pic = pictures->GetPicIndex(kFrameNames[type]);
    // The frames lie in an archive read on demand; one that no archive holds
    // is asked for once (-2), not every frame.
    if (pic == -1) {
      media::LoadPicture(*pictures, kFrameNames[type], media::PictureKindBmp, 0, 1);
      pic = pictures->GetPicIndex(kFrameNames[type]);
      if (pic == -1) pic = -2;
    }
  }
  if (pic < 0) return;
  // A 0 means "take it from the CG talk box", separately for each axis; without a box it stays 0.
  if (x == 0 || y == 0) {
    const widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().CgBox();
    const TPoint at = box ? box->GetScreenPos() : TPoint{};
    if (x == 0) x = at.X;
    if (y == 0) y = at.Y;
  }
  // Types 4 and 6 sit 17 pixels higher than the rest: for y 400 they are drawn at 388, the others
  // at 405. Types 1, 3 and 5 follow FrameAlpha.
  const int32_t top = y + 5;
  if (type == 1 || type == 3 || type == 5)
    pictures->DrawAlpha(pic, x, top, FrameAlpha);
  else if (type == 2)
    pictures->Draw(pic, x, top, 1, 0);
  else
    pictures->Draw(pic, x, top - 17, 1, 0);
}

void TAvgManage::DrawTalkFrame(int32_t x, int32_t y, bool bordered) {
  // The boxes read this offset through TEventManage::TalkOffset. The panel is drawn first, so that
  // the border lies over it.
  TalkTextOffset = {27, -12};
  DrawFrame(5, x, y);
  DrawFrame(bordered ? 4 : 6, x, y);
}

void TAvgManage::PlaySound(int32_t number, int32_t kind) {
  const char* prefix = kind == 1 ? "Wav" : kind == 2 ? "Seb" : kind == 3 ? "Bgm" : nullptr;
  if (!prefix) return;
  char digits[16];
  // Pads to at least four digits: number 7 of kind 2 becomes sound\Seb0007.wav.
  std::snprintf(digits, sizeof digits, "%.4d", number);
  Pause();
  if (kind == 3)
    media::StopMusic();
  else
    media::StopSoundEffects();
  const std::string relative = std::string("sound\\") + prefix + digits + ".wav";
  const platform::FileSystem* files = context_.Files ? context_.Files() : nullptr;
  // The previous sound has already been stopped here, so a missing file leaves silence. Kinds 1
  // and 2 share one stop call, and each therefore ends the other.
  if (!files || !files->Exists(relative)) return;
  const std::string path = base::Service<seams::MainForm>().ProgramDir() + relative;
  if (kind == 1) {
    WavFile = path;
    media::PlaySoundEffect(path);
  } else if (kind == 2) {
    SebFile = path;
    media::PlaySoundEffect(path);
  } else {
    // Remembered so that Close knows to bring the scene's music back.
    BgmFile = path;
    media::PlayMusic(path, false);
  }
}

namespace {

// A shown actor of its source (1 the player, 3 an NPC) standing in its slot,
// at x or the slot's own place when x is 0.
void StandActor(TAvgHuman& a, uint8_t source, int slot, uint8_t variant, int32_t x, uint8_t anchored, uint8_t row) {
  a.Shown = 1;
  a.Source = source;
  a.Variant = variant;
  a.Anchored = anchored;
  a.ActionRow = row;
  a.FrameNo = 0;
  a.ScreenY = kActorY;
  a.ScreenX = x != 0 ? x : kSlotX[slot];
  // DrawActor rebuilds the screen position from this home in every frame, so a lasting move has to
  // change HomeX and HomeY.
  a.HomeX = a.ScreenX;
  a.HomeY = a.ScreenY;
}

}  // namespace

void TAvgManage::ShowPlayerActor(int slot, uint8_t variant, int32_t x, uint8_t anchored) {
  if (slot < 1 || slot > kActors) return;
  // The player stands in one slot at a time: showing him again moves him, and whoever held the new
  // slot is removed. Both clears must come before StandActor, since Clear would reset Shown and
  // Source.
  ClearPlayerActors();
  ClearActorSlot(slot);
  TAvgHuman& a = Actors[static_cast<size_t>(slot)];
  if (const actors::THuman* me = Player()) a.AssignBasic(*me);
  a.Kind = 1;
  StandActor(a, 1, slot, variant, x, anchored, 3);
}

void TAvgManage::ShowNpcActor(uint16_t npc, int slot, uint8_t variant, int32_t x, uint8_t anchored) {
  if (slot < 1 || slot > kActors) return;
  ClearNpcActors(npc);
  ClearActorSlot(slot);
  TAvgHuman& a = Actors[static_cast<size_t>(slot)];
  a.SetNpcData(npc);
  // Id and Kind are what SetTalkState matches; ClearNpcActors and StartTremble go by Id and
  // Source.
  a.Id = npc;
  a.Kind = 3;
  a.BodyKind = 0;
  StandActor(a, 3, slot, variant, x, anchored, 0);
}

void TAvgManage::ClearActors() {
  for (int i = 1; i <= kActors; ++i) Actors[static_cast<size_t>(i)].Clear();
}

void TAvgManage::ClearPlayerActors() {
  for (int i = 1; i <= kActors; ++i)
    if (Actors[static_cast<size_t>(i)].Source == 1) Actors[static_cast<size_t>(i)].Clear();
}

void TAvgManage::ClearNpcActors(uint16_t npc) {
  for (int i = 1; i <= kActors; ++i) {
    TAvgHuman& a = Actors[static_cast<size_t>(i)];
    if (a.Source == 3 && a.Id == npc) a.Clear();
  }
}

void TAvgManage::ClearActorSlot(int slot) {
  if (slot >= 1 && slot <= kActors) Actors[static_cast<size_t>(slot)].Clear();
}

void TAvgManage::SetTalkState(uint32_t id, uint8_t kind, uint8_t state) {
  for (int i = 1; i <= kActors; ++i) {
    TAvgHuman& a = Actors[static_cast<size_t>(i)];
    // Kind is compared as well because the player (1) and an NPC (3) may carry the same id. State
    // 0 puts the actor back to blinking.
    if (static_cast<uint32_t>(a.Id) == id && a.Kind == kind) a.TalkState = state;
  }
}

// Only the first matching actor trembles. With no match the step is reported done right away, as
// no timer would ever end it.
void TAvgManage::StartTremble(uint8_t source, uint16_t npc, int32_t ms) {
  for (int i = 1; i <= kActors; ++i) {
    TAvgHuman& a = Actors[static_cast<size_t>(i)];
    if (a.Shown == 0 || a.Source != source || (source == 3 && a.Id != npc)) continue;
    a.Trembling = 1;
    a.TrembleStart = Now();
    a.TrembleTime = ms;
    return;
  }
  SignalStepDone();
}

void TAvgManage::DrawActors() {
  for (int i = 1; i <= kActors; ++i) {
    // Caught per actor, so one figure that fails to draw does not keep the others off the screen.
    try {
      DrawActor(i);
    } catch (const std::exception& e) {
      platform::LogWarning(std::string("story actor ") + std::to_string(i) + ": " + e.what());
    }
  }
}

void TAvgManage::DrawActor(int slot) {
  TAvgHuman& a = Actors[static_cast<size_t>(slot)];
  a.ScreenX = a.HomeX;
  a.ScreenY = a.HomeY;
  a.FrameNo = 0;
  // The pose is saved here and put back at the end, because drawing the face overwrites all three
  // fields.
  const uint8_t facing = a.ActionRow, action = a.FrameNo, pose = a.Action;
  if (a.Shown == 0) return;
  int32_t jitterX = 0, jitterY = 0;
  if (a.Trembling) {
    jitterX = platform::Random(10);
    jitterY = platform::Random(5);
  }
  a.ScreenY += jitterY;
  // Run once per layer: an anchored face has a frame of its own and so its own X. Both layers
  // share one jitter and therefore tremble together.
  const auto place = [&](bool bodyLayer) {
    a.ScreenX = a.HomeX + jitterX;
    if (a.Anchored)
      if (const auto frame = AnchorFrame(a, bodyLayer)) a.ScreenX = AnchoredX(a.HomeX, jitterX, *frame);
  };
  place(true);
  if (a.Source == 1) {
    actors::DrawHumanFigure(a, 1, true);
  } else {
    a.ActionRow = 0;
    actors::DrawNpcTalkPortrait(a, a.Variant, 1);
  }
  bool draw = false;
  if (a.TalkState == 0) {
    const uint32_t now = Now();
    // The stamp is renewed at once, so the closed-eye frame is drawn in a single frame per period.
    if (now - a.BlinkStamp >= static_cast<uint32_t>(a.BlinkPeriod)) {
      a.BlinkPeriod = kBlinkBase + platform::Random(kBlinkSpread);
      a.BlinkStamp = now;
      a.ActionRow = 3;
      a.FrameNo = 1;
      draw = true;
    }
  } else {
    uint8_t f = a.ActionRow, act = a.FrameNo;
    // A talking actor gets its face drawn in every frame and does not blink; state 5, for example,
    // is row 21, frame 0.
    ExpressionPose(a.TalkState, f, act);
    a.ActionRow = f;
    a.FrameNo = act;
    a.Action = f;
    draw = true;
  }
  if (draw) {
    place(false);
    actors::DrawHumanFigure(a, 1, true);
  }
  a.ActionRow = facing;
  a.FrameNo = action;
  a.Action = pose;
}

std::optional<TAnchorFrame> TAvgManage::AnchorFrame(const TAvgHuman& a, bool bodyLayer) {
  // The body of an NPC is measured on its talk portrait, everything else on the human figure.
  // Without a frame header the actor simply stays at its home X.
  const std::optional<actors::JmaFrameHeader> header =
      bodyLayer && a.Source != 1 ? actors::NpcTalkPortraitFrame(a, a.Variant) : actors::HumanFigureFrame(a, true);
  if (!header) return std::nullopt;
  return TAnchorFrame{header->ImageX, static_cast<int32_t>(header->Width), header->CanvasWidth};
}

// Shake and wait exclude each other: starting one drops the other, whose end is then not reported.
void TAvgManage::StartShake(int32_t ms) {
  Shaking = 1;
  Waiting = 0;
  ShakeStart = Now();
  ShakeTime = ms;
}

void TAvgManage::StartWait(int32_t ms) {
  Waiting = 1;
  Shaking = 0;
  WaitStart = Now();
  WaitTime = ms;
}

void TAvgManage::SignalStepDone() {
  const net::ScriptStep& step = events_.Step;
  // A timer may run out when the script already stands at another step. Only operations 8 (shake
  // or wait) and 9 (tremble) wait for one, so no other step may be marked done from here.
  if (step.Kind == 25 && (step.Operand2 == 8 || step.Operand2 == 9)) events_.StepDone = 1;
}

void TAvgManage::UpdateTimers() {
  const uint32_t now = Now();
  if (Shaking && Over(now, ShakeStart, ShakeTime)) {
    Shaking = 0;
    ShakeStart = 0;
    ShakeTime = 0;
    SignalStepDone();
  }
  if (Waiting && Over(now, WaitStart, WaitTime)) {
    Waiting = 0;
    WaitStart = 0;
    WaitTime = 0;
    SignalStepDone();
  }
  bool busy = false;
  for (int i = 1; i <= kActors; ++i) {
    TAvgHuman& a = Actors[static_cast<size_t>(i)];
    if (!a.Trembling) continue;
    // Set even when the tremble ends in this very frame, which puts RunStep off to the next one. A
    // shake or wait that ends lets RunStep follow in the same call.
    busy = true;
    if (Over(now, a.TrembleStart, a.TrembleTime)) {
      a.Trembling = 0;
      a.TrembleStart = 0;
      a.TrembleTime = 0;
      SignalStepDone();
    }
  }
  if (!busy && !Shaking && !Waiting) RunStep();
}

void TAvgManage::FrameSteps() {
  if (Active != 1) return;
  UpdateTimers();
  DrawBackground();
  DrawActors();
}

// ---- the help mode

void TAvgManage::SetHelpMode(uint8_t mode) {
  // Needs an open story. Mode 1 shows the help for the HelpPage set beforehand and the player's
  // scene; mode 2 counts only while the help is on.
  if (Active == 0) return;
  const player::TPlayer* me = player::LocalPlayer();
  const uint16_t scene = me ? me->SceneNo : 0;
  seams::Missions& missions = base::Service<seams::Missions>();
  if (mode == 1) {
    HelpMode = 1;
    for (int e = 1; e <= kHelpSpotSlots; ++e) {
      const T_CgEve& spot = HotSpots[static_cast<size_t>(e)];
      if (spot.Page == HelpPage && spot.Key == scene)
        missions.PlaceHelpLeaveButton(spot.MarkerX - kHelpShiftX, spot.MarkerY - kHelpShiftY);
    }
    missions.ShowHelpWindow(true);
  } else if (mode == 2 && HelpMode == 1) {
    // Clearing the taken marks lets the next help page accept a click again.
    HelpMode = HelpSpotTaken = HelpDoorTaken = 0;
    HelpPage = 0;
    if (actors::THumManage* people = context_.People ? context_.People() : nullptr) people->ClearPointed();
    missions.ShowHelpWindow(false);
  }
}

// Returns true when the click was used. One spot is taken per help mode: HelpSpotTaken blocks
// further clicks until SetHelpMode(2) clears it.
bool TAvgManage::HotSpotClick(platform::MouseButton button, int32_t x, int32_t y) {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me || HelpSpotTaken || button != platform::MouseButton::Left || HelpMode != 1) return false;
  // Contains takes 16-bit coordinates, so an x of 65541 would otherwise wrap to 5 and could hit a
  // spot.
  if (x < 0 || y < 0 || x > 65535 || y > 65535) return false;
  for (int e = 1; e <= kHelpSpotSlots; ++e) {
    const T_CgEve& spot = HotSpots[static_cast<size_t>(e)];
    if (spot.Page != HelpPage || spot.Key != me->SceneNo) continue;
    if (!spot.Contains(static_cast<uint16_t>(x), static_cast<uint16_t>(y))) continue;
    // LinkKind 0 leads to a map NPC. If its slot is empty the search goes on with the next spot.
    if (spot.LinkKind == 0 && spot.LinkIndex >= 0 && spot.LinkIndex <= kRoleSlots &&
        events_.MapNpcs[static_cast<size_t>(spot.LinkIndex)]) {
      net::FConnect().SendMsg(net::MsgActivity, 9, spot.Code);
      actors::THumManage* people = context_.People ? context_.People() : nullptr;
      if (people) {
        // Slot 5 gives the pointed code 1505; it is set before HumanClicked runs.
        people->SetPointed(kEventNpcCodeBase + spot.LinkIndex);
        people->HumanClicked(*events_.MapNpcs[static_cast<size_t>(spot.LinkIndex)], 1);
      }
      HelpSpotTaken = 1;
      return true;
    }
    if (spot.LinkKind == 1 && HelpDoorTaken == 0 && spot.LinkIndex >= 0 && spot.LinkIndex <= kDoorSlots &&
        events_.Tables.Doors[static_cast<size_t>(spot.LinkIndex)]) {
      net::FConnect().SendMsg(net::MsgActivity, 9, spot.Code);
      // LinkKind 1 leads to a door. The door, its scene key and the code are all stored and the
      // busy byte is set before SendTrigger goes out with them.
      events_.CurrentDoor = events_.TriggerDoor = static_cast<uint16_t>(spot.LinkIndex);
      events_.DoorSceneKey = events_.SceneKey;
      events_.DoorCode = 4;
      events_.SetBusyByte(1);
      HelpDoorTaken = 1;
      events_.SendTrigger(events_.DoorCode, events_.TriggerDoor, false);
      HelpSpotTaken = 1;
      events_.ClickUsed = 1;
      return true;
    }
  }
  return false;
}

}  // namespace events
