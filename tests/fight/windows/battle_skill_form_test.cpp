// The fight skill-choice window: recent lists that move a skill to the
// front, the slot look-up, the usability marks refreshed at every paint and
// the fixed order of a pick's checks, on a headless surface.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_record_form.h"
#include "fight/windows/battle_skill_form.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "player/player.h"
#include "round_fixture.h"
#include "seams/fight_skills.h"
#include "testkit/golden_image.h"
#include "testkit/skill_rows.h"
#include "testkit/widget_harness.h"
#include "widgets/lists/img_list_item.h"

namespace fight_tests {
namespace {

using testkit::Rgb565;

// The ids also fix table positions: the four declared last get their key in SetUp as id minus
// 3180, so their distance from 3180 matters as well as their being distinct.
constexpr uint16_t kBattleSkillFormFire = 3201, kBattleSkillFormHeal = 3202, kSealedOnly = 15222, kStone = 3203,
                   kWind = 3204, kRain = 3205, kMist = 3206;
// The forbid colour is looked for pixel by pixel in the hover test, so it has to differ from the
// form's and the icons' solid colours.
constexpr uint16_t kBattleSkillFormIcon = Rgb565(10, 50, 10), kGreyIcon = Rgb565(12, 24, 12),
                   kForbid = Rgb565(31, 0, 0);

// Runs a real window on a headless harness over RoundFixture's fight. Its links are replaced by
// lambdas that log into Calls or answer from the fields below, so a test steers the window by
// changing those fields and then reads Calls, the recorder's notices and the window's own lists.
class BattleSkillWindow : public RoundFixture {
 protected:
  // The constructor runs before SetUp, so the control block is shared and the player has his id,
  // name and hit points before RoundFixture builds the fight.
  BattleSkillWindow() {
    h.Shell.ControlBlock = &form.Fields;
    Me().Id = kOwnId;
    Me().Name = "me";
    Me().Hp = 50;
  }
  // Order matters here: the skill table is written and loaded and the pictures are added before
  // the window is created, and the links are set before any test shows it.
  void SetUp() override {
    RoundFixture::SetUp();
    fight::SetFightManage(manager.get());
    namespace SkillOff = gamedb::SkillOffset;
    std::vector<testkit::TableRow> rows;
    // Appends one table row. The key is the index into the player's Skills array, which is
    // separate from the skill id: fire has id 3201 but key 11.
    const auto skill = [&](uint16_t id, uint8_t kind, uint8_t target, uint16_t key) {
      rows.push_back(testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, id},
                                                              {SkillOff::Byte21, 1},
                                                              {SkillOff::Category, kind},
                                                              {SkillOff::TargetKind, target},
                                                              {SkillOff::Key, key},
                                                              {SkillOff::FixedCost, 12}}));
    };
    skill(10001, 1, 0, 0);
    skill(10003, 1, 0, 0);
    skill(kBattleSkillFormFire, 2, 0, 11);
    skill(kBattleSkillFormHeal, 3, 3, 12);  // the user only
    skill(kSealedOnly, 1, 0, 13);
    // The keys run from 3203 - 3180 = 23 up to 3206 - 3180 = 26, clear of the 11 to 13 used above.
    // The player gets no level for them here, so these skills are in the table without being
    // raised.
    for (uint16_t id : {kStone, kWind, kRain, kMist}) skill(id, 2, 0, static_cast<uint16_t>(id - 3180));
    skill(13708, 3, 0, 0);
    // The file has to be in place before the next line, because LoadFromFile reads the table back
    // through the same roots.
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    world.tables.Skill.LoadFromFile(roots.Files());
    h.AddSolid("Form_BattleSkill_1", 238, 441, Rgb565(6, 10, 18));
    h.AddSolid("Icon_sk0s", 24, 24, kBattleSkillFormIcon);
    h.AddSolid("Icon_sk0s_g", 24, 24, kGreyIcon);
    h.AddSolid("Icon_Forbid_2", 8, 8, kForbid);
    window = new fight::TWy_BattleSkillForm;
    h.UI.Register(window);
    fight::TWy_BattleSkillForm& w = *window;
    // Stands in for the fight's own choice. Whether the choice was accepted shows in ChosenSkill:
    // 0 after a refusal, the skill's id otherwise, and the pick goes on or stops by it.
    w.Links.ChooseSkill = [this](uint16_t s) {
      Calls.push_back("choose " + std::to_string(s));
      Own().ChosenSkill = refuseChoice ? 0 : s;
    };
    // A true answer stops a pick. The default crystalSkill of 0 matches none of the skills in the
    // table, so the check lets them pass until a test names one.
    w.Links.CheckCrystalSkill = [this](uint16_t s) { return s == crystalSkill; };
    w.Links.ClickAsTarget = [this](int32_t slot) { Calls.push_back("target " + std::to_string(slot)); };
    w.Links.SetCommandButtons = [this](bool shown) { Calls.push_back(shown ? "buttons" : "no buttons"); };
    w.Links.SelectDefaultCommand = [this] { Calls.push_back("default"); };
    // Reads the field at the time of the call, so a test can select another fighter after SetUp
    // and the window sees it on the next pick.
    w.Links.SelectedFighter = [this] { return selected; };
    Field().CurrentSlot = Own().Slot;
    selected = Own().Slot;
    // Indexed by the table's key, 11 for fire and 12 for heal. A level here is what makes the two
    // appear in SkillList, where the paint test looks up their rows.
    Player().Skills[11].Level = 3;  // fire
    Player().Skills[12].Level = 2;  // heal
  }
  // The global fight manager pointer is cleared before the base fixture is torn down, so it does
  // not outlast the fight it points to.
  void TearDown() override {
    fight::SetFightManage(nullptr);
    RoundFixture::TearDown();
  }
  // Entry 0 of PlayerRecent is not part of the list, which starts at 1. Dropping it lets the tests
  // compare the five entries directly, with 0 for an empty place.
  std::vector<int32_t> Recent() const { return {window->PlayerRecent.begin() + 1, window->PlayerRecent.end()}; }
  // Gives each notice as text/milliseconds, for example ending in /1200, and empties the recorder,
  // so a call returns just what came since the previous one.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& [text, ms] : recorder.Notices) out.push_back(text + "/" + std::to_string(ms));
    recorder.Notices.clear();
    return out;
  }
  // Rows carry their skill id as decimal text in ItemData, so the search compares strings. It
  // gives -1 when the skill has no row, which a caller has to rule out before indexing Rows.
  int32_t RowOf(const widgets::TWy_ImgListItem& list, uint16_t skill) const {
    for (size_t i = 0; i < list.ItemData.size(); ++i)
      if (list.ItemData[i] == std::to_string(skill)) return static_cast<int32_t>(i);
    return -1;
  }

  std::vector<std::string> Calls;
  // The size matches the 800 by 600 handed to CompareWithGolden; changing one without the other
  // breaks the picture comparison.
  testkit::WidgetHarness h{800, 600};
  fight::TWy_BattleSkillForm* window = nullptr;
  // Slot of the selected fighter as the window is told it. SetUp makes it the own slot; any other
  // slot makes a pick go straight at that fighter.
  int32_t selected = 0;
  uint16_t crystalSkill = 0;
  // When true, the ChooseSkill link leaves ChosenSkill at 0, which the window takes as a refusal
  // and stays open.
  bool refuseChoice = false;
};

