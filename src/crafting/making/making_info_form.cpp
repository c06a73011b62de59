/*
 * Shows what one recipe needs and starts its making. ShowRecipe takes a row of the Compound2 table
 * and builds the material lines. While the window is visible, FramePass runs CheckMaterials, which
 * compares the recipe with the bag and the home furniture and refreshes the line counts, the
 * Lacking amounts and the request tail. OkClick runs the same check once more before it sends head
 * and tail, and AcquireClick works from the Lacking amounts. The receiver registered at the end
 * prints purchase results as chat lines and needs no open window.
 */
#include "crafting/making/making_info_form.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "crafting/crafting_context.h"
#include "crafting/making/making_form.h"
#include "crafting/making/npc_make_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/scenes/building_table.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/carried_items.h"
#include "items/bag/thing_manage.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/items/crafting_messages.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/housing.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

namespace CompoundOff = gamedb::CompoundOffset;

constexpr int32_t kFormW = 314, kFormH = 440;
constexpr int32_t kLineHeight = 34;
constexpr TColor kMakingInfoFormWhite = 0xFFFFFF, kBlack = 0;
// The kind byte that routes an 88/30 message to RevAcquireResult; other kinds go to PurchaseLine.
constexpr uint8_t kAcquireKind = 4;

// Set at the end of the constructor and cleared by the destructor, so callers of MakeThingInfoForm
// must expect null.
TWy_MakeThingInfoForm* g_form = nullptr;

using widgets::Notice;

// The item classes that can be bought through the acquire button: 31, 33 to 38 and 51.
// CheckMaterials uses this test to show the button and AcquireClick to pick what is bought, so
// both must keep to the same rule.
bool BasicResource(const gamedb::TFItem& items, uint16_t id) {
  const uint8_t c = items.ClassOf(id);
  return c == 31 || (c >= 33 && c <= 38) || c == 51;
}

// Pads on the left to three characters, so 7 becomes two spaces and "7"; a number with more digits
// is kept whole.
std::string ThreeWide(int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%3s", std::to_string(n).c_str());
  return text;
}

widgets::TImgListTextCell TextCell(const std::string& big5, int32_t x, int32_t w) {
  widgets::TImgListTextCell c;
  c.Text = big5;
  c.OffsetX = x;
  c.Width = w;
  c.Height = 30;
  c.Colour = kMakingInfoFormWhite;
  return c;
}

// The picture and its area get the same size, so the cell has no margin around the picture.
widgets::TImgListPicCell PicCell(int32_t picture, int32_t x, int32_t w, int32_t h) {
  widgets::TImgListPicCell c;
  c.Picture = picture;
  c.OffsetX = x;
  c.PicWidth = c.AreaWidth = w;
  c.PicHeight = c.AreaHeight = h;
  return c;
}

void TextAt(int32_t x, int32_t y, const std::string& big5) {
  media::TextWriter.TextOut(x, y, 0, kMakingInfoFormWhite, 0, 400, 16, big5, nullptr, 0, 0);
}

// Falls back to id 0 when there is no player, so chat lines can still be added.
int32_t OwnId() {
  const player::TPlayer* me = CraftingPlayer();
  return me ? me->Id : 0;
}

// The 88/30 line of kinds 1..3: a building's or an item's name from the tables.
void PurchaseLine(const net::BodyReader& body) {
  // The name stays empty for kind 3 and when the tables are absent; the chat line is added only if
  // InstantPurchaseLine returns one.
  const net::InstantPurchase purchase = net::InstantPurchase::Decode(body);
  const gamedb::TGameTables* tables = CraftingTables();
  const std::string name = !tables              ? std::string()
                           : purchase.Kind == 1 ? tables->Building.NameOf(purchase.Id)
                           : purchase.Kind == 2 ? tables->Item.NameOf(purchase.Id)
                                                : std::string();
  if (std::optional<std::string> line = net::InstantPurchaseLine(purchase, name))
    chat::AddTalkLine(OwnId(), *line, 0, 255);
}

}  // namespace

