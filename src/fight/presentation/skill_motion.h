#pragma once
// The skill motion table (KP_TMotionSkill): every skill, attack and special
// move of a fight is played from one motion record of Data\SkillData.MBTM,
// read once at start-up and kept until the program ends. A pack is the
// records' blobs followed by a directory of 10-byte entries (id, offset,
// size) and the entry count in its last two bytes.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace platform {
class FileSystem;
class ReadOnlyFile;
}  // namespace platform

namespace fight {

// The step-or-time trigger of hits, lights, sounds and camera points: a value
// 1..100 fires once the motion's current step reaches it, any other value once
// that many milliseconds have passed since the phase began.
bool IsStepTrigger(int32_t trigger);
bool TriggerDue(int32_t trigger, int32_t step, int64_t elapsedMs);

inline constexpr int32_t kFacings = 8;
inline constexpr char kMotionPackPath[] = "Data\\SkillData.MBTM";
inline constexpr uint16_t kNoMotion = 0;

// One loaded motion (KP_TMotionInfo_RunTime). Every counted list keeps an
// empty element 0 and has its count + 1 elements, except HitMarks (N4 + 2) and
// PathOffsets (max(N2, N3) + 1 per facing; points past N2 stay the standing
// point). The all-zero record (slot 0) plays as a motion with nothing in it.
struct KP_TMotionInfo_RunTime {
  struct TSoundEntry {
    uint16_t Code = 0;  // first decimal digit the kind, mod 10000 the number
    int32_t Trigger = 0;
    uint8_t Spare = 0;
  };

  uint16_t MotionId = 0;
  uint8_t PoseRule = 0;
  uint8_t ApproachStyle = 0;  // 0 run, 1 leap
  uint8_t ReturnStyle = 0;
  int32_t ImpactTime = 0;
  float ApproachArc = 0, ReturnArc = 0;
  uint8_t Spare = 0;
  uint16_t FollowMotionId = 0;
  int32_t HitTrigger = 0;
  uint8_t HitMode = 0;
  uint8_t HitCount = 0;  // N1
  std::vector<int32_t> HitTriggers = std::vector<int32_t>(1);
  std::vector<uint8_t> HitFlags = std::vector<uint8_t>(1);
  std::vector<uint8_t> StepPoses = std::vector<uint8_t>(1);
  std::vector<uint8_t> StepFrames = std::vector<uint8_t>(1);
  std::array<std::vector<TPoint>, kFacings> PathOffsets{
      std::vector<TPoint>(1), std::vector<TPoint>(1), std::vector<TPoint>(1), std::vector<TPoint>(1),
      std::vector<TPoint>(1), std::vector<TPoint>(1), std::vector<TPoint>(1), std::vector<TPoint>(1)};
  std::vector<double> StepSpeeds = std::vector<double>(1);
  std::vector<int32_t> StepDurations = std::vector<int32_t>(1);
  uint8_t PathPointCount = 0;  // N3
  uint8_t StepCount = 0;       // N2
  uint8_t LightCount = 0;      // N4
  std::vector<int32_t> LightPictures = std::vector<int32_t>(1);
  // [facing][light][point], lights and points numbered from 1.
  std::array<std::vector<std::vector<TPoint>>, kFacings> LightPaths{
      std::vector<std::vector<TPoint>>(1), std::vector<std::vector<TPoint>>(1), std::vector<std::vector<TPoint>>(1),
      std::vector<std::vector<TPoint>>(1), std::vector<std::vector<TPoint>>(1), std::vector<std::vector<TPoint>>(1),
      std::vector<std::vector<TPoint>>(1), std::vector<std::vector<TPoint>>(1)};
  std::vector<uint8_t> LightPathLengths = std::vector<uint8_t>(1);
  std::vector<double> LightSpeeds = std::vector<double>(1);
  std::vector<int32_t> LightFrameTimes = std::vector<int32_t>(1);
  std::vector<uint8_t> LightCapFrames = std::vector<uint8_t>(1);
  std::vector<uint8_t> LightFirstFrames = std::vector<uint8_t>(1);
  std::vector<uint8_t> LightLastFrames = std::vector<uint8_t>(1);
  std::vector<uint8_t> LightLevels = std::vector<uint8_t>(1);
  std::vector<int32_t> LightTriggers = std::vector<int32_t>(1);
  std::vector<uint8_t> LightAnimModes = std::vector<uint8_t>(1);
  std::vector<uint8_t> LightKinds = std::vector<uint8_t>(1);
  std::vector<uint8_t> LightRepeats = std::vector<uint8_t>(1);
  std::vector<uint8_t> LightArcSides = std::vector<uint8_t>(1);
  std::vector<uint8_t> LightVariants = std::vector<uint8_t>(1);
  std::vector<float> LightArcScales = std::vector<float>(1);
  std::vector<uint8_t> HitMarks = std::vector<uint8_t>(2);  // the performer uses the first 1
  std::vector<TSoundEntry> SoundEntries = std::vector<TSoundEntry>(1);
  uint8_t SoundCount = 0;  // N5
  uint8_t CameraMode = 0;
  std::vector<TPoint> CameraPoints = std::vector<TPoint>(1);
  std::vector<double> CameraSpeeds = std::vector<double>(1);
  std::vector<int32_t> CameraTriggers = std::vector<int32_t>(1);
  std::vector<uint8_t> CameraFlags = std::vector<uint8_t>(1);
  uint8_t CameraPointCount = 0;  // N6
  uint8_t ShadowMode = 0;
  std::vector<TPoint> ShadowPoints = std::vector<TPoint>(1);
  std::vector<uint8_t> ShadowSegmentFrom = std::vector<uint8_t>(1);
  std::vector<uint8_t> ShadowSegmentTo = std::vector<uint8_t>(1);
  uint8_t ShadowSegmentCount = 0;  // N8
  uint8_t ShadowPointCount = 0;    // N7
  std::vector<uint8_t> TimedEventKinds = std::vector<uint8_t>(1);
  std::vector<int32_t> TimedEventTriggers = std::vector<int32_t>(1);
  std::vector<int32_t> TimedEventEnds = std::vector<int32_t>(1);
  uint8_t TimedEventCount = 0;                          // N9
  std::array<std::array<uint16_t, 6>, 6> BodySounds{};  // [body class][slot], row and column 0 unused
  std::array<int32_t, 6> BodySoundTriggers{};
  std::array<uint8_t, 6> WeaponClasses{};                 // element k (1..5): allowed with weapon class k
  std::array<std::array<uint16_t, 6>, 5> PlayerVoices{};  // [look class 0..4][slot 1..5]
  std::array<int32_t, 6> PlayerVoiceTriggers{};
  uint8_t MirrorStepFirst = 0, MirrorStepLast = 0;
  uint8_t MirrorLightFirst = 0, MirrorLightLast = 0;
  uint8_t FighterMark = 0;
  std::vector<uint16_t> LightScales = std::vector<uint16_t>(1);  // percent, 0 = 100
};

// Reads one record blob into the record in its stored order; raises
// RangeFault when the blob ends early, leaving what was read in place.
void ReadMotionBlob(std::span<const uint8_t> blob, KP_TMotionInfo_RunTime& record);

class KP_TMotionSkill {
 public:
  KP_TMotionSkill();
  ~KP_TMotionSkill();
  KP_TMotionSkill(const KP_TMotionSkill&) = delete;
  KP_TMotionSkill& operator=(const KP_TMotionSkill&) = delete;

