// The hits of a round and the frames of their numbers allocate nothing: the
// entries, the hit slots and the arcs live in the fighters' fixed arrays.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "fight/presentation/skill_motion.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "round_fixture.h"
#include "testkit/motion_pack_writer.h"

namespace {
// Goes up by one for each call of Counted, a failed one included. Frees are not counted, so a test
// takes the difference of two readings and memory given back in between cannot hide an allocation.
std::atomic<long> g_allocations{0};
}  // namespace

// Every form of new and delete goes through malloc and free, counted.
namespace {
// Returns null when memory runs out, which is what the nothrow forms must hand to their caller;
// the throwing forms come here through CountedOrThrow.
void* Counted(std::size_t size, std::size_t align) {
  ++g_allocations;
  // malloc(0) may return null, which CountedOrThrow would take for a failure, while new must give
  // a real pointer even for zero bytes.
  size = size == 0 ? 1 : size;
  // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 40 bytes
  // at 32 become (40 + 31) / 32 * 32 = 64. The plain forms pass an alignment of 0 and so take
  // malloc.
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                              : std::malloc(size);
  return p;
}
// Turns a null from Counted into std::bad_alloc, since the throwing forms of new may not return
// null.
void* CountedOrThrow(std::size_t size, std::size_t align) {
  if (void* p = Counted(size, align)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return CountedOrThrow(n, 0); }
void* operator new[](std::size_t n) { return CountedOrThrow(n, 0); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Counted(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Counted(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return CountedOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Counted(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Counted(n, static_cast<std::size_t>(a));
}
// Every form of new above takes its memory from malloc, so free is the match;
// the compiler cannot see that the library's new is replaced.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// Memory from aligned_alloc also goes back through free, which needs neither the size nor the
// alignment.
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace fight_tests {
namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr uint16_t kTriple = 31001;

class RoundAllocations : public RoundFixture {
 protected:
  void SetUp() override {
    RoundFixture::SetUp();
    testkit::MotionDesc m = testkit::StraightMotion(2001, 2);
    m.HitMode = 1;
    // The second numbers add up to 100, so the three hits together bring the whole damage of the
    // round.
    m.Hits = {{1, 33}, {1, 33}, {1, 34}};
    pack = testkit::MotionPack({m});
    ASSERT_TRUE(table.LoadFromBytes(pack));
    // The table is a member of the fixture but is reached through a global setting, so TearDown
    // sets that back to null before the table is destroyed.
    fight::SetMotionSkill(&table);
    const std::vector<testkit::TableRow> rows = {testkit::TableRow(
        gamedb::kSkillFormat, {{SkillOff::Id, kTriple}, {SkillOff::Category, 1}, {SkillOff::Word120, 2001}})};
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
    // With 200 HP the round's damage of 100 leaves 100, so a hit that is lost or applied twice
    // shows in the HP.
    for (fight::TFightHum* f : {&Own(), &Monster()}) f->MaxHp = f->Hp = 200;
    Own().LeadAttacker = 1;
    Own().ChosenSkill = kTriple;
  }
  void TearDown() override {
    fight::SetMotionSkill(nullptr);
    RoundFixture::TearDown();
  }
  std::vector<uint8_t> pack;
  fight::KP_TMotionSkill table;
};

// The first round fills the tables' lazy statics; the second is counted.
TEST_F(RoundAllocations, ThreeHitsAndTheFramesOfTheirNumbersAllocateNothing) {
  testkit::TempRoots pictureRoots;
  media::TQo_CachePicDB pictures{pictureRoots.Files()};
  media::TDrawNumber numbers{pictures};
  fight::TFightHum& m = Monster();
  long counted = 0;
  // Both rounds write to the same variable, so the value checked at the end is that of the second
  // round.
  for (int round = 0; round < 2; ++round) {
    Results({Action(kOwnCol, kOwnRow, kTriple, {{kMonCol, kMonRow, 1, 0, {{25, 100, 1}}}})});
    m.Hp = 200;
    // Room for the effects is made before the first reading, and building and receiving the
    // results also lies before it. Only the hits and the drawing fall between the two readings.
    Own().Effects.reserve(4);
    const long before = g_allocations.load();
    for (int32_t hit = 1; hit <= 3; ++hit) {
      Own().ApplyEffectsAt(kMonCol, kMonRow, 3);
      m.StartHitNumber(hit, {m.MapX, m.MapY}, 0, 0, true);
    }
    // The frames must be enough for the third number to end, which the check of its hit state
    // confirms; otherwise part of its course would go uncounted.
    for (int frame = 0; frame < 27; ++frame) m.DrawHitNumbers(numbers, {}, 0);
    // Read before the expectations, so whatever they allocate stays out of the count.
    counted = g_allocations.load() - before;
    EXPECT_EQ(m.Hp, 100);
    EXPECT_EQ(m.HitState[3], 0) << "the numbers ran their course";
  }
  EXPECT_EQ(counted, 0);
}

}  // namespace
}  // namespace fight_tests
