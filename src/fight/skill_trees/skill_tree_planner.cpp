/*
 * Lays out the planning window and runs its cycle. The constructor makes one button per entry of
 * each tab's node table, the link methods join nodes to their prerequisites, and showing the
 * window resets the plan to the player's current points and element. A click on a node reaches
 * NodeClick through the node's tag, where prerequisites, level cap and points are checked before a
 * level is booked. Points is one budget shared by the tabs, while Planned and Spent on each node
 * hold what UndoPlan needs to refund it. The frame pass chooses the info text that Paint then
 * draws.
 */
#include "fight/skill_trees/skill_tree_planner.h"

#include <iterator>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_tree_nodes.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skill_trees/tree_node_button.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr int32_t kSkillTreePlannerNoticeMs = 2000, kPlaceNoticeMs = 1200;
constexpr uint16_t kClosedPlace = 10701;
constexpr int32_t kSkillTreePlannerHelpTopic = 4;
constexpr int32_t kSkillTreePlannerNodeSize = 32;
// A limit in bytes of the encoded text, not in characters.
constexpr int32_t kHintBytes = 26;
constexpr uint16_t kWindNode6 = 13014, kWindNode4 = 13012, kWindNode5 = 13011;
// The points' digits: number style 6 in layout 9.
constexpr int32_t kPointStyle = 6, kPointLayout = 9;

// Set as the last step of the constructor and cleared by the destructor, so users of
// SkillTreePlanner() must allow for null.
TQo_SkillTreeForm* skillTreePlanner = nullptr;

// Indexed by the category byte of a skill record, so the order is bound to the data: inserting a
// name in the middle would shift the meaning of those after it.
const char* const kKindNames[19] = {
    "",     "攻擊", "攻擊", "攻擊",     "強化輔助",     "回復", "回魔",     "治療", "復活",    "分身",
    "待機", "捕抓", "逃跑", "使用物品", "回復HP以及SP", "消弱", "對敵消除", "特殊", "治療回復"};

// The notices of a refused tab, by the tab.
const char* const kRefusedTab[4] = {"火屬性無法學習地系特技", "風屬性無法學習水系特技", "地屬性無法學習火系特技",
                                    "水屬性無法學習風系特技"};

using widgets::Notice;

// Gives an empty name while the game tables are not available, so the constructor can build hints
// without checking for them.
std::string SkillTreePlannerNameOf(uint16_t skill) {
  const gamedb::TGameTables* t = Tables();
  return t ? SkillNameOf(*t, skill) : std::string();
}

// The tab the player's element may not plan on; -1 none.
int32_t RefusedTab(uint8_t element) {
  // The refused tab lies two places on from the player's own, wrapping at four: element 3 owns tab
  // 2, and (2 + 2) % 4 gives tab 0. The results 0 to 3 also index kRefusedTab, so the two must
  // stay in step.
  switch (element) {
    case 1:
      return 2;
    case 2:
      return 3;
    case 3:
      return 0;
    case 4:
      return 1;
    default:
      return -1;
  }
}

}  // namespace

// The bound is taken from the array itself; a kind of 19 would already read past the last name.
std::string SkillKindName(uint8_t kind) { return kind < std::size(kKindNames) ? base::Big5Text(kKindNames[kind]) : ""; }

// Counts 2 to 7 share one word, so the text tells one, several or all and not the exact number.
std::string SkillTargetName(uint8_t count) {
  if (count == 1) return base::Big5Text("一人");
  if (count >= 2 && count <= 7) return base::Big5Text("多人");
  if (count == 8) return base::Big5Text("全體");
  return {};
}

// The cut comes before the number is appended, so a long name loses its end but the level is never
// shortened.
std::string NodeLevelHint(const std::string& name, int32_t level) {
  return base::CutForDisplay(name + base::Big5Text(" 等級:"), kHintBytes) + std::to_string(level);
}

