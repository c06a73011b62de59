/*
 * Runs the windows that move partners into and out of a bed and items into and out of a cupboard,
 * a bookcase or a book desk. A window shows what the housing and player records hold, checks a
 * click against them and sends a request; it does not change the records itself. UtensilId, and
 * Capacity for the cupboard, must be set before Show, because the contents are looked up through
 * them. Cells and panels count from 1, list rows from 0, and many small conversions below bridge
 * the two. House, when set, replaces the global house as the source.
 */
#include "housing/utensils/storage_forms.h"

#include <algorithm>
#include <string>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "housing/housing_owner.h"
#include "housing/inns/bed_partner.h"
#include "housing/utensils/form_cells.h"
#include "items/bag/item_grid.h"
#include "items/items.h"
#include "items/slots/equip_image.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace housing {
namespace {

// A wrap width no one-line text reaches: the text stays on its line.
constexpr int32_t kStorageFormsOneLine = 800;

constexpr int32_t kBedW = 472, kBedH = 254;
constexpr int32_t kCupboardW = 214, kCupboardH = 132;
// The book windows are 155 high in their skin's first draft; 167 keeps the
// close button inside them.
constexpr int32_t kBookW = 209, kBookH = 167;
// A cell is 32 wide, so the pitch leaves a gap of 2. Partner panels and their names and elements
// share the step of 37.
constexpr int32_t kPitch = 34, kPanelStep = 37;
constexpr TPoint kStorageFormsNameOffset{35, 10};
constexpr uint32_t kLodgeable = 0xFF0000, kNotLodgeable = 0x0000FF, kBedName = 0x1594FF;

// The first form made of each kind registers itself here and its destructor takes it out; a later
// one leaves the entry alone.
TVX_UseBedForm* g_bed = nullptr;
TVX_UseCupboardForm* g_cupboard = nullptr;
std::array<TVX_UseBookForm*, 2> g_books{};

using widgets::Notice;

// A name the database does not know draws nothing.
void DrawNamed(const std::string& name, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t pic = db ? db->GetPicIndex(name) : -1;
  if (pic >= 0) db->Draw(pic, x, y, 1, 0);
}

void DrawElement(uint8_t element, int32_t x, int32_t y) {
  // Element pictures are asked for up to number 8; a higher value draws nothing.
  if (element <= 8) DrawNamed("Icon_Element_" + std::to_string(element) + "_1", x, y);
}

// Makes a hidden, empty cell in a grid of five columns. Cell 7 is in the second column and second
// row, at x0 + 34, y0 + 34. The number is kept as Tag, which the right-click handlers get back as
// their cell.
items::TNB_EquipImage* MakeCell(widgets::TQo_GrBasic* parent, const char* name, uint8_t kind, int32_t n, int32_t x0,
                                int32_t y0) {
  auto* cell = new items::TNB_EquipImage(parent);
  cell->Name = name;
  cell->SetSlotKind(kind, 255);
  cell->Tag = n;
  cell->SetColor(0);
  cell->ClearMarks();
  cell->SetPos(x0 + kPitch * ((n - 1) % 5), y0 + kPitch * ((n - 1) / 5));
  cell->SetSize(32, 32);
  cell->SrcW = cell->SrcH = 32;
  cell->Visible = 0;
  return cell;
}

}  // namespace

TVX_UseBedForm* UseBedForm() { return g_bed; }
TVX_UseCupboardForm* UseCupboardForm() { return g_cupboard; }
TVX_UseBookForm* UseBookForm(bool desk) { return g_books[desk ? 1 : 0]; }

// ---------------------------------------------------------------- bed

