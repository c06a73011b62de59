/*
 * Edits the two-role plans in a window with three tabs: the player's plan, the partners' plan and
 * an information page. Records holds the working copies. Clicks, drops and the threshold editors
 * change these, and the player's own records change only in Apply. ShowPage and ShowSlot redraw
 * the widgets from the record of the current tab, so a change is stored first and shown
 * afterwards. Hiding the window without Apply reads the player's records back and so drops the
 * edits. CheckModified compares both copies to set Modified.
 */
#include "fight/autoplay/auto_play_form_plus.h"

#include <algorithm>
#include <exception>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/method_key.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/log.h"
#include "player/fighting/fighter_reads.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

using player::RecAutoFightSetPlus;
namespace SkillOff = gamedb::SkillOffset;
namespace ItemOff = gamedb::ItemOffset;

constexpr int32_t kAutoPlayFormPlusFormW = 271, kAutoPlayFormPlusFormH = 458, kPageW = 240, kPageH = 489;
constexpr int32_t kNoticeMs = 2000;
constexpr uint8_t kItemContent = 1, kSkillContent = 2;
constexpr uint8_t kSupportCategory = 8;
constexpr uint8_t kRevivalItemType = 118, kFullHealItemType = 123;
constexpr uint16_t kHpEffect = 25, kSpEffect = 26;
// Slots are numbered through all groups: default attacks from 1, procs 3 to 5, heals from 6 up to
// the faint slot. Record arrays count from 1 within a group, so slot 5 is proc entry 5 - 3 + 1 =
// 3.
constexpr int32_t kFirstProc = 3, kFirstHeal = 6;
constexpr int32_t kTargetW = 67, kTargetH = 25;

// Returns a reference so that the constructor and destructor can assign the window through it.
TZK_AutoPlayFormPlus*& Current() {
  static TZK_AutoPlayFormPlus* window = nullptr;
  return window;
}

using widgets::Notice;

bool IsProc(int32_t slot) { return slot >= kFirstProc && slot < kFirstHeal; }
bool IsHeal(int32_t slot) { return slot >= kFirstHeal && slot < kPlusFaintSlot; }

// Skills a player may not put here unless his equipment grants them.
bool PlayerOnlyByEquipment(uint16_t id) { return id == 17018 || id == 17011 || id == 17019 || id == 17013; }
// These ids pass the ownership test on both tabs.
bool NeedsNoOwnership(uint16_t id) { return id == 10001 || id == 60021 || id == 60043 || id == 10008; }

// Compares the six skill words of the NPC's row, two bytes apart. Row 0 means the NPC isn't in the
// table.
bool NpcHasSkill(int32_t npcId, uint16_t id) {
  const uint16_t row = NpcRow(npcId);
  if (row == 0) return false;
  for (uint16_t k = 0; k < 6; ++k)
    if (Tables()->Npc.Rows().U16(row, static_cast<uint16_t>(gamedb::NpcOffset::Skills + 2 * k)) == id) return true;
  return false;
}

// The healing-item test: a full restore, or an HP or SP effect above 100.
bool HealingItem(uint16_t id) {
  const uint8_t type = ItemByte(id, ItemOff::Type);
  // Tested before the effects, so a revival item is refused here even if it also restores HP or
  // SP.
  if (type == kRevivalItemType) return false;
  if (type == kFullHealItemType) return true;
  const gamedb::TGameTables* t = Tables();
  const uint16_t row = t ? t->Item.IndexOf(id) : 0;
  if (row == 0) return false;
  const uint16_t kinds[2] = {ItemOff::EffectKind1, ItemOff::EffectKind2};
  const uint16_t values[2] = {ItemOff::EffectValue1, ItemOff::EffectValue2};
  for (int e = 0; e < 2; ++e) {
    const uint16_t effect = t->Item.Rows().U16(row, kinds[e]);
    // The stored value is a percentage where 100 means no change: 120 counts as healing, 100
    // doesn't. One of the two effects is enough.
    if ((effect == kHpEffect || effect == kSpEffect) && t->Item.Rows().I32(row, values[e]) > 100) return true;
  }
  return false;
}

