// The window and state procedures, over recording fakes of the main form's
// windows, the community window, the items and the local player.
#include "gamedb/screen/window_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/service.h"
#include "gamedb/rules/game_utils.h"
#include "seams/community.h"
#include "seams/community_mail.h"
#include "seams/community_window.h"
#include "seams/items.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/shell.h"

namespace gamedb {
namespace {

// Stands in for the main form. A window counts as shown only if its name is in the set, and hiding
// one is logged without removing it from that set, so a test sees the requests and not their
// effect.
struct FakeForm : seams::MainForm {
  // The set holds std::string and has no lookup by string_view, hence the conversion.
  bool WindowShown(std::string_view name) override { return shown.count(std::string(name)) != 0; }
  void HideWindow(std::string_view name) override { calls.push_back("Hide " + std::string(name)); }
  int32_t ScreenWidth() override { return width; }
  std::set<std::string> shown;
  // A reference to the fixture's log, which FakeItems writes to as well. Sharing one vector is
  // what makes the order between hiding windows and ending a drag visible.
  std::vector<std::string>& calls;
  int32_t width = 800;
  explicit FakeForm(std::vector<std::string>& log) : calls(log) {}
};

// One object backs both the community window and the mail service, so a test sets the player
// entries and the mailbox flags in one place.
struct FakeCommunity : seams::CommunityWindow, seams::CommunityMail {
  // Searches by the entry number stored in each record, not by position in the vector, so a test
  // can list a few scattered entries such as 3, 5 and 100. A number that is not listed yields a
  // value-initialized KnownPlayer.
  KnownPlayer KnownPlayerAt(int entry) override {
    for (const Entry& e : entries)
      if (e.entry == entry) return {e.id, e.name};
    return {};
  }
  bool FurMailBoxFlag() override { return furFlag; }
  bool ReadFurMailBoxFlag() override { return readFurFlag; }
  struct Entry {
    int entry;
    int32_t id;
    std::string name;
  };
  std::vector<Entry> entries;
  bool furFlag = false, readFurFlag = false;
};

struct FakeItems : seams::Items {
  explicit FakeItems(std::vector<std::string>& log) : calls(log) {}
  void CancelDrag() override { calls.push_back("CancelDrag"); }
  std::vector<std::string>& calls;
};

struct FakePlayer : seams::PlayerValues, seams::PlayerScene {
  bool Busy() override { return busy; }
  bool Standing() override { return standing; }
  bool AtLastWaypoint() override { return atLast; }
  TPoint MapPosition() override { return at; }
  bool busy = false, standing = false, atLast = false;
  TPoint at{};
};

// Members are built in the order of declaration and destroyed in reverse. The log therefore comes
// before the fakes that refer to it, and the fakes before the service bindings, so no binding
// outlives its fake. Keep this order when adding a member.
class WindowState : public ::testing::Test {
 protected:
  std::vector<std::string> calls;
  FakeForm form{calls};
  FakeCommunity community;
  FakeItems items{calls};
  FakePlayer player;
  base::ScopedService<seams::MainForm> s1{form};
  base::ScopedService<seams::CommunityWindow> s2{community};
  // The community and player fakes are each bound twice, once for every interface they implement.
  base::ScopedService<seams::CommunityMail> s2Mail{community};
  base::ScopedService<seams::Items> s3{items};
  base::ScopedService<seams::PlayerValues> s4Values{player};
  base::ScopedService<seams::PlayerScene> s4Scene{player};
};

// Each row sets one combination of shown window, mailbox flags and busy player. The mailbox rows
// cross the two flags on purpose: TFurMailBoxForm with only the read flag set must not block,
// which shows that each window looks at its own flag. The last row has no window at all and blocks
// through the busy player alone.
TEST_F(WindowState, BlockingWindows) {
  struct Case {
    const char* shown;  // nullptr: none
    bool furFlag, readFurFlag, busy, want;
  };
  const Case cases[] = {
      {nullptr, false, false, false, false},
      {"TCareerForm", false, false, false, true},
      {"TBeforeCareerForm", false, false, false, true},
      {"TBattleOrganForm", false, false, false, true},
      {"TQK_RobotStyle", false, false, false, true},
      {"TEightTwelveForm", false, false, false, true},
      {"TSightSeeForm", false, false, false, true},
      {"TParkForm", false, false, false, true},
      {"TNoticeBoardForm", false, false, false, true},
      {"TATMDepositForm", false, false, false, true},
      {"TATMTransferForm", false, false, false, true},
      {"TSkillNpcStudyForm", false, false, false, true},
      {"TSkillStudyForm", false, false, false, true},
      // a feature window, however large, does not block
      {"TQo_SystemForm", false, false, false, false},
      // a furniture mailbox blocks only with its flag, and only while shown
      {"TFurMailBoxForm", false, false, false, false},
      {"TFurMailBoxForm", true, false, false, true},
      {"TFurMailBoxForm", false, true, false, false},
      {"TReadFurMailBoxForm", false, true, false, true},
      {nullptr, true, true, false, false},
      {nullptr, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shown ? c.shown : "none") + (c.furFlag ? " fur" : "") + (c.readFurFlag ? " read" : "") +
                 (c.busy ? " busy" : ""));
    // Cleared for each row, since a window left from the row before would make later results true.
    form.shown.clear();
    // A std::string must not be built from a null pointer, so the rows without a window insert
    // nothing.
    if (c.shown) form.shown.insert(c.shown);
    community.furFlag = c.furFlag, community.readFurFlag = c.readFurFlag;
    player.busy = c.busy;
    EXPECT_EQ(IsAnyBlockingWindowOpen(), c.want);
  }
}

// No window is marked as shown here, yet twenty hide requests are expected: the procedure asks for
// each one without checking first. TQo_SystemForm is among them although it does not count as a
// blocking window.
TEST_F(WindowState, CloseFeatureWindowsEndsTheDragFirstThenHidesEachWindow) {
  CloseFeatureWindows();
  const std::vector<std::string> expected = {"CancelDrag",
                                             "Hide TMoneyAccountForm",
                                             "Hide TThingSaleForm",
                                             "Hide TINNAnsForm",
                                             "Hide TINNFNpcForm",
                                             "Hide TVH_AnnounceForm",
                                             "Hide TVH_LeaveWordForm",
                                             "Hide TNB_SaleMenu",
                                             "Hide TWy_MiniThingGridForm",
                                             "Hide TWy_InnForm",
                                             "Hide TZK_ShoppingForm",
                                             "Hide TZK_ShoppingCarForm",
                                             "Hide TQo_EquipForm2",
                                             "Hide TWy_CompoundForm",
                                             "Hide TWy_SkillForm",
                                             "Hide TKV_RepairForm",
                                             "Hide TBQ_plierForm",
                                             "Hide THJ_TeamForm",
                                             "Hide TNB_MoneyMenu",
                                             "Hide TQo_EmotiomForm",
                                             "Hide TQo_SystemForm"};
  // Comparing whole vectors fixes the order and also catches a missing, extra or repeated call.
  EXPECT_EQ(calls, expected);
}

// The cached view is current only if both the width and the position match the live values. Being
// one off in x (121) or in y (339) is enough to make it stale.
TEST_F(WindowState, ViewCacheAndRest) {
  player.at = {120, 340};
  EXPECT_TRUE(IsViewCacheCurrent(800, {120, 340}));
  EXPECT_FALSE(IsViewCacheCurrent(1024, {120, 340}));
  EXPECT_FALSE(IsViewCacheCurrent(800, {121, 340}));
  EXPECT_FALSE(IsViewCacheCurrent(800, {120, 339}));
  // The width 1024 was refused above and is accepted after this change, so the screen width is
  // read on each call.
  form.width = 1024;
  EXPECT_TRUE(IsViewCacheCurrent(1024, {120, 340}));

  struct Case {
    bool atLast, standing, want;
  };
  // All four combinations are tried: the player rests only when standing and at the last waypoint,
  // and neither is enough alone.
  for (const Case& c :
       {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}, Case{false, false, false}}) {
    player.atLast = c.atLast, player.standing = c.standing;
    EXPECT_EQ(IsPlayerAtRest(), c.want) << c.atLast << c.standing;
  }
}

TEST_F(WindowState, KnownPlayers) {
  // Id 500 and the name "Abc" each occur twice, so the lookups have to choose. Entries 100 and 101
  // lie on either side of the table's upper end. A result of 0 means that nothing was found.
  community.entries = {{3, 500, "Abc"}, {5, 501, "Abc"}, {7, 500, "Second"}, {100, 900, "Last"}, {101, 77, "Out"}};
  EXPECT_EQ(FindKnownPlayerById(500), 3);  // the first entry with the id
  EXPECT_EQ(FindKnownPlayerById(900), 100);
  EXPECT_EQ(FindKnownPlayerById(77), 0);  // entry 101 is outside the table
  EXPECT_EQ(FindKnownPlayerById(1), 0);
  EXPECT_EQ(FindKnownPlayerByName("Abc"), 3);
  EXPECT_EQ(FindKnownPlayerByName("abc"), 0);  // case counts
  EXPECT_EQ(FindKnownPlayerByName("Ab"), 0);   // whole names only
  EXPECT_EQ(FindKnownPlayerByName("Second"), 7);
}

}  // namespace
}  // namespace gamedb