TWy_MakeThingInfoForm* MakeThingInfoForm() { return g_form; }

TWy_MakeThingInfoForm::TWy_MakeThingInfoForm() {
  Name = "TWy_MakeThingInfoForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_MakeThingInfo_1", .W = kFormW, .H = kFormH});
  OkButton = widgets::PictureButton(this, "Btn_Ok_1", kFormW / 2 - 87, 411, 88, 25);
  OkButton->OnClick = [this] { OkClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", kFormW / 2 + 5, 411, 88, 25);
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 292, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  Materials = new widgets::TWy_ImgListItem(this);
  Materials->SetBounds(25, 99, 270, 302);
  Materials->SetRowHeight(kLineHeight);
  Materials->HighlightColour = 0xF0CAA6;
  Materials->SetMarkPicture("Icon_BlueNet32x32_1");
  EnoughPicture = widgets::LoadedPicture("Icon_Enough_1");
  LackPicture = widgets::LoadedPicture("Icon_Lack_1");
  GridPicture = widgets::LoadedPicture("Icon_MakeThingInfo_Grid_1");
  PlusPicture = widgets::LoadedPicture("Icon_MakeThingInfo_Plus_1");
  QuantityEdit = widgets::PlainEditor(this, 90, 387, 24, 14, kBlack);
  QuantityEdit->SetAlignment(2);
  // Two characters keep the typed quantity at 99 or below.
  QuantityEdit->SetMaxLength(2);
  QuantityEdit->SetInputKind(1);
  QuantityEdit->SetText("1");
  QuantityPicture1 = widgets::LoadedPicture("Icon_MakeThingInfo_MakeQuant_1");
  QuantityPicture2 = widgets::LoadedPicture("Icon_MakeThingInfo_MakeQuant_2");
  AcquireButton = widgets::PictureButton(this, "Icon_Acquire", 220, 44, 74, 21);
  AcquireButton->OnClick = [this] { AcquireClick(); };
  AcquireButton->SetVisible(false);
  g_form = this;
}

TWy_MakeThingInfoForm::~TWy_MakeThingInfoForm() {
  // Clears the pointer only if it still names this window, so destroying an older instance does
  // not drop a newer one.
  if (g_form == this) g_form = nullptr;
}

// Drops the tail and the owned amounts of the last showing; the material lines stay, and the next
// FramePass fills the amounts in again.
void TWy_MakeThingInfoForm::Show() {
  RequestTail.clear();
  Owned.fill(0);
  widgets::TQo_FixedForm::Show();
}

void TWy_MakeThingInfoForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  if (TFNPC_MakeForm* partners = NpcMakeForm(); partners && partners->Visible) partners->Hide();
}

// The whole text must be a number: "12" gives 12, while an empty text or "1a" gives 0. OkClick
// refuses a quantity of 0.
int32_t TWy_MakeThingInfoForm::Quantity() const {
  const std::string& text = QuantityEdit->Text;
  int32_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc() && end == text.data() + text.size() ? n : 0;
}

// Reads the recipe afresh from the table on each call. A row of 0 or past the table gives an empty
// recipe, so loops over its materials do nothing. Materials are numbered from 1, and the count is
// capped at 5 to fit the arrays with elements 1..5.
TMakingRecipe TWy_MakeThingInfoForm::Recipe() const {
  TMakingRecipe recipe;
  const gamedb::TGameTables* tables = CraftingTables();
  if (!tables || RecipeRow == 0 || RecipeRow > tables->Compound2.Count()) return recipe;
  const gamedb::TTableFile& rows = tables->Compound2.Rows();
  recipe.PerMaking = rows.U8(RecipeRow, CompoundOff::PerMaking);
  recipe.MaterialCount = std::min<uint8_t>(rows.U8(RecipeRow, CompoundOff::MaterialsUsed), 5);
  for (int k = 1; k <= recipe.MaterialCount; ++k)
    recipe.Materials[static_cast<size_t>(k)] = {rows.U16(RecipeRow, CompoundOff::MaterialItem(k)),
                                                rows.U8(RecipeRow, CompoundOff::MaterialCount(k))};
  return recipe;
}

