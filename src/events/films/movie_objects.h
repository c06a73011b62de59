#pragma once
// The objects a film is made of: roles (Twv_Role), pictures (Twv_Picture),
// the ground (Twv_Ground), the step timer (Twv_Crunode), the effect tracks
// (Twv_Efficacy) and the talk lines (Twv_Talk). Their clocks are date-time
// values; every call takes the time it runs at, so tests step it exactly.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/films/movie_script.h"

namespace actors {
class THuman;
}

namespace events {

// (now - since) in whole milliseconds, ties to even.
int64_t MovieElapsedMs(double since, double now);
// Pixels per millisecond and milliseconds between frames of a speed class
// (1..7; any other moves as 4 and has no frame interval).
double MovieMoveSpeed(int32_t speedClass);
int32_t MovieFrameInterval(int32_t speedClass);

// What a record's sounds do; the film gives the real one.
class TMovieSounds {
 public:
  virtual ~TMovieSounds() = default;
  virtual void PlayOnce(int32_t /*entry*/) {}
  // Stops `previous` first; the channel the loop plays on.
  virtual int32_t PlayLooped(int32_t /*entry*/, int32_t /*previous*/) { return 0; }
  virtual void StopLoop(int32_t /*channel*/) {}
};

// A point that moves towards its target at a speed class.
struct TMover {
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  int32_t SpeedClass = 4;
  double MoveClock = 0;
  void SetPos(int32_t x, int32_t y, int32_t tx, int32_t ty) { X = x, Y = y, TargetX = tx, TargetY = ty; }
  bool AtTarget() const { return X == TargetX && Y == TargetY; }
  // One step; the clock always moves on, so a step that rounds to no pixel
  // is lost (at 30 ms frames classes 1 and 2 stand still).
  void Move(double now);
};

// Facing 0..7 towards (tx, ty) by mode (255: along the move). No move keeps
// `current` taken into 0..7, so a remapped (negative) facing maps again.
int32_t MovieFaceTowards(int32_t x, int32_t y, int32_t tx, int32_t ty, int32_t mode, int32_t current);
// The action-dependent facing remap and its frame offset.
int32_t MovieRemapFacing(int32_t shape, int32_t curAction, int32_t facing, uint8_t& frameOffset);

// A "JMA" picture name sliced at its dot: "<set><look:3><row:2><frame:2>.JMA".
// Valid false when the name is too short or a field is not decimal.
struct TJmaName {
  bool Valid = false;
  std::string Set;
  int32_t Look = 0, Row = 0, Frame = 0;
};
TJmaName SliceJmaName(const std::string& picName);

// Where a whole role's shadow goes (15.141's rules), from plain values.
struct TShadowQuery {
  bool Ghost = false, Fading = false;
  int32_t Effect = 0;  // the current record's
  uint8_t PersonKind = 3;
  uint8_t BodyKind = 0;
  int32_t Mode = 0;
  int32_t RoleId = 0;
  int32_t X = 0, Y = 0;  // screen
  // The NPC record's byte at 80 (-1 without a record) and at 93.
  int32_t NpcShadowByte = -1;
  uint8_t NpcLowByte = 0;
  int32_t Size = 10;
  int32_t FrameWord = 0;     // the frame-header word A
  int32_t WeaponShadow = 0;  // for person kind 19: the table's entry
};
struct TShadowPlace {
  enum Kind : uint8_t { None, Cut, Whole } What = None;
  int32_t X = 0, Y = 0;
  bool ClearsFlag = false;
};
TShadowPlace MovieShadow(const TShadowQuery& q);
// The NPC record bytes at 56 and 93 moving a figure down (and its size).
struct TNpcLift {
  int32_t DrawY = 0, Size = 10, EndY = 0;
};
TNpcLift MovieNpcLift(int32_t y, uint8_t byte56, uint8_t byte93);

// A ghost's blend and alpha: ghost mode 1..3 draws blended, additive or
// tinted (1 keyed otherwise), alpha 255..40 for trail entries 0..5.
struct TRoleBlend {
  uint8_t Mode = 1, Alpha = 255;
};
TRoleBlend MovieGhostBlend(int32_t ghostIndex, int32_t ghostMode);

// The seven equipment slots of a role are its person's (the cast copy's);
// its clocks are stamped when a script places it, as a role moves only then.
class Twv_Role {
 public:
  explicit Twv_Role(int kind);
  ~Twv_Role();