int32_t PseudoPicture(int32_t id) {
  if (id == kNormalAttack) return widgets::PictureOf("Icon_sk60022s");
  if (id == kWaitAction) return widgets::PictureOf("Icon_sk60021s");
  if (id == kEscapeAction) return widgets::PictureOf("Icon_sk60041s");
  return -1;
}

// Answers -1 when there is nothing to draw. With healForm set, the three pseudo actions lose their
// special pictures and are looked up in the skill table like any other id.
int32_t ActionPicture(uint8_t kind, int32_t id, bool healForm) {
  if (id <= 0 || id > 0xFFFF) return -1;
  const uint16_t u = static_cast<uint16_t>(id);
  if (kind == kItemContent) return ItemIcon(u);
  if (!healForm && PseudoPicture(id) != -1) return PseudoPicture(id);
  const gamedb::TGameTables* t = Tables();
  return t && SkillRow(u) != 0 ? widgets::PictureOf(SkillIconName(*t, u)) : -1;
}

// A skill whose cost is a share of the maximum SP says so.
std::string KeyHint(uint8_t kind, int32_t id) {
  // The pseudo actions are left to DescribeAction. For another skill with a cost share of 30 the
  // hint reads as its name, then "SP:30% MaxSP"; name and "SP:" are cut to 24 together, so the
  // number itself is kept whole.
  if (kind == kSkillContent && id > 0 && id <= 0xFFFF && id != kNormalAttack && id != kWaitAction &&
      id != kEscapeAction) {
    const uint16_t u = static_cast<uint16_t>(id);
    const uint8_t percent = SkillByte(u, SkillOff::CostPercent);
    const gamedb::TGameTables* t = Tables();
    if (percent != 0 && t)
      return base::CutForDisplay(SkillNameOf(*t, u) + " SP:", 24) + std::to_string(percent) + "% MaxSP";
  }
  return DescribeAction(kind, id);
}

}  // namespace

TZK_AutoPlayFormPlus* AutoPlayFormPlus() { return Current(); }

TZK_AutoPlayFormPlus::TZK_AutoPlayFormPlus() {
  Name = "TZK_AutoPlayFormPlus";
  widgets::SetUpCentredForm(
      *this, {.Picture = "Form_AutoPlayerPlus_1", .W = kAutoPlayFormPlusFormW, .H = kAutoPlayFormPlusFormH});
  for (int32_t t = 1; t <= 3; ++t) {
    widgets::TQo_FixedButton* tab =
        widgets::PictureButton(this, "Icon_AutoTab_" + std::to_string(t), 19 + 66 * (t - 1), 41, 66, 21);
    tab->Tag = t;
    tab->OnClickTag = [this](int32_t tag) { ShowPage(tag); };
    TabButtons[static_cast<size_t>(t)] = tab;
  }
  for (int32_t n = 1; n <= 6; ++n) {
    widgets::TQo_FixedButton* box = widgets::PictureButton(this, "btn_UnCheck_1", 24, 81 + 22 * (n - 1), 16, 16);
    box->Tag = n;
    box->OnClickTag = [this](int32_t tag) { OptionClick(tag); };
    OptionBoxes[static_cast<size_t>(n)] = box;
  }
  // The slot number goes into Tag, which is how the click, clear and cycle handlers find the
  // record entry.
  const auto key = [this](int32_t slot, int32_t x, int32_t y) {
    auto* k = new TZK_MethodKey(this, 2, 0);
    k->SetPicture("", x, y, 30, 30, 0, 0, 0, 30, 30);
    k->Name = slot <= kPlusDefaultSlots ? "DefaultSkill"
              : IsProc(slot)            ? "ProcSetSkill"
              : IsHeal(slot)            ? "HealMethod"
                                        : "EmFaintMethod";
    k->Tag = slot;
    k->SetSlotKind();
    // Captures the key itself, because CycleKey needs its PseudoAction to know the next step.
    k->OnDblClickTag = [this, k](int32_t) { CycleKey(*k); };
    Keys[static_cast<size_t>(slot)] = k;
  };
  const auto target = [this](int32_t slot, const std::string& picture, int32_t x, int32_t y) {
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, picture, x, y, kTargetW, kTargetH);
    b->Tag = slot;
    b->OnClickTag = [this](int32_t tag) { TargetClick(tag); };
    TargetButtons[static_cast<size_t>(slot)] = b;
  };
  for (int32_t n = 1; n <= kPlusDefaultSlots; ++n) key(n, 147, 104 + 32 * (n - 1));
  for (int32_t k = 0; k < 3; ++k) {
    key(kFirstProc + k, 111, 189 + 33 * k);
    target(kFirstProc + k, "Btn_Role_1", 166, 188 + 33 * k);
  }
  // Each heal row has a key, a target button and an editor. Editors 0 and 1 stand for
  // HealThreshold 1 and 2, editor 2 for ExtraThreshold.
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t y = 288 + 28 * k;
    key(kFirstHeal + k, 219, y);
    target(kFirstHeal + k, "Btn_Role_4", 59, y + 2);
    auto* editor = widgets::PlainEditor(this, 171, y + 5, 44, 18, 0xFFFFFF);
    editor->SetInputKind(1);
    editor->SetMaxLength(5);
    editor->Relayout();
    editor->SetText("0");
    ThresholdEditors[static_cast<size_t>(k)] = editor;
  }
  ThresholdModeButton = widgets::PictureButton(this, "Btn_Smaller", 138, 290, 28, 24);
  ThresholdModeButton->OnClick = [this] { ThresholdModeClick(); };
  key(kPlusFaintSlot, 92, 375);
  target(kPlusFaintSlot, "Btn_Role_1", 130, 378);
  // Must follow the creation of all widgets, since it ends in ShowPage, which writes to the boxes,
  // keys, buttons and editors.
  ResetSettings();
  Current() = this;
}

