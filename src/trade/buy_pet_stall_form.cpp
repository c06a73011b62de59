/*
 * Shows a seller's partners and sends the purchase of the marked ones. RevStallGoods clears the
 * old goods, copies up to three records into columns counted from 1, fills their slots and pop-ups
 * and shows the window. FramePass then redraws the figures and figures' numbers every frame,
 * MouseDown toggles a column's mark, and BuyClick checks the marked columns and sends their rows.
 * A column whose Figure.Id is 0 is empty: drawing and clicking skip it. Closing through Hide()
 * clears the goods, while a purchase leaves them in place until the next goods arrive.
 */
#include "trade/buy_pet_stall_form.h"

#include <algorithm>
#include <limits>

#include "actors/dress/worn_equip.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "items/item_catalog.h"
#include "media/raster/blits.h"
#include "media/raster/fills.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/items/item_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "trade/partner_info_popup.h"
#include "trade/trade_common.h"
#include "trade/trade_item_form.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"

namespace trade {
namespace {

// Wide enough that a name or number never wraps.
constexpr int32_t kOneLine = 400;
// Set at the end of the constructor and read by the message receiver, which has no other way to
// the window.
TVX_BuyPetSallForm* g_form = nullptr;

constexpr int32_t kBuyPetStallFormTop = 99, kBuyPetStallFormHeight = 403;
constexpr int32_t kColumnW = 176, kColumnH = 273;

// X is the window's place on the screen and W its width; the remaining values are x offsets inside
// the window.
struct TLayout {
  const char* Picture;
  int32_t X, W, OkX, CloseX, SmallCloseX, TotalX;
};
// Indexed by the number of partners shown. Entry 0 serves the constructor, before any goods have
// arrived, and SetLayout uses 1 to 3.
constexpr std::array<TLayout, 4> kLayouts{{{"Form_BuyPet3Stall_1", 115, 577, 218, 299, 553, 314},
                                           {"Form_BuyPet1Stall_1", 294, 211, 39, 111, 189, 126},
                                           {"Form_BuyPet2Stall_1", 206, 388, 123, 204, 366, 214},
                                           {"Form_BuyPet3Stall_1", 112, 575, 218, 299, 553, 314}}};

// Emptying first means a slot whose new record has no item does not keep the old one. A non-zero
// ExtWordC replaces the icon alone: item 100 with ExtWordC 200 is loaded as 100 but drawn with the
// icon of 200.
void LoadSlot(items::TNB_EquipImage& w, const actors::TEquip& e, const items::TItemCatalog& catalog) {
  w.EmptyItem();
  if (e.ItemId == 0) return;
  w.LoadFromEquip(e);
  w.PicIndex = catalog.Icon(e.ExtWordC != 0 ? e.ExtWordC : e.ItemId, true);
}

}  // namespace

TVX_BuyPetSallForm* BuyPetStallForm() { return g_form; }

TVX_BuyPetSallForm::TVX_BuyPetSallForm() {
  Name = "TVX_BuyPetSallForm";
  widgets::SetUpForm(*this, {.Picture = kLayouts[0].Picture, .W = kLayouts[0].W, .H = kBuyPetStallFormHeight},
                     {kLayouts[0].X, kBuyPetStallFormTop});
  OkButton = widgets::PictureButton(this, "Btn_ok_2", kLayouts[0].OkX, 374, 67, 25);
  OkButton->OnClick = [this] { BuyClick(); };
  CloseButton = widgets::PictureButton(this, "Btn_CLose_2", kLayouts[0].CloseX, 374, 67, 25);
  CloseSmallButton = widgets::PictureButton(this, "btn_close_s_1", kLayouts[0].SmallCloseX, 23, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, CloseSmallButton}) b->OnClick = [this] { CloseClick(); };
  // Entry 0 of Columns gets no widgets and its pointers stay null, so loops over the columns must
  // start at 1.
  for (int32_t c = 1; c <= kColumns; ++c) MakeColumn(Columns[static_cast<size_t>(c)], c);
  g_form = this;
}

TVX_BuyPetSallForm::~TVX_BuyPetSallForm() {
  // Leaves the pointer alone if a later window has already replaced this one.
  if (g_form == this) g_form = nullptr;
}

