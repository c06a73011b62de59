// The community window's emblem sub-page: its layout, hit tests and upload
// rule over the shared emblem editor engine.
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "community/window/emotion_form.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "media/raster/fills.h"
#include "net/messages/community/organisation_messages.h"
#include "platform/files/files.h"
#include "player/local_player_seam.h"
#include "player/partners/pet_status_form.h"
#include "player/player.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace community {
namespace {

using media::TCanvasPoint;
using media::TEnsignEditor;

// Positions are relative to the form's top left corner; callers add GetScreenPos first. A 9-pixel
// cell on a 10-pixel pitch leaves a one-pixel grid line between cells.
constexpr int32_t kCanvasX = 48, kCanvasY = 145, kCellPitch = 10, kCellSide = 9;
// The side counts the grid lines too, so a press on a line still lands in a cell: offset 19
// divides to cell 1, the cell to its left or above it.
constexpr int32_t kCanvasSide = media::kEnsignSide * kCellPitch;
// The hit square is one pixel smaller than the pitch, which leaves a dead line between
// neighbouring swatches.
constexpr int32_t kPaletteX = 105, kPaletteY = 422, kSwatchPitch = 15, kSwatchHit = 14;
constexpr int32_t kStripX = 67, kStripY = 83, kStripPitch = 28;
constexpr int32_t kPreviewX = 253, kPreviewY = 83;
constexpr TColor kFrameColour = 0x00FFFF;  // yellow
constexpr const char* kSwatches = "icon_mixpaints_1";
constexpr const char* kOwnEmblemName = "本組織徽";
constexpr const char* kSampleFile = "user\\MySample.ens";

// Right and bottom edges are excluded, so adjoining areas never both claim a pixel, and dividing
// an accepted canvas offset by the cell pitch stays below kEnsignSide.
bool Inside(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h) {
  return px >= x && px < x + w && py >= y && py < y + h;
}

platform::FileSystem* EmotionEmblemFiles() { return base::Service<seams::RoadShell>().Files(); }

using widgets::Notice;

// Gives -1 when there is no picture database, so a caller that has seen a result of 0 or more may
// use the database pointer without testing it again.
int32_t Picture(const char* name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return db ? db->GetPicIndex(name) : -1;
}

void DrawWhole(const char* name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // Picture must be tested before db is used: a null database comes back as -1 and the draw is
  // skipped.
  const int32_t pic = Picture(name);
  if (pic >= 0) db->DrawClipped(pic, x, y, TRect{0, 0, db->GetPicWidth(pic), db->GetPicHeight(pic)}, 1, 0);
}

// The 9 x 9 swatch of a colour in the palette picture.
TRect Swatch(uint8_t colour) {
  // The palette has eight colours to a row. Colour 10 is column 2, row 1, which gives left 34, top
  // 19, right 43 and bottom 28 inside the picture.
  const int32_t left = 4 + kSwatchPitch * (colour % 8), top = 4 + kSwatchPitch * (colour / 8);
  return {left, top, left + kCellSide, top + kCellSide};
}

}  // namespace