TVX_UseBedForm::TVX_UseBedForm() {
  Name = "TVX_UseBedForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Bed_1", .W = kBedW, .H = kBedH, .WholeRectangle = true});
  // Index 0 of the panel arrays stays unused, so an index equals the panel's number.
  for (int32_t i = 1; i <= 10; ++i) {
    auto* panel = new player::TWy_MiniPetInfo(this);
    panel->SetPos(243, 63 + kPanelStep * (i - 1));
    panel->FigureOffset = {10, 2};
    panel->InfoOffset = {150, 2};
    panel->SetLevelDigits(1);
    panel->Visible = 0;
    PartnerPanels[static_cast<size_t>(i)] = panel;
  }
  for (int32_t i = 1; i <= kBedCells; ++i) {
    auto* panel = new player::TWy_MiniPetInfo(this);
    panel->SetPos(21, 63 + kPanelStep * (i - 1));
    panel->FigureOffset = {6, 2};
    panel->InfoOffset = {150, 2};
    panel->SetLevelDigits(1);
    // Fixed for bed panels, whose PartnerRow holds a bed cell; partner panels get source 0 in
    // Refresh.
    panel->SourceKind = 3;
    panel->Visible = 0;
    BedPanels[static_cast<size_t>(i)] = panel;
  }
  // The lists lie over the panels and provide the row selection, while the panels and FramePass
  // draw the contents.
  for (widgets::TWy_ImgListItem** list : {&PartnerList, &BedList}) {
    *list = new widgets::TWy_ImgListItem(this);
    (*list)->SetBounds(list == &PartnerList ? 244 : 17, 65, 201, 144);
    (*list)->SetRowHeight(33);
    (*list)->SetMode(1);
    (*list)->HighlightColour = 0xF0CAA6;
    (*list)->Color = 0;
  }
  PartnerList->OnClickItem = [this](int32_t row) { PartnerRowClicked(row); };
  BedList->OnClickItem = [this](int32_t row) { BedRowClicked(row); };
  // The partner list is on the right and the bed on the left, so the left arrow stores and the
  // right one takes out.
  widgets::PictureButton(this, "Btn_ArrowL_8", 221, 144, 21, 21)->OnClick = [this] { StoreClick(); };
  widgets::PictureButton(this, "Btn_ArrowR_8", 220, 106, 21, 21)->OnClick = [this] { TakeOutClick(); };
  widgets::PictureButton(this, "Btn_Close_S_1", 422, 24, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_1", 202, 216, 88, 25)->OnClick = [this] { Hide(); };
  if (!g_bed) g_bed = this;
}

TVX_UseBedForm::~TVX_UseBedForm() {
  // Without the test, destroying a second form would unregister the first.
  if (g_bed == this) g_bed = nullptr;
}

THousing* TVX_UseBedForm::Target() const { return House ? House : Housing(); }

player::TPlayer* TVX_UseBedForm::Me() const {
  THousing* house = Target();
  return house ? house->Player() : nullptr;
}

// Capped at kBedCells, so a cell number up to this value also fits the panel array. It is 0 when
// the house or the utensil is gone, and the loops over cells then do nothing.
uint8_t TVX_UseBedForm::Places() const {
  THousing* house = Target();
  const TGdUtensil* u = house ? house->Utensils.Utensil(house->Utensils.IndexOfUtensil(UtensilId)) : nullptr;
  return u ? std::min<uint8_t>(house->Utensils.BedPlaces(static_cast<uint16_t>(u->ItemId)), kBedCells) : 0;
}

void TVX_UseBedForm::Show() {
  widgets::TQo_FixedForm::Show();
  // Partners and bed records may have changed while the form was hidden.
  Refresh();
}