// Makes one column's widgets once; later goods just refill them. The x formulas take the column
// number c from 1 and use a different step for different parts, so they cannot share a single
// column offset.
void TVX_BuyPetSallForm::MakeColumn(TColumn& column, int32_t c) {
  const auto editor = [this](int32_t x, int32_t y, int32_t w, int32_t h, TColor colour) {
    auto* e = widgets::PlainEditor(this, x, y, w, h, colour);
    e->ReadOnly = 1;
    e->Relayout();
    return e;
  };
  column.Name = editor(184 * c - 109, 74, 225, 17, kCyan);
  column.Price = editor(187 * c - 135, 328, 76, 14, kYellow);
  column.Price->SetAlignment(2);
  column.Price->SetInputKind(1);
  column.Price->SetMaxLength(8);
  column.Price->SetText("0");
  column.Element = new widgets::TWy_ElementIconPanel(this);
  column.Element->SetElement(0, 183 * c - 155, 58, 25, 25, "", -1, 0);
  column.Element->Visible = 0;
  for (int32_t i = 1; i <= kMain; ++i) {
    auto* w = new items::TNB_EquipImage(this);
    const TPoint at = i <= 5 ? TPoint{35 * i + 203 * c - 205, 308} : TPoint{203 * c - 30, 265};
    w->SetPicture("", at.X, at.Y, 33, 33, 1, 0, 0, 33, 33);
    w->Draggable = 0;
    // Numbers the main slots through all columns: slot 3 of column 2 gets 6 * 1 + 3 = 9, and
    // RefreshSlot turns it back into column (9 - 1) / 6 + 1 = 2.
    w->Tag = 6 * (c - 1) + i;
    w->OnClickTag = [this](int32_t tag) { RefreshSlot(tag); };
    column.Main[static_cast<size_t>(i)] = w;
  }
  // Left and right edges of the extra slots: 25 and 156 in column 1, 208 and 339 in column 2.
  // Slots 1 to 6 stand at these two edges; slots 7 to 12 run in a row from the left one, 33 pixels
  // apart.
  const int32_t l = 25 + 183 * (c - 1), r = 156 + 183 * (c - 1);
  // Entry 0 is a filler, so that k can index the array directly.
  const std::array<TPoint, 7> extra{{{0, 0}, {l, 150}, {l, 98}, {r, 98}, {r, 150}, {l, 202}, {r, 202}}};
  for (int32_t k = 1; k <= kExtra; ++k) {
    auto* w = new items::TNB_EquipImage(this);
    const TPoint at = k <= 6 ? extra[static_cast<size_t>(k)] : TPoint{l + 33 * (k - 7), 251};
    w->SetPicture("", at.X, at.Y, 32, 32, 1, 0, 0, 32, 32);
    w->SetSlotKind(k <= 6 ? 31 : 32, static_cast<uint8_t>(k));
    w->Draggable = 0;
    // The twelfth slot exists and is filled like the others, but stays hidden.
    w->Visible = k != kExtra;
    column.Extra[static_cast<size_t>(k)] = w;
  }
  column.Popup = std::make_unique<TNB_PopFNpcInfoForm>();
  // The pop-up keeps a pointer to this column's figure, so a TColumn must not be moved or copied
  // elsewhere once made. Figure is declared before Popup and so outlives it on destruction.
  column.Popup->Partner = &column.Figure;
}

void TVX_BuyPetSallForm::SetLayout(int32_t n) {
  // An empty stall arrives here with 0 and leaves picture and buttons as they were.
  if (n < 1 || n > kColumns) return;
  const TLayout& l = kLayouts[static_cast<size_t>(n)];
  SetPicture(l.Picture, l.X, kBuyPetStallFormTop, l.W, kBuyPetStallFormHeight, 0, 0, 0, l.W, kBuyPetStallFormHeight);
  // The pictures differ in width, so the buttons move with them; their heights in the window are
  // the same in every layout.
  OkButton->SetPos(l.OkX, 374);
  CloseButton->SetPos(l.CloseX, 374);
  CloseSmallButton->SetPos(l.SmallCloseX, 23);
}

// Setting Id to 0 is what marks a column empty for FramePass and ColumnClick. Marks go too, so new
// goods start unmarked. Entry 0 of the slot arrays is null, hence the tests in the loops.
void TVX_BuyPetSallForm::ClearAll() {
  for (int32_t c = 1; c <= kColumns; ++c) {
    TColumn& column = Columns[static_cast<size_t>(c)];
    column.Figure.Price = 0;
    column.Figure.Id = 0;
    column.Figure.PartnerRow = 0;
    column.Figure.Marked = 0;
    for (items::TNB_EquipImage* w : column.Main)
      if (w) w->EmptyItem();
    for (items::TNB_EquipImage* w : column.Extra)
      if (w) w->EmptyItem();
    column.Element->Visible = 0;
  }
}

