/*
 * Lays a strip of tabs over child pages and shows one page at a time. TabRect holds the tab
 * geometry; Paint and TabAt both use it, so a press lands on the tab that is drawn there. HitTest
 * and MouseDown go through TabAt, and page switches through SetActivePage.
 */
#include "widgets/plain/tab_pages.h"

#include "widgets/plain/plain_draw.h"

namespace widgets {

TQo_TabPages::TQo_TabPages(TQo_GrBasic* AParent, int32_t AX, int32_t AY, int32_t AW, int32_t AH)
    : TQo_Component(AParent) {
  Name = "TQo_TabPages";
  SetPos(AX, AY);
  SetSize(AW, AH);
  PressSound = 255;
}

TQo_TabPage* TQo_TabPages::AddPage(const std::string& Big5Caption) {
  auto* page = new TQo_TabPage(this);
  page->SetPos(0, kTabHeight);
  page->SetSize(W, H - kTabHeight);
  // The first page starts visible to match ActivePage, which starts at 0.
  page->SetVisible(tabs_.empty() ? 1 : 0);
  tabs_.push_back({Big5Caption, page, true});
  return page;
}

TQo_TabPage* TQo_TabPages::Page(int32_t Index) const {
  return Index >= 0 && Index < PageCount() ? tabs_[static_cast<size_t>(Index)].Page : nullptr;
}

void TQo_TabPages::SetActivePage(int32_t Index) {
  if (Index < 0 || Index >= PageCount()) return;
  const bool changed = Index != ActivePage;
  ActivePage = Index;
  // Visibility is set again even for the page already active. OnChange comes last and only on a
  // real change, so its handler finds the new page showing.
  for (int32_t i = 0; i < PageCount(); ++i) tabs_[static_cast<size_t>(i)].Page->SetVisible(i == Index ? 1 : 0);
  if (changed && OnChange) OnChange();
}

// Changes the tab alone: hiding the active page's tab neither hides the page nor picks another.
void TQo_TabPages::SetTabVisible(int32_t Index, bool Shown) {
  if (Index >= 0 && Index < PageCount()) tabs_[static_cast<size_t>(Index)].Shown = Shown;
}

bool TQo_TabPages::TabVisible(int32_t Index) const {
  return Index >= 0 && Index < PageCount() && tabs_[static_cast<size_t>(Index)].Shown;
}

TRect TQo_TabPages::TabRect(int32_t Index) const {
  int32_t x = 0;
  for (int32_t i = 0; i < PageCount(); ++i) {
    const TTab& tab = tabs_[static_cast<size_t>(i)];
    // Eight pixels a byte plus 12 of margin, so a 4-byte caption takes 44. A hidden tab has no
    // width, and the tabs after it close up.
    const int32_t w = tab.Shown ? static_cast<int32_t>(tab.Caption.size()) * 8 + 12 : 0;
    if (i == Index) return {x, 0, x + w, kTabHeight};
    x += w;
  }
  return {};
}

int32_t TQo_TabPages::TabAt(int32_t ScreenX, int32_t ScreenY) const {
  const TPoint s = GetScreenPos();
  for (int32_t i = 0; i < PageCount(); ++i) {
    if (!TabVisible(i)) continue;
    const TRect r = TabRect(i);
    if (ScreenX >= s.X + r.Left && ScreenX < s.X + r.Right && ScreenY >= s.Y + r.Top && ScreenY < s.Y + r.Bottom)
      return i;
  }
  return -1;
}

// Only the tabs count as a hit, so a point on the page area or the empty end of the strip misses
// this control.
bool TQo_TabPages::HitTest(int32_t PX, int32_t PY) { return TabAt(PX, PY) >= 0; }

void TQo_TabPages::Paint() {
  const TPoint s = GetScreenPos();
  FrameBox(s.X, s.Y + kTabHeight - 1, W, H - kTabHeight + 1, 0x808080);
  for (int32_t i = 0; i < PageCount(); ++i) {
    if (!TabVisible(i)) continue;
    const TRect r = TabRect(i);
    const bool active = i == ActivePage;
    FillBox(s.X + r.Left, s.Y + 1, r.Right - r.Left, kTabHeight - 2, active ? 0x806040 : 0x403020);
    FrameBox(s.X + r.Left, s.Y + 1, r.Right - r.Left, kTabHeight - 2, 0x808080);
    // The byte limit works out to one more than the caption's length (44 pixels give 5 for 4
    // bytes), so the caption isn't cut.
    PlainText(s.X + r.Left + 6, s.Y + 2, tabs_[static_cast<size_t>(i)].Caption, active ? 0x00FFFF : Color,
              (r.Right - r.Left - 8) / 8 + 1);
  }
}

void TQo_TabPages::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_Component::MouseDown(Shift, AX, AY);
  if (!EventsLive() || !Enabled) return;
  const int32_t tab = TabAt(AX, AY);
  if (tab >= 0) SetActivePage(tab);
}

}  // namespace widgets