// Only a product that can be placed and has a nonzero make code may be made several times at once.
// It rules out row 0 only; CheckMaterials and Paint test the upper end of the table before they
// call it.
bool TWy_MakeThingInfoForm::QuantityEditable() const {
  const gamedb::TGameTables* tables = CraftingTables();
  if (!tables || RecipeRow == 0) return false;
  const uint16_t product = tables->Compound2.Rows().U16(RecipeRow, CompoundOff::Product);
  return tables->Item.CanBePlaced(product) && tables->Item.MakeCode(product) != 0;
}

void TWy_MakeThingInfoForm::ShowRecipe(uint16_t row) {
  Materials->Clear();
  // Stored before the row is tested, so an invalid row can remain here with an empty list. That is
  // why the other methods test RecipeRow against the table again.
  RecipeRow = row;
  const gamedb::TGameTables* tables = CraftingTables();
  if (!tables || row == 0 || row > tables->Compound2.Count()) return;
  const gamedb::TTableFile& rows = tables->Compound2.Rows();
  const uint16_t product = rows.U16(row, CompoundOff::Product);
  // A product that is not in the item table, or whose Byte112 is nonzero, closes the window
  // instead of being shown.
  if (const uint16_t i = tables->Item.IndexOf(product);
      i == 0 || tables->Item.Rows().U8(i, gamedb::ItemOffset::Byte112))
    return Hide();
  const TMakingRecipe recipe = Recipe();
  for (int k = 1; k <= recipe.MaterialCount; ++k) {
    const auto [item, count] = recipe.Materials[static_cast<size_t>(k)];
    // One unknown material empties the whole list. CheckMaterials then returns false on the empty
    // list, so no partial recipe can be sent.
    if (tables->Item.IndexOf(item) == 0) return Materials->Clear();
    const std::string name = tables->Item.NameOf(item);
    Materials->AddRow(" ", "", "");  // the row's own cells draw the line
    widgets::TImgListRow line;
    line.PicCells[1] = FittedItemIcon(tables->Item, item);
    // Comes to -19 + 17 = -2, lifting the icon two pixels in its 34 pixel line.
    line.PicCells[1].OffsetY = -19 + kLineHeight / 2;
    line.TextCells[1] = TextCell(name, 75, 115);
    // The owned count is a placeholder here; the CheckMaterials call below rewrites text cells 2
    // and 3 of each line.
    line.TextCells[2] = TextCell(ThreeWide(0), 197, 45);
    line.PicCells[2] = PicCell(widgets::LoadedPicture("Icon_Semicolon_1"), 215, 20, 30);
    line.TextCells[3] = TextCell(ThreeWide(count), 228, 45);
    line.PicCells[3] = PicCell(widgets::LoadedPicture("Icon_Piece_1"), 250, 20, 30);
    Materials->SetRow(line, Materials->Count() - 1);
  }
  CheckMaterials(false, true);
}

