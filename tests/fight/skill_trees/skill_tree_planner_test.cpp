// The two skill-tree planners: the node tables against their typed copy,
// the element planner's refusals, costs, refunds, level cap and tabs, the
// partner planner's three nodes, and the frames of both windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "fight/skill_trees/npc_skill_tree_planner.h"
#include "fight/skill_trees/skill_tree_planner.h"
#include "fight/skill_trees/tree_node_button.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "net/message_groups.h"
#include "platform/system/clock.h"
#include "seams/hud_settings.h"
#include "skill_fixture.h"
#include "testkit/golden_image.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"

namespace fight_tests {
namespace {

using fight::TQo_TreeNodeBtn;
using testkit::Rgb565;

// The record fields the planners read beyond the fixture's: the target
// count, the first-learning cost and the prerequisite.
struct PlannerSkill {
  uint16_t Id;
  const char* Name;
  uint8_t Kind, Targets, FirstCost;
  uint16_t Cost, Prereq;
};
// The table holds just some of the skills the trees name: 11005 of water node 2 is absent, which
// gives a test its empty description. The wind rows cover both routes to 13014, whose record can
// name one prerequisite, 13012; the alternative 13011 comes from the node table.
const PlannerSkill kPlannerSkills[] = {
    {10001, "攻擊", 1, 1, 1, 0, 0},     {10003, "重擊", 1, 1, 2, 4, 10001}, {10002, "連擊", 1, 3, 2, 6, 10001},
    {11001, "水箭", 2, 1, 3, 5, 0},     {11003, "冰刃", 2, 2, 2, 7, 11001}, {11002, "水幕", 4, 8, 2, 9, 11001},
    {12001, "火球", 2, 1, 3, 5, 0},     {12003, "烈焰", 2, 8, 2, 8, 12001}, {13001, "風刃", 1, 1, 1, 3, 0},
    {13003, "旋風", 1, 2, 1, 3, 13001}, {13005, "疾風", 1, 2, 1, 3, 13003}, {13008, "風牆", 4, 1, 1, 3, 13005},
    {13012, "風眼", 5, 1, 1, 3, 13008}, {13011, "風翼", 6, 1, 1, 3, 13008}, {13014, "颶風", 17, 8, 1, 30, 13012},
};

// Keeps the shown state as the real settings would, so that a second press of a help button finds
// the help open and asks to hide it. The calls are logged in order.
struct Hud final : seams::HudSettings {
  bool HelpShown() override { return Shown; }
  void HideHelp() override { Calls.push_back("hide"), Shown = false; }
  void OpenHelpTopic(int32_t index) override { Calls.push_back("open " + std::to_string(index)), Shown = true; }
  bool Shown = false;
  std::vector<std::string> Calls;
};

// Takes the ids from skill_fixture.h but builds its own, smaller world with both planners. Tests
// read nodes and points directly, and press through the harness where the mouse path itself
// matters.
class Planners : public ::testing::Test {
 protected:
  // Tables, pictures, digits, player and window context are set up in that order, before the two
  // windows are created and registered.
  void SetUp() override {
    std::vector<testkit::TableRow> rows;
    // The partners' skills.
    for (const testkit::SkillSpec& spec :
         std::vector<testkit::SkillSpec>{{.Id = kPetBite, .NameUtf8 = "咬", .Kind = 1, .Cost = 4, .Class = 0},
                                         {.Id = kPetHeal, .NameUtf8 = "舔傷", .Kind = 6, .Cost = 6, .Class = 0},
                                         {.Id = kPetRoar, .NameUtf8 = "吼", .Kind = 4, .Cost = 3, .Class = 0},
                                         {.Id = kSpecial, .NameUtf8 = "元素技", .Kind = 1, .Cost = 20, .Class = 0},
                                         {.Id = kStandIn, .NameUtf8 = "替代", .Kind = 1, .Class = 0}})
      rows.push_back(testkit::SkillRow(spec));
    namespace SkillOff = gamedb::SkillOffset;
    // SkillSpec has no fields set here for target count, first cost and prerequisite, so they are
    // written into the row by offset.
    for (const PlannerSkill& s : kPlannerSkills)
      rows.push_back(testkit::SkillRow({.Id = s.Id, .NameUtf8 = s.Name, .Kind = s.Kind, .Cost = s.Cost})
                         .Set(SkillOff::Byte31, s.Targets)
                         .Set(SkillOff::Byte53, s.FirstCost)
                         .Set(SkillOff::Word54, s.Prereq));
    roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
    roots.Write(
        gamedb::kNpcFormat.Path,
        testkit::TableFile(gamedb::kNpcFormat,
                           {testkit::PartnerNpcRow(kPetA, "小狼", {kPetBite, kSpecial, kPetHeal, kPetRoar, 0, 0}),
                            testkit::PartnerNpcRow(kPetB, "小熊", {kPetBite, kPetRoar, 0, 0, 0, 0})}));
    // No item table is written or loaded: kKeyItem works in these tests by its id alone.
    world.tables.Skill.LoadFromFile(roots.Files());
    world.tables.Npc.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(&world);
    // The pictures come first, as the digit strip has to exist by the time the number sprites are
    // loaded.
    Pictures();
    numbers = std::make_unique<media::TDrawNumber>(h.Pictures());
    numbers->LoadNumberSprites();
    media::EffectObjects().Numbers = numbers.get();
    player = std::make_unique<player::TPlayer>(0, &h.Pictures());
    player->Id = kPlayerId;
    player->Attr24 = 1;  // earth
    // Attr37 holds the skill points, for the player and for a partner alike; the planners copy it
    // to Points.
    player->Attr37 = 10;
    for (const auto& [row, npc, number] : {std::tuple{1, kPetA, 1}, {2, kPetB, 2}}) {
      actors::TFollowNpc& f = *player->Followers[static_cast<size_t>(row)];
      f.Id = npc;
      f.Present = 1;
      f.PartnerNo = static_cast<uint8_t>(number);
      f.Attr37 = 3;
      f.Skills[1].Level = 2;
      // One below the cap of ten, so a single planned level reaches it.
      f.Skills[3].Level = 9;
    }
    fight::SetSkillWindowContext(
        {[this] { return player.get(); }, [this] { return &roots.Files(); }, [] { return nullptr; }});
    planner = new fight::TQo_SkillTreeForm;
    partner = new fight::TQo_NPCSkillTreeForm;
    h.UI.Register(planner);
    h.UI.Register(partner);
  }
  // The context, the number sprites and the sprite world are globals that point into this fixture,
  // so they are cleared here, before the members are destroyed. Each test also fails if the
  // harness collected faults, with their texts joined in the message.
  void TearDown() override {
    fight::SetSkillWindowContext({});
    media::EffectObjects().Numbers = nullptr;
    actors::SetSpriteWorld(nullptr);
    std::string all;
    for (const std::string& f : h.Faults) all += f + "\n";
    EXPECT_TRUE(h.Faults.empty()) << all;
  }

