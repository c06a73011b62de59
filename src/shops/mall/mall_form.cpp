/*
 * Drives the mall window: a mode picks the currency, a tab the list, and the manager's Page the
 * rows shown. SlotRow turns these into one entry, and both drawing and clicking go through it, so
 * a button acts on what its slot shows. A points purchase goes through the count dialog, the
 * others straight to the cart's checkout, and ShoppingProcess locks the window while a count or
 * gift dialog is open. Buy and gift buttons are hidden on each change of page, tab or mode, and
 * drawing shows them again.
 */
#include "shops/mall/mall_form.h"

#include <algorithm>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "gamedb/items/item_table.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/trade/mall_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "shops/mall/mall_cart_form.h"
#include "shops/mall/mall_count_form.h"
#include "shops/mall/mall_gift_form.h"
#include "shops/mall/mall_item_lines.h"
#include "shops/mall/mall_package_form.h"
#include "shops/shop_context.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/drawing/element_icon.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace shops {
namespace {

TZK_ShoppingForm* g_mallForm = nullptr;

struct TModeLook {
  const char* Button;
  int32_t Y;
  const char* PricePicture;
  const char* Heading;
};
// Modes 1..5; the game corner and the forge are never entered from their buttons.
constexpr std::array<TModeLook, 6> kModes = {{{"", 0, "", ""},
                                              {"Btn_ShopGame", 340, "", "Icon_777"},
                                              {"Btn_NormalGoods", 100, "Icon_Shop_Price", "Icon_normal"},
                                              {"Btn_ShopExchange", 180, "Icon_Shop_Bonus", "Icon_Exchange"},
                                              {"Btn_GoldGoods", 260, "Icon_Shop_Gold", "Icon_Gold"},
                                              {"Btn_ShopForge", 420, "", "Icon_shopbeat"}}};
// The preview pose each tab sets.
constexpr std::array<int32_t, 7> kTabPose = {0, 0, 1, 0, 2, 2, 2};

// The mini-games during which the mall may open: the arcade machines.
bool MallAllowedDuring(int32_t game) {
  // Besides 0, the numbers take in each game that GameSpotClick has in its table: 6 to 10, 14, 16
  // and 19.
  return game == 0 || (game >= 6 && game <= 12) || game == 14 || game == 16 || game == 19;
}

// Slots 1 to 4 fill the left column and the rest the right, 106 pixels apart, measured from the
// window's corner: slot 6 gives 337, 194.
TPoint SlotOrigin(int32_t slot) {
  const int32_t k = (slot - 1) % 4;
  return {slot <= 4 ? 88 : 337, 88 + 106 * k};
}

void Text(int32_t x, int32_t y, uint32_t colour, const std::string& text, int32_t wrap = 0) {
  media::TextWriter.TextOut(x, y, 0, colour, 0, wrap > 0 ? wrap : 8 * static_cast<int32_t>(text.size()) + 8, 16, text,
                            nullptr, 0, 0);
}

// "1250" is 32 pixels wide, so with right at 126 it starts at 94.
void TextRight(int32_t right, int32_t y, uint32_t colour, const std::string& text) {
  Text(right - 8 * static_cast<int32_t>(text.size()), y, colour, text);
}

}  // namespace

TZK_ShoppingForm* ShoppingForm() { return g_mallForm; }