  // Reads the trailer and the directory of the pack at a program path; false
  // (and the file closed) when it cannot be read. Also known as Load.
  bool OpenFile(const platform::FileSystem& files, std::string_view path);
  // Reads every record of the opened pack, then closes it. Also known as Prepare.
  void LoadMotions();
  // The whole pack from memory (tests, fuzzing): OpenFile and LoadMotions in one.
  bool LoadFromBytes(std::span<const uint8_t> pack);

  // The slot of a motion id; 0 when absent.
  uint16_t IndexOfMotion(uint16_t id) const { return IdIndex[id]; }
  // The record in a slot; the empty record (slot 0) for a slot out of range.
  const KP_TMotionInfo_RunTime& Motion(uint32_t slot) const;
  const KP_TMotionInfo_RunTime& MotionOfId(uint16_t id) const { return Motion(IndexOfMotion(id)); }
  // Slots 1..MotionCount hold records.
  uint16_t Count() const { return MotionCount; }

  // Slot 0 is the all-zero record; 1..N in directory order.
  std::vector<KP_TMotionInfo_RunTime> Motions;
  std::vector<uint16_t> IdIndex = std::vector<uint16_t>(65536);
  uint16_t MotionCount = 0;

 private:
  struct TDirectoryEntry {
    uint16_t Id = 0;
    int32_t Offset = 0;
    uint32_t Size = 0;
  };
  bool ReadDirectory(std::span<const uint8_t> trailer, uint64_t fileSize);
  bool ReadBlob(const TDirectoryEntry& entry, std::vector<uint8_t>& blob) const;
  void LoadEntry(size_t i, std::vector<uint8_t>& blob);

  std::vector<TDirectoryEntry> directory_;  // only while loading
  std::unique_ptr<platform::ReadOnlyFile> file_;
  std::span<const uint8_t> bytes_;  // LoadFromBytes
  uint64_t fileSize_ = 0;
};

// The program's one table; nullptr before start-up made it.
KP_TMotionSkill* MotionSkill();
void SetMotionSkill(KP_TMotionSkill* table);
// The program's table as the skill checks read it: its record count and the
// record of a motion id; 0 for both without a table.
uint16_t SkillMotionCount();
uint16_t SkillMotionIndex(uint16_t motionId);

}  // namespace fight