void TVX_BuyPetSallForm::RevStallGoods(const net::PartnerStallGoods& goods) {
  // Must come before the copying: columns beyond the new count would otherwise keep showing the
  // previous seller's partners.
  ClearAll();
  SellerId = goods.SellerId;
  if (goods.Offered.size() > kColumns)
    platform::LogWarning("partner stall goods: " + std::to_string(goods.Offered.size() - kColumns) +
                         " records beyond three dropped");
  // Capped at three, because Count indexes both Columns and kLayouts; a body with five records
  // shows the first three.
  Count = static_cast<int32_t>(std::min<std::size_t>(goods.Offered.size(), kColumns));
  SetLayout(Count);
  const gamedb::TGameTables* t = TradeTables();
  for (int32_t c = 1; c <= Count; ++c) {
    const net::PartnerStallGoods::Partner& p = goods.Offered[static_cast<size_t>(c - 1)];
    TColumn& column = Columns[static_cast<size_t>(c)];
    TstallPet& f = column.Figure;
    // Called before the assignments below, so that the values from the message are the ones that
    // remain.
    f.SetNpcData(p.NpcId);
    f.Id = p.NpcId;
    f.Price = p.Price;
    f.Level = p.Level;
    f.Hp = p.Hp;
    f.MaxHp = p.MaxHp;
    f.MaxSp = p.MaxSp;
    f.Lives = p.Lives;
    // Kept to be sent back: BuyClick names the partner to the server by this byte.
    f.PartnerRow = p.SellerByte;
    // Records count from 0 and equipment from 1, so record 0 lands in slot 1. The second bound
    // keeps a longer list inside the array; the extra equipment below works alike.
    for (std::size_t i = 0; i < p.Worn.size() && i < kMain; ++i)
      f.MainEquip[i + 1] = p.Worn[i].ItemId == 0 ? actors::TEquip{} : actors::EquipFromRecord(p.Worn[i]);
    for (std::size_t k = 0; k < p.Extra.size() && k < kExtra; ++k)
      f.ExtraEquip[k + 1] = p.Extra[k].ItemId == 0 ? actors::TEquip{} : actors::EquipFromRecord(p.Extra[k]);
    // The tag of the column's first slot, 13 for column 3, which reloads the whole column.
    RefreshSlot(6 * (c - 1) + 1);
    column.Info = p.Info;
    if (t) f.Name = t->Npc.NameOf(p.NpcId);
    // Without loaded tables the pop-up is filled with null pointers in place of the partner and
    // skill tables.
    column.Popup->Fill(column.Info, t ? &t->Npc : nullptr, t ? &t->Skill : nullptr);
    column.Element->SetElement(f.Element, -1, -1, -1, -1, "", -1, 0);
    column.Element->Visible = 1;
  }
  Show();
}

void TVX_BuyPetSallForm::RefreshSlot(int32_t tag) {
  // Any tag of a column leads to all its slots being reloaded: 7 to 12 all give column 2.
  const int32_t c = (tag - 1) / kMain + 1;
  if (c < 1 || c > kColumns) return;
  TColumn& column = Columns[static_cast<size_t>(c)];
  const items::TItemCatalog catalog = TradeCatalog();
  for (int32_t i = 1; i <= kMain; ++i)
    LoadSlot(*column.Main[static_cast<size_t>(i)], column.Figure.MainEquip[static_cast<size_t>(i)], catalog);
  for (int32_t k = 1; k <= kExtra; ++k)
    LoadSlot(*column.Extra[static_cast<size_t>(k)], column.Figure.ExtraEquip[static_cast<size_t>(k)], catalog);
}

int32_t TVX_BuyPetSallForm::ColumnAt(int32_t x, int32_t y) const {
  for (int32_t c = 1; c <= kColumns; ++c) {
    // Each rectangle is 170 wide and excludes its right and bottom edges. Column 1 covers x 21 to
    // 190 and column 2 starts at 224, so a click at 200 hits none.
    const int32_t left = 21 + 203 * (c - 1);
    if (x >= left && x < left + 170 && y >= 64 && y < 64 + 280) return c;
  }
  return 0;
}

