// What the fight tells the local player: the fight hold's skip-once at the
// start of a watcher or a non-commanding fighter, the hold's count when the
// field is freed, and the countdown and corner notice of the field's frame.
#include <string>
#include <vector>

#include "fight_fixture.h"
#include "seams/player.h"

namespace fight_tests {
namespace {

struct HookLog final : seams::LocalPlayer {
  std::vector<std::string> Calls;
  void SetFightHoldSkipOnce() override { Calls.push_back("skip once"); }
  void TickFightHold() override { Calls.push_back("hold tick"); }
  void TickCountdown() override { Calls.push_back("countdown tick"); }
  void DrawCountdown() override { Calls.push_back("countdown draw"); }
  void DrawCornerNotice() override { Calls.push_back("corner notice"); }
};

class FightPlayerHooks : public FightFixture {
 protected:
  HookLog hooks;
  base::ScopedService<seams::LocalPlayer> hooksScope{hooks};
};

TEST_F(FightPlayerHooks, TheHoldSkipsOnceForWatchersAndNonCommandersAndCountsAtTheEnd) {
  struct Case {
    uint8_t State;
    std::vector<std::string> AtStart, AtEnd;
  };
  const std::vector<Case> cases = {
      {1, {}, {"hold tick"}},
      {7, {"skip once"}, {"hold tick"}},
      // A watcher's field is freed without counting.
      {4, {"skip once"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.State));
    hooks.Calls.clear();
    Start(StartBody({Record(2, kOwnId, 5, 40, 1, c.State)}));
    EXPECT_EQ(hooks.Calls, c.AtStart);
    hooks.Calls.clear();
    manager->FightEnd();
    EXPECT_EQ(hooks.Calls, c.AtEnd);
  }
  // Without the free-command flag the freeing leaves the hold alone.
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  Field().FreeCommand = 0;
  hooks.Calls.clear();
  manager->FightEnd();
  EXPECT_TRUE(hooks.Calls.empty());
}

TEST_F(FightPlayerHooks, TheFramesLastStepsAreTheCountdownThenTheCornerNotice) {
  Start(StartBody({Record(2, kOwnId, 5, 40)}));
  hooks.Calls.clear();
  Field().Frame();
  EXPECT_EQ(hooks.Calls, (std::vector<std::string>{"countdown tick", "countdown draw", "corner notice"}));
}

}  // namespace
}  // namespace fight_tests
