// The organisation window's emblem page: the canvas, the palette, the
// thumbnail strip, the tools and the sample files, over the editor engine.
#include <initializer_list>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "guild/army/army_form.h"
#include "guild/form_drawing.h"
#include "guild/organ_manage.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "media/raster/fills.h"
#include "platform/files/files.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace guild {
namespace {

using media::TCanvasPoint;
using media::TEnsignEditor;

// A swatch fills 9 of a cell's 10 pixels, which leaves a one-pixel gap. Presses divide by the full
// pitch, so the gap counts as part of the cell to its left or above it.
constexpr int32_t kCanvasX = 25, kCanvasY = 125, kCellPitch = 10, kCellSide = 9;
constexpr int32_t kCanvasSide = media::kEnsignSide * kCellPitch;
constexpr int32_t kPaletteX = 140, kPaletteY = 372, kSwatchPitch = 15, kPaletteHit = 14;
constexpr int32_t kThumbX = 56, kThumbY = 68, kThumbPitch = 28;
constexpr int32_t kPreviewX = 242, kPreviewY = 68;
constexpr const char* kPalette = "icon_mixpaints_1";
constexpr TColor kMarkColour = 0x00FFFF;  // yellow, as a Windows colour
constexpr const char* kOwnEmblemName = "本組織徽";
constexpr const char* kSampleFile = "user\\MySample.ens";

struct TTool {
  const char* Icon;
  const char* Hint;
};
// The index is the button's Tag, its place in the grid and the case ToolClick acts on, so a change
// of order here must be matched there and in kToolOfTag.
constexpr TTool kTools[] = {{"icon_pen", "畫點"},          {"icon_drawLine", "畫線"}, {"icon_DrawRect", "畫方框"},
                            {"icon_DrawCircle", "畫圓框"}, {"icon_fill", "填滿"},     {"icon_Undo", "上一筆"},
                            {"icon_Redo", "下一筆"},       {"icon_Del", "全部刪除"}};
constexpr TEnsignEditor::TTool kToolOfTag[] = {TEnsignEditor::TTool::Pen, TEnsignEditor::TTool::Line,
                                               TEnsignEditor::TTool::Rect, TEnsignEditor::TTool::Ellipse,
                                               TEnsignEditor::TTool::Fill};

// The right and bottom edges lie outside, so touching boxes never claim the same pixel and a
// canvas offset divided by kCellPitch stays below kEnsignSide.
bool Inside(TPoint p, int32_t x, int32_t y, int32_t w, int32_t h) {
  return p.X >= x && p.X < x + w && p.Y >= y && p.Y < y + h;
}

// Cuts the swatch out of the palette picture, eight colours to a row: colour 10 is column 2, row
// 1, so the cut starts at 2 * 15 + 4 = 34 across and 1 * 15 + 4 = 19 down.
void DrawSwatch(uint8_t colour, TPoint at) {
  DrawNamedPart(kPalette, at.X, at.Y, (colour % 8) * kSwatchPitch + 4, (colour / 8) * kSwatchPitch + 4, kCellSide,
                kCellSide);
}

// The skin behind the canvas takes no pointer: the window handles the canvas.
class TCanvasBack final : public widgets::TQo_panel {
 public:
  using widgets::TQo_panel::TQo_panel;
  bool HitTest(int32_t, int32_t) override { return false; }
};

}  // namespace

// There is no range check, so callers keep x and y on the canvas. With the window at (510, 0),
// cell (3, 2) lies at (565, 145).
TPoint TQo_ArmyForm::CellAt(int32_t x, int32_t y) const {
  const TPoint at = GetScreenPos();
  return {at.X + kCanvasX + kCellPitch * x, at.Y + kCanvasY + kCellPitch * y};
}

// Both the press test and the colour mark take their place from here, so they stay together if the
// palette moves.
TPoint TQo_ArmyForm::PaletteAt(int32_t colour) const {
  const TPoint at = GetScreenPos();
  return {at.X + kPaletteX + 4 + kSwatchPitch * (colour % 8), at.Y + kPaletteY + 4 + kSwatchPitch * (colour / 8)};
}