// Record index 0 stands for a skill that was not found and yields an empty text, which lets
// MakeLearnable append the result without a test.
std::string SkillUseText(uint16_t skill) {
  const gamedb::TGameTables* t = Tables();
  const uint16_t record = t ? t->Skill.IndexOf(skill) : 0;
  if (record == 0) return {};
  const gamedb::TTableFile& rows = t->Skill.Rows();
  return base::Big5Text("，可") + SkillKindName(rows.U8(record, SkillOff::Category)) +
         SkillTargetName(rows.U8(record, SkillOff::Byte31)) + base::Big5Text("，消耗SP ") +
         std::to_string(rows.U16(record, SkillOff::FixedCost)) + base::Big5Text("點");
}

// Frame and time belong to the caller, so each window that uses this arrow runs its own animation.
// The step is made while painting: without a paint the arrow stands still.
void DrawPlannerArrow(int32_t picture, int32_t x, int32_t y, uint8_t& frame, double& time, double interval) {
  // Ticks wrap: the step is due when the modular difference passes the interval.
  const uint32_t now = platform::GetClock().TickCount();
  // The subtraction is done in unsigned 32 bits before it becomes a double. With a last step at
  // 4294967290 and a present tick of 100 the difference is 106, which passes an interval of 100;
  // subtracting as doubles would give a large negative number and stop the arrow.
  if (static_cast<double>(now - static_cast<uint32_t>(time)) > interval) {
    frame = frame >= 4 ? 0 : static_cast<uint8_t>(frame + 1);
    // Taking the present tick, not the old one plus the interval, means a late paint moves one
    // frame on and does not race to catch up.
    time = now;
  }
  // The picture is a vertical strip of five frames, each 30 wide and 11 high: frame 3 takes the
  // rows from 33 to 44.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    db->DrawClipped(picture, x, y, {0, frame * 11, 30, frame * 11 + 11}, 1, 0);
}

void DrawPlannerPoints(int32_t x, int32_t y, int32_t points) {
  if (media::TDrawNumber* numbers = media::EffectObjects().Numbers)
    numbers->DrawNumber(x, y, points, kPointStyle, kPointLayout, false, false);
}

TQo_SkillTreeForm* SkillTreePlanner() { return skillTreePlanner; }

