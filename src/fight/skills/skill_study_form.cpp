/*
 * Shows up to five offered skills as pairs of icons, a coloured one over a grey one, and sends a
 * study request for the one clicked. Fill lays out an offer and keeps it in OfferedSkill;
 * UpdateSlots, run from Paint, works out which skill a slot stands for at the moment and has
 * Redraw note it in ShownSkill. An icon's Tag holds the tree index of its skill, which serves both
 * as the test for a redraw and as the key SkillClick looks the skill up by. A click changes no
 * skill here: the slots move on once the player's levels, read again at every paint, have changed.
 */
#include "fight/skills/skill_study_form.h"

#include <algorithm>
#include <optional>

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_tree_form.h"
#include "fight/skill_trees/skill_tree_table.h"
#include "fight/skill_trees/skill_windows.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "media/text/text_writer.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr int32_t kSkillStudyFormW = 256, kSkillStudyFormH = 179;
constexpr int32_t kSkillStudyFormIconSize = 28;
constexpr int32_t kSkillStudyFormNoticeMs = 1200;
constexpr uint8_t kSkillStudyFormPlayerKind = 1, kSkillStudyFormOutline = 2;
// A chain of prerequisites longer than the skill table can hold runs in a
// circle: the slot is left as it is.
constexpr int32_t kLongestChain = 2000;

TSkillStudyForm* studyWindow = nullptr;

using widgets::Notice;

// The skill the player can study now on the way to the offered one; none when
// a skill of the chain is missing from the table.
std::optional<uint16_t> StudiableNow(const player::TPlayer& p, uint16_t offered) {
  // Say C needs B and B needs A. With none of them learned the walk goes C, B, A and gives A,
  // which has no prerequisite; once A is maxed it stops at B, and once B is maxed at C. A skill
  // with a level above 0 ends the walk whatever its prerequisite.
  uint16_t n = offered;
  for (int32_t step = 0; step < kLongestChain; ++step) {
    if (SkillRow(n) == 0) return std::nullopt;
    const uint16_t prereq = SkillWord(n, SkillOff::Word54);
    if (PlayerSkillLevel(p, n) > 0 || prereq == 0 || SkillMaxed(p, prereq)) return n;
    n = prereq;
  }
  return std::nullopt;
}

// A prerequisite of 0 means none is asked for, so it counts as met.
bool AbsentOrMaxed(const player::TPlayer& p, uint16_t skill) { return skill == 0 || SkillMaxed(p, skill); }

}  // namespace

void DrawStudyName(int32_t x, int32_t y, const std::string& name, int32_t wrapWidth, TColor colour) {
  // Each byte of the name moves the start 4 pixels left: 8 bytes begin at x - 7.
  media::TextWriter.TextOutSmall(x + 25 - 4 * static_cast<int32_t>(name.size()), y + 35, kSkillStudyFormOutline, colour,
                                 0, wrapWidth, 16, name, nullptr, 0);
}

bool StudyBagFull() {
  items::TItems* carried = items::CurrentItems();
  return !carried || items::CountFreeBagCells(*carried) == 0;
}

// ---- TSkillStudy

TSkillStudy::TSkillStudy(widgets::TQo_GrBasic* parent) : widgets::TQo_panel(parent) {
  Name = "TSkillStudy";
  HoverHighlight = 0;
}

void TSkillStudy::Paint() {
  widgets::TQo_panel::Paint();
  const TPoint at = GetScreenPos();
  if (Level != 0) DrawIconLevel(at.X, at.Y, Level, W, Color);
  // The name drawn is the hint text, so SetHint changes both. The grey icon draws it too, and so
  // the name stays while the coloured one is hidden.
  DrawStudyName(at.X, at.Y, Hint, W, Color);
}

// ---- TSkillStudyForm

TSkillStudyForm::TSkillStudyForm() {
  Name = "TSkillStudyForm";
  widgets::SetUpCentredForm(
      *this, {.Picture = "SkillPointEve", .W = kSkillStudyFormW, .H = kSkillStudyFormH, .WholeRectangle = true});
  CloseSmall = widgets::PictureButton(this, "Btn_Close_S_1", 234, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 85, 150, 88, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) b->OnClick = [this] { Hide(); };
  // The coloured icons first, so they lie over the grey ones.
  for (auto* list : {&Coloured, &Grey})
    for (int32_t s = 1; s <= kStudySlots; ++s) {
      auto* icon = new TSkillStudy(this);
      icon->SetPicture("", 0, 0, kSkillStudyFormIconSize, kSkillStudyFormIconSize, 1, 0, 0, kSkillStudyFormIconSize,
                       kSkillStudyFormIconSize);
      icon->Visible = 0;
      // The slot number is a first value only; Clear sets the Tag to 0 and Redraw to the tree
      // index that SkillClick expects.
      icon->Tag = s;
      icon->OnClickTag = [this](int32_t k) { SkillClick(k); };
      (*list)[static_cast<size_t>(s)] = icon;
    }
  studyWindow = this;
}

TSkillStudyForm::~TSkillStudyForm() {
  // If another window has registered itself since, its pointer must stay.
  if (studyWindow == this) studyWindow = nullptr;
}

TSkillStudyForm* SkillStudyWindow() { return studyWindow; }

