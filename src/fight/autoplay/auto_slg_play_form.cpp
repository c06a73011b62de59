#include "fight/autoplay/auto_slg_play_form.h"

#include <algorithm>
#include <exception>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/method_key.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "platform/system/log.h"
#include "player/fighting/fighter_reads.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/buttons/button.h"
#include "widgets/input_device.h"
#include "widgets/text/editor.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

using player::RecAutoFightSet;
namespace SkillOff = gamedb::SkillOffset;
namespace ItemOff = gamedb::ItemOffset;

constexpr int32_t kAutoSlgPlayFormW = 263, kAutoSlgPlayFormH = 502;
constexpr int32_t kAutoSlgPlayFormNoticeMs = 2000;
constexpr uint8_t kAutoSlgPlayFormItemContent = 1, kAutoSlgPlayFormSkillContent = 2;
constexpr uint8_t kAutoSlgPlayFormSupportCategory = 8;  // skill byte 29: revival and the like
constexpr uint8_t kAutoSlgPlayFormRevivalItemType = 118, kAutoSlgPlayFormFullHealItemType = 123;
constexpr uint16_t kAutoSlgPlayFormHpEffect = 25, kAutoSlgPlayFormSpEffect = 26, kEffectListEnd = 250;
constexpr int32_t kAutoSlgPlayFormTargetW = 67, kAutoSlgPlayFormTargetH = 25;
constexpr TColor kNameColour = kYellow;

TAutoSlgPlayForm*& AutoSlgPlayFormCurrent() {
  static TAutoSlgPlayForm* window = nullptr;
  return window;
}

void AutoSlgPlayFormNotice(const char* utf8) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), kAutoSlgPlayFormNoticeMs);
}

std::string ItemName(uint16_t id) {
  const gamedb::TGameTables* t = Tables();
  return t ? t->Item.NameOf(id) : std::string();
}
void SetButtonPicture(widgets::TQo_GrBasic* b, const std::string& name) {
  if (b) b->PicIndex = widgets::PictureOf(name);
}

// The skill's icon in the "icon_sk<n>s" form; -1 for an unknown skill.
int32_t SkillPicture(uint16_t id) {
  const gamedb::TGameTables* t = Tables();
  if (!t || SkillRow(id) == 0) return -1;
  return widgets::PictureOf(SkillIconName(*t, id));
}

// The three pseudo-actions have pictures of their own on default and
// conditional keys.
int32_t AutoSlgPlayFormActionPicture(uint8_t kind, int32_t id, bool healForm) {
  if (kind == kAutoSlgPlayFormItemContent) return id > 0 && id <= 0xFFFF ? ItemIcon(static_cast<uint16_t>(id)) : -1;
  if (!healForm) {
    if (id == kNormalAttack) return widgets::PictureOf("Icon_sk60022s");
    if (id == kWaitAction) return widgets::PictureOf("Icon_sk60021s");
    if (id == kEscapeAction) return widgets::PictureOf("Icon_sk60041s");
  }
  return id > 0 && id <= 0xFFFF ? SkillPicture(static_cast<uint16_t>(id)) : -1;
}

uint8_t TargetKindOf(int32_t id) {
  return id > 0 && id <= 0xFFFF ? SkillByte(static_cast<uint16_t>(id), SkillOff::TargetKind) : 0;
}

std::string EffectText(uint16_t id) {
  if (ItemByte(id, ItemOff::Type) == kAutoSlgPlayFormFullHealItemType) return " Hp/Sp: Max";
  const gamedb::TGameTables* t = Tables();
  const uint16_t row = t ? t->Item.IndexOf(id) : 0;
  if (row == 0) return {};
  std::string text;
  const uint16_t kinds[2] = {ItemOff::EffectKind1, ItemOff::EffectKind2};
  const uint16_t values[2] = {ItemOff::EffectValue1, ItemOff::EffectValue2};
  for (int e = 0; e < 2; ++e) {
    const uint16_t kind = t->Item.Rows().U16(row, kinds[e]);
    if (kind == kEffectListEnd) break;
    const std::string name = kind == kAutoSlgPlayFormHpEffect ? "Hp" : kind == kAutoSlgPlayFormSpEffect ? "Sp" : "";
    if (e == 1 && !name.empty()) text += ",";
    const int32_t value = t->Item.Rows().I32(row, values[e]);
    if (value == 0 || value == 100) continue;
    if (value < 100)
      text += " " + name + "-" + std::to_string(100 - static_cast<int64_t>(value));
    else
      text += " " + name + "+" + std::to_string(static_cast<int64_t>(value) - 100);
  }
  return text;
}

bool LearnedByPlayer(const player::TPlayer& p, uint16_t id) {
  const uint16_t family = SkillWord(id, SkillOff::Key);
  return family >= 1 && family <= player::kSkillEntries && p.Skills[family].Level > 0;
}

