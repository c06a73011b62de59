/*
 * Lets the player pick partners, price them and offer them in a partner stall. Browse chooses a
 * partner and FillEquipment copies it into panel 0; ConfirmSellClick then copies that choice into
 * a free slot and flags the partner as ForSale. OpenStallClick checks the player's state and the
 * slots before it sends the offer, and from then on StallOpen blocks changes to the slots. Slots
 * are emptied through EmptySlot, which also releases the partner, whether the cause is a cancel, a
 * stop, a close or a sale report. A slot counts as taken while its Figure.Id is non-zero, and its
 * Figure.PartnerRow leads back to the player's partner. FramePass derives visibility from this
 * state on each frame.
 */
#include "trade/pet_stall_form.h"

#include <algorithm>
#include <limits>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "chat/chat_calls.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "items/item_catalog.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "trade/trade_common.h"
#include "trade/trade_item_form.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/component.h"
#include "widgets/widget_state.h"

namespace trade {
namespace {

// Wide enough that a name or number never wraps.
constexpr int32_t kPetStallFormOneLine = 400;
// Set at the end of the constructor and cleared by the destructor, so it is null outside the
// window's lifetime and users have to test it.
TVX_PetStallForm* g_petStallForm = nullptr;

constexpr uint16_t kNotTransferable = 0x02;
constexpr uint8_t kBrowseAction = 13, kSlotAction = 11;
// The low byte is red: 0x1594FF reads as red 255, green 148, blue 21. The tints in FramePass use
// the same order.
constexpr TColor kOrange = 0x1594FF;
constexpr int32_t kPanelW = 176, kPanelH = 273;
constexpr uint8_t kSaleCard = 2;

const char* const kDefaultName = "個人商店";

// A non-zero result bars the partner from sale. Row 0 stands for an id that is not in the table,
// so an unknown id and missing tables both give 0, which callers read as no bar.
uint8_t NoSaleByte(int32_t npcId) {
  const gamedb::TGameTables* t = TradeTables();
  const uint16_t row = t ? t->Npc.IndexOf(npcId) : 0;
  return row == 0 ? 0 : t->Npc.Rows().U8(row, gamedb::NpcOffset::GrowKey);
}

// A non-zero result makes the partner a mercenary for the checks here, which refuse it both when
// it is put in a slot and when the stall opens. Missing tables give 0.
uint16_t MercenaryWord(int32_t npcId) {
  const gamedb::TGameTables* t = TradeTables();
  return t ? t->Npc.Word116Of(npcId) : 0;
}

// Row 0 means no partner, so an empty slot, whose PartnerRow is 0, gives null without a lookup.
// Callers pass rows straight in and test the result.
actors::TFollowNpc* PartnerAt(uint8_t row) {
  player::TPlayer* p = TradingPlayer();
  return p && row != 0 ? p->PartnerFollower(row) : nullptr;
}

// Empty or non-numeric text counts as 0, which the checks below treat as no price. The editors
// take at most 8 characters, so a typed price tops out at 99999999 and fits int32_t.
int32_t PetStallFormPriceOf(const widgets::TQo_Editor& e) { return base::StrToIntDef(e.Text, 0); }

// The equipment checks of a sale: the six worn items, then extra 7..11.
const actors::TEquip* UntransferableItem(const actors::TFollowNpc& partner) {
  // One catalog serves the whole scan; the lambda below holds it by reference.
  const items::TItemCatalog catalog = TradeCatalog();
  const auto refused = [&](const actors::TEquip& e) {
    // An empty place has ItemId 0 and passes. A worn item is refused for its catalog flag or for a
    // non-zero ExtByteB or ExtWordC on this particular copy, so two items with the same id can
    // differ.
    return e.ItemId != 0 && ((catalog.Flags(e.ItemId) & kNotTransferable) || e.ExtByteB != 0 || e.ExtWordC != 0);
  };
  // The first refused item wins, and the pointer aims into the partner itself, so it is good only
  // while the partner stays in place. The caller uses it at once to name the item in the notice.
  for (int32_t i = 1; i <= 6; ++i)
    if (refused(partner.MainEquip[static_cast<size_t>(i)])) return &partner.MainEquip[static_cast<size_t>(i)];
  for (int32_t k = 7; k <= 11; ++k)
    if (refused(partner.ExtraEquip[static_cast<size_t>(k)])) return &partner.ExtraEquip[static_cast<size_t>(k)];
  return nullptr;
}

}  // namespace

TVX_PetStallForm* PetStallForm() { return g_petStallForm; }

TVX_PetStallForm::TVX_PetStallForm() {
  Name = "TVX_PetStallForm";
  widgets::SetUpForm(*this, {.Picture = "Form_KeepPETStall_1", .W = kWidth, .H = kHeight}, {kLeft, kTop});
  // Relayout follows the creation of each editor here; the price fields call it once more after
  // their alignment, limit and text are set.
  const auto editor = [this](int32_t x, int32_t y, int32_t w, int32_t h, TColor colour) {
    auto* e = widgets::PlainEditor(this, x, y, w, h, colour);
    e->Relayout();
    return e;
  };
  ShopName = editor(264, 13, 140, 15, kWhite);
  ShopName->SetMaxLength(28);
  ShopName->SetText(base::Big5Text(kDefaultName));
  // Starts at 0 because the browsing panel is built by the same loop as the three slots, with its
  // own coordinates.
  for (int32_t j = 0; j <= kSlots; ++j) {
    TPanel& panel = Panels[static_cast<size_t>(j)];
    MakePanel(panel, j);
    // Slot names step by 184 pixels: 94 + 184 * 1 = 278 for slot 1, then 462 and 646.
    panel.Name = editor(j == 0 ? 73 : 94 + 184 * j, 74, 225, 17, kCyan);
    panel.Name->ReadOnly = 1;
    panel.Price = j == 0 ? editor(29, 349, 68, 13, kWhite) : editor(73 + 187 * j, 328, 76, 14, kYellow);
    // The player types a price in panel 0 only. A slot's price is read-only and gets its text from
    // ConfirmSellClick, or goes back to "0" when the slot is emptied or reset.
    panel.Price->ReadOnly = j == 0 ? 0 : 1;
    panel.Price->SetAlignment(2);
    panel.Price->SetInputKind(1);
    panel.Price->SetMaxLength(8);
    panel.Price->SetText("0");
    panel.Price->Relayout();
  }
  OkButton = widgets::PictureButton(this, "Btn_ok_2", 323, 374, 67, 25);
  OkButton->OnClick = [this] { OpenStallClick(); };
  StopButton = widgets::PictureButton(this, "Btn_stop_2", 404, 374, 67, 25);
  StopButton->OnClick = [this] { StopStallClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_close_2", 485, 374, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "btn_close_s_1", 760, 23, 17, 17);
  // Both close buttons share one handler, so the slots are released in the same way whichever is
  // pressed.
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { CloseClick(); };
  ConfirmButton = widgets::PictureButton(this, "btn_ConfirmSell", 110, 336, 88, 25);
  ConfirmButton->OnClick = [this] { ConfirmSellClick(); };
  // Lies on the same rectangle as ConfirmButton. FramePass shows at most one of the two for a
  // browsed partner; with both hidden the grey picture is seen.
  CancelButton = widgets::PictureButton(this, "btn_CancelSell", 110, 336, 88, 25);
  CancelButton->OnClick = [this] { CancelSellClick(); };
  PrevButton = widgets::PictureButton(this, "Btn_PrevOne", 40, 374, 67, 25);
  PrevButton->OnClick = [this] { PrevPartnerClick(); };
  NextButton = widgets::PictureButton(this, "Btn_NextOne", 111, 374, 67, 25);
  NextButton->OnClick = [this] { NextPartnerClick(); };
  const auto grey = [this](const char* picture, int32_t x, int32_t y, int32_t w) {
    auto* g = new widgets::TQo_Component(this);
    g->SetPicture(picture, x, y, w, 25, 0, 0, 0, 0, 0);
  };
  // Made after the buttons, so drawn under them: they show when a button hides.
  grey("btn_ok_gray", 323, 374, 67);
  grey("btn_stop_gray", 404, 374, 67);
  grey("btn_ConfirmSell_gray", 110, 336, 88);
  grey("btn_CancelSell_Gray", 110, 336, 88);
  // Without a picture database the indexes keep their initial 0.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase())
    for (int32_t k = 1; k <= 2; ++k) {
      SignPictures[static_cast<size_t>(2 * k - 1)] = db->GetPicIndex("Icon_PetStall_L_" + std::to_string(k));
      SignPictures[static_cast<size_t>(2 * k)] = db->GetPicIndex("Icon_PetStall_R_" + std::to_string(k));
    }
  // Published last, when the widgets exist, because FramePass and the sale report use them without
  // null tests.
  g_petStallForm = this;
}

// The comparison keeps a second window's pointer intact if that window was made before this one is
// destroyed.
TVX_PetStallForm::~TVX_PetStallForm() {
  if (g_petStallForm == this) g_petStallForm = nullptr;
}

void TVX_PetStallForm::MakePanel(TPanel& panel, int32_t slot) {
  // The extra items: two columns and a row below, by slot.
  static constexpr std::array<int32_t, 4> kLeftColumn{27, 232, 415, 598}, kRightColumn{158, 363, 546, 728};
  // Both columns are indexed by slot, 0 to 3, so a change to kSlots needs new entries here as
  // well.
  const int32_t l = kLeftColumn[static_cast<size_t>(slot)], r = kRightColumn[static_cast<size_t>(slot)];
  // Entry 0 is padding so that k can index directly from 1. For slot 1, k = 3 gives r and 98,
  // which is the point (363, 98).
  const std::array<TPoint, 7> extra{{{0, 0}, {l, 150}, {l, 98}, {r, 98}, {r, 150}, {l, 202}, {r, 202}}};
  for (int32_t k = 1; k <= kExtra; ++k) {
    auto* w = new items::TNB_EquipImage(this);
    // Items 7 to 12 run in one row, 33 pixels apart: in panel 0, k = 7 sits at x 27 and k = 12 at
    // 27 + 33 * 5 = 192.
    const TPoint at = k <= 6 ? extra[static_cast<size_t>(k)] : TPoint{l + 33 * (k - 7), 251};
    w->SetPicture("", at.X, at.Y, 32, 32, 1, 0, 0, 32, 32);
    w->SetSlotKind(k <= 6 ? 31 : 32, static_cast<uint8_t>(k));
    w->Draggable = 0;
    // The twelfth extra item is loaded like the others but stays hidden; FramePass repeats the
    // exception for the browsing panel.
    w->Visible = k != kExtra;
    panel.Extra[static_cast<size_t>(k)] = w;
  }
  for (int32_t i = 1; i <= kMain; ++i) {
    auto* w = new items::TNB_EquipImage(this);
    // The first five worn items form a row and the sixth stands above it. In panel 0, i = 1 is at
    // x 22 and i = 5 at x 158; in slot 2, i = 1 is at 34 + 364 + 8 = 406.
    const TPoint at = slot == 0 ? (i <= 5 ? TPoint{34 * i - 12, 315} : TPoint{161, 280})
                                : (i <= 5 ? TPoint{34 * i + 182 * slot + 8, 315} : TPoint{182 * slot + 181, 280});
    w->SetPicture("", at.X, at.Y, 33, 33, 1, 0, 0, 33, 33);
    w->Draggable = 0;
    // The sixth worn item is shown in the browsing panel but hidden in the slots.
    w->Visible = slot == 0 || i != 6;
    // Numbers the slot cells 1 to 18 so that one tag carries the slot: slot 2, i = 3 gives 1 * 6 +
    // 3 = 9. RefreshSlot undoes this.
    w->Tag = slot == 0 ? 0 : (slot - 1) * kMain + i;
    if (slot == 0)
      w->OnClickTag = [this](int32_t) { ShowBrowsedEquipment(); };
    else
      w->OnClickTag = [this](int32_t tag) { RefreshSlot(tag); };
    panel.Main[static_cast<size_t>(i)] = w;
  }
  panel.Element = new widgets::TWy_ElementIconPanel(this);
  panel.Element->SetElement(0, slot == 0 ? 30 : 52 + 183 * slot, 58, 25, 25, "", -1, 0);
  // Hidden until DrawPanel has a figure to take the element from.
  panel.Element->Visible = 0;
}

void TVX_PetStallForm::Show() {
  // The base call comes first, so the branch without partners has to hide the window again.
  widgets::TQo_FixedForm::Show();
  const player::TPlayer* p = TradingPlayer();
  const uint8_t count = p ? p->PartnerCount : 0;
  // With an open stall the reset is skipped: the slots, their count and the shop name must stay as
  // they were offered, and the window merely reappears.
  if (!StallOpen) {
    if (count == 0) {
      Notice("你沒有夥伴，無法擺攤！");
      widgets::TQo_FixedForm::Hide();
      return;
    }
    SlotsUsed = 0;
    ShopName->SetText(RememberedName.empty() ? base::Big5Text(kDefaultName) : RememberedName);
  }
  if (count != 0) {
    // Starting from 0 and stepping forward makes the first partner found from number 1 upwards the
    // one shown.
    BrowsePosition = 0;
    NextPartnerClick();
  }
}

void TVX_PetStallForm::Toggle() {
  if (Visible)
    Hide();
  else
    Show();
}

// The positions form a ring of 0 to count, where 0 stands for no partner. BrowsePosition is the
// partner's number and BrowsedRow the row found for it; the two may differ, and the rest of the
// class works with the row.
void TVX_PetStallForm::Browse(int32_t delta) {
  const player::TPlayer* p = TradingPlayer();
  const int32_t count = p ? p->PartnerCount : 0;
  if (count == 0) return;
  // At most one round over the numbers: a list whose numbers find no
  // partner stops at 0 instead of stepping for ever.
  for (int32_t tries = 0; tries <= count; ++tries) {
    // Computed as int32_t because the step from 0 to -1 would wrap in the uint8_t field. With 3
    // partners, +1 from 3 gives 4 and wraps to 0, where the row is 0, so the loop goes on to 1; -1
    // from 1 passes 0 and lands on 3.
    int32_t position = BrowsePosition + delta;
    if (position > count) position = 0;
    if (position < 0) position = count;
    BrowsePosition = static_cast<uint8_t>(position);
    BrowsedRow = position == 0 ? 0 : p->FindPartnerByNo(BrowsePosition);
    if (BrowsedRow != 0) break;
  }
  // No number led to a row: the name is blanked, and ShowBrowsedEquipment with row 0 just clears
  // the cells.
  if (BrowsedRow == 0) {
    BrowsePosition = 0;
    Panels[0].Name->SetText("");
    return ShowBrowsedEquipment();
  }
  const actors::TFollowNpc* partner = PartnerAt(BrowsedRow);
  TstallPet& figure = Panels[0].Figure;
  // Must precede the name: SetNpcData brings in the NPC table's data, and the partner's own name
  // then replaces the one from the table.
  figure.SetNpcData(static_cast<uint32_t>(partner->Id));
  figure.Id = partner->Id;
  figure.Name = partner->Name;
  Panels[0].Name->SetText(partner->Name);
  // An orange name tells the player beforehand that ConfirmSellClick will refuse this partner.
  Panels[0].Name->SetColor(NoSaleByte(partner->Id) != 0 ? kOrange : kCyan);
  ShowBrowsedEquipment();
}

void TVX_PetStallForm::NextPartnerClick() { Browse(1); }
void TVX_PetStallForm::PrevPartnerClick() { Browse(-1); }

// The null tests are needed: both arrays are filled from index 1, so element 0 stays null.
void TVX_PetStallForm::ClearEquipment(TPanel& panel) {
  for (items::TNB_EquipImage* w : panel.Main)
    if (w) w->EmptyItem();
  for (items::TNB_EquipImage* w : panel.Extra)
    if (w) w->EmptyItem();
}

// Clearing comes first, so a row without a partner leaves empty cells and not those of the partner
// shown before. In that case the figure's values are left as they were.
void TVX_PetStallForm::FillEquipment(TPanel& panel, uint8_t row) {
  ClearEquipment(panel);
  const actors::TFollowNpc* partner = PartnerAt(row);
  if (!partner) return;
  const items::TItemCatalog catalog = TradeCatalog();
  const auto load = [&catalog](items::TNB_EquipImage& w, const actors::TEquip& e) {
    // Skipping empty places is enough, as the cell has just been emptied.
    if (e.ItemId == 0) return;
    w.LoadFromEquip(e);
    w.PicIndex = catalog.Icon(e.ItemId, true);
  };
  for (int32_t i = 1; i <= kMain; ++i)
    load(*panel.Main[static_cast<size_t>(i)], partner->MainEquip[static_cast<size_t>(i)]);
  for (int32_t k = 1; k <= kExtra; ++k)
    load(*panel.Extra[static_cast<size_t>(k)], partner->ExtraEquip[static_cast<size_t>(k)]);
  // The figure is a snapshot: DrawPanel reads level, HP and worn items from this copy, so changes
  // to the partner show after the next fill. Id, Name, PartnerRow and Lives are not touched here
  // and are set by the callers.
  TstallPet& figure = panel.Figure;
  figure.MainEquip = partner->MainEquip;
  figure.Level = partner->Level;
  figure.MaxHp = partner->MaxHp;
  figure.Hp = partner->Hp;
  figure.MaxSp = partner->MaxSp;
  figure.Sp = partner->Sp;
}

void TVX_PetStallForm::ShowBrowsedEquipment() { FillEquipment(Panels[0], BrowsedRow); }

void TVX_PetStallForm::RefreshSlot(int32_t tag) {
  // Takes any cell number of a slot: 1 to 6 give 1, 7 to 12 give 2, 13 to 18 give 3. Callers
  // without a click pass kMain * j or kMain * j - 1, so for j = 2 both 12 and 11 lead to slot 2.
  const int32_t slot = (tag - 1) / kMain + 1;
  if (slot < 1 || slot > kSlots) return;
  TPanel& panel = Panels[static_cast<size_t>(slot)];
  FillEquipment(panel, static_cast<uint8_t>(panel.Figure.PartnerRow));
}

// The checks run in order and the first that fails shows its notice and ends the click. Since the
// missing partner is reported late, the earlier checks test the pointer themselves; after that
// check it can be used freely.
void TVX_PetStallForm::ConfirmSellClick() {
  player::TPlayer* p = TradingPlayer();
  actors::TFollowNpc* partner = PartnerAt(BrowsedRow);
  if (!p) return;
  const int32_t npc = partner ? partner->Id : 0;
  if (partner && NoSaleByte(npc) != 0) return Notice("這夥伴不能販售", 1200);
  if (partner && partner->Lives == 0) return Notice("夥伴生命為0無法販售");
  if (PetStallFormPriceOf(*Panels[0].Price) == 0) return Notice("金額不得為0");
  if (partner && PartnerInExpress(static_cast<uint32_t>(npc))) return Notice("快遞中的夥伴，無法販售");
  if (partner && PartnerSearching(static_cast<uint32_t>(npc))) return Notice("找尋物品中的夥伴，不可販售");
  if (partner && p->WorkingPartnerId != 0 && static_cast<int32_t>(p->WorkingPartnerId) == npc)
    return Notice("製作物品中的夥伴不可販售！");
  // A ridden row of 0 means no partner is ridden; without that test it would equal a BrowsedRow of
  // 0.
  if (p->Riding == 1 && p->RiddenPartnerRow() != 0 && p->RiddenPartnerRow() == BrowsedRow)
    return Notice("騎乘中的夥伴不能販售");
  if (BrowsedRow != 0 && BrowsedRow == p->MainPartnerRow) return Notice("出戰中的夥伴不能販售");
  if (StallOpen) return Notice("請先停止擺攤方可移動夥伴");
  if (BrowsePosition == 0 || !partner) return Notice("請先選擇欲販售之夥伴");
  if (SlotsUsed >= kSlots) return Notice("你沒有足夠的空間可以販售了！");
  if (MercenaryWord(npc) != 0) return Notice("傭兵無法進行交易轉移");
  // Runs after the cheaper checks and looks at what the partner wears, because its items would go
  // to the buyer along with it.
  if (const actors::TEquip* item = npc != 0 ? UntransferableItem(*partner) : nullptr) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("裝備欄中[ ") + TradeCatalog().Name(item->ItemId) +
                                        base::Big5Text(" ]") + base::Big5Text("為不可轉讓的物品, 無法交易"),
                                    2000);
    return;
  }
  // Already in a slot: the click is dropped without a notice, so one partner cannot fill two
  // slots.
  if (partner->ForSale != 0) return;
  for (int32_t j = 1; j <= kSlots; ++j) {
    TPanel& panel = Panels[static_cast<size_t>(j)];
    if (panel.Figure.Id != 0) continue;
    // The count and the flag change only once a free slot is found; EmptySlot reverses both.
    ++SlotsUsed;
    partner->ForSale = 1;
    // The slot shows the NPC table's name; only the browsing panel shows the
    // partner's own.
    panel.Figure.SetNpcData(static_cast<uint32_t>(npc));
    panel.Figure.Id = npc;
    // Must be set before RefreshSlot, which finds the partner through this row.
    panel.Figure.PartnerRow = BrowsedRow;
    RefreshSlot(kMain * j);
    // The price is copied as text, so later typing in panel 0 does not alter this slot.
    panel.Price->SetText(Panels[0].Price->Text);
    // FillEquipment leaves Lives out, and DrawPanel takes a slot's lives from the figure, so the
    // value is stored here.
    panel.Figure.Lives = partner->Lives;
    return;
  }
}

