/*
 * Shows the skills offered to a partner as pairs of icons, a coloured and a grey one at the same
 * place. Filling the window records the offers; each paint then follows every offer back through
 * its prerequisites to the skill the partner can study now, redraws the pair and decides whether
 * the coloured icon shows. OfferedSkill stays the start of that walk, while ShownSkill holds its
 * result and is what a click sends, once the bag, the fight, the partner and the level have been
 * checked.
 */
#include "fight/skills/npc_skill_study_form.h"

#include <algorithm>
#include <optional>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_tree_table.h"
#include "fight/skill_trees/skill_windows.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "player/fighting/fighter_reads.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr int32_t kNpcSkillStudyFormW = 256, kNpcSkillStudyFormH = 179;
constexpr int32_t kNpcSkillStudyFormIconSize = 28;
constexpr int32_t kNpcSkillStudyFormNoticeMs = 1200, kNoPartnerMs = 2000;
// Bounds the walk over prerequisites, so table rows that point back at each other cannot hang the
// paint that runs it.
constexpr int32_t kLongestChain = 2000;
const TRect kTitleStrip{0, 0, 181, 19};

TSkillNpcStudyForm* npcStudyWindow = nullptr;

void NpcSkillStudyFormNotice(const char* utf8, int32_t ms = kNpcSkillStudyFormNoticeMs) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms);
}

// Row 0, which PartnerRowListing returns for no partner, gives null here, so the two calls can be
// nested without a check between them.
actors::TFollowNpc* PartnerInRow(uint8_t row) {
  player::TPlayer* p = SkillPlayer();
  if (!p || row < 1 || row > player::kPartnerRows) return nullptr;
  actors::TFollowNpc* f = p->Followers[row].get();
  return f && f->Present ? f : nullptr;
}

bool Lists(const actors::TFollowNpc& partner, uint16_t skill) {
  return player::FollowerSkillIndex(partner, skill) != 0;
}

// The class bytes that carry a partner's chain on to the prerequisite.
bool ChainClass(uint16_t skill) {
  const uint8_t cls = SkillByte(skill, SkillOff::Byte48);
  return cls == 0 || cls == 2;
}

// The skill the partner can study now on the way to the offered one; none
// when the chain leaves the partner's record or the skill table.
std::optional<uint16_t> StudiableNow(const actors::TFollowNpc& partner, uint16_t offered) {
  uint16_t n = offered;
  // Say C needs B, B needs A, and the partner has learned none of them. The walk goes from C to B
  // to A and returns A, which needs nothing. Once A is at its maximum level it stops at B, and
  // once B is at its maximum it stops at C.
  for (int32_t step = 0; step < kLongestChain; ++step) {
    if (SkillRow(n) == 0 || !Lists(partner, n)) return std::nullopt;
    const uint16_t prereq = SkillWord(n, SkillOff::Word54);
    // A skill already begun is the answer whatever its prerequisite's level; so is one with no
    // prerequisite or with one the skill table does not know.
    if (PartnerLevelOf(partner, n) > 0 || prereq == 0 || SkillRow(prereq) == 0) return n;
    if (!Lists(partner, prereq)) return std::nullopt;
    if (PartnerLevelOf(partner, prereq) >= SkillMaxLevel(prereq)) return n;
    // A prerequisite of another class is not followed: the skill that needs it is returned even
    // though the prerequisite is below its maximum.
    if (!ChainClass(prereq)) return n;
    n = prereq;
  }
  return std::nullopt;
}

}  // namespace

uint8_t PartnerRowListing(uint16_t skill) {
  // The lowest row wins when several partners list the same skill.
  for (uint8_t row = 1; row <= player::kPartnerRows; ++row)
    if (const actors::TFollowNpc* f = PartnerInRow(row); f && Lists(*f, skill)) return row;
  return 0;
}

uint8_t PartnerLevelOf(const actors::TFollowNpc& partner, uint16_t skill) {
  const uint8_t slot = player::FollowerSkillIndex(partner, skill);
  // A skill the partner does not list gives 0, the same as one listed but not yet learned; callers
  // that need the difference ask Lists.
  return slot != 0 ? partner.Skills[slot].Level : 0;
}

// ---- the icons

TSkillNpcStudy::TSkillNpcStudy(widgets::TQo_GrBasic* parent) : TSkillTreeButton(parent) { Name = "TSkillNpcStudy"; }

void TSkillNpcStudy::Paint() {
  TSkillTreeButton::Paint();
  const TPoint at = GetScreenPos();
  // The name drawn is the hint text, so setting the hint in DrawSlot changes both.
  DrawStudyName(at.X, at.Y, Hint, W, Color);
}

TSkillNpcStudyg::TSkillNpcStudyg(widgets::TQo_GrBasic* parent) : widgets::TQo_panel(parent) {
  Name = "TSkillNpcStudyg";
  HoverHighlight = 0;
}