// The order matters towards the end: the link methods look up nodes by index, so every node has to
// exist before they run, and the global pointer is set once the form is complete.
TQo_SkillTreeForm::TQo_SkillTreeForm() {
  Name = "TQo_SkillTreeForm";
  widgets::SetUpForm(*this, {.Picture = "Form_SkillTree1", .W = 620, .H = 460, .WholeRectangle = true}, {90, 70});
  TextEffect = Color == 0xFFFFFF ? 2 : 0;
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", W - 23, 5, 17, 17);
  CloseButton->OnClick = [this] { CancelClick(); };
  CloseButton->SoundOnRelease = 1;
  OkButton = widgets::PictureButton(this, "btn_ok_1", 214, 416, 70, 25);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = widgets::PictureButton(this, "btn_cancel", 339, 416, 70, 25);
  CancelButton->OnClick = [this] { CancelClick(); };
  CancelButton->SoundOnRelease = 1;
  for (widgets::TQo_FixedButton* b : {CloseButton, OkButton, CancelButton}) b->CanBeDefault = 0;
  for (int32_t m = 0; m < kPlannerTabs; ++m) {
    widgets::TQo_FixedButton* tab =
        widgets::PictureButton(this, "btn_Element" + std::to_string(m + 1), 38, 166 + 40 * m, 28, 28);
    tab->Tag = m;
    // The handler receives the tab number through Tag, which is why Tag is set to m just above.
    tab->OnMouseDownTag = [this](int32_t t) { SelectElement(t); };
    tab->HeldDown = m == 0 ? 1 : 0;
    TabButtons[static_cast<size_t>(m)] = tab;
  }
  HelpButton = widgets::PictureButton(this, "btn_Readme", 514, 416, 70, 25);
  HelpButton->OnClick = [this] { ReadmeClick(); };
  for (int32_t t = 0; t < kPlannerTabs; ++t) {
    const std::span<const TTreeNodeSpec> table = SkillTreeNodeTable(t);
    for (size_t n = 0; n < table.size(); ++n) {
      auto* node = new TQo_TreeNodeBtn(this);
      node->SetPicture("btn_blank", table[n].X, table[n].Y, kSkillTreePlannerNodeSize, kSkillTreePlannerNodeSize, 1, 0,
                       0, kSkillTreePlannerNodeSize, kSkillTreePlannerNodeSize);
      // Tab and index are packed into one number: node 7 of tab 2 gets 207, and the handlers take
      // it apart with / 100 and % 100. This holds as long as a tab has fewer than 100 nodes.
      node->Tag = t * 100 + static_cast<int32_t>(n);
      node->HeldDown = 1;
      node->SkillId = table[n].Skill;
      if (t < kFifthPage) node->Hint = SkillTreePlannerNameOf(table[n].Skill);
      // Hints stay off until MakeLearnable turns them on, which ResetNodes does for the four
      // element trees.
      node->HasHint = 0;
      node->Visible = t == 0 ? 1 : 0;
      Nodes[static_cast<size_t>(t)].push_back(node);
    }
  }
  // The fifth page has no link step, so its nodes are given no prerequisites here.
  LinkEarthTree();
  LinkWaterTree();
  LinkFireTree();
  LinkWindTree();
  LevelUpPic = widgets::PictureOf("icon_levelUp");
  WaterNode1Pic = widgets::PictureOf("icon_sk11003");
  WaterNode7Pic = widgets::PictureOf("icon_sk11002");
  SkillInfoPic = widgets::PictureOf("icon_SKILLINFO");
  skillTreePlanner = this;
}

TQo_SkillTreeForm::~TQo_SkillTreeForm() {
  // The test keeps the pointer intact if another form has been made since and has taken it over.
  if (skillTreePlanner == this) skillTreePlanner = nullptr;
}

// The node table names prerequisites by index within the same tab, with a negative index for none.
// These become pointers into the same tab's node list, so a prerequisite can't lie on another tab.
void TQo_SkillTreeForm::LinkTree(int32_t tab) {
  const std::span<const TTreeNodeSpec> table = SkillTreeNodeTable(tab);
  std::vector<TQo_TreeNodeBtn*>& nodes = Nodes[static_cast<size_t>(tab)];
  for (size_t n = 0; n < table.size() && n < nodes.size(); ++n) {
    nodes[n]->Prereq = table[n].Prereq >= 0 ? nodes[static_cast<size_t>(table[n].Prereq)] : nullptr;
    nodes[n]->Prereq2 = table[n].Prereq2 >= 0 ? nodes[static_cast<size_t>(table[n].Prereq2)] : nullptr;
  }
}

void TQo_SkillTreeForm::LinkEarthTree() { LinkTree(0); }
void TQo_SkillTreeForm::LinkWaterTree() { LinkTree(1); }
void TQo_SkillTreeForm::LinkFireTree() { LinkTree(2); }
void TQo_SkillTreeForm::LinkWindTree() { LinkTree(3); }

// Null for anything out of range, so a bad tag ends quietly in the callers: a tag of -1 splits
// into tab 0 and index -1, which is rejected.
TQo_TreeNodeBtn* TQo_SkillTreeForm::Node(int32_t tab, int32_t index) const {
  if (tab < 0 || tab >= kPlannerTabs || index < 0) return nullptr;
  const std::vector<TQo_TreeNodeBtn*>& nodes = Nodes[static_cast<size_t>(tab)];
  return static_cast<size_t>(index) < nodes.size() ? nodes[static_cast<size_t>(index)] : nullptr;
}