  int32_t Shape = 0;
  uint8_t BodyKind = 0;
  std::array<uint8_t, 45> Look{};
  int32_t FrameNo = 0;
  uint8_t CurAction = 0;
  uint8_t HeadLook = 0, BodyLook = 0;
  std::unique_ptr<actors::THuman> Person;
  std::array<uint16_t, 13> EquipOverride{};  // 1..12
  int32_t RoleId = 0;
  TMover Pos;
  std::vector<TRoleStep> Steps = std::vector<TRoleStep>(kMovieMaxIndex + 1);
  std::array<int32_t, 6> TrailX{}, TrailY{};  // 1..5, 1 newest
  int32_t StartStep = 0, StepIndex = 0, LastIndex = 0, Facing = 0;
  uint8_t Arrived = 0;
  double FrameClock = 0, TrailClock = 0;
  int32_t AltFrame = 0, AltMirror = 0;
  int32_t DepthBias = 0;
  uint8_t FrameOffset = 0;

  bool Active(int32_t step) const { return StartStep <= step && step <= StartStep + LastIndex; }
  bool Drawn(int32_t step) const { return StartStep + 1 <= step && step <= StartStep + LastIndex; }
  const TRoleStep& Current() const;
  void Move(double now);
  void RecordTrail(double now);
  bool FrameDue(int32_t ms, double now);
  // The frame of a row of N frames, by the current record's Frame.
  void AdvanceFrame(int32_t frames, double now);
  // True when it arrived now (counts as finished for the step).
  bool TestArrival();
  // The next record. `beforeSound` runs after a move record is taken and
  // before its sound starts (the main role's pause); a last record runs
  // neither.
  void TakeNextRecord(TMovieSounds& sounds, const std::function<void()>& beforeSound = {});
  void SetLookDigits(int64_t number, int group);
};

class Twv_Picture {
 public:
  Twv_Picture();

  std::string PicName = "L10058";
  int32_t PicIndex = 0;
  TMover Pos;
  int32_t Width = 140, Height = 180;
  int32_t FirstFrame = 1, LastFrame = 1;
  std::vector<TPictureStep> Steps = std::vector<TPictureStep>(kMovieMaxIndex + 1);
  int32_t StartStep = 0, StepIndex = 0, LastIndex = 0;
  int32_t FrameMs = 200, CurFrame = 1, Alpha = 255, Repeat = 0;
  int32_t ColourKey = 0;
  double FrameClock = 0;
  int32_t DepthBias = 0;
  int32_t Number = 0;
  uint8_t Endless = 0;
  bool Additive = false;  // the frame picture's top-left pixel is not black

  bool Active(int32_t step) const { return StartStep <= step && step <= StartStep + LastIndex; }
  bool Drawn(int32_t step) const { return StartStep + 1 <= step && step <= StartStep + LastIndex; }
  bool Numbered() const;  // no "."
  std::string Extension() const;
  std::string Prefix() const;
  bool FrameDue(int32_t ms, double now);
  // The frame selection of a draw; false when nothing is shown (Repeat 0).
  bool SelectFrame(double now);
  // During a talk hold.
  void TalkHoldFrame(double now);
  bool TestArrival();
  void TakeNextRecord(TMovieSounds& sounds);
  // At the end of its last step: the last record's loop stops.
  void StopLastLoop(TMovieSounds& sounds);
};

class Twv_Ground {
 public:
  std::string GroundName = "50041";
  int32_t PicIndex = -1;
  TMover View;  // X, Y: the view origin
  std::vector<TGroundStep> Steps = std::vector<TGroundStep>(kMovieMaxIndex + 1);
  int32_t StartStep = 0, StepIndex = 0, LastIndex = 0;

  Twv_Ground();
  bool Active(int32_t step) const { return StartStep <= step && step <= StartStep + LastIndex; }
  // One scroll step, then clamped to a ground of that size.
  void Move(double now, int32_t width, int32_t height);
  bool TestArrival();
  void TakeRecord(int32_t index);
};

struct Twv_Crunode {
  std::vector<int32_t> Durations = {0};
  double Clock = 0;
  bool Elapsed(int32_t ms, double now) const { return MovieElapsedMs(Clock, now) > ms; }
};

struct Twv_Efficacy {
  std::vector<TStepEffect> Steps = {TStepEffect{}};
  std::array<double, 5> Clocks{};  // 1..4
  bool Due(int32_t ms, int which, double now);
};

struct Twv_Talk {
  int32_t SpeakerNpcId = 10001, TalkId = 10001, TalkStep = 0, HoldMs = 0;
  uint8_t Done = 0;
  bool Shown = false;
  double StartTime = 0;
  bool HoldOver(int32_t ms, double now);
};

}  // namespace events
