/*
 * Shows a two-page skill tree in 38 slots, each a stack of four buttons: grey icon, coloured icon,
 * glow and ring. FillPage lays the records of the player's element and current page onto the slots
 * and stores each record's number in Tag. On every paint UpdateStates goes from Tag back to the
 * record and picks which buttons show, while a click passes the same number to SkillClick, which
 * sends the request. The slots hold one page only, so a change of Page needs a new FillPage.
 */
#include "fight/skill_trees/skill_tree_form.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/table_bytes.h"
#include "fight/skill_trees/skill_tree_table.h"
#include "fight/skill_trees/skill_windows.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr int32_t kFormW = 557, kFormH = 502;
constexpr int32_t kIconSize = 28, kRingSize = 30;
constexpr int32_t kSkillTreeFormNoticeMs = 1200;
constexpr uint8_t kPlayerKind = 1, kWater = 2;
constexpr uint8_t kOutline = 2;

TSkillTreeForm* treeWindow = nullptr;

void SkillTreeFormNotice(const char* utf8) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), kSkillTreeFormNoticeMs);
}

// Places an icon of the slot on the record's picture, or on none.
void PlaceIcon(TSkillTreeButton& b, const std::string& picture, int32_t x, int32_t y, int32_t k,
               const std::string& hint) {
  b.SetPicture(picture, x, y, kIconSize, kIconSize, 1, 0, 0, kIconSize, kIconSize);
  b.Tag = k;
  b.SetHint(hint);
}

}  // namespace

// ---- TSkillTreeButton

TSkillTreeButton::TSkillTreeButton(widgets::TQo_GrBasic* parent) : widgets::TQo_FixedButton(parent) {
  Name = "TSkillTreeButton";
  FontSize = 0;
  Enabled = 1;
  ClearAnimation();
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) Light = std::make_unique<media::TMLight>(*db);
}

// Defined here because the header only forward-declares TMLight, and the unique_ptr needs the
// complete type to delete it.
TSkillTreeButton::~TSkillTreeButton() = default;

void TSkillTreeButton::StartLight(const std::string& prefix, uint8_t frames, uint16_t intervalMs) {
  if (!Light) return;
  Light->Start(prefix, frames, 1, intervalMs);
}

// The level and the light go over the button's own picture. With a FrameCount of 10, a
// CurrentFrame of 10 goes back to 1 before the light is drawn; a FrameCount of 0 draws no light.
void TSkillTreeButton::Paint() {
  widgets::TQo_FixedButton::Paint();
  const TPoint at = GetScreenPos();
  if (Level != 0) DrawIconLevel(at.X, at.Y, Level, W, Color);
  if (!Light || Light->FrameCount == 0) return;
  // The light loops for as long as the button is shown.
  if (Light->CurrentFrame >= Light->FrameCount) Light->CurrentFrame = 1;
  Light->Draw(at.X + 15, at.Y + 35);
}

// The smaller shift keeps two digits near the icon's right edge: at x 100, level 7 starts at 117
// and level 12 at 112.
void DrawIconLevel(int32_t x, int32_t y, uint8_t level, int32_t wrapWidth, TColor colour) {
  media::TextWriter.TextOut(x + (level < 10 ? 17 : 12), y + 15, kOutline, colour, 0, wrapWidth, 15,
                            std::to_string(level), nullptr, 0, 0);
}

// ---- TSkillTreeForm