TZK_AutoPlayFormPlus::~TZK_AutoPlayFormPlus() {
  if (Current() == this) Current() = nullptr;
}

player::TPlayer* TZK_AutoPlayFormPlus::Player() const { return SkillPlayer(); }

// Opens only while the main automatic-play window is shown. Another character, or records that
// differ from the player's, cause a reload, so the window starts from the player's plans.
void TZK_AutoPlayFormPlus::Show() {
  if (!base::Service<seams::MainForm>().WindowShown("TVX_AutoPlayForm")) return;
  player::TPlayer* p = Player();
  const int32_t id = p ? p->Id : 0;
  CheckModified();
  if (id != LastCharacterId || Modified) {
    LastCharacterId = id;
    LoadFromPlayer();
  }
  ShowPage(Tab);
  widgets::TQo_FixedForm::Show();
}

// The reload is what makes closing a cancel: edits not yet applied are replaced by the player's
// plans. Without a player the records stay as they are.
void TZK_AutoPlayFormPlus::Hide() {
  widgets::TQo_FixedForm::Hide();
  LoadFromPlayer();
  ShowPage(Tab);
}

void TZK_AutoPlayFormPlus::FramePass(widgets::TQo_HInputDevice& device) {
  // Typed numbers are copied every frame, ahead of the base class's pass, so Apply finds the
  // records up to date without a change event on the editors.
  if (Visible) ReadEditors();
  widgets::TQo_FixedForm::FramePass(device);
}

// Active is derived and not chosen by the user: a plan counts as active as soon as one of its six
// options is on.
void TZK_AutoPlayFormPlus::Apply() {
  for (RecAutoFightSetPlus& r : Records) {
    bool any = false;
    for (size_t n = 1; n <= 6; ++n) any = any || r.Options[n] != 0;
    r.Active = any ? 1 : 0;
  }
  if (player::TPlayer* p = Player()) {
    // The player's array counts from 1, so window record 0 goes to 1 and record 1 to 2.
    p->AutoPlaySettings.Records[1] = Records[0];
    p->AutoPlaySettings.Records[2] = Records[1];
  }
  // Calls the base Hide because this class's own version reloads the records, which isn't needed
  // right after storing them.
  widgets::TQo_FixedForm::Hide();
  CheckModified();
}

void TZK_AutoPlayFormPlus::LoadFromPlayer() {
  player::TPlayer* p = Player();
  if (!p) return;
  Records[0] = p->AutoPlaySettings.Records[1];
  Records[1] = p->AutoPlaySettings.Records[2];
}