void TVX_BuyPetSallForm::ColumnClick(int32_t c) {
  if (c < 1 || c > kColumns) return;
  TColumn& column = Columns[static_cast<size_t>(c)];
  if (column.Figure.Id == 0) return;
  const gamedb::TGameTables* t = TradeTables();
  const player::TPlayer* me = TradingPlayer();
  // The first two bytes of the information block, low byte first: 0x34, 0x12 gives 0x1234. The
  // casts to uint8_t stop a byte of 0x80 or more from being sign-extended where char is signed. A
  // shorter block gives 0.
  const uint16_t infoNpc =
      column.Info.size() >= 2
          ? static_cast<uint16_t>(static_cast<uint8_t>(column.Info[0]) | static_cast<uint8_t>(column.Info[1]) << 8)
          : 0;
  const int32_t need = t ? t->Npc.Byte37Of(infoNpc) : 0;
  // Applies to needs above 86. With a need of 120, an attribute of 70 falls short by 50 and is
  // refused, while 71 passes. A refusal returns before the mark is touched.
  if (need > 86 && me && need - me->GetAttr(40) >= 50) return Notice("你的等級不足");
  if (column.Figure.Lives == 0) return Notice("生命為0不能購買");
  column.Figure.Marked = column.Figure.Marked ? 0 : 1;
}

void TVX_BuyPetSallForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  // The base class handles the press first; the point is then made relative to the window, as
  // ColumnAt expects.
  widgets::TQo_FixedForm::MouseDown(shift, x, y);
  const TPoint at = GetScreenPos();
  ColumnClick(ColumnAt(x - at.X, y - at.Y));
}

// Two marked prices of 1,500,000,000 add up to 3,000,000,000, which would overflow 32 bits; the
// result is held at 2,147,483,647 instead.
int32_t TVX_BuyPetSallForm::MarkedTotal() const {
  int64_t total = 0;
  for (int32_t c = 1; c <= kColumns; ++c)
    if (Columns[static_cast<size_t>(c)].Figure.Marked) total += Columns[static_cast<size_t>(c)].Figure.Price;
  return static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
}

// Tests everything before sending anything, and one failing column refuses the whole purchase. A
// refusal leaves the window open with its marks, so the player can change the choice and press OK
// again.
void TVX_BuyPetSallForm::BuyClick() {
  ChosenCount = 0;
  RequestBody.clear();
  player::TPlayer* me = TradingPlayer();
  if (!me) return;
  if (me->Gold < MarkedTotal()) return Notice("你的金錢不足");
  if (base::Service<seams::MiniGames>().MiniGameRunning()) return Notice("目前禁止此功能", 1200);
  for (int32_t c = 1; c <= kColumns; ++c) {
    const TColumn& column = Columns[static_cast<size_t>(c)];
    if (!column.Figure.Marked) continue;
    // Id 0 is a free row and is skipped; any other row with the same id as a marked partner stops
    // the purchase.
    for (uint8_t row = 1; row <= kMaxPartners; ++row)
      if (me->PartnerId(row) != 0 && static_cast<int32_t>(me->PartnerId(row)) == column.Figure.Id)
        return Notice("你的夥伴重覆，不得購買！");
    ++ChosenCount;
  }
  // With 8 partners and 3 marked, 10 - 8 = 2 is below 3 and is refused. With nothing marked, even
  // a full party passes (0 is not below 0) and gets the message of the next line.
  if (kMaxPartners - me->PartnerCount < ChosenCount) return Notice("你沒足夠空間可收入夥伴");
  if (ChosenCount == 0) return Notice("請先選擇要購買的夥伴");
  // Carries the seller and the marked rows; the prices shown here are not sent.
  net::PartnerStallBuy request{SellerId, {}};
  for (int32_t c = 1; c <= kColumns; ++c) {
    TColumn& column = Columns[static_cast<size_t>(c)];
    if (!column.Figure.Marked) continue;
    request.PartnerRows.push_back(static_cast<uint8_t>(column.Figure.PartnerRow));
    column.Element->Visible = 0;
  }
  RequestBody = request.Encode();
  net::SendStallBuyRequest(RequestBody);
  // The base class's Hide() skips ClearAll, so the figures and marks stay in the hidden window
  // until RevStallGoods clears them.
  widgets::TQo_FixedForm::Hide();
}

void TVX_BuyPetSallForm::CloseClick() {
  // ClearAll does not reset these flags, so they are dropped here before Hide() clears the rest.
  for (int32_t c = 1; c <= kColumns; ++c) Columns[static_cast<size_t>(c)].Figure.UnderPointer = 0;
  Hide();
}