void TVX_PetStallForm::EmptySlot(int32_t slot) {
  TPanel& panel = Panels[static_cast<size_t>(slot)];
  // The partner has to be released before PartnerRow is zeroed, as the row is the link to it. An
  // empty slot has row 0 and skips this, so calling it on one does no harm.
  if (actors::TFollowNpc* partner = PartnerAt(static_cast<uint8_t>(panel.Figure.PartnerRow))) partner->ForSale = 0;
  panel.Figure.Id = 0;
  panel.Figure.PartnerRow = 0;
  panel.Figure.Marked = 0;
  panel.Name->SetText("");
  // Never below 0, whatever was cleared before.
  SlotsUsed = std::max(SlotsUsed - 1, 0);
  panel.Price->SetText("0");
  ClearEquipment(panel);
}

void TVX_PetStallForm::CancelSellClick() {
  if (StallOpen) return Notice("請先停止擺攤方可移動夥伴");
  actors::TFollowNpc* partner = PartnerAt(BrowsedRow);
  if (!partner || partner->ForSale == 0) return;
  // The flag is cleared before the search, so the partner is free again even if no slot holds its
  // id.
  partner->ForSale = 0;
  for (int32_t j = 1; j <= kSlots; ++j)
    if (Panels[static_cast<size_t>(j)].Figure.Id == partner->Id) EmptySlot(j);
}

