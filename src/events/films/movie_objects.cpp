/*
 * Moves a film's roles, pictures and ground through their records, and works out the facing,
 * shadow and blend they are drawn with. The caller passes the time as a day count; a mover walks
 * towards its target, and TestArrival marks the record done once it is there. Taking the next
 * record then loads a new target, and for roles and pictures compares its sounds with those of the
 * record before. Record indexes and sound numbers out of range throw RangeFault before they are
 * used.
 */
#include "events/films/movie_objects.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "actors/persons/human.h"
#include "base/fault.h"

namespace events {
namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr int32_t kKeepAction = 255;

int64_t RoundHalfEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

int32_t Toward(int32_t from, int32_t to, int64_t advance) {
  const int64_t distance = std::abs(static_cast<int64_t>(to) - from);
  advance = std::min(advance, distance);  // never past the target
  return static_cast<int32_t>(to > from ? from + advance : from - advance);
}

void CheckSound(int32_t sound, int32_t channel) {
  if (sound < 0 || sound > 1000) throw RangeFault("film record sound " + std::to_string(sound));
  if (channel < 0 || channel > 15) throw RangeFault("film record channel " + std::to_string(channel));
}

// The sounds of taking record `now` after record `before`.
template <typename Step>
void RecordSounds(const Step& before, Step& now, TMovieSounds& sounds) {
  CheckSound(now.Sound, now.SoundChannel);
  CheckSound(before.Sound, before.SoundChannel);
  // A sound starts when it differs from the last record's or when that one was no loop; so the
  // same one-shot on two records running plays twice, while a running loop is not started again.
  if (now.Sound > 0 && (now.Sound != before.Sound || before.SoundLoop == 0)) {
    if (now.SoundLoop != 0) {
      now.SoundChannel = sounds.PlayLooped(now.Sound, before.SoundChannel);
    } else {
      sounds.PlayOnce(now.Sound);
    }
  } else if (now.Sound > 0 && now.SoundLoop != 0) {
    // The loop plays on: the record carries its channel, so the record that
    // ends it can stop it.
    now.SoundChannel = before.SoundChannel;
  }
  // A silent record ends a loop too: record 3 loops sound 12 on channel 5, record 4 has sound 0,
  // and channel 5 stops. Channels 0 and 1 are not stopped here.
  if (before.SoundLoop != 0 && before.Sound != now.Sound && before.SoundChannel != 0 && before.SoundChannel != 1)
    sounds.StopLoop(before.SoundChannel);
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int64_t MovieElapsedMs(double since, double now) { return RoundHalfEven((now - since) * kMsPerDay); }

// Distance per millisecond: class 3 at 0.08 covers 4 in 50 ms. Classes outside 1..7 move like
// class 4.
double MovieMoveSpeed(int32_t c) {
  static constexpr double kSpeeds[] = {0.0008, 0.008, 0.08, 0.12, 0.4, 4, 40};
  return c >= 1 && c <= 7 ? kSpeeds[c - 1] : 0.12;
}

int32_t MovieFrameInterval(int32_t c) {
  static constexpr int32_t kIntervals[] = {500, 400, 300, 230, 100, 50, 1};
  return c >= 1 && c <= 7 ? kIntervals[c - 1] : 0;
}

void TMover::Move(double now) {
  const int64_t elapsed = MovieElapsedMs(MoveClock, now);
  const int64_t step = RoundHalfEven(static_cast<double>(elapsed) * MovieMoveSpeed(SpeedClass));
  MoveClock = now;
  const double dx = std::abs(static_cast<double>(TargetX) - X), dy = std::abs(static_cast<double>(TargetY) - Y);
  if (step > dx && step > dy) {
    X = TargetX, Y = TargetY;
    return;
  }
  const double s = static_cast<double>(step);
  double ax = s, ay = s;
  if (dy <= dx) {
    // The longer axis takes the full step and the shorter its share, so both arrive about
    // together: dx 100, dy 50 and step 10 move 10 and 5. The 0.001 terms keep the divisors off
    // zero.
    ay = std::min(s, s / (dx / (dy + 0.001) + 0.001));
  } else {
    ax = std::min(s, s / (dy / (dx + 0.001) + 0.001));
  }
  X = Toward(X, TargetX, RoundHalfEven(ax));
  Y = Toward(Y, TargetY, RoundHalfEven(ay));
}

// Facings run 0 up, 1 up-left, 2 left and so on round to 7 up-right, with y growing downwards. Any
// mode but 255 is itself the answer. The slope decides the rest: 100 right and 30 down is 0.3, a
// diagonal, so 5; 100 right and 20 down is 0.2, so 6.
int32_t MovieFaceTowards(int32_t x, int32_t y, int32_t tx, int32_t ty, int32_t mode, int32_t current) {
  if (mode != 255) return mode;
  const double dx = std::abs(static_cast<double>(tx) - x), dy = std::abs(static_cast<double>(ty) - y);
  const double r = dy / (dx + 0.001);
  const bool diagonal = r > 0.25 && r < 2;
  const bool left = tx<x, right = tx> x, up = ty<y, down = ty> y;
  if (left && down && diagonal) return 3;
  if (left && up && diagonal) return 1;
  if (right && down && diagonal) return 5;
  if (right && up && diagonal) return 7;
  if (right && r <= 0.25) return 6;
  if (left && r <= 0.25) return 2;
  if (down) return 4;
  if (up) return 0;
  return ((current % 8) + 8) % 8;
}

// Shapes from 2000 up and actions not listed keep their facing, with offset 0. Under action 16
// facing 3 gives -5 and offset 4; the result can be negative, so it is no index by itself.
int32_t MovieRemapFacing(int32_t shape, int32_t curAction, int32_t facing, uint8_t& frameOffset) {
  frameOffset = 0;
  if (shape >= 2000 || facing < 0 || facing > 7) return facing;
  struct Row {
    std::array<int32_t, 8> Map;
    bool OddOffset;
  };
  static constexpr Row k16{{0, -7, 0, -5, 1, -3, 1, -1}, true};
  static constexpr Row k26{{0, 0, 0, 1, 1, 2, 1, 3}, false};
  static constexpr Row k34{{0, 0, 0, 1, 1, 2, 1, 3}, true};
  static constexpr Row k42{{0, -2, 0, -1, 1, 0, 1, 1}, true};
  static constexpr Row k28{{0, 0, 0, 0, 1, 1, 1, 1}, false};
  const Row* row = nullptr;
  switch (curAction) {
    case 16:
      row = &k16;
      break;
    case 26:
    case 30:
      row = &k26;
      break;
    case 34:
    case 62:
      row = &k34;
      break;
    case 42:
      row = &k42;
      break;
    case 28:
    case 32:
    case 36:
    case 38:
    case 40:
    case 44:
    case 64:
      row = &k28;
      break;
    default:
      return facing;
  }
  if (row->OddOffset && facing % 2 == 1) frameOffset = 4;
  return row->Map[facing];
}

TShadowPlace MovieShadow(const TShadowQuery& q) {
  TShadowPlace none;
  if (q.Ghost || q.Fading) return none;
  if (q.Effect >= 99) return {TShadowPlace::None, 0, 0, true};
  const TShadowPlace cut{TShadowPlace::Cut, q.X - 15, q.Y - 4, false};
  const TShadowPlace whole{TShadowPlace::Whole, q.X - 47, q.Y - 18, false};
  const bool party = q.RoleId >= 99901 && q.RoleId <= 99904;
  if (q.PersonKind == 1 || q.PersonKind == 2) {
    if (party || q.RoleId == 99930) return none;
    if (q.BodyKind == 1 && q.Mode == 5) return {TShadowPlace::Cut, q.X - 15, q.Y - 60, true};
    return cut;
  }
  if (q.PersonKind == 19) return q.WeaponShadow == 0 ? cut : whole;
  // Must come before the range test below, since 99914..99917 and 99930 lie inside 99905..99931
  // and would get a shadow there.
  if (party || (q.RoleId >= 99914 && q.RoleId <= 99917) || q.RoleId == 99930) return none;
  if (q.RoleId >= 99905 && q.RoleId <= 99931) return cut;
  if (q.NpcShadowByte == 0) {
    // The shadow moves up as the figure grows: Size 20 and FrameWord 60 give h 60, so it lands 64
    // above Y, while Size 10 gives h 0 and the plain cut place.
    const int32_t h = (q.Size - 10) * q.FrameWord / 10;
    TShadowPlace lifted = cut;
    lifted.Y = q.Y - 4 - h + (q.NpcLowByte == 1 ? 68 : 0);
    return lifted;
  }
  if (q.NpcShadowByte == 1) return whole;
  return none;
}

TRoleBlend MovieGhostBlend(int32_t ghostIndex, int32_t ghostMode) {
  static constexpr std::array<uint8_t, 6> kGhostAlpha{255, 200, 160, 120, 80, 40};
  TRoleBlend blend;
  blend.Alpha = kGhostAlpha[static_cast<size_t>(std::clamp(ghostIndex, 0, 5))];
  if (ghostMode >= 1 && ghostMode <= 3) blend.Mode = static_cast<uint8_t>(ghostMode + 1);
  return blend;
}

TNpcLift MovieNpcLift(int32_t y, uint8_t byte56, uint8_t byte93) {
  TNpcLift lift{y, 10, y};
  if (byte56 == 1) {
    lift.Size = 20;
    lift.DrawY += byte93 == 1 ? 168 : 32;
  } else if (byte93 == 1) {
    lift.DrawY += 68;
  }
  // The 68 that byte93 stands for is taken out again: at y 300 with both bytes 1, DrawY is 468 and
  // EndY 400; with byte93 alone they are 368 and 300.
  lift.EndY = lift.DrawY - (byte93 == 1 ? 68 : 0);
  return lift;
}

// ---- roles

Twv_Role::Twv_Role(int kind) : Person(std::make_unique<actors::THuman>(-2)) {
  if (kind == 1) RoleId = 65535;
  if (kind == 2) RoleId = 10001;
}

Twv_Role::~Twv_Role() = default;

const TRoleStep& Twv_Role::Current() const {
  if (StepIndex < 0 || StepIndex > kMovieMaxIndex) throw RangeFault("film role record " + std::to_string(StepIndex));
  return Steps[static_cast<size_t>(StepIndex)];
}

void Twv_Role::Move(double now) {
  // Taken before the move, so the trail's newest entry is a place the role is leaving and not the
  // one it moves to.
  RecordTrail(now);
  Pos.Move(now);
}

void Twv_Role::RecordTrail(double now) {
  if (MovieElapsedMs(TrailClock, now) <= 100) return;
  // Shifts from the oldest end, so no place is overwritten before it is copied; slot 1 is the
  // newest and 5 the oldest.
  for (int i = 5; i >= 2; --i) TrailX[i] = TrailX[i - 1], TrailY[i] = TrailY[i - 1];
  TrailX[1] = Pos.X, TrailY[1] = Pos.Y;
  TrailClock = now;
}

bool Twv_Role::FrameDue(int32_t ms, double now) {
  if (MovieElapsedMs(FrameClock, now) <= ms) return false;
  // The clock restarts from now, not from when the frame fell due, so a long gap gives one frame
  // and not a burst.
  FrameClock = now;
  return true;
}

void Twv_Role::AdvanceFrame(int32_t frames, double now) {
  if (frames <= 0) return;
  const int32_t hold = Current().Frame;
  if (hold == 0) {
    if (FrameDue(MovieFrameInterval(Pos.SpeedClass), now)) ++FrameNo;
    if (FrameNo >= frames) FrameNo = 0;
  } else {
    // A held frame counts from 1 while FrameNo counts from 0: hold 3 gives 2, but with only 2
    // frames it gives 1, the last.
    FrameNo = hold > frames ? frames - 1 : hold - 1;
  }
}

bool Twv_Role::TestArrival() {
  if (StepIndex > LastIndex || !Pos.AtTarget()) return false;
  TRoleStep& step = Steps.at(static_cast<size_t>(StepIndex));
  step.Done = 1;
  Arrived = 1;
  Person->Standing = 1;
  if (CurAction == 0 && step.Frame < 5) {
    CurAction = 8;
    Person->Action = 8;
  }
  return true;
}

void Twv_Role::TakeNextRecord(TMovieSounds& sounds, const std::function<void()>& beforeSound) {
  const int32_t i = StepIndex + 1;
  if (i < 1 || i > kMovieMaxIndex) throw RangeFault("film role record " + std::to_string(i));
  StepIndex = i;
  TRoleStep& now = Steps[static_cast<size_t>(i)];
  const TRoleStep& before = Steps[static_cast<size_t>(i - 1)];
  if (now.Effect < 0 || now.Effect > 255) throw RangeFault("film record effect " + std::to_string(now.Effect));
  if (i < LastIndex) {
    Pos.TargetX = now.X, Pos.TargetY = now.Y;
    Pos.SpeedClass = now.Speed;
    Arrived = 0;
    Person->Standing = 0;
    if (now.Action != kKeepAction) {
      CurAction = static_cast<uint8_t>(now.Action);
    } else {
      CurAction = static_cast<uint8_t>(before.Action);
      // The resolved action is written back, so a run of keep records passes it on: 12, 255, 255
      // becomes 12, 12, 12.
      now.Action = before.Action;
    }
    Person->Action = CurAction;
    if (beforeSound) beforeSound();
    RecordSounds(before, now, sounds);
  } else {
    // From the last index on the role stands: its target becomes its own place, so it counts as
    // arrived. RecordSounds is not run, so a loop of the record before is left to the film's end.
    Arrived = 1;
    Person->Standing = 1;
    Pos.TargetX = Pos.X, Pos.TargetY = Pos.Y;
    now.Frame = before.Frame;
  }
}

// Writes nine zero-padded decimal digits, one to a Look slot: 12345 becomes 0 0 0 0 1 2 3 4 5.
// Group 5 splits them: 123456789 puts 1..6 in slots 9..14 and 7..9 in 24..26. A number outside
// nine digits changes nothing.
void Twv_Role::SetLookDigits(int64_t number, int group) {
  if (number < 0 || number > 999999999) return;
  std::array<uint8_t, 9> digits{};
  for (int i = 8; i >= 0; --i, number /= 10) digits[static_cast<size_t>(i)] = static_cast<uint8_t>(number % 10);
  const auto put = [&](int from, int first, int count) {
    for (int k = 0; k < count; ++k) Look[static_cast<size_t>(from + k)] = digits[static_cast<size_t>(first + k)];
  };
  switch (group) {
    case 1:
      put(0, 0, 9);
      break;
    case 2:
      put(9, 0, 9);
      break;
    case 3:
      put(18, 0, 9);
      break;
    case 4:
      put(27, 0, 9);
      break;
    case 5:
      put(9, 0, 6);
      put(24, 6, 3);
      break;
    default:
      break;
  }
}

// ---- pictures

Twv_Picture::Twv_Picture() = default;

// Reads back from the first dot: three digits of Look, two of Row, two of Frame, and Set before
// them. "abc1230405.jma" gives abc, 123, 4, 5. A non-digit leaves Valid false although Set is
// filled.
TJmaName SliceJmaName(const std::string& picName) {
  TJmaName n;
  const size_t dot = picName.find('.');
  if (dot == std::string::npos || dot < 8) return n;
  const auto number = [&](size_t at, size_t count, int32_t& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
      const char c = picName[i];
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    return true;
  };
  n.Set = picName.substr(0, dot - 7);
  n.Valid = number(dot - 7, 3, n.Look) && number(dot - 4, 2, n.Row) && number(dot - 2, 2, n.Frame);
  return n;
}

bool Twv_Picture::Numbered() const { return PicName.find('.') == std::string::npos; }

std::string Twv_Picture::Extension() const {
  const size_t dot = PicName.find('.');
  return dot == std::string::npos ? std::string() : Upper(PicName.substr(dot + 1, 3));
}

std::string Twv_Picture::Prefix() const { return Upper(PicName.substr(0, 2)); }

bool Twv_Picture::FrameDue(int32_t ms, double now) {
  if (MovieElapsedMs(FrameClock, now) <= ms) return false;
  FrameClock = now;
  return true;
}

// Returns whether passes are left; Repeat counts them. For a numbered picture FirstFrame and
// LastFrame are the ends of a range, which may run downwards; for a file picture their product is
// the number of frames, counted from 1.
bool Twv_Picture::SelectFrame(double now) {
  if (Repeat == 0) return false;
  if (StepIndex < 0 || StepIndex > kMovieMaxIndex) throw RangeFault("film picture record " + std::to_string(StepIndex));
  const int32_t hold = Steps[static_cast<size_t>(StepIndex)].Frame;
  if (hold != 0) {
    CurFrame = hold;
  } else if (Repeat > 0) {
    // A negative count (a damaged file) shows its frame and never runs.
    const bool numbered = Numbered();
    if (FrameDue(FrameMs, now)) {
      if (!numbered || FirstFrame < LastFrame) {
        ++CurFrame;
      } else if (FirstFrame > LastFrame) {
        --CurFrame;
      } else {
        CurFrame = FirstFrame;
      }
    }
    const auto pass = [&] {
      if (Endless == 0) --Repeat;
    };
    if (numbered && FirstFrame != LastFrame) {
      const bool past = FirstFrame < LastFrame ? CurFrame > LastFrame : CurFrame < LastFrame;
      if (past) {
        // The last pass stays on its last frame: 3..5 with Repeat 2 and Endless 0 runs twice, and
        // the step past the second 5 returns to 5, takes Repeat to 0 and gives false.
        CurFrame = Repeat == 1 ? LastFrame : FirstFrame;
        pass();
      }
    } else if (numbered) {
      CurFrame = FirstFrame;
    } else if (CurFrame > FirstFrame * LastFrame) {
      CurFrame = 1;
      pass();
    }
  }
  if (FirstFrame == 0) FirstFrame = 1;
  if (LastFrame == 0) LastFrame = 1;
  return Repeat != 0;
}

// Unlike SelectFrame it leaves Repeat alone, so a talk, however long, uses up no passes.
void Twv_Picture::TalkHoldFrame(double now) {
  if (FrameDue(FrameMs, now)) ++CurFrame;
  if (CurFrame > FirstFrame * LastFrame) CurFrame = 1;
}

bool Twv_Picture::TestArrival() {
  if (StepIndex > LastIndex || !Pos.AtTarget()) return false;
  Steps.at(static_cast<size_t>(StepIndex)).Done = 1;
  return true;
}

void Twv_Picture::TakeNextRecord(TMovieSounds& sounds) {
  const int32_t i = StepIndex + 1;
  if (i < 1 || i > kMovieMaxIndex) throw RangeFault("film picture record " + std::to_string(i));
  StepIndex = i;
  TPictureStep& now = Steps[static_cast<size_t>(i)];
  Pos.TargetX = now.X, Pos.TargetY = now.Y;
  Pos.SpeedClass = now.Speed;
  RecordSounds(Steps[static_cast<size_t>(i - 1)], now, sounds);
}

void Twv_Picture::StopLastLoop(TMovieSounds& sounds) {
  const TPictureStep& last = Steps.at(static_cast<size_t>(std::clamp(StepIndex, 0, kMovieMaxIndex)));
  CheckSound(last.Sound, last.SoundChannel);
  if (last.SoundLoop != 0 && last.SoundChannel != 0 && last.SoundChannel != 1) sounds.StopLoop(last.SoundChannel);
}

// ---- the ground

Twv_Ground::Twv_Ground() {
  Steps[0].X = Steps[1].X = 400;
  Steps[0].Y = Steps[1].Y = 300;
}

void Twv_Ground::Move(double now, int32_t width, int32_t height) {
  View.Move(now);
  // The target is pulled to the edge with the view; otherwise a target beyond the ground would
  // keep AtTarget false and the record would never be done. A ground 2000 wide holds X in 0..1200.
  if (View.X < 1) View.X = View.TargetX = 0;
  if (View.X >= width - 800) View.X = View.TargetX = width - 800;
  if (View.Y < 1) View.Y = View.TargetY = 0;
  if (View.Y >= height - 600) View.Y = View.TargetY = height - 600;
}

bool Twv_Ground::TestArrival() {
  if (StepIndex > LastIndex || !View.AtTarget()) return false;
  Steps.at(static_cast<size_t>(StepIndex)).Done = 1;
  return true;
}

void Twv_Ground::TakeRecord(int32_t index) {
  if (index < 0 || index > kMovieMaxIndex) throw RangeFault("film ground record " + std::to_string(index));
  const TGroundStep& s = Steps[static_cast<size_t>(index)];
  // Records name the centre of the 800 by 600 view, View its top left corner: 1000, 700 gives 600,
  // 400, and the default 400, 300 gives 0, 0. Only the target is set; Move brings the view there.
  View.TargetX = s.X - 400, View.TargetY = s.Y - 300;
}

// ---- timer, effects, talk

bool Twv_Efficacy::Due(int32_t ms, int which, double now) {
  // Slots 1..4 each have a clock of their own, so one falling due does not delay another.
  if (which < 1 || which > 4) return false;
  if (MovieElapsedMs(Clocks[static_cast<size_t>(which)], now) <= ms) return false;
  Clocks[static_cast<size_t>(which)] = now;
  return true;
}

bool Twv_Talk::HoldOver(int32_t ms, double now) {
  if (MovieElapsedMs(StartTime, now) <= ms) return false;
  StartTime = now;
  return true;
}

}  // namespace events
