/*
 * Shows the recipe behind one blueprint item: the finished product, up to five materials and their
 * counts. The constructor makes the panels and buttons, but nearly all placement happens in Paint,
 * which starts again from BlueprintItem each time. Paint looks up the recipe, counts the
 * materials, picks a layout by that count, lets PlaceItem set each item's picture and rectangle,
 * and writes the labels last because some of them are positioned from those rectangles.
 */
#include "crafting/item_windows/blueprint_form.h"

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "crafting/crafting_context.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

namespace CompoundOff = gamedb::CompoundOffset;

// Both the size the form is built with and the layout for three or more materials.
constexpr int32_t kBlueprintFormW = 619, kBlueprintFormH = 405;
// Pixels per item cell: an item of 2 by 3 cells takes 68 by 102.
constexpr int32_t kCell = 34;
// Subtracted from the product id to name the title picture: 48012 gives "icon_blueprint12_1".
constexpr uint16_t kBlueprintBase = 48000;
constexpr TColor kLabelColour = 0x1594FF;

// The first form made; a later one does not replace it, and it is null again once that form is
// destroyed.
TVX_blueprintForm* g_blueprintForm = nullptr;

struct TLayout {
  const char* Picture;
  int32_t W, H;
};

void Label(TPoint window, int32_t x, int32_t y, const std::string& big5) {
  media::TextWriter.TextOut(window.X + x, window.Y + y, 0, kLabelColour, 0, 200, 16, big5, nullptr, 0, 0);
}

// A label centred on a column by its byte length.
void CentredLabel(TPoint window, int32_t column, int32_t y, const std::string& big5) {
  // Half the bytes at 9 pixels each, with the halving rounded down: 11 bytes on column 315 start
  // at 315 - 45 = 270.
  Label(window, column - static_cast<int32_t>(big5.size()) / 2 * 9, y, big5);
}

}  // namespace

TVX_blueprintForm* BlueprintForm() { return g_blueprintForm; }