// The outcome depends on showRefusal. With it set, the first lacking material shows the notice and
// returns false; without it, lacking materials are only marked, and the call goes on to the
// acquire button and the tail and returns true. markLines decides whether a line with enough is
// marked as such; a lacking line loses its mark either way.
bool TWy_MakeThingInfoForm::CheckMaterials(bool showRefusal, bool markLines) {
  // Cleared before the first test, so an early return never leaves a tail from an earlier recipe
  // or quantity behind.
  RequestTail.clear();
  Owned.fill(0);
  Lacking = {};
  if (!InHouseAndFree()) {
    Hide();
    return false;
  }
  const gamedb::TGameTables* tables = CraftingTables();
  items::TItems* items = items::CurrentItems();
  player::TPlayer* me = CraftingPlayer();
  if (!tables || !items || !me || RecipeRow == 0 || RecipeRow > tables->Compound2.Count() || Materials->Count() == 0)
    return false;
  const TMakingRecipe recipe = Recipe();
  // A product that cannot be made in numbers is held at 1 and its field is read-only, whatever was
  // typed before.
  if (!QuantityEditable()) QuantityEdit->SetText("1");
  QuantityEdit->ReadOnly = QuantityEditable() ? 0 : 1;
  // An emptied field becomes "0", which FramePass takes as the sign to draw no enough or lacking
  // marks.
  if (QuantityEdit->Text.empty()) QuantityEdit->SetText("0");

  // Slots are numbered 1..50 and element 0 stays unused. All slots are copied, but usability is
  // asked only for a nonempty slot that holds one of the materials; the others stay unusable.
  std::array<TBagStack, 51> bag{};
  for (size_t slot = 1; slot <= 50; ++slot) {
    const actors::TThing& t = me->Bag[slot];
    bag[slot] = {t.ItemId, t.Count, false};
    for (int k = 1; k <= recipe.MaterialCount; ++k)
      if (t.Count > 0 && recipe.Materials[static_cast<size_t>(k)].first == t.ItemId) {
        bag[slot].Usable = items->Things.IsBagSlotUsable(static_cast<int32_t>(slot));
        // One match is enough, so a material listed twice in the recipe does not ask about the
        // same slot again.
        break;
      }
  }
  // Pieces are numbered 1..130, hence the 131 elements; the loop below copies them into the form
  // the material check takes.
  std::array<seams::Housing::MakingPiece, 131> pieces{};
  const int32_t pieceCount = base::Service<seams::Housing>().MakingPieces(pieces);
  std::array<TFurniturePiece, 131> furniture{};
  for (size_t r = 1; r <= 130; ++r)
    furniture[r] = {pieces[r].ItemId, pieces[r].StoredInside, pieces[r].Flagged, pieces[r].ThingOnTop,
                    pieces[r].StoresSomething};
  // The namespace is needed: inside this method the plain name finds the member function, not the
  // free one that does the counting.
  crafting::CheckMaterials(recipe, Quantity(), bag, furniture, pieceCount, needs_);
  // The check may settle on another quantity than the one typed. Writing it back keeps the field,
  // the needed counts and the making time in Paint in step.
  if (needs_.Quantity != Quantity()) QuantityEdit->SetText(std::to_string(needs_.Quantity));

  for (int k = 1; k <= recipe.MaterialCount; ++k) {
    const size_t i = static_cast<size_t>(k);
    Owned[i] = needs_.Owned[i];
    Lacking[i] = {recipe.Materials[i].first, needs_.Lacking[i]};
    const int32_t line = k - 1;
    // The list can hold fewer lines than the recipe has materials; the amounts are still stored,
    // but no row past the list is touched.
    if (line >= static_cast<int32_t>(Materials->Rows.size())) continue;
    widgets::TImgListRow& row = Materials->Rows[static_cast<size_t>(line)];
    row.TextCells[2].Text = ThreeWide(Owned[i]);
    row.TextCells[3].Text = ThreeWide(needs_.Need[i]);
    if (needs_.Lacking[i] > 0) {
      row.Marked = 0;
      if (showRefusal) {
        Notice("原料不足", 2000);
        return false;
      }
    } else if (markLines) {
      row.Marked = 1;
    }
  }
  // The button appears when material 1 or 2 is a basic resource and still lacks some. If only
  // material 3 lacks, it stays hidden.
  bool acquire = false;
  for (size_t i = 1; i <= 2 && i <= recipe.MaterialCount; ++i)
    acquire = acquire || (BasicResource(tables->Item, recipe.Materials[i].first) && needs_.Lacking[i] > 0);
  AcquireButton->SetVisible(acquire);
  // Reached only when no refusal ended the call, so a filled tail belongs to the recipe and
  // quantity just checked.
  RequestTail = needs_.BodyTail();
  return true;
}