// With 0 no tab is refused, and every first level costs double, because tab + 1 never equals 0.
uint8_t TQo_SkillTreeForm::PlayerElement() {
  const player::TPlayer* p = SkillPlayer();
  const uint8_t element = p ? p->Attr24 : 0;
  return element >= 1 && element <= 4 ? element : 0;
}

void TQo_SkillTreeForm::SetColor(TColor colour) {
  widgets::TQo_FixedForm::SetColor(colour);
  // Repeats the constructor's rule, so the text effect follows the colour when it changes later.
  TextEffect = colour == 0xFFFFFF ? 2 : 0;
}

// Because of the reset, a plan kept by OK lasts only until the window is shown again.
void TQo_SkillTreeForm::Show() {
  widgets::TQo_FixedForm::Show();
  Reset();
}

void TQo_SkillTreeForm::Reset() {
  // Has to come before the points are read, since ResetNodes ends by setting Points to 0.
  ResetNodes();
  const player::TPlayer* p = SkillPlayer();
  // A working copy: planning lowers this number and leaves the player's own attribute alone.
  Points = p ? p->Attr37 : 0;
  // A player without one of the four elements gets the fifth page, which no
  // element refuses.
  const uint8_t element = PlayerElement();
  // Elements count from 1 and tabs from 0, so element 2 opens tab 1. A player's own tab is never
  // the refused one, so this selection goes through.
  SelectElement(element != 0 ? element - 1 : kFifthPage);
}

// Clears the plan on all tabs, not just the shown one. Visibility is left half done, with tabs
// above 0 hidden, and SelectElement in Reset settles it.
void TQo_SkillTreeForm::ResetNodes() {
  for (int32_t t = 0; t < kPlannerTabs; ++t) {
    for (TQo_TreeNodeBtn* node : Nodes[static_cast<size_t>(t)]) {
      node->Level = node->Planned = 0;
      node->Spent = 0;
      if (t < kFifthPage && node->SkillId == kStandInSkill)
        node->IconPic = widgets::PictureOf("icon_sk" + std::to_string(node->SkillId));
      // On the fifth page the nodes with index 16 and up are emptied of skill and icon.
      if (t == kFifthPage && node->Tag % 100 > 15) {
        node->SkillId = 0;
        node->IconPic = -1;
      }
      // NodeClick writes the planned level into the hint, so the plain name has to be put back.
      if (t < kFifthPage) node->Hint = SkillTreePlannerNameOf(static_cast<uint16_t>(node->SkillId));
      node->HeldDown = 1;
      node->PixelHitTest = 0;
      if (t > 0) node->Visible = 0;
      // Done on each reset because the price in the info text depends on the player's element,
      // which can differ from the last time.
      if (t < kFifthPage) MakeLearnable(node->Tag);
    }
  }
  Points = 0;
}