TEST_F(BattleSkillWindow, NotedSkillsMoveToTheFrontAndTheNormalAttackCountsOnce) {
  struct Step {
    uint16_t noted;
    std::vector<int32_t> recent;
  };
  // The steps build on each other, so their order counts. Noting 10003 files 10001 instead. When
  // kMist arrives the five places are full and fire, the oldest, falls out; kStone then moves from
  // fourth place to first and leaves no second copy behind.
  const std::vector<Step> steps = {
      {10001, {10001, 0, 0, 0, 0}},
      {10003, {10001, 0, 0, 0, 0}},
      {kBattleSkillFormFire, {kBattleSkillFormFire, 10001, 0, 0, 0}},
      {kBattleSkillFormFire, {kBattleSkillFormFire, 10001, 0, 0, 0}},
      {10003, {10001, kBattleSkillFormFire, 0, 0, 0}},
      {kStone, {kStone, 10001, kBattleSkillFormFire, 0, 0}},
      {kWind, {kWind, kStone, 10001, kBattleSkillFormFire, 0}},
      {kRain, {kRain, kWind, kStone, 10001, kBattleSkillFormFire}},
      {kMist, {kMist, kRain, kWind, kStone, 10001}},
      {kStone, {kStone, kMist, kRain, kWind, 10001}},
  };
  for (const Step& s : steps) {
    window->NoteSkillUsed(s.noted, Own().Slot);
    EXPECT_EQ(Recent(), s.recent) << s.noted;
  }
  // Rows are made for filled entries only, as later tests show with shorter lists; here all five
  // places are taken.
  EXPECT_EQ(window->RecentList->Count(), 5);
  // Another side's fighter notes nothing.
  window->NoteSkillUsed(kBattleSkillFormFire, Monster().Slot);
  // The monster's fire was not recorded, so kStone from the last step still leads.
  EXPECT_EQ(Recent().front(), kStone);
}

