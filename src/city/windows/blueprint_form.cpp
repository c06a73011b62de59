/*
 * Shows a scrolling part of the large building tree and works out which building the pointer rests
 * on. The mouse handlers move the centre, held in overview pixels; Paint turns it into the tree
 * part to draw, the frame on the overview and the screen rectangles of the boxes. One overview
 * pixel stands for four tree pixels, and all three rely on that scale. LayoutBoxes has to run
 * before HoveredBlueprint, which tests the rectangles that the last layout left.
 */
#include "city/windows/blueprint_form.h"

#include <algorithm>

#include "actors/sprite_world.h"
#include "city/city_manage.h"
#include "city/structures/struct_manage.h"
#include "city/windows/city_windows.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "seams/shell.h"
#include "widgets/buttons/button.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

TBluePrintForm* theBlueprint = nullptr;

seams::MainForm& Shell() { return base::Service<seams::MainForm>(); }
media::TQo_CachePicDB* Pictures() { return widgets::PictureDatabase(); }
int32_t Pic(const char* name) {
  media::TQo_CachePicDB* db = Pictures();
  return db ? db->GetPicIndex(name) : -1;
}
TPoint PointerAt() {
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  return mouse ? TPoint{mouse->X, mouse->Y} : TPoint{};
}
bool Inside(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

constexpr int32_t kBoxW = 92, kBoxH = 23;

// The info text of a kind: a length byte and its characters at byte 75.
std::string InfoText(uint16_t kind) {
  const gamedb::TGameTables* tables = actors::Tables();
  const uint16_t row = tables ? tables->Building.IndexOf(kind) : 0;
  if (row == 0) return {};
  const gamedb::TTableFile& rows = tables->Building.Rows();
  const uint8_t length = rows.U8(row, gamedb::BuildingOffset::PlainBytes75);
  std::string text;
  // The index is wider than a byte and stops below 255, so a length byte of 255 gives 254
  // characters and the loop still ends.
  for (uint16_t i = 1; i <= length && i < 255; ++i)
    text.push_back(static_cast<char>(rows.U8(row, static_cast<uint16_t>(gamedb::BuildingOffset::PlainBytes75 + i))));
  return text;
}

}  // namespace

// Each entry holds a box's left and top in tree pixels and its building kind. Entry 0 is a filler:
// box numbers start at 1, which leaves 0 free to mean no box.
const std::array<TBluePrintForm::TBox, TBluePrintForm::kBoxes + 1> TBluePrintForm::kTree = {{
    {0, 0, 0},       {4, 274, 99},    {144, 173, 103}, {144, 234, 101}, {144, 310, 100}, {144, 370, 102},
    {287, 155, 140}, {287, 191, 146}, {287, 244, 106}, {287, 295, 104}, {287, 357, 107}, {287, 422, 105},
    {445, 45, 113},  {445, 104, 117}, {445, 163, 120}, {445, 222, 134}, {445, 281, 130}, {445, 364, 108},
    {445, 399, 110}, {445, 434, 111}, {445, 469, 122}, {445, 504, 109}, {445, 575, 139}, {445, 610, 138},
    {586, 10, 114},  {586, 45, 116},  {586, 80, 115},  {586, 115, 131}, {586, 150, 132}, {586, 185, 144},
    {586, 222, 137}, {586, 257, 141}, {586, 292, 142}, {586, 327, 145}, {586, 364, 123}, {586, 399, 135},
    {586, 434, 136}, {586, 469, 124}, {586, 504, 125}, {586, 539, 126}, {586, 575, 128}, {586, 610, 127},
}};

TBluePrintForm* BluePrintForm() { return theBlueprint; }

TBluePrintForm::TBluePrintForm() {
  Name = "TBluePrintForm";
  widgets::SetUpForm(*this, {.Picture = "Form_BluePrint", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {(Shell().ScreenWidth() - kWidth) / 2, (Shell().ScreenHeight() - kHeight) / 2});
  widgets::PictureButton(this, "Btn_Close_S_1", 556, 23, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_1", 250, 410, 88, 25)->OnClick = [this] { Hide(); };
  TreePicture = Pic("Icon_BuildTree");
  OverviewPicture = Pic("Icon_BuildTree_s");
  HighlightPicture = Pic("Icon_AlphaHexagon-1");
  if (!theBlueprint) theBlueprint = this;
}

TBluePrintForm::~TBluePrintForm() {
  if (theBlueprint == this) theBlueprint = nullptr;
}

bool TBluePrintForm::InOverview(int32_t x, int32_t y) const {
  const TPoint at = GetScreenPos();
  return Inside({at.X + kOverviewAt.X, at.Y + kOverviewAt.Y, at.X + kOverviewAt.X + kOverviewW,
                 at.Y + kOverviewAt.Y + kOverviewH},
                {x, y});
}

void TBluePrintForm::SetCentre(int32_t pointerX, int32_t pointerY) {
  const TPoint at = GetScreenPos();
  // The 40 is half of the 80 overview pixels the view covers across, so at CentreX 40 the view
  // starts at the tree's left edge. With the overview at screen X 500, a pointer at 520 gives 20,
  // which is raised to 40.
  CentreX = std::clamp(pointerX - (at.X + kOverviewAt.X), 40, kOverviewW - 40);
  CentreY = std::clamp(pointerY - (at.Y + kOverviewAt.Y), 40, kOverviewH - 40);
}

void TBluePrintForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  if (!InOverview(AX, AY)) return widgets::TQo_FixedForm::MouseDown(Shift, AX, AY);
  Dragging = true;
  const TPoint p = PointerAt();
  SetCentre(p.X, p.Y);
}

void TBluePrintForm::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  if (!InOverview(AX, AY)) return widgets::TQo_FixedForm::MouseUp(Shift, AX, AY);
  Dragging = false;
  const TPoint p = PointerAt();
  SetCentre(p.X, p.Y);
}