// Turns a node into a clickable one and writes its info text from the skill record: first cost,
// cost per further level, use and prerequisite. The button keeps its position, as SetPicture is
// given its own X and Y.
void TQo_SkillTreeForm::MakeLearnable(int32_t tag) {
  const int32_t tab = tag / 100;
  TQo_TreeNodeBtn* node = Node(tab, tag % 100);
  if (!node) return;
  node->SetPicture("btn_blank1", node->X, node->Y, kSkillTreePlannerNodeSize, kSkillTreePlannerNodeSize, 1, 0, 0,
                   kSkillTreePlannerNodeSize, kSkillTreePlannerNodeSize);
  node->HeldDown = 1;
  node->HasHint = 1;
  node->OnClickTag = [this](int32_t t) { NodeClick(t); };
  node->InfoText.clear();
  const gamedb::TGameTables* t = Tables();
  const uint16_t skill = static_cast<uint16_t>(node->SkillId);
  const uint16_t record = t && skill != kStandInSkill ? t->Skill.IndexOf(skill) : 0;
  if (record == 0) return;
  const gamedb::TTableFile& rows = t->Skill.Rows();
  // The first level costs the record's byte for the player's own element and twice that for
  // another: a byte of 3 gives 3 or 6. NodeClick repeats this formula, so the two must change
  // together or the text will promise a wrong price.
  const int32_t cost = rows.U8(record, SkillOff::Byte53) * (PlayerElement() == tab + 1 ? 1 : 2);
  std::string text = base::Big5Text("初次學習需") + std::to_string(cost) + base::Big5Text("點") +
                     base::Big5Text("，每升一級需") + "1" + base::Big5Text("點") + SkillUseText(skill);
  if (const uint16_t prereq = rows.U16(record, SkillOff::Word54); prereq != 0) {
    // The record holds a single prerequisite word, so the either-or wording for this skill is
    // written out here.
    if (skill == kWindNode6)
      text += base::Big5Text("。需先學") + SkillTreePlannerNameOf(kWindNode4) + base::Big5Text("或") +
              SkillTreePlannerNameOf(kWindNode5);
    else
      text += base::Big5Text("。需先學") + SkillTreePlannerNameOf(prereq);
  }
  node->InfoText = text + base::Big5Text("，按下則設定升級。");
}

// The refusal comes before any change, so a refused tab leaves the old tab, picture and nodes as
// they were.
void TQo_SkillTreeForm::SelectElement(int32_t tab) {
  if (tab < 0 || tab >= kPlannerTabs) return;
  if (tab == RefusedTab(PlayerElement())) return Notice(base::Big5Text(kRefusedTab[tab]), kSkillTreePlannerNoticeMs);
  for (int32_t m = 0; m < kPlannerTabs; ++m) TabButtons[static_cast<size_t>(m)]->HeldDown = m == tab ? 1 : 0;
  ShownTab = static_cast<uint8_t>(tab);
  PicIndex = widgets::PictureOf("Form_SkillTree" + std::to_string(tab + 1));
  for (int32_t t = 0; t < kPlannerTabs; ++t)
    for (TQo_TreeNodeBtn* node : Nodes[static_cast<size_t>(t)]) node->Visible = t == tab ? 1 : 0;
}

// Plans one more level on a node. The tests run from prerequisites to cap to points, and each
// failure shows its own notice and returns before anything is changed.
void TQo_SkillTreeForm::NodeClick(int32_t tag) {
  const int32_t tab = tag / 100;
  TQo_TreeNodeBtn* node = Node(tab, tag % 100);
  if (!node || node->SkillId == kStandInSkill) return;
  const TQo_TreeNodeBtn* first = node->Prereq;
  const TQo_TreeNodeBtn* second = node->Prereq2;
  // Planned levels count as learned, so a chain can be planned from its root in one sitting.
  if (first && !second && first->LevelPlusPlanned() == 0)
    return Notice(base::CutForDisplay(
                      base::Big5Text("需學會") + SkillTreePlannerNameOf(static_cast<uint16_t>(first->SkillId)), 26),
                  kSkillTreePlannerNoticeMs);
  // With two prerequisites one is enough: the click is refused only when both stand at level 0.
  if (first && second && first->LevelPlusPlanned() == 0 && second->LevelPlusPlanned() == 0) {
    // Built in fixed buffers: each step keeps its own byte limit.
    std::string text = base::CutForDisplay(
        base::Big5Text("需學會") + SkillTreePlannerNameOf(static_cast<uint16_t>(first->SkillId)), 26);
    text = base::CutForDisplay(text + base::Big5Text("，或者"), 32);
    return Notice(base::CutForDisplay(text + SkillTreePlannerNameOf(static_cast<uint16_t>(second->SkillId)), 52),
                  kSkillTreePlannerNoticeMs);
  }
  if (node->LevelPlusPlanned() >= kPlannerMaxLevel)
    return Notice(base::Big5Text("已達最高等級"), kSkillTreePlannerNoticeMs);
  // The first level has the record's price, doubled for a foreign element, and later levels cost 1
  // each. A foreign skill with a cost byte of 3, planned to level 3, takes 6 + 1 + 1 = 8 points.
  if (node->LevelPlusPlanned() == 0) {
    const gamedb::TGameTables* t = Tables();
    const uint16_t record = t ? t->Skill.IndexOf(static_cast<uint16_t>(node->SkillId)) : 0;
    const uint8_t firstCost = record != 0 ? t->Skill.Rows().U8(record, SkillOff::Byte53) : 0;
    const int32_t cost = firstCost * (PlayerElement() == tab + 1 ? 1 : 2);
    if (cost > Points)
      return Notice(base::Big5Text("學習此特技需要") + std::to_string(cost) + base::Big5Text("點特技點數"),
                    kSkillTreePlannerNoticeMs);
    Points -= cost;
    // Spent remembers what this node took, so UndoPlan can return the 8 points without working out
    // the price again.
    node->Spent = static_cast<uint16_t>(cost);
  } else {
    if (Points < 1) return Notice(base::Big5Text("您技能點數不足無法升級"), kSkillTreePlannerNoticeMs);
    Points -= 1;
    node->Spent = static_cast<uint16_t>(node->Spent + 1);
  }
  node->Planned = static_cast<uint8_t>(node->Planned + 1);
  node->Hint = NodeLevelHint(SkillTreePlannerNameOf(static_cast<uint16_t>(node->SkillId)), node->LevelPlusPlanned());
  node->HeldDown = 0;
}