// First the player's situation is checked, then the shop name, then the slots. Nothing is sent and
// no stall state changes until all checks have passed.
void TVX_PetStallForm::OpenStallClick() {
  player::TPlayer* p = TradingPlayer();
  if (!p) return;
  const uint16_t scene = p->SceneNo;
  const gamedb::TGameTables* tables = TradeTables();
  if (scene == 12064 || scene == 100) return Notice("團P場，不可擺攤");
  // This check is made through a service that shows its own notice, so the click ends here without
  // a second one.
  if (base::Service<seams::Guild>().RefuseStallInSiege(scene)) return;  // its own notice
  if (tables && (tables->SceneData.FlagsOf(scene) & 0x02)) return Notice("此場景不能擺攤");
  if (p->InHotSpring) return Notice("洗澡中，無法擺攤");
  if (p->AutoPlay.On) return Notice("自動遙控器使用中，無法執行這個動作");
  if (p->TeamState != 0) return Notice("組隊中不能擺攤");
  if (p->Riding == 1) return Notice("騎乘中，取消動作");
  if (p->VehicleState != 0) return Notice("交通工具請先收起來才可以擺攤！");
  // Covers the player's stalls as a whole, so a partner stall cannot be added to one that is
  // already open.
  if (p->StallOpen()) return Notice("你無法一次擺兩種以上的攤位");
  RequestBody.clear();
  if (ShopName->Text.empty()) return Notice("請輸入店名", 1200);
  if (!base::Service<seams::MainForm>().NameAcceptable(ShopName->Text)) return Notice("請勿使用不合法的字眼");
  if (SlotsUsed <= 0) return Notice("攤攤請至少販賣一隻夥伴");
  if (p->Fishing) return Notice("釣魚中，無法擺攤");
  if (p->AutoGathering) return Notice("自動採集中，無法擺攤");
  if (p->Digging) return Notice("挖掘中，無法擺攤");
  // A separate pass before the offer is built, so a bad third slot cannot leave a half-filled
  // offer behind.
  for (int32_t j = 1; j <= kSlots; ++j) {
    TPanel& panel = Panels[static_cast<size_t>(j)];
    const int32_t price = PetStallFormPriceOf(*panel.Price);
    if (panel.Figure.Id != 0 && price == 0) return Notice("金額不得為0");
    if (panel.Figure.Id != 0 && MercenaryWord(panel.Figure.Id) != 0) return Notice("傭兵無法進行交易轉移");
    if (panel.Figure.Id == 0 && price != 0) {
      // A price left in an empty slot resets; the next OK proceeds.
      panel.Price->SetText("0");
      return;
    }
  }
  // StyleOrCount starts at 0 and is set after the loop, when the number of taken slots is known.
  net::StallOpening stall{.Sub = 60, .Name = ShopName->Text, .StyleOrCount = 0, .Offered = {}};
  for (int32_t j = 1; j <= kSlots; ++j) {
    const TPanel& panel = Panels[static_cast<size_t>(j)];
    if (panel.Figure.Id == 0) continue;
    const int32_t price = PetStallFormPriceOf(*panel.Price);
    stall.Offered.push_back({static_cast<uint8_t>(panel.Figure.PartnerRow), static_cast<uint32_t>(price)});
    RequestBody.push_back(static_cast<char>(panel.Figure.PartnerRow));
    // Five bytes are kept per slot: the row, then the price with its lowest byte first. Row 2 at
    // price 1000 (0x3E8) gives 02 E8 03 00 00. The message itself is built from stall, not from
    // this string.
    for (int shift = 0; shift < 32; shift += 8) RequestBody.push_back(static_cast<char>((price >> shift) & 0xFF));
  }
  stall.StyleOrCount = static_cast<uint8_t>(stall.Offered.size());
  net::SendStallOpening(stall);
  // Set right after sending, without waiting for an answer. StallOpen locks this window's slots,
  // while PartnerStallOpen tells the rest of the player's state.
  StallOpen = 1;
  p->PartnerStallOpen = true;
  // Hides the window but leaves the slots filled, as RevSaleReport still needs them to match
  // sales.
  widgets::TQo_FixedForm::Hide();
  RememberedName = ShopName->Text;
}

