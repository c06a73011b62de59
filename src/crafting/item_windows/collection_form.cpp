/*
 * Runs the collection book: it keeps a list of NPC record indexes, pages through it ten at a time
 * and draws the details of the chosen entry. SetEntries supplies the list, the arrow buttons move
 * CurrentPage, and a click on a row turns page and row into SelectedEntry. Paint reads this state
 * on each pass to fill the row labels, the page numbers and the detail side. List positions are
 * 1-based and 0 stands for no entry, so lookups go through Entry. Names and values come from the
 * NPC table, while the player's CollectionBook decides whether a row shows its name.
 */
#include "crafting/item_windows/collection_form.h"

#include <string>

#include "actors/persons/human.h"
#include "base/service.h"
#include "crafting/crafting_context.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "seams/shell.h"
#include "widgets/buttons/button.h"
#include "widgets/pointer/pointer.h"
#include "widgets/text/editor.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace crafting {
namespace {

namespace NpcOff = gamedb::NpcOffset;

// The window picture is wider than high: its small close button, element
// panel and values lie right of x 367.
constexpr int32_t kCollectionFormW = 463, kCollectionFormH = 367;
constexpr int32_t kRowPitch = 24;
constexpr int32_t kDigitGlyphs = 11;
constexpr int32_t kSeparatorRow = 11;
constexpr uint8_t kFigureAction = 13;
constexpr uint8_t kHighlightAlpha = 80;

// The first form constructed registers itself here and its destructor clears the pointer, so
// CollectionForm() returns null outside that form's life.
TVX_CellectionForm* g_collectionForm = nullptr;

widgets::TQo_Editor* TextBox(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* box = new widgets::TQo_Editor(parent);
  box->SetPicture("", x, y, w, h, 0, 0, 0, 0, 0);
  // No picture: the pointer finds it by its rectangle.
  box->PixelHitTest = 0;
  box->Color = 0;
  box->ReadOnly = 1;
  return box;
}

struct TValueField {
  uint16_t Offset;
  uint8_t Bytes;
  int32_t X, Y;
};
// X and Y are offsets from the form's corner. Bytes picks the read in DrawDetail: 4 is read as
// signed, 2 and 1 as unsigned, so it has to match the width of the field at Offset.
constexpr TValueField kValues[] = {{NpcOff::Int38, 4, 244, 90},   {NpcOff::Int42, 4, 319, 90},
                                   {NpcOff::Word46, 2, 251, 109}, {NpcOff::Word48, 2, 251, 128},
                                   {NpcOff::Word50, 2, 251, 148}, {NpcOff::Word52, 2, 251, 168},
                                   {NpcOff::Word54, 2, 251, 186}, {NpcOff::Byte37, 1, 368, 68}};

}  // namespace

TVX_CellectionForm* CollectionForm() { return g_collectionForm; }

TVX_CellectionForm::TVX_CellectionForm() {
  Name = "TVX_CellectionForm";
  widgets::SetUpForm(
      *this, {.Picture = "Form_Cellection_1", .W = kCollectionFormW, .H = kCollectionFormH, .WholeRectangle = true},
      {150, 100});
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 202, 332, 56, 20);
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 413, 24, 18, 18);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  NextButton = widgets::PictureButton(this, "Btn_ArrowR_8", 144, 298, 21, 21);
  NextButton->OnClick = [this] { NextPage(); };
  PrevButton = widgets::PictureButton(this, "Btn_ArrowL_8", 69, 298, 21, 21);
  PrevButton->OnClick = [this] { PrevPage(); };
  Figure = std::make_unique<actors::THuman>(-2, widgets::PictureDatabase());
  // Index 0 is a hidden placeholder, so a row number 1..10 indexes RowLabels directly.
  RowLabels[0] = TextBox(this, 0, 0, 0, 0);
  RowLabels[0]->Visible = 0;
  for (int32_t i = 1; i <= kCollectionRows; ++i) {
    // Rows are 24 pixels apart: row 1 sits at y 54 and row 10 at y 270. HighlightRow works out its
    // bands separately, from y 55, so a layout change has to be made in both places.
    widgets::TQo_Editor* row = TextBox(this, 19, 30 + kRowPitch * i, 190, 22);
    row->Tag = i;
    row->OnClickTag = [this](int32_t tag) { RowClick(tag); };
    RowLabels[static_cast<size_t>(i)] = row;
  }
  NameBox = TextBox(this, 224, 69, 124, 22);
  ElementPanel = new widgets::TQo_panel(this);
  ElementPanel->SetPicture("", 403, 65, 25, 25, 0, 0, 0, 0, 0);
  ElementPanel->HoverHighlight = 0;
  if (!g_collectionForm) g_collectionForm = this;
}

