#include "sample_motions.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/table_format.h"
#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/wave_writer.h"

namespace mkdata {

namespace {

constexpr int32_t kLightFrames = 4;
constexpr uint32_t kRate = 22050;

// One step of the facing's way on the diamond grid (y at half scale); the
// facings turn as the grid's do: 0 up, 2 left, 4 down, 6 right.
TPoint Along(int32_t facing, int32_t distance) {
  static constexpr std::array<TPoint, 8> kWays = {
      {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}}};
  const TPoint w = kWays[static_cast<size_t>(facing % 8)];
  return {w.X * distance, w.Y * distance / 2};
}

// A burst that grows over its frames, drawn additively (dark corner not 0).
Canvas BurstFrame(int32_t frame) {
  Canvas c(48, 48);
  c.Fill(0, 0, 48, 48, {8, 8, 8});
  c.Disc(24, 24, 6 + 5 * frame, {250, 200, 90});
  c.Disc(24, 24, 3 + 3 * frame, {255, 250, 220});
  return c;
}

std::vector<uint8_t> StrikeWave() {
  constexpr uint32_t kFrames = kRate / 8;
  std::vector<int16_t> tone = testkit::ToneSamples(kFrames, 1, kRate, 180.0, 9000);
  for (uint32_t i = 0; i < kFrames; ++i) tone[i] = int16_t(tone[i] * int32_t(kFrames - i) / int32_t(kFrames));
  return testkit::WritePcmWave(1, kRate, 16, testkit::Pcm16Bytes(tone));
}

}  // namespace

testkit::TableRow BasicAttackSkill() {
  testkit::TableRow row(gamedb::kSkillFormat,
                        {{gamedb::SkillOffset::Id, kBasicAttackSkill}, {gamedb::SkillOffset::Word120, kBasicAttackMotion}});
  row.Text(gamedb::SkillOffset::Name, base::Big5Text("普通攻擊"));
  return row;
}

testkit::MotionDesc BasicAttackMotion() {
  testkit::MotionDesc m;
  m.Id = kBasicAttackMotion;
  m.ApproachStyle = 0;
  m.ReturnStyle = 0;
  m.ImpactTime = 200;
  m.HitTrigger = 2;  // the strike lands with step 2
  // Points around the target, on the attacker's side: the striking point, a
  // lunge, back to the striking point.
  const int32_t distances[3] = {-120, -60, -120};
  // Pose 6 turns to the walking row of the facing, which the sample figures have.
  for (int32_t s = 0; s < 3; ++s) m.Steps.push_back({6, 0, 0.5, 150});
  for (int32_t f = 0; f < 8; ++f)
    for (int32_t d : distances) m.PathOffsets[static_cast<size_t>(f)].push_back(Along(f, d));
  testkit::MotionLightDesc burst;
  burst.Picture = kStrikeLight;
  for (int32_t f = 0; f < 8; ++f) burst.Paths[static_cast<size_t>(f)] = {Along(f, 0)};  // on the target
  burst.FrameTime = 60;
  burst.CapFrame = kLightFrames;
  burst.FirstFrame = 1;
  burst.LastFrame = kLightFrames;
  burst.Trigger = 2;
  burst.AnimMode = 3;
  burst.Kind = 0;
  m.Lights = {burst};
  m.HitMarks = {0, 1};
  m.Sounds = {{kStrikeSound, 2}};
  m.CameraMode = 0;
  m.WeaponClasses = {0, 1, 1, 1, 1, 1};
  return m;
}

int WriteSampleMotions(const std::filesystem::path& dataDir) {
  SaveFile(dataDir / "Data" / "SkillData.MBTM", testkit::MotionPack(std::vector<testkit::MotionDesc>{BasicAttackMotion()}));
  std::vector<testkit::ArchiveMember> frames;
  for (int32_t f = 1; f <= kLightFrames; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "S%d%.2d.bmp", kStrikeLight, f);
    frames.emplace_back(name, testkit::WriteBmp(BurstFrame(f).Bmp()));
  }
  SaveFile(dataDir / "pic" / "images_a02.Bmg", testkit::WritePictureArchive(frames));
  // Program paths match folders without regard to case: "Sound\" is the
  // sample "sound" folder, and the cries' "data" folder is "Data".
  SaveFile(dataDir / "sound" / "SEB0042.WAV", StrikeWave());
  return 3;
}

}  // namespace mkdata
