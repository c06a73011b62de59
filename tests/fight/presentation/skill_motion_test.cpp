// The skill motion table read from packs the test kit writes: every field in
// its stored order, the directory's edge cases, blobs cut inside each block
// and counts above what the performers use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/presentation/skill_motion.h"
#include "testkit/motion_pack_writer.h"
#include "testkit/test_roots.h"

namespace {

using fight::KP_TMotionSkill;
using testkit::MotionDesc;

// Nearly every field gets a value of its own, so two fields read in the wrong order show up as
// wrong numbers. The cut-blob test uses this record too and expects its 3 steps, so a change to
// the step count has to be made in both tests.
MotionDesc FullMotion() {
  MotionDesc m = testkit::StraightMotion(700, 3);
  m.PoseRule = 4;
  m.ApproachStyle = 1;
  m.ReturnStyle = 0;
  m.ImpactTime = 350;
  m.ApproachArc = 1.5f;
  m.ReturnArc = 0.25f;
  m.FollowMotionId = 701;
  m.HitTrigger = 2;
  m.HitMode = 2;
  m.Hits = {{1, 7}, {250, 9}};
  // Three points, one for each step, replace this facing's path. They come back at indices 1 to 3,
  // so (-5, 6) is read as PathOffsets[3][1]; the negative values check that coordinates keep their
  // sign.
  m.PathOffsets[3] = {{-5, 6}, {7, -8}, {9, 10}};
  testkit::MotionLightDesc light;
  light.Picture = 100045;
  // The x of each point is the facing itself, so a path stored under the wrong facing is noticed:
  // facing 6 must give (6, 1) and (6, 2).
  for (int f = 0; f < 8; ++f) light.Paths[static_cast<size_t>(f)] = {{f, 1}, {f, 2}};
  light.Speed = 0.75;
  light.FrameTime = 40;
  light.CapFrame = 6;
  light.FirstFrame = 2;
  light.LastFrame = 5;
  light.Level = 9;
  light.Trigger = 101;
  light.AnimMode = 3;
  light.Kind = 105;
  light.Repeats = 2;
  light.ArcSide = 1;
  light.Variant = 7;
  light.ArcScale = 0.5f;
  light.Scale = 150;
  // The second light keeps its defaults. It makes the per-light arrays longer than one entry, and
  // its scale of 0 ends the LightScales list checked last in the field test.
  m.Lights = {light, testkit::MotionLightDesc{}};
  m.HitMarks = {0, 1, 0};
  m.Sounds = {{10042, 0}, {40042, 101}};
  m.CameraMode = 2;
  m.Cameras = {{{30, 40}, 0.2, 3, 2}};
  m.ShadowMode = 3;
  m.ShadowPoints = {{1, 2}, {3, 4}};
  m.ShadowSegments = {{1, 2}};
  m.Events = {{1, 5, 900}};
  m.BodySounds[2][3] = 1042;
  m.BodySoundTriggers[3] = 77;
  m.WeaponClasses = {0, 1, 0, 1, 0, 1};
  m.PlayerVoices[4][5] = 1099;
  m.PlayerVoiceTriggers[5] = 88;
  m.MirrorStepFirst = 1;
  m.MirrorStepLast = 2;
  m.MirrorLightFirst = 3;
  m.MirrorLightLast = 4;
  m.FighterMark = 5;
  return m;
}

// The table's lists count from 1 and keep an unused zero entry in front, so n stored items give n
// + 1 elements. The two hits {1, 7} and {250, 9} therefore come back as triggers {0, 1, 250} and
// flags {0, 7, 9}.
TEST(SkillMotionTable, ReadsEveryFieldInItsStoredOrder) {
  KP_TMotionSkill table;
  const std::vector<uint8_t> pack = testkit::MotionPack(std::vector<MotionDesc>{FullMotion()});
  // A failed load or look-up ends the test here, because everything below reads record 1.
  ASSERT_TRUE(table.LoadFromBytes(pack));
  ASSERT_EQ(table.IndexOfMotion(700), 1);
  const auto& m = table.Motion(1);
  EXPECT_EQ(m.MotionId, 700);
  EXPECT_EQ(m.PoseRule, 4);
  EXPECT_EQ(m.ApproachStyle, 1);
  EXPECT_EQ(m.ImpactTime, 350);
  EXPECT_FLOAT_EQ(m.ApproachArc, 1.5f);
  EXPECT_FLOAT_EQ(m.ReturnArc, 0.25f);
  EXPECT_EQ(m.FollowMotionId, 701);
  EXPECT_EQ(m.HitTrigger, 2);
  EXPECT_EQ(m.HitMode, 2);
  EXPECT_EQ(m.HitCount, 2);
  EXPECT_EQ(m.HitTriggers, (std::vector<int32_t>{0, 1, 250}));
  EXPECT_EQ(m.HitFlags, (std::vector<uint8_t>{0, 7, 9}));
  EXPECT_EQ(m.StepCount, 3);
  // FullMotion does not set the step frames, speeds, durations or the path of facing 0; these
  // expectations rest on what StraightMotion(700, 3) fills in and change with it.
  EXPECT_EQ(m.StepFrames, (std::vector<uint8_t>{0, 1, 2, 3}));
  EXPECT_DOUBLE_EQ(m.StepSpeeds[2], 0.5);
  EXPECT_EQ(m.StepDurations[3], 60);
  EXPECT_EQ(m.PathOffsets[0][2], (TPoint{40, 0}));
  EXPECT_EQ(m.PathOffsets[3][1], (TPoint{-5, 6}));
  EXPECT_EQ(m.LightCount, 2);
  EXPECT_EQ(m.LightPictures[1], 100045);
  EXPECT_EQ(m.LightPathLengths[1], 2);
  // The indices are facing, light and point. Facings count from 0 to 7, while lights and points
  // count from 1, so this is the second point of the first light for facing 6.
  EXPECT_EQ(m.LightPaths[6][1][2], (TPoint{6, 2}));
  EXPECT_DOUBLE_EQ(m.LightSpeeds[1], 0.75);
  EXPECT_EQ(m.LightFrameTimes[1], 40);
  EXPECT_EQ(m.LightCapFrames[1], 6);
  EXPECT_EQ(m.LightFirstFrames[1], 2);
  EXPECT_EQ(m.LightLastFrames[1], 5);
  EXPECT_EQ(m.LightLevels[1], 9);
  EXPECT_EQ(m.LightTriggers[1], 101);
  EXPECT_EQ(m.LightAnimModes[1], 3);
  EXPECT_EQ(m.LightKinds[1], 105);
  EXPECT_EQ(m.LightRepeats[1], 2);
  EXPECT_EQ(m.LightArcSides[1], 1);
  EXPECT_EQ(m.LightVariants[1], 7);
  EXPECT_FLOAT_EQ(m.LightArcScales[1], 0.5f);
  EXPECT_EQ(m.HitMarks, (std::vector<uint8_t>{0, 0, 1, 0}));
  EXPECT_EQ(m.SoundCount, 2);
  EXPECT_EQ(m.SoundEntries[2].Code, 40042);
  EXPECT_EQ(m.SoundEntries[2].Trigger, 101);
  EXPECT_EQ(m.CameraMode, 2);
  EXPECT_EQ(m.CameraPoints[1], (TPoint{30, 40}));
  EXPECT_DOUBLE_EQ(m.CameraSpeeds[1], 0.2);
  EXPECT_EQ(m.CameraTriggers[1], 3);
  EXPECT_EQ(m.CameraFlags[1], 2);
  EXPECT_EQ(m.ShadowMode, 3);
  EXPECT_EQ(m.ShadowPoints[2], (TPoint{3, 4}));
  EXPECT_EQ(m.ShadowSegmentTo[1], 2);
  EXPECT_EQ(m.TimedEventEnds[1], 900);
  EXPECT_EQ(m.BodySounds[2][3], 1042);
  EXPECT_EQ(m.BodySoundTriggers[3], 77);
  EXPECT_EQ(m.WeaponClasses[5], 1);
  EXPECT_EQ(m.PlayerVoices[4][5], 1099);
  EXPECT_EQ(m.PlayerVoiceTriggers[5], 88);
  EXPECT_EQ(m.MirrorLightLast, 4);
  EXPECT_EQ(m.FighterMark, 5);
  // The whole list is compared, so the unused front entry and the default second light must both
  // be 0 beside the 150.
  EXPECT_EQ(m.LightScales, (std::vector<uint16_t>{0, 150, 0}));
}

// The four records take indices 1 to 4 in directory order, with ids 5, 5, 6 and 7. Motion() takes
// such an index and MotionOfId() takes the id, which is why the first record with id 5 can still
// be reached as Motion(1).
TEST(SkillMotionTable, DirectoryEdgeCases) {
  MotionDesc first = testkit::StraightMotion(5, 1), second = testkit::StraightMotion(5, 2);
  MotionDesc standing = testkit::StraightMotion(6, 2);
  standing.PathPointCount = 4;  // N3 > N2
  MotionDesc noLights = testkit::StraightMotion(7, 1);
  noLights.HitMarks = {1};
  KP_TMotionSkill table;
  ASSERT_TRUE(table.LoadFromBytes(testkit::MotionPack(std::vector<MotionDesc>{first, second, standing, noLights})));
  // A repeated id loads both records; the index points at the later one.
  EXPECT_EQ(table.IndexOfMotion(5), 2);
  EXPECT_EQ(table.Motion(1).StepCount, 1);
  EXPECT_EQ(table.Motion(2).StepCount, 2);
  // Path points past the stored steps are the standing point.
  const auto& s = table.MotionOfId(6);
  // Four path points and the unused front entry make 5. Points 1 and 2 come from the two stored
  // steps, and points 3 and 4 stay at (0, 0).
  ASSERT_EQ(s.PathOffsets[2].size(), 5u);
  EXPECT_EQ(s.PathOffsets[2][2], (TPoint{40, 0}));
  EXPECT_EQ(s.PathOffsets[2][3], (TPoint{}));
  EXPECT_EQ(s.PathOffsets[2][4], (TPoint{}));
  // No lights still keeps one hit mark.
  EXPECT_EQ(table.MotionOfId(7).HitMarks, (std::vector<uint8_t>{0, 1}));
  // An unknown id plays the empty record.
  EXPECT_EQ(table.IndexOfMotion(999), 0);
  EXPECT_EQ(table.MotionOfId(999).StepCount, 0);
  // The empty record keeps the same shape as a motion without lights: the unused front entry and
  // one hit mark, so index 1 can be read even for an unknown id.
  EXPECT_EQ(table.MotionOfId(999).HitMarks.size(), 2u);
}

// One entry has an oversized length, one starts far past the end and one has a negative offset.
// Each is skipped with one log line, and the load as a whole still succeeds.
TEST(SkillMotionTable, EntriesOutsideTheFileAreSkippedBeforeTheirBlobIsSized) {
  const std::vector<uint8_t> good = testkit::MotionBlob(testkit::StraightMotion(9, 1));
  // A size near 4 GiB would be an allocation failure if the blob were sized first.
  const std::vector<testkit::MotionPackEntry> entries = {
      {3, good, {}, 0xFFFFFFF0u}, {4, good, 1 << 30, {}}, {8, good, -1, {}}, {9, good, {}, {}}};
  KP_TMotionSkill table;
  testkit::LogCapture log;
  ASSERT_TRUE(table.LoadFromBytes(testkit::MotionPack(entries)));
  // Skipped entries still count and keep their place, so the good entry with id 9 is found at
  // index 4, not 1.
  EXPECT_EQ(table.MotionCount, 4);
  for (uint16_t id : {3, 4, 8}) EXPECT_EQ(table.IndexOfMotion(id), 0) << id;
  EXPECT_EQ(table.IndexOfMotion(9), 4);
  EXPECT_EQ(log.Lines().size(), 3u);
}

// An empty directory is a valid pack with no records, while a truncated one or one whose count
// exceeds the file makes the load return false. Either way the table must end up empty and still
// answer look-ups.
TEST(SkillMotionTable, EmptyOrUnreadableDirectories) {
  struct Case {
    const char* name;
    std::vector<uint8_t> pack;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"empty directory", {0, 0}, true},
      {"one byte", {0}, false},
      {"count past the file", {1, 2, 3, 9, 0}, false},
  };
  for (const Case& c : cases) {
    KP_TMotionSkill table;
    EXPECT_EQ(table.LoadFromBytes(c.pack), c.opens) << c.name;
    EXPECT_EQ(table.MotionCount, 0) << c.name;
    // Both ends of the 16-bit id range are asked, since the index look-up must hold for any id
    // even after a failed load.
    for (uint16_t id : {0, 1, 65535}) EXPECT_EQ(table.IndexOfMotion(id), 0) << c.name;
  }
}