// UploadButton is not made here, yet ShowEmblemPage sets it, so it must exist before that is
// called.
void TQo_ArmyForm::BuildEmblemPage() {
  CanvasPanel = new TCanvasBack(this);
  CanvasPanel->SetPicture("panel9", kCanvasX - 4, kCanvasY - 4, 247, 247, 1, 0, 0, 50, 50);
  CanvasPanel->SetBorders(8, 8, 8, 8);
  CanvasPanel->HoverHighlight = 0;
  LoadButton = widgets::PictureButton(this, "icon_loadFile", 78, 98, 44, 20);
  LoadButton->SetHint(base::Big5Text("載入"));
  LoadButton->OnClick = [this] { LoadSamplesClick(); };
  SaveButton = widgets::PictureButton(this, "icon_SaveFile", 128, 98, 44, 20);
  SaveButton->SetHint(base::Big5Text("儲存"));
  SaveButton->OnClick = [this] { SaveSampleClick(); };
  for (int32_t t = 0; t < 8; ++t) {
    // Four tools to a row: tag 6 is column 2, row 1, at x = 23 + 58 = 81 and y = 372 + 25 = 397.
    auto* b = widgets::PictureButton(this, kTools[t].Icon, 23 + 29 * (t % 4), 372 + 25 * (t / 4), 29, 25);
    b->SetHint(base::Big5Text(kTools[t].Hint));
    b->Tag = t;
    b->OnClick = [this, t] { ToolClick(t); };
    ToolButtons[static_cast<std::size_t>(t)] = b;
  }
  ThumbLeft = widgets::PictureButton(this, "Arrow_L2", 20, 70, 27, 19);
  // The boxes show packed copies, so scrolling the engine alone would leave the old emblems on
  // screen.
  ThumbLeft->OnClick = [this] {
    Editor.ScrollThumbsLeft();
    RenderThumbnails();
  };
  ThumbRight = widgets::PictureButton(this, "Arrow_R2", 200, 70, 27, 19);
  ThumbRight->OnClick = [this] {
    Editor.ScrollThumbsRight();
    RenderThumbnails();
  };
  // Comes last because it presses the pen through ToolClick(0), which writes to the first five
  // tool buttons.
  ResetEmblemEditor();
}

void TQo_ArmyForm::ShowEmblemPage(bool shown) {
  for (widgets::TQo_GrBasic* w :
       std::initializer_list<widgets::TQo_GrBasic*>{CanvasPanel, LoadButton, SaveButton, ThumbLeft, ThumbRight})
    w->Visible = shown;
  for (widgets::TQo_FixedButton* b : ToolButtons) b->Visible = shown;
  const TNB_OrganManage* m = OrganManage();
  const uint32_t own = player::LocalPlayerId();
  // The own id is tested against 0 first, so that a player without an id cannot match an office
  // that holds 0.
  UploadButton->Visible = shown && m && own != 0 && m->OfficerIds[1] == own;
}

void TQo_ArmyForm::ToolClick(int32_t Tag) {
  if (Tag >= 0 && Tag <= 4) {
    Editor.Tool = kToolOfTag[Tag];
    // Exactly one of the five drawing tools is held down, and it is the one the engine uses.
    for (int32_t t = 0; t <= 4; ++t) ToolButtons[static_cast<std::size_t>(t)]->HeldDown = t == Tag ? 1 : 0;
    return;
  }
  if (Tag == 5) Editor.Undo();
  if (Tag == 6) Editor.Redo();
  if (Tag == 7) Editor.ClearCanvas();
  // The three actions can change the canvas, while the preview is a separate packed copy that has
  // to be made again.
  RenderPreview();
}

void TQo_ArmyForm::RenderPreview() { PreviewEmblem = Editor.Packed(); }

// Box i shows list entry FirstThumb + i. With FirstThumb 2 and four entries, boxes 0 and 1 show
// entries 2 and 3, and the other three are blanked so no earlier emblem stays in them.
void TQo_ArmyForm::RenderThumbnails() {
  for (std::size_t i = 0; i < ThumbEmblems.size(); ++i) {
    const std::size_t k = Editor.FirstThumb + i;
    ThumbEmblems[i].fill(0xFF);  // blank: every pixel transparent
    if (k < Editor.EmblemList.size()) media::PackCanvas(Editor.EmblemList[k], ThumbEmblems[i]);
  }
}