// With byUtensil the id is the utensil itself; otherwise it is a product, and its recipe row names
// the utensil. A product without a recipe, another utensil or one not standing in the home gives
// 0.
int32_t TWy_MakeThingInfoForm::ExtraCount(uint16_t id, bool byUtensil) {
  uint16_t utensil = id;
  if (!byUtensil) {
    const gamedb::TGameTables* tables = CraftingTables();
    const uint16_t row = tables ? tables->Compound2.FindRow(id, 0) : 0;
    utensil = row ? tables->Compound2.Rows().U16(row, CompoundOff::Utensil) : 0;
  }
  if (utensil != kPairedUtensil1 && utensil != kPairedUtensil2) return 0;
  seams::Housing& house = base::Service<seams::Housing>();
  const uint16_t record = house.FindFurniture(utensil);
  if (record == 0) return 0;
  const uint16_t partner = utensil == kPairedUtensil1 ? kPairedUtensil2 : kPairedUtensil1;
  // Starts from both companions being near and takes 10 off for each one missing. Partner and
  // helper near give 20, with the booster 30; the booster alone gives 20 - 10 - 10 + 10 = 10.
  int32_t extra = 20;
  if (!house.FurnitureNear(record, partner, kPairCells)) extra -= 10;
  if (!house.FurnitureNear(record, kPairHelper, kPairCells)) extra -= 10;
  if (house.FurnitureNear(record, kPairBooster, kPairCells)) extra += 10;
  return extra;
}

void TWy_MakeThingInfoForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  if (!InHouseAndFree()) return Hide();
  // Checked anew in each frame, so changes in the bag, the furniture or the typed quantity show at
  // once. No refusal is asked for, or the notice would come up again and again.
  CheckMaterials(false, true);
  widgets::TQo_FixedForm::FramePass(device);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || QuantityEdit->Text == "0") return;
  // Starts at the first scrolled-in line. The marks are drawn after the base class pass and follow
  // the Marked flags that the check above has just set.
  for (int32_t i = Materials->TopIndex; i < Materials->Count(); ++i) {
    const TPoint at = Materials->RowOrigin(i);
    const int32_t picture = Materials->Rows[static_cast<size_t>(i)].Marked ? EnoughPicture : LackPicture;
    db->Draw(picture, at.X - 10, at.Y - 4, 1, 0);
  }
}

void TWy_MakeThingInfoForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const gamedb::TGameTables* tables = CraftingTables();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!tables || RecipeRow == 0 || RecipeRow > tables->Compound2.Count()) return;
  const TPoint at = GetScreenPos();
  const int32_t lines = Materials->Count();
  if (db && PlusPicture >= 0 && GridPicture >= 0 && lines > 1)
    for (int32_t i = 2; i <= lines; ++i) {
      db->Draw(PlusPicture, at.X + 156, at.Y + 138 + 64 * (i - 2), 1, 0);
      db->Draw(GridPicture, at.X + 24, at.Y + 156 + 64 * (i - 2), 1, 0);
    }
  const gamedb::TTableFile& rows = tables->Compound2.Rows();
  const uint16_t product = rows.U16(RecipeRow, CompoundOff::Product);
  std::string name = tables->Item.NameOf(product);
  // The extra products of the paired utensils are added to the recipe's own number. One per making
  // with 20 extra shows "x21"; a total of 1 shows no number.
  if (const int32_t many = rows.U8(RecipeRow, CompoundOff::PerMaking) + ExtraCount(product, false); many > 1)
    name += "x" + std::to_string(many);
  TextAt(at.X + 28, at.Y + 61, base::Big5Text("製作"));
  TextAt(at.X + 62, at.Y + 61, name);
  // Big5 text is placed at 8 pixels per byte, so a name of three two-byte characters takes 48
  // pixels and this text starts at 62 + 48 + 2 = 112.
  TextAt(at.X + 62 + 8 * static_cast<int32_t>(name.size()) + 2, at.Y + 61, base::Big5Text("所需零件"));
  char minutes[16];
  std::snprintf(
      minutes, sizeof minutes, "%3d",
      ShownMakingMinutes(rows.U16(RecipeRow, CompoundOff::MakingMinutes) * Quantity(), product, LiveMakingTimeState()));
  TextAt(at.X + 235, at.Y + 392, minutes);

  seams::Housing& house = base::Service<seams::Housing>();
  // The found record number is kept between paints, but it is searched again once that record no
  // longer holds the quantity furniture, for example after it was moved away.
  if (QuantityFurniture == 0 || house.FurnitureItem(QuantityFurniture) != kQuantityFurniture)
    QuantityFurniture = static_cast<uint8_t>(house.FindFurniture(kQuantityFurniture));
  if (QuantityFurniture == 0) {
    // Without that furniture the field is hidden and put back to 1, so a quantity typed earlier
    // cannot stay in force unseen.
    QuantityEdit->SetVisible(false);
    if (QuantityEdit->Text != "1") QuantityEdit->SetText("1");
    return;
  }
  QuantityEdit->SetVisible(true);
  if (db) db->Draw(QuantityPicture1, at.X + 30, at.Y + 386, 1, 0);
  if (!QuantityEditable()) {
    if (QuantityEdit->Text != "1") QuantityEdit->SetText("1");
    QuantityEdit->ReadOnly = 1;
  } else {
    QuantityEdit->ReadOnly = 0;
    if (db) db->Draw(QuantityPicture2, at.X + 90, at.Y + 387, 1, 0);
  }
}