TVX_CellectionForm::~TVX_CellectionForm() {
  if (g_collectionForm == this) g_collectionForm = nullptr;
}

// Serves as the bounds check for SelectedEntry and for the loop in Paint, either of which may hold
// a position past the end of the list.
uint16_t TVX_CellectionForm::Entry(int32_t n) const {
  return n >= 1 && n <= CollectionCount ? CollectionList[static_cast<size_t>(n - 1)] : 0;
}

void TVX_CellectionForm::SetEntries(const std::vector<uint16_t>& npcIndexes) {
  CollectionList = npcIndexes;
  CollectionCount = static_cast<int32_t>(CollectionList.size());
  // There is at least one page even for an empty list; 25 entries give 25 / 10 + 1 = 3 pages.
  PageCount = CollectionCount / kCollectionRows + 1;
}

void TVX_CellectionForm::ClearRowLabels() {
  for (int32_t i = 1; i <= kCollectionRows; ++i) RowLabels[static_cast<size_t>(i)]->Clear();
}

// Stays put on the last page. The labels are cleared because Paint stops at the last entry: with
// 25 entries, page 3 fills rows 1 to 5 and would leave the old names in rows 6 to 10.
void TVX_CellectionForm::NextPage() {
  if (CurrentPage + 1 <= PageCount) ++CurrentPage;
  ClearRowLabels();
}

void TVX_CellectionForm::PrevPage() {
  if (CurrentPage - 1 > 0) --CurrentPage;
  ClearRowLabels();
}

void TVX_CellectionForm::RowClick(int32_t row) {
  // Row 3 on page 2 gives (2 - 1) * 10 + 3 = 13. With only 12 entries that row is blank, and the
  // click drops the selection to 0.
  SelectedEntry = (CurrentPage - 1) * kCollectionRows + row;
  if (SelectedEntry > CollectionCount) SelectedEntry = 0;
}

void TVX_CellectionForm::HighlightRow() {
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  if (!mouse || !t.Usable()) return;
  const TPoint at = GetScreenPos();
  for (int32_t row = 1; row <= kCollectionRows; ++row) {
    // Each band is 20 high in a pitch of 24, so a pointer in the gap between two rows lights
    // neither.
    const int32_t x = at.X + 20, y = at.Y + 55 + kRowPitch * (row - 1);
    if (mouse->X >= x && mouse->X < x + 188 && mouse->Y >= y && mouse->Y < y + 20)
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, x, y, 188, 20,
                             media::MakeARGB(kHighlightAlpha, 255, 108, 1), false);
  }
}

void TVX_CellectionForm::DrawPageNumbers() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t strip = db ? db->GetPicIndex("Num_MainInfo") : -1;
  if (strip < 0) return;
  // The glyphs are stacked vertically, each an eleventh of the strip's height, with digit d in row
  // d.
  const int32_t gw = db->GetPicWidth(strip), gh = db->GetPicHeight(strip) / kDigitGlyphs;
  const TPoint at = GetScreenPos();
  const auto glyph = [&](int32_t row, int32_t x) {
    if ((row + 1) * gh > db->GetPicHeight(strip)) return;
    db->DrawClipped(strip, x, at.Y + 302, TRect{0, row * gh, gw, (row + 1) * gh}, 1, 0);
  };
  const std::string page = std::to_string(CurrentPage), pages = std::to_string(PageCount);
  // A two-digit page number starts one glyph further left, so its last digit stays at x 100 and
  // the separator does not move.
  int32_t x = at.X + (page.size() == 2 ? 100 - gw : 100);
  for (char c : page) glyph(c - '0', x), x += gw;
  // The separator lies below the strip's eleven rows: a strip of exactly
  // eleven leaves it blank.
  glyph(kSeparatorRow, x);
  x += gw;
  for (char c : pages) glyph(c - '0', x), x += gw;
}