TZK_ShoppingForm::TZK_ShoppingForm() {
  Name = "TZK_ShoppingForm";
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    for (const char* skin : {"Form_Shopping_1", "Form_TryClotheRoom_1"})
      media::LoadPictureFile(*db, kSkinFolder, skin, 0, 1);
  }
  widgets::SetUpCentredForm(*this, {.Picture = "Form_Shopping_1", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  Draggable = 0;
  SetHint(base::Big5Text("購物商城"));
  auto* close = widgets::PictureButton(this, "Btn_Close_s_1", 759, 5, 17, 17);
  close->OnClick = [this] { Hide(); };
  auto* exit = widgets::PictureButton(this, "Btn_Exit", 585, 530, 88, 25);
  exit->OnClick = [this] { Close(); };
  for (int32_t s = 1; s <= kSlots; ++s) {
    const int32_t x = s <= 4 ? 283 : 532, k = (s - 1) % 4;
    BuyButtons[static_cast<size_t>(s)] = widgets::PictureButton(this, "btn_ShopBuy", x, 93 + 107 * k, 44, 25);
    BuyButtons[static_cast<size_t>(s)]->OnClick = [this, s] { BuyClick(s); };
    GiftButtons[static_cast<size_t>(s)] = widgets::PictureButton(this, "btn_GiveGift", x, 125 + 107 * k, 44, 25);
    GiftButtons[static_cast<size_t>(s)]->OnClick = [this, s] { GiftClick(s); };
  }
  for (int32_t n = 1; n <= TZK_ShoppingManager::kTabs; ++n) {
    auto* tab = widgets::PictureButton(this, "ShopTab_" + std::to_string(n), 95 + 59 * n, 53, 59, 26);
    tab->OnClick = [this, n] { TabClick(n); };
    TabButtons[static_cast<size_t>(n)] = tab;
  }
  for (uint8_t m = kMallGameCorner; m <= kMallForge; ++m) {
    auto* button = widgets::PictureButton(this, kModes[m].Button, 11, kModes[m].Y, 67, 66);
    button->OnClick = [this, m] { ModeClick(m); };
    button->Visible = m != kMallGameCorner && m != kMallForge;
    ModeButtons[m] = button;
  }
  PrevButton = widgets::PictureButton(this, "Btn_ArrowUp_BS", 242, 506, 75, 25);
  PrevButton->SetHint(base::Big5Text("上一頁"));
  PrevButton->OnClick = [this] { PrevPage(); };
  NextButton = widgets::PictureButton(this, "Btn_ArrowDn_BS", 361, 506, 75, 25);
  NextButton->SetHint(base::Big5Text("下一頁"));
  NextButton->OnClick = [this] { NextPage(); };
  // SlotRects hold screen coordinates worked out once here, so they fit only while the window
  // stays where it was centred; dragging is switched off above.
  const TPoint at = GetScreenPos();
  for (int32_t s = 1; s <= kSlots; ++s) {
    const int32_t x = at.X + (s <= 4 ? 92 : 341), y = at.Y + 94 + 106 * ((s - 1) % 4);
    SlotRects[static_cast<size_t>(s)] = {x, y, x + 60, y + 60};
  }
  MakeForgePage();
  // The game corner's two spots lie 18 pixels below their pictures.
  for (const auto& [spot, x] : {std::pair{6, 336}, std::pair{7, 84}}) {
    const int32_t picture = Picture("Icon_Game777_" + std::to_string(spot));
    media::TQo_CachePicDB* db = widgets::PictureDatabase();
    // A missing picture gives an empty rectangle, which HitGameSpot can never hit.
    const int32_t w = db && picture >= 0 ? db->GetPicWidth(picture) : 0,
                  h = db && picture >= 0 ? db->GetPicHeight(picture) : 0;
    GameSpots[static_cast<size_t>(spot)] = {x, 90, x + w, 90 + h};
  }
  Preview = std::make_unique<actors::THuman>(-2);
  SmallFigure = std::make_unique<actors::THuman>(-2);
  ElementIcon = new widgets::TWy_ElementIconPanel(this);
  ElementIcon->SetElement(0, 582, 45, 25, 25, {}, -1, 0);
  TabButtons[1]->HeldDown = 1;
  ModeButtons[kMallPoints]->HeldDown = 1;
  HideRowButtons();
  // Other forms and the message receivers reach the window through this pointer, so it is set once
  // all the widgets they touch exist.
  g_mallForm = this;
}

TZK_ShoppingForm::~TZK_ShoppingForm() {
  if (g_mallForm == this) g_mallForm = nullptr;
}

// Returns a reference in every case, so the callers need no null test. The empty manager is one
// static object, so a Page set on it is kept from call to call.
TZK_ShoppingManager& TZK_ShoppingForm::Manager() const {
  // Without the program's manager the window shows an empty mall.
  static TZK_ShoppingManager none{TZK_ShoppingManager::TDetached{}};
  TZK_ShoppingManager* manager = ShoppingManager();
  return manager ? *manager : none;
}

int32_t TZK_ShoppingForm::Picture(const std::string& name) const {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return db ? db->GetPicIndex(name) : -1;
}

void TZK_ShoppingForm::DrawPictureAt(const std::string& name, int32_t x, int32_t y) const {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t index = db ? db->GetPicIndex(name) : -1;
  if (index >= 0) db->Draw(index, x, y, 1, 0);
}

// ---- showing and hiding

void TZK_ShoppingForm::Show() {
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  if (!MallAllowedDuring(games.MiniGameId()) || events::StarDisplayActive() || games.ConundrumShown()) return Hide();
  if (!ForgePending) ClearForgeItem();
  widgets::TQo_FixedForm::Show();
  HoveredSlot = ClickedSlot = 0;
  if (TZK_ShoppingCarForm* cart = ShoppingCartForm()) cart->Hide();
  ModeClick(kMallPoints);
  // ModeClick changes nothing while a purchase is open, so the mode is tested before a tab is
  // chosen.
  if (Mode == kMallPoints) TabClick(Tab >= 1 && Tab <= TZK_ShoppingManager::kTabs ? Tab : 1);
  UpdateModeWidgets();
  StartedFromMall = 0;
}

// A purchase in progress keeps the window open. The flag is brought up to date first, or one left
// behind by a closed dialog would block the closing.
void TZK_ShoppingForm::Hide() {
  ForgetEndedShopping();
  if (ShoppingProcess) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("請先完成或取消購物流程"), 2000);
    return;
  }
  widgets::TQo_FixedForm::Hide();
  if (!ForgePending) ClearForgeItem();
  if (THJ_ShoppingGiftForm* gift = ShoppingGiftForm()) gift->Hide();
  if (THJ_ShoppingCountForm* count = ShoppingCountForm()) count->Hide();
  if (TEggInfoForm* package = PackageForm()) package->Hide();
}