void TQo_EmotiomForm::BuildEmblemPage() {
  // Every button made here is also recorded in EmblemWidgets, so the sub-page's widgets can be
  // handled as one group.
  const auto button = [this](const char* picture, int32_t x, int32_t y, int32_t w, int32_t h,
                             widgets::TNotifyEvent click) {
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, picture, x, y, w, h);
    b->OnClick = std::move(click);
    EmblemWidgets.push_back(b);
    return b;
  };
  using T = TEnsignEditor::TTool;
  const auto tool = [&](const char* picture, int32_t x, T t) {
    // The enum value is the index into ToolButtons, so ToolButtons needs a slot for each TTool
    // value used below. SelectTool relies on the same numbering.
    ToolButtons[static_cast<size_t>(t)] = button(picture, x, 394, 33, 26, [this, t] { SelectTool(t); });
  };
  tool("Btn_drawpoint_1", 37, T::Pen);
  tool("Btn_drawLine_1", 70, T::Line);
  tool("Btn_drawsquare_1", 103, T::Rect);
  tool("Btn_darwcircle_1", 136, T::Ellipse);
  tool("btn_fillColor_1", 169, T::Fill);
  button("Btn_Updo_1", 202, 394, 33, 26, [this] { UndoEmblem(); });
  button("Btn_ReDo_1", 235, 394, 33, 26, [this] { RedoEmblem(); });
  button("Btn_Delete_2", 268, 394, 33, 26, [this] { ClearEmblem(); });
  button("Btn_readFile_1", 52, 113, 33, 26, [this] { ReloadEmblemTemplates(); });
  button("Btn_saveFile_1", 92, 113, 33, 26, [this] { SaveEmblemTemplate(); });
  // Kept in a member of its own besides the group list, so other methods can reach this one
  // button.
  UploadButton = button("Btn_UpLoad_1", 250, 113, 33, 26, [this] { UploadEmblem(); });
  button("Btn_ArrowL_1", 40, 81, 17, 27, [this] { ScrollTemplatesLeft(); });
  button("Btn_ArrowR_1", 215, 81, 17, 27, [this] { ScrollTemplatesRight(); });
  // A picture frame only, with an empty click handler. It sits one pixel up and left of the
  // preview emblem at kPreviewX, kPreviewY.
  button("icon_portentFram_1", 252, 82, 28, 28, {});
  // Must come last: SelectTool writes through every ToolButtons entry, so all the tool buttons
  // have to exist by now.
  ResetEmblemEditor();
}

void TQo_EmotiomForm::ResetEmblemEditor() {
  Emblem.Reset();
  // Goes through SelectTool instead of setting the tool directly, so the pressed button agrees
  // with the editor's tool after a reset.
  SelectTool(TEnsignEditor::TTool::Pen);
}

// The group's look: the chosen tool pressed, the others raised.
void TQo_EmotiomForm::SelectTool(media::TEnsignEditor::TTool tool) {
  Emblem.Tool = tool;
  // Held down, not toggled: the click's own toggle would undo the mark.
  for (size_t t = 0; t < ToolButtons.size(); ++t) ToolButtons[t]->HeldDown = t == static_cast<size_t>(tool) ? 1 : 0;
}

void TQo_EmotiomForm::UndoEmblem() { Emblem.Undo(); }
void TQo_EmotiomForm::RedoEmblem() { Emblem.Redo(); }
void TQo_EmotiomForm::ClearEmblem() { Emblem.ClearCanvas(); }

// The strip keeps its offset over a reload. A listed file that cannot be
// read (gone since the listing, or cut short) is left out, so every
// template shown has its name.
void TQo_EmotiomForm::LoadEmblemTemplates() {
  // The thumbnails and their packed copies are parallel lists and are emptied together; index k
  // must mean the same template in both.
  Emblem.ClearList();
  PackedTemplates.clear();
  // The organisation's own emblem is added before the files, so it takes the first place in the
  // strip when there is one. An EmblemIndex of -1 means no emblem to look up.
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->EmblemIndex != -1)
    if (const media::TEnsign* own = base::Service<seams::Guild>().OrgEmblem(me->EmblemIndex))
      Emblem.AddThumbnail(*own, base::Big5Text(kOwnEmblemName));
  platform::FileSystem* files = EmotionEmblemFiles();
  // This return skips PackTemplates although the own emblem may already be listed.
  // RenderTemplateStrip notices the differing sizes and packs then.
  if (!files || !files->DirExists("user")) return;
  // The names carry no folder or extension; both are put back to open the file, and the bare name
  // becomes the tip text.
  for (const std::string& name : media::EnsignTemplateNames(files->List("user"))) {
    media::TEnsign emblem;
    if (media::LoadEnsignFile(*files, "user\\" + name + ".ens", emblem)) Emblem.AddThumbnail(emblem, name);
  }
  PackTemplates();
}