  // Pictures whose looks tell their rows and tabs apart.
  void Pictures() {
    // The red part is 2 + 2 * t, from 4 on the first page to 12 on the fifth, so a frame drawn
    // with the wrong page differs from its golden image.
    for (int32_t t = 1; t <= 5; ++t)
      h.AddSolid("Form_SkillTree" + std::to_string(t), 620, 460, Rgb565(static_cast<uint16_t>(2 + 2 * t), 8, 6));
    h.AddSolid("form_npcSkillTree", 380, 272, Rgb565(4, 12, 10));
    const uint16_t rings[4] = {Rgb565(31, 50, 0), Rgb565(31, 63, 20), Rgb565(12, 24, 12), Rgb565(6, 6, 6)};
    // Four looks of 32 x 32 stacked in one picture. The first two rows are rings three pixels wide
    // whose middle stays 0, and the last two are filled.
    testkit::SyntheticPicture frame{32, 128, std::vector<uint16_t>(32 * 128, 0)};
    for (int32_t row = 0; row < 4; ++row)
      for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x)
          if (x < 3 || y < 3 || x > 28 || y > 28 || row >= 2)
            frame.Pixels[static_cast<size_t>((row * 32 + y) * 32 + x)] = rings[row];
    h.AddPicture("btn_blank1", frame);
    h.AddSolid("btn_blank", 32, 96, Rgb565(20, 20, 20));
    for (int32_t m = 1; m <= 5; ++m)
      h.AddSolid("btn_Element" + std::to_string(m), 28, 84, Rgb565(8, static_cast<uint16_t>(10 * m), 20));
    for (const char* name : {"btn_ok_1", "btn_cancel", "btn_Readme"}) h.AddSolid(name, 70, 75, Rgb565(10, 30, 10));
    h.AddSolid("Btn_Close_s_1", 17, 51, Rgb565(28, 4, 4));
    // Five frames of 11 lines each. Frame f has one bar three pixels wide starting at x = 4 * f,
    // so the position of the green pixels tells which frame was drawn.
    testkit::SyntheticPicture arrow{30, 55, std::vector<uint16_t>(30 * 55, 0)};
    for (int32_t f = 0; f < 5; ++f)
      for (int32_t y = 0; y < 11; ++y)
        for (int32_t x = 4 * f; x < 4 * f + 3; ++x)
          arrow.Pixels[static_cast<size_t>((11 * f + y) * 30 + x)] = Rgb565(0, 63, 0);
    h.AddPicture("icon_levelUp", arrow);
    testkit::SyntheticPicture plate{40, 12, std::vector<uint16_t>(40 * 12, Rgb565(31, 40, 0))};
    h.AddPicture("icon_SKILLINFO", plate);
    h.AddSolid("icon_sk14026", 32, 32, Rgb565(16, 16, 16));
    h.AddSolid("icon_sk11003", 32, 32, Rgb565(0, 20, 31));
    h.AddSolid("icon_sk11002", 32, 32, Rgb565(0, 40, 31));
    // The remainder keeps red within its five bits and still differs per skill: 20, 21 and 22 for
    // the three pet skills and 3 for kSpecial.
    for (uint16_t id : {kPetBite, kPetHeal, kPetRoar, kSpecial})
      h.AddSolid("icon_sk" + std::to_string(id), 32, 32, Rgb565(static_cast<uint16_t>(id % 31), 30, 10));
    // Digits 0..9 of 8 x 10, each its own shade.
    testkit::SyntheticPicture digits{8, 100, std::vector<uint16_t>(800, 0)};
    // Green is 6 * d, at most 54 and so within its six bits. A border of one pixel stays 0 around
    // each digit.
    for (int32_t d = 0; d < 10; ++d)
      for (int32_t y = 1; y < 9; ++y)
        for (int32_t x = 1; x < 7; ++x)
          digits.Pixels[static_cast<size_t>((10 * d + y) * 8 + x)] = Rgb565(31, static_cast<uint16_t>(6 * d), 31);
    h.AddPicture("Num_White3_2", digits);
  }