// ShoppingProcess stands for an open count or gift dialog; with neither visible it is out of date
// and is dropped. The methods that refuse because of the flag call this first.
void TZK_ShoppingForm::ForgetEndedShopping() {
  if (!ShoppingProcess) return;
  const THJ_ShoppingCountForm* count = ShoppingCountForm();
  const THJ_ShoppingGiftForm* gift = ShoppingGiftForm();
  if (!(count && count->Visible) && !(gift && gift->Visible)) ShoppingProcess = 0;
}

bool TZK_ShoppingForm::RefuseWhileShopping() {
  ForgetEndedShopping();
  if (!ShoppingProcess) return false;
  return RefuseShopping();
}

// Buying and giving also wait for the manager's PointsPending. Tabs and modes use the other test
// and stay usable meanwhile.
bool TZK_ShoppingForm::RefuseWhilePaying() {
  ForgetEndedShopping();
  if (!ShoppingProcess && !Manager().PointsPending) return false;
  return RefuseShopping();
}

bool TZK_ShoppingForm::RefuseShopping() {
  widgets::NoticeBoxes().ShowText(base::Big5Text("請先完成或取消購物流程"), 2000);
  return true;
}

// ---- modes, tabs and pages

void TZK_ShoppingForm::Replace() {
  const TPoint at = widgets::CentredOnScreen(kWidth, kHeight);
  SetPos(at.X, at.Y);
}

void TZK_ShoppingForm::TabClick(int32_t tab) {
  if (RefuseWhileShopping()) return;
  THJ_ShoppingCountForm* count = ShoppingCountForm();
  // This looks at the dialog itself, so tab 3 stays closed while it is visible even with
  // ShoppingProcess at 0.
  if (tab == 3 && count && count->Visible) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("請先完成或取消購物流程"), 2000);
    return;
  }
  Replace();
  SetTab(tab);
  SetFigurePose(kTabPose[static_cast<size_t>(std::clamp(tab, 1, 6))]);
}

// The old tab's button is released before Tab changes, as Tab is what finds it. Page goes back to
// 1, since the new list may be shorter.
void TZK_ShoppingForm::SetTab(int32_t tab) {
  if (tab < 1 || tab > TZK_ShoppingManager::kTabs) return;
  TabButtons[static_cast<size_t>(Tab)]->HeldDown = 0;
  Tab = tab;
  Manager().Page = 1;
  TabButtons[static_cast<size_t>(Tab)]->HeldDown = 1;
  HideRowButtons();
  ForgeOkButton->Visible = ForgeCancelButton->Visible = 0;
}