// The strip draws packed emblems every frame: they are packed once a load.
void TQo_EmotiomForm::PackTemplates() {
  // Sized to match EmblemList before packing, since PackCanvas writes into an existing element.
  PackedTemplates.assign(Emblem.EmblemList.size(), media::TEnsign{});
  for (size_t k = 0; k < Emblem.EmblemList.size(); ++k) media::PackCanvas(Emblem.EmblemList[k], PackedTemplates[k]);
}

void TQo_EmotiomForm::ReloadEmblemTemplates() {
  LoadEmblemTemplates();
  Notice("組織徽範本載入", 3000);
}

void TQo_EmotiomForm::SaveEmblemTemplate() {
  if (platform::FileSystem* files = EmotionEmblemFiles()) {
    // The folder may not exist before the first save, and the sample is written inside it.
    if (!files->DirExists("user")) files->MakeDir("user");
    // Every save goes to the same fixed file name, so the strip holds one sample rather than a
    // series.
    media::SaveEnsignFile(*files, kSampleFile, Emblem.Packed());
  }
  // Reads the folder again so that the strip reflects the saved sample.
  LoadEmblemTemplates();
  Notice("組織徽範本儲存", 3000);
}

void TQo_EmotiomForm::UploadEmblem() {
  // The right is tested before anything is packed or sent; without it the player gets only the
  // notice.
  if (!OwnRight(5)) return Notice("你沒有足夠的權限更改組織徽", 3000);
  const media::TEnsign packed = Emblem.Packed();
  // Built from an iterator range, not a C string, so zero bytes within the emblem do not cut it
  // short.
  net::SendEmblem(std::string(packed.begin(), packed.end()));
  Notice("組織徽上傳", 3000);
}

void TQo_EmotiomForm::ScrollTemplatesLeft() {
  // Stops at the first template; going below zero would make the strip's index meaningless.
  if (Emblem.FirstThumb > 0) --Emblem.FirstThumb;
}

void TQo_EmotiomForm::ScrollTemplatesRight() {
  // Signed on purpose: an empty list gives -1 here, where an unsigned count would wrap to a huge
  // number and let the strip scroll.
  const int32_t last = static_cast<int32_t>(Emblem.EmblemList.size()) - 1;
  if (last - 1 >= static_cast<int32_t>(Emblem.FirstThumb + TEnsignEditor::kThumbs)) ++Emblem.FirstThumb;
}

void TQo_EmotiomForm::PaintEmblemPage() {
  // The test for a nonzero own id keeps a player with no id from matching an officer entry that is
  // also 0.
  const bool leader = [] {
    const uint32_t own = player::LocalPlayerId();
    return own != 0 && base::Service<seams::Guild>().Roster().Officers[1] == own;
  }();
  // Each button has a grey twin, and exactly one of the two is visible. The holder of officer
  // entry 1 gets the grey exit picture.
  ExitButton->Visible = leader ? 0 : 1;
  ExitGrey->Visible = leader ? 1 : 0;
  const bool invite = OwnRight(2);
  InviteButton->Visible = invite ? 1 : 0;
  InviteGrey->Visible = invite ? 0 : 1;
  // The button states above are set even with an empty roster; only the backdrop is left out.
  if (base::Service<seams::Guild>().Roster().MemberCount <= 0) return;
  const TPoint at = GetScreenPos();
  // Only the backdrops are painted here. The cells, colour frame, preview and strip come from
  // EmblemFrameWork. This picture starts 4 pixels up and left of the canvas origin, which leaves
  // room for its border.
  DrawWhole("Icon_drafting_1", at.X + 44, at.Y + 141);
  DrawWhole("Icon_mixpaints_1", at.X + kPaletteX, at.Y + kPaletteY);
}

