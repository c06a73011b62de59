#pragma once
// The small particles of the scene weather: two looks of falling leaves, snow
// flakes, rain drops with a splash, shooting stars, rising steam, rising
// bubbles and the falling drop that brings a new ground item down. Each flies
// from a start point to a target in map pixels, animates through the frames of
// one picture, may sway, and is drawn relative to the view origin.
//
// The step of a flight is the speed times the time since the stamp, and the
// stamp moves only when the animation frame advances: within one frame period
// every update moves the particle by a growing amount. That growing step is
// the motion, not a constant velocity.
#include <array>
#include <cstdint>

#include "base/types.h"

namespace media {

class TQo_CachePicDB;

// What differs between the particle classes.
struct TParticleKind {
  const char* Pictures[4];  // by picture choice; unused entries null
  uint8_t Frames;
  double Speeds[3];  // by speed kind 1..3
  bool Sways;
  uint32_t SwayGate, SwayHold;
  enum class Step : uint8_t { AfterFlight, Rain, Star } FrameStep;
  bool Additive;  // additive at Level, else keyed
  uint8_t Level;
  bool MapView;  // always the map's view origin, even during a cut-scene
};

class TParticle {
 public:
  explicit TParticle(const TParticleKind& Kind) : kind_(Kind) {}

  void Update() { Move(); }
  void Move();
  void Sway();
  void Draw(TQo_CachePicDB& Pictures);
  // The same with the tick count and the view read once for a whole pool:
  // Now no earlier than any stamp, View the one DrawView gives.
  void Update(uint32_t Now) { Move(Now); }
  void Move(uint32_t Now);
  void Sway(uint32_t Now);
  void Draw(TQo_CachePicDB& Pictures, TPoint View, uint32_t Now);
  TPoint DrawView() const;
  bool Sways() const { return kind_.Sways; }
  bool Keyed() const { return !kind_.Additive; }
  // What Draw puts down, the sway stepped first: the picture, its frame and
  // the frame's top-left on the target.
  struct TPlace {
    int32_t Picture;
    int32_t X, Y;
    TRect Source;
  };
  TPlace Place(TPoint View, uint32_t Now);

  uint8_t Active = 0;
  std::array<int32_t, 4> Pictures{-1, -1, -1, -1};
  uint8_t Choice = 0;  // 0-based
  uint8_t Frame = 0;
  uint8_t FrameCount = 0;
  std::array<int32_t, 4> FrameWidth{}, FrameHeight{};
  int32_t X = 0, Y = 0, TargetX = 0, TargetY = 0;
  uint32_t Stamp = 0;
  int32_t FramePeriod = 0;
  int32_t SwayAmplitude = 0;
  uint8_t SpeedKind = 1;
  double Speed = 0;
  uint8_t Landed = 0;
  uint8_t SwayDirection = 1, SwayPhase = 0;
  int32_t SwayOffset = 0;

 protected:
  // Looks the pictures up; the frame size of picture 1 serves all pictures
  // unless each keeps its own.
  void FindPictures(TQo_CachePicDB& Db, bool FrameSizePerPicture);
  void BeginFlight(uint8_t Choice, int32_t X, int32_t Y, int32_t TargetX, int32_t TargetY);
  const TParticleKind& kind_;

 private:
  void FrameStepAfterFlight(uint32_t now);
};

class TLeaf : public TParticle {
 public:
  TLeaf();
  void Start(TQo_CachePicDB& Db);

 protected:
  explicit TLeaf(const TParticleKind& Kind) : TParticle(Kind) {}
};
class TLeaf2 : public TLeaf {
 public:
  TLeaf2();
};
class TSnow : public TParticle {
 public:
  TSnow();
  void Start(TQo_CachePicDB& Db);
};
class TRain : public TParticle {
 public:
  TRain();
  void Start(TQo_CachePicDB& Db);
};
class TStar : public TParticle {
 public:
  TStar();
  void Start(TQo_CachePicDB& Db);
};
class TSteam : public TParticle {
 public:
  TSteam();
  void Start(TQo_CachePicDB& Db);
};
class TBubble : public TParticle {
 public:
  TBubble();
  void Start(TQo_CachePicDB& Db);
};
class TBribe : public TParticle {
 public:
  TBribe(int32_t DropKind, int32_t GroundItem);
  void Start(TQo_CachePicDB& Db, int32_t TargetX, int32_t TargetY);
  int32_t DropKind;
  int32_t GroundItem;
};

}  // namespace media