void TZK_AutoPlayFormPlus::ResetSettings() {
  Records.fill(RecAutoFightSetPlus::Fresh());
  Modified = 0;
  LastCharacterId = 0;
  ShowPage(1);
}

void TZK_AutoPlayFormPlus::CheckModified() {
  player::TPlayer* p = Player();
  // Without a player there is nothing to match, so the result is 1, the same as for a difference
  // in either record.
  Modified = p && Records[0] == p->AutoPlaySettings.Records[1] && Records[1] == p->AutoPlaySettings.Records[2] ? 0 : 1;
}

void TZK_AutoPlayFormPlus::ShowPage(int32_t tab) {
  if (tab < 1 || tab > 3) return;
  // Set before anything is drawn, because ShowSlot picks its record by Tab.
  Tab = tab;
  const bool info = tab == 3;
  const int32_t picture = widgets::PictureOf(info ? "Form_AutoPlayerPlus_2" : "Form_AutoPlayerPlus_1");
  PicIndex = picture;
  W = kPageW;
  H = kPageH;
  SrcW = kPageW;
  SrcH = kPageH;
  // Every child except the tab buttons is hidden on the information page and shown on the others,
  // which goes for any widget added to this form later.
  for (widgets::TQo_GrBasic* child : Children) {
    const bool isTab = std::find(TabButtons.begin(), TabButtons.end(), child) != TabButtons.end();
    if (!isTab) child->Visible = info ? 0 : 1;
  }
  if (info) return;
  const RecAutoFightSetPlus& r = TabRecord(tab);
  for (size_t n = 1; n <= 6; ++n)
    OptionBoxes[n]->PicIndex = widgets::PictureOf(r.Options[n] ? "btn_Check_1" : "btn_UnCheck_1");
  for (int32_t slot = 1; slot <= kPlusFaintSlot; ++slot) ShowSlot(slot);
  ThresholdModeButton->PicIndex = widgets::PictureOf(r.ThresholdMode == 2 ? "Btn_Surpass" : "Btn_Smaller");
  // The editors must be refilled on a tab change: ReadEditors copies their text into the current
  // tab's record on the next frame and would otherwise carry one plan's thresholds into the other.
  for (size_t k = 0; k < 2; ++k) ThresholdEditors[k]->SetText(std::to_string(r.HealThreshold[k + 1]));
  ThresholdEditors[2]->SetText(std::to_string(r.ExtraThreshold));
}

void TZK_AutoPlayFormPlus::ReadEditors() {
  RecAutoFightSetPlus& r = TabRecord(Tab);
  if (Tab == 3) return;
  // An editor emptied while typing leaves the last number in the record; text that isn't a whole
  // number is stored as 0.
  for (size_t k = 0; k < 2; ++k)
    if (!ThresholdEditors[k]->Text.empty()) r.HealThreshold[k + 1] = base::StrToIntDef(ThresholdEditors[k]->Text, 0);
  if (!ThresholdEditors[2]->Text.empty()) r.ExtraThreshold = base::StrToIntDef(ThresholdEditors[2]->Text, 0);
}

