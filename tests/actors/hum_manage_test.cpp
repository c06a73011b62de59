// The actor manager: the table of other players and its id index, the pick
// codes and the per-frame tick.
#include "actors/hum_manage.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "actors/first_slot_table.h"
#include "actors/people_seam.h"
#include "actors/persons/pass_clock.h"
#include "actors/sprite_sets_seam.h"
#include "base/fault.h"
#include "base/service.h"
#include "media/frame/frame_steps.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "seams/actors_people.h"
#include "seams/shell.h"
#include "world/world_objects.h"

namespace actors {
namespace {

// What a scan of slots 1..HighSlot answers, the way the table was first kept.
int32_t ScanForId(const THumManage& m, int32_t id) {
  for (int32_t slot = 1; slot <= m.HighSlot(); ++slot)
    if (const THuman* p = m.Player(slot); p && p->Id == id) return slot;
  return 0;
}

THuman& AddPlayer(THumManage& m, int32_t slot, int32_t id) {
  THuman& p = m.EnsurePlayer(slot);
  m.SetPlayerId(slot, id);
  return p;
}

TEST(HumManage, HighSlotShrinksOnlyThroughUpdateCount) {
  THumManage m;
  AddPlayer(m, 3, 300);
  AddPlayer(m, 7, 700);
  m.UpdateCount();
  EXPECT_EQ(m.HighSlot(), 7);
  EXPECT_EQ(m.PresentCount(), 2);
  EXPECT_EQ(m.Player(7)->SlotCode, 7);
  EXPECT_EQ(m.Player(7)->Kind, 2);

  // A new player above HighSlot is not seen until the count is updated.
  AddPlayer(m, 9, 900);
  EXPECT_EQ(m.FindPlayerSlot(900), 0);
  EXPECT_EQ(m.FindOrFreeSlot(900), 9) << "the free-slot search scans all 1500";
  m.UpdateCount();
  EXPECT_EQ(m.FindPlayerSlot(900), 9);

  m.RemovePlayer(9);
  m.RemovePlayer(7);
  EXPECT_EQ(m.HighSlot(), 3);
  EXPECT_EQ(m.PresentCount(), 1);
  EXPECT_EQ(m.FindPlayerSlot(700), 0);
  EXPECT_EQ(m.FindOrFreeSlot(1234), 1) << "the first empty slot";

  m.ClearPlayers();
  EXPECT_EQ(m.HighSlot(), 0);
  EXPECT_EQ(m.PresentCount(), 0);
  EXPECT_EQ(m.FindPlayerSlot(300), 0);
}

TEST(HumManage, AFullTableHasNoFreeSlot) {
  THumManage m;
  for (int32_t slot = 1; slot <= kPlayerSlots; ++slot) AddPlayer(m, slot, 10000 + slot);
  EXPECT_EQ(m.FindOrFreeSlot(5), 0);
  EXPECT_EQ(m.FindOrFreeSlot(10000 + 1500), 1500);
  EXPECT_EQ(m.PresentCount(), kPlayerSlots);
  EXPECT_EQ(m.Player(0), nullptr);
  EXPECT_EQ(m.Player(1501), nullptr);
  EXPECT_THROW(m.EnsurePlayer(1501), RangeFault);
}

// Random adds, removes, id changes and count updates: the index answers what
// the scan does after every step, duplicates and ids above HighSlot included.
TEST(HumManage, TheIdIndexAnswersWhatTheScanWould) {
  THumManage m;
  std::mt19937 random(25);
  const auto pick = [&random](int32_t n) { return int32_t(random() % uint32_t(n)); };
  for (int step = 0; step < 4000; ++step) {
    const int32_t slot = 1 + pick(40), id = pick(12);
    switch (pick(4)) {
      case 0:
        AddPlayer(m, slot, id);
        break;
      case 1:
        m.RemovePlayer(slot);
        break;
      case 2:
        m.SetPlayerId(slot, id);
        break;
      default:
        m.UpdateCount();
        break;
    }
    for (int32_t probe = 0; probe < 12; ++probe) ASSERT_EQ(m.FindPlayerSlot(probe), ScanForId(m, probe)) << step;
  }
}

// The flat first-slot table against a map: ids over the whole 32-bit range
// (0 and negatives included), enough of them that runs of probes meet, wrap
// past the table's end and are mended by every removal.
TEST(HumManage, TheFirstSlotTableAnswersWhatAMapWould) {
  TFirstSlotTable table;
  std::map<int32_t, int32_t> expected;
  std::mt19937 random(31);
  std::vector<int32_t> ids{0, -1, INT32_MIN, INT32_MAX};
  while (ids.size() < 2400) ids.push_back(int32_t(random()));
  const auto check = [&](int step) {
    for (int32_t id : ids) {
      const auto it = expected.find(id);
      ASSERT_EQ(table.Find(id), it == expected.end() ? 0 : it->second) << "id " << id << " step " << step;
    }
  };
  for (int step = 0; step < 30000; ++step) {
    const int32_t id = ids[random() % ids.size()];
    // Grows towards about 1500 ids, as a full player table holds.
    if (random() % 8 < (expected.size() < 1500 ? 5u : 3u)) {
      const int32_t slot = 1 + int32_t(random() % 1500);
      table.Set(id, slot);
      expected[id] = slot;
    } else {
      table.Erase(id);
      expected.erase(id);
    }
    if (step % 500 == 0) check(step);
  }
  check(-1);
  table.Clear();
  for (int32_t id : ids) ASSERT_EQ(table.Find(id), 0);
}

TEST(HumManage, PickCodesDecodeIntoKindAndIndex) {
  struct Case {
    int32_t code;
    uint8_t valid, kind;
    int32_t index;
  };
  const Case cases[] = {
      {0, 1, 1, 0},        {1, 1, 2, 1},       {1500, 1, 2, 1500}, {1501, 1, 3, 1},    {1600, 1, 3, 100},
      {1601, 1, 5, 1},     {1900, 1, 5, 300},  {1901, 1, 0, 300},  {2030, 1, 0, 300},  {2031, 1, 17, 1},
      {3399, 1, 17, 1369}, {3400, 1, 19, 1},   {3449, 1, 19, 50},  {3450, 1, 4, 1},    {3459, 1, 4, 10},
      {3460, 1, 4, 1},     {4959, 1, 4, 1500}, {4960, 1, 20, 1},   {5259, 1, 20, 300}, {5260, 1, 0, 300},
      {-1, 0, 0, 300},
  };
  // The index of a code in no range is the one decoded before it.
  TPick pick;
  pick.Index = 300;
  for (const Case& c : cases) {
    if (c.kind == 0) pick.Index = 300;
    THumManage::Decode(c.code, pick);
    SCOPED_TRACE(c.code);
    EXPECT_EQ(pick.Valid, c.valid);
    EXPECT_EQ(pick.Kind, c.kind);
    EXPECT_EQ(pick.Index, c.index);
  }
  THumManage m;
  m.SetHovered(3460);
  EXPECT_EQ(m.Hovered().Kind, 4);
  EXPECT_EQ(m.Hovered().Index, 1);
  m.SetHovered(-1);
  EXPECT_EQ(m.Hovered().Valid, 0);
  EXPECT_EQ(m.Hovered().Code, 3460) << "below 0 keeps the last code";
}

// The seam answers the NPC the player clicked and forgets only an NPC: the
// end of an event clears it, so that a box closed later talks to nobody.
TEST(HumManage, ThePeopleSeamAnswersAndForgetsTheClickedNpc) {
  platform::Surface surface{80, 60};
  world::TWorld world{surface};
  base::ServiceSet seams;
  InstallPeopleSeams(seams, world, [] { return nullptr; });
  THumManage& m = *HumManage();
  seams::People& people = base::Service<seams::People>();
  m.SetPointed(kPlayerSlots + 4);
  EXPECT_EQ(people.ClickedNpcSlot(), 4);
  people.ClearClickedNpcSlot();
  EXPECT_EQ(people.ClickedNpcSlot(), 0);
  EXPECT_EQ(m.Pointed().Valid, 0);
  m.SetPointed(7);  // another player
  EXPECT_EQ(people.ClickedNpcSlot(), 0);
  people.ClearClickedNpcSlot();
  EXPECT_EQ(m.Pointed().Valid, 1) << "a clicked player stays";
  EXPECT_EQ(m.Pointed().Index, 7);
}

// Records the order in which persons are ticked.
std::vector<std::string>* tickLog = nullptr;
class LoggedHuman final : public THuman {
 public:
  explicit LoggedHuman(std::string name) : name_(std::move(name)) {}
  void UpdateMove() override { tickLog->push_back(name_); }