void TZK_ShoppingForm::ModeClick(uint8_t mode) {
  if (mode == kMallGameCorner || mode == kMallForge) return;
  if (RefuseWhileShopping()) return;
  Replace();
  for (int32_t n = 1; n <= TZK_ShoppingManager::kTabs; ++n) TabButtons[static_cast<size_t>(n)]->Visible = 1;
  HideRowButtons();
  SetMode(mode);
}

// Takes all five modes, unlike ModeClick, which turns away the game corner and the forge. The
// order matters as in SetTab: the old button is found through Mode.
void TZK_ShoppingForm::SetMode(uint8_t mode) {
  if (mode < kMallGameCorner || mode > kMallForge) return;
  ModeButtons[Mode]->HeldDown = 0;
  Mode = mode;
  ModeButtons[Mode]->HeldDown = 1;
  UpdateModeWidgets();
  Manager().Page = 1;
}

// Sets which widgets belong to the current mode: paging and tabs for the three lists; the cells,
// the target and two buttons for the forge. Buy and gift buttons stay hidden until DrawPage finds
// rows for them.
void TZK_ShoppingForm::UpdateModeWidgets() {
  HideRowButtons();
  const bool pages = Mode >= kMallPoints && Mode <= kMallGold;
  PrevButton->Visible = NextButton->Visible = pages;
  // The two pages no control reaches have no lists to choose.
  for (int32_t n = 1; n <= TZK_ShoppingManager::kTabs; ++n) TabButtons[static_cast<size_t>(n)]->Visible = pages;
  const bool forge = Mode == kMallForge;
  for (int32_t i = 1; i <= kForgeSlots; ++i) ForgeImages[static_cast<size_t>(i)]->Visible = forge;
  ForgeTarget->Visible = ForgeOkButton->Visible = ForgeCancelButton->Visible = forge;
}

void TZK_ShoppingForm::HideRowButtons() {
  for (int32_t s = 1; s <= kSlots; ++s)
    BuyButtons[static_cast<size_t>(s)]->Visible = GiftButtons[static_cast<size_t>(s)]->Visible = 0;
}

// An empty list still has one page. With 8 slots, 8 rows give 7 / 8 + 1 = 1 page and 9 rows give 8
// / 8 + 1 = 2.
int32_t TZK_ShoppingForm::Pages() const {
  const int32_t rows = static_cast<int32_t>(Manager().List(Mode, Tab).size());
  return rows == 0 ? 1 : (rows - 1) / kSlots + 1;
}

void TZK_ShoppingForm::NextPage() {
  int32_t& page = Manager().Page;
  page = std::min(page + 1, Pages());
  HideRowButtons();
}

void TZK_ShoppingForm::PrevPage() {
  int32_t& page = Manager().Page;
  page = std::max(page - 1, 1);
  HideRowButtons();
}

// Gives the entry a slot shows, or null for a slot that stays blank. Rows count from 1: page 2,
// slot 3 is row 8 + 3 = 11. A row that is not valid or has no price in the mode's currency leaves
// a gap instead of moving the later rows up.
const TMallEntry* TZK_ShoppingForm::SlotRow(int32_t slot) const {
  if (slot < 1 || slot > kSlots || Tab < 1 || Tab > TZK_ShoppingManager::kTabs) return nullptr;
  const int32_t row = (std::max(Manager().Page, 1) - 1) * kSlots + slot;
  if (row > TZK_ShoppingManager::kTabCapacity[static_cast<size_t>(Tab)]) return nullptr;
  const TMallEntry* entry = Manager().Row(Mode, Tab, row);
  return entry && entry->ItemId != 0 && entry->Valid != 0 && PriceIn(*entry, Mode) != 0 ? entry : nullptr;
}

// ---- purchases

void TZK_ShoppingForm::BuyClick(int32_t slot) {
  if (RefuseWhilePaying()) return;
  const TMallEntry* row = SlotRow(slot);
  if (!row) return;
  // Copied before the manager is changed, as row may point into its lists.
  const TMallEntry entry = *row;
  Manager().ClearCart();
  if (Mode == kMallPoints) {
    if (THJ_ShoppingCountForm* count = ShoppingCountForm()) {
      count->Open(entry);
      ShoppingProcess = 1;
    }
    return;
  }
  AddRowToCart(entry);
  if (TZK_ShoppingCarForm* cart = ShoppingCartForm()) cart->Checkout();
}