// Draws one slot from the record without changing it.
void TZK_AutoPlayFormPlus::ShowSlot(int32_t slot) {
  const RecAutoFightSetPlus& r = TabRecord(Tab);
  TZK_MethodKey* key = Keys[static_cast<size_t>(slot)];
  if (!key) return;
  uint8_t kind = kSkillContent;
  int32_t id = 0;
  int32_t option = 0;
  if (slot <= kPlusDefaultSlots) {
    id = r.DefaultAction[static_cast<size_t>(slot)];
  } else if (IsProc(slot)) {
    const size_t s = static_cast<size_t>(slot - kFirstProc + 1);
    id = r.ProcAction[s];
    // A cleared slot has kind 0, so everything that isn't an item is read as a skill.
    kind = r.ProcKind[s] == kItemContent ? kItemContent : kSkillContent;
    option = r.ProcTarget[s];
  } else if (IsHeal(slot)) {
    const size_t s = static_cast<size_t>(slot - kFirstHeal + 1);
    id = r.HealAction[s];
    kind = r.HealKind[s] == kItemContent ? kItemContent : kSkillContent;
    option = r.HealTarget[s];
  } else {
    id = r.FaintAction;
    option = r.FaintTarget;
  }
  const std::string hint = id != 0 ? KeyHint(kind, id) : std::string();
  // An empty hint covers both a slot without an action and an action that can't be described;
  // either is drawn as an empty key.
  if (hint.empty()) {
    key->ContentKind = 0;
    key->Skill = 0;
    key->PicIndex = -1;
    key->SetHint({});
    key->OnRightClickTag = nullptr;
  } else {
    key->ContentKind = kind;
    key->Skill = id;
    key->PicIndex = ActionPicture(kind, id, IsHeal(slot));
    key->SetHint(hint);
    key->OnRightClickTag = [this, key](int32_t) { ClearKey(*key); };
    // PseudoAction tells CycleKey where the next double click continues.
    if (id == kNormalAttack) key->PseudoAction = 1;
    if (id == kWaitAction) key->PseudoAction = 2;
    if (id == kEscapeAction) key->PseudoAction = 3;
  }
  // Default slots have no target button, and an option outside 1 to 4 has no picture, so the
  // button keeps the one it has.
  if (widgets::TQo_FixedButton* b = TargetButtons[static_cast<size_t>(slot)]; b && option >= 1 && option <= 4)
    b->PicIndex = widgets::PictureOf("Btn_Role_" + std::to_string(option));
}

// Writes to the record only; callers check the content first and call ShowSlot afterwards. Default
// and faint slots store no kind, as nothing but skills gets there.
void TZK_AutoPlayFormPlus::StoreSlot(int32_t slot, uint8_t kind, int32_t id) {
  RecAutoFightSetPlus& r = TabRecord(Tab);
  if (slot <= kPlusDefaultSlots) {
    r.DefaultAction[static_cast<size_t>(slot)] = id;
  } else if (IsProc(slot)) {
    const size_t s = static_cast<size_t>(slot - kFirstProc + 1);
    const bool partner = Tab == 2;
    if (kind == kSkillContent) {
      // A proc target has to suit the new skill, so some target kinds force it. Kind 3 gives
      // option 2 on the player's tab and 3 on the partners', kind 5 the reverse. Kinds 1 and 2
      // just rule out option 1, so a 3 chosen before stays.
      switch (SkillByte(static_cast<uint16_t>(id), SkillOff::TargetKind)) {
        case 0:
          r.ProcTarget[s] = 1;
          break;
        case 1:
        case 2:
          if (r.ProcTarget[s] < 2) r.ProcTarget[s] = 2;
          break;
        case 3:
          r.ProcTarget[s] = partner ? 3 : 2;
          break;
        case 5:
          r.ProcTarget[s] = partner ? 2 : 3;
          break;
        default:
          break;
      }
    } else if (r.ProcTarget[s] < 2) {
      r.ProcTarget[s] = 2;  // an item never takes option 1
    }
    r.ProcKind[s] = kind;
    r.ProcAction[s] = id;
  } else if (IsHeal(slot)) {
    const size_t s = static_cast<size_t>(slot - kFirstHeal + 1);
    r.HealKind[s] = kind;
    r.HealAction[s] = id;
  } else {
    r.FaintAction = id;
  }
}

// Shows the notice itself when it refuses for lack of ownership, so it isn't a silent query.
bool TZK_AutoPlayFormPlus::OwnsSkill(uint16_t id) {
  player::TPlayer* p = Player();
  if (!p || id == 0) return false;
  if (Tab == 1) {
    // Equipment is asked first, with row 0 for the player; the ids tested next can be accepted in
    // no other way on this tab.
    if (player::EquipSkillLevel(*p, 0, id) != 0) return true;
    if (PlayerOnlyByEquipment(id)) {
      Notice("該技能不適用此目標選項", kNoticeMs);
      return false;
    }
    // The player's skill entries are indexed by the skill's Key word, not its id. The range is
    // checked before indexing, and level 0 counts as not learned.
    const uint16_t family = SkillWord(id, SkillOff::Key);
    if (NeedsNoOwnership(id) || (family >= 1 && family <= player::kSkillEntries && p->Skills[family].Level > 0))
      return true;
    Notice("請選擇玩家所擁有的技能", kNoticeMs);
    return false;
  }
  if (NeedsNoOwnership(id)) return true;
  // The plan serves all partners, so it is enough that one present partner knows the skill or has
  // it from equipment.
  for (uint8_t row = 1; row <= player::kPartnerRows; ++row) {
    const actors::TFollowNpc* f = p->Followers[row].get();
    if (!f || !f->Present) continue;
    if (NpcHasSkill(f->Id, id) || player::EquipSkillLevel(*p, row, id) != 0) return true;
  }
  Notice("請選擇夥伴所擁有的技能", kNoticeMs);
  return false;
}