// The pen is chosen through ToolClick rather than in the engine alone, so that the held-down
// button agrees with the tool after the reset.
void TQo_ArmyForm::ResetEmblemEditor() {
  Editor.Reset();
  ToolClick(0);
  RenderThumbnails();
  RenderPreview();
}

// Only the list is rebuilt; callers follow with RenderThumbnails to bring the boxes up to date.
// Without a manager the list ends up empty.
void TQo_ArmyForm::LoadEmblemList() {
  Editor.ClearList();
  const TNB_OrganManage* m = OrganManage();
  const player::TPlayer* me = player::LocalPlayer();
  // An index of -1 stands for no emblem, and an index without a record adds no entry either.
  if (m && me && me->EmblemIndex != -1)
    if (const RecOrgEmblem* record = m->Emblems.GetOrgData(me->EmblemIndex))
      Editor.AddThumbnail(record->Emblem, base::Big5Text(kOwnEmblemName));
  platform::FileSystem* files = m ? m->Emblems.Files() : nullptr;
  if (!files || !files->DirExists("user")) return;
  // The own emblem's name is no file: every template name is read.
  for (const std::string& name : media::EnsignTemplateNames(files->List("user"))) {
    // A fresh blank emblem for each file keeps pixels of one template out of the next; a file that
    // fails to load gets no entry.
    media::TEnsign emblem;
    emblem.fill(0xFF);
    if (media::LoadEnsignFile(*files, "user\\" + name + ".ens", emblem)) Editor.AddThumbnail(emblem, name);
  }
}

void TQo_ArmyForm::LoadSamplesClick() {
  LoadEmblemList();
  RenderThumbnails();
  widgets::NoticeBoxes().ShowText(base::Big5Text("組織徽範本載入"), 3000);
}

void TQo_ArmyForm::SaveSampleClick() {
  const TNB_OrganManage* m = OrganManage();
  platform::FileSystem* files = m ? m->Emblems.Files() : nullptr;
  if (files) {
    if (!files->DirExists("user")) files->MakeDir("user");
    // The file name is fixed, so each save goes to the same sample. The reload below then finds it
    // among the templates.
    media::SaveEnsignFile(*files, kSampleFile, Editor.Packed());
  }
  LoadEmblemList();
  RenderThumbnails();
  widgets::NoticeBoxes().ShowText(base::Big5Text("組織徽範本儲存"), 3000);
}

void TQo_ArmyForm::EditorPress(TPoint p) {
  const TPoint at = GetScreenPos();
  for (std::size_t i = 0; i < TEnsignEditor::kThumbs; ++i) {
    const std::size_t k = Editor.FirstThumb + i;
    // Boxes past the end of the list take no press.
    if (k >= Editor.EmblemList.size()) break;
    if (!Inside(p, at.X + kThumbX + kThumbPitch * static_cast<int32_t>(i), at.Y + kThumbY, media::kEnsignSide,
                media::kEnsignSide))
      continue;
    Editor.PickThumbnail(k);
    return RenderPreview();
  }
  for (int32_t c = 0; c < 16; ++c) {
    const TPoint box = PaletteAt(c);
    if (Inside(p, box.X, box.Y, kPaletteHit, kPaletteHit)) {
      Editor.CurrentColour = static_cast<uint8_t>(c);
      return;
    }
  }
  if (!Inside(p, at.X + kCanvasX, at.Y + kCanvasY, kCanvasSide, kCanvasSide)) return;
  // The test above rules out negative offsets, which division would round towards cell 0. With the
  // window at (510, 0), a press at (568, 148) gives 33 / 10 = 3 and 23 / 10 = 2.
  Editor.Press({(p.X - at.X - kCanvasX) / kCellPitch, (p.Y - at.Y - kCanvasY) / kCellPitch});
  // Fill refreshes the preview at the press; a stroke does so on release, and the pen also while
  // it moves.
  if (Editor.Tool == TEnsignEditor::TTool::Fill) RenderPreview();
}