 private:
  std::string name_;
};

class HeldForm final : public seams::MainForm {
 public:
  bool ReceiveHeld() override { return Held; }
  bool Held = false;
};

TEST(HumManage, TickAllRunsLocalPlayersThenNpcsAndNothingWhilePaused) {
  std::vector<std::string> log;
  tickLog = &log;
  HeldForm form;
  base::ScopedService<seams::MainForm> installed(form);
  THumManage m;
  AddPlayer(m, 2, 20);
  AddPlayer(m, 5, 50);
  m.UpdateCount();
  LoggedHuman npc1("npc1"), npc3("npc3");
  m.SetEventNpc(3, &npc3);
  m.SetEventNpc(1, &npc1);
  m.SetEventNpc(101, &npc1);  // outside 1..100: not kept
  // The table players are plain persons; their ticks show as moves to targets.
  m.Player(2)->TargetX = 40, m.Player(5)->TargetX = 40;
  m.Player(2)->InitSpeed(), m.Player(5)->InitSpeed();
  platform::TestClock clock;
  platform::ScopedClock scoped(clock);
  m.Player(2)->LastMoveTick = m.Player(5)->LastMoveTick = 0;
  clock.Advance(100);
  m.TickAll();
  EXPECT_EQ(log, (std::vector<std::string>{"npc1", "npc3"}));
  EXPECT_EQ(m.Player(2)->MapX, 16);
  EXPECT_EQ(m.Player(5)->MapX, 16);

  form.Held = true;
  log.clear();
  clock.Advance(100);
  m.TickAll();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(m.Player(2)->MapX, 16);
  tickLog = nullptr;
}

// A clock that moves a millisecond at every read, as a real one may.
class ReadMovedClock final : public platform::Clock {
 public:
  uint32_t TickCount() override { return ++tick_; }
  double Now() override { return 46000.0 + ++now_ / 86400000.0; }
  void Sleep(uint32_t ms) override { tick_ += ms; }