TBlueprintImage::TBlueprintImage(widgets::TQo_GrBasic* parent) : widgets::TQo_GrBasic(parent) {
  PixelHitTest = 0;
  SetPicture("", 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void TBlueprintImage::Paint() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // An item without cells has a zero-sized panel, and PlaceItem sets index -1 when there is no
  // items owner; both end here.
  if (PicIndex < 0 || !db || W <= 0 || H <= 0) return;
  const TPoint at = GetScreenPos();
  db->DrawClipped(PicIndex, at.X, at.Y, TRect{0, 0, W, H}, 1, 0);
}

// Centres an item in a square of 5 by 5 cells, 170 pixels a side. For a width of 2 the offset is
// 30 * 34 / 20 = 51, and 51 + 68 + 51 = 170. Over 5 cells the offset turns negative and the item
// sticks out evenly on both sides.
TPoint TVX_blueprintForm::ItemCorner(TPoint box, int32_t w, int32_t h) {
  return {box.X + (50 - 10 * w) * kCell / 20, box.Y + (50 - 10 * h) * kCell / 20};
}

TVX_blueprintForm::TVX_blueprintForm() {
  Name = "TVX_blueprintForm";
  widgets::SetUpForm(
      *this, {.Picture = "Form_blueprint_1", .W = kBlueprintFormW, .H = kBlueprintFormH, .WholeRectangle = true},
      {150, 100});
  TitlePanel = new TBlueprintImage(this);
  TitlePanel->SetPos(1, 11);
  TitlePanel->SetSize(121, 22);
  // Slots run from 1 to 5 to match the recipe table's material numbers; element 0 stays unused.
  for (int32_t k = 1; k <= 5; ++k) Materials[static_cast<size_t>(k)] = new TBlueprintImage(this);
  ProductPanel = new TBlueprintImage(this);
  CloseButton = widgets::PictureButton(this, "Btn_Close_3", 295, 365, 34, 18);
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_2", 585, 15, 13, 13);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  if (!g_blueprintForm) g_blueprintForm = this;
}

TVX_blueprintForm::~TVX_blueprintForm() {
  // A second form must not clear the pointer to the first.
  if (g_blueprintForm == this) g_blueprintForm = nullptr;
}

// Returns the size in cells, not pixels; Paint needs it for the label of the two-material layout.
TPoint TVX_blueprintForm::PlaceItem(TBlueprintImage& panel, uint16_t itemId, TPoint box) {
  const gamedb::TGameTables* tables = CraftingTables();
  const items::TItems* items = items::CurrentItems();
  // Record 0 stands for no such item or no tables, so a nonzero record also proves that tables can
  // be read below.
  const uint16_t record = tables ? tables->Item.IndexOf(itemId) : 0;
  // The record's own cell counts: an item of 0 cells gets an empty box.
  const int32_t w = record ? tables->Item.Rows().U8(record, gamedb::ItemOffset::Width) : 0;
  const int32_t h = record ? tables->Item.Rows().U8(record, gamedb::ItemOffset::Height) : 0;
  const TPoint at = ItemCorner(box, w, h);
  panel.PicIndex = items ? items->Catalog().Icon(itemId, true) : -1;
  panel.SetPos(at.X, at.Y);
  panel.SetSize(kCell * w, kCell * h);
  return {w, h};
}

void TVX_blueprintForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const gamedb::TGameTables* tables = CraftingTables();
  if (!tables) return;
  const gamedb::TFCompound2& formulas = tables->Compound2;
  // This one number is used three ways: as the key for the recipe row, in the title picture's name
  // and as the item id of the product panel.
  const uint16_t product = formulas.FormulaOfKeyItem(static_cast<uint16_t>(BlueprintItem));
  const uint16_t row = formulas.FindRow(product, 0);
  const std::string title = "icon_blueprint" + std::to_string(int32_t{product} - kBlueprintBase) + "_1";
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) TitlePanel->PicIndex = db->GetPicIndex(title);
  std::array<uint16_t, 6> ids{};
  std::array<uint8_t, 6> counts{};
  int32_t n = 0;
  for (int32_t k = 1; k <= 5; ++k) {
    ids[static_cast<size_t>(k)] = formulas.Rows().U16(row, CompoundOff::MaterialItem(k));
    counts[static_cast<size_t>(k)] = formulas.Rows().U8(row, CompoundOff::MaterialCount(k));
    // Set afresh on each paint, which also brings back a panel that the placement loop below had
    // hidden.
    Materials[static_cast<size_t>(k)]->Visible = ids[static_cast<size_t>(k)] > 0 ? 1 : 0;
    // Counts filled slots, not the highest one: with slots 1 and 3 filled n is 2, and slot 3 then
    // has no box.
    if (ids[static_cast<size_t>(k)] > 0) ++n;
  }
  if (n == 0) return;
  const TLayout layout = n == 1   ? TLayout{"Form_blueprint_3", 316, 378}
                         : n == 2 ? TLayout{"Form_blueprint_2", 471, 378}
                                  : TLayout{"Form_blueprint_1", kBlueprintFormW, kBlueprintFormH};
  SetPicture(layout.Picture, X, Y, layout.W, layout.H, 0, 0, 0, layout.W, layout.H);
  // Taken after SetPicture, since the two smaller layouts derive their positions from the new
  // size.
  const int32_t w = W, h = H;
  TPoint productBox, close, smallClose;
  std::vector<TPoint> boxes;
  if (n >= 3) {
    productBox = n == 4 ? TPoint{160, 15} : TPoint{230, 15};
    // In slot order: below in the middle, left, right, then top right and top left. With four
    // materials the product moves left to make room for the fourth, and the fifth box is dropped.
    boxes = {{230, 195}, {60, 195}, {400, 195}, n == 4 ? TPoint{365, 15} : TPoint{400, 15}, {60, 15}};
    if (n == 4) boxes.pop_back();
    close = {295, 365};
    smallClose = {585, 15};
  } else {
    // The division comes first and rounds down: a height of 378 gives 23 for the product and 23 *
    // 6 = 138 for the materials, not 141.
    productBox = {w / 4, h / 16};
    boxes = n == 2 ? std::vector<TPoint>{{w / 6, h / 16 * 6}, {w / 2, h / 16 * 6}}
                   : std::vector<TPoint>{{w / 4, h / 16 * 6}};
    // 17 is half the button's width of 34, which centres it.
    close = {w / 2 - 17, h / 8 * 7};
    smallClose = {w - 35, 15};
  }
  CloseButton->SetPos(close.X, close.Y);
  SmallCloseButton->SetPos(smallClose.X, smallClose.Y);
  const TPoint productCells = PlaceItem(*ProductPanel, product, productBox);
  TPoint firstCells{};
  for (int32_t k = 1; k <= 5; ++k) {
    TBlueprintImage& panel = *Materials[static_cast<size_t>(k)];
    if (!panel.Visible) continue;
    // A material past the layout's boxes has no place to show.
    if (k > static_cast<int32_t>(boxes.size())) {
      panel.Visible = 0;
      continue;
    }
    const TPoint cells = PlaceItem(panel, ids[static_cast<size_t>(k)], boxes[static_cast<size_t>(k - 1)]);
    if (k == 1) firstCells = cells;
  }
  const TPoint at = GetScreenPos();
  const std::string finished = base::Big5Text("完成圖");
  // The text is six bytes in Big5, so 27 is half its width by the measure CentredLabel uses.
  if (n == 3 || n == 5) Label(at, w / 2 - 27, 180, finished);
  if (n == 4) Label(at, ProductPanel->X, 180, finished);
  // Needs PlaceItem to have run for material 1. If that item is 2 cells wide, x is 78 + 54 + 51 =
  // 183 in a window 471 wide; y is the material's top less half the product's pixel height, plus
  // 10.
  if (n == 2)
    Label(at, w / 6 + 54 + (50 - 10 * firstCells.X) * kCell / 20, Materials[1]->Y - 17 * productCells.Y + 10, finished);
  if (n == 1) Label(at, w / 2 - 27, ProductPanel->Y + ProductPanel->H + 10, finished);
  std::vector<TPoint> columns;
  if (n >= 3)
    columns = {{315, 335}, {145, 335}, {485, 335}, n == 4 ? TPoint{450, 180} : TPoint{485, 180}, {145, 180}};
  else if (n == 2)
    columns = {{w / 3, h / 8 * 6 - 30}, {w / 3 * 2, h / 8 * 6 - 30}};
  else
    columns = {{w / 2, h / 8 * 6 - 30}};
  for (int32_t k = 1; k <= 5 && k <= static_cast<int32_t>(columns.size()); ++k) {
    const uint8_t count = counts[static_cast<size_t>(k)];
    // A material with count 0 keeps its picture but gets no text.
    if (!Materials[static_cast<size_t>(k)]->Visible || count == 0) continue;
    const std::string text = tables->Item.NameOf(ids[static_cast<size_t>(k)]) + " x " + std::to_string(count);
    CentredLabel(at, columns[static_cast<size_t>(k - 1)].X, columns[static_cast<size_t>(k - 1)].Y, text);
  }
}

}  // namespace crafting