std::string TWy_MakeThingInfoForm::RequestHead() const {
  return net::MakeTextHead{base::Service<seams::Housing>().CurrentUtensilRecord(), RecipeRow}.Encode();
}

// Requests are sent from here only for recipes with zero making minutes. The tests run in order
// and each failing one ends the click, most with a notice; the material check has to come before
// the send because it builds the tail.
void TWy_MakeThingInfoForm::OkClick() {
  const gamedb::TGameTables* tables = CraftingTables();
  player::TPlayer* me = CraftingPlayer();
  if (!tables || !me || RecipeRow == 0 || RecipeRow > tables->Compound2.Count()) return;
  const gamedb::TTableFile& rows = tables->Compound2.Rows();
  // A recipe that takes time only toggles the partner window: a visible one has its pick reset to
  // 0 and is hidden, a hidden one is shown.
  if (rows.U16(RecipeRow, CompoundOff::MakingMinutes) != 0) {
    if (TFNPC_MakeForm* partners = NpcMakeForm()) {
      if (partners->Visible) {
        partners->Pick(0);
        partners->Hide();
      } else {
        partners->Show();
      }
    }
    return;
  }
  if (me->InHotSpring != 0) return Notice("洗澡中，無法製作物品", 2000);
  if (me->MakingInProgress != 0) return Notice("一次只能做一個物品", 2000);
  // Reset so that a partner row chosen earlier does not go out with this request, which takes the
  // low byte of MakerRow.
  me->MakerRow = 0;
  if (!InHouseAndFree()) return Hide();
  seams::Housing& house = base::Service<seams::Housing>();
  if (house.FreeJobSlot() == 0) return Notice("已經有 5個 半成品，無法再製作", 3000);
  if (!CheckMaterials(true, false)) return;
  // Tested after the material check because that check may rewrite the quantity field.
  if (Quantity() == 0) return Notice("次數不可為零", 2000);
  const uint16_t product = rows.U16(RecipeRow, CompoundOff::Product);
  const uint16_t index = tables->Item.IndexOf(product);
  if (index == 0) return;
  const gamedb::TTableFile& items = tables->Item.Rows();
  // Refused only when all of these fail together: a make code, type 152, type 153, bit 4 of
  // GradeMode and a nonzero MakingWord1. Any one of them lets the product through.
  if (tables->Item.MakeCode(product) == 0 && !tables->Item.IsType152(product) && !tables->Item.IsType153(product) &&
      (items.U8(index, gamedb::ItemOffset::GradeMode) & 4) == 0 &&
      items.U16(index, gamedb::ItemOffset::MakingWord1) == 0)
    return Notice("此物品無圖", 2000);
  // Here the utensil in use is itself the recipe's first material, so whatever stands on it has to
  // be taken off before it can be used up.
  if (house.CurrentUtensilItem() != 0 &&
      house.CurrentUtensilItem() == rows.U16(RecipeRow, CompoundOff::MaterialItem(1)) &&
      house.FurnitureHasThingOnTop(house.CurrentUtensilRecord()))
    return Notice("請先將上面的器具取下", 2000);
  const TWy_MakeThingForm* making = MakeThingForm();
  // The head is built now and thus carries the utensil record current at the click. The tool's
  // place and index come from the making window, or are 0 when there is none.
  net::SendMakeRequest(RequestHead() + RequestTail,
                       {making ? making->ToolPlace : uint8_t{0}, making ? making->ToolIndex : uint8_t{0},
                        static_cast<uint8_t>(me->MakerRow & 0xFF), me->MakerId});
  Hide();
  HomeFurnitureBits();
}