TSkillTreeForm::TSkillTreeForm() {
  Name = "TSkillTreeForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_SKillFireS1", .W = kFormW, .H = kFormH, .WholeRectangle = true});
  CloseSmall = widgets::PictureButton(this, "Btn_Close_S_1", 535, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 237, 473, 88, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) b->OnClick = [this] { Hide(); };
  PageUpButton = widgets::PictureButton(this, "Btn_ArrowUp_4", 522, 200, 21, 21);
  PageUpButton->OnClick = [this] { PageUp(); };
  PageDownButton = widgets::PictureButton(this, "Btn_ArrowDn_4", 522, 300, 21, 21);
  PageDownButton->OnClick = [this] { PageDown(); };
  // The first child is drawn on top: rings over glows over the coloured
  // icons over the grey ones.
  for (int32_t j = 1; j <= kSlots; ++j) {
    auto* ring = new TSkillTreeButton(this);
    ring->SetPicture("Btn_SKill1", 0, 0, kRingSize, kRingSize, 1, 0, 0, kRingSize, kRingSize);
    ring->Visible = 0;
    ring->Tag = j;
    Rings[static_cast<size_t>(j)] = ring;
  }
  for (int32_t j = 1; j <= kSlots; ++j) {
    auto* glow = new TSkillTreeButton(this);
    glow->Visible = 0;
    glow->Tag = j;
    // Started once for the window's lifetime; UpdateStates later switches only Visible.
    glow->StartLight("S10679", 10, 100);
    Glows[static_cast<size_t>(j)] = glow;
  }
  for (auto* list : {&Coloured, &Grey})
    for (int32_t j = 1; j <= kSlots; ++j) {
      auto* b = new TSkillTreeButton(this);
      b->SetSize(kIconSize, kIconSize);
      b->Visible = 0;
      b->Tag = j;
      // The handler receives Tag. It holds the slot number until FillPage replaces it with the
      // record number, which is what SkillClick expects.
      b->OnClickTag = [this](int32_t k) { SkillClick(k); };
      (*list)[static_cast<size_t>(j)] = b;
    }
  treeWindow = this;
}

// A window made later keeps its place, since the pointer is cleared only if it still names this
// one.
TSkillTreeForm::~TSkillTreeForm() {
  if (treeWindow == this) treeWindow = nullptr;
}

TSkillTreeForm* SkillTreeWindow() { return treeWindow; }

// The page number ends the picture name, so water on page 2 gives Form_SKillWaterS2. Every other
// element takes the fire picture, and a player of another kind leaves the picture as it is.
void TSkillTreeForm::SetWindowPicture(const player::TPlayer& p, int32_t page) {
  if (p.Kind != kPlayerKind) return;
  PicIndex = widgets::PictureOf(std::string(PlayerElement(p) == kWater ? "Form_SKillWaterS" : "Form_SKillFireS") +
                                std::to_string(page));
}

// Page must be set before the other calls, as both the picture and FillPage depend on it.
void TSkillTreeForm::ShowTree() {
  Show();
  Page = 1;
  if (const player::TPlayer* p = SkillPlayer()) SetWindowPicture(*p, Page);
  FillPage();
}

// Returns at the first page without refilling. The test also keeps the unsigned Page from wrapping
// to 255.
void TSkillTreeForm::PageUp() {
  if (Page <= 1) {
    Page = 1;
    return;
  }
  --Page;
  if (const player::TPlayer* p = SkillPlayer()) SetWindowPicture(*p, Page);
  FillPage();
}

// The limit of 2 goes with the "/2" that Paint writes; a further page needs both changed.
void TSkillTreeForm::PageDown() {
  if (Page >= 2) {
    Page = 2;
    return;
  }
  ++Page;
  if (const player::TPlayer* p = SkillPlayer()) SetWindowPicture(*p, Page);
  FillPage();
}