bool AutoSlgPlayFormNeedsNoOwnership(uint16_t id) { return id == 10001 || id == 60021 || id == 60043 || id == 10008; }

bool AutoSlgPlayFormNpcHasSkill(uint32_t npcId, uint16_t id) {
  const uint16_t row = NpcRow(static_cast<int32_t>(npcId));
  if (row == 0) return false;
  for (uint16_t k = 0; k < 6; ++k)
    if (Tables()->Npc.Rows().U16(row, static_cast<uint16_t>(gamedb::NpcOffset::Skills + 2 * k)) == id) return true;
  return false;
}

// Slot numbers outside 1..3 never reach a record.
bool SlotOk(int32_t slot, int32_t last = 3) { return slot >= 1 && slot <= last; }

// Errors inside a slot operation leave the slot as it was.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& fault) {
    platform::LogWarning(std::string(fault.what()) + " In <procedure TAutoSlgPlayForm." + what + ">");
  }
}

// The fields the window edits, the ones a player's OK decides on.
bool SamePlan(const RecAutoFightSet& a, const RecAutoFightSet& b) {
  for (size_t n = 1; n <= 7; ++n)
    if (a.Options[n] != b.Options[n]) return false;
  return a.DefaultAction == b.DefaultAction && a.ProcAction == b.ProcAction && a.ProcTarget == b.ProcTarget &&
         a.ProcKind == b.ProcKind && a.HealThreshold == b.HealThreshold && a.HealKind == b.HealKind &&
         a.HealAction == b.HealAction && a.HealTarget == b.HealTarget && a.TargetMode == b.TargetMode &&
         a.StandMode == b.StandMode;
}

}  // namespace

TAutoBattleHooks& AutoBattleHooks() {
  static TAutoBattleHooks hooks;
  return hooks;
}

TAutoSlgPlayForm* AutoSlgPlayForm() { return AutoSlgPlayFormCurrent(); }

std::string DescribeAction(uint8_t kind, int32_t id) {
  if (id <= 0 || id > 0xFFFF) return {};
  const uint16_t u = static_cast<uint16_t>(id);
  if (kind == kAutoSlgPlayFormSkillContent) {
    if (id == kNormalAttack) return base::Big5Text("普通攻擊");
    if (id == kWaitAction) return base::Big5Text("待機");
    if (id == kEscapeAction) return base::Big5Text("逃跑");
    const gamedb::TGameTables* t = Tables();
    if (!t || SkillRow(u) == 0) return {};
    return base::CutForDisplay(SkillNameOf(*t, u) + " SP:", 24) + std::to_string(SkillWord(u, SkillOff::FixedCost));
  }
  if (kind == kAutoSlgPlayFormItemContent) {
    if (!ItemKnown(u)) return {};
    return ItemName(u) + EffectText(u);
  }
  return {};
}

bool TargetOptionAllowed(uint8_t procKind, uint8_t targetKind, uint8_t option, bool partner) {
  if (procKind == kAutoSlgPlayFormItemContent) return option != 1;
  switch (targetKind) {
    case 0:
      return option == 1;
    case 1:
      return option == 2 || option == 3;
    case 3:
      return option == (partner ? 3 : 2);
    case 5:
      return option == (partner ? 2 : 3);
    default:
      return true;
  }
}

