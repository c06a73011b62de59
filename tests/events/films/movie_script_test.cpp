// The cut-scene script reader over files the test kit writes: each section
// where the header says, and a cut or a count beyond its table keeping what
// was whole before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "events/films/movie_script.h"
#include "testkit/sty_writer.h"

namespace {

using events::ReadStyScript;
using events::TStyScript;

// The coordinates and action count up with the record, so a checked value tells which record was
// read: record 2 has X 102, Y 202 and action 18. A reader that slips by one record gives a
// different number.
testkit::StyRole RoleOf(int32_t id, int32_t records, int32_t bias = 0) {
  testkit::StyRole r;
  r.RoleId = id;
  r.StartStep = 1;
  for (int32_t i = 0; i < records; ++i) r.Steps.push_back({255, 100 + i, 200 + i, 3, 16 + i});
  r.DepthBias = bias;
  return r;
}

// Every section, the optional ones included.
testkit::StyScript Full() {
  testkit::StyScript s;
  s.ScriptKind = 2;
  s.MainRole = RoleOf(1, 3);
  // The roles have 2, 1 and 4 records, so the place of each next role depends on the length of the
  // one before it. The biases differ too, one of them negative, to catch a lost sign or a value
  // taken from a neighbour.
  s.ExtraRoles = {RoleOf(10001, 2, -5), RoleOf(99901, 1, 7), RoleOf(20002, 4, 40)};
  testkit::StyPicture fire{"Fire", 1, 0, 255, 1, 4, 100, 255, {{400, 300}, {420, 300}}, 3};
  s.Pictures = {fire};
  s.Ground = testkit::StyGround{"Meadow", 0, {{400, 300}, {900, 300}}};
  s.StepMs = {0, 500, 250};
  s.Effects = {{1}, {6, 1, 0, 17}, {2, 0, 0, 0, 0, 10, 20, 30}};
  s.Talks = {{1, 2, 3, 4}, {20002, 501, 1, 800}};
  s.StepGroundNames = {"Meadow", "Map10001"};
  s.Equip = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, {0, 1}};
  return s;
}

TEST(MovieScript, EverySectionAtItsPlace) {
  const TStyScript s = ReadStyScript(testkit::WriteSty(Full()).Bytes);
  // This assertion stops the test when the load was cut, before the indexed checks below could
  // reach past a short list. The message then names the section where reading ended.
  ASSERT_TRUE(s.Complete) << s.CutAt;
  EXPECT_EQ(s.ScriptKind, 2);
  ASSERT_TRUE(s.MainRole);
  // LastIndex is the index of the last record, not a count: three records give 2.
  EXPECT_EQ(s.MainRole->LastIndex, 2);
  EXPECT_EQ(s.MainRole->Steps[2].X, 102);
  EXPECT_EQ(s.MainRole->Steps[2].Action, 18);
  ASSERT_EQ(s.ExtraRoles.size(), 3u);
  EXPECT_EQ(s.ExtraRoles[0].DepthBias, -5);
  EXPECT_EQ(s.ExtraRoles[1].RoleId, 99901);
  EXPECT_EQ(s.ExtraRoles[2].DepthBias, 40);
  // The last record of the last and longest role, 200 + 3, is right only if the roles before it
  // were passed over by their exact lengths.
  EXPECT_EQ(s.ExtraRoles[2].Steps[3].Y, 203);
  ASSERT_EQ(s.Pictures.size(), 1u);
  EXPECT_EQ(s.Pictures[0].PicName, "Fire");
  EXPECT_EQ(s.Pictures[0].LastFrame, 4);
  EXPECT_EQ(s.Pictures[0].Steps[1].X, 420);
  EXPECT_EQ(s.Pictures[0].Steps[0].ScalePct, 100);
  EXPECT_EQ(s.Pictures[0].DepthBias, 3);
  ASSERT_TRUE(s.Ground);
  EXPECT_EQ(s.Ground->GroundName, "Meadow");
  EXPECT_EQ(s.Ground->Steps[1].X, 900);
  EXPECT_EQ(s.StepMs, (std::vector<int32_t>{0, 500, 250}));
  ASSERT_EQ(s.Effects.size(), 3u);
  EXPECT_EQ(s.Effects[1].ShakeA, 1);
  EXPECT_EQ(s.Effects[1].Music, 17);
  EXPECT_EQ(s.Effects[2].TintBlue, 30);
  ASSERT_EQ(s.Talks.size(), 2u);
  EXPECT_EQ(s.Talks[1].TalkId, 501);
  EXPECT_EQ(s.Talks[1].HoldMs, 800);
  EXPECT_EQ(s.StepGroundNames, (std::vector<std::string>{"Meadow", "Map10001"}));
  ASSERT_EQ(s.EquipOverrides.size(), 3u);
  // Indexes start at 0, so word 6 of the row 1 to 12 is 7.
  EXPECT_EQ(s.EquipOverrides[0][6], 7);
  EXPECT_EQ(s.EquipOverrides[2][1], 1);
}