// Rebuilds both lists from the records. Visible panels are packed from the top, one blank list
// line for each, so list row r belongs to panel r + 1. Without a player or house the lists end up
// empty.
void TVX_UseBedForm::Refresh() {
  player::TPlayer* me = Me();
  for (int32_t i = 1; i <= 10; ++i) PartnerPanels[static_cast<size_t>(i)]->Visible = 0;
  PartnerList->Clear();
  int32_t next = 1;
  for (uint8_t n = 1; me && n <= 10; ++n) {
    const uint8_t row = me->FindPartnerByNo(n);
    if (row == 0) continue;
    player::TWy_MiniPetInfo* panel = PartnerPanels[static_cast<size_t>(next++)];
    panel->SourceKind = 0;
    panel->PartnerRow = row;
    panel->Visible = 1;
    PartnerList->AddLine(" ", "", "0");
  }
  for (int32_t i = 1; i <= kBedCells; ++i) BedPanels[static_cast<size_t>(i)]->Visible = 0;
  BedList->Clear();
  THousing* house = Target();
  next = 1;
  for (int32_t cell = 1; house && cell <= Places(); ++cell) {
    // Empty cells are skipped: with cells 1 and 3 filled, panels 1 and 2 show them. PartnerRow
    // keeps the real cell number for FramePass, and BedCellOfRow makes the same step for clicks.
    if (!house->Utensils.BedRecordAt(UtensilId, cell)) continue;
    player::TWy_MiniPetInfo* panel = BedPanels[static_cast<size_t>(next++)];
    panel->PartnerRow = static_cast<uint8_t>(cell);
    panel->Visible = 1;
    BedList->AddLine(" ", "", "0");
  }
}

int32_t TVX_UseBedForm::Chosen(const widgets::TWy_ImgListItem& list) const {
  return static_cast<int32_t>(std::count(list.Selected.begin(), list.Selected.end(), uint8_t{1}));
}

// Has three results that callers must tell apart: null allows storing, an empty text means no such
// partner was found, and any other text is the reason to show. The working partner is tested just
// when choosing.
const char* TVX_UseBedForm::StoreRefusal(int32_t row, bool choosing) const {
  player::TPlayer* me = Me();
  const uint8_t partnerRow = me ? me->FindPartnerByNo(static_cast<uint8_t>(row + 1)) : 0;
  const actors::TFollowNpc* f = partnerRow ? me->PartnerFollower(partnerRow) : nullptr;
  if (!f) return "";
  // Row 0 means that no partner is ridden, so it is excluded before the comparison.
  if (me->RiddenPartnerRow() != 0 && me->RiddenPartnerRow() == partnerRow) return "騎乘中的夥伴不得存放";
  if (f->PartnerKind != 1) return "該Npc不得寄放";
  if (choosing && me->WorkingPartnerId != 0 && static_cast<uint32_t>(f->Id) == me->WorkingPartnerId)
    return "製作物品中，不可存放！";
  THousing* house = Target();
  const gamedb::TGameTables* tables = house ? house->Tables() : nullptr;
  // A nonzero Word116 marks a partner that cannot be stored, as the notice says.
  if (tables && tables->Npc.Word116Of(f->Id) != 0) return "傭兵無法儲存";
  return nullptr;
}

void TVX_UseBedForm::PartnerRowClicked(int32_t row) {
  // The list has already switched the row, so an unselected row here was just deselected and needs
  // no check.
  if (row < 0 || static_cast<size_t>(row) >= PartnerList->Selected.size() || !PartnerList->Selected[row]) return;
  const char* refusal = StoreRefusal(row, true);
  // An empty text has nothing to show, so the click goes on to the space check.
  if (refusal && *refusal == '\0') refusal = nullptr;
  const int32_t chosen = Chosen(*PartnerList);
  THousing* house = Target();
  int32_t empty = 0;
  for (int32_t cell = 1; house && cell <= Places(); ++cell)
    empty += house->Utensils.BedRecordAt(UtensilId, cell) ? 0 : 1;
  // The count includes the row just clicked. With 2 places and 1 taken, the first choice fits and
  // a second is refused.
  if (!refusal && (Places() < chosen || empty < chosen)) refusal = "存放空間不夠";
  if (!refusal) return;
  Notice(refusal, 2000);
  // Takes the selection back, so what stays selected has passed the checks.
  PartnerList->Selected[static_cast<size_t>(row)] = 0;
}

