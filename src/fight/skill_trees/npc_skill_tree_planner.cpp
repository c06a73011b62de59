/*
 * Lets the player plan levels for up to three skills of one partner, working on copies. Fill reads
 * the partner's points, levels and skill ids into the window and its nodes, NodeClick changes only
 * those copies, and Paint draws from them. A new Fill therefore throws the plan away. The
 * file-wide pointer lets message handlers find the window without holding on to it.
 */
#include "fight/skill_trees/npc_skill_tree_planner.h"

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_tree_planner.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skill_trees/tree_node_button.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/hud.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

constexpr int32_t kNoticeMs = 2000;
constexpr int32_t kHelpTopic = 4;
constexpr int32_t kNodeSize = 32;
constexpr size_t kKeySlot = 6;
constexpr uint8_t kEquipmentMessages[] = {21, 22, 23, 206, 209, 211};

TQo_NPCSkillTreeForm* planner = nullptr;

using widgets::Notice;

std::string NameOf(uint16_t skill) {
  const gamedb::TGameTables* t = Tables();
  return t ? SkillNameOf(*t, skill) : std::string();
}

// Compares addresses only and does not read through the partner pointer, so Refill can test a
// remembered pointer before using it. Row 0 of Followers is passed over.
bool IsPlayersPartner(const actors::TFollowNpc* partner) {
  const player::TPlayer* p = SkillPlayer();
  if (!p || !partner) return false;
  for (size_t row = 1; row < p->Followers.size(); ++row)
    if (p->Followers[row].get() == partner) return true;
  return false;
}

}  // namespace

TQo_NPCSkillTreeForm* NpcSkillTreePlanner() { return planner; }

// The handler asks for the window when a message arrives and captures nothing, so registration may
// come before the window is made, and a destroyed window is simply not found.
void RegisterSkillPlannerMessages(net::TFConnect& connect) {
  for (const uint8_t sub : kEquipmentMessages)
    connect.RegisterEpilogue(net::MsgItem, sub, [] {
      if (TQo_NPCSkillTreeForm* window = NpcSkillTreePlanner(); window && window->Visible) window->Refill();
    });
}

TQo_NPCSkillTreeForm::TQo_NPCSkillTreeForm() {
  Name = "TQo_NPCSkillTreeForm";
  widgets::SetUpForm(*this, {.Picture = "form_npcSkillTree", .W = 380, .H = 272, .WholeRectangle = true}, {90, 70});
  TextEffect = Color == 0xFFFFFF ? 2 : 0;
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", W - 23, 5, 17, 17);
  CloseButton->OnClick = [this] { CancelClick(); };
  CloseButton->SoundOnRelease = 1;
  OkButton = widgets::PictureButton(this, "btn_ok_1", 105, 226, 70, 25);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = widgets::PictureButton(this, "btn_cancel", 205, 226, 70, 25);
  CancelButton->OnClick = [this] { CancelClick(); };
  CancelButton->SoundOnRelease = 1;
  for (widgets::TQo_FixedButton* b : {CloseButton, OkButton, CancelButton}) b->CanBeDefault = 0;
  HelpButton = widgets::PictureButton(this, "btn_Readme", 277, 226, 70, 25);
  HelpButton->OnClick = [this] { ReadmeClick(); };
  for (int32_t i = 1; i <= 3; ++i) {
    auto* node = new TQo_TreeNodeBtn(this);
    // The nodes land at x 127, 174 and 221. Paint repeats the 80 + 47 * i for the icons, so the
    // two must change together.
    node->SetPicture("btn_blank", 80 + 47 * i, 92, kNodeSize, kNodeSize, 1, 0, 0, kNodeSize, kNodeSize);
    node->HeldDown = 1;
    node->Tag = i;
    Nodes[static_cast<size_t>(i)] = node;
  }
  ArrowPic = widgets::PictureOf("icon_levelUp");
  planner = this;
}

// Clears the pointer only while it names this window, so a window made later stays registered.
TQo_NPCSkillTreeForm::~TQo_NPCSkillTreeForm() {
  if (planner == this) planner = nullptr;
}

void TQo_NPCSkillTreeForm::SetColor(TColor colour) {
  widgets::TQo_FixedForm::SetColor(colour);
  TextEffect = colour == 0xFFFFFF ? 2 : 0;
}

// Showing wipes the icons and holds the nodes down, so a Fill has to follow Show; one made before
// it would lose its icons.
void TQo_NPCSkillTreeForm::Show() {
  widgets::TQo_FixedForm::Show();
  ClearNodes();
}

// Resets the look only. Skill ids, levels, planned counts and Points keep their values until the
// next Fill.
void TQo_NPCSkillTreeForm::ClearNodes() {
  for (size_t i = 1; i <= 3; ++i) {
    Nodes[i]->HeldDown = 1;
    Nodes[i]->Empty = 0;
    Nodes[i]->PixelHitTest = 0;
    Icons[i] = -1;
  }
}