void TBluePrintForm::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  if (InOverview(AX, AY) && Dragging) {
    const TPoint p = PointerAt();
    return SetCentre(p.X, p.Y);
  }
  // Leaving the overview ends the drag, so coming back with the button still down does not move
  // the view until the next press.
  Dragging = false;
  widgets::TQo_FixedForm::MouseMove(Shift, AX, AY);
}

void TBluePrintForm::LayoutBoxes() {
  const TPoint at = GetScreenPos();
  // With the centre at 40, 69 the view's corner shows tree pixel 0, 116, so box 1 at 4, 274 lands
  // 4 right of that corner and 158 below it. Paint cuts the tree picture by the same sums; a
  // change here has to be made there too.
  const int32_t left = at.X + kViewAt.X - (CentreX - 40) * 4, top = at.Y + kViewAt.Y - (CentreY - 40) * 4;
  for (int32_t k = 1; k <= kBoxes; ++k) {
    const TBox& b = kTree[static_cast<size_t>(k)];
    Boxes[static_cast<size_t>(k)] = {left + b.X, top + b.Y, left + b.X + kBoxW, top + b.Y + kBoxH};
  }
}

int32_t TBluePrintForm::HoveredBlueprint() const {
  const TPoint at = GetScreenPos();
  const TPoint p = PointerAt();
  // Boxes scrolled out of the view still have rectangles, so the pointer must be inside the view
  // first; otherwise an unseen box beside the view could answer.
  if (!Inside({at.X + kViewAt.X, at.Y + kViewAt.Y, at.X + kViewAt.X + kViewW, at.Y + kViewAt.Y + kViewH}, p)) return 0;
  for (int32_t k = 1; k <= kBoxes; ++k)
    if (Inside(Boxes[static_cast<size_t>(k)], p)) return k;
  return 0;
}

void TBluePrintForm::DrawViewFrame(TPoint at) {
  const media::TDrawTarget t = Shell().MainSurface();
  // DrawFrameRect16 is given no pitch, so the frame is drawn only where the rows of 16-bit pixels
  // follow each other without padding.
  if (!t.Pixels || t.Pitch != t.Width * 2) return;
  const int32_t ox = at.X + kOverviewAt.X, oy = at.Y + kOverviewAt.Y;
  // The frame is 80 by 87 overview pixels, which times four is about the 321 by 347 of the view.
  // It is cut at the overview's borders: at CentreY 117 it would otherwise end at 164.
  TRect frame{std::max(ox, ox + CentreX - 40), std::max(oy, oy + CentreY - 40),
              std::min(ox + kOverviewW, ox + CentreX + 40), std::min(oy + 159, oy + CentreY + 47)};
  if (frame.Right <= frame.Left || frame.Bottom <= frame.Top) return;
  media::DrawFrameRect16(t.Width, t.Height, t.Pixels, frame, 255, 1);
}

void TBluePrintForm::DrawBlueprintInfo(TPoint at, int32_t box) {
  const uint16_t kind = kTree[static_cast<size_t>(box)].Kind;
  const std::string info = InfoText(kind);
  media::TextWriter.TextOut(at.X + 356, at.Y + 312, 0, 0xFFFFFF, 0, media::LineWidth16(info), 0, info, nullptr, 0, 0);
  TStructManage* m = StructManage();
  if (!m) return;
  const TStructManage::TIcon icon = m->BuildingIcon(kind, 1, 0, 50, 50);
  if (icon.Picture >= 0) DrawCityIcon(icon.Picture, at.X + 342, at.Y + 216, icon.Target, icon.Source, 1);
}

void TBluePrintForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  media::TQo_CachePicDB* db = Pictures();
  if (!db) return;
  if (OverviewPicture >= 0) db->Draw(OverviewPicture, at.X + kOverviewAt.X, at.Y + kOverviewAt.Y, 1, 0);
  DrawViewFrame(at);
  if (TreePicture >= 0)
    db->DrawClipped(TreePicture, at.X + kViewAt.X, at.Y + kViewAt.Y,
                    TRect{4 * CentreX - 160, 4 * CentreY - 160, 4 * CentreX - 160 + kViewW, 4 * CentreY - 160 + kViewH},
                    1, 0);
  LayoutBoxes();
  const int32_t hovered = HoveredBlueprint();
  if (hovered == 0) return;
  const TRect& b = Boxes[static_cast<size_t>(hovered)];
  const TRect view{at.X + kViewAt.X, at.Y + kViewAt.Y, at.X + kViewAt.X + kViewW, at.Y + kViewAt.Y + kViewH};
  const TRect part{std::max(b.Left, view.Left), std::max(b.Top, view.Top), std::min(b.Right, view.Right),
                   std::min(b.Bottom, view.Bottom)};
  // A box partly scrolled out is highlighted only where it shows. With its left edge 10 pixels
  // beyond the view, the source starts at 10, so the picture is cut rather than shifted.
  if (HighlightPicture >= 0 && part.Right > part.Left && part.Bottom > part.Top)
    db->DrawClipped(HighlightPicture, part.Left, part.Top,
                    TRect{part.Left - b.Left, part.Top - b.Top, part.Right - b.Left, part.Bottom - b.Top}, 1, 0);
  DrawBlueprintInfo(at, hovered);
}

}  // namespace city