// Each pass cuts record 40 inside a different block and puts a whole record 41 behind it. The cut
// costs only its own record: the load returns true, 40 is absent from the id index, and 41 is
// still found at index 2.
TEST(SkillMotionTable, ABlobCutInsideAnyBlockKeepsWhatWasReadAndStaysOutOfTheIndex) {
  MotionDesc m = FullMotion();
  // The id is changed from 700 to match the directory entry that the cut blob is stored under.
  m.Id = 40;
  const std::vector<uint8_t> next = testkit::MotionBlob(testkit::StraightMotion(41, 1));
  for (int b = 0; b < testkit::MotionBlockCount; ++b) {
    const auto block = static_cast<testkit::MotionBlock>(b);
    KP_TMotionSkill table;
    testkit::LogCapture log;
    ASSERT_TRUE(
        table.LoadFromBytes(testkit::MotionPack({{40, testkit::CutMotionBlob(m, block), {}, {}}, {41, next, {}, {}}})));
    EXPECT_EQ(table.IndexOfMotion(40), 0) << "block " << b;
    EXPECT_EQ(table.IndexOfMotion(41), 2) << "block " << b;
    // A cut in the header may come before the id is read, so the id is checked only for cuts in
    // later blocks.
    if (block != testkit::MotionBlock::Header) {
      EXPECT_EQ(table.Motion(1).MotionId, 40) << "block " << b;
    }
    // This comparison relies on the MotionBlock values following the order in which blocks are
    // stored: only a cut after the steps guarantees that all 3 were read.
    if (block > testkit::MotionBlock::Steps) {
      EXPECT_EQ(table.Motion(1).StepCount, 3) << "block " << b;
    }
    EXPECT_EQ(log.Lines().size(), 1u) << "block " << b;
  }
}