TAutoSlgPlayForm::TAutoSlgPlayForm() {
  Name = "TAutoSlgPlayForm";
  widgets::SetUpCentredForm(*this,
                            {.Picture = "Form_AutoPlayerPlus_1", .W = kAutoSlgPlayFormW, .H = kAutoSlgPlayFormH});
  widgets::PictureButton(this, "Btn_Close_S_1", 241, 23, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_2", 168, 474, 67, 25)->OnClick = [this] { Hide(); };
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 30, 474, 67, 25);
  OkButton->OnClick = [this] { ApplySettings(); };
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_s", 99, 474, 67, 25);
  CancelButton->OnClick = [this] { RevertSettings(); };
  CancelButton->Visible = 0;
  widgets::TQo_FixedButton* previous = widgets::PictureButton(this, "Btn_ArrowL_11", 62, 54, 17, 17);
  previous->SetHint(base::Big5Text("切換至上一位"));
  previous->Tag = 1;
  widgets::TQo_FixedButton* next = widgets::PictureButton(this, "Btn_ArrowR_11", 191, 54, 17, 17);
  next->SetHint(base::Big5Text("切換至下一位"));
  next->Tag = 2;
  for (widgets::TQo_FixedButton* b : {previous, next}) b->OnClickTag = [this](int32_t tag) { SwitchRole(tag); };
  constexpr int32_t kOptionY[8] = {0, 81, 345, 168, 375, 444, 289, 315};
  for (int32_t n = 1; n <= 7; ++n) {
    widgets::TQo_FixedButton* box = widgets::PictureButton(this, "btn_UnCheck_1", 24, kOptionY[n], 16, 16);
    box->Tag = n;
    box->OnClickTag = [this](int32_t tag) { OptionClick(tag); };
    OptionBoxes[static_cast<size_t>(n)] = box;
  }
  const auto key = [this](uint8_t group, int32_t slot, int32_t x, int32_t y) {
    auto* k = new TZK_MethodKey(this, 1, group);
    k->SetPicture("", x, y, 30, 30, 0, 0, 0, 30, 30);
    k->Name = group == 1 ? "DefaultSkill" : group == 2 ? "ProcSetSkill" : "HealMethod";
    k->Tag = slot;
    k->SetSlotKind();
    k->OnDblClickTag = [this, k](int32_t) { CycleKey(*k); };
    return k;
  };
  for (int32_t n = 1; n <= 2; ++n) DefaultKeys[static_cast<size_t>(n - 1)] = key(1, n, 147, 104 + 32 * (n - 1));
  constexpr int32_t kTargetY[3] = {188, 222, 255};
  for (int32_t n = 1; n <= 3; ++n) {
    ProcKeys[static_cast<size_t>(n - 1)] = key(2, n, 111, 189 + 33 * (n - 1));
    widgets::TQo_FixedButton* target = widgets::PictureButton(
        this, "Btn_Role_" + std::to_string(n), 166, kTargetY[n - 1], kAutoSlgPlayFormTargetW, kAutoSlgPlayFormTargetH);
    target->Tag = n;
    target->Visible = 0;
    target->OnClickTag = [this](int32_t tag) { TargetButtonClick(tag); };
    TargetButtons[static_cast<size_t>(n - 1)] = target;
    widgets::TQo_FixedButton* choice = widgets::PictureButton(this, "Btn_Role_" + std::to_string(n), 0, 0,
                                                              kAutoSlgPlayFormTargetW, kAutoSlgPlayFormTargetH);
    choice->Tag = n;
    choice->Visible = 0;
    choice->OnClickTag = [this](int32_t tag) { TargetChoiceClick(tag); };
    TargetChoices[static_cast<size_t>(n - 1)] = choice;
  }
  TargetModeButton = widgets::PictureButton(this, "Btn_LessTar", 117, 310, 88, 25);
  TargetModeButton->OnMouseDown = [this] { TargetModeClick(); };
  StandModeButton = widgets::PictureButton(this, "Btn_AutoNormal_1", 117, 340, 75, 25);
  StandModeButton->OnClick = [this] { StandModeClick(); };
  for (int32_t n = 1; n <= 3; ++n) {
    const int32_t row = 33 * (n - 1);
    HealKeys[static_cast<size_t>(n - 1)] = n < 3 ? key(3, n, 219, 369 + row) : key(3, n, 159, 435);
    auto* role = new widgets::TQo_Component(this);
    role->SetPicture("Btn_Role_Self", 59, 371 + row, kAutoSlgPlayFormTargetW, kAutoSlgPlayFormTargetH, 1, 0, 0,
                     kAutoSlgPlayFormTargetW, kAutoSlgPlayFormTargetH);
    auto* smaller = new widgets::TQo_Component(this);
    smaller->SetPicture("Btn_Smaller", 144, 371 + row, 28, 24, 1, 0, 0, 28, 24);
    auto* editor = widgets::PlainEditor(this, 171, 374 + row, 52, 18, 0xFFFFFF);
    editor->SetInputKind(1);
    editor->SetMaxLength(5);
    editor->Relayout();
    editor->SetText("0");
    ThresholdEditors[static_cast<size_t>(n - 1)] = editor;
    if (n == 3) role->Visible = smaller->Visible = editor->Visible = 0;
  }
  ResetSettings();
  AutoSlgPlayFormCurrent() = this;
}

TAutoSlgPlayForm::~TAutoSlgPlayForm() {
  if (AutoSlgPlayFormCurrent() == this) AutoSlgPlayFormCurrent() = nullptr;
}

player::TPlayer* TAutoSlgPlayForm::Player() const { return SkillPlayer(); }

RecAutoFightSet* TAutoSlgPlayForm::RoleRecord(uint8_t number) {
  if (number == 0) return &Records[0];
  player::TPlayer* p = Player();
  const uint8_t row = p ? p->FindPartnerByNo(number) : 0;
  return row >= 1 && row <= player::kPartnerRows ? &Records[row] : nullptr;
}

void TAutoSlgPlayForm::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

void TAutoSlgPlayForm::Show() {
  if (!base::Service<seams::MainForm>().WindowShown("TVX_AutoPlayForm")) return;
  player::TPlayer* p = Player();
  const int32_t id = p ? p->Id : 0;
  if (id == LastCharacterId) {
    CheckModified();
    if (Modified) {
      LoadFromPlayer();
      Modified = 0;
    }
  } else {
    LastCharacterId = id;
    LoadFromPlayer();
  }
  RefreshRole();
  widgets::TQo_FixedForm::Show();
}