// Files that differ from the full one in one place, and what the reader
// makes of each.
struct Case {
  const char* name;
  // A function rather than ready bytes, so each file is built inside the loop, under the trace
  // that names its case.
  std::function<std::vector<uint8_t>()> bytes;
  // Returns nothing, as the ASSERT macros require. A failed ASSERT leaves only this function, and
  // the loop goes on to the next case.
  std::function<void(const TStyScript&)> check;
};

std::vector<uint8_t> Written(const testkit::StyScript& s) { return testkit::WriteSty(s).Bytes; }

TEST(MovieScript, TableOfFiles) {
  const std::vector<Case> cases = {
      {"no main role: the extra roles follow the header",
       [] {
         testkit::StyScript s = Full();
         s.MainRole.reset();
         return Written(s);
       },
       [](const TStyScript& s) {
         EXPECT_TRUE(s.Complete);
         EXPECT_FALSE(s.MainRole);
         ASSERT_EQ(s.ExtraRoles.size(), 3u);
         // The first extra role's own id shows that reading went on at the right byte with the
         // main role gone.
         EXPECT_EQ(s.ExtraRoles[0].RoleId, 10001);
       }},
      {"TalkLast 0 reads no talk record",
       [] {
         testkit::StyScript s = Full();
         // The stored number is the last index, so one line gives TalkLast 0, where the two lines
         // of the full script give 1.
         s.Talks = {{1, 2, 3, 4}};
         return Written(s);
       },
       [](const TStyScript& s) {
         EXPECT_TRUE(s.Complete);
         EXPECT_EQ(s.TalkLast, 0);
         EXPECT_TRUE(s.Talks.empty());
         EXPECT_EQ(s.StepGroundNames.size(), 2u);
       }},
      {"LastStep 0 reads no timeline",
       [] {
         testkit::StyScript s = Full();
         // One entry makes the last step 0. The talk checks below show that the sections after the
         // missing timeline are still found.
         s.StepMs = {100};
         return Written(s);
       },
       [](const TStyScript& s) {
         EXPECT_TRUE(s.Complete);
         EXPECT_FALSE(s.TimelineRead);
         EXPECT_TRUE(s.StepMs.empty());
         ASSERT_EQ(s.Talks.size(), 2u);
         EXPECT_EQ(s.Talks[1].TalkId, 501);
       }},
      {"ending right after the reserved words is complete",
       [] {
         testkit::StyScript s = Full();
         s.ScriptKind = 1;
         s.StepGroundNames.clear();
         s.Equip.clear();
         return Written(s);
       },
       [](const TStyScript& s) {
         EXPECT_TRUE(s.Complete);
         EXPECT_TRUE(s.StepGroundNames.empty());
         EXPECT_TRUE(s.EquipOverrides.empty());
       }},
      {"ScriptKind 1 reads no ground names: the tail is the equipment",
       [] {
         testkit::StyScript s = Full();
         s.ScriptKind = 1;
         // The names must leave the script as well, or their bytes would stand where the reader
         // expects equipment.
         s.StepGroundNames.clear();
         return Written(s);
       },
       [](const TStyScript& s) {
         EXPECT_TRUE(s.Complete);
         ASSERT_EQ(s.EquipOverrides.size(), 3u);
         EXPECT_EQ(s.EquipOverrides[0][0], 1);
       }},
      {"a cut inside the second extra role keeps the first",
       [] {
         // Calls the writer directly because the cut needs the role's start offset, which Written
         // drops.
         const testkit::StyWritten w = testkit::WriteSty(Full());
         return std::vector<uint8_t>(w.Bytes.begin(), w.Bytes.begin() + w.ExtraRoleStarts[1] + 16 + 20);
       },
       [](const TStyScript& s) {
         EXPECT_FALSE(s.Complete);
         // The name counts roles from 1, so this is index 1 in ExtraRoles.
         EXPECT_EQ(s.CutAt, "extra role 2");
         EXPECT_TRUE(s.MainRole);
         ASSERT_EQ(s.ExtraRoles.size(), 1u);
         EXPECT_EQ(s.ExtraRoles[0].DepthBias, -5);
         EXPECT_TRUE(s.Pictures.empty());
         // The count stays as the file states it, 3, while one role is held. Loops over the roles
         // must go by the list's size.
         EXPECT_EQ(s.ExtraRoleCount, 3);
       }},
      {"more than twenty extra roles stop at the twenty-first",
       [] {
         testkit::StyScript s;
         // Ids 10001 to 10021: the first twenty are kept and the last is refused.
         for (int i = 0; i < 21; ++i) s.ExtraRoles.push_back(RoleOf(10001 + i, 1));
         return Written(s);
       },
       [](const TStyScript& s) {
         EXPECT_FALSE(s.Complete);
         EXPECT_EQ(s.CutAt, "extra role 21");
         EXPECT_EQ(s.ExtraRoles.size(), 20u);
       }},
      {"a record index above 255 ends the load in its role",
       [] {
         testkit::StyScript s;
         s.ExtraRoles = {RoleOf(1, 1), RoleOf(2, 1)};
         // Overrides only the stated last index; the role still has a single record. 256 is the
         // first value past the limit.
         s.ExtraRoles[1].LastIndexField = 256;
         return Written(s);
       },
       [](const TStyScript& s) {
         EXPECT_FALSE(s.Complete);
         EXPECT_EQ(s.ExtraRoles.size(), 1u);
       }},
      {"more than 100 talk lines stop at line 101",
       [] {
         testkit::StyScript s;
         // 102 lines have indexes 0 to 101. Index 101 is refused, so the 101 lines from 0 to 100
         // remain.
         s.Talks.assign(102, {1, 1, 1, 1});
         return Written(s);
       },
       [](const TStyScript& s) {
         EXPECT_FALSE(s.Complete);
         EXPECT_EQ(s.Talks.size(), 101u);
       }},
      {"a huge LastStep in a short file is cut, not sized",
       [] {
         testkit::StyScript s;
         // The largest int32: adding one to get a count would overflow, and sizing a table from it
         // would ask for gigabytes. The load has to end on the missing bytes instead.
         s.LastStepField = 0x7fffffff;
         return Written(s);
       },
       [](const TStyScript& s) {
         EXPECT_FALSE(s.Complete);
         EXPECT_EQ(s.CutAt, "timeline");
       }},
      {"an empty file reads no header", [] { return std::vector<uint8_t>{}; },
       [](const TStyScript& s) {
         EXPECT_FALSE(s.HeaderRead);
         // The kind is 1 even with nothing read, so only HeaderRead tells an empty file from a
         // real one of kind 1.
         EXPECT_EQ(s.ScriptKind, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(ReadStyScript(c.bytes()));
  }
}

}  // namespace