void TSkillNpcStudyg::Paint() {
  widgets::TQo_panel::Paint();
  if (Level == 0) return;
  const TPoint at = GetScreenPos();
  DrawIconLevel(at.X, at.Y, Level, W, Color);
}

// ---- TSkillNpcStudyForm

TSkillNpcStudyForm::TSkillNpcStudyForm() {
  Name = "TSkillNpcStudyForm";
  widgets::SetUpCentredForm(
      *this, {.Picture = "SkillPointEve", .W = kNpcSkillStudyFormW, .H = kNpcSkillStudyFormH, .WholeRectangle = true});
  CloseSmall = widgets::PictureButton(this, "Btn_Close_S_1", 234, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 85, 150, 88, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) b->OnClick = [this] { Hide(); };
  // Slots count from 1, and the tag carries the slot to SkillClick, which needs no pointer to the
  // icon.
  for (int32_t s = 1; s <= kStudySlots; ++s) {
    auto* icon = new TSkillNpcStudy(this);
    icon->SetPicture("", 0, 0, kNpcSkillStudyFormIconSize, kNpcSkillStudyFormIconSize, 1, 0, 0,
                     kNpcSkillStudyFormIconSize, kNpcSkillStudyFormIconSize);
    icon->Visible = 0;
    icon->Tag = s;
    icon->OnClickTag = [this](int32_t slot) { SkillClick(slot); };
    Coloured[static_cast<size_t>(s)] = icon;
  }
  for (int32_t s = 1; s <= kStudySlots; ++s) {
    auto* icon = new TSkillNpcStudyg(this);
    icon->SetPicture("", 0, 0, kNpcSkillStudyFormIconSize, kNpcSkillStudyFormIconSize, 1, 0, 0,
                     kNpcSkillStudyFormIconSize, kNpcSkillStudyFormIconSize);
    icon->Visible = 0;
    icon->Tag = s;
    icon->OnClickTag = [this](int32_t slot) { SkillClick(slot); };
    Grey[static_cast<size_t>(s)] = icon;
  }
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    TitlePicture = db->GetPicIndex("SkillPointEveNpc");
    // A negative index means the picture is not in the database yet, so it is loaded and looked up
    // again. If it is still negative, Paint leaves the title out.
    if (TitlePicture < 0) {
      media::LoadPicture(*db, "SkillPointEveNpc", 0, 0, 1);
      TitlePicture = db->GetPicIndex("SkillPointEveNpc");
    }
  }
  npcStudyWindow = this;
}

TSkillNpcStudyForm::~TSkillNpcStudyForm() {
  // The pointer is dropped only while it is this form's, so a later window stays registered.
  if (npcStudyWindow == this) npcStudyWindow = nullptr;
}

TSkillNpcStudyForm* NpcSkillStudyWindow() { return npcStudyWindow; }

void TSkillNpcStudyForm::Clear() {
  for (size_t s = 1; s <= kStudySlots; ++s) {
    Coloured[s]->PicIndex = Grey[s]->PicIndex = -1;
    // Slot 0 is refused by SkillClick, so a cleared icon does nothing until DrawSlot gives it its
    // slot back.
    Coloured[s]->Tag = Grey[s]->Tag = 0;
    Coloured[s]->Visible = Grey[s]->Visible = 0;
    Coloured[s]->Level = Grey[s]->Level = 0;
    Coloured[s]->SetHint({});
    Grey[s]->SetHint({});
    // A zero offer makes UpdateSlots pass the slot over, so it stays cleared until the next fill.
    ShownSkill[s] = OfferedSkill[s] = 0;
  }
}

namespace {

// Both icons of the slot on the skill, the tag the slot.
void DrawSlot(TSkillNpcStudy& coloured, TSkillNpcStudyg& grey, int32_t slot, uint16_t skill, uint8_t level) {
  const std::string name = TreeSkillName(skill);
  coloured.SetPicture("BtnSk" + std::to_string(skill), coloured.X, coloured.Y, kNpcSkillStudyFormIconSize,
                      kNpcSkillStudyFormIconSize, 1, 0, 0, kNpcSkillStudyFormIconSize, kNpcSkillStudyFormIconSize);
  coloured.SetHint(name);
  // The coloured picture is named by the skill's number, the grey one by a word of its record, so
  // the two numbers may differ.
  grey.SetPicture("Icon_sk" + std::to_string(SkillWord(skill, SkillOff::Word100)) + "s_g", grey.X, grey.Y,
                  kNpcSkillStudyFormIconSize, kNpcSkillStudyFormIconSize, 1, 0, 0, kNpcSkillStudyFormIconSize,
                  kNpcSkillStudyFormIconSize);
  grey.SetHint(name);
  grey.Visible = 1;
  coloured.Tag = grey.Tag = slot;
  // Only the coloured icon gets the level; the grey one keeps the 0 from Clear and paints no
  // number.
  coloured.Level = level;
}

}  // namespace