void TAutoSlgPlayForm::FramePass(widgets::TQo_HInputDevice& device) {
  Mouse = device.GetMousePos();
  widgets::TQo_FixedForm::FramePass(device);
}

void TAutoSlgPlayForm::Paint() {
  if (!base::Service<seams::MainForm>().WindowShown("TVX_AutoPlayForm")) {
    Hide();
    return;
  }
  widgets::TQo_FixedForm::Paint();
  if (CurrentRole != 0 && !RoleRecord(CurrentRole)) {
    CurrentRole = 0;
    RefreshRole();
  }
  player::TPlayer* p = Player();
  std::string name;
  if (p && CurrentRole == 0) {
    name = p->Name;
  } else if (p) {
    const actors::TFollowNpc* f = p->Followers[p->FindPartnerByNo(CurrentRole)].get();
    if (f) name = f->Name;
  }
  const TPoint at = GetScreenPos();
  const int32_t x = at.X + W / 2 - static_cast<int32_t>(name.size()) * 8 / 2 + 4;
  if (!name.empty()) media::TextWriter.TextOut(x, at.Y + 56, 0, kNameColour, 0, 230, 18, name, nullptr, 0, 0);
  if (ChoicesOpen && TargetChoices[0]->Visible) {
    TrackTargetChoices(Mouse.X, Mouse.Y);
  }
  RecAutoFightSet* r = RoleRecord(CurrentRole);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  for (size_t slot = 1; slot <= 3; ++slot) {
    widgets::TQo_FixedButton* target = TargetButtons[slot - 1];
    target->Visible = r && r->ProcAction[slot] != 0 ? 1 : 0;
    if (r && r->ProcTarget[slot] >= 1 && r->ProcTarget[slot] <= 3)
      SetButtonPicture(target, "Btn_Role_" + std::to_string(r->ProcTarget[slot]));
    if (target->Visible && db) {
      const int32_t to = db->GetPicIndex("Icon_To");
      if (to != -1) db->Draw(to, at.X + 145, at.Y + 162 + 33 * static_cast<int32_t>(slot), 1, 0);
    }
  }
  if (!r || !p) return;
  for (size_t row = 1; row <= 2; ++row) {
    const std::string& text = ThresholdEditors[row - 1]->Text;
    if (!text.empty()) r->HealThreshold[row] = base::StrToIntDef(text, 0);
  }
  const RecAutoFightSet stored = p->GetAutoFightSet(CurrentRole);
  for (size_t row = 1; row <= 2; ++row)
    if (stored.HealThreshold[row] != base::StrToIntDef(ThresholdEditors[row - 1]->Text, 0)) Modified = 1;
  CancelButton->Visible = Modified;
}

void TAutoSlgPlayForm::ShowAction(TZK_MethodKey& key, uint8_t kind, int32_t id, bool healForm) {
  const int32_t picture = id != 0 ? AutoSlgPlayFormActionPicture(kind, id, healForm) : -1;
  ShowKey(key, kind, id == 0, picture, id);
}

void TAutoSlgPlayForm::ShowModes() {
  const RecAutoFightSet* r = RoleRecord(CurrentRole);
  if (!r) return;
  SetButtonPicture(StandModeButton, r->StandMode == 2 ? "Btn_StandOrigin" : "Btn_AutoNormal_1");
  SetButtonPicture(TargetModeButton, r->TargetMode == 2 ? "Btn_MoreTar" : "Btn_LessTar");
}

void TAutoSlgPlayForm::RefreshRole() {
  Guarded("RefreshRole", [this] {
    const RecAutoFightSet* r = RoleRecord(CurrentRole);
    const RecAutoFightSet empty{};
    if (!r) r = &empty;
    for (size_t n = 1; n <= 7; ++n) SetButtonPicture(OptionBoxes[n], r->Options[n] ? "btn_Check_1" : "btn_UnCheck_1");
    for (size_t n = 1; n <= 2; ++n)
      ShowAction(*DefaultKeys[n - 1], kAutoSlgPlayFormSkillContent, r->DefaultAction[n], false);
    for (size_t n = 1; n <= 3; ++n) {
      ShowAction(
          *ProcKeys[n - 1],
          r->ProcKind[n] == kAutoSlgPlayFormItemContent ? kAutoSlgPlayFormItemContent : kAutoSlgPlayFormSkillContent,
          r->ProcAction[n], false);
      ShowAction(
          *HealKeys[n - 1],
          r->HealKind[n] == kAutoSlgPlayFormItemContent ? kAutoSlgPlayFormItemContent : kAutoSlgPlayFormSkillContent,
          r->HealAction[n], true);
    }
    ShowModes();
    for (size_t n = 1; n <= 2; ++n) ThresholdEditors[n - 1]->SetText(std::to_string(r->HealThreshold[n]));
  });
  CheckModified();
}

