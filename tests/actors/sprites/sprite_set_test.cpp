// Sprite sets: both loading modes, the shape-id mapping, frame counts, the
// look-up fields, the slot cache with its use scores, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "actors/sprites/sprite_set.h"
#include "platform/system/clock.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

// Shape rows 0..count-1; row `at` holds `frames` frames spread over rows 0..2
// (2, 1, then the rest), frame i having image x = i so a look-up shows which
// frame it found.
std::vector<testkit::SpriteShape> NumberedShapes(int count, int at, int frames) {
  std::vector<testkit::SpriteShape> shapes(count);
  testkit::SpriteShape& s = shapes[at];
  for (int i = 0; i < frames; ++i) s.Frames.push_back(AsymmetricFrame(20, 40, static_cast<uint16_t>(i), 10));
  s.RowCounts[0] = 2, s.RowCounts[1] = 1, s.RowCounts[2] = static_cast<uint8_t>(frames - 3);
  s.LastRow = 2;
  return shapes;
}

class SpriteSetModes : public SpriteTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(SpriteSetModes, LocatesAFrameByShapeRowAndFrame) {
  auto set = Open("004c", NumberedShapes(3, 1, 6), GetParam());
  ASSERT_FALSE(set->IsEmpty());
  EXPECT_EQ(set->InCacheMode(), GetParam() != 0);
  EXPECT_EQ(set->ShapeCount(), 3u);
  set->LoadFrameInfo(1001, 1, 2);  // rows 0 and 1 hold 3 frames: frame 4
  ASSERT_TRUE(set->Current().Valid);
  EXPECT_EQ(set->ImageX, 4u);
  EXPECT_EQ(set->ImageY, 10u);
  EXPECT_EQ(set->FrameWidth, 5);
  EXPECT_EQ(set->FrameHeight, 3);
  EXPECT_EQ(set->BlockFrames, 6u);
  EXPECT_EQ(set->IndexRow().NameLength, 5);
  EXPECT_EQ(set->ActionCounts()[1], 1);
  EXPECT_EQ(set->Current().FrameIndex, 4);
  set->LoadFrameInfo(1001, 0, 0);
  EXPECT_EQ(set->ImageX, 0u);
  if (GetParam() != 0) {
    EXPECT_EQ(set->CurrentSlot(), 1);
    EXPECT_EQ(set->Slot(1).Key, 1);
    EXPECT_EQ(set->Slot(1).Uses, 2);
    EXPECT_EQ(set->Refills(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(WholeFileAndCache, SpriteSetModes, ::testing::Values(uint8_t{0}, uint8_t{1}));

// A question about the name is answered once per set: later draws read the
// kept answer, and each question and each set keeps its own.
TEST_F(SpriteTest, AnswersAboutTheNameAreKeptPerSetAndQuestion) {
  Trole_show* a = Open("004c", {OneRowShape()});
  Trole_show* b = Open("005w", {OneRowShape()});
  static int asked;
  asked = 0;
  const auto lastDigit = [](std::string_view n) -> uint8_t { return ++asked, uint8_t(n[2] - '0'); };
  const auto isWide = [](std::string_view n) -> uint8_t { return ++asked, n.back() == 'w'; };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a->AboutName(TSetNameQuestion::Lift, lastDigit), 4);
    EXPECT_EQ(a->AboutName(TSetNameQuestion::Group, isWide), 0);
    EXPECT_EQ(b->AboutName(TSetNameQuestion::Lift, lastDigit), 5);
    EXPECT_EQ(b->AboutName(TSetNameQuestion::Group, isWide), 1);
  }
  EXPECT_EQ(asked, 4);
}

TEST_F(SpriteTest, ShapeIdsMapByTheBaseOrByTheirValueMod1000) {
  auto set = Open("004", {OneRowShape()});
  const std::tuple<int32_t, int32_t, int32_t> cases[] = {
      {0, 4123, 123}, {4000, 4123, 123}, {4100, 4123, 23}, {0, 1000, 0}};
  for (auto [base, shape, row] : cases) {
    set->ShapeIdBase = base;
    EXPECT_EQ(set->ShapeRow(shape), row) << base << " " << shape;
  }
}

TEST_F(SpriteTest, RowFrameCountReducesOnlyReducedShapesOutsideBusyFullCounts) {
  std::vector<testkit::SpriteShape> shapes(6);
  shapes[5].RowCounts[0] = 8, shapes[5].RowCounts[80] = 9, shapes[5].LastRow = 80;
  auto set = Open("004", shapes);
  set->ShapeIdBase = 4000;
  struct Case {
    int32_t shape, row;
    uint8_t full, mode;
    bool busy;
    uint8_t expected;
  };
  const Case cases[] = {
      {4005, 0, 0, 0, false, 4}, {4005, 0, 1, 0, false, 8},  {4005, 80, 0, 0, false, 0}, {4005, 80, 1, 0, false, 9},
      {4005, 0, 0, 5, true, 8},  {4005, 0, 0, 4, true, 4},   {4005, 0, 0, 5, false, 4},  {999, 0, 1, 0, false, 0},
      {4006, 0, 1, 0, false, 0}, {4005, 89, 1, 0, false, 0},
  };
  for (const Case& c : cases) {
    world.Busy = c.busy;
    EXPECT_EQ(set->RowFrameCount(c.shape, c.row, c.full, c.mode), c.expected)
        << c.shape << " row " << c.row << " full " << int(c.full) << " mode " << int(c.mode);
  }
  EXPECT_EQ(set->LastActionRow(4005), 80);
  EXPECT_EQ(set->LastActionRow(999), 0);
}

TEST_F(SpriteTest, ReducedShapeRangesAndRowTables) {
  for (int32_t id : {1000, 1999, 4000, 4599, 5000, 5599, 9082}) EXPECT_TRUE(IsReducedShape(id)) << id;
  for (int32_t id : {999, 2000, 4600, 5600, 9081, 9083}) EXPECT_FALSE(IsReducedShape(id)) << id;
  const std::pair<int32_t, uint8_t> reduced[] = {{0, 4},  {25, 4}, {26, 2}, {28, 1}, {32, 4}, {44, 2}, {46, 1},
                                                 {54, 2}, {64, 4}, {66, 2}, {73, 2}, {74, 0}, {99, 1}, {100, 0}};
  for (auto [row, frames] : reduced) EXPECT_EQ(ReducedFrameCount(row), frames) << row;
  const std::tuple<int32_t, uint8_t, uint8_t, uint8_t> ranges[] = {{0, 0, 5, 5},  {9, 0, 8, 5},  {8, 0, 0, 7},
                                                                   {26, 3, 3, 3}, {27, 0, 5, 5}, {30, 0, 6, 5},
                                                                   {62, 0, 6, 5}, {41, 0, 8, 5}, {50, 0, 0, 7}};
  for (auto [row, range, count, first] : ranges) {
    EXPECT_EQ(RangeFrameCount(row, range), count) << row;
    EXPECT_EQ(RangeFirstFrame(row, 7, range), first) << row;
  }
}

TEST_F(SpriteTest, StoredSizesAboveTheirLimitsReadAsZero) {
  std::vector<testkit::SpriteShape> shapes(1);
  const std::tuple<uint32_t, uint32_t> sizes[] = {{1, 65000}, {1, 65001}, {65535, 1}, {65536, 1}};
  for (auto [w, h] : sizes) {
    testkit::SpriteFrame f;
    f.CanvasWidth = 4, f.CanvasHeight = 4, f.Width = w, f.Height = h;
    shapes[0].Frames.push_back(f);
  }
  shapes[0].RowCounts[0] = 4;
  auto set = Open("009", shapes, 0);
  const std::pair<int32_t, int32_t> expected[] = {{1, 65000}, {1, 0}, {65535, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    set->LoadFrameInfo(1000, i, 0);
    EXPECT_EQ(set->FrameWidth, expected[i].first) << i;
    EXPECT_EQ(set->FrameHeight, expected[i].second) << i;
  }
}

TEST_F(SpriteTest, SlotCountsFollowTheSetAndTheMemoryMode) {
  const std::tuple<const char*, uint8_t, int32_t> cases[] = {
      {"006", 0, 3},      {"006", 2, 2},   {"004w", 0, 25},    {"004w", 2, 25}, {"001w", 0, 25}, {"001w", 2, 10},
      {"005w_01", 2, 10}, {"004c", 0, 40}, {"004c", 1, 40},    {"004c", 2, 10}, {"002w", 0, 25}, {"002w", 2, 10},
      {"003w", 2, 25},    {"005w", 2, 25}, {"005w_01", 0, 25}, {"001", 2, 10},  {"002", 0, 40}};
  for (auto [name, memory, slots] : cases) {
    world.Memory = memory;
    auto set = Open(name, {OneRowShape()});
    EXPECT_EQ(set->SlotCount(), slots) << name << " " << int(memory);
  }
  world.Memory = 0;
  EXPECT_EQ(Open("004c_1", {OneRowShape()}, 0)->SlotCount(), 0);  // whole file: no slots
}

TEST_F(SpriteTest, AFourthShapeEvictsTheLowestScoreFirstSlotOnATie) {
  std::vector<testkit::SpriteShape> shapes(4, OneRowShape());
  auto set = Open("006", shapes);
  set->ShapeIdBase = 0;
  for (int32_t shape : {1000, 1001, 1002, 1000}) set->LoadFrameInfo(shape, 0, 0);
  EXPECT_EQ(set->Slot(1).Uses, 2);
  set->LoadFrameInfo(1003, 0, 0);
  EXPECT_EQ(set->Slot(1).Key, 0);
  EXPECT_EQ(set->Slot(2).Key, 3);
  EXPECT_EQ(set->Slot(3).Key, 2);
  EXPECT_EQ(set->CurrentSlot(), 2);
  EXPECT_EQ(set->Refills(), 4u);
  // Drawing the four in turn every frame keeps refilling only what was evicted.
  set->LoadFrameInfo(1001, 0, 0);
  EXPECT_EQ(set->Slot(2).Key, 1);
  ASSERT_TRUE(set->Current().Valid);
  EXPECT_EQ(set->Refills(), 5u);
}

// The current frame's block as its look-up found it serves the set's
// readers only while that block is still where it was: a refill of its slot
// or a kept frame made current shows the right block at once.
TEST_F(SpriteTest, TheCurrentFramesBlockIsReadAgainOnceItsSlotOrTheFrameChanges) {
  // Row 0 with four frames, the other rows with one: row 0's block differs
  // from each other block and is the largest, so a refill writes over it in place.
  std::vector<testkit::SpriteShape> shapes{OneRowShape(4), OneRowShape(), OneRowShape(), OneRowShape()};
  const auto bytes = [](std::span<const uint8_t> b) { return std::vector<uint8_t>(b.begin(), b.end()); };
  struct Case {
    const char* what;
    bool refill;  // else a kept frame of row 0 is made current after row 1's look-up
  };
  for (const Case c :
       {Case{"a refill takes the current frame's slot", true}, Case{"a kept frame made current", false}}) {
    auto set = Open("006", shapes);
    set->ShapeIdBase = 0;
    TKeptFrame kept;
    set->LoadFrameInfo(1000, 0, 0, &kept);
    const std::vector<uint8_t> row0 = bytes(set->BlockOfRow(0));
    ASSERT_FALSE(row0.empty());
    if (c.refill) {
      // Rows 1 and 2 used more than row 0, which is looked up last: a
      // fourth row's block goes into row 0's slot.
      for (int32_t shape : {1001, 1001, 1001, 1002, 1002, 1002, 1000}) set->LoadFrameInfo(shape, 0, 0);
      ASSERT_EQ(set->CurrentSlot(), 1);
      ASSERT_FALSE(set->BlockOfRow(3).empty());
      ASSERT_EQ(set->Slot(1).Key, 3) << c.what;
    } else {
      set->LoadFrameInfo(1001, 0, 0);
      set->UseFrame(kept);
    }
    ASSERT_TRUE(set->Current().Valid);
    ASSERT_EQ(set->Current().ShapeRow, 0);
    EXPECT_EQ(bytes(set->BlockOfRow(0)), row0) << c.what;
    opened.clear();
    world.Sets.clear();
  }
}

// The held-pictures figure counts a cached set's blocks while they sit in
// its slots and a whole-file set's file while it is open; nothing is left
// counted once the sets are gone.
TEST_F(SpriteTest, HeldSpriteBlocksFollowTheSlotsAndTheWholeFiles) {
  const auto held = [] { return media::HeldPictureBytes(media::THeldPictures::SpriteBlocks); };
  const uint64_t start = held();
  Trole_show* cached = Open("004c", NumberedShapes(3, 1, 6), 1);
  EXPECT_EQ(held(), start);  // nothing read into a slot yet
  cached->LoadFrameInfo(1001, 0, 0);
  const uint64_t block = held() - start;
  EXPECT_EQ(block, cached->IndexRow().BlockSize);
  cached->LoadFrameInfo(1001, 1, 2);  // the same block
  EXPECT_EQ(held() - start, block);
  const uint64_t beforeWhole = held();
  Open("004c_1", NumberedShapes(3, 1, 6), 0);
  const uint64_t file = roots.Files().Size("jma\\004c_1.jma").value_or(0);
  ASSERT_GT(file, 0u);
  EXPECT_EQ(held() - beforeWhole, file);
  opened.clear();
  world.Sets.clear();
  EXPECT_EQ(held(), start);
}

// A cached set reads its blocks from the file without mapping it: the
// pages around a block would count in the program's memory while mapped.
TEST_F(SpriteTest, ACachedSetReadsItsBlocksWithoutMappingItsFile) {
  Trole_show* cached = Open("004m", NumberedShapes(3, 1, 6), 1);
  cached->LoadFrameInfo(1001, 1, 2);
  ASSERT_TRUE(cached->Current().Valid);
  EXPECT_EQ(cached->ImageX, 4u);
  EXPECT_EQ(cached->Refills(), 1u);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) EXPECT_EQ(line.find("004m.jma"), std::string::npos) << line;
}

TEST_F(SpriteTest, AgeingEmptiesAnUnusedSlotAtItsThirdStepBelowZero) {
  platform::TestClock clock(5000);
  platform::ScopedClock installed(clock);
  std::vector<testkit::SpriteShape> shapes(2, OneRowShape());
  auto set = Open("004c", shapes);
  set->LoadFrameInfo(1000, 0, 0);  // slot 1: row 0, score 1
  clock.Advance(999);
  set->LoadFrameInfo(1001, 0, 0);  // too soon to age slot 1
  EXPECT_EQ(set->Slot(1).Uses, 1);
  clock.Advance(1);
  set->LoadFrameInfo(1001, 0, 0);
  EXPECT_EQ(set->Slot(1).Uses, 0);
  EXPECT_EQ(set->Slot(1).Stamp, 6000u);
  for (int32_t expected : {-1, -2}) {
    clock.Advance(1000);
    set->LoadFrameInfo(1001, 0, 0);
    EXPECT_EQ(set->Slot(1).Key, 0);
    EXPECT_EQ(set->Slot(1).Uses, expected);
  }
  clock.Advance(1000);
  set->LoadFrameInfo(1001, 0, 0);
  EXPECT_EQ(set->Slot(1).Key, -1);
  EXPECT_EQ(set->Slot(1).Uses, 0);
  EXPECT_EQ(set->Slot(1).Stamp, 0u);
  EXPECT_GT(set->Slot(2).Uses, 0);
}

TEST_F(SpriteTest, AFilledSlotBelowZeroIsReusedBeforeAnEmptyOne) {
  platform::TestClock clock(100);
  platform::ScopedClock installed(clock);
  std::vector<testkit::SpriteShape> shapes(3, OneRowShape());
  auto set = Open("006", shapes);
  set->LoadFrameInfo(1000, 0, 0);
  set->LoadFrameInfo(1000, 0, 0);  // slot 1, score 2
  for (int i = 0; i < 3; ++i) {
    clock.Advance(1000);
    set->LoadFrameInfo(1001, 0, 0);  // slot 2; slot 1 ages to 1, 0, then -1
  }
  ASSERT_EQ(set->Slot(1).Key, 0);
  ASSERT_EQ(set->Slot(1).Uses, -1);
  ASSERT_EQ(set->Slot(3).Key, -1);
  set->LoadFrameInfo(1002, 0, 0);
  EXPECT_EQ(set->Slot(1).Key, 2);
  EXPECT_EQ(set->Slot(3).Key, -1);
}

TEST_F(SpriteTest, ARefillTakesTheFirstLeastUsedSlotAmongAllItsSlots) {
  struct Case {
    uint8_t Memory;              // 0: 40 slots, 2: 10 slots
    std::vector<int32_t> Least;  // slots left with one use; the rest get two
    int32_t Evicted;
  };
  // The least far into the slots, a tie across them, the very last slot, and
  // a short set whose unused slots must never be taken.
  const Case cases[] = {{0, {38}, 38},   {0, {31, 23}, 23}, {0, {40}, 40},
                        {0, {1, 40}, 1}, {2, {10}, 10},     {2, {7, 9}, 7}};
  platform::TestClock clock(100);
  platform::ScopedClock installed(clock);
  for (const Case& c : cases) {
    world.Memory = c.Memory;
    auto set = Open("004c", std::vector<testkit::SpriteShape>(41, OneRowShape()));
    set->ShapeIdBase = 0;
    const int32_t slots = set->SlotCount();
    for (int32_t row = 0; row < slots; ++row) set->LoadFrameInfo(1000 + row, 0, 0);  // row r in slot r + 1
    for (int32_t row = 0; row < slots; ++row) {
      if (std::find(c.Least.begin(), c.Least.end(), row + 1) == c.Least.end()) set->LoadFrameInfo(1000 + row, 0, 0);
    }
    set->LoadFrameInfo(1040, 0, 0);
    EXPECT_EQ(set->CurrentSlot(), c.Evicted) << int(c.Memory) << " " << c.Least.front();
    EXPECT_EQ(set->Slot(c.Evicted).Key, 40) << int(c.Memory) << " " << c.Least.front();
  }
}

// The slot rules applied literally, slot by slot, on every look-up: the set
// must match them however it skips work between ageing steps.
struct SlotModel {
  std::array<TSpriteSlot, 4> Slots{};  // 1..3, as the set "006" has
  SlotModel(uint32_t now) {
    for (int i = 1; i <= 3; ++i) Slots[i] = {-1, 0, now};
  }
  void LookUp(int32_t row, uint32_t now) {
    for (int i = 1; i <= 3; ++i) {
      TSpriteSlot& s = Slots[i];
      if (s.Key == -1 || now - s.Stamp < 1000) continue;  // unsigned: a clock set back has wrapped
      if (--s.Uses < -2)
        s = {-1, 0, 0};
      else
        s.Stamp = now;
    }
    int found = 0;
    for (int i = 1; i <= 3 && !found; ++i) found = Slots[i].Key == row ? i : 0;
    if (!found) {
      found = 1;
      for (int i = 2; i <= 3; ++i) found = Slots[i].Uses < Slots[found].Uses ? i : found;
      Slots[found] = {row, 0, now};
    }
    Slots[found].Uses = std::min(Slots[found].Uses + 1, 250);
  }
};

TEST_F(SpriteTest, SlotsFollowTheAgeingAndChoiceRulesOnEveryLookUp) {
  struct Step {
    int32_t Row;
    int64_t Move;  // ms the clock moves before the look-up; below 0 it is set back
  };
  // Staggered stamps, steps just short of and at a second, long idles that
  // empty slots, and a clock set back and forward again.
  const Step steps[] = {{0, 0},    {1, 300},  {1, 0},     {2, 650},  {0, 49},   {0, 1},    {3, 299},
                        {1, 1},    {1, 999},  {2, 1},     {3, 2500}, {3, 1000}, {0, 1000}, {0, 0},
                        {1, 3001}, {2, 400},  {2, -5000}, {3, 999},  {1, 6000}, {0, 1},    {1, 1000},
                        {2, 1},    {3, 4000}, {3, 4000},  {0, 4000}, {1, 999},  {2, 1}};
  platform::TestClock clock(0xFFFFF000u);  // the count wraps on the way
  platform::ScopedClock installed(clock);
  auto set = Open("006", std::vector<testkit::SpriteShape>(4, OneRowShape()));
  set->ShapeIdBase = 0;
  ASSERT_EQ(set->SlotCount(), 3);
  SlotModel model(clock.TickCount());
  int n = 0;
  for (const Step& step : steps) {
    if (step.Move < 0)
      clock.SetTick(clock.TickCount() - static_cast<uint32_t>(-step.Move));
    else
      clock.Advance(static_cast<uint32_t>(step.Move));
    set->LoadFrameInfo(1000 + step.Row, 0, 0);
    model.LookUp(step.Row, clock.TickCount());
    ASSERT_TRUE(set->Current().Valid) << "step " << n;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(set->Slot(i).Key, model.Slots[i].Key) << "step " << n << " slot " << i;
      EXPECT_EQ(set->Slot(i).Uses, model.Slots[i].Uses) << "step " << n << " slot " << i;
      EXPECT_EQ(set->Slot(i).Stamp, model.Slots[i].Stamp) << "step " << n << " slot " << i;
    }
    EXPECT_EQ(set->Slot(set->CurrentSlot()).Key, step.Row) << "step " << n;
    ++n;
  }
}

TEST_F(SpriteTest, MissingOrEmptyFilesLeaveAnEmptySet) {
  Trole_show missing(roots.Files(), "004c", 1);
  EXPECT_TRUE(missing.IsEmpty());
  EXPECT_EQ(missing.SlotCount(), 0);
  EXPECT_EQ(missing.RowFrameCount(1000, 0, 1, 0), 0);
  EXPECT_EQ(missing.LastActionRow(1000), 0);
  missing.LoadFrameInfo(1000, 0, 0);
  EXPECT_FALSE(missing.Current().Valid);
  EXPECT_FALSE(missing.LookupFailed());  // nothing to read is no failure
  EXPECT_EQ(missing.FrameWidth, 0);

  auto none = Open("004e", {});
  EXPECT_TRUE(none->IsEmpty());

  // A missing .jxa: look-ups read nothing, the pictures stay loaded.
  const testkit::SpriteSetFiles files = testkit::WriteSpriteSet({OneRowShape()});
  roots.Write("jma\\004s.jma", files.Jma);
  Trole_show noJxa(roots.Files(), "004s", 0);
  EXPECT_FALSE(noJxa.IsEmpty());
  noJxa.LoadFrameInfo(1000, 0, 0);
  EXPECT_FALSE(noJxa.Current().Valid);
  EXPECT_TRUE(noJxa.LookupFailed());
  EXPECT_EQ(noJxa.RowFrameCount(1000, 0, 1, 0), 0);
}

TEST_F(SpriteTest, DamagedFilesReadNothingAndLogTheBadFrameOnce) {
  testkit::LogCapture log;
  // A shape count past the end of the file.
  testkit::SpriteSetFiles files = testkit::WriteSpriteSet({OneRowShape()});
  files.Jma[10] = 0xFF, files.Jma[11] = 0xFF;
  roots.Write("jma\\004h.jma", files.Jma);
  roots.Write("jma\\004h.jxa", files.Jxa);
  EXPECT_TRUE(Trole_show(roots.Files(), "004h", 1).IsEmpty());
  EXPECT_EQ(log.Lines().size(), 1u);
  // The whole file read keeps the rows it holds; a row whose index row lies
  // past the file (its action row present) is read by nothing.
  const std::size_t jxaRows = 100;
  files.Jxa.resize(kJxaHeaderSize + jxaRows * kJxaActionRowSize, 1);
  roots.Write("jma\\004u.jma", files.Jma);
  roots.Write("jma\\004u.jxa", files.Jxa);
  Trole_show whole(roots.Files(), "004u", 0);
  const auto pastRow = static_cast<int32_t>((files.Jma.size() - kJmaHeaderSize) / kJmaIndexRowSize);
  ASSERT_LT(std::size_t(pastRow), jxaRows);
  whole.LoadFrameInfo(1000, 0, 0);
  EXPECT_TRUE(whole.Current().Valid);
  for (const int32_t row : {pastRow, int32_t{jxaRows} - 1}) {
    whole.LoadFrameInfo(1000 + row, 0, 0);
    EXPECT_FALSE(whole.Current().Valid) << row;
    EXPECT_TRUE(whole.LookupFailed()) << row;
    EXPECT_TRUE(whole.BlockOfRow(row).empty()) << row;
  }
  // An action-row record cut short is read by nothing either.
  files.Jxa.resize(kJxaHeaderSize + kJxaActionRowSize - 1);
  roots.Write("jma\\004v.jma", files.Jma);
  roots.Write("jma\\004v.jxa", files.Jxa);
  Trole_show cut(roots.Files(), "004v", 0);
  EXPECT_EQ(cut.LastActionRow(1000), 0);
  EXPECT_EQ(cut.RowFrameCount(1000, 0, 1, 0), 0);
  cut.LoadFrameInfo(1000, 0, 0);
  EXPECT_FALSE(cut.Current().Valid);
  EXPECT_TRUE(cut.LookupFailed());

  // A block past the file, a frame count that leaves the frame outside its block.
  for (uint8_t mode : {uint8_t{0}, uint8_t{1}}) {
    testkit::SpriteShape past = OneRowShape(), fewer = OneRowShape(2);
    past.BlockOffset = 100000;
    fewer.FrameCount = 1;
    fewer.RowCounts[0] = 2;
    auto set = Open(mode ? "004a" : "004c", {OneRowShape(), past, fewer}, mode);
    const std::size_t before = log.Lines().size();
    set->LoadFrameInfo(1000, 0, 0);
    ASSERT_TRUE(set->Current().Valid);
    for (int round = 0; round < 2; ++round) {
      set->LoadFrameInfo(1001, 0, 0);
      EXPECT_FALSE(set->Current().Valid);
      EXPECT_EQ(set->ImageX, 3u);  // the previous look-up's fields stay
      set->LoadFrameInfo(1002, 1, 0);
      EXPECT_FALSE(set->Current().Valid);
    }
    set->LoadFrameInfo(1003, 0, 0);  // a row past the shape count: no message
    EXPECT_FALSE(set->Current().Valid);
    EXPECT_EQ(log.Lines().size(), before + 1) << int(mode);
  }
}

TEST_F(SpriteTest, OnlyPlainSetNamesReachAFilePath) {
  testkit::LogCapture log;
  roots.Write("secret.jma", testkit::WriteSpriteSet({OneRowShape()}).Jma);
  for (const char* name :
       {"..\\secret", "../secret", "jma\\004", "a/b", "", "004.x", "a b", "\xA4\x5C", "C:x", "\\secret"}) {
    Trole_show set(roots.Files(), name, 0);
    EXPECT_TRUE(set.IsEmpty()) << name;
  }
  EXPECT_EQ(log.Lines().size(), 10u);
  for (const char* name : {"004c_b01", "005CG", "009-x"}) EXPECT_TRUE(IsPlainSetName(name)) << name;
}

}  // namespace
}  // namespace actors::test