void TVX_UseBedForm::BedRowClicked(int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= BedList->Selected.size() || !BedList->Selected[row]) return;
  // Ten partners are the limit, counting those on hand and those chosen. With 8 on hand two can be
  // chosen; a third would make 11.
  if (PartnerList->Count() + Chosen(*BedList) <= 10) return;
  Notice("身上空間不夠", 2000);
  BedList->Selected[static_cast<size_t>(row)] = 0;
}

// Checks the selected rows before the first send, so one refusal stops the whole batch and no half
// of it goes out.
void TVX_UseBedForm::StoreClick() {
  player::TPlayer* me = Me();
  if (!me) return;
  std::vector<uint8_t> rows;
  for (int32_t r = 0; r < PartnerList->Count(); ++r) {
    if (!PartnerList->Selected[static_cast<size_t>(r)]) continue;
    const char* refusal = StoreRefusal(r, false);
    if (refusal && *refusal == '\0') return;
    if (refusal) return Notice(refusal, 2000);
    // From here on it is the partner's row in the player's records, not the list row, that is
    // sent.
    rows.push_back(me->FindPartnerByNo(static_cast<uint8_t>(r + 1)));
  }
  for (uint8_t row : rows) net::SendUtensilText(43, Word(UtensilId) + std::string(1, static_cast<char>(row)));
}

// Turns a list row, counted from 1, into the bed cell by counting filled cells. With cells 1 and 3
// filled, row 2 gives cell 3. Returns 0 when there is no such row.
int32_t TVX_UseBedForm::BedCellOfRow(int32_t row) const {
  THousing* house = Target();
  int32_t seen = 0;
  for (int32_t cell = 1; house && row >= 1 && cell <= Places(); ++cell) {
    if (!house->Utensils.BedRecordAt(UtensilId, cell)) continue;
    if (++seen == row) return cell;
  }
  return 0;
}

void TVX_UseBedForm::TakeOutClick() {
  std::vector<uint8_t> cells;
  for (int32_t r = 0; r < BedList->Count(); ++r) {
    if (!BedList->Selected[static_cast<size_t>(r)]) continue;
    const int32_t cell = BedCellOfRow(r + 1);
    // A row without a record means the list no longer matches the bed, so nothing is sent for any
    // row.
    if (cell == 0) return;
    cells.push_back(static_cast<uint8_t>(cell));
  }
  // Message 44 carries the utensil's id and a single cell, hence one message for each partner.
  for (uint8_t cell : cells) net::SendUtensilText(44, Word(UtensilId) + std::string(1, static_cast<char>(cell)));
}

void TVX_UseBedForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  if (Mode == 2) DrawNamed("Pan_addBed_1", GetScreenPos().X + 16, GetScreenPos().Y + 99);
}

// The names and elements are drawn after the base pass, so they come on top of the form.
void TVX_UseBedForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible == 0) return;
  widgets::TQo_FixedForm::FramePass(device);
  player::TPlayer* me = Me();
  THousing* house = Target();
  if (!me || !house) return;
  const TPoint at = GetScreenPos();
  const gamedb::TGameTables* tables = house->Tables();
  for (int32_t i = 1; i <= 10; ++i) {
    player::TWy_MiniPetInfo* panel = PartnerPanels[static_cast<size_t>(i)];
    // A panel whose partner has left since the last Refresh is skipped.
    const actors::TFollowNpc* f = panel->Visible ? me->PartnerFollower(panel->PartnerRow) : nullptr;
    if (!f) continue;
    const TPoint p = panel->GetScreenPos();
    media::TextWriter.TextOut(p.X + kStorageFormsNameOffset.X, p.Y + kStorageFormsNameOffset.Y, 0,
                              f->PartnerKind == 1 ? kLodgeable : kNotLodgeable, 0, kStorageFormsOneLine, 16, f->Name,
                              nullptr, 0, 0);
    DrawElement(f->Element, at.X + 361, at.Y + 67 + kPanelStep * (i - 1));
  }
  for (int32_t i = 1; i <= kBedCells; ++i) {
    player::TWy_MiniPetInfo* panel = BedPanels[static_cast<size_t>(i)];
    const TUtensilManage::TBedRecord* r =
        panel->Visible ? house->Utensils.BedRecordAt(UtensilId, panel->PartnerRow) : nullptr;
    if (!r) continue;
    // The name is read through the stored-partner layout, so the bed record is converted to it
    // first.
    TStoredPartnerBytes stored = BedPartnerAsStored(*r);
    const TPoint p = panel->GetScreenPos();
    media::TextWriter.TextOut(p.X + kStorageFormsNameOffset.X, p.Y + kStorageFormsNameOffset.Y, 0, kBedName, 0,
                              kStorageFormsOneLine, 16, RecStoredPartner(stored).Name(), nullptr, 0, 0);
    // The element comes from the character table, because it is not taken from the bed record;
    // without tables it is left out.
    if (tables) DrawElement(tables->Npc.Byte57Of(r->NpcId()), at.X + 134, at.Y + 67 + kPanelStep * (i - 1));
  }
}