bool TAutoSlgPlayForm::ShowKey(TZK_MethodKey& key, uint8_t kind, bool clear, int32_t picture, int32_t id) {
  const std::string hint = DescribeAction(kind, id);
  key.ContentKind = kind;
  if (!hint.empty() && !clear) {
    key.Skill = id;
    key.PicIndex = picture;
    key.SetHint(hint);
    key.OnRightClickTag = [this, k = &key](int32_t) { ClearKey(*k); };
    key.PseudoAction = id == kNormalAttack ? 1 : id == kWaitAction ? 2 : id == kEscapeAction ? 3 : key.PseudoAction;
    return true;
  }
  key.Skill = 0;
  key.PicIndex = -1;
  key.SetHint({});
  key.OnRightClickTag = nullptr;
  key.PseudoAction = 0;
  return false;
}

bool TAutoSlgPlayForm::CheckOwnedSkill(uint16_t id) {
  if (id == 0) return false;
  player::TPlayer* p = Player();
  if (!p) return false;
  if (CurrentRole == 0) {
    if (player::EquipSkillLevel(*p, 0, id) != 0 || AutoSlgPlayFormNeedsNoOwnership(id) || LearnedByPlayer(*p, id))
      return true;
    AutoSlgPlayFormNotice("請選擇玩家所擁有的技能");
    return false;
  }
  if (AutoSlgPlayFormNeedsNoOwnership(id)) return true;
  const uint8_t row = p->FindPartnerByNo(CurrentRole);
  const actors::TFollowNpc* f = row ? p->Followers[row].get() : nullptr;
  if (f && (AutoSlgPlayFormNpcHasSkill(static_cast<uint32_t>(f->Id), id) || player::EquipSkillLevel(*p, row, id) != 0))
    return true;
  AutoSlgPlayFormNotice("請選擇夥伴所擁有的技能");
  return false;
}

void TAutoSlgPlayForm::DropDefaultSkill(int32_t slot, uint16_t id) {
  Guarded("DropDefaultSkill", [&] {
    RecAutoFightSet* r = RoleRecord(CurrentRole);
    if (!r || !SlotOk(slot, 2) || !CheckOwnedSkill(id)) return;
    const int32_t picture = SkillPicture(id);
    if (picture == -1) return;
    const uint8_t target = SkillByte(id, SkillOff::TargetKind);
    if (target != 0 && target != 2 && id != kWaitAction) {
      AutoSlgPlayFormNotice("本欄位無法設定非攻擊技能");
      return;
    }
    const bool shown =
        ShowKey(*DefaultKeys[static_cast<size_t>(slot - 1)], kAutoSlgPlayFormSkillContent, false, picture, id);
    r->DefaultAction[static_cast<size_t>(slot)] = shown ? id : 0;
  });
  CheckModified();
}

void TAutoSlgPlayForm::StoreProcSlot(int32_t slot, uint8_t kind, bool clear, int32_t id) {
  RecAutoFightSet* r = RoleRecord(CurrentRole);
  if (id == 0 || !r || !SlotOk(slot)) return;
  const size_t s = static_cast<size_t>(slot);
  if (clear) {
    r->ProcAction[s] = 0;
    return;
  }
  const bool partner = CurrentRole != 0;
  switch (TargetKindOf(id)) {
    case 0:
      r->ProcTarget[s] = 1;
      break;
    case 1:
    case 2:
      if (r->ProcTarget[s] < 2) r->ProcTarget[s] = 2;
      break;
    case 3:
      r->ProcTarget[s] = partner ? 3 : 2;
      break;
    case 5:
      r->ProcTarget[s] = partner ? 2 : 3;
      break;
    default:
      break;
  }
  if (r->ProcTarget[s] >= 1 && r->ProcTarget[s] <= 3)
    SetButtonPicture(TargetButtons[s - 1], "Btn_Role_" + std::to_string(r->ProcTarget[s]));
  r->ProcKind[s] = kind;
  r->ProcAction[s] = static_cast<uint16_t>(id);
}

void TAutoSlgPlayForm::DropProcSkill(int32_t slot, uint16_t id) {
  Guarded("DropProcSkill", [&] {
    if (!RoleRecord(CurrentRole) || !SlotOk(slot) || !CheckOwnedSkill(id)) return;
    const int32_t picture = SkillPicture(id);
    if (picture == -1) return;
    if (SkillByte(id, SkillOff::Category) == kAutoSlgPlayFormSupportCategory) {
      AutoSlgPlayFormNotice("該功能無法設定此項目");
      return;
    }
    const bool shown =
        ShowKey(*ProcKeys[static_cast<size_t>(slot - 1)], kAutoSlgPlayFormSkillContent, false, picture, id);
    StoreProcSlot(slot, kAutoSlgPlayFormSkillContent, !shown, id);
  });
  CheckModified();
}