bool TZK_AutoPlayFormPlus::SkillAccepted(int32_t slot, uint16_t id) {
  const uint8_t category = SkillByte(id, SkillOff::Category);
  const uint8_t target = SkillByte(id, SkillOff::TargetKind);
  if (slot <= kPlusDefaultSlots) {
    if (target == 0 || target == 2 || id == kWaitAction) return true;
    Notice("本欄位無法設定非攻擊技能", kNoticeMs);
    return false;
  }
  // The third heal slot is the one place for support skills, and also takes the wait action or
  // target kind 0. The other slots past the defaults take whatever isn't support.
  const bool ok = slot == kFirstHeal + 2 ? category == kSupportCategory || id == kWaitAction || target == 0
                                         : category != kSupportCategory;
  if (!ok) Notice("該功能無法設定此項目", kNoticeMs);
  return ok;
}

// The third heal slot takes revival items alone, procs and the other heal slots take healing
// items, and default and faint slots refuse every item with the notice.
bool TZK_AutoPlayFormPlus::ItemAccepted(int32_t slot, uint16_t id) {
  bool ok = false;
  if (slot == kFirstHeal + 2)
    ok = ItemByte(id, ItemOff::Type) == kRevivalItemType;
  else if (IsProc(slot) || IsHeal(slot))
    ok = HealingItem(id);
  if (!ok) Notice("該功能無法設定此項目", kNoticeMs);
  return ok;
}

void TZK_AutoPlayFormPlus::DropSkill(int32_t slot, uint16_t id) {
  if (slot < 1 || slot > kPlusFaintSlot || Tab == 3 || id == 0 || SkillRow(id) == 0) return;
  try {
    // The tests stop at the first refusal, so one drop gives at most one notice. The last one asks
    // for the skill's own table icon and refuses silently when there is none.
    if (!OwnsSkill(id) || !SkillAccepted(slot, id) || ActionPicture(kSkillContent, id, true) == -1) return;
    StoreSlot(slot, kSkillContent, id);
    ShowSlot(slot);
  } catch (const std::exception& fault) {
    platform::LogWarning(std::string(fault.what()) + " In <procedure TZK_AutoPlayFormPlus.DropSkill>");
  }
  CheckModified();
}

void TZK_AutoPlayFormPlus::DropItem(int32_t slot, uint16_t id) {
  if (slot < 1 || slot > kPlusFaintSlot || Tab == 3 || id == 0 || !ItemKnown(id)) return;
  // An item without an icon is refused without a notice; the record stays as it was.
  if (ItemAccepted(slot, id) && ItemIcon(id) != -1) {
    StoreSlot(slot, kItemContent, id);
    ShowSlot(slot);
  }
  CheckModified();
}

void TZK_AutoPlayFormPlus::OptionClick(int32_t n) {
  if (n < 1 || n > 6 || Tab == 3) return;
  RecAutoFightSetPlus& r = TabRecord(Tab);
  const size_t i = static_cast<size_t>(n);
  r.Options[i] = r.Options[i] ? 0 : 1;
  // Option 4 follows each click on 3, on or off, while a click on 4 leaves 3 alone. That is why
  // all six boxes are repainted below.
  if (n == 3) r.Options[4] = r.Options[3];
  for (size_t k = 1; k <= 6; ++k)
    OptionBoxes[k]->PicIndex = widgets::PictureOf(r.Options[k] ? "btn_Check_1" : "btn_UnCheck_1");
  CheckModified();
}

