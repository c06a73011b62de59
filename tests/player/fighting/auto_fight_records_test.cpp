/*
 * Pins the byte layout of the two auto-fight records, which ToBytes writes and FromBytes reads.
 * Each test fills a record with telling values, checks bytes at fixed offsets and turns them back
 * into a record. An offset that moves in both directions at once would survive the round trip
 * alone, so the bytes are compared as well.
 */
#include "player/fighting/auto_fight_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace player {
namespace {

// Each field lands at its own offset, little-endian, in the byte form.
TEST(AutoFightRecordsTest, ThePlanFieldsSitAtTheirOffsets) {
  RecAutoFightSet r;
  r.SetsOn = 1;
  r.PartnerSetsOn = 2;
  r.PartnerId = 0x04030201;
  r.Options = {1, 0, 1, 0, 0, 0, 0, 1};
  r.DefaultAction = {0xAAAA, 10001, 60021};
  r.ProcAction = {0xBBBB, 0x1234, 0, 60041};
  // Element 0 holds a 9 that must not reach the bytes; the arrays below with a 7 or 9 in front do
  // the same.
  r.ProcTarget = {9, 1, 2, 3};
  r.ProcKind = {9, 2, 0, 1};
  r.HealThreshold = {7, -1, 300, 0};
  r.HealKind = {9, 1, 2, 0};
  r.HealAction = {7, 30001, 0, 0x01020304};
  r.HealTarget = {7, 0, 0, 3};
  r.StandMode = 2;
  r.TargetMode = 1;
  const RecAutoFightSet::Bytes b = r.ToBytes();
  struct Case {
    size_t at;
    std::vector<uint8_t> bytes;
    const char* field;
  };
  // The rows join without a gap: each offset plus its byte count is the next offset, from 0 up to
  // 73 + 2 = 75. Actions take two bytes in DefaultAction and ProcAction but four in HealAction:
  // 10001 = 0x2711 gives 11 27, and 30001 = 0x7531 gives 31 75 0 0.
  for (const Case& c : std::vector<Case>{
           {0, {1, 2}, "SetsOn, PartnerSetsOn"},
           {2, {1, 2, 3, 4}, "PartnerId"},
           {6, {1, 0, 1, 0, 0, 0, 0, 1}, "Options 0..7"},
           {14, {0xAA, 0xAA, 0x11, 0x27, 0x75, 0xEA}, "DefaultAction 0..2"},
           {20, {0xBB, 0xBB, 0x34, 0x12, 0, 0, 0x89, 0xEA}, "ProcAction 0..3"},
           {28, {1, 2, 3}, "ProcTarget 1..3 (element 0 is not stored)"},
           {31, {2, 0, 1}, "ProcKind 1..3"},
           {34, {0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 1, 0, 0, 0, 0, 0, 0}, "HealThreshold 1..3"},
           {46, {1, 2, 0}, "HealKind 1..3"},
           {49, {0x31, 0x75, 0, 0, 0, 0, 0, 0, 4, 3, 2, 1}, "HealAction 1..3"},
           {61, {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}, "HealTarget 1..3"},
           {73, {2, 1}, "StandMode, TargetMode"},
       }) {
    EXPECT_EQ(
        std::vector<uint8_t>(b.begin() + static_cast<long>(c.at), b.begin() + static_cast<long>(c.at + c.bytes.size())),
        c.bytes)
        << c.field;
  }
  RecAutoFightSet back = RecAutoFightSet::FromBytes(b);
  // These first elements are not stored and come back as 0, so they are cleared before comparing.
  // Those of DefaultAction and ProcAction are stored and keep their values.
  r.ProcTarget[0] = r.ProcKind[0] = r.HealKind[0] = 0;
  r.HealThreshold[0] = r.HealAction[0] = r.HealTarget[0] = 0;
  EXPECT_EQ(back, r) << "what is stored comes back; the unused elements read 0";
}

TEST(AutoFightRecordsTest, TheTwoRolePlanFieldsSitAtTheirOffsets) {
  RecAutoFightSetPlus r;
  r.Active = 1;
  // Here element 0 of the options is not stored either: elements 1 to 6 fill bytes 1 to 6.
  r.Options = {0, 1, 0, 1, 1, 0, 1};
  r.DefaultAction = {0, 10001, -2};
  r.ProcAction = {0, 5, 6, 7};
  r.ProcKind = {0, 1, 2, 0};
  r.ProcTarget = {0, 3, 2, 1};
  r.HealThreshold = {0, 50, 60, 70};
  r.HealKind = {0, 2, 1, 2};
  r.HealAction = {0, 11, 12, 13};
  r.HealTarget = {0, 4, 3, 2};
  r.ThresholdMode = 2;
  r.ExtraThreshold = 0x11223344;
  r.FaintAction = 60021;
  r.FaintTarget = 3;
  const RecAutoFightSetPlus::Bytes b = r.ToBytes();
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 1, b.begin() + 7), (std::vector<uint8_t>{1, 0, 1, 1, 0, 1}));
  EXPECT_EQ(b[7], 0x11);   // DefaultAction 1
  // Actions are four bytes wide in this record, so -2 is FE FF FF FF in bytes 11 to 14, and
  // ProcAction starts at 15.
  EXPECT_EQ(b[11], 0xFE);  // DefaultAction 2 = -2
  EXPECT_EQ(b[14], 0xFF);
  EXPECT_EQ(b[15], 5);     // ProcAction 1
  EXPECT_EQ(b[27], 1);     // ProcKind 1
  EXPECT_EQ(b[30], 3);     // ProcTarget 1
  EXPECT_EQ(b[33], 50);    // HealThreshold 1
  EXPECT_EQ(b[45], 2);     // HealKind 1
  EXPECT_EQ(b[48], 11);    // HealAction 1
  EXPECT_EQ(b[60], 4);     // HealTarget 1
  EXPECT_EQ(b[72], 2);     // ThresholdMode
  EXPECT_EQ(b[73], 0x44);  // ExtraThreshold, low byte first
  EXPECT_EQ(b[76], 0x11);
  EXPECT_EQ(b[77], 0x75);  // FaintAction 60021 = 0xEA75
  EXPECT_EQ(b[78], 0xEA);
  EXPECT_EQ(b[81], 3);  // FaintTarget
  // No clearing is needed first, as each unstored element 0 was already set to 0.
  EXPECT_EQ(RecAutoFightSetPlus::FromBytes(b), r);
}

TEST(AutoFightRecordsTest, AShortInputReadsZerosPastItsEnd) {
  RecAutoFightSet r = RecAutoFightSet::Fresh();
  r.PartnerId = 0x0A0B0C0D;
  const RecAutoFightSet::Bytes b = r.ToBytes();
  // Four bytes hold the two switches and the low half of PartnerId, 0D 0C, which reads back as
  // 0x0C0D.
  const RecAutoFightSet cut = RecAutoFightSet::FromBytes(std::span<const uint8_t>(b.data(), 4));
  EXPECT_EQ(cut.PartnerId, 0x0C0Du) << "the two bytes read, the rest 0";
  EXPECT_EQ(cut.StandMode, 0);
  // An empty input is the extreme case: it gives a record equal to a value-initialised one.
  EXPECT_EQ(RecAutoFightSetPlus::FromBytes({}), RecAutoFightSetPlus{});
}

}  // namespace
}  // namespace player