 private:
  uint32_t tick_ = 1000;
  uint32_t now_ = 1000;
};

// The frame's people step, as the frame loop runs it.
class PeopleStep {
 public:
  explicit PeopleStep(THumManage& m) : m_(m) {
    AddActorsFrameSteps(steps_);
    SetHumManage(&m_);
  }
  ~PeopleStep() { SetHumManage(nullptr); }
  void Run() const { steps_.Run(media::TFrameCall::UpdatePersons); }

 private:
  THumManage& m_;
  media::TFrameSteps steps_;
};

// Walkers spread from one point to far seeded targets, every one due to step.
void AddWalkers(THumManage& m, int32_t count, uint32_t seed) {
  std::mt19937 random(seed);
  for (int32_t slot = 1; slot <= count; ++slot) {
    THuman& p = AddPlayer(m, slot, 100 + slot);
    p.InitSpeed();
    p.Speed = 0.1 + static_cast<double>(random() % 20) / 100.0;
    p.Standing = 0;
    p.TargetX = static_cast<int32_t>(random() % 4000);
    p.TargetY = static_cast<int32_t>(random() % 4000);
    p.LastMoveTick = 0;
  }
  m.UpdateCount();
}

TEST(HumManage, OnePeoplePassSeesOneTimeThoughTheClockMovesBetweenReads) {
  HeldForm form;
  base::ScopedService<seams::MainForm> installed(form);
  THumManage m;
  AddWalkers(m, 6, 1);
  for (int32_t slot = 1; slot <= 6; ++slot) m.Player(slot)->TargetX = m.Player(slot)->TargetY = 4000;
  for (int32_t slot = 1; slot <= 6; ++slot) m.Player(slot)->Speed = 0.2;
  ReadMovedClock clock;
  platform::ScopedClock scoped(clock);
  PeopleStep step(m);
  step.Run();
  // The same speed over the same time: the same stamp and the same place for all.
  const THuman& first = *m.Player(1);
  EXPECT_GT(first.LastMoveTick, 1000U);
  for (int32_t slot = 2; slot <= 6; ++slot) {
    EXPECT_EQ(m.Player(slot)->LastMoveTick, first.LastMoveTick) << slot;
    EXPECT_EQ((TPoint{m.Player(slot)->MapX, m.Player(slot)->MapY}), (TPoint{first.MapX, first.MapY})) << slot;
  }
  // A frame is due once a pass, at the pass's one time; the next pass reads the clock anew.
  {
    TPeoplePass pass;
    for (int32_t slot = 1; slot <= 6; ++slot) {
      THuman& p = *m.Player(slot);
      p.FrameTime = 0;
      EXPECT_TRUE(p.FrameDue(100)) << slot;
      EXPECT_FALSE(p.FrameDue(0)) << "twice in one pass " << slot;
      EXPECT_EQ(p.FrameAge(), 0) << slot;
      EXPECT_EQ(p.FrameTime, first.FrameTime) << slot;
    }
  }
  EXPECT_GT(first.FrameAge(), 0);
  const uint32_t stamped = first.LastMoveTick;
  step.Run();
  EXPECT_GT(m.Player(1)->LastMoveTick, stamped);
  for (int32_t slot = 2; slot <= 6; ++slot) EXPECT_EQ(m.Player(slot)->LastMoveTick, m.Player(1)->LastMoveTick);
}

TEST(HumManage, APersonStampedSinceThePassReadTheClockStepsOnTheClocksOwnCount) {
  HeldForm form;
  base::ScopedService<seams::MainForm> installed(form);
  THumManage m;
  AddWalkers(m, 2, 2);
  ReadMovedClock clock;
  platform::ScopedClock scoped(clock);
  TPeoplePass pass;
  const uint32_t passTick = PassTickCount();
  const double passNow = PassNow();
  THuman& late = *m.Player(2);
  late.LastMoveTick = platform::GetClock().TickCount();  // after the pass's reading
  const TPoint before{late.MapX, late.MapY};
  late.Tick();
  // Not a wrapped four-billion-millisecond leap to its target, and no step back in time.
  EXPECT_NE((TPoint{late.MapX, late.MapY}), (TPoint{late.TargetX, late.TargetY}));
  EXPECT_LE(std::abs(late.MapX - before.X) + std::abs(late.MapY - before.Y), 2);
  EXPECT_GT(late.LastMoveTick, passTick);
  late.FrameTime = platform::GetClock().Now();
  EXPECT_GT(late.FrameTime, passNow);
  EXPECT_GE(late.FrameAge(), 0);
}

TEST(HumManage, ASeededCrowdWalksTheSameStepsOnTheSteppedClock) {
  HeldForm form;
  base::ScopedService<seams::MainForm> installed(form);
  THumManage m;
  AddWalkers(m, 40, 7);
  platform::TestClock clock(5000);
  platform::ScopedClock scoped(clock);
  PeopleStep step(m);
  uint64_t fold = 1469598103934665603ULL;
  const auto mix = [&fold](int64_t v) { fold = (fold ^ static_cast<uint64_t>(v)) * 1099511628211ULL; };
  for (int frame = 0; frame < 120; ++frame) {
    clock.Advance(frame % 3 == 0 ? 31 : 30);
    step.Run();
    {
      TPeoplePass pass;
      for (int32_t slot = 1; slot <= 40; ++slot) {
        THuman& p = *m.Player(slot);
        mix(p.FrameDue(100 + slot % 5 * 40));
        mix(p.FrameAge());
      }
    }
    for (int32_t slot = 1; slot <= 40; ++slot) {
      const THuman& p = *m.Player(slot);
      for (int64_t v : {int64_t{p.MapX}, int64_t{p.MapY}, int64_t{p.ScreenX}, int64_t{p.ScreenY}, int64_t{p.StepX},
                        int64_t{p.StepY}, int64_t{p.Standing}, int64_t{p.LastMoveTick}})
        mix(v);
    }
  }
  EXPECT_EQ(m.Player(1)->LastMoveTick, clock.TickCount());
  EXPECT_EQ(fold, 14104924720004233213ULL);  // as walked with a clock read per person
}

}  // namespace
}  // namespace actors
