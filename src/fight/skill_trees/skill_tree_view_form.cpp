/*
 * Shows the player's learned skills as icons on a tabbed window whose background depends on his
 * element. Choosing a tab or turning a page sets Tab or Page and goes through LoadPage, which
 * picks the background and has FillPage assign matching tree records to a fixed pool of icons.
 * Each icon's Tag then holds its record index, and this is how UpdateLevels finds the skill again
 * at every paint. Without a player of the right kind the icons stay cleared.
 */
#include "fight/skill_trees/skill_tree_view_form.h"

#include <string>

#include "base/service.h"
#include "fight/skill_trees/skill_tree_form.h"
#include "fight/skill_trees/skill_tree_table.h"
#include "fight/skill_trees/skill_windows.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

constexpr int32_t kSkillTreeViewFormW = 557, kSkillTreeViewFormH = 502;
constexpr int32_t kSkillTreeViewFormIconSize = 28;
constexpr int32_t kTabW = 86, kTabH = 31;
constexpr uint8_t kSkillTreeViewFormPlayerKind = 1, kSkillTreeViewFormWater = 2;
constexpr uint8_t kSkillTreeViewFormOutline = 2;

// Follows the most recently built window; the destructor clears it only if it still points to the
// one being destroyed.
TSkillTreeViewForm* viewWindow = nullptr;

}  // namespace

// ---- TSkillTreeView

TSkillTreeView::TSkillTreeView(widgets::TQo_GrBasic* parent) : widgets::TQo_panel(parent) {
  Name = "TSkillTreeView";
  HoverHighlight = 0;
}

void TSkillTreeView::Paint() {
  widgets::TQo_panel::Paint();
  // Level 0 means an unused or unlearned icon and draws no number. UpdateLevels supplies the
  // value.
  if (Level == 0) return;
  const TPoint at = GetScreenPos();
  DrawIconLevel(at.X, at.Y, Level, W, Color);
}

// ---- TSkillTreeViewForm

TSkillTreeViewForm::TSkillTreeViewForm() {
  Name = "TSkillTreeViewForm";
  // The picture it is made with; shown, it takes the page's own.
  widgets::SetUpCentredForm(
      *this,
      {.Picture = "Form_SKillFireS11", .W = kSkillTreeViewFormW, .H = kSkillTreeViewFormH, .WholeRectangle = true});
  CloseSmall = widgets::PictureButton(this, "Btn_Close_S_1", 535, 23, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 237, 473, 88, 25);
  for (widgets::TQo_FixedButton* b : {CloseSmall, CloseButton}) b->OnClick = [this] { Hide(); };
  PageUpButton = widgets::PictureButton(this, "Btn_ArrowUp_4", 522, 200, 21, 21);
  PageUpButton->OnClick = [this] { PageUp(); };
  PageDownButton = widgets::PictureButton(this, "Btn_ArrowDn_4", 522, 300, 21, 21);
  PageDownButton->OnClick = [this] { PageDown(); };
  // Icons count from 1 and slot 0 gets no widget, which is why FillPage tests for null as it walks
  // the array.
  for (int32_t j = 1; j <= kIcons; ++j) {
    auto* icon = new TSkillTreeView(this);
    icon->SetSize(kSkillTreeViewFormIconSize, kSkillTreeViewFormIconSize);
    icon->Visible = 0;
    icon->Tag = j;
    Icons[static_cast<size_t>(j)] = icon;
  }
  for (int32_t n = 1; n <= kTabs; ++n) {
    // Tabs stand 60 apart but are 86 wide, so neighbours overlap by 26 pixels: tab 1 starts at x =
    // 138 and tab 2 at 198.
    auto* tab = widgets::PictureButton(this, "Icon_SkillPage" + std::to_string(n), 78 + 60 * n, 13, kTabW, kTabH);
    tab->CanBeDefault = 0;
    tab->SoundOnRelease = 1;
    tab->OnClick = [this, n] { SelectTab(n); };
    TabButtons[static_cast<size_t>(n)] = tab;
  }
  for (int32_t n = 1; n <= kTabs; ++n) {
    auto* highlight = new widgets::TQo_panel(this);
    highlight->SetPicture("Icon_SkillPage" + std::to_string(n), 78 + 60 * n, 13, kTabW, kTabH, 1, 0, 0, kTabW, kTabH);
    // Drawn without its skin: it only marks the chosen tab's place.
    highlight->PicIndex = -1;
    highlight->PixelHitTest = 0;
    highlight->CanBeDefault = 0;
    highlight->SoundOnRelease = 1;
    highlight->Visible = 0;
    // The highlight lies on the same rectangle as its tab button, so it carries the same click
    // action.
    highlight->OnClick = [this, n] { SelectTab(n); };
    TabHighlights[static_cast<size_t>(n)] = highlight;
  }
  TabButtons[1]->HeldDown = 1;
  viewWindow = this;
}

TSkillTreeViewForm::~TSkillTreeViewForm() {
  if (viewWindow == this) viewWindow = nullptr;
}

TSkillTreeViewForm* SkillTreeViewWindow() { return viewWindow; }

// The picture name is put together from element, tab and page: water on tab 3, page 1 gives
// Form_SKillWater31. Any element other than water takes the fire pictures. Without a suitable
// player the present picture stays.
void TSkillTreeViewForm::SetWindowPicture(const std::string& stem, const std::string& suffix) {
  const player::TPlayer* p = SkillPlayer();
  if (!p || p->Kind != kSkillTreeViewFormPlayerKind) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  PicIndex =
      db ? db->GetPicIndex((PlayerElement(*p) == kSkillTreeViewFormWater ? "Form_SKillWater" : "Form_SKillFire") +
                           stem + suffix)
         : -1;
}