void TVX_BuyPetSallForm::Hide() {
  ClearAll();
  widgets::TQo_FixedForm::Hide();
}

// The order here decides what covers what: the base pass, then the columns, the hover tint, the
// total and the pop-ups last.
void TVX_BuyPetSallForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  widgets::TQo_FixedForm::FramePass(device);
  const TPoint s = GetScreenPos();
  const media::TDrawTarget t = base::Service<seams::MainForm>().MainSurface();
  const widgets::TMouseInfo* mouse = widgets::MouseInfo();
  seams::Hud& hud = base::Service<seams::Hud>();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  int32_t hovered = 0;
  for (int32_t c = 1; c <= kColumns; ++c) {
    TColumn& column = Columns[static_cast<size_t>(c)];
    TstallPet& f = column.Figure;
    // The editors take a text only when it changes: each frame writes them.
    const auto show = [](widgets::TQo_Editor& editor, const std::string& text) {
      if (editor.Text != text) editor.SetText(text);
    };
    // An empty column still has its editors written, or they would keep the last name and price.
    if (f.Id == 0) {
      show(*column.Price, "");
      show(*column.Name, "");
      column.Element->Visible = 0;
      continue;
    }
    const int32_t b = 182 * (c - 1);
    PoseFigure(f, s.X + 107 + b, s.Y + 194, 13);
    show(*column.Price, std::to_string(f.Price));
    show(*column.Name, f.Name);
    const TRect area{s.X + 18 + b, s.Y + 48, s.X + 18 + b + kColumnW, s.Y + 48 + kColumnH};
    // The green tint follows the figure and so covers it, while the level, gauge and icons come
    // later and stay untinted.
    if (f.Marked && t.Usable())
      media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, area.Left, area.Top, kColumnW, kColumnH,
                             media::ColorToARGB(128, 0x00FF00), false);
    hud.DrawLevel(f.Level, s.X + 63 + b, s.Y + 57);
    hud.DrawGauge(f.MaxHp, f.Hp, s.X + 39 + b, s.Y + 305);
    if (db) {
      gamedb::TDrawHelpers draw(*db);
      draw.DrawLifeIcons(f.Lives, s.X + 115 + b, s.Y + 290);
      // Byte 35 is read when the block is long enough to hold it; a shorter one shows 0.
      draw.DrawMainInfoNumber2(column.Info.size() > 35 ? static_cast<uint8_t>(column.Info[35]) : 0, s.X + 61 + b,
                               s.Y + 288);
    }
    if (mouse && mouse->X >= area.Left && mouse->X < area.Right && mouse->Y >= area.Top && mouse->Y < area.Bottom)
      hovered = c;
  }
  // A marked column keeps its green and gets no hover tint on top.
  if (hovered != 0 && !Columns[static_cast<size_t>(hovered)].Figure.Marked && t.Usable()) {
    const int32_t b = 182 * (hovered - 1);
    media::FillRectAlpha16(t.Width, t.Height, t.Pixels, t.Pitch, s.X + 18 + b, s.Y + 48, kColumnW, kColumnH,
                           media::ColorToARGB(80, 0x016CFF), false);
  }
  // Count picks the position from the layout table, so an empty stall draws no total.
  if (Count >= 1 && Count <= kColumns)
    media::TextWriter.TextOut(s.X + kLayouts[static_cast<size_t>(Count)].TotalX, s.Y + 351, 0, kWhite, 0, kOneLine, 16,
                              std::to_string(MarkedTotal()), nullptr, 0, 0);
  // A partner's pop-up while the pointer is on his figure, as its drawing found.
  for (int32_t c = 1; c <= kColumns && mouse; ++c) {
    const TColumn& column = Columns[static_cast<size_t>(c)];
    if (column.Figure.Id != 0 && column.Figure.UnderPointer) column.Popup->PaintAt(mouse->X, mouse->Y);
  }
}

void RegisterPartnerStallGoods(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 113, [](const net::BodyReader& body) {
    const net::PartnerStallGoods goods = net::PartnerStallGoods::Decode(body);
    // The window is looked up for each message and not captured, so goods that come while it does
    // not exist are dropped.
    if (TVX_BuyPetSallForm* form = BuyPetStallForm()) form->RevStallGoods(goods);
  });
}

}  // namespace trade