TEST_F(BattleSkillWindow, SlotLookUpGivesTheNormalAttackForEmptyOrOutOfRangeEntries) {
  struct Case {
    uint8_t kind;
    int32_t index;
    uint16_t skill;
  };
  // Nothing has been noted yet, so even index 1 is empty. Indexes 0 and 6 lie just outside the
  // valid 1 to 5. The message wraps the kind in int because a uint8_t would be streamed as a
  // character.
  for (const Case& c : {Case{1, 1, 10001}, Case{1, 0, 10001}, Case{1, 6, 10001}, Case{4, 1, 10001}, Case{24, 2, 10001},
                        Case{7, 1, 10001}})
    EXPECT_EQ(window->SkillOfSlot(c.kind, 0, c.index), c.skill) << int{c.kind} << "/" << c.index;
  window->NoteSkillUsed(kBattleSkillFormFire, Own().Slot);
  window->NoteSkillUsed(kStone, Own().Slot);
  // The look-up counts from 1 with the newest first: two skills were noted, so indexes 1 and 2
  // hold them and index 3 falls back to the normal attack.
  EXPECT_EQ(window->SkillOfSlot(1, 0, 1), kStone);
  EXPECT_EQ(window->SkillOfSlot(1, 0, 2), kBattleSkillFormFire);
  EXPECT_EQ(window->SkillOfSlot(1, 0, 3), 10001);
  // The record sits at position 4 while the look-up is given the id 7700, so it has to be found by
  // that id. Its list also leaves entry 0 unused: index 1 gives kWind, and the empty index 2 gives
  // 10001.
  window->MercenaryRecords[4] = {7700, 0, {0, kWind, 0, 0, 0, 0}};
  EXPECT_EQ(window->MercenarySkillOfSlot(7700, 1), kWind);
  EXPECT_EQ(window->MercenarySkillOfSlot(7700, 2), 10001);
  // Clears three things together: the player's list, the mercenary records and the rows already on
  // show. Leaving any of them would carry one fight's skills into the next.
  window->Reset();
  EXPECT_EQ(Recent(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(window->MercenaryRecords[4].NpcId, 0);
  EXPECT_EQ(window->RecentList->Count(), 0);
}

// The recent lists are the memories the skill memory window keeps: the
// player's as the server sent them, the main partner's from the user file. A
// partner's noted skill goes back into its record and the file; a change in
// the memory window and a new 5/11 reach the open window during the fight.
TEST_F(BattleSkillWindow, RecentListsAreTheMemoriesAndAPartnersGoBackToItsFile) {
  constexpr uint16_t kPet = 3101, kBite = 20201, kLick = 20202, kRoar = 20203;
  std::vector<testkit::TableRow> rows;
  // The cast on 10001 is needed: the other ids are uint16_t, and a braced list mixing them with a
  // plain int has no single element type to deduce.
  for (uint16_t id : {uint16_t(10001), kBattleSkillFormFire, kStone, kBite, kLick, kRoar})
    rows.push_back(
        testkit::TableRow(gamedb::kSkillFormat, {{gamedb::SkillOffset::Id, id},
                                                 {gamedb::SkillOffset::Category, 1},
                                                 {gamedb::SkillOffset::Key, id == kBattleSkillFormFire ? 11 : 0}}));
  // Overwrites the table file from SetUp and loads it again, so that the partner's three skills
  // are known when the lists are built.
  roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
  world.tables.Skill.LoadFromFile(roots.Files());
  roots.Write(gamedb::kNpcFormat.Path,
              testkit::TableFile(gamedb::kNpcFormat, {testkit::PartnerNpcRow(kPet, "小狼", {kBite, kLick, kRoar})}));
  world.tables.Npc.LoadFromFile(roots.Files());
  player::TPlayer& p = Player();
  actors::TFollowNpc& pet = *p.Followers[1];
  pet.Id = kPet, pet.Present = 1, pet.PartnerNo = 1, pet.OwnerId = kOwnId;
  // MainPartnerRow is 1 because the pet was filled in at Followers[1]; the two have to name the
  // same row for it to count as the main partner.
  p.PartnerCount = 1, p.MainPartnerRow = 1, p.FightState = 1;
  // Kept alive to the end of the test, since the list from the server is later delivered through
  // base::Service rather than through the memory form directly.
  base::ServiceSet installed;
  fight::InstallSkillWindowSeams(installed,
                                 {[&p] { return &p; }, [this] { return &roots.Files(); }, [this] { return &Field(); }});
  auto* memory = new fight::TWy_SkillRecordForm;
  h.UI.Register(memory);
  // The file name starts with the player's id, so it has to be built from kOwnId to be the one
  // that is read and written for this player.
  const std::string file = "user\\" + std::to_string(kOwnId) + "NpcSkillMem.Dat";
  // The five stored entries have no unused place in front, unlike the lists in memory: the kLick
  // written first here is read back at PartnerRecent[1].
  roots.Write(file, testkit::NpcSkillMemFile({{kPet, {kLick, 0, 0, 0, 0}}}));

  // The player: his list as the server last sent it.
  memory->RevPlayerMemory({kBattleSkillFormFire, kStone, 0, 0, 0});
  window->Show();
  EXPECT_EQ(Recent(), (std::vector<int32_t>{kBattleSkillFormFire, kStone, 0, 0, 0}));
  // Five entries with three zeros give two rows. Rows count from 0 while the recent list counts
  // from 1, so kStone is row 1 and entry 2.
  ASSERT_EQ(window->RecentList->Count(), 2);
  EXPECT_EQ(window->RecentList->ItemData[1], std::to_string(kStone));
  // A new list from the server reaches the open window at once.
  base::Service<seams::FightSkills>().RevPlayerMemory({kStone, 0, 0, 0, 0});
  // There is no Show between the new list and this check, so the window must have been updated by
  // the call itself.
  EXPECT_EQ(Recent(), (std::vector<int32_t>{kStone, 0, 0, 0, 0}));
  EXPECT_EQ(window->RecentList->Count(), 1);

  // The main partner in command: its list from the file.
  fight::TFightHum& partner = Monster();
  // The monster's fighter is recast as the partner, with the same id and owner as the follower row
  // filled in above and on the player's side.
  partner.Kind = 4, partner.Id = kPet, partner.OwnerId = kOwnId, partner.Side = Own().Side;
  Field().CurrentSlot = partner.Slot;
  // Showing the window again makes it pick its list anew for the fighter now in CurrentSlot, which
  // is the partner instead of the player.
  window->Show();
  EXPECT_EQ(window->PartnerRecent[1], kLick);
  ASSERT_EQ(window->RecentList->Count(), 1);
  // Its command goes to the front and back into the file.
  window->NoteSkillUsed(kRoar, partner.Slot);
  EXPECT_EQ(window->PartnerRecent[1], kRoar);
  EXPECT_EQ(window->PartnerRecent[2], kLick);
  // Compares the whole file, so a stray record or a changed order would show. kRoar was put in
  // front and kLick moved back one place.
  EXPECT_EQ(*roots.Files().ReadAll(file), testkit::NpcSkillMemFile({{kPet, {kRoar, kLick, 0, 0, 0}}}));
  EXPECT_EQ(memory->PartnerMemory[1], kRoar);
  // A skill removed in the memory window leaves the fight's list too.
  memory->ShownCharacter = 1;
  // RemoveAt takes a row counted from 0, so this drops entry 1, kRoar, and kLick moves up from
  // entry 2. ShownCharacter, set just before, directs the removal at the partner's list.
  memory->RemoveAt(0);
  EXPECT_EQ(window->PartnerRecent[1], kLick);
  EXPECT_EQ(window->PartnerRecent[2], 0);
  EXPECT_EQ(window->RecentList->Count(), 1);
}

// A clone's list is greyed by what the fighter it copies may use.
TEST_F(BattleSkillWindow, AClonesIconsFollowTheFighterItCopies) {
  fight::TFightHum& clone = Monster();
  clone.Kind = 32;
  // The clone shares the id of the player's fighter but keeps the monster's slot, so the slot
  // passed to the check tells which of the two was asked about.
  clone.Id = Own().Id;
  clone.Side = Own().Side;
  clone.OwnerId = Own().OwnerId;
  // Collects the slots asked about. The comparison at the end is with the exact set, so a single
  // query for the clone's own slot fails the test.
  std::set<int32_t> checked;
  window->Links.CheckSkill = [&](int32_t slot, uint16_t) -> uint8_t {
    checked.insert(slot);
    return 0;
  };
  Field().CurrentSlot = clone.Slot;
  window->Show();
  h.Frame();
  EXPECT_EQ(checked, std::set<int32_t>{Own().Slot});
}

TEST_F(BattleSkillWindow, GreyIconsAndForbidMarksFollowTheChecksAtEveryPaint) {
  // Both are captured by reference, so assigning them later changes the answers without setting
  // the links again. A value of 0 matches no listed skill and lifts the restriction.
  uint16_t refused = kBattleSkillFormFire, outOfReach = kBattleSkillFormHeal;
  window->Links.CheckSkill = [&](int32_t, uint16_t s) -> uint8_t { return s == refused ? 2 : 0; };
  // Reach is a separate question from permission: heal gets 0 here and 0 from CheckSkill, so it
  // keeps its normal icon and takes the mark, while fire is greyed without a mark.
  window->Links.IsSkillUsable = [&](int32_t, uint16_t s) -> uint8_t { return s == outOfReach ? 0 : 1; };
  window->Links.ValidateSkillChoice = [&](int32_t, uint16_t s) -> uint8_t { return s == refused ? 255 : 0; };
  // Noted so that the recent list has a row 0 as well; the same skill is then checked in both
  // lists.
  window->NoteSkillUsed(kBattleSkillFormFire, Own().Slot);
  Field().CommandPhase = 1;
  window->Show();
  h.Frame();
  const int32_t fire = RowOf(*window->SkillList, kBattleSkillFormFire),
                heal = RowOf(*window->SkillList, kBattleSkillFormHeal);
  ASSERT_GE(fire, 0);
  ASSERT_GE(heal, 0);
  media::TQo_CachePicDB& db = h.Pictures();
  // The second cell of a row holds the icon. Returning the picture's index allows a comparison by
  // picture name through GetPicIndex.
  const auto icon = [&](const widgets::TWy_ImgListItem& list, int32_t row) {
    return list.Rows[row].PicCells[1].Picture;
  };
  EXPECT_EQ(icon(*window->SkillList, fire), db.GetPicIndex("Icon_sk0s_g"));
  EXPECT_EQ(window->SkillList->Rows[fire].Marked, 0);
  EXPECT_EQ(icon(*window->SkillList, heal), db.GetPicIndex("Icon_sk0s"));
  EXPECT_EQ(window->SkillList->Rows[heal].Marked, 1) << "no target in reach";
  EXPECT_EQ(icon(*window->RecentList, 0), db.GetPicIndex("Icon_sk0s_g"));
  // Taken while a grey icon and a forbid mark are both on screen, so the picture covers the two
  // states at once.
  EXPECT_EQ(testkit::CompareWithGolden("battle_skill_window", h.Main.Target().Pixels, 800, 600), "");
  // The next paint follows the checks as they are then.
  refused = 0, outOfReach = 0;
  // Only a frame runs, with no Show before it; the rows must therefore be refreshed by painting
  // alone.
  h.Frame();
  EXPECT_EQ(icon(*window->SkillList, fire), db.GetPicIndex("Icon_sk0s"));
  EXPECT_EQ(window->SkillList->Rows[heal].Marked, 0);
  EXPECT_EQ(icon(*window->RecentList, 0), db.GetPicIndex("Icon_sk0s"));
  // Outside a command phase nothing is marked for reach; without a current
  // fighter the window hides itself.
  outOfReach = kBattleSkillFormHeal;
  Field().CommandPhase = 0;
  h.Frame();
  EXPECT_EQ(window->SkillList->Rows[heal].Marked, 0);
  // Slot 0 stands for no fighter. The window notices this during the next frame, so Visible is
  // read after painting.
  Field().CurrentSlot = 0;
  h.Frame();
  EXPECT_FALSE(window->Visible);
}

// The hovered row takes the highlight colour; the forbid picture is only the
// mark of a row that cannot be used, never tiled over the hovered one.
TEST_F(BattleSkillWindow, TheHoveredRowIsHighlightedNotTiledWithTheForbidMark) {
  Field().CommandPhase = 1;
  window->Show();
  h.Frame();
  // The point is taken from the list's real screen position, 150 pixels in and 8 down, which the
  // HoverRow check below confirms to be inside row 0.
  const TPoint at = window->SkillList->GetScreenPos();
  const int32_t x = at.X + 150, y = at.Y + 8;
  // Read before the pointer moves, since this is the unhighlighted colour the later pixel is
  // compared with.
  const uint16_t plain = h.Main.At(x, y);
  h.Move(x, y);
  h.Frame();
  h.Frame();
  ASSERT_EQ(window->SkillList->HoverRow, 0);
  EXPECT_NE(h.Main.At(x, y), plain) << "the hover shows";
  // The forbid picture is 8 by 8, so a block of 16 by 16 would catch it wherever a tiling of the
  // row happened to begin.
  for (int32_t dx = 0; dx < 16; ++dx)
    for (int32_t dy = 0; dy < 16; ++dy) ASSERT_NE(h.Main.At(x + dx, y + dy), kForbid) << dx << "," << dy;
}

TEST_F(BattleSkillWindow, APickIsCheckedSealCrystalPassiveThenChosen) {
  struct Case {
    const char* what;
    uint16_t skill;
    std::function<void()> setUp;
    std::vector<std::string> calls;
    std::vector<std::string> notices;
    bool open;  // the window stays open
  };
  // Slots are turned into text up front because the logged target calls carry them as text.
  const std::string own = std::to_string(Own().Slot), mon = std::to_string(Monster().Slot);
  // The seal is Kind 178 and is put in entry 3 or 4 of Statuses, so its position does not matter.
  // In the case of the user-only skill with another fighter selected, the choice is made first and
  // then undone: the log runs from "choose" and "no buttons" to "default" and "buttons", and the
  // window stays open.
  const std::vector<Case> cases = {
      {"a skill aimed at a target", kBattleSkillFormFire, [] {}, {"choose 3201", "no buttons"}, {}, false},
      {"a user-only skill completes at once",
       kBattleSkillFormHeal,
       [] {},
       {"choose 3202", "no buttons", "target " + own},
       {},
       false},
      {"sealed: the normal attack still passes",
       10001,
       [this] { Own().Statuses[3].Kind = 178; },
       {"choose 10001", "no buttons"},
       {},
       false},
      {"sealed: a sealed-only skill is refused",
       kSealedOnly,
       [this] { Own().Statuses[4].Kind = 178; },
       {},
       {base::Big5Text("該技能封印中,無法使用") + "/1200"},
       true},
      {"sealed: another kind is refused",
       kBattleSkillFormHeal,
       [this] { Own().Statuses[3].Kind = 178; },
       {},
       {base::Big5Text("該技能封印中,無法使用") + "/1200"},
       true},
      {"the crystal check stops it silently",
       kBattleSkillFormFire,
       [this] { crystalSkill = kBattleSkillFormFire; },
       {},
       {},
       true},
      {"the passive skill", 13708, [] {}, {}, {base::Big5Text("此技能為被動技能無法使用") + "/1200"}, true},
      {"a refused choice keeps the window",
       kBattleSkillFormFire,
       [this] { refuseChoice = true; },
       {"choose 3201"},
       {},
       true},
      {"another selected fighter: a user-only skill is refused",
       kBattleSkillFormHeal,
       [this] { selected = Monster().Slot; },
       {"choose 3202", "no buttons", "default", "buttons"},
       {base::Big5Text("該技能不可對此目標使用") + "/1500"},
       true},
      {"another selected fighter is the target",
       kBattleSkillFormFire,
       [this] { selected = Monster().Slot; },
       {"choose 3201", "no buttons", "target " + mon},
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Everything a case may change is put back first, and setUp runs after that, so the cases do
    // not depend on their order.
    Own().Statuses = {};
    crystalSkill = 0, refuseChoice = false, selected = Own().Slot;
    c.setUp();
    // An accepted pick in the previous case closes the window, so it has to be shown again.
    window->Show();
    // The rows made by Show are replaced by a single one, so row 0 is the case's skill even when
    // the player has no level in it.
    window->SkillList->Clear();
    window->SkillList->AddLine(" ", "", std::to_string(c.skill));
    // Cleared after Show, so the log holds what the pick did and nothing from opening the window.
    Calls.clear();
    window->PickFromList(0);
    EXPECT_EQ(Calls, c.calls);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(window->Visible != 0, c.open);
  }
}

// A row dragged out of either list drops as one of the skill window's: on a
// hot-key slot it lands there; a drag from elsewhere is not this window's.
// The chosen tab keeps its pressed look from frame to frame; each row holds
// its icon as the list item's picture, which a press on the row drags (a
// row without one is never picked up).
TEST_F(BattleSkillWindow, TheChosenTabStaysHeldAndEachRowCarriesItsIconToDrag) {
  window->Show();
  // The pointer is parked near the lower left corner and two frames run, so a pressed look that
  // lasted for one paint would be gone before it is read.
  h.Move(5, 590);
  h.Frame();
  h.Frame();
  // State 2 is the held look and 0 the released one. Tab 1 is the one chosen once the window has
  // been shown.
  EXPECT_EQ(window->TabButtons[1]->ButtonState, 2);
  EXPECT_EQ(window->TabButtons[2]->ButtonState, 0);
  ASSERT_GT(window->SkillList->Count(), 0);
  // Pictures is what a drag takes its image from. It has to be filled even though ShowPictures is
  // 0, which stops the list from drawing the icon a second time.
  EXPECT_EQ(window->SkillList->Pictures[0], h.Pictures().GetPicIndex("Icon_sk0s"));
  EXPECT_EQ(window->SkillList->ShowPictures, 0) << "the row's own cell draws the icon";
}

TEST_F(BattleSkillWindow, ARowDraggedFromEitherListDropsOnAHotKey) {
  std::vector<std::string> got;
  // The first receiver takes hot-key drops and logs "slot skill"; the other two stay null because
  // this test drops on nothing but a hot key.
  fight::SkillDropReceivers() = {
      [&got](int32_t slot, uint16_t skill) { got.push_back(std::to_string(slot) + " " + std::to_string(skill)); },
      nullptr, nullptr};
  widgets::TQo_GrBasic hotKey;
  // Makes the one local widget hot-key slot 3. Every other widget gives -1, meaning it is no hot
  // key.
  fight::SetHotKeySlotOf([&hotKey](const widgets::TQo_GrBasic* w) { return w == &hotKey ? 3 : -1; });
  items::TQo_DragItem drag(&h.Device);
  // The drag item must be installed before the rows are pressed, because the press sets OnDrop on
  // it.
  items::SetDragItem(&drag);
  widgets::TQo_GrBasic elsewhere;
  for (widgets::TQo_GrBasic* source :
       std::vector<widgets::TQo_GrBasic*>{window->RecentList, window->SkillList, &elsewhere}) {
    // Cleared in each round, so finding OnDrop set afterwards proves that this press set it and
    // not an earlier one.
    drag.OnDrop = nullptr;
    // The foreign widget has no row to press, so the skill list is pressed in its place. The drop
    // handler is then attached, and the source alone decides.
    widgets::TWy_ImgListItem* pressed =
        source == &elsewhere ? window->SkillList : static_cast<widgets::TWy_ImgListItem*>(source);
    ASSERT_TRUE(pressed->OnMouseDown);
    EXPECT_EQ(pressed->DragPictures, 1);
    pressed->OnMouseDown();
    ASSERT_TRUE(drag.OnDrop);
    // Source and Tag are filled in by hand here, and the handler is then called as if the item had
    // been let go over the hot key.
    drag.Source = source;
    drag.Tag = kBattleSkillFormFire;
    drag.OnDrop(drag, &hotKey);
  }
  // Three drops give two entries: slot 3 with skill 3201 from each list, and nothing from the
  // foreign source.
  EXPECT_EQ(got, (std::vector<std::string>{"3 3201", "3 3201"}));
  // The drag item, the hot key and the log are locals, so the global hooks that refer to them are
  // emptied before the test returns.
  items::SetDragItem(nullptr);
  fight::SkillDropReceivers() = {};
  fight::SetHotKeySlotOf(nullptr);
}

}  // namespace
}  // namespace fight_tests