// The table has to size its lists by the stored counts. Each expected size is the count plus the
// unused front entry, such as 121 for 120 steps, so a limit applied while loading would fail here.
TEST(SkillMotionTable, CountsAboveTheUsedLimitsLoadWhole) {
  MotionDesc m = testkit::StraightMotion(50, 120);  // steps past 100
  m.Lights.resize(12);                              // lights past 10
  for (auto& light : m.Lights)
    for (auto& facing : light.Paths) facing.assign(3, TPoint{1, 1});
  m.Sounds.resize(60);          // clips past 50
  m.Cameras.resize(25);         // camera points past 20
  m.ShadowPoints.resize(210);   // shadow points past 200
  m.ShadowSegments.resize(30);  // segments past 20
  m.Events.resize(12);          // timed events past 10
  KP_TMotionSkill table;
  ASSERT_TRUE(table.LoadFromBytes(testkit::MotionPack(std::vector<MotionDesc>{m})));
  const auto& r = table.MotionOfId(50);
  EXPECT_EQ(r.StepCount, 120);
  EXPECT_EQ(r.StepPoses.size(), 121u);
  EXPECT_EQ(r.LightCount, 12);
  // This is the last facing and the last light, so it also shows that reading stayed in step
  // through all 12 lights; the 3 points and the front entry make 4.
  EXPECT_EQ(r.LightPaths[7][12].size(), 4u);
  EXPECT_EQ(r.SoundEntries.size(), 61u);
  EXPECT_EQ(r.CameraPoints.size(), 26u);
  EXPECT_EQ(r.ShadowPoints.size(), 211u);
  EXPECT_EQ(r.ShadowSegmentFrom.size(), 31u);
  EXPECT_EQ(r.TimedEventKinds.size(), 13u);
}