void TSkillTreeViewForm::ShowView() {
  Show();
  SetWindowPicture("", "11");
  // Page must be back at 1 before SelectTab runs, because LoadPage would keep a page 2 left over
  // on tab 1.
  Page = 1;
  Tab = 1;
  ClearTabs();
  SelectTab(1);
  FillPage();
}

void TSkillTreeViewForm::ClearTabs() {
  for (int32_t n = 1; n <= kTabs; ++n) {
    TabButtons[static_cast<size_t>(n)]->HeldDown = 0;
    TabHighlights[static_cast<size_t>(n)]->Visible = 0;
  }
}

// Tab is set before LoadPage, which reads it for both the background and the choice of records. A
// number out of range changes nothing.
void TSkillTreeViewForm::SelectTab(int32_t tab) {
  if (tab < 1 || tab > kTabs) return;
  ClearTabs();
  TabButtons[static_cast<size_t>(tab)]->HeldDown = 1;
  Tab = static_cast<uint8_t>(tab);
  LoadPage();
  TabHighlights[static_cast<size_t>(tab)]->Visible = 1;
}

void TSkillTreeViewForm::LoadPage() {
  // Tabs from 2 up stay on page 1. The old page is not remembered: going from tab 1, page 2 to tab
  // 3 and back ends on page 1.
  if (Tab >= 2 && Page > 1) Page = 1;
  SetWindowPicture(std::to_string(Tab), std::to_string(Page));
  FillPage();
}

void TSkillTreeViewForm::PageUp() {
  if (Page <= 1) {
    Page = 1;
    return;
  }
  --Page;
  LoadPage();
}

// Page 2 is the upper limit. On tabs from 2 up the step to 2 is taken back by LoadPage, so the
// page shown stays 1.
void TSkillTreeViewForm::PageDown() {
  if (Page >= 2) {
    Page = 2;
    return;
  }
  ++Page;
  LoadPage();
}

// Tab 1 goes by the learning window's page, the other tabs by the view's own page and tab. Skill
// 13501 therefore appears on tab 1, page 1 and again on tab 3, page 1.
bool TSkillTreeViewForm::Selected(const TSkillTreeRecord& r, uint8_t element) const {
  if (r.SkillId == 0 || r.Element != element) return false;
  return Tab == 1 ? r.Page == Page : r.ViewPage == Page && r.ViewTab == Tab;
}

void TSkillTreeViewForm::FillPage() {
  // All icons are cleared before the player is checked, so an early return leaves an empty page
  // and not the last one's icons.
  for (TSkillTreeView* icon : Icons) {
    if (!icon) continue;
    icon->PicIndex = -1;
    icon->SetHint({});
    icon->Visible = 0;
    icon->Tag = 0;
    icon->Level = 0;
  }
  const player::TPlayer* p = SkillPlayer();
  if (!p || p->Kind != kSkillTreeViewFormPlayerKind) return;
  const uint8_t element = PlayerElement(*p);
  size_t j = 1;
  for (int32_t k = 1; k <= kSkillTreeRecords && j <= kIcons; ++k) {
    const TSkillTreeRecord& r = SkillTreeTable[static_cast<size_t>(k)];
    if (!Selected(r, element)) continue;
    const bool tree = Tab == 1;
    // A slot is used up by each matching record, whether or not its icon becomes visible; the loop
    // ends when the slots run out.
    TSkillTreeView& icon = *Icons[j++];
    icon.SetPicture("BtnSk" + std::to_string(r.SkillId), TreeIconX(tree ? r.Col : r.ViewCol),
                    TreeIconY(tree ? r.Row : r.ViewRow), kSkillTreeViewFormIconSize, kSkillTreeViewFormIconSize, 1, 0,
                    0, kSkillTreeViewFormIconSize, kSkillTreeViewFormIconSize);
    // Replaces the slot number from the constructor with the record index that UpdateLevels looks
    // up.
    icon.Tag = k;
    icon.SetHint(TreeSkillName(r.SkillId));
    icon.Visible = PlayerSkillLevel(*p, r.SkillId) > 0 && PrereqsLearned(*p, r) ? 1 : 0;
  }
}

// Reads the levels afresh at each paint, so a skill learned while the page is open appears without
// a refill. Unused icons have tag 0 and find no record, and a level of 0 leaves the icon as it
// was.
void TSkillTreeViewForm::UpdateLevels() {
  const player::TPlayer* p = SkillPlayer();
  if (!p || p->Kind != kSkillTreeViewFormPlayerKind) return;
  const uint8_t element = PlayerElement(*p);
  for (size_t i = 1; i <= kIcons; ++i) {
    const TSkillTreeRecord* r = SkillTreeRecord(Icons[i]->Tag);
    if (!r || !Selected(*r, element)) continue;
    const uint8_t level = PlayerSkillLevel(*p, r->SkillId);
    if (level == 0) continue;
    Icons[i]->Level = level;
    Icons[i]->Visible = 1;
  }
}

void TSkillTreeViewForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  UpdateLevels();
  const TPoint at = GetScreenPos();
  // The total follows the limits in LoadPage and PageDown: two pages on tab 1, such as 2/2, and
  // one on the others.
  const std::string pages = std::to_string(Page) + (Tab == 1 ? "/2" : "/1");
  media::TextWriter.TextOutSmall(at.X + 524, at.Y + 250, kSkillTreeViewFormOutline, kWhite, 0, 176, 18, pages, nullptr,
                                 0);
}

}  // namespace fight