void TZK_ShoppingForm::GiftClick(int32_t slot) {
  if (RefuseWhilePaying()) return;
  const TMallEntry* row = SlotRow(slot);
  THJ_ShoppingGiftForm* gift = ShoppingGiftForm();
  if (!row || !gift) return;
  gift->Show();
  // The mode goes along because the entry alone does not tell which of its prices applies.
  gift->SetEntry(*row, Mode);
  ShoppingProcess = 1;
}

// Adds an entry if the manager still offers it in this mode. In points mode the quantity comes
// from the count dialog, whose Confirm sets it before calling; the other modes buy 1. The clamp
// fits the number into the cart's uint8_t.
void TZK_ShoppingForm::AddRowToCart(const TMallEntry& entry) {
  TZK_ShoppingManager& manager = Manager();
  if (entry.ItemId == 0 || !manager.IsOffered(Mode, entry.ItemId, entry.Category, entry.Tag, entry.Pack)) return;
  const THJ_ShoppingCountForm* count = ShoppingCountForm();
  const int32_t quantity = Mode == kMallPoints && count ? count->Quantity : 1;
  manager.AddToCart(entry, static_cast<uint8_t>(std::clamp(quantity, 0, 255)));
  if (TZK_ShoppingCarForm* cart = ShoppingCartForm()) cart->RefreshRows();
}

void TZK_ShoppingForm::ReceiveGameCornerState(const net::BodyReader& body) { GameCornerOpen = body.U8(2) == 1; }

// Runs on each drawing of the game corner, so HoveredSpot is worked out afresh every time. It
// stays 0 during a fight. Right and bottom edges lie outside a spot.
void TZK_ShoppingForm::HitGameSpot() {
  HoveredSpot = 0;
  const player::TPlayer* me = ShopPlayer();
  if (me && me->FightState != 0) return;
  const TPoint at = GetScreenPos();
  const TPoint p{Mouse.X - at.X, Mouse.Y - at.Y - 18};
  for (int32_t spot = 6; spot <= 7; ++spot) {
    const TRect& r = GameSpots[static_cast<size_t>(spot)];
    if (p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom) {
      HoveredSpot = spot;
      return;
    }
  }
}

// HoveredSpot is the index into kGames: spot 6 sends game 6 and spot 7 sends 10. The fight is
// tested again, as it may have begun since the last drawing. StartedFromMall lets
// ShowMallAfterGame bring the window back.
void TZK_ShoppingForm::GameSpotClick() {
  static constexpr std::array<uint8_t, kSlots + 1> kGames = {0, 9, 7, 8, 16, 19, 6, 10, 14};
  const player::TPlayer* me = ShopPlayer();
  if (HoveredSpot < 1 || HoveredSpot > kSlots || (me && me->FightState != 0)) return;
  StartedFromMall = 1;
  net::FConnect().SendMsg(net::MsgMall, 4, kGames[static_cast<size_t>(HoveredSpot)]);
}

void TZK_ShoppingForm::DrawGameCorner() {
  const TPoint at = GetScreenPos();
  DrawPictureAt("Icon_Game777_6", at.X + 336, at.Y + 72);
  DrawPictureAt("Icon_Game777_7", at.X + 84, at.Y + 72);
  DrawPictureAt("Icon_Attention_1", at.X + 90, at.Y + 490);
  if (HoveredSpot != 0) {
    const TRect& r = GameSpots[static_cast<size_t>(HoveredSpot)];
    DrawPictureAt("Icon_Game777_0", at.X + r.Left, at.Y + r.Top);
  }
}

// Show clears StartedFromMall once the window opens, so a later call does nothing until a game is
// started from the mall again.
void ShowMallAfterGame() {
  TZK_ShoppingForm* mall = ShoppingForm();
  if (!mall || !mall->StartedFromMall) return;
  mall->Show();
  net::FConnect().SendMsg(net::MsgPoints, 1, 0);
}

void TZK_ShoppingForm::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_FixedForm::MouseDown(shift, x, y);
  SurfacePressed = 1;
}

void TZK_ShoppingForm::MouseMove(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_FixedForm::MouseMove(shift, x, y);
  Mouse = {x, y};
  if (Mode >= kMallPoints && Mode <= kMallGold) UpdateHoveredSlot(x, y);
}