TEST(SkillMotionTable, OpensThePackFromTheDataFolder) {
  testkit::TempRoots roots;
  KP_TMotionSkill missing;
  // This must run before the pack is written, as it checks that a missing file makes OpenFile
  // return false.
  EXPECT_FALSE(missing.OpenFile(roots.Files(), fight::kMotionPackPath));
  roots.Write("Data\\SkillData.MBTM", testkit::MotionPack(std::vector<MotionDesc>{testkit::StraightMotion(12, 2)}));
  KP_TMotionSkill table;
  // The path is spelled in lower case although the file was written in mixed case, so the look-up
  // must ignore case. OpenFile and LoadMotions are separate steps here, where LoadFromBytes does
  // the whole job in one call.
  ASSERT_TRUE(table.OpenFile(roots.Files(), "data\\skilldata.mbtm"));
  table.LoadMotions();
  EXPECT_EQ(table.IndexOfMotion(12), 1);
  EXPECT_EQ(table.MotionOfId(12).PathOffsets[0][2], (TPoint{40, 0}));
}

// 1..100 wait for the motion's step; anything else counts milliseconds.
TEST(StepOrTimeTrigger, OneRule) {
  struct Case {
    int32_t trigger, step;
    int64_t elapsed;
    bool due;
  };
  // Trigger 100 at step 99 is not due even after 5000 ms, since it ignores time. Trigger 101
  // ignores the step: at step 200 it is not due after 100 ms, but at step 0 it is due after
  // exactly 101 ms. Triggers of 0 and -20 are due at once.
  const Case cases[] = {
      {0, 0, 0, true},     {1, 0, 5000, false},    {1, 1, 0, true},     {100, 99, 5000, false},
      {100, 100, 0, true}, {101, 200, 100, false}, {101, 0, 101, true}, {-20, 0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fight::TriggerDue(c.trigger, c.step, c.elapsed), c.due)
        << c.trigger << " at step " << c.step << " after " << c.elapsed;
}

}  // namespace