// ---------------------------------------------------------------- cupboard

TVX_UseCupboardForm::TVX_UseCupboardForm() {
  Name = "TVX_UseCupboardForm";
  widgets::SetUpCentredForm(*this,
                            {.Picture = "Form_Cupboard_1", .W = kCupboardW, .H = kCupboardH, .WholeRectangle = true});
  for (int32_t n = 1; n <= 10; ++n) {
    items::TNB_EquipImage* cell = MakeCell(this, "CupBoardItem", kCupboardSlotKind, n, 25, 57);
    // A right click takes the item out; the cell's Tag is the argument.
    cell->OnRightMouseDownTag = [this](int32_t tag) { TakeOutCell(tag); };
    Cells[static_cast<size_t>(n)] = cell;
  }
  widgets::PictureButton(this, "Btn_Close_S_1", 191, 22, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_1", 64, 103, 88, 25)->OnClick = [this] { Hide(); };
  if (!g_cupboard) g_cupboard = this;
}

TVX_UseCupboardForm::~TVX_UseCupboardForm() {
  if (g_cupboard == this) g_cupboard = nullptr;
}

THousing* TVX_UseCupboardForm::Target() const { return House ? House : Housing(); }

// Sets the picture, place and cells for the current Capacity. Capacities 1 to 5 and 10 are
// handled; with another value the picture and cells stay as they were.
void TVX_UseCupboardForm::Show() {
  if (Capacity >= 1 && Capacity <= 5)
    SetPicture("Form_Cupboard_1", X, Y, kCupboardW, kCupboardH, 0, 0, 0, kCupboardW, kCupboardH);
  else if (Capacity == 10)
    SetPicture("Form_Materials_1", X, Y, kCupboardW, kCupboardH, 0, 0, 0, kCupboardW, kCupboardH);
  seams::MainForm& screen = base::Service<seams::MainForm>();
  // Keeps the whole form on the screen: at a width of 800, X is at most 800 - 214 = 586. The outer
  // 0 wins when the screen is smaller than the form.
  SetPos(std::max(0, std::min(X, screen.ScreenWidth() - kCupboardW)),
         std::max(0, std::min(Y, screen.ScreenHeight() - kCupboardH)));
  if (Capacity == 10 || (Capacity >= 1 && Capacity <= 5)) {
    for (int32_t n = 1; n <= 10; ++n) {
      Cells[static_cast<size_t>(n)]->Visible = n <= Capacity ? 1 : 0;
      // Emptied before filling, so items of the cupboard shown before do not remain if this one is
      // missing.
      EmptyCell(n);
    }
    THousing* house = Target();
    const TGdUtensil* u = house ? house->Utensils.Utensil(house->Utensils.IndexOfUtensil(UtensilId)) : nullptr;
    // A utensil cell holds the number of a cupboard record, not an item; SetCell looks the item
    // up.
    for (int32_t n = 1; u && n <= Capacity; ++n) SetCell(n, u->Cells[static_cast<size_t>(n)]);
  }
  widgets::TQo_FixedForm::Show();
}

void TVX_UseCupboardForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  // The covers mark the unusable cells in the row of five, and from capacity 5 on there are none
  // in it.
  if (Capacity > 4) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // The picture of the unusable cells lies in the picture folder, not in the archives.
  if (nonePicture_ < 0 && db) {
    if (db->GetPicIndex("ItemImage_None") < 0) media::LoadPictureFile(*db, "pic\\", "ItemImage_None", 0, 1);
    nonePicture_ = db->GetPicIndex("ItemImage_None");
  }
  const TPoint at = GetScreenPos();
  // Capacity 3 covers cells 4 and 5, at x offsets 25 + 34 * 3 = 127 and 161.
  for (int32_t n = Capacity + 1; db && nonePicture_ >= 0 && n <= 5; ++n)
    db->Draw(nonePicture_, at.X + 25 + kPitch * (n - 1), at.Y + 57, 1, 0);
}