void TZK_ShoppingForm::Release() {
  if (!SurfacePressed) return;
  // Cleared before the click runs, so one press gives one click; a window hidden in between gets
  // none.
  SurfacePressed = 0;
  if (Visible) SurfaceClick();
}

void TZK_ShoppingForm::SurfaceClick() {
  if (Mode == kMallGameCorner) return GameSpotClick();
  ClickHoveredSlot();
}

// ---- drawing

void TZK_ShoppingForm::FramePass(widgets::TQo_HInputDevice& device) {
  // An open dialog is made active again on each frame, before the mall's own pass; the gift dialog
  // comes last if both are visible.
  if (Visible) {
    if (THJ_ShoppingCountForm* count = ShoppingCountForm(); count && count->Visible) count->SetActive(true);
    if (THJ_ShoppingGiftForm* gift = ShoppingGiftForm(); gift && gift->Visible) gift->SetActive(true);
  }
  widgets::TQo_FixedForm::FramePass(device);
}

// The three list modes and the two other pages part here. HitGameSpot must run before
// DrawGameCorner, which marks HoveredSpot, and the page is drawn before the hovered slot's tip so
// that the tip lies on top.
void TZK_ShoppingForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  if (Mode >= kMallPoints && Mode <= kMallGold) DrawBalances();
  DrawStatusPanel();
  if (Mode < kMallPoints || Mode > kMallGold) {
    if (Mode == kMallForge) DrawForgePage();
    if (Mode == kMallGameCorner) {
      HitGameSpot();
      DrawGameCorner();
    }
    DrawPictureAt(kModes[Mode].Heading, at.X + 12, at.Y + 32);
    return;
  }
  DrawPictureAt(kModes[Mode].Heading, at.X + 12, at.Y + 32);
  const std::string page = std::to_string(std::max(Manager().Page, 1));
  TextRight(at.X + 326, at.Y + 511, kWhite, page);
  Text(at.X + 326, at.Y + 511, kWhite, " / " + std::to_string(Pages()));
  DrawPage();
  // Each frame from the pointer's place: a move that went to the widget it
  // left (a tab, a button) still hovers the slot it ends on.
  if (Handler && Handler->Device) {
    Mouse = Handler->Device->GetMousePos();
    UpdateHoveredSlot(Mouse.X, Mouse.Y);
  }
  DrawTryOnTip(HoveredSlot);
}

void TZK_ShoppingForm::DrawBalances() {
  const TPoint at = GetScreenPos();
  const player::TPlayer* me = ShopPlayer();
  const auto cells = [](int32_t x, int32_t y, int64_t value) { TextRight(x + 80, y, kYellow, std::to_string(value)); };
  cells(at.X + 65, at.Y + 522, Manager().PointsCopy);
  DrawPictureAt("Icon_GoldNum", at.X + 13, at.Y + 538);
  cells(at.X + 65, at.Y + 542, me ? me->Gold : 0);
  DrawPictureAt("Icon_BonusNum", at.X + 153, at.Y + 538);
  cells(at.X + 185, at.Y + 542, me ? me->GiftBalance : 0);
}

// Two passes: the effect lines, and the box of a cut one, come after every
// row's picture and names, so the box of one row is never drawn over by
// the row below.
void TZK_ShoppingForm::DrawPage() {
  HideRowButtons();
  for (int32_t s = 1; s <= kSlots; ++s)
    if (const TMallEntry* entry = SlotRow(s)) DrawRow(*entry, s);
  for (int32_t s = 1; s <= kSlots; ++s)
    if (const TMallEntry* entry = SlotRow(s)) DrawRowEffect(*entry, s);
}