// Collects the lacking basic resources of all materials, then asks before buying. One piece counts
// as one free bag cell and one point: lacking 3 of one and 4 of another needs 7 free cells and is
// offered for 7 points.
void TWy_MakeThingInfoForm::AcquireClick() {
  const gamedb::TGameTables* tables = CraftingTables();
  items::TItems* items = items::CurrentItems();
  if (!tables || !items) return;
  std::string joined;
  int32_t sum = 0;
  for (size_t i = 1; i <= 5; ++i) {
    const auto [item, lacking] = Lacking[i];
    if (lacking <= 0 || !BasicResource(tables->Item, item)) continue;
    joined += tables->Item.NameOf(item) + " " + std::to_string(lacking) + base::Big5Text("個") + " ";
    sum += lacking;
  }
  if (items::CountFreeBagCells(*items) < sum)
    return widgets::NoticeBoxes().ShowText(
        base::Big5Text("身上空間不足") + std::to_string(sum) + base::Big5Text("格，不可使用此功能"), 1200);
  if (sum <= 0) return;
  // Copied so that the answer buys for the recipe the question was about, even if another one is
  // shown while the box is open.
  const uint16_t row = RecipeRow;
  widgets::TalkBoxes().Ask(
      base::Big5Text("立即取得資源") + joined + base::Big5Text("需花費點數") + std::to_string(sum) +
          base::Big5Text("點，請問確定嗎?"),
      [this, row] {
        AcquireBody = net::PayloadOf(net::WordBody{net::MsgItem, 152, row}.Encode());
        net::SendMakeItem(row);
      },
      [] {});
}

// Reads the points at byte 3, the record count at byte 7, and from byte 8 on four bytes per
// record: item id, then amount. Being static, it prints the line whether or not the window exists.
void TWy_MakeThingInfoForm::RevAcquireResult(const net::BodyReader& body) {
  constexpr size_t kRecords = 8, kRecord = 4;
  if (body.Size() < kRecords)
    return platform::LogError("error: 88/30 purchase of " + std::to_string(body.Size()) + " bytes");
  const uint32_t points = body.U32(3);
  const size_t n = body.U8(7);
  // The count comes from the message, so it is tested against the body's length before any record
  // is read. Two records need 8 + 2 * 4 = 16 bytes.
  if (kRecords + n * kRecord > body.Size())
    return platform::LogError("error: 88/30 purchase counts " + std::to_string(n) + " records past its body");
  const gamedb::TGameTables* tables = CraftingTables();
  std::string line = base::Big5Text("立即取得資源");
  for (size_t r = 0; r < n; ++r) {
    const uint16_t id = body.U16(kRecords + r * kRecord);
    const uint16_t count = body.U16(kRecords + r * kRecord + 2);
    line += (tables ? tables->Item.NameOf(id) : std::string()) + std::to_string(count) + base::Big5Text("個") + " ";
  }
  line += base::Big5Text("花費商城點數") + std::to_string(points) + base::Big5Text("點");
  chat::AddTalkLine(OwnId(), line, 0, 255);
}

// One receiver serves all kinds of 88/30, told apart by byte 2 of the body.
void RegisterMakingHandlers(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgActivity, 30, [](const net::BodyReader& body) {
    if (body.U8(2) == kAcquireKind) return TWy_MakeThingInfoForm::RevAcquireResult(body);
    PurchaseLine(body);
  });
}

}  // namespace crafting