bool TAutoSlgPlayForm::CheckHealAction(int32_t slot, uint8_t kind, int32_t id, int32_t picture) {
  if (!SlotOk(slot) || id <= 0 || id > 0xFFFF || picture == -1) return false;
  const uint16_t u = static_cast<uint16_t>(id);
  if (kind == kAutoSlgPlayFormSkillContent) {
    if (SkillRow(u) == 0) return false;
    const uint8_t category = SkillByte(u, SkillOff::Category);
    const bool ok = slot == 3 ? category == kAutoSlgPlayFormSupportCategory || id == kWaitAction ||
                                    SkillByte(u, SkillOff::TargetKind) == 0
                              : category != kAutoSlgPlayFormSupportCategory;
    if (!ok) AutoSlgPlayFormNotice("該功能無法設定此項目");
    return ok;
  }
  if (!ItemKnown(u)) return false;
  const uint8_t type = ItemByte(u, ItemOff::Type);
  if (slot == 3) {
    if (type == kAutoSlgPlayFormRevivalItemType) return true;
    AutoSlgPlayFormNotice("該功能無法設定此項目");
    return false;
  }
  if (type == kAutoSlgPlayFormRevivalItemType) return false;
  const gamedb::TGameTables* t = Tables();
  if (t && t->Item.BottleKindOf(u) != 0) {
    AutoSlgPlayFormNotice("魔瓶無法在戰鬥中使用");
    return false;
  }
  if (type == kAutoSlgPlayFormFullHealItemType) return true;
  const uint16_t row = t ? t->Item.IndexOf(u) : 0;
  if (row == 0) return false;
  const uint16_t kinds[2] = {ItemOff::EffectKind1, ItemOff::EffectKind2};
  const uint16_t values[2] = {ItemOff::EffectValue1, ItemOff::EffectValue2};
  for (int e = 0; e < 2; ++e) {
    const uint16_t effect = t->Item.Rows().U16(row, kinds[e]);
    if ((effect == kAutoSlgPlayFormHpEffect || effect == kAutoSlgPlayFormSpEffect) &&
        t->Item.Rows().I32(row, values[e]) > 100)
      return true;
  }
  return false;
}

void TAutoSlgPlayForm::StoreHealSlot(int32_t slot, uint8_t kind, bool clear, int32_t id) {
  RecAutoFightSet* r = RoleRecord(CurrentRole);
  if (id == 0 || !r || !SlotOk(slot)) return;
  const size_t s = static_cast<size_t>(slot);
  if (clear) {
    r->HealAction[s] = 0;
    r->HealKind[s] = 0;
    return;
  }
  if (kind == kAutoSlgPlayFormSkillContent && TargetKindOf(id) == 5) r->HealTarget[s] = CurrentRole != 0 ? 2 : 3;
  r->HealAction[s] = id;
  r->HealKind[s] = kind;
}

void TAutoSlgPlayForm::DropHealSkill(int32_t slot, uint16_t id) {
  Guarded("DropHealSkill", [&] {
    if (!RoleRecord(CurrentRole) || !SlotOk(slot) || !CheckOwnedSkill(id)) return;
    const int32_t picture = SkillPicture(id);
    if (!CheckHealAction(slot, kAutoSlgPlayFormSkillContent, id, picture)) return;
    const bool shown =
        ShowKey(*HealKeys[static_cast<size_t>(slot - 1)], kAutoSlgPlayFormSkillContent, false, picture, id);
    StoreHealSlot(slot, kAutoSlgPlayFormSkillContent, !shown, id);
  });
  CheckModified();
}

void TAutoSlgPlayForm::DropHealItem(int32_t slot, uint16_t id) {
  if (id == 0 || !ItemKnown(id)) return;
  Guarded("DropHealItem", [&] {
    if (!RoleRecord(CurrentRole) || !SlotOk(slot)) return;
    const int32_t picture = ItemIcon(id);
    if (!CheckHealAction(slot, kAutoSlgPlayFormItemContent, id, picture)) return;
    const bool shown =
        ShowKey(*HealKeys[static_cast<size_t>(slot - 1)], kAutoSlgPlayFormItemContent, false, picture, id);
    StoreHealSlot(slot, kAutoSlgPlayFormItemContent, !shown, id);
  });
  CheckModified();
}

void TAutoSlgPlayForm::RefuseItem() { AutoSlgPlayFormNotice("該功能無法設定此項目"); }