void TZK_ShoppingForm::DrawRow(const TMallEntry& entry, int32_t slot) {
  const TPoint at = GetScreenPos();
  const TPoint o = SlotOrigin(slot);
  const int32_t x0 = at.X + o.X, y0 = at.Y + o.Y;
  BuyButtons[static_cast<size_t>(slot)]->Visible = GiftButtons[static_cast<size_t>(slot)]->Visible = 1;
  DrawPictureAt("Icon_ShoppingItem", x0 + 4, y0 + 6);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const int32_t shown = entry.LargePicture != 0 ? entry.LargePicture : entry.Icon;
  if (db && shown >= 0) db->DrawStretched(shown, {x0 + 4, y0 + 6, x0 + 64, y0 + 66}, nullptr);
  const int32_t price = PriceIn(entry, Mode);
  DrawPictureAt(kModes[Mode].PricePicture, x0 + 69, y0 + 37);
  TextRight(x0 + 126, y0 + 37, kWhite, std::to_string(price));
  // A reduced offer shows both prices. At 80 percent the mark is Icon_Abate_8, at 85
  // Icon_OnSaleMark. It is drawn only with Featured 0, because the new and hot marks use the same
  // place.
  if (entry.Percent < 100) {
    DrawPictureAt("Icon_NotThis", x0 + 94, y0 + 39);
    DrawPictureAt("Icon_OnSale", x0 + 69, y0 + 51);
    TextRight(x0 + 126, y0 + 51, kWhite, std::to_string(UnitPrice(price, entry.Percent)));
    if (entry.Featured == 0) {
      const bool tens = entry.Percent % 10 == 0 && entry.Percent >= 10 && entry.Percent <= 90;
      DrawPictureAt(tens ? "Icon_Abate_" + std::to_string(entry.Percent / 10) : "Icon_OnSaleMark", x0 + 131, y0 + 20);
    }
  }
  if (entry.Featured == 1) DrawPictureAt("Icon_New", x0 + 131, y0 + 20);
  if (entry.Featured == 2) DrawPictureAt("Icon_Hot", x0 + 131, y0 + 20);
  const items::TItemCatalog catalog = ShopCatalog();
  if (!catalog.Items()) return;
  const player::TPlayer* me = ShopPlayer();
  Text(x0 + 69, y0 + 6, kGreen, catalog.Name(entry.ItemId), 144);
  const TMallRowLines lines = MallRowLines(*catalog.Items(), entry, me ? me->Level : 0);
  if (!lines.Uses.empty()) Text(x0 + 69, y0 + 22, kWhite, lines.Uses);
  if (!lines.Pack.empty()) Text(lines.Uses.empty() ? x0 + 69 : x0 + 107, y0 + 22, kWhite, lines.Pack);
  if (!lines.LevelLimit.empty())
    media::TextWriter.TextOutSmall(x0 + 4, y0 + 67, 0, kRed, 0, 0, 0, lines.LevelLimit, nullptr, 0);
}

void TZK_ShoppingForm::DrawRowEffect(const TMallEntry& entry, int32_t slot) {
  const items::TItemCatalog catalog = ShopCatalog();
  if (!catalog.Items()) return;
  const TPoint at = GetScreenPos();
  const TPoint o = SlotOrigin(slot);
  const int32_t x0 = at.X + o.X, y0 = at.Y + o.Y;
  const std::string effect = MallEffectLine(*catalog.Items(), entry.ItemId);
  Text(x0 + 3, y0 + 76, kWhite, ShownEffectLine(effect), 225);
  // The whole line in a box while the pointer is on a cut one.
  const int32_t lineX = at.X + (slot <= 4 ? 94 : 343), lineY = at.Y + 163 + 106 * ((slot - 1) % 4);
  // The line's area is 229 by 17 pixels, with the right and bottom edges outside; for slot 6 it
  // starts at 343, 269 in the window.
  const bool over = Mouse.X >= lineX && Mouse.X < lineX + 229 && Mouse.Y >= lineY && Mouse.Y < lineY + 17;
  if (EffectLineCut(effect) && over)
    widgets::DrawTextBox(x0 + 3, y0 + 76, effect, 28, 16, 0xFF0000, 0xF98B3D, 0xFFFFFF);
}

// The receivers look at g_mallForm when a message arrives, so they may be registered before the
// window exists, and an answer without a window is dropped. Visibility is not asked: a forge
// result still counts while the window is hidden.
void RegisterMallFormMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgMall, 6, [](const net::BodyReader& body) {
    if (g_mallForm) g_mallForm->ReceiveForgeResult(body);
  });
  connect.RegisterReceiver(net::MsgMall, 7, [](const net::BodyReader& body) {
    if (g_mallForm) g_mallForm->ReceiveGameCornerState(body);
  });
}

}  // namespace shops