void TZK_AutoPlayFormPlus::ThresholdModeClick() {
  if (Tab == 3) return;
  RecAutoFightSetPlus& r = TabRecord(Tab);
  // Mode 2 becomes 1 and any other value becomes 2, so one click is enough to leave an unset mode.
  r.ThresholdMode = r.ThresholdMode == 2 ? 1 : 2;
  ThresholdModeButton->PicIndex = widgets::PictureOf(r.ThresholdMode == 2 ? "Btn_Surpass" : "Btn_Smaller");
  CheckModified();
}

// Proc and faint targets step to the next option the slot's content allows;
// healing targets step through 2, 3 and 4.
void TZK_AutoPlayFormPlus::TargetClick(int32_t slot) {
  if (Tab == 3) return;
  RecAutoFightSetPlus& r = TabRecord(Tab);
  if (IsHeal(slot)) {
    int32_t& t = r.HealTarget[static_cast<size_t>(slot - kFirstHeal + 1)];
    // Steps 2, 3, 4 and back to 2; a value outside that range also lands on 2.
    t = t >= 2 && t < 4 ? t + 1 : 2;
  } else if (IsProc(slot) || slot == kPlusFaintSlot) {
    const bool faint = slot == kPlusFaintSlot;
    const size_t s = faint ? 0 : static_cast<size_t>(slot - kFirstProc + 1);
    uint8_t& option = faint ? r.FaintTarget : r.ProcTarget[s];
    // The faint entry has no kind field and is treated as a skill.
    const uint8_t kind = faint ? kSkillContent : r.ProcKind[s];
    const int32_t id = faint ? r.FaintAction : r.ProcAction[s];
    const uint8_t targetKind = id > 0 && id <= 0xFFFF ? SkillByte(static_cast<uint16_t>(id), SkillOff::TargetKind) : 0;
    uint8_t next = 0;
    // Two steps reach both other options of the three: from 3 the candidates are 1 and then 2,
    // from 1 they are 2 and then 3. If neither is allowed, the notice appears and the option
    // stays.
    for (uint8_t step = 1; step <= 2 && next == 0; ++step) {
      const uint8_t candidate = static_cast<uint8_t>((option + step - 1) % 3 + 1);
      if (TargetOptionAllowed(kind, targetKind, candidate, Tab == 2)) next = candidate;
    }
    if (next == 0) {
      Notice("該技能不適用此目標選項", kNoticeMs);
      return;
    }
    option = next;
  } else {
    return;
  }
  ShowSlot(slot);
  CheckModified();
}

// Empties the action and, where there is one, its kind. The chosen target stays for the next
// action put into the slot.
void TZK_AutoPlayFormPlus::ClearKey(TZK_MethodKey& key) {
  if (key.Skill == 0 || Tab == 3) return;
  const int32_t slot = key.Tag;
  RecAutoFightSetPlus& r = TabRecord(Tab);
  if (slot <= kPlusDefaultSlots) {
    r.DefaultAction[static_cast<size_t>(slot)] = 0;
  } else if (IsProc(slot)) {
    r.ProcAction[static_cast<size_t>(slot - kFirstProc + 1)] = 0;
    r.ProcKind[static_cast<size_t>(slot - kFirstProc + 1)] = 0;
  } else if (IsHeal(slot)) {
    r.HealAction[static_cast<size_t>(slot - kFirstHeal + 1)] = 0;
    r.HealKind[static_cast<size_t>(slot - kFirstHeal + 1)] = 0;
  } else {
    r.FaintAction = 0;
  }
  // Reset so that the next double click begins again with the normal attack.
  key.PseudoAction = 0;
  ShowSlot(slot);
  CheckModified();
}

// Double clicks go from normal attack to wait, to escape and round again; a key with any other
// content starts at normal attack. The action is stored directly, without the ownership and slot
// tests of DropSkill.
void TZK_AutoPlayFormPlus::CycleKey(TZK_MethodKey& key) {
  if (Tab == 3 || key.Tag < 1 || key.Tag > kPlusFaintSlot) return;
  const int32_t id = key.PseudoAction == 1 ? kWaitAction : key.PseudoAction == 2 ? kEscapeAction : kNormalAttack;
  StoreSlot(key.Tag, kSkillContent, id);
  ShowSlot(key.Tag);
  Modified = 1;
}

}  // namespace fight