// Without the fight:: the name would find this member again and call itself without end.
int32_t TSkillStudyForm::TreeIndexOf(uint16_t skill) { return fight::TreeIndexOf(skill); }

void TSkillStudyForm::Clear() {
  for (size_t s = 1; s <= kStudySlots; ++s) {
    for (TSkillStudy* icon : {Coloured[s], Grey[s]}) {
      // UpdateSlots takes a PicIndex of -1 as the mark of an unused slot.
      icon->PicIndex = -1;
      icon->Tag = 0;
      icon->Visible = 0;
      icon->Level = 0;
      icon->SetHint({});
    }
    ShownSkill[s] = OfferedSkill[s] = 0;
  }
}

void TSkillStudyForm::Redraw(size_t slot, uint16_t skill, const player::TPlayer& p) {
  TSkillStudy& coloured = *Coloured[slot];
  TSkillStudy& grey = *Grey[slot];
  const std::string name = TreeSkillName(skill);
  coloured.SetPicture("BtnSk" + std::to_string(skill), coloured.X, coloured.Y, kSkillStudyFormIconSize,
                      kSkillStudyFormIconSize, 1, 0, 0, kSkillStudyFormIconSize, kSkillStudyFormIconSize);
  coloured.SetHint(name);
  grey.SetPicture("Icon_sk" + std::to_string(SkillWord(skill, SkillOff::Word100)) + "s_g", grey.X, grey.Y,
                  kSkillStudyFormIconSize, kSkillStudyFormIconSize, 1, 0, 0, kSkillStudyFormIconSize,
                  kSkillStudyFormIconSize);
  grey.SetHint(name);
  grey.Visible = 1;
  coloured.Tag = grey.Tag = TreeIndexOf(skill);
  // Only the coloured icon gets the level; the grey one stays at 0 and so draws no number.
  coloured.Level = PlayerSkillLevel(p, skill);
  ShownSkill[slot] = skill;
}

void TSkillStudyForm::Fill(const net::OfferedSkills& offered) {
  Clear();
  const player::TPlayer* p = SkillPlayer();
  const int32_t n = static_cast<int32_t>(std::min<size_t>(offered.Skills.size(), kStudySlots));
  for (int32_t s = 1; s <= n; ++s) {
    const uint16_t skill = offered.Skills[static_cast<size_t>(s - 1)];
    const size_t slot = static_cast<size_t>(s);
    // In a window 256 wide, three skills stand at x = 34, 124 and 214.
    const int32_t x = StudyIconX(s, n, W);
    Coloured[slot]->SetPos(x, kStudyIconY);
    Grey[slot]->SetPos(x, kStudyIconY);
    if (p) Redraw(slot, skill, *p);
    Coloured[slot]->Visible = skill != 0 ? 1 : 0;
    OfferedSkill[slot] = ShownSkill[slot] = skill;
  }
  // An empty offer clears the slots but does not open the window.
  if (n > 0) Show();
}

void TSkillStudyForm::UpdateSlots() {
  const player::TPlayer* p = SkillPlayer();
  if (!p) return;
  for (size_t s = 1; s <= kStudySlots; ++s) {
    if (OfferedSkill[s] == 0) continue;
    // The walk starts from the offered skill, not from the shown one, so a slot that stepped back
    // can come forward again.
    const std::optional<uint16_t> now = StudiableNow(*p, OfferedSkill[s]);
    if (now && TreeIndexOf(*now) != Coloured[s]->Tag) Redraw(s, *now, *p);
  }
  for (size_t s = 1; s <= kStudySlots; ++s) {
    TSkillStudy& coloured = *Coloured[s];
    if (coloured.PicIndex == -1) continue;
    coloured.Visible = 0;
    const uint16_t shown = ShownSkill[s];
    coloured.Level = PlayerSkillLevel(*p, shown);
    // The chain follows Word54 alone, while the colour needs the second prerequisite in Word124 as
    // well. If that one is not maxed, the grey icon is left showing.
    if (AbsentOrMaxed(*p, SkillWord(shown, SkillOff::Word54)) && AbsentOrMaxed(*p, SkillWord(shown, SkillOff::Word124)))
      coloured.Visible = 1;
  }
}

void TSkillStudyForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  UpdateSlots();
}

void TSkillStudyForm::SkillClick(int32_t k) {
  const TSkillTreeRecord* r = SkillTreeRecord(k);
  const player::TPlayer* p = SkillPlayer();
  if (!r || !p) return;
  if (StudyBagFull()) return Notice("請預留一格以上的空間", kSkillStudyFormNoticeMs);
  if (PlayerInFight(*p)) return Notice("戰鬥中無法使用", kSkillStudyFormNoticeMs);
  if (p->Kind != kSkillStudyFormPlayerKind) return;
  if (SkillMaxed(*p, r->SkillId)) return Notice("技能等級已達上限", kSkillStudyFormNoticeMs);
  uint16_t slot = 0;
  // Two offers can step back to the same skill. The loop runs to the end, so with slots 2 and 4
  // showing it, 4 is sent.
  for (size_t s = 1; s <= kStudySlots; ++s)
    if (ShownSkill[s] == r->SkillId) slot = static_cast<uint16_t>(s);
  if (slot == 0) return;
  net::SendSkillStudyRequest({146, 1, slot, r->SkillId});
}

}  // namespace fight