int32_t TVX_UseCupboardForm::FirstFreeCell() const {
  for (int32_t n = 1; n <= 10; ++n)
    if (Cells[static_cast<size_t>(n)]->ItemId == 0) return n;
  return 0;
}

void TVX_UseCupboardForm::EmptyCell(int32_t cell) {
  if (cell < 1 || cell > 10) return;
  items::TNB_EquipImage& c = *Cells[static_cast<size_t>(cell)];
  c.ItemId = 0;
  c.Count = 0;
  // A negative index stands for no picture.
  c.PicIndex = -1;
}

// Shows a cupboard record in a cell. Cells beyond the capacity are ignored, as is a utensil that
// is no cupboard (size 0).
void TVX_UseCupboardForm::SetCell(int32_t cell, int32_t record) {
  THousing* house = Target();
  if (!house || cell < 1 || cell > std::min<int32_t>(Capacity, 10)) return;
  const TGdUtensil* u = house->Utensils.Utensil(house->Utensils.IndexOfUtensil(UtensilId));
  if (!u || house->Utensils.CupboardSize(static_cast<uint16_t>(u->ItemId)) == 0) return;
  // A record number out of range means that nothing is stored there, so the cell is emptied.
  if (record < 1 || record > TUtensilManage::kCupboardRecords) return EmptyCell(cell);
  const TUtensilManage::TCupboardRecord& r = house->Utensils.CupboardItems[static_cast<size_t>(record)];
  ShowStoredItemIn(*Cells[static_cast<size_t>(cell)], r.Item);
}

void TVX_UseCupboardForm::PutItem(uint8_t bagSlot, uint8_t cell) {
  // A cell that is out of range or taken is replaced by the first free one, so a caller may pass 0
  // to leave the choice open.
  if (cell < 1 || cell > 10 || Cells[cell]->ItemId != 0) cell = static_cast<uint8_t>(FirstFreeCell());
  if (cell == 0) return Notice("已經滿了，無法再放入了", 2000);
  // The cell itself does not change here; it takes a later SetCell to show the item.
  net::SendUtensilText(41, Word(UtensilId) + std::string{static_cast<char>(bagSlot), static_cast<char>(cell)});
}

void TVX_UseCupboardForm::TakeOutCell(int32_t cell) {
  if (cell < 1 || cell > 10) return;
  const items::TNB_EquipImage& c = *Cells[static_cast<size_t>(cell)];
  if (c.ItemId == 0) return;
  // Checked before the request, so a full bag gets a notice and no message.
  if (!BagHasRoomFor(Target(), static_cast<uint16_t>(c.ItemId))) return Notice("物品欄已滿", 2000);
  net::SendUtensilText(42, Word(UtensilId) + std::string(1, static_cast<char>(cell)));
}

// ---------------------------------------------------------------- bookcase and book desk