// Nodes without planned levels are passed over; the others return their whole Spent to the common
// budget.
void TQo_SkillTreeForm::UndoPlan() {
  std::vector<TQo_TreeNodeBtn*>& nodes = Nodes[ShownTab];
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    TQo_TreeNodeBtn& node = **it;
    if (node.Planned == 0) continue;
    Points += node.Spent;
    node.Spent = 0;
    node.Planned = 0;
  }
}

void TQo_SkillTreeForm::CancelClick() {
  UndoPlan();
  Hide();
}

void TQo_SkillTreeForm::OkClick() {
  // The place number is the scene's, as the windows' toggle reads it.
  if (const player::TPlayer* me = player::LocalPlayer(); me && me->SceneNo == kClosedPlace)
    return Notice(base::Big5Text("在此地本功能暫時無法使用"), kPlaceNoticeMs);
  Hide();
}

void TQo_SkillTreeForm::ReadmeClick() { ToggleHelpTopic(kSkillTreePlannerHelpTopic); }

void TQo_SkillTreeForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  widgets::TQo_FixedForm::FramePass(device);
  // Asked a second time because the base pass handles input and may have hidden the window, for
  // instance through a close button.
  if (!Visible) return;
  InfoText = NodeInfoUnderPointer(*this, device);
}

// What is drawn later lies on top, so the form comes first and the info picture last. Without a
// picture database the points and the text are still drawn.
void TQo_SkillTreeForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const TPoint at = GetScreenPos();
  // Tab 1, the water tree, has two extra icons at fixed places that are painted straight onto the
  // form.
  if (db && ShownTab == 1) {
    db->Draw(WaterNode1Pic, at.X + 241, at.Y + 131, 1, 0);
    db->Draw(WaterNode7Pic, at.X + 351, at.Y + 131, 1, 0);
  }
  if (Points > 0) DrawPlannerArrow(LevelUpPic, at.X + 38, at.Y + 145, ArrowFrame, ArrowTime, ArrowInterval);
  DrawPlannerPoints(at.X + 78, at.Y + 87, Points);
  media::TextWriter.TextOut(at.X + 182, at.Y + 340, TextEffect, Color, 0, 265, 18, InfoText, nullptr, 0, 0);
  if (db) db->Draw(SkillInfoPic, at.X, at.Y, 1, 0);
}

}  // namespace fight