  TQo_TreeNodeBtn& Node(int32_t tab, int32_t index) {
    TQo_TreeNodeBtn* node = planner->Node(tab, index);
    EXPECT_NE(node, nullptr) << tab << "/" << index;
    return *node;
  }
  // Calls the handler with the node's tag, for example 306 for tab 3 node 6, and so skips the
  // mouse and the check whether the node has a handler at all.
  void Click(int32_t tab, int32_t index) { planner->NodeClick(tab * 100 + index); }
  std::string Utf8(const std::string& big5) { return platform::Big5ToUtf8(big5); }
  // The texts drawn in the last frame, relative to the window.
  std::vector<std::string> TextsOf(const widgets::TQo_GrBasic& window) {
    // The harness goes on collecting texts, so callers clear h.Texts before the frame they want.
    // Subtracting the window's position keeps the expected strings valid wherever the window
    // stands.
    const TPoint at = window.GetScreenPos();
    std::vector<std::string> out;
    for (const media::TTextOutCall& t : h.Texts)
      out.push_back(std::to_string(t.X - at.X) + "," + std::to_string(t.Y - at.Y) + " " + Utf8(t.Text));
    return out;
  }

  testkit::WidgetHarness h{800, 600};
  platform::TestClock clock{1000};
  // From here on the code under test reads the test clock, which moves only when a test advances
  // it.
  platform::ScopedClock clockScope{clock};
  testkit::TempRoots roots;
  TablesWorld world;
  Notices notices;
  testkit::NoticeBoxes noticeScope{notices};
  Hud hud;
  base::ScopedService<seams::HudSettings> hudScope{hud};
  testkit::LocalPlayerMaker place;
  std::unique_ptr<media::TDrawNumber> numbers;
  std::unique_ptr<player::TPlayer> player;
  fight::TQo_SkillTreeForm* planner = nullptr;
  fight::TQo_NPCSkillTreeForm* partner = nullptr;
};

// The tables as the trees are drawn: x, y, skill and the prerequisite node.
struct Cell {
  // Prerequisites are node indexes within the same tab, -1 for none. Only wind node 6 has a second
  // one.
  int32_t X, Y, Skill, Prereq, Prereq2 = -1;
};
const std::vector<Cell> kEarthCells = {
    {296, 80, 10001, -1},  {241, 131, 10003, 0},  {182, 162, 10005, 1},  {158, 220, 10008, 2},
    {135, 276, 10013, 3},  {183, 277, 10012, 3},  {206, 220, 10007, 2},  {260, 249, 10011, 6},
    {351, 131, 10002, 0},  {419, 162, 10004, 8},  {482, 194, 10006, 9},  {401, 241, 10010, 10},
    {320, 287, 10015, 11}, {367, 287, 10014, 11}, {447, 241, 10009, 10}, {300, 160, 14026, -1}};
const std::vector<Cell> kWaterCells = {
    {296, 80, 11001, -1}, {241, 131, 11003, 0},  {187, 163, 11005, 1},  {139, 197, 11008, 2},
    {187, 234, 11011, 3}, {221, 285, 11015, 4},  {270, 285, 11014, 4},  {351, 131, 11002, 0},
    {419, 163, 11004, 7}, {397, 224, 11007, 8},  {345, 254, 11010, 9},  {398, 286, 11013, 10},
    {445, 224, 11006, 8}, {498, 254, 11009, 12}, {445, 286, 11012, 13}, {300, 160, 14026, -1}};
const std::vector<Cell> kFireCells = {
    {296, 80, 12001, -1},  {241, 131, 12003, 0},  {176, 163, 12006, 1},  {126, 191, 12009, 2},
    {176, 248, 12012, 3},  {241, 284, 12015, 4},  {351, 131, 12002, 0},  {389, 175, 12005, 6},
    {341, 206, 12008, 7},  {341, 252, 12011, 8},  {389, 284, 12014, 9},  {450, 175, 12004, 6},
    {499, 206, 12007, 11}, {499, 252, 12010, 12}, {450, 284, 12013, 13}, {300, 160, 14026, -1}};
const std::vector<Cell> kWindCells = {
    {296, 80, 13001, -1}, {241, 131, 13003, 0},    {176, 163, 13005, 1}, {125, 195, 13008, 2},  {177, 227, 13012, 3},
    {223, 227, 13011, 3}, {199, 285, 13014, 4, 5}, {351, 131, 13002, 0}, {419, 166, 13004, 7},  {356, 221, 13007, 8},
    {306, 250, 13010, 9}, {356, 285, 13013, 10},   {405, 221, 13006, 8}, {474, 250, 13009, 12}, {300, 160, 14026, -1}};
// The fifth page's first sixteen; the others hold no skill.
const std::vector<Cell> kFifthCells = {
    {139, 84, 14001, -1},  {94, 130, 14005, -1},  {94, 171, 14011, -1},  {94, 212, 14019, -1},
    {94, 253, 14002, -1},  {94, 294, 0, -1},      {139, 130, 14004, -1}, {139, 171, 14010, -1},
    {139, 212, 14019, -1}, {139, 253, 14006, -1}, {139, 294, 0, -1},     {184, 130, 14003, -1},
    {184, 171, 20006, -1}, {184, 212, 20007, -1}, {184, 253, 14012, -1}, {184, 294, 0, -1}};

// Compares position, size, skill, tag and links of every node on the five tabs.
TEST_F(Planners, TheNodeTablesMatchCellByCell) {
  std::vector<Cell> fifth = kFifthCells;
  // Completes the fifth page: 16 listed cells, 6 more in the top row and 5 rows of 8 make 62
  // nodes, so the last index is 61.
  for (int32_t k = 0; k < 6; ++k) fifth.push_back({229 + 45 * k, 84, 0, -1});
  for (int32_t y : {130, 171, 212, 253, 294})
    for (int32_t k = 0; k < 8; ++k) fifth.push_back({229 + 45 * k, y, 0, -1});
  const std::vector<Cell>* tabs[5] = {&kEarthCells, &kWaterCells, &kFireCells, &kWindCells, &fifth};
  planner->Show();
  for (int32_t t = 0; t < 5; ++t) {
    const std::vector<Cell>& cells = *tabs[t];
    // Fatal on purpose: with a different count the loop below would ask for nodes that do not
    // exist.
    ASSERT_EQ(planner->Nodes[static_cast<size_t>(t)].size(), cells.size()) << "tab " << t;
    for (size_t n = 0; n < cells.size(); ++n) {
      const TQo_TreeNodeBtn& node = Node(t, static_cast<int32_t>(n));
      const Cell& c = cells[n];
      const std::string at = "tab " + std::to_string(t) + " node " + std::to_string(n);
      EXPECT_EQ(node.X, c.X) << at;
      EXPECT_EQ(node.Y, c.Y) << at;
      EXPECT_EQ(node.W, 32) << at;
      EXPECT_EQ(node.H, 32) << at;
      EXPECT_EQ(node.SkillId, c.Skill) << at;
      // The hundreds give the tab and the rest the node, which works as long as a tab has at most
      // 100 nodes; the largest here has 62.
      EXPECT_EQ(node.Tag, t * 100 + static_cast<int32_t>(n)) << at;
      // Compares addresses, so the link has to lead to the node object of the same tab and not
      // merely to one with the same skill.
      EXPECT_EQ(node.Prereq, c.Prereq >= 0 ? &Node(t, c.Prereq) : nullptr) << at;
      EXPECT_EQ(node.Prereq2, c.Prereq2 >= 0 ? &Node(t, c.Prereq2) : nullptr) << at;
      EXPECT_EQ(node.OnClickTag != nullptr, t < 4) << at << ": only the four trees are learnable";
    }
  }
}

// Earth player, 10 points: every refusal leaves the points and the plan.
TEST_F(Planners, RefusalsChangeNothingButTheNotice) {
  // Setup runs after the window is shown and the tab chosen, so the level it writes is the one the
  // click meets. An empty Notices list means the click is ignored silently.
  struct Case {
    const char* What;
    int32_t Element, Points, Tab, Node;
    std::function<void()> Setup;
    std::vector<std::string> Notices;
  };
  // The foreign case has 5 points against a first cost of 3 doubled to 6, so it fails by one. A
  // further level costs 1, and at ten levels the cap is reported although 10 points are left.
  const std::vector<Case> cases = {
      {"the prerequisite is not planned", 1, 10, 0, 1, [] {}, {"需學會攻擊 2000"}},
      {"neither of wind node 6's prerequisites", 4, 10, 3, 6, [] {}, {"需學會風眼，或者風翼 2000"}},
      {"a first learning above the points, zero", 1, 0, 0, 0, [] {}, {"學習此特技需要1點特技點數 2000"}},
      {"a foreign first learning costs double", 1, 5, 1, 0, [] {}, {"學習此特技需要6點特技點數 2000"}},
      {"a further level without points", 1, 0, 0, 0, [this] { Node(0, 0).Level = 1; }, {"您技能點數不足無法升級 2000"}},
      {"ten levels", 1, 10, 0, 0, [this] { Node(0, 0).Level = 10; }, {"已達最高等級 2000"}},
      {"the stand-in", 1, 10, 0, 15, [] {}, {}},
  };
  for (const Case& c : cases) {
    player->Attr24 = static_cast<uint8_t>(c.Element);
    player->Attr37 = static_cast<uint16_t>(c.Points);
    planner->Show();
    planner->SelectElement(c.Tab);
    c.Setup();
    // Drops whatever showing the window or changing the tab has reported, so that the next Take
    // holds the click's notices alone.
    notices.Take();
    Click(c.Tab, c.Node);
    EXPECT_EQ(notices.Take(), c.Notices) << c.What;
    EXPECT_EQ(planner->Points, c.Points) << c.What;
    EXPECT_EQ(Node(c.Tab, c.Node).Planned, 0) << c.What;
    // Even a refused click moves the selection to the node.
    EXPECT_TRUE(Node(c.Tab, c.Node).Selected()) << c.What;
  }
}

TEST_F(Planners, AForeignFirstLearningTakesDoubleAndCancelRefundsIt) {
  player->Attr37 = 12;
  planner->Show();
  ASSERT_EQ(planner->ShownTab, 0);
  planner->SelectElement(1);  // water: foreign to earth
  Click(1, 0);                // cost 3, doubled
  EXPECT_EQ(planner->Points, 6);
  EXPECT_EQ(Node(1, 0).Spent, 6);
  // A further level costs a single point even on a foreign tree: 6 points become 5 and Spent goes
  // from 6 to 7. The next click takes 2 * 2 = 4 and leaves 1.
  Click(1, 0);
  Click(1, 1);  // its prerequisite is planned now: cost 2, doubled
  EXPECT_EQ(planner->Points, 1);
  EXPECT_EQ(Node(1, 0).Spent, 7);
  EXPECT_EQ(Node(1, 1).Spent, 4);
  // Selecting node 1 has released node 0, so one node of the two is marked.
  EXPECT_FALSE(Node(1, 0).Selected());
  EXPECT_EQ(Utf8(Node(1, 0).Hint), "水箭 等級:2");
  planner->CancelClick();
  EXPECT_FALSE(planner->Visible);
  // The refund is what the nodes recorded as Spent: 1 + 7 + 4 = 12.
  EXPECT_EQ(planner->Points, 12);
  EXPECT_EQ(Node(1, 0).Planned + Node(1, 1).Planned, 0);
  EXPECT_EQ(Node(1, 0).Spent + Node(1, 1).Spent, 0);
  // On the own tree the same cost counts once.
  player->Attr24 = 2;
  planner->Show();
  ASSERT_EQ(planner->ShownTab, 1);
  Click(1, 0);
  // 12 - 3: water is now the player's own tree, so the first cost is not doubled.
  EXPECT_EQ(planner->Points, 9);
}

TEST_F(Planners, TenLevelsThenTheCap) {
  player->Attr37 = 50;
  planner->Show();
  for (int32_t level = 1; level <= 10; ++level) Click(0, 0);
  EXPECT_TRUE(notices.Take().empty());
  EXPECT_EQ(Node(0, 0).Planned, 10);
  // The first learning costs 1 and the nine further levels 1 each, which leaves 40. The refusal
  // that follows is therefore due to the cap and not to missing points.
  EXPECT_EQ(planner->Points, 50 - 1 - 9);
  EXPECT_EQ(Utf8(Node(0, 0).Hint), "攻擊 等級:10");
  Click(0, 0);
  EXPECT_EQ(notices.Take(), std::vector<std::string>{"已達最高等級 2000"});
  EXPECT_EQ(Node(0, 0).Planned, 10);
}

TEST_F(Planners, WindNodeSixOpensWithEitherPrerequisite) {
  player->Attr24 = 4;
  player->Attr37 = 40;
  for (const int32_t through : {4, 5}) {
    // Show starts a new plan. In the second pass node 4, planned in the first, has to be back at
    // 0, and the chain must be clicked again from the root.
    planner->Show();
    ASSERT_EQ(planner->ShownTab, 3);
    // The clicks follow the chain, since each node is refused until the one before it is planned.
    for (int32_t n : {0, 1, 2, 3, through}) Click(3, n);
    ASSERT_TRUE(notices.Take().empty()) << through;
    Click(3, 6);
    EXPECT_TRUE(notices.Take().empty()) << through;
    EXPECT_EQ(Node(3, 6).Planned, 1) << "through node " << through;
    EXPECT_EQ(Node(3, through == 4 ? 5 : 4).Planned, 0);
  }
  // The text offers both prerequisites, though the skill record names just 13012. Its target count
  // of 8 reads as everyone.
  EXPECT_EQ(Utf8(Node(3, 6).InfoText),
            "初次學習需1點，每升一級需1點，可特殊全體，消耗SP 30點。需先學風眼或風翼，按下則設定升級。");
}

TEST_F(Planners, DescriptionsCountTheCostOnceOnTheOwnTreeAndTwiceElsewhere) {
  planner->Show();
  // 10003 has a first cost of 2 and lies on the earth player's own tree, so the text says 2.
  EXPECT_EQ(Utf8(Node(0, 1).InfoText),
            "初次學習需2點，每升一級需1點，可攻擊一人，消耗SP 4點。需先學攻擊，按下則設定升級。");
  EXPECT_EQ(Utf8(Node(1, 2).InfoText), "") << "a skill missing from the table";
  // 11002 also has a first cost of 2, but water is foreign to earth and the text says 4. The cost
  // of a further level stays at 1.
  EXPECT_EQ(Utf8(Node(1, 7).InfoText),
            "初次學習需4點，每升一級需1點，可強化輔助全體，消耗SP 9點。需先學水箭，按下則設定升級。");
  EXPECT_EQ(Node(0, 15).InfoText, "") << "the stand-in";
  EXPECT_NE(Node(0, 15).IconPic, -1);
  // The node under the pointer gives the window its text; none elsewhere.
  const TPoint node = Node(0, 1).GetScreenPos();
  h.Move(node.X + 5, node.Y + 5);
  h.Frame();
  EXPECT_EQ(planner->InfoText, Node(0, 1).InfoText);
  // 40 pixels to the left is x 201 in the window. That is within node 2's columns, 182 to 213, but
  // at y 136 the pointer is above its top edge at 162, so no node lies under it.
  h.Move(node.X - 40, node.Y + 5);
  h.Frame();
  EXPECT_EQ(planner->InfoText, "");
}

TEST_F(Planners, TheOppositeTabIsRefusedAndTheFifthAlwaysOpens) {
  struct Case {
    uint8_t Element;
    int32_t Refused;
    const char* Notice;
  };
  // An element's own tab is its number less one, and the refused tab is two further on, wrapping
  // after the fourth: element 3 owns tab 2 and is refused tab 0.
  for (const Case& c : std::vector<Case>{{1, 2, "地屬性無法學習火系特技 2000"},
                                         {2, 3, "水屬性無法學習風系特技 2000"},
                                         {3, 0, "火屬性無法學習地系特技 2000"},
                                         {4, 1, "風屬性無法學習水系特技 2000"}}) {
    player->Attr24 = c.Element;
    planner->Show();
    EXPECT_EQ(planner->ShownTab, c.Element - 1);
    const int32_t picture = planner->PicIndex;
    notices.Take();
    // Pressed, as the player does.
    const TPoint tab = planner->TabButtons[static_cast<size_t>(c.Refused)]->GetScreenPos();
    h.Move(tab.X + 4, tab.Y + 4);
    h.Frame();
    h.Press(tab.X + 4, tab.Y + 4);
    h.Release(tab.X + 4, tab.Y + 4);
    EXPECT_EQ(notices.Take(), std::vector<std::string>{c.Notice});
    EXPECT_EQ(planner->ShownTab, c.Element - 1);
    // A refused tab leaves everything as it was: the shown tab, the window picture and the visible
    // nodes.
    EXPECT_EQ(planner->PicIndex, picture);
    EXPECT_TRUE(Node(c.Element - 1, 0).Visible);
    // The fifth tab opens for each of the four elements. The check on node 61, the last one, shows
    // that the page appears to its end.
    planner->SelectElement(4);
    EXPECT_EQ(planner->ShownTab, 4);
    EXPECT_EQ(planner->PicIndex, h.Pictures().GetPicIndex("Form_SkillTree5"));
    EXPECT_TRUE(planner->TabButtons[4]->HeldDown && !planner->TabButtons[0]->HeldDown);
    EXPECT_FALSE(Node(c.Element - 1, 0).Visible);
    EXPECT_TRUE(Node(4, 61).Visible);
  }
}

TEST_F(Planners, TheFifthPageNeverReactsAndShowsNoLevel) {
  planner->Show();
  planner->SelectElement(4);
  const TPoint node = Node(4, 0).GetScreenPos();
  // A real mouse click, because the nodes of this page have no click handler; Click would call the
  // planner directly and prove nothing about them.
  h.ClickAt(node.X + 5, node.Y + 5);
  EXPECT_EQ(Node(4, 0).Planned, 0);
  EXPECT_EQ(planner->Points, 10);
  h.Texts.clear();
  h.Frame();
  for (const media::TTextOutCall& t : h.Texts) EXPECT_NE(t.Text, "0") << "a level at " << t.X << "," << t.Y;
}

TEST_F(Planners, OkClosesButNotAtTheClosedPlaceAndHelpToggles) {
  planner->Show();
  // The closed place is judged by the scene of the local player that LocalPlayerMaker provides,
  // which is a different object from the fixture's player.
  place.Player().SceneNo = 10701;
  planner->OkClick();
  EXPECT_TRUE(planner->Visible);
  EXPECT_EQ(notices.Take(), std::vector<std::string>{"在此地本功能暫時無法使用 1200"});
  place.Player().SceneNo = 10101;
  // This planner closes on OK even with nothing planned, unlike the partner planner.
  planner->OkClick();
  EXPECT_FALSE(planner->Visible);
  // The second press finds the help shown and hides it, so the partner planner's press opens it
  // again, at the same topic 4.
  planner->ReadmeClick();
  planner->ReadmeClick();
  partner->ReadmeClick();
  EXPECT_EQ(hud.Calls, (std::vector<std::string>{"open 4", "hide", "open 4"}));
}

TEST_F(Planners, TheArrowBlinksOnlyWhilePointsRemain) {
  planner->Show();
  const TPoint at = planner->GetScreenPos();
  // Frame f has its bar at x 4 * f to 4 * f + 2, so one pixel in its middle, halfway down the 11
  // lines, tells the frame.
  const auto arrowAt = [&](int32_t frame) {
    return h.Main.At(at.X + 38 + 4 * frame + 1, at.Y + 145 + 5) == Rgb565(0, 63, 0);
  };
  h.Frame();
  EXPECT_TRUE(arrowAt(1)) << "the first frame steps at once";
  // After 50 the arrow has not moved; after 60 more, 110 since the last step, it has moved by one
  // frame.
  clock.Advance(50);
  h.Frame();
  EXPECT_TRUE(arrowAt(1));
  clock.Advance(60);
  h.Frame();
  EXPECT_TRUE(arrowAt(2));
  planner->Points = 0;
  h.Frame();
  // Frame 2 is where the arrow stood and frame 3 where a further step would put it, so neither a
  // frozen nor a moving arrow may remain.
  EXPECT_FALSE(arrowAt(2) || arrowAt(3));
}

// ---- the partner planner

std::vector<int32_t> SkillsOf(const fight::TQo_NPCSkillTreeForm& w) {
  // The partner planner counts its nodes from 1, in step with the partner's skill slots.
  return {w.Nodes[1]->SkillId, w.Nodes[2]->SkillId, w.Nodes[3]->SkillId};
}

TEST_F(Planners, APartnerShowsItsFirstThreeSkillsWithTheStandIn) {
  actors::TFollowNpc& wolf = *player->Followers[1];
  partner->Show();
  partner->Fill(&wolf);
  EXPECT_EQ(SkillsOf(*partner), (std::vector<int32_t>{kPetBite, kStandIn, kPetHeal}));
  EXPECT_EQ(partner->Points, 3);
  EXPECT_EQ(partner->Nodes[1]->Level, 2);
  EXPECT_EQ(partner->Nodes[3]->Level, 9);
  EXPECT_EQ(Utf8(partner->Nodes[1]->Hint), "咬 等級:2");
  EXPECT_EQ(partner->Nodes[2]->Hint, "");
  EXPECT_EQ(partner->Nodes[2]->InfoText, "");
  EXPECT_EQ(partner->Icons[2], h.Pictures().GetPicIndex("icon_sk14026"));
  EXPECT_EQ(Utf8(partner->Nodes[1]->InfoText), "初次學習需0點，每升一級需1點，可攻擊，消耗SP 4點，按下則設定升級。");
  // The key item shows the special skill, whose level still cannot be planned.
  wolf.MainEquip[6].ItemId = kKeyItem;
  partner->Fill(&wolf);
  EXPECT_EQ(partner->Nodes[2]->SkillId, kSpecial);
  EXPECT_EQ(Utf8(partner->Nodes[2]->InfoText), "，可攻擊，消耗SP 20點，按下則設定升級。");
  partner->NodeClick(2);
  EXPECT_EQ(partner->Nodes[2]->Planned, 0);
  EXPECT_EQ(partner->Points, 3);
}

TEST_F(Planners, ATwoSkillPartnerLeavesTheThirdNodeEmpty) {
  partner->Show();
  partner->Fill(player->Followers[2].get());
  EXPECT_EQ(SkillsOf(*partner), (std::vector<int32_t>{kPetBite, kPetRoar, 0}));
  const TQo_TreeNodeBtn& third = *partner->Nodes[3];
  // A slot with skill 0 makes the node empty: it has no handler and no icon, and its look survives
  // both a frame and a click.
  EXPECT_EQ(third.Empty, 1);
  EXPECT_EQ(third.OnClickTag, nullptr);
  EXPECT_EQ(partner->Icons[3], -1);
  h.Frame();
  EXPECT_EQ(third.ButtonState, TQo_TreeNodeBtn::kEmptyLook);
  const TPoint at = third.GetScreenPos();
  h.ClickAt(at.X + 5, at.Y + 5);
  EXPECT_EQ(third.Planned, 0);
  EXPECT_EQ(third.ButtonState, TQo_TreeNodeBtn::kEmptyLook);
  EXPECT_EQ(partner->Points, 3);
}

TEST_F(Planners, PartnerLevelsCostOnePointUpToTen) {
  player->Followers[1]->Attr37 = 5;
  partner->Show();
  partner->Fill(player->Followers[1].get());
  // Takes level 9 to 10 for one of the 5 points. The second click meets the cap and costs nothing,
  // so 4 points are left.
  partner->NodeClick(3);  // level 9
  EXPECT_EQ(partner->Nodes[3]->Planned, 1);
  EXPECT_EQ(Utf8(partner->Nodes[3]->Hint), "舔傷 等級:10");
  partner->NodeClick(3);
  EXPECT_EQ(notices.Take(), std::vector<std::string>{"已達最高等級 2000"});
  // Four clicks spend the 4 points and bring node 1 from level 2 to 6, far below the cap; the
  // fifth is refused for want of points.
  for (int i = 0; i < 5; ++i) partner->NodeClick(1);
  EXPECT_EQ(partner->Points, 0);
  EXPECT_EQ(partner->Nodes[1]->Spent, 4);
  EXPECT_EQ(notices.Take(), std::vector<std::string>{"您技能點數不足無法升級 2000"});
}

TEST_F(Planners, OkWithNoPlanStaysOpenAndCancelRefundsNothing) {
  partner->Show();
  partner->Fill(player->Followers[1].get());
  partner->OkClick();
  EXPECT_TRUE(partner->Visible);
  partner->NodeClick(1);
  partner->OkClick();
  EXPECT_FALSE(partner->Visible);
  // Show alone does not refill the window: of 3 points the two clicks have taken 2, and cancelling
  // gives none back.
  partner->Show();
  partner->NodeClick(1);
  partner->CancelClick();
  EXPECT_FALSE(partner->Visible);
  EXPECT_EQ(partner->Points, 1) << "the next fill rebuilds the plan";
}

TEST_F(Planners, EquipmentMessagesRefillTheShownPartnerPlanner) {
  net::TFConnect connect;
  fight::RegisterSkillPlannerMessages(connect);
  // An item message is built from two bytes, the group and the sub-number that picks the handler.
  const auto item = [&connect](uint8_t sub) {
    return connect.DispatchMsg(std::string{static_cast<char>(net::MsgItem), static_cast<char>(sub)});
  };
  partner->Show();
  ASSERT_TRUE(item(21));
  EXPECT_EQ(SkillsOf(*partner), (std::vector<int32_t>{0, 0, 0})) << "no partner given yet: nothing refilled";
  actors::TFollowNpc& wolf = *player->Followers[1];
  partner->Fill(&wolf);
  // Plans a level so that the refill caused by message 22 has something to discard.
  partner->NodeClick(1);
  // Message 22 comes with the key item put on and 206 with it taken off, so node 2 has to change
  // both times.
  for (const uint8_t sub : {22, 206}) {
    wolf.MainEquip[6].ItemId = sub == 22 ? kKeyItem : 0;
    ASSERT_TRUE(item(sub));
    EXPECT_EQ(partner->Nodes[2]->SkillId, sub == 22 ? kSpecial : kStandIn) << int(sub);
    EXPECT_EQ(partner->Nodes[1]->Planned, 0) << "refilled";
  }
  partner->Hide();
  wolf.MainEquip[6].ItemId = kKeyItem;
  ASSERT_TRUE(item(211));
  EXPECT_EQ(partner->Nodes[2]->SkillId, kStandIn) << "hidden: not refilled";
}

// ---- frames

// Fire player, three nodes planned, the pointer on node 1.
TEST_F(Planners, TheFireTreeFrame) {
  player->Attr24 = 3;
  player->Attr37 = 12;
  planner->Show();
  // Fire is the player's own tree: node 0 takes 3 and then 1, node 1 takes 2, and 6 of the 12
  // points remain.
  Click(2, 0);
  Click(2, 0);
  Click(2, 1);
  const TPoint node = Node(2, 1).GetScreenPos();
  h.Move(node.X + 16, node.Y + 16);
  // The first frame lets the window notice the pointer. The texts are then cleared and a second
  // frame drawn, whose texts are the ones examined.
  h.Frame();
  h.Texts.clear();
  h.Frame();
  const std::vector<std::string> texts = TextsOf(*planner);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "182,340 初次學習需2點，每升一級需1點，可攻擊全體，消耗SP 8點。需先學火球，按下則設定升級。"),
            texts.end());
  // Node 0 stands at 296,80, so its level is drawn 21 to the right and 14 down.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "317,94 2"), texts.end()) << "node 0's level, bottom right";
  EXPECT_EQ(TQo_TreeNodeBtn::kHover, Node(2, 1).ButtonState);
  // Compares the whole 800 x 600 screen, so a changed shade or size in Pictures alters the result
  // as well. An empty string means a match.
  EXPECT_EQ(testkit::CompareWithGolden("skill_tree_planner", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()),
            "");
}

TEST_F(Planners, ThePartnerPlannerFrame) {
  partner->Show();
  partner->Fill(player->Followers[1].get());
  // Node 1 goes from level 2 to 3 and leaves 2 points, while the pointer rests on node 3, so the
  // image shows a planned node and a hovered one apart.
  partner->NodeClick(1);
  const TPoint node = partner->Nodes[3]->GetScreenPos();
  h.Move(node.X + 16, node.Y + 16);
  h.Frame();
  h.Texts.clear();
  h.Frame();
  const std::vector<std::string> texts = TextsOf(*partner);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "60,148 初次學習需0點，每升一級需1點，可回魔，消耗SP 6點，按下則設定升級。"),
            texts.end());
  EXPECT_EQ(
      testkit::CompareWithGolden("npc_skill_tree_planner", h.Main.Target().Pixels, h.Main.Width(), h.Main.Height()),
      "");
}

}  // namespace
}  // namespace fight_tests
