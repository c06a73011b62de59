#pragma once
// Writes cut-scene scripts (".sty") from in-memory descriptions, every
// section at its place. Counts follow the lists unless a field is given, so
// hostile files come from plain values: counts beyond their tables, a header
// that promises more than follows. The written file names where sections
// start, so a test can cut it anywhere.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct StyRoleStep {
  int32_t FaceMode = 255, X = 0, Y = 0, Speed = 4, Action = 0, Frame = 0, Effect = 0, Sound = 0;
  uint8_t SoundLoop = 0;
  int32_t SoundChannel = 0;
};

struct StyRole {
  int32_t RoleId = 0, StartStep = 0, Facing = 4;
  std::vector<StyRoleStep> Steps;  // LastIndex = size - 1
  std::optional<int32_t> LastIndexField;
  int32_t DepthBias = 0;  // written for extra roles only
};

struct StyPictureStep {
  int32_t X = 0, Y = 0, Speed = 4, Frame = 0, Sound = 0;
  uint8_t SoundLoop = 0;
  uint16_t ScalePct = 100;
  uint8_t Mirror = 0;
};

struct StyPicture {
  std::string Name;  // up to 17 bytes
  int32_t StartStep = 0, ColourKey = 0, Alpha = 255, FirstFrame = 1, LastFrame = 1, FrameMs = 200, Repeat = 255;
  std::vector<StyPictureStep> Steps;
  int32_t DepthBias = 0;
};

struct StyGroundStep {
  int32_t X = 400, Y = 300, Speed = 4;
};

struct StyGround {
  std::string Name;  // up to 13 bytes
  int32_t StartStep = 0;
  std::vector<StyGroundStep> Steps;
};

struct StyEffect {
  uint8_t ScreenMode = 6, ShakeA = 0, ShakeB = 0;
  int32_t Music = 0;
  uint8_t TintAlpha = 0, TintRed = 0, TintGreen = 0, TintBlue = 0;
};

struct StyTalk {
  int32_t SpeakerNpcId = 0, TalkId = 0, TalkStep = 0, HoldMs = 0;
};

struct StyScript {
  uint8_t ScriptKind = 1;
  std::optional<StyRole> MainRole;
  std::vector<StyRole> ExtraRoles;
  std::vector<StyPicture> Pictures;
  std::optional<StyGround> Ground;
  // One entry per step 0..LastStep; the timeline section is written when
  // there are two or more (LastStep > 0). Effects default to mode 6.
  std::vector<int32_t> StepMs;
  std::vector<StyEffect> Effects;
  std::vector<StyTalk> Talks;  // records 0..TalkLast, written when 2 or more
  std::vector<std::string> StepGroundNames;
  std::vector<std::array<uint16_t, 12>> Equip;
  // In place of the counts the lists give.
  std::optional<int32_t> ExtraRoleCountField, PictureCountField, TalkLastField, LastStepField;
};

struct StyWritten {
  std::vector<uint8_t> Bytes;
  std::vector<std::size_t> ExtraRoleStarts;  // where each extra role begins
  std::size_t AfterReserved = 0;             // the end of the two reserved words
};

StyWritten WriteSty(const StyScript& script);

}  // namespace testkit