void TAutoSlgPlayForm::DropSkill(uint8_t group, int32_t slot, uint16_t id) {
  switch (group) {
    case 1:
      DropDefaultSkill(slot, id);
      break;
    case 2:
      DropProcSkill(slot, id);
      break;
    case 3:
      DropHealSkill(slot, id);
      break;
    default:
      break;
  }
}

void TAutoSlgPlayForm::DropItem(uint8_t group, int32_t slot, uint16_t id) {
  if (group == 3)
    DropHealItem(slot, id);
  else
    RefuseItem();
}

void TAutoSlgPlayForm::ClearKey(TZK_MethodKey& key) {
  if (key.Skill == 0) return;
  ShowKey(key, 0, true, -1, 0);
  RecAutoFightSet* r = RoleRecord(CurrentRole);
  const size_t s = static_cast<size_t>(key.Tag);
  if (r && SlotOk(key.Tag)) {
    if (key.SlotGroup == 1 && s <= 2) r->DefaultAction[s] = 0;
    if (key.SlotGroup == 2) r->ProcAction[s] = 0;
    if (key.SlotGroup == 3) {
      r->HealAction[s] = 0;
      r->HealKind[s] = 0;
    }
  }
  CheckModified();
}

void TAutoSlgPlayForm::CycleKey(TZK_MethodKey& key) {
  Guarded("CycleKey", [&] {
    const int32_t id = key.PseudoAction == 1 ? kWaitAction : key.PseudoAction == 2 ? kEscapeAction : kNormalAttack;
    RecAutoFightSet* r = RoleRecord(CurrentRole);
    if (!r || !SlotOk(key.Tag)) return;
    const size_t s = static_cast<size_t>(key.Tag);
    const bool heal = key.SlotGroup == 3;
    const bool shown = ShowKey(key, kAutoSlgPlayFormSkillContent, false,
                               AutoSlgPlayFormActionPicture(kAutoSlgPlayFormSkillContent, id, heal), id);
    if (key.SlotGroup == 1 && s <= 2) r->DefaultAction[s] = shown ? static_cast<uint16_t>(id) : 0;
    if (key.SlotGroup == 2) StoreProcSlot(key.Tag, kAutoSlgPlayFormSkillContent, !shown, id);
    if (heal) StoreHealSlot(key.Tag, kAutoSlgPlayFormSkillContent, !shown, id);
    key.SetHint(DescribeAction(kAutoSlgPlayFormSkillContent, id));
    Modified = 1;
  });
}

void TAutoSlgPlayForm::OptionClick(int32_t n) {
  RecAutoFightSet* r = RoleRecord(CurrentRole);
  if (!r || n < 1 || n > 7) return;
  const size_t i = static_cast<size_t>(n);
  r->Options[i] = r->Options[i] ? 0 : 1;
  SetButtonPicture(OptionBoxes[i], r->Options[i] ? "btn_Check_1" : "btn_UnCheck_1");
  CheckModified();
}

void TAutoSlgPlayForm::StandModeClick() {
  RecAutoFightSet* r = RoleRecord(CurrentRole);
  if (!r) return;
  r->StandMode = r->StandMode == 1 ? 2 : 1;
  ShowModes();
  CheckModified();
}

void TAutoSlgPlayForm::TargetModeClick() {
  RecAutoFightSet* r = RoleRecord(CurrentRole);
  if (!r) return;
  r->TargetMode = r->TargetMode == 1 ? 2 : 1;
  ShowModes();
  CheckModified();
}

void TAutoSlgPlayForm::SwitchRole(int32_t tag) {
  player::TPlayer* p = Player();
  const uint8_t highest = p ? std::min<uint8_t>(p->PartnerCount, player::kPartnerRows) : 0;
  if (tag == 1)
    CurrentRole = CurrentRole == 0 ? highest : static_cast<uint8_t>(CurrentRole - 1);
  else if (tag == 2)
    CurrentRole = CurrentRole >= highest ? 0 : static_cast<uint8_t>(CurrentRole + 1);
  RefreshRole();
}

void TAutoSlgPlayForm::TargetButtonClick(int32_t n) {
  if (!SlotOk(n)) return;
  if (ChoicesOpen) {
    ChoicesOpen = false;
    for (widgets::TQo_FixedButton* c : TargetChoices) c->Visible = 0;
    return;
  }
  const widgets::TQo_FixedButton* b = TargetButtons[static_cast<size_t>(n - 1)];
  ChoiceX = b->X;
  ChoiceY = b->Y;
  ChoiceSlot = n;
  ChoicesOpen = true;
  for (int32_t i = 1; i <= 3; ++i) {
    widgets::TQo_FixedButton* c = TargetChoices[static_cast<size_t>(i - 1)];
    c->SetPos(ChoiceX + kAutoSlgPlayFormTargetW, ChoiceY + kAutoSlgPlayFormTargetH * (i - 1) - 24);
    c->Visible = 1;
  }
}