void TQo_ArmyForm::EditorMove(TPoint p) {
  const TPoint at = GetScreenPos();
  if (Inside(p, at.X + kCanvasX, at.Y + kCanvasY, kCanvasSide, kCanvasSide)) {
    // MouseMove calls this before the window's own handler, which therefore sees Dragging already
    // cleared while the pointer is on the canvas.
    Dragging = 0;
    if (!Editor.Drawing) return;
    Editor.Move({(p.X - at.X - kCanvasX) / kCellPitch, (p.Y - at.Y - kCanvasY) / kCellPitch});
    if (Editor.Tool == TEnsignEditor::TTool::Pen) RenderPreview();
    return;
  }
  Editor.Leave();
  // The thumbnail strip (5 * 28 by 28) and the palette (8 * 15 by 2 * 15) also clear the drag;
  // elsewhere it is left as it was.
  if (Inside(p, at.X + 52, at.Y + 64, 140, 28) || Inside(p, at.X + kPaletteX, at.Y + kPaletteY, 120, 30)) Dragging = 0;
}

void TQo_ArmyForm::EditorRelease() {
  // A button let go without a stroke under way changes nothing.
  if (!Editor.Drawing) return;
  Editor.Release();
  RenderPreview();
}

void TQo_ArmyForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_Form::MouseDown(Shift, AX, AY);
  if (Page == 3) EditorPress({AX, AY});
}

void TQo_ArmyForm::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_Form::MouseUp(Shift, AX, AY);
  if (Page == 3) EditorRelease();
}

void TQo_ArmyForm::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  if (Page == 3) EditorMove({AX, AY});
  widgets::TQo_Form::MouseMove(Shift, AX, AY);
}

// The drawing order is the layering: stored cells, then the unfinished stroke over them, and the
// tip last so that nothing on the page covers it.
void TQo_ArmyForm::DrawEmblemPage(TPoint pointer) {
  const media::TDrawTarget target = base::Service<seams::MainForm>().MainSurface();
  const TPoint at = GetScreenPos();
  if (target.Usable()) {
    const TPoint mark = PaletteAt(Editor.CurrentColour);
    // 16 pixels are the 14-pixel hit box and one more on either side.
    TRect frame{mark.X - 1, mark.Y - 1, mark.X - 1 + 16, mark.Y - 1 + 16};
    media::DrawFrameRect16(target.Width, target.Height, target.Pixels, frame, kMarkColour, 2);
  }
  // The canvas is stored column by column: with a side of 24, cell (3, 2) is element 3 * 24 + 2 =
  // 74.
  for (int32_t x = 0; x < media::kEnsignSide; ++x)
    for (int32_t y = 0; y < media::kEnsignSide; ++y)
      DrawSwatch(Editor.Canvas[static_cast<std::size_t>(x * media::kEnsignSide + y)], CellAt(x, y));
  if (target.Usable()) {
    media::DrawEnsign(target, PreviewEmblem, at.X + kPreviewX, at.Y + kPreviewY);
    for (std::size_t i = 0; i < ThumbEmblems.size(); ++i)
      media::DrawEnsign(target, ThumbEmblems[i], at.X + kThumbX + kThumbPitch * static_cast<int32_t>(i),
                        at.Y + kThumbY);
  }
  // Stroke cells beyond the edge are dropped, since CellAt would place them over the rest of the
  // window.
  for (const TCanvasPoint& cell : Editor.StrokePreview())
    if (cell.X >= 0 && cell.X < media::kEnsignSide && cell.Y >= 0 && cell.Y < media::kEnsignSide)
      DrawSwatch(Editor.CurrentColour, CellAt(cell.X, cell.Y));
  for (std::size_t i = 0; i < TEnsignEditor::kThumbs; ++i) {
    const std::size_t k = Editor.FirstThumb + i;
    const int32_t left = at.X + kThumbX + kThumbPitch * static_cast<int32_t>(i);
    if (k >= Editor.EmblemList.size() || !Inside(pointer, left, at.Y + kThumbY, 24, 24)) continue;
    const std::string& name = Editor.EmblemNames[k];
    widgets::DrawTextTip(left + 60, at.Y + kThumbY, name, 0xFFFFFF, 0, 0);
    break;
  }
}

}  // namespace guild