void TSkillNpcStudyForm::Fill(const net::OfferedSkills& offered) {
  Clear();
  const player::TPlayer* p = SkillPlayer();
  const actors::TFollowNpc* active = p ? p->ActivePartner() : nullptr;
  // Offers beyond kStudySlots are dropped, and the count that remains also sets how the icons are
  // spaced.
  const int32_t n = static_cast<int32_t>(std::min<size_t>(offered.Skills.size(), kStudySlots));
  for (int32_t s = 1; s <= n; ++s) {
    // The message's list counts from 0 and the slots from 1: slot 1 takes the first offer.
    const uint16_t skill = offered.Skills[static_cast<size_t>(s - 1)];
    const size_t slot = static_cast<size_t>(s);
    const int32_t x = StudyIconX(s, n, W);
    Coloured[slot]->SetPos(x, kStudyIconY);
    Grey[slot]->SetPos(x, kStudyIconY);
    // The active partner's level is only a first value; UpdateSlots replaces it with that of the
    // partner who lists the skill.
    DrawSlot(*Coloured[slot], *Grey[slot], s, skill, active ? PartnerLevelOf(*active, skill) : 0);
    Coloured[slot]->Visible = skill != 0 ? 1 : 0;
    OfferedSkill[slot] = ShownSkill[slot] = skill;
  }
  Show();
}

// Works in two passes: the first moves each slot to the skill that can be studied now, the second
// decides from that result whether the coloured icon shows.
void TSkillNpcStudyForm::UpdateSlots() {
  for (size_t s = 1; s <= kStudySlots; ++s) {
    if (OfferedSkill[s] == 0) continue;
    const actors::TFollowNpc* partner = PartnerInRow(PartnerRowListing(OfferedSkill[s]));
    if (!partner) continue;
    const std::optional<uint16_t> now = StudiableNow(*partner, OfferedSkill[s]);
    // With no partner or no answer from the walk, the slot keeps the skill it last showed.
    if (!now) continue;
    DrawSlot(*Coloured[s], *Grey[s], static_cast<int32_t>(s), *now, PartnerLevelOf(*partner, *now));
    ShownSkill[s] = *now;
  }
  for (size_t s = 1; s <= kStudySlots; ++s) {
    TSkillNpcStudy& coloured = *Coloured[s];
    if (coloured.PicIndex == -1) continue;
    // Hidden first and shown again only if the skill is in the table, has class 0 or 2 and is
    // listed by a present partner. Otherwise the grey icon is left alone.
    coloured.Visible = 0;
    const uint16_t shown = ShownSkill[s];
    if (SkillRow(shown) == 0 || !ChainClass(shown)) continue;
    const actors::TFollowNpc* partner = PartnerInRow(PartnerRowListing(shown));
    if (!partner) continue;
    coloured.Level = PartnerLevelOf(*partner, shown);
    coloured.Visible = 1;
  }
}

void TSkillNpcStudyForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  // Recomputed at each paint, so a level gained while the window is open moves its slot on without
  // any call from outside.
  UpdateSlots();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || TitlePicture < 0) return;
  const TPoint at = GetScreenPos();
  db->DrawClipped(TitlePicture, at.X + 24, at.Y + 55, kTitleStrip, 1, 0);
}

// The first check that fails shows its notice and ends the click, so at most one notice appears
// and nothing is sent.
void TSkillNpcStudyForm::SkillClick(int32_t slot) {
  if (slot < 1 || slot > kStudySlots) return;
  const player::TPlayer* p = SkillPlayer();
  if (!p) return;
  if (StudyBagFull()) return NpcSkillStudyFormNotice("請預留一格以上的空間");
  if (PlayerInFight(*p)) return NpcSkillStudyFormNotice("戰鬥中無法使用");
  // The skill shown, not the one offered: when the walk went back to a prerequisite, that
  // prerequisite is what the request asks for.
  const uint16_t skill = ShownSkill[static_cast<size_t>(slot)];
  // The partner is looked up again at the click, since the rows may have changed after the last
  // paint.
  const actors::TFollowNpc* partner = PartnerInRow(PartnerRowListing(skill));
  if (!partner) return NpcSkillStudyFormNotice("無伙伴可學習", kNoPartnerMs);
  // A level equal to the maximum is already refused: at a maximum of 10, level 9 still goes
  // through and level 10 does not.
  if (PartnerLevelOf(*partner, skill) >= SkillMaxLevel(skill)) return NpcSkillStudyFormNotice("技能等級已達上限");
  net::SendSkillStudyRequest({149, 2, static_cast<uint16_t>(slot), skill});
}

}  // namespace fight