void TVX_PetStallForm::StopStallClick() {
  player::TPlayer* p = TradingPlayer();
  if (!p || !p->PartnerStallOpen) return;
  // Sent before the local slots are cleared; ClearSlots itself sends nothing.
  net::FConnect().SendMsg(net::MsgItem, 61, 0);
  widgets::TQo_FixedForm::Hide();
  StallOpen = 0;
  ShowBrowsedEquipment();
  ClearSlots();
  RememberedName = ShopName->Text;
}

void TVX_PetStallForm::CloseClick() {
  // Before opening, closing gives the chosen partners back. With an open stall they stay in their
  // slots and the stall goes on with the window hidden.
  if (!StallOpen) ClearSlots();
  widgets::TQo_FixedForm::Hide();
}

void TVX_PetStallForm::ClearSlots() {
  for (int32_t j = 1; j <= kSlots; ++j) EmptySlot(j);
  StallOpen = 0;
}

void TVX_PetStallForm::RevSaleReport(const net::BodyReader& body) {
  const net::StallSale sale = net::StallSale::Decode(body);
  // Slots are matched by NPC id. The test for non-zero keeps an empty slot from matching a report
  // whose id is 0, which would lower SlotsUsed once too often.
  for (int32_t j = 1; j <= kSlots; ++j)
    if (Panels[static_cast<size_t>(j)].Figure.Id != 0 && Panels[static_cast<size_t>(j)].Figure.Id == sale.ItemId)
      EmptySlot(j);
  std::string text;
  if (sale.Kind == net::StallSale::kGoods) {
    const gamedb::TGameTables* t = TradeTables();
    text = base::CutForDisplay(base::Big5Text("賣出 ") + (t ? t->Npc.NameOf(sale.ItemId) : std::string()), 15);
  } else if (sale.Kind == kSaleCard) {
    text = base::Big5Text("賣出 Tamsk儲值卡");
  }
  const player::TPlayer* p = TradingPlayer();
  chat::AddTalkLine(p ? p->Id : 0, text, 10, 255);
  // Added in 64 bits and capped: 2147483000 + 1000 stores 2147483647 where an int32_t sum would
  // overflow.
  const int64_t sum = int64_t{Income} + sale.Money;
  Income = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
  // Rereads the slots still on offer from the player's partners. A slot just emptied has row 0 and
  // stays clear.
  for (int32_t j = 1; j <= kSlots; ++j) RefreshSlot(kMain * j - 1);
  ShowBrowsedEquipment();
}