// Runs again on each paint while an entry is chosen, reusing the one Figure: it is loaded with the
// NPC, placed and given its action before it is drawn.
void TVX_CellectionForm::DrawDetail(uint16_t record) {
  const gamedb::TGameTables* tables = CraftingTables();
  if (!tables) return;
  const gamedb::TTableFile& rows = tables->Npc.Rows();
  NameBox->SetText(rows.Text(record, NpcOff::Name));
  const TPoint at = GetScreenPos();
  Figure->SetNpcData(rows.U16(record, NpcOff::Id));
  Figure->ScreenX = at.X + 350;
  Figure->ScreenY = at.Y + 220;
  Figure->SetAction(kFigureAction);
  Figure->DrawFigure(actors::TDrawArgs{});
  const uint8_t element = rows.U8(record, NpcOff::Element);
  ElementPanel->SetPicture(element <= 4 ? "Icon_Element_" + std::to_string(element) + "_1" : std::string(),
                           ElementPanel->X, ElementPanel->Y, 25, 25, 0, 0, 0, 0, 0);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t strip = db ? db->GetPicIndex("Num_MainInfo") : -1;
  if (strip < 0) return;
  const int32_t gw = db->GetPicWidth(strip), gh = db->GetPicHeight(strip) / kDigitGlyphs;
  for (const TValueField& f : kValues) {
    const int64_t value = f.Bytes == 4   ? int64_t{rows.I32(record, f.Offset)}
                          : f.Bytes == 2 ? int64_t{rows.U16(record, f.Offset)}
                                         : int64_t{rows.U8(record, f.Offset)};
    int32_t x = at.X + f.X;
    for (char c : std::to_string(value)) {
      // The minus sign is the eleventh glyph, row 10, so -25 is drawn from rows 10, 2 and 5.
      const int32_t row = c == '-' ? kDigitGlyphs - 1 : c - '0';
      db->DrawClipped(strip, x, at.Y + f.Y, TRect{0, row * gh, gw, (row + 1) * gh}, 1, 0);
      x += gw;
    }
  }
}

void TVX_CellectionForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  HighlightRow();
  const gamedb::TGameTables* tables = CraftingTables();
  const player::TPlayer* me = CraftingPlayer();
  // Page 2 covers entries 11 to 20, and the last page ends at CollectionCount. The second loop
  // condition keeps n - first + 1 within 1..10, the valid label rows.
  const int32_t first = CurrentPage * kCollectionRows - (kCollectionRows - 1);
  const int32_t last = CurrentPage == PageCount ? CollectionCount : CurrentPage * kCollectionRows;
  for (int32_t n = first; n <= last && n < first + kCollectionRows; ++n) {
    widgets::TQo_Editor* label = RowLabels[static_cast<size_t>(n - first + 1)];
    const uint16_t record = Entry(n);
    const uint16_t key = tables && record ? tables->Npc.Rows().U16(record, NpcOff::Key) : 0;
    // The key is an index into CollectionBook, so the size check protects against a key beyond the
    // book. Key 0, also used when the table or entry is absent, counts as not collected.
    const bool collected = me && key >= 1 && key < me->CollectionBook.size() && me->CollectionBook[key] != 0;
    if (collected) {
      const std::string name = tables->Npc.Rows().Text(record, NpcOff::Name);
      if (label->Text != name) label->SetText(name);
    } else {
      label->Clear();
    }
  }
  DrawPageNumbers();
  const uint16_t chosen = Entry(SelectedEntry);
  if (SelectedEntry < 1 || chosen == 0) {
    // These two widgets keep their contents between paints, so what an earlier DrawDetail put
    // there is removed.
    NameBox->Clear();
    ElementPanel->PicIndex = -1;
    return;
  }
  DrawDetail(chosen);
}

}  // namespace crafting