// The slots are emptied before the player is checked, so a missing player or one of another kind
// leaves no icons of the former page behind.
void TSkillTreeForm::FillPage() {
  for (int32_t j = 1; j <= kSlots; ++j) {
    for (TSkillTreeButton* b : {Coloured[static_cast<size_t>(j)], Grey[static_cast<size_t>(j)]}) {
      b->PicIndex = -1;
      b->SetHint({});
      b->Visible = 0;
      b->Tag = 0;
      b->Level = 0;
    }
    Rings[static_cast<size_t>(j)]->Visible = 0;
    Rings[static_cast<size_t>(j)]->StopAnimation();
  }
  const player::TPlayer* p = SkillPlayer();
  if (!p || p->Kind != kPlayerKind) return;
  const uint8_t element = PlayerElement(*p);
  size_t j = 1;
  // k counts records and j slots, and j moves on only when a record is placed. If records 1 and 2
  // belong to another page and record 3 fits, slot 1 gets Tag 3. Records beyond the 38th match are
  // left out.
  for (int32_t k = 1; k <= kSkillTreeRecords && j <= kSlots; ++k) {
    const TSkillTreeRecord& r = SkillTreeTable[static_cast<size_t>(k)];
    if (r.SkillId == 0 || r.Page != Page || r.Element != element) continue;
    // Gives the coloured icon its first state; UpdateStates can later turn it on, but not off.
    const bool learned = PlayerSkillLevel(*p, r.SkillId) > 0 && PrereqsLearned(*p, r);
    const int32_t x = TreeIconX(r.Col), y = TreeIconY(r.Row);
    const std::string name = TreeSkillName(r.SkillId);
    // The grey picture is named by the skill's Word120, the coloured one by its id. The grey icon
    // stays hidden until UpdateStates decides.
    PlaceIcon(*Grey[j], "con_sk" + std::to_string(SkillWord(r.SkillId, SkillOff::Word120)) + "_g", x, y, k, name);
    PlaceIcon(*Coloured[j], "BtnSk" + std::to_string(r.SkillId), x, y, k, name);
    Coloured[j]->Visible = learned ? 1 : 0;
    // Glow and ring only get their place and record number here; showing them is left to
    // UpdateStates.
    for (TSkillTreeButton* mark : {Rings[j], Glows[j]}) {
      mark->SetPos(x, y);
      mark->Tag = k;
    }
    ++j;
  }
}

void TSkillTreeForm::UpdateStates() {
  const player::TPlayer* p = SkillPlayer();
  if (!p || p->Kind != kPlayerKind) return;
  const uint8_t element = PlayerElement(*p);
  for (size_t i = 1; i <= kSlots; ++i) {
    // Tag leads from the slot to its record. A slot whose record is missing or does not fit the
    // page and element keeps its state.
    const TSkillTreeRecord* r = SkillTreeRecord(Coloured[i]->Tag);
    if (!r || r->SkillId == 0 || r->Page != Page || r->Element != element) continue;
    // A maxed skill shows the glow and no grey icon. One below the maximum with its prerequisites
    // met shows the grey icon and gets a ring; with them unmet, both glow and grey icon are
    // hidden.
    const bool maxed = SkillMaxed(*p, r->SkillId), met = PrereqsMet(*p, *r);
    Glows[i]->Visible = maxed ? 1 : 0;
    Grey[i]->Visible = !maxed && met ? 1 : 0;
    TSkillTreeButton& ring = *Rings[i];
    // Testing that the ring is still hidden starts its animation once; otherwise every paint would
    // start it again. Once shown, the ring goes away when the skill is maxed or the page is filled
    // anew.
    if (!ring.Visible && Grey[i]->Visible && !maxed) {
      ring.Visible = 1;
      ring.SetAnimation("Btn_SKill1", 0, 0, kRingSize, kRingSize, 150, 0, 0);
      ring.StartAnimation();
    } else if (ring.Visible && maxed) {
      ring.Visible = 0;
    }
    const uint8_t level = PlayerSkillLevel(*p, r->SkillId);
    // Nothing hides the coloured icon again before the page is filled anew.
    if (level > 0 && met) {
      Coloured[i]->Level = level;
      Coloured[i]->Visible = 1;
    }
  }
}

void TSkillTreeForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  UpdateStates();
  const TPoint at = GetScreenPos();
  media::TextWriter.TextOutSmall(at.X + 524, at.Y + 250, kOutline, kWhite, 0, 176, 18, std::to_string(Page) + "/2",
                                 nullptr, 0);
}

// k is a record number of the tree table and is sent as such, not as the skill id. A fight or a
// maxed skill gives a notice, while a missing player or record, or another kind, ends the click
// silently. No level changes here; the window shows a new one once the player's data holds it.
void TSkillTreeForm::SkillClick(int32_t k) {
  const player::TPlayer* p = SkillPlayer();
  const TSkillTreeRecord* r = SkillTreeRecord(k);
  if (!p || !r) return;
  if (PlayerInFight(*p)) return SkillTreeFormNotice("戰鬥中無法使用");
  if (p->Kind != kPlayerKind) return;
  if (SkillMaxed(*p, r->SkillId)) return SkillTreeFormNotice("技能等級已達上限");
  net::SendSkillLearnRequest({1, static_cast<uint16_t>(k)});
}

}  // namespace fight