// Draws one panel from its figure; the partner is looked up again for values taken live. Slots 1
// to 3 share one layout shifted by dx, so slot 3 lies 366 pixels right of slot 1.
void TVX_PetStallForm::DrawPanel(TPanel& panel, int32_t slot, uint8_t row) {
  const TPoint s = GetScreenPos();
  const int32_t dx = slot == 0 ? 0 : 183 * (slot - 1);
  TstallPet& figure = panel.Figure;
  PoseFigure(figure, s.X + (slot == 0 ? 110 : 308 + dx), s.Y + 205, slot == 0 ? kBrowseAction : kSlotAction);
  seams::Hud& hud = base::Service<seams::Hud>();
  hud.DrawLevel(figure.Level, s.X + (slot == 0 ? 63 : 272 + dx), s.Y + 57);
  hud.DrawGauge(figure.MaxHp, figure.Hp, s.X + (slot == 0 ? 39 : 249 + dx), s.Y + 305);
  const actors::TFollowNpc* partner = PartnerAt(row);
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    gamedb::TDrawHelpers draw(*db);
    // The browsing panel shows the partner's current lives, while a slot shows those stored when
    // it was put up for sale. Friendliness is read live for both and is 0 without a partner.
    draw.DrawLifeIcons(slot == 0 && partner ? partner->Lives : figure.Lives, s.X + (slot == 0 ? 115 : 321 + dx),
                       s.Y + 290);
    draw.DrawMainInfoNumber2(partner ? partner->Friendliness : 0, s.X + (slot == 0 ? 61 : 264 + dx), s.Y + 288);
  }
  panel.Element->SetElement(figure.Element, -1, -1, -1, -1, "", -1, 0);
  panel.Element->Visible = 1;
}