TVX_UseBookForm::TVX_UseBookForm(bool desk) : Desk(desk) {
  Name = desk ? "TVX_UseBookDeskForm" : "TVX_UseBookCaseForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Cupboard_2", .W = kBookW, .H = kBookH, .WholeRectangle = true});
  for (int32_t n = 1; n <= 10; ++n) {
    items::TNB_EquipImage* cell =
        MakeCell(this, desk ? "BookDeskItem" : "BookCaseItem", desk ? kBookDeskSlotKind : kBookcaseSlotKind, n, 18, 64);
    // MakeCell hides its cells; here the ten are in use from the start.
    cell->Visible = 1;
    cell->OnRightMouseDownTag = [this](int32_t tag) { TakeOutCell(tag); };
    Cells[static_cast<size_t>(n)] = cell;
  }
  widgets::PictureButton(this, "Btn_Close_S_1", 159, 26, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Close_1", 74, 145, 56, 20)->OnClick = [this] { Hide(); };
  // Desk and bookcase have an entry each, so one of both can be registered at the same time.
  TVX_UseBookForm*& global = g_books[desk ? 1 : 0];
  if (!global) global = this;
}

TVX_UseBookForm::~TVX_UseBookForm() {
  TVX_UseBookForm*& global = g_books[Desk ? 1 : 0];
  if (global == this) global = nullptr;
}

THousing* TVX_UseBookForm::Target() const { return House ? House : Housing(); }

void TVX_UseBookForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  // Looked up on the first paint and again as long as it is not found.
  if (iconPicture_ < 0) iconPicture_ = widgets::LoadedPicture(Desk ? "Icon_BookDesk_1" : "Icon_BookCase_1");
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const TPoint at = GetScreenPos();
  if (db && iconPicture_ >= 0) db->Draw(iconPicture_, at.X + (Desk ? 74 : 75), at.Y + (Desk ? 11 : 13), 1, 0);
}

// Reads the player's book lists, not the cells of the window, so the answer does not depend on
// what is drawn. Returns 0 when the ten are taken or there is no player.
int32_t TVX_UseBookForm::FirstFreeSlot() const {
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  for (int32_t n = 1; me && n <= 10; ++n)
    if ((Desk ? me->BookDeskBooks : me->BookcaseBooks)[static_cast<size_t>(n)] == 0) return n;
  return 0;
}

// Changes the shown cell alone; the book lists that PutItem and TakeOutCell check are not touched.
void TVX_UseBookForm::SetCell(int32_t cell, uint16_t itemId) {
  if (cell >= 1 && cell <= 10) ShowItemIn(*Cells[static_cast<size_t>(cell)], itemId, 1);
}

void TVX_UseBookForm::PutItem(uint8_t bagSlot, uint8_t cell) {
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  if (!me) return;
  const auto& books = Desk ? me->BookDeskBooks : me->BookcaseBooks;
  // As in the cupboard, a taken or invalid cell falls back to the first free one, here judged by
  // the book lists.
  if (cell < 1 || cell > 10 || books[cell] != 0) cell = static_cast<uint8_t>(FirstFreeSlot());
  if (cell == 0) return Notice("已經滿了，無法再放入了", 2000);
  // The desk uses message 11 and the bookcase 9, with the bag slot before the cell. No utensil id
  // is sent, because the books belong to the player's own lists.
  net::SendBookText(Desk ? 11 : 9, std::string{static_cast<char>(bagSlot), static_cast<char>(cell)});
}

void TVX_UseBookForm::TakeOutCell(int32_t cell) {
  THousing* house = Target();
  const player::TPlayer* me = house ? house->Player() : nullptr;
  if (!me || cell < 1 || cell > 10) return;
  const uint16_t book = (Desk ? me->BookDeskBooks : me->BookcaseBooks)[static_cast<size_t>(cell)];
  // An empty place has nothing to take, so the click ends without a notice.
  if (book == 0) return;
  if (!BagHasRoomFor(house, book)) return Notice("物品欄已滿", 2000);
  net::SendBookText(Desk ? 12 : 10, std::string(1, static_cast<char>(cell)));
}

}  // namespace housing
