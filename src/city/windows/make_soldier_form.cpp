/*
 * Shows the progress of soldier training in a small window that docks under whichever neighbouring
 * barracks window is open. It keeps no training state of its own: each paint reads the city
 * manager afresh, turns its timings into percent, minutes and a waiting count, and draws them. The
 * frame pass closes the window once the training count reaches zero or the city can no longer be
 * played.
 */
#include "city/windows/make_soldier_form.h"

#include <algorithm>
#include <string>

#include "base/big5_text.h"
#include "city/structures/struct_manage.h"
#include "city/windows/city_windows.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_produce_form.h"
#include "city/windows/struct_window_common.h"
#include "city/windows/window_claim.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/log.h"
#include "seams/shell.h"

namespace city {

namespace {

TMakeSoldierForm* theSoldierMaking = nullptr;

}  // namespace

TMakeSoldierForm* MakeSoldierForm() { return theSoldierMaking; }

// TrainingTiming(0) is used directly as a width in pixels, clamped to 0..47 so the bar cannot
// outgrow its frame. The bar sits one pixel inside the frame, and at zero progress only the frame
// is drawn.
void DrawSoldierBar(const TStructManage& m, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = StructWindowsPictures();
  if (!db) return;
  const int32_t frame = StructWindowsPic("Panel_makeThingTimeForm_1"), bar = StructWindowsPic("Panel_makeThingTime_1");
  const int32_t progress = static_cast<int32_t>(std::clamp<int64_t>(m.TrainingTiming(0), 0, 47));
  StructWindowsDrawPic(frame, x, y);
  if (bar >= 0 && progress > 0) db->DrawClipped(bar, x + 1, y + 1, TRect{0, 0, progress, 3}, 1, 0);
}

TMakeSoldierForm::TMakeSoldierForm() {
  Name = "TMakeSoldierForm";
  widgets::SetUpForm(*this, {.Picture = "Form_StructBottom", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {StructWindowsShell().ScreenWidth() - kWidth, 392});
  Draggable = 0;
  EscClosable = 0;
  auto* title = new widgets::TQo_panel(this);
  title->SetPicture("btn_1", 9, 14, 41, 35, 1, 0, 0, 41, 35);
  title->HoverHighlight = 0;
  Claim(theSoldierMaking, this);
}

TMakeSoldierForm::~TMakeSoldierForm() { Release(theSoldierMaking, this); }

// Integer division rounds down: with a total of 600 and 150 elapsed this gives 25 percent and 450
// / 60 = 7 minutes. Percent stops at 99 even when the elapsed time reaches the total. Waiting
// leaves out the soldier in the making, so a Training[0] of 3 shows 2.
TMakeSoldierForm::TFigures TMakeSoldierForm::Figures() const {
  const TStructManage* m = StructWindowsCity();
  if (!m) return {};
  const int64_t elapsed = std::max<int64_t>(0, m->TrainingTiming(1));
  const int64_t total = m->TrainingTiming(2);
  if (total <= 0) {
    // Without kind 137 in the table there is nothing to reckon with.
    static bool logged = false;
    // Paint asks for the figures on each draw, so the flag keeps the warning to one log line per
    // run.
    if (!logged) {
      logged = true;
      platform::LogWarning("city: the soldier kind 137 is missing from the building table");
    }
    return {0, 0, std::max(0, m->Training[0] - 1)};
  }
  return {static_cast<int32_t>(std::min<int64_t>(99, elapsed * 100 / total)),
          static_cast<int32_t>((total - elapsed) / 60), std::max(0, m->Training[0] - 1)};
}

// The first match wins: the visible production window, then the visible soldier information, then
// the selected building. The 3 pixels taken off make the frames overlap.
void TMakeSoldierForm::Place() {
  const TStructProduceForm* produce = StructProduceForm();
  const TSoldierInfoForm* soldiers = SoldierInfoForm();
  const TSelectedStructForm* selected = SelectedStructForm();
  if (produce && produce->Visible)
    SetPos(produce->X, produce->Y + produce->H - 3);
  else if (produce && soldiers && soldiers->Visible)
    SetPos(produce->X, soldiers->Y + soldiers->H - 3);
  else if (selected)
    SetPos(selected->X, selected->H - 3);
}

void TMakeSoldierForm::Show() {
  widgets::TQo_FixedForm::Show();
  Place();
  StructWindowsKeepMapActive();
}

void TMakeSoldierForm::FramePass(widgets::TQo_HInputDevice& Device) {
  const TStructManage* m = StructWindowsCity();
  // Returning here skips the base pass for a window that has just closed.
  if (Visible && (!InPlayableCity() || !m || m->Training[0] == 0)) return Hide();
  widgets::TQo_FixedForm::FramePass(Device);
}

void TMakeSoldierForm::Paint() {
  // Must come before GetScreenPos below, so the texts follow a neighbour that has moved or closed
  // since the last draw.
  Place();
  widgets::TQo_FixedForm::Paint();
  TStructManage* m = StructWindowsCity();
  if (!m || m->Training[0] == 0) return;
  const TPoint at = GetScreenPos();
  const TFigures f = Figures();
  StructWindowsDrawPic(StructWindowsPic("Icon_StructFrame"), at.X + 12, at.Y + 14);
  StructWindowsSmall(at.X + 52, at.Y + 32, base::Big5Text("製造士兵"));
  StructWindowsSmall(at.X + 13, at.Y + 62, base::Big5Text("進度: ") + std::to_string(f.Percent) + "%");
  DrawSoldierBar(*m, at.X + 63, at.Y + 65);
  StructWindowsSmall(at.X + 13, at.Y + 98, base::Big5Text("剩餘耗時:") + gamedb::FormatMinutes(f.MinutesLeft));
  StructWindowsSmall(at.X + 13, at.Y + 116, base::Big5Text("等待製造士兵數:") + std::to_string(f.Waiting));
}

}  // namespace city