void TAutoSlgPlayForm::TrackTargetChoices(int32_t mouseX, int32_t mouseY) {
  const TPoint at = GetScreenPos();
  const int32_t x = mouseX - at.X, y = mouseY - at.Y;
  const bool inChoices = x >= ChoiceX + kAutoSlgPlayFormTargetW && x < ChoiceX + 2 * kAutoSlgPlayFormTargetW &&
                         y >= ChoiceY - 26 && y < ChoiceY + 49;
  const bool inButton =
      x >= ChoiceX && x < ChoiceX + kAutoSlgPlayFormTargetW && y >= ChoiceY && y < ChoiceY + kAutoSlgPlayFormTargetH;
  if (inChoices || inButton) return;
  ChoicesOpen = false;
  for (widgets::TQo_FixedButton* c : TargetChoices) c->Visible = 0;
}

void TAutoSlgPlayForm::TargetChoiceClick(int32_t option) {
  RecAutoFightSet* r = RoleRecord(CurrentRole);
  if (!r || !SlotOk(ChoiceSlot) || option < 1 || option > 3) return;
  const size_t s = static_cast<size_t>(ChoiceSlot);
  if (!TargetOptionAllowed(r->ProcKind[s], TargetKindOf(r->ProcAction[s]), static_cast<uint8_t>(option),
                           CurrentRole != 0)) {
    AutoSlgPlayFormNotice("該技能不適用此目標選項");
    return;
  }
  r->ProcTarget[s] = static_cast<uint8_t>(option);
  SetButtonPicture(TargetButtons[s - 1], "Btn_Role_" + std::to_string(option));
  ChoicesOpen = false;
  for (widgets::TQo_FixedButton* c : TargetChoices) c->Visible = 0;
  CheckModified();
}

void TAutoSlgPlayForm::ApplySettings() {
  player::TPlayer* p = Player();
  if (!p) return;
  for (uint8_t number = 0; number <= player::kPartnerRows; ++number) {
    RecAutoFightSet* r = RoleRecord(number);
    if (!r) continue;
    bool any = false;
    for (size_t n = 1; n <= 7; ++n) any = any || r->Options[n] != 0;
    r->Options[0] = any ? 1 : 0;
  }
  p->AutoFightSet = Records[0];
  p->AutoFightSet.SetsOn = p->AutoFightSet.Active();
  bool partnerActive = false;
  for (size_t row = 1; row <= player::kPartnerRows; ++row) {
    p->PartnerAutoFightSets[row] = Records[row];
    partnerActive = partnerActive || Records[row].Active() != 0;
  }
  p->AutoFightSet.PartnerSetsOn = partnerActive ? 1 : 0;
  Hide();
  try {
    if (AutoBattleHooks().SaveAdvFile) AutoBattleHooks().SaveAdvFile();
  } catch (const std::exception& fault) {
    platform::LogWarning(std::string(fault.what()) + " In <procedure TAutoSlgPlayForm.ApplySettings>");
  }
  CheckModified();
}

void TAutoSlgPlayForm::RevertSettings() {
  LoadFromPlayer();
  RefreshRole();
  Modified = 0;
}

void TAutoSlgPlayForm::LoadFromPlayer() {
  player::TPlayer* p = Player();
  if (!p) return;
  Records[0] = p->AutoFightSet;
  for (size_t row = 1; row <= player::kPartnerRows; ++row) Records[row] = p->PartnerAutoFightSets[row];
}

void TAutoSlgPlayForm::CheckModified() {
  Modified = 1;
  player::TPlayer* p = Player();
  if (!p) return;
  for (uint8_t number = 0; number <= player::kPartnerRows; ++number) {
    const RecAutoFightSet* r = RoleRecord(number);
    if (r && !SamePlan(*r, p->GetAutoFightSet(number))) return;
  }
  Modified = 0;
}

void TAutoSlgPlayForm::ResetSettings() {
  CurrentRole = 0;
  LastCharacterId = 0;
  Modified = 0;
  ChoicesOpen = false;
  ChoiceSlot = 0;
  for (widgets::TQo_FixedButton* c : TargetChoices) c->Visible = 0;
  Records.fill(RecAutoFightSet::Fresh());
  RefreshRole();
  Modified = 0;
  if (CancelButton) CancelButton->Visible = 0;
}

void TAutoSlgPlayForm::ForgetPartner(uint32_t npcId) {
  if (npcId == 0) return;
  for (RecAutoFightSet& r : Records)
    if (r.PartnerId == npcId) r = {};
  player::TPlayer* p = Player();
  if (!p) return;
  for (size_t row = 1; row <= player::kPartnerRows; ++row)
    if (p->PartnerAutoFightSets[row].PartnerId == npcId) p->PartnerAutoFightSets[row] = {};
}

}  // namespace fight