void TVX_PetStallForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  const player::TPlayer* p = TradingPlayer();
  // A fight closes the window through CloseClick, so an unopened set-up is discarded and an open
  // stall keeps its slots.
  if (p && p->FightState != 0) return CloseClick();
  OkButton->Visible = !StallOpen;
  StopButton->Visible = StallOpen;
  TPanel& browse = Panels[0];
  // Browsing ends as soon as the stall opens, and the left panel's widgets go with it. Their flags
  // are set ahead of the base pass so that it works with this frame's state.
  const bool browsing = !StallOpen && BrowsePosition != 0;
  PrevButton->Visible = NextButton->Visible = browsing;
  browse.Name->Visible = browse.Element->Visible = browsing;
  for (int32_t i = 1; i <= kMain; ++i) browse.Main[static_cast<size_t>(i)]->Visible = browsing;
  for (int32_t k = 1; k <= kExtra; ++k) browse.Extra[static_cast<size_t>(k)]->Visible = browsing && k != kExtra;
  widgets::TQo_FixedForm::FramePass(device);
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  const TPoint s = GetScreenPos();
  const actors::TFollowNpc* browsed = PartnerAt(BrowsedRow);
  if (browsing && browsed) {
    const auto tint = [&](TColor colour) {
      if (t.Usable())
        media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, s.X + 21, s.Y + 48, kPanelW, kPanelH,
                               media::ColorToARGB(80, colour), false);
    };
    // The order matters: the sale bar decides about ConfirmButton first, then a partner already
    // for sale swaps it for CancelButton.
    const bool noSale = NoSaleByte(browsed->Id) != 0;
    ConfirmButton->Visible = !noSale;
    CancelButton->Visible = 0;
    if (noSale) tint(0x0101FA);
    if (browsed->ForSale != 0) {
      tint(0x016C6C);
      CancelButton->Visible = 1;
      ConfirmButton->Visible = 0;
    }
    DrawPanel(browse, 0, BrowsedRow);
  }
  for (int32_t j = 1; j <= kSlots; ++j) {
    TPanel& panel = Panels[static_cast<size_t>(j)];
    // Switched off for each slot first; DrawPanel turns it on again, so the icon of an emptied
    // slot disappears.
    panel.Element->Visible = 0;
    if (panel.Figure.Id == 0) {
      panel.Name->SetText("");
      continue;
    }
    panel.Name->SetText(panel.Figure.Name);
    DrawPanel(panel, j, static_cast<uint8_t>(panel.Figure.PartnerRow));
  }
  media::TextWriter.TextOut(s.X + 656, s.Y + 350, 0, kWhite, 0, kPetStallFormOneLine, 16, std::to_string(Income),
                            nullptr, 0, 0);
}

void RegisterPartnerStallMessages(net::TFConnect& connect) {
  // The window is looked up when a message arrives, so registration may come before the window is
  // made; a report without a window is dropped.
  connect.RegisterReceiver(net::MsgItem, 114, [](const net::BodyReader& body) {
    if (TVX_PetStallForm* form = PetStallForm()) form->RevSaleReport(body);
  });
}

}  // namespace trade
