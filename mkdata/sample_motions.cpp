#include "sample_motions.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/skill_rows.h"
#include "testkit/wave_writer.h"

namespace mkdata {

namespace {

constexpr int32_t kLightFrames = 4;
constexpr uint32_t kSampleMotionsRate = 22050;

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

// A white-gold flash that swells and fades, or a ring that opens.
// An added flash keeps a dark ground (adding it changes nothing); a flash drawn
// keyed leaves its ground transparent, or it covers what lies behind it.
Canvas FlashFrame(int32_t frame, int32_t frames, bool ring, bool keyed) {
  Canvas c(64, 64);
  if (!keyed) c.Fill(0, 0, 64, 64, {8, 8, 8});
  const int32_t r = 4 + 26 * frame / frames;
  const Rgb glow = Mix({255, 250, 220}, {120, 60, 20}, frame, frames);
  c.Disc(32, 32, r, glow);
  if (ring && r > 6) c.Disc(32, 32, r - 4, {8, 8, 8});
  return c;
}

std::vector<uint8_t> KillWave() {
  constexpr uint32_t kFrames = kSampleMotionsRate / 4;
  std::vector<int16_t> tone = testkit::ToneSamples(kFrames, 1, kSampleMotionsRate, 90.0, 12000);
  for (uint32_t i = 0; i < kFrames; ++i) tone[i] = int16_t(tone[i] * int32_t(kFrames - i) / int32_t(kFrames));
  return testkit::WritePcmWave(1, kSampleMotionsRate, 16, testkit::Pcm16Bytes(tone));
}

std::vector<uint8_t> StrikeWave() {
  constexpr uint32_t kFrames = kSampleMotionsRate / 8;
  std::vector<int16_t> tone = testkit::ToneSamples(kFrames, 1, kSampleMotionsRate, 180.0, 9000);
  for (uint32_t i = 0; i < kFrames; ++i) tone[i] = int16_t(tone[i] * int32_t(kFrames - i) / int32_t(kFrames));
  return testkit::WritePcmWave(1, kSampleMotionsRate, 16, testkit::Pcm16Bytes(tone));
}

}  // namespace

testkit::TableRow BasicAttackSkill() {
  testkit::TableRow row(gamedb::kSkillFormat, {{gamedb::SkillOffset::Id, kBasicAttackSkill},
                                               {gamedb::SkillOffset::Word120, kBasicAttackMotion}});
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

testkit::TableRow TripleStrikeSkill() {
  testkit::TableRow row(gamedb::kSkillFormat, {{gamedb::SkillOffset::Id, kTripleStrikeSkill},
                                               {gamedb::SkillOffset::Category, 1},
                                               {gamedb::SkillOffset::Word100, kTripleStrikeIcon},
                                               {gamedb::SkillOffset::Word120, kTripleStrikeMotion}});
  row.Text(gamedb::SkillOffset::Name, base::Big5Text("三連擊"));
  return row;
}

testkit::TableRow HealSkill() {
  testkit::TableRow row = testkit::SkillRow({.Id = kHealSkill,
                                             .NameUtf8 = "治療術",
                                             .Kind = 6,
                                             .Family = kHealFamily,
                                             .Icon = kHealIcon,
                                             .Cost = kHealCost,
                                             .MaxLevel = 10,
                                             .DescriptionUtf8 = "恢復一名夥伴的生命"});
  row.Set(gamedb::SkillOffset::Word120, kBasicAttackMotion);
  // It heals the own side: in a fight it is aimed at allies only.
  row.Set(gamedb::SkillOffset::TargetKind, 1);
  return row;
}

testkit::MotionDesc TripleStrikeMotion() {
  testkit::MotionDesc m = BasicAttackMotion();
  m.Id = kTripleStrikeMotion;
  m.HitMode = 1;  // the numbers spread sideways
  m.Hits.clear();
  for (uint8_t percent : kTripleStrikePercents) m.Hits.push_back({2, percent});
  // The special skill's cut-in: the role rushes across over the banner.
  testkit::MotionLightDesc cutIn;
  cutIn.Picture = kCutInLight;
  for (int32_t f = 0; f < 8; ++f) cutIn.Paths[static_cast<size_t>(f)] = {Along(f, 0)};
  cutIn.FrameTime = kCutInFrameMs;
  cutIn.LastFrame = kCutInFrames;
  cutIn.Trigger = 1;
  m.Lights.push_back(cutIn);
  // The close-up camera rides with the role to the strike, then holds on the target.
  m.Cameras = {{.Point = {0, 0}, .Trigger = 2, .Flag = 1}, {.Point = {0, 0}, .Trigger = 3, .Flag = 2}};
  return m;
}

std::vector<testkit::TableRow> CounterRoundSkills() {
  namespace SkillOff = gamedb::SkillOffset;
  const auto row = [](uint16_t id, const char* nameUtf8, uint8_t status, uint8_t shown) {
    testkit::TableRow r(gamedb::kSkillFormat, {{SkillOff::Id, id},
                                               {SkillOff::Category, 1},
                                               {SkillOff::Byte52, status},
                                               {SkillOff::Byte106, shown},
                                               {SkillOff::Word120, kBasicAttackMotion}});
    r.Text(SkillOff::Name, base::Big5Text(nameUtf8));
    return r;
  };
  return {row(kPoisonStrikeSkill, "毒擊", kPoisonKind, 1), row(kCounterStanceSkill, "反擊架勢", kCounterStanceKind, 0),
          row(kPoisonMistSkill, "毒霧", kPoisonKind, 0)};
}

testkit::MotionDesc CounterMotion() {
  testkit::MotionDesc m;
  m.Id = kCounterMotion;
  m.ApproachStyle = 0;
  m.ReturnStyle = 0;
  m.ImpactTime = 200;
  m.HitTrigger = 1;
  // Thrown back from its own point and back again.
  const int32_t distances[3] = {0, -40, 0};
  for (int32_t s = 0; s < 3; ++s) m.Steps.push_back({6, 0, 0.5, 150});
  for (int32_t f = 0; f < 8; ++f)
    for (int32_t d : distances) m.PathOffsets[static_cast<size_t>(f)].push_back(Along(f, d));
  m.CameraMode = 0;
  m.WeaponClasses = {0, 1, 1, 1, 1, 1};
  return m;
}

int WriteSampleMotions(const std::filesystem::path& dataDir) {
  SaveFile(dataDir / "Data" / "SkillData.MBTM", testkit::MotionPack(std::vector<testkit::MotionDesc>{
                                                    BasicAttackMotion(), TripleStrikeMotion(), CounterMotion()}));
  std::vector<testkit::ArchiveMember> frames;
  for (int32_t f = 1; f <= kLightFrames; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "S%d%.2d.bmp", kStrikeLight, f);
    frames.emplace_back(name, testkit::WriteBmp(BurstFrame(f).Bmp()));
  }
  for (const auto& [prefix, count, ring] :
       {std::tuple{"S10557", kKillFlashFrames, false}, std::tuple{"S10130", kKillFlashFrames, false},
        std::tuple{"S10136", kKillMarkFrames, true}})
    for (int32_t f = 1; f <= count; ++f) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%.2d.bmp", prefix, f);
      // S10130 is drawn keyed, the others added.
      const bool keyed = std::string_view(prefix) == "S10130";
      frames.emplace_back(name, testkit::WriteBmp(FlashFrame(f, count, ring, keyed).Bmp()));
    }
  SaveFile(dataDir / "pic" / "images_a02.Bmg", testkit::WritePictureArchive(frames));
  // Program paths match folders without regard to case: "Sound\" is the
  // sample "sound" folder, and the cries' "data" folder is "Data".
  SaveFile(dataDir / "sound" / "SEB0042.WAV", StrikeWave());
  SaveFile(dataDir / "sound" / "Seb0052.wav", KillWave());
  return 4;
}

}  // namespace mkdata