void TQo_EmotiomForm::DrawColourFrame() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // The frame is written straight into the draw target's pixels, so the target has to be usable
  // first.
  if (!db || !db->DXDraw.Usable()) return;
  const TPoint at = GetScreenPos();
  const uint8_t c = Emblem.CurrentColour;
  // Starts one pixel outside the swatch that Swatch returns: for colour 10 the frame begins at 33,
  // 18 within the palette and the swatch at 34, 19.
  const int32_t x = at.X + kPaletteX + 3 + kSwatchPitch * (c % 8), y = at.Y + kPaletteY + 3 + kSwatchPitch * (c / 8);
  TRect frame{x, y, x + 16, y + 16};
  const media::TDrawTarget& t = db->DXDraw;
  media::DrawFrameRect16(t.Width, t.Height, t.Pixels, frame, kFrameColour, 2);
}

void TQo_EmotiomForm::DrawEmblemCanvas() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t pic = Picture(kSwatches);
  // Also covers a missing database, so db may be used freely below.
  if (pic < 0) return;
  const TPoint at = GetScreenPos();
  // The canvas is stored column by column: cell x, y is at x * kEnsignSide + y. Swapping the two
  // would show the emblem mirrored about its diagonal.
  for (int32_t x = 0; x < media::kEnsignSide; ++x)
    for (int32_t y = 0; y < media::kEnsignSide; ++y)
      db->DrawClipped(pic, at.X + kCanvasX + kCellPitch * x, at.Y + kCanvasY + kCellPitch * y,
                      Swatch(Emblem.Canvas[static_cast<size_t>(x * media::kEnsignSide + y)]), 1, 0);
  // The unfinished stroke is drawn over the stored cells in the current colour, without being
  // written to Canvas.
  const TRect stroke = Swatch(Emblem.CurrentColour);
  // Preview cells outside the canvas are skipped, or they would be painted over the rest of the
  // window.
  for (const TCanvasPoint& cell : Emblem.StrokePreview())
    if (cell.X >= 0 && cell.X < media::kEnsignSide && cell.Y >= 0 && cell.Y < media::kEnsignSide)
      db->DrawClipped(pic, at.X + kCanvasX + kCellPitch * cell.X, at.Y + kCanvasY + kCellPitch * cell.Y, stroke, 1, 0);
}

void TQo_EmotiomForm::DrawEmblemPreview() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TPoint at = GetScreenPos();
  // Packed from the canvas on each call, so the small preview follows every edit without a change
  // flag.
  media::DrawEnsign(db->DXDraw, Emblem.Packed(), at.X + kPreviewX, at.Y + kPreviewY);
}

void TQo_EmotiomForm::RenderTemplateStrip() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  const TPoint at = GetScreenPos();
  // Catches only a change in the number of templates. Code that replaces one template by another
  // must call PackTemplates itself.
  if (PackedTemplates.size() != Emblem.EmblemList.size()) PackTemplates();
  for (size_t i = 0; i < TEnsignEditor::kThumbs; ++i) {
    const size_t k = Emblem.FirstThumb + i;
    // The offset survives a reload, so it may point past a list that has become shorter; the strip
    // then draws fewer places or none.
    if (k >= PackedTemplates.size()) break;
    media::DrawEnsign(db->DXDraw, PackedTemplates[k], at.X + kStripX + kStripPitch * static_cast<int32_t>(i),
                      at.Y + kStripY);
  }
}

void TQo_EmotiomForm::EmblemFrameWork() {
  DrawColourFrame();
  DrawEmblemCanvas();
  DrawEmblemPreview();
  RenderTemplateStrip();
  // Drawing needs no input device; only the tip below does.
  if (!Handler || !Handler->Device) return;
  const TPoint at = GetScreenPos();
  const int32_t px = Handler->Device->MouseX, py = Handler->Device->MouseY;
  for (size_t i = 0; i < TEnsignEditor::kThumbs; ++i) {
    const size_t k = Emblem.FirstThumb + i;
    const int32_t left = at.X + kStripX + kStripPitch * static_cast<int32_t>(i), top = at.Y + kStripY;
    // Tests the names as well, because the tip reads EmblemNames at the same index.
    if (k >= Emblem.EmblemList.size() || k >= Emblem.EmblemNames.size()) break;
    if (!Inside(px, py, left, top, media::kEnsignSide, media::kEnsignSide)) continue;
    // Drawn after everything else so the strip cannot cover it. At most one tip is shown, as the
    // hit areas do not share a pointer position once a match ends the loop.
    widgets::DrawTextTip(left + 60, top, Emblem.EmblemNames[k], 0xFF0000, 0xF98B3D, 0xFFFFFF);
    break;
  }
}