// A null partner changes nothing. Otherwise the pointer is kept for Refill, and every planned
// level and spent point returns to 0.
void TQo_NPCSkillTreeForm::Fill(const actors::TFollowNpc* partner) {
  if (!partner) return;
  Partner = partner;
  Points = partner->Attr37;
  const gamedb::TGameTables* t = Tables();
  // Row 0 stands for no tables or no record. Each node then takes the empty branch below, and the
  // table pointer is not used for the skill ids.
  const uint16_t npc = t ? t->Npc.IndexOf(partner->Id) : 0;
  const bool keyWorn = IsElementKeyItem(partner->MainEquip[kKeySlot].ItemId);
  for (size_t k = 1; k <= 3; ++k) {
    TQo_TreeNodeBtn& node = *Nodes[k];
    // Skill ids are two bytes each, so the third node reads at Skills + 4.
    const uint16_t skill = npc != 0 ? t->Npc.Rows().U16(npc, gamedb::NpcOffset::Skills + 2 * (k - 1)) : 0;
    node.Planned = 0;
    node.Spent = 0;
    node.SetPicture("btn_blank1", node.X, node.Y, kNodeSize, kNodeSize, 1, 0, 0, kNodeSize, kNodeSize);
    node.HeldDown = 0;
    // Nodes are reused from one partner to the next, so the click handler and both texts of the
    // last skill must be removed here.
    if (skill == 0) {
      node.SkillId = 0;
      Icons[k] = -1;
      node.Level = 0;
      node.Empty = 1;
      node.HasHint = 0;
      node.OnClickTag = nullptr;
      node.Hint.clear();
      node.InfoText.clear();
      continue;
    }
    const bool special = IsElementSpecialSkill(skill);
    node.SkillId = special && !keyWorn ? kStandInSkill : skill;
    Icons[k] = widgets::PictureOf("icon_sk" + std::to_string(node.SkillId));
    node.Level = partner->Skills[k].Level;
    node.Empty = 0;
    node.HasHint = 1;
    node.OnClickTag = [this](int32_t tag) { NodeClick(tag); };
    const uint16_t shown = static_cast<uint16_t>(node.SkillId);
    if (shown == kStandInSkill) {
      node.InfoText.clear();
      node.Hint.clear();
      continue;
    }
    const std::string useText = SkillUseText(shown) + base::Big5Text("，按下則設定升級。");
    if (special) {
      node.InfoText = useText;
    } else {
      // Record 0 means the skill was not found, and the text then names a first cost of 0. A
      // Byte53 of 3 gives 3 points for learning and 1 for each further level.
      const uint16_t record = t ? t->Skill.IndexOf(shown) : 0;
      const uint8_t firstCost = record != 0 ? t->Skill.Rows().U8(record, gamedb::SkillOffset::Byte53) : 0;
      node.InfoText = base::Big5Text("初次學習需") + std::to_string(firstCost) + base::Big5Text("點") +
                      base::Big5Text("，每升一級需") + "1" + base::Big5Text("點") + useText;
    }
    node.Hint = NodeLevelHint(NameOf(shown), node.Level);
  }
}

// The membership test must come first, because Fill reads through the pointer. Refilling also
// drops any planned levels.
void TQo_NPCSkillTreeForm::Refill() {
  if (IsPlayersPartner(Partner)) Fill(Partner);
}

// The level and point limits are tested before the skill id, so a special skill can still bring up
// either notice. With Points at 2 and nothing planned, one click leaves Points 1, Spent 1 and
// Planned 1, and the hint is rebuilt.
void TQo_NPCSkillTreeForm::NodeClick(int32_t index) {
  if (index < 1 || index > 3) return;
  TQo_TreeNodeBtn& node = *Nodes[static_cast<size_t>(index)];
  if (node.LevelPlusPlanned() >= kPlannerMaxLevel) return Notice("已達最高等級", kNoticeMs);
  if (Points < 1) return Notice("您技能點數不足無法升級", kNoticeMs);
  const uint16_t skill = static_cast<uint16_t>(node.SkillId);
  if (skill == kStandInSkill || IsElementSpecialSkill(skill)) return;
  Points -= 1;
  node.Spent = static_cast<uint16_t>(node.Spent + 1);
  node.Planned = static_cast<uint8_t>(node.Planned + 1);
  node.Hint = NodeLevelHint(NameOf(skill), node.LevelPlusPlanned());
}

// Closes at the first node with a planned level; with nothing planned the window stays open.
void TQo_NPCSkillTreeForm::OkClick() {
  for (size_t i = 1; i <= 3; ++i)
    if (Nodes[i]->Planned != 0) return Hide();
}

void TQo_NPCSkillTreeForm::CancelClick() { Hide(); }

void TQo_NPCSkillTreeForm::ReadmeClick() { ToggleHelpTopic(kHelpTopic); }

void TQo_NPCSkillTreeForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  widgets::TQo_FixedForm::FramePass(device);
  // Asked again because the window may have been hidden during the base pass; InfoText is then
  // left alone.
  if (!Visible) return;
  InfoText = NodeInfoUnderPointer(*this, device);
}

void TQo_NPCSkillTreeForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  if (Points > 0) DrawPlannerArrow(ArrowPic, at.X + 38, at.Y + 108, ArrowFrame, ArrowTime, ArrowInterval);
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    for (int32_t k = 1; k <= 3; ++k) db->Draw(Icons[static_cast<size_t>(k)], at.X + 80 + 47 * k, at.Y + 91, 1, 0);
  DrawPlannerPoints(at.X + 78, at.Y + 78, Points);
  media::TextWriter.TextOut(at.X + 60, at.Y + 148, TextEffect, Color, 0, 265, 18, InfoText, nullptr, 0, 0);
}

}  // namespace fight
