#pragma once
// Data\SkillData.MBTM from in-memory descriptions: motion record blobs in
// their stored order, whole or cut inside any block, and packs of blobs with a
// directory whose entries may repeat an id or point past the file.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/types.h"

namespace testkit {

struct MotionStepDesc {
  uint8_t Pose = 0, Frame = 0;
  double Speed = 0.5;
  int32_t Duration = 0;
};

struct MotionLightDesc {
  int32_t Picture = 0;
  std::array<std::vector<TPoint>, 8> Paths;  // per facing, the same length for all
  double Speed = 0.5;
  int32_t FrameTime = 100;
  uint8_t CapFrame = 1, FirstFrame = 1, LastFrame = 1, Level = 255;
  int32_t Trigger = 0;
  uint8_t AnimMode = 1, Kind = 0, Repeats = 1, ArcSide = 0, Variant = 0;
  float ArcScale = 0;
  uint16_t Scale = 0;
};

struct MotionSoundDesc {
  uint16_t Code = 0;
  int32_t Trigger = 0;
};

struct MotionCameraDesc {
  TPoint Point;
  double Speed = 0.3;
  int32_t Trigger = 0;
  uint8_t Flag = 0;
};

struct MotionEventDesc {
  uint8_t Kind = 0;
  int32_t Trigger = 0, End = 0;
};

struct MotionDesc {
  uint16_t Id = 1;
  uint8_t PoseRule = 0, ApproachStyle = 0, ReturnStyle = 0;
  int32_t ImpactTime = 0;
  float ApproachArc = 0, ReturnArc = 0;
  uint16_t FollowMotionId = 0;
  int32_t HitTrigger = 0;
  uint8_t HitMode = 0;
  std::vector<std::pair<int32_t, uint8_t>> Hits;  // trigger, flags
  std::vector<MotionStepDesc> Steps;
  // N3; the step count when not given.
  std::optional<uint8_t> PathPointCount;
  // Per facing, one point per step; missing points are written as (0, 0).
  std::array<std::vector<TPoint>, 8> PathOffsets;
  std::vector<MotionLightDesc> Lights;
  std::vector<uint8_t> HitMarks;  // N4 + 1 bytes; zeros when shorter
  std::vector<MotionSoundDesc> Sounds;
  uint8_t CameraMode = 0;
  std::vector<MotionCameraDesc> Cameras;
  uint8_t ShadowMode = 0;
  std::vector<TPoint> ShadowPoints;
  std::vector<std::pair<uint8_t, uint8_t>> ShadowSegments;
  std::vector<MotionEventDesc> Events;
  std::array<std::array<uint16_t, 6>, 6> BodySounds{};
  std::array<int32_t, 6> BodySoundTriggers{};
  std::array<uint8_t, 6> WeaponClasses{};
  std::array<std::array<uint16_t, 6>, 5> PlayerVoices{};
  std::array<int32_t, 6> PlayerVoiceTriggers{};
  uint8_t MirrorStepFirst = 0, MirrorStepLast = 0, MirrorLightFirst = 0, MirrorLightLast = 0, FighterMark = 0;
};

// The blocks of a record blob, in their stored order.
enum class MotionBlock : uint8_t {
  Header,
  Hits,
  Steps,
  PathOffsets,
  Lights,
  HitMarks,
  Sounds,
  Camera,
  Shadow,
  TimedEvents,
  Tail,
  LightScales
};
inline constexpr int MotionBlockCount = 12;

std::vector<uint8_t> MotionBlob(const MotionDesc& motion);
// The blob ending inside the block (at its first byte for a one-byte block).
std::vector<uint8_t> CutMotionBlob(const MotionDesc& motion, MotionBlock block);

struct MotionPackEntry {
  uint16_t Id = 0;
  std::vector<uint8_t> Blob;
  // The directory's offset and size of the entry instead of the blob's own.
  std::optional<int32_t> Offset;
  std::optional<uint32_t> Size;
};

// The blobs one after the other, then the directory and the count.
std::vector<uint8_t> MotionPack(const std::vector<MotionPackEntry>& entries);
std::vector<uint8_t> MotionPack(const std::vector<MotionDesc>& motions);

// A small motion with n steps moving right by 20 px a step, on every facing.
MotionDesc StraightMotion(uint16_t id, int32_t steps);

}  // namespace testkit
