#pragma once
// The cut-scene script file ("sty\<name>.sty") as bytes: read front to back
// in one pass, little-endian, no padding. A read past the end or a count
// beyond its table ends the read at that point; what was whole before stays.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace events {

inline constexpr int kMovieExtraRoles = 20, kMoviePictures = 30, kMovieTalkLines = 100, kMovieMaxIndex = 255;

// 45 bytes.
struct TRoleStep {
  int32_t FaceMode = 0, X = 0, Y = 0;
  uint8_t Done = 0;
  int32_t Speed = 0, Action = 0, Reserved1 = 0, Frame = 0, Effect = 0, Sound = 0;
  uint8_t SoundLoop = 0;
  int32_t SoundChannel = 0;
  std::array<uint8_t, 3> Reserved2{};
};

// 33 bytes.
struct TPictureStep {
  int32_t X = 0, Y = 0;
  uint8_t Done = 0;
  int32_t Speed = 0, Frame = 0, Sound = 0;
  uint8_t SoundLoop = 0;
  int32_t SoundChannel = 0;
  uint16_t ScalePct = 0;
  uint8_t Mirror = 0;
  std::array<uint8_t, 4> Reserved{};
};

// 33 bytes: the ground point shown at the screen centre.
struct TGroundStep {
  int32_t X = 0, Y = 0;
  uint8_t Done = 0;
  int32_t Speed = 0;
  std::array<uint8_t, 20> Reserved{};
};

// 11 bytes, one per timeline step.
struct TStepEffect {
  uint8_t ScreenMode = 0, ShakeA = 0, ShakeB = 0;
  int32_t Music = 0;
  uint8_t TintAlpha = 0, TintRed = 0, TintGreen = 0, TintBlue = 0;
};

struct TStyRole {
  int32_t RoleId = 0, StartStep = 0, LastIndex = 0, Facing = 0;
  std::vector<TRoleStep> Steps;
  int32_t DepthBias = 0;  // extra roles only
};

struct TStyPicture {
  std::string PicName;
  int32_t StartStep = 0, LastIndex = 0, ColourKey = 0, Alpha = 255, FirstFrame = 1, LastFrame = 1, FrameMs = 200,
          Repeat = 0;
  std::vector<TPictureStep> Steps;
  int32_t DepthBias = 0;
};

struct TStyGround {
  std::string GroundName;
  int32_t StartStep = 0, LastIndex = 0;
  std::vector<TGroundStep> Steps;
};

struct TStyTalk {
  int32_t SpeakerNpcId = 0, TalkId = 0, TalkStep = 0, HoldMs = 0;
};

struct TStyScript {
  bool HeaderRead = false;
  uint8_t ScriptKind = 1;
  int32_t HasMainRole = 0, ExtraRoleCount = 0, PictureCount = 0, HasGround = 0, TalkLast = 0, LastStep = 0;
  std::optional<TStyRole> MainRole;
  std::vector<TStyRole> ExtraRoles;  // whole roles, in file order
  std::vector<TStyPicture> Pictures;
  std::optional<TStyGround> Ground;
  bool TimelineRead = false;
  std::vector<int32_t> StepMs;
  std::vector<TStepEffect> Effects;
  std::vector<TStyTalk> Talks;  // records 0..TalkLast
  std::vector<std::string> StepGroundNames;
  std::vector<std::array<uint16_t, 12>> EquipOverrides;  // words 1..12 at 0..11
  // The read reached its end without a fault.
  bool Complete = false;
  // Where it stopped, for the log.
  std::string CutAt;
};

TStyScript ReadStyScript(std::span<const uint8_t> bytes);

}  // namespace events
