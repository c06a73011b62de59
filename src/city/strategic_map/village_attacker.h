#pragma once
// An attack wave on the strategic map (TVillageAttacker): an army another
// city or an NPC base sends, walking 5/6 map pixel a second from its source
// cell to its target cell, then showing its attack at the target until the
// target's marker shows the fight or 400 frames passed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace actors {
class THuman;
}

namespace city {

// The march speed in map pixels a second (5/6).
inline constexpr double kMarchSpeed = 0.8333333333333334;

// A march's start and end points between two cells given by their top-left
// map pixels: both cell centres, each moved 20 pixels across and 16 up or
// down towards the other end along every axis on which the cells differ.
struct TMarchEnds {
  int32_t StartX = 0, StartY = 0, EndX = 0, EndY = 0;
};
TMarchEnds MarchEnds(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
// The seconds a march between the points takes, rounded half to even.
int32_t MarchSeconds(double dx, double dy);

// True, and the stamp renewed, when more than ms passed since it; a late
// frame therefore never catches up.
bool IntervalPassed(uint32_t ms, uint32_t& stamp, uint32_t now);

// What a wave's figure shows: the figure of an army on the map.
struct TWaveFigure {
  int32_t MapX = 0, MapY = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint8_t Arrived = 1;
  uint8_t Action = 0;
  uint8_t Hovered = 0;
  int32_t ScreenX = 0, ScreenY = 0;
  // The way it walked (0 up .. 7 up-right, as persons face), kept once it
  // stands at its target.
  uint8_t Facing = 4;
  // The person drawn for it, made when it is first drawn.
  std::shared_ptr<actors::THuman> Body;
};

class TVillageAttacker {
 public:
  static constexpr int32_t CentreX = 40, CentreY = 32;
  static constexpr int32_t kWalkAction = 12, kAttackRaise = 8;
  static constexpr int32_t kArrivedFramesMax = 400;

  TVillageAttacker(uint32_t sourceNumber = 0, uint8_t wave = 0) : SourceNumber(sourceNumber), Wave(wave) {}

  // The frame's surroundings: the map shown, the target's marker under
  // attack, the horn, the clock.
  struct TContext {
    bool MapVisible = false;
    std::function<bool(uint32_t target, bool toBase)> TargetAttacked;
    std::function<void()> Horn;
    uint32_t Now = 0;
  };

  // The top-left map pixels of the source and the target cell; with
  // atPosition the wave starts at the given point plus (40, 32) instead.
  void Start(int32_t startX, int32_t startY, int32_t endX, int32_t endY, uint32_t target, int32_t travelTime,
             uint8_t announced, bool atPosition, uint32_t now);
  void Tick(const TContext& context);
  // The screen point of the figure for the view's map origin and the
  // window's view corner on the screen.
  void UpdateScreenPos(int32_t viewScreenX, int32_t viewScreenY, int32_t originX, int32_t originY);
  void Reset();
  // The time left as a duration; empty when the wave is not announced.
  std::string RemainingText() const;
  bool Running() const { return Finished == 0; }
  // Waves started in the process so far: while none was, every wave is
  // finished and idle, and a frame need not visit the thousands of them.
  static uint64_t StartsSoFar() { return startsSoFar_; }

  uint32_t SourceNumber = 0;
  uint8_t Wave = 0;
  uint32_t TargetNumber = 0;
  uint8_t ToBase = 0;
  uint8_t Announced = 0;
  int32_t TravelTime = 0;
  uint8_t Finished = 1;
  uint8_t Idle = 1;
  int32_t CurX = 0, CurY = 0;
  double PosX = 0, PosY = 0;
  int32_t EndX = 0, EndY = 0;
  double Speed = 0;
  int32_t TotalSeconds = 0, ElapsedSeconds = 0;
  int32_t StepCount = 0;
  uint32_t StepStamp = 0;
  int32_t ArrivedFrames = 0;
  int32_t ScreenX = 0, ScreenY = 0;
  TWaveFigure Figure;

 private:
  static inline uint64_t startsSoFar_ = 0;
};

// The waves of each city (1..3 of each array), made at a city's first use:
// a fresh wave and a reset one are alike, so a city no wave has named holds
// none, and the 2,000 cities of the map hold only the few that march.
class TCityWaves {
 public:
  using TWaves = std::array<TVillageAttacker, 4>;
  // The city's waves, made when missing.
  TWaves& operator[](uint32_t city);
  // The city's waves when made; null before.
  TWaves* Find(uint32_t city);
  // The cities whose waves were made, in their numbers' order.
  auto begin() { return waves_.begin(); }
  auto end() { return waves_.end(); }
  auto begin() const { return waves_.begin(); }
  auto end() const { return waves_.end(); }
  size_t Made() const { return waves_.size(); }

 private:
  std::map<uint32_t, TWaves> waves_;
};

}  // namespace city