// Tries the template strip, then the palette, then the canvas, and stops at the first hit.
void TQo_EmotiomForm::EmblemMouseDown(int32_t px, int32_t py) {
  const TPoint at = GetScreenPos();
  for (size_t i = 0; i < TEnsignEditor::kThumbs; ++i) {
    const size_t k = Emblem.FirstThumb + i;
    if (k >= Emblem.EmblemList.size()) break;
    if (!Inside(px, py, at.X + kStripX + kStripPitch * static_cast<int32_t>(i), at.Y + kStripY, media::kEnsignSide,
                media::kEnsignSide))
      continue;
    return Emblem.PickThumbnail(k);
  }
  for (int32_t c = 0; c < 16; ++c) {
    const TRect swatch = Swatch(static_cast<uint8_t>(c));
    // Colour 0 answers to offsets 4 to 17 and colour 1 starts at 19, so offset 18 picks nothing.
    if (Inside(px, py, at.X + kPaletteX + swatch.Left, at.Y + kPaletteY + swatch.Top, kSwatchHit, kSwatchHit)) {
      Emblem.CurrentColour = static_cast<uint8_t>(c);
      return;
    }
  }
  if (!Inside(px, py, at.X + kCanvasX, at.Y + kCanvasY, kCanvasSide, kCanvasSide)) return;
  // Turns a screen position into a cell: 77 pixels right of the form's edge is (77 - 48) / 10,
  // column 2. The test above rules out negative offsets, which would round towards zero into cell
  // 0.
  Emblem.Press({(px - at.X - kCanvasX) / kCellPitch, (py - at.Y - kCanvasY) / kCellPitch});
}

void TQo_EmotiomForm::EmblemMouseMove(int32_t px, int32_t py) {
  const TPoint at = GetScreenPos();
  if (Inside(px, py, at.X + kCanvasX, at.Y + kCanvasY, kCanvasSide, kCanvasSide)) {
    // Cleared so that a drag on the canvas draws and is not taken as dragging the window.
    Dragging = 0;
    if (Emblem.Drawing) Emblem.Move({(px - at.X - kCanvasX) / kCellPitch, (py - at.Y - kCanvasY) / kCellPitch});
    return;
  }
  // Called for every move outside the canvas, whether or not a stroke is under way.
  Emblem.Leave();
  // The strip and palette also cancel dragging. The palette area is 120 by 30, eight columns and
  // two rows of 15-pixel swatches.
  if (Inside(px, py, at.X + kStripX - 4, at.Y + kStripY - 4, 140, 28) ||
      Inside(px, py, at.X + kPaletteX, at.Y + kPaletteY, 120, 30))
    Dragging = 0;
}

void TQo_EmotiomForm::EmblemMouseUp() { Emblem.Release(); }

void TQo_EmotiomForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseDown(Shift, AX, AY);
  if (player::KP_PetStatusForm* pet = player::PetStatusForm(); pet && pet->Visible) pet->Hide();
  // The editor's mouse input counts only while the organisation tab shows sub-page 3; the other
  // pages share this form.
  if (OrgTabShown && OrgSubPage == 3) EmblemMouseDown(AX, AY);
}

void TQo_EmotiomForm::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseUp(Shift, AX, AY);
  // Passed on wherever the pointer is, so a button let go outside the canvas still reaches the
  // editor.
  if (OrgTabShown && OrgSubPage == 3) EmblemMouseUp();
}

void TQo_EmotiomForm::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  // Runs before the base class, unlike the press and release handlers, so the base move already
  // sees Dragging cleared.
  if (OrgTabShown && OrgSubPage == 3) EmblemMouseMove(AX, AY);
  widgets::TQo_FixedForm::MouseMove(Shift, AX, AY);
}

}  // namespace community
