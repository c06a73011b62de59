/*
 * Builds and runs the city's windows: the resource bar, the buy and sale windows, the building
 * hot-key bar, the troop panel, the lure window and a plain picture window. Most figures are read
 * from the shared TStructManage and the game tables at each paint, and clicks go back to that
 * manager, to its TResourceExchange or to the shell. The windows reach one another through the
 * file-wide pointers that constructors claim and destructors release, so each such use tests for
 * null first. Three of them also watch InPlayableCity in FramePass and hide when it turns false.
 */
#include "city/windows/city_windows.h"
#include "city/residents/road_manage.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_produce_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/time_utils.h"
#include "city/city_manage.h"
#include "city/city_seams.h"
#include "city/structures/resource_exchange.h"
#include "city/structures/struct_manage.h"
#include "city/windows/struct_chg_form.h"
#include "city/windows/struct_window_common.h"
#include "city/windows/window_claim.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "net/messages/city/city_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/fight.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "shops/shop_calls.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

TVillageInfoForm* theInfo = nullptr;
TShopInfoForm* theBuy = nullptr;
TShopSaleForm* theSale = nullptr;
TStructChg_HotKey* theBar = nullptr;
TSoldierInfoForm* theSoldiers = nullptr;
TSimulateForm* theLure = nullptr;
TSceBookForm* theBook = nullptr;

using widgets::Notice;
seams::MainForm& CityWindowsShell() { return base::Service<seams::MainForm>(); }
media::TQo_CachePicDB* CityWindowsPictures() { return widgets::PictureDatabase(); }
int32_t CityWindowsPic(const char* name) {
  media::TQo_CachePicDB* db = CityWindowsPictures();
  return db ? db->GetPicIndex(name) : -1;
}
void DrawPic(int32_t picture, int32_t x, int32_t y) {
  if (media::TQo_CachePicDB* db = CityWindowsPictures(); db && picture >= 0) db->Draw(picture, x, y, 1, 0);
}
void Small(int32_t x, int32_t y, uint8_t effect, TColor colour, const std::string& text) {
  media::TextWriter.TextOutSmall(x, y, effect, colour, 0, 0, 0, text, nullptr, 0);
}

// The typed number; an empty or unreadable text reads 0.
int64_t Typed(const std::string& text) {
  int64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be a number: 12x, or a number too large for 64 bits, reads 0. A negative
  // number such as -5 is returned as it is and left for the caller to limit.
  return error == std::errc() && end == text.data() + text.size() ? n : 0;
}

void Closes(widgets::TQo_FixedButton* button, widgets::TQo_GrBasic* window) {
  button->OnClick = [window] { window->Hide(); };
}

const gamedb::TGameTables* Tables() { return actors::Tables(); }

}  // namespace

// ---- sounds and helpers

void PlayCityRefuseSound() { media::PlaySoundEffect("sound\\wav0154.wav"); }
void PlayCityPickSound() { media::PlaySoundEffect("sound\\wav0151.wav"); }
void PlayCityDoneSound() { media::PlaySoundEffect("sound\\wav0202.wav"); }
void PlayCityPlaceSound() { media::PlaySoundEffect("sound\\wav0200.wav"); }
void PlayCityWorkSound() { media::PlaySoundEffect("sound\\wav0201.wav"); }

// Turns a slot number into the number of the record behind it, 0 for none. Slots and records are
// numbered apart: the slot's Buildings entry names the record. Both must have a kind, so a slot
// whose record has been emptied reads as none.
int32_t CityStructRecordIndex(int32_t slot) {
  const TStructManage* m = StructManage();
  if (!m || slot < 1 || slot > kMaxSlots) return 0;
  const TGdStruct& b = m->Buildings[static_cast<size_t>(slot)];
  const housing::RecBuilding* rec = b.Kind != 0 ? m->Record(b.RecordNo) : nullptr;
  return rec && rec->Kind() != 0 ? b.RecordNo : 0;
}

void DrawCityIcon(int32_t picture, int32_t x, int32_t y, const TRect& part, const TRect& source, int32_t boxKind) {
  media::TQo_CachePicDB* db = CityWindowsPictures();
  if (!db || picture < 0) return;
  if (source.Left == 0 && source.Top == 0 && source.Right == 0 && source.Bottom == 0) return DrawPic(picture, x, y);
  const int32_t box = boxKind == 1 ? 80 : boxKind == 2 || boxKind == 3 ? 60 : 0;
  // The part is centred in its box: 50 wide in a box of 80 gives dx 15, so with x 100 and
  // part.Left 0 it runs from 115 to 165. A box of 0 gives dx -25, which centres it on the point
  // itself.
  const int32_t dx = (box - (part.Right - part.Left)) / 2, dy = (box - (part.Bottom - part.Top)) / 2;
  const TRect target{part.Left + x + dx, part.Top + y + dy, part.Right + x + dx, part.Bottom + y + dy};
  db->DrawViaSurface(picture, target, source, 1, 0);
}

// ---- the info bar

TVillageInfoForm* VillageInfoForm() { return theInfo; }

TVillageInfoForm::TVillageInfoForm() {
  Name = "TVillageInfoForm";
  widgets::SetUpForm(*this, {.Picture = "Form_VillageInfo", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {CityWindowsShell().ScreenWidth() - 439, 0});
  Draggable = 0;
  // The negative X puts this button and the next one left of the bar's own rectangle, over the two
  // pictures that Paint draws 55 pixels to the left.
  MapButton = widgets::PictureButton(this, "Btn_VillMap", -45, 3, 36, 34);
  MapButton->OnClick = [this] { MapButtonClick(); };
  BlueprintButton = widgets::PictureButton(this, "LISTticon", -45, 40, 36, 34);
  BlueprintButton->OnClick = [this] { BlueprintButtonClick(); };
  Claim(theInfo, this);
}

TVillageInfoForm::~TVillageInfoForm() { Release(theInfo, this); }

void TVillageInfoForm::MapButtonClick() {
  const TStructManage* m = StructManage();
  if (m && m->WarView != 0) return Notice("觀看城市中無法操作", 1500);
  constexpr const char* kMap = "TVillageStrategicMap";
  CityWindowsShell().WindowShown(kMap) ? CityWindowsShell().HideWindow(kMap) : CityWindowsShell().ShowWindow(kMap);
}

void TVillageInfoForm::BlueprintButtonClick() {
  constexpr const char* kBook = "TBluePrintForm";
  CityWindowsShell().WindowShown(kBook) ? CityWindowsShell().HideWindow(kBook) : CityWindowsShell().ShowWindow(kBook);
}

void TVillageInfoForm::RequestSiegeFight() {
  // Only the last two digits of the gate value count: 1, 101 and 201 pass, while 102 gets the
  // notice and sends nothing.
  if (base::Service<seams::RoadShell>().KeptLoginGate().Value % 100 != 1)
    return Notice("請至分流一進行攻城戰活動", 1000);
  constexpr uint8_t kSiegeFight = 9;
  base::Service<seams::Fight>().SendKindRequest(player::LocalPlayerId(), 1, kSiegeFight);
}

void TVillageInfoForm::SendCityTest() {
  if (TStructManage* m = StructManage()) m->SendRequest(200, {});
}

void TVillageInfoForm::FramePass(widgets::TQo_HInputDevice& Device) {
  const bool fits = InPlayableCity();
  if (!fits) {
    if (Visible) Hide();
    return;
  }
  // The bar opens itself on the first pass in a playable city and comes back if something hid it,
  // so Hide alone does not keep it closed there. This needs the pass to reach the window while it
  // is hidden too.
  if (!Visible) Show();
  widgets::TQo_FixedForm::FramePass(Device);
}

int64_t TVillageInfoForm::ShownTaxValue() const {
  const TStructManage* m = StructManage();
  const gamedb::TGameTables* tables = Tables();
  if (!m || !tables) return 0;
  // Prosperity, the people and the limit of people are weighed into the figure. Prosperity then
  // goes into ShownTax a second time, because the fortress rule there can still turn the result to
  // 0.
  const int32_t figure =
      gamedb::TFBuilding::AddWeighted(m->CityFigures[5], static_cast<int32_t>(m->Population), m->CityFigures[4]);
  return ShownTax(figure, m->TaxBonus != 0, m->HasFortress != 0, m->CityFigures[5]);
}

std::string TVillageInfoForm::ProsperityText() const {
  const TStructManage* m = StructManage();
  return base::Big5Text("繁榮度:") + std::to_string(m ? m->CityFigures[5] : 0);
}
std::string TVillageInfoForm::MilitaryText() const {
  const TStructManage* m = StructManage();
  return base::Big5Text("軍事力:") + std::to_string(m ? m->CityFigures[7] : 0);
}
std::string TVillageInfoForm::TaxText() const { return base::Big5Text("稅收:") + std::to_string(ShownTaxValue()); }

void TVillageInfoForm::Paint() {
  const TPoint at = GetScreenPos();
  // These come before the base Paint so that whatever it draws in the same place lies on top of
  // them.
  DrawPic(CityWindowsPic("VillMapForm"), at.X - 55, at.Y);
  DrawPic(CityWindowsPic("LISTicon-1"), at.X - 55, at.Y + 38);
  widgets::TQo_FixedForm::Paint();
  // A fault in the figures leaves the rest of this frame's bar undrawn.
  try {
    PaintFigures(at);
  } catch (const std::exception&) {
  }
}

// CityFigures is read by position: 0 to 2 are the gold, ore and food rates, 3 the storage limit, 4
// the limit of people, 5 prosperity and 7 military strength. ShownTaxValue relies on the same
// positions, so a changed order would show wrong figures without any error.
void TVillageInfoForm::PaintFigures(TPoint at) {
  const TStructManage* m = StructManage();
  media::TQo_CachePicDB* db = CityWindowsPictures();
  const gamedb::TGameTables* tables = Tables();
  if (!m || !db || !tables) return;
  gamedb::TDrawHelpers digits(*db);
  const int32_t cap = m->CityFigures[3];
  // The clamp comes before the cast because a float outside the range of int32_t has no defined
  // conversion; 3e9 gold shows as 2000000000.
  const auto whole = [](float v) { return static_cast<int32_t>(std::clamp<double>(std::trunc(v), -2e9, 2e9)); };
  struct Stock {
    const char* Icon;
    TPoint IconAt;
    int32_t Value, Cap;
    TPoint NumbersAt;
  };
  // Gold is drawn against twice the limit that ore and food have: a limit of 5000 shows as 10000
  // for gold.
  const Stock stocks[] = {{"Icon_Metal", {10, 3}, whole(m->Gold), cap * 2, {30, 7}},
                          {"Icon_Mine", {11, 22}, whole(m->Ore), cap, {30, 24}},
                          {"Icon_Food", {8, 36}, m->AvailableFood(), cap, {30, 42}},
                          {"Icon_People", {10, 51}, whole(m->Population), m->CityFigures[4], {30, 58}}};
  for (const Stock& s : stocks) {
    DrawPic(CityWindowsPic(s.Icon), at.X + s.IconAt.X, at.Y + s.IconAt.Y);
    digits.DrawMainInfoNumber(at.X + s.NumbersAt.X, at.Y + s.NumbersAt.Y, s.Value, s.Cap);
  }
  DrawPic(CityWindowsPic("Icon_Palmy"), at.X + 204, at.Y + 5);
  Small(at.X + 230, at.Y + 15, 0, kWhite, ProsperityText());
  DrawPic(CityWindowsPic("Icon_Military"), at.X + 204, at.Y + 30);
  Small(at.X + 230, at.Y + 35, 0, kWhite, MilitaryText());
  DrawPic(CityWindowsPic("Icon_TaxUnit"), at.X + 204, at.Y + 50);
  Small(at.X + 230, at.Y + 55, 0, kWhite, TaxText());
  const double period = tables->Formula.DoubleAt(gamedb::TFormula::kPeriodDivisorAt);
  // The rate counts for one period and is scaled by 60 / period: a rate of 50 with a period of 10
  // shows 300. A period of 0 in the table shows 0 instead of dividing by it.
  const auto perHour = [&](int32_t rate) {
    return period != 0 ? std::to_string(base::Round(rate * 60.0 / period)) + base::Big5Text("/小時")
                       : std::string("0") + base::Big5Text("/小時");
  };
  const int32_t x = at.X + 100;
  DrawPic(CityWindowsPic("MetalInfo"), x + 12, at.Y + 3);
  Small(x + 40, at.Y + 4, 0, kWhite, perHour(m->CityFigures[0]));
  DrawPic(CityWindowsPic("MineInfo"), x + 13, at.Y + 21);
  Small(x + 40, at.Y + 23, 0, kWhite, perHour(m->CityFigures[1]));
  DrawPic(CityWindowsPic("FoodInfo"), x + 10, at.Y + 36);
  Small(x + 40, at.Y + 40, 0, kWhite, perHour(m->CityFigures[2]));
  DrawPic(CityWindowsPic("AddPeopleInfo"), x + 13, at.Y + 54);
  Small(
      x + 40, at.Y + 58, 0, kWhite,
      std::to_string(base::Round(static_cast<double>(m->GrowthBase()) * m->GrowthFactor())) + base::Big5Text("/小時"));
  // Being attacked wins: a city that defends and attacks at the same time shows only the defending
  // text.
  if (m->Defending)
    Small(at.X + 230, at.Y + 1, 2, 255, base::Big5Text("交戰中"));
  else if (m->Attacking)
    Small(at.X + 230, at.Y + 1, 2, 65535, base::Big5Text("進攻中"));
}

// ---- the trade windows

TShopInfoForm* ShopInfoForm() { return theBuy; }
TShopSaleForm* ShopSaleForm() { return theSale; }

namespace {

TResourceExchange* Exchange() {
  TStructManage* m = StructManage();
  return m ? m->Exchange : nullptr;
}

struct TDisplaySpot {
  int32_t X, Y;
  bool Right;
};
// Recompute and the constructor address the displays by index, so a change of order here has to be
// made there as well. For buying, 0 and 2 are the ore and food in stock, 1 and 3 the prices, 4 the
// gold left and 5 the cost. The X of 0 marks the seventh as unused.
constexpr TDisplaySpot kBuyDisplays[] = {{110, 56, false},  {150, 75, true},   {110, 136, false}, {150, 156, true},
                                         {110, 206, false}, {110, 225, false}, {0, 0, false}};
// For selling, 0 and 3 are the ore and food that stay after the sale, 1 and 4 the lot sizes, and 6
// the gain.
constexpr TDisplaySpot kSaleDisplays[] = {{110, 56, false},  {120, 75, false}, {150, 75, true},  {110, 136, false},
                                          {120, 156, false}, {150, 156, true}, {110, 217, false}};

}  // namespace

TShopForm::TShopForm(bool sale, const char* picture) : Sale(sale) {
  const TPoint at{CityWindowsShell().ScreenWidth() / 2 - 126, CityWindowsShell().ScreenHeight() / 2 - 139};
  widgets::SetUpForm(*this, {.Picture = picture, .W = kWidth, .H = kHeight, .WholeRectangle = true}, at);
  Closes(widgets::PictureButton(this, "Btn_Close_s_1", kWidth - 22, 23, 17, 17), this);
  widgets::PictureButton(this, "Btn_Ok_s", 54, 249, 67, 25)->OnClick = [this] { Confirm(); };
  Closes(widgets::PictureButton(this, "Btn_Cancel_s", 135, 249, 67, 25), this);
  // Arrow takes two flags: the first is true for ore and false for food, the second true for up
  // and false for down.
  widgets::PictureButton(this, "Btn_ArrowL_12", 123, 99, 17, 17)->OnClick = [this] { Arrow(true, false); };
  widgets::PictureButton(this, "Btn_ArrowR_12", 213, 99, 17, 17)->OnClick = [this] { Arrow(true, true); };
  widgets::PictureButton(this, "Btn_ArrowL_12", 123, 182, 17, 17)->OnClick = [this] { Arrow(false, false); };
  widgets::PictureButton(this, "Btn_ArrowR_12", 213, 182, 17, 17)->OnClick = [this] { Arrow(false, true); };
  OreInput = shops::AmountEditor(this, 142, 98, 68, 20, 5, true, kWhite, "0");
  OreInput->SetPicture("editorBG1", 142, 98, 68, 20, 0, 0, 0, 68, 20);
  FoodInput = shops::AmountEditor(this, 142, 181, 68, 20, 5, true, kWhite, "0");
  FoodInput->SetPicture("editorBG1", 142, 181, 68, 20, 0, 0, 0, 68, 20);
  for (widgets::TQo_Editor* input : {OreInput, FoodInput}) input->Relayout();
  BuyTab = widgets::PictureButton(this, "btn_BuyTab", 104, 14, 84, 31);
  SaleTab = widgets::PictureButton(this, "btn_Saletab", 149, 14, 84, 31);
  // The window's own tab stands pressed and does nothing; the other switches.
  (sale ? SaleTab : BuyTab)->HeldDown = 1;
  (sale ? BuyTab : SaleTab)->OnClick = [this] { Switch(); };
  const auto& spots = sale ? kSaleDisplays : kBuyDisplays;
  for (size_t i = 0; i < Displays.size(); ++i) {
    // The buy window gets no editor at index 6, so Displays[6] may be written only on the sale
    // side, as Recompute does.
    if (spots[i].X == 0) continue;
    widgets::TQo_Editor* d =
        shops::AmountEditor(this, spots[i].X, spots[i].Y, 68, 20, 5, spots[i].Right, 0x00FFFF, "0");
    d->ReadOnly = 1;
    Displays[i] = d;
  }
  if (!sale) {
    // Prices and lot sizes are constants, so they are written once here and Recompute leaves these
    // displays alone.
    Displays[1]->SetText(std::to_string(TResourceExchange::kOrePrice));
    Displays[3]->SetText(std::to_string(TResourceExchange::kFoodPrice));
  } else {
    Displays[1]->SetText(std::to_string(TResourceExchange::kOreLot));
    Displays[2]->SetText("1");
    Displays[4]->SetText(std::to_string(TResourceExchange::kFoodLot));
    Displays[5]->SetText("1");
  }
}

void TShopForm::Open() {
  widgets::TQo_FixedForm::Show();
  if (TResourceExchange* e = Exchange()) e->Open();
  // Both inputs start from 0 at each opening, so an amount typed the last time cannot be confirmed
  // by accident.
  OreInput->SetText("0");
  FoodInput->SetText("0");
}

void TShopForm::ReadInputs() {
  TResourceExchange* e = Exchange();
  for (widgets::TQo_Editor* input : {OreInput, FoodInput})
    if (input->Text.empty()) input->SetText("0");
  if (!e) return;
  // The typed amount is limited to 0 to 99999 before it is narrowed to 32 bits: -5 and letters
  // give 0, 100000 gives 99999.
  e->OreInput = static_cast<int32_t>(std::clamp<int64_t>(Typed(OreInput->Text), 0, 99999));
  e->FoodInput = static_cast<int32_t>(std::clamp<int64_t>(Typed(FoodInput->Text), 0, 99999));
}

void TShopForm::WriteInputs() {
  const TResourceExchange* e = Exchange();
  if (!e) return;
  // The amounts are compared as numbers, so a typed 007 stays while the exchange holds 7, and
  // SetText runs only where the two differ.
  if (Typed(OreInput->Text) != e->OreInput) OreInput->SetText(std::to_string(e->OreInput));
  if (Typed(FoodInput->Text) != e->FoodInput) FoodInput->SetText(std::to_string(e->FoodInput));
}

// Runs at each paint. The typed amounts go into the exchange first, the exchange works out the
// trade, and WriteInputs brings back the amounts it then holds. The displays are set after the
// recompute because they use its cost, gain and amounts: 1000 gold with a cost of 300 shows 700
// left.
void TShopForm::Recompute() {
  TResourceExchange* e = Exchange();
  const TStructManage* m = StructManage();
  ReadInputs();
  if (!e || !m) return;
  const int64_t gold = static_cast<int64_t>(std::trunc(m->Gold)), ore = static_cast<int64_t>(std::trunc(m->Ore));
  const int64_t food = m->AvailableFood();
  if (!Sale) {
    e->RecomputeBuy();
    Displays[0]->SetText(std::to_string(ore));
    Displays[2]->SetText(std::to_string(food));
    Displays[4]->SetText(std::to_string(gold - e->BuyCost()));
    Displays[5]->SetText(std::to_string(e->BuyCost()));
  } else {
    e->RecomputeSale();
    Displays[0]->SetText(std::to_string(ore - e->OreInput));
    Displays[3]->SetText(std::to_string(food - e->FoodInput));
    Displays[6]->SetText(std::to_string(e->SaleGain()));
  }
  WriteInputs();
}

void TShopForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  Recompute();
}

void TShopForm::Arrow(bool ore, bool up) {
  TResourceExchange* e = Exchange();
  // The inputs are read first so that the arrow steps from the number just typed, not from the one
  // the last paint handed over.
  ReadInputs();
  if (!e) return;
  if (!Sale) {
    ore ? (up ? e->BuyOreUp() : e->BuyOreDown()) : (up ? e->BuyFoodUp() : e->BuyFoodDown());
  } else {
    ore ? (up ? e->SaleOreUp() : e->SaleOreDown()) : (up ? e->SaleFoodUp() : e->SaleFoodDown());
  }
  WriteInputs();
}

void TShopForm::Confirm() {
  TResourceExchange* e = Exchange();
  ReadInputs();
  if (!e) return;
  const bool sent = Sale ? e->ConfirmSale() : e->ConfirmBuy();
  WriteInputs();
  // A trade that was not sent leaves the window open, with the amounts the exchange now holds
  // already written back.
  if (sent) Hide();
}

// The other window takes over this one's position, so the pair behaves like one window with two
// tabs even after being dragged. If the other window does not exist, nothing happens and this one
// stays open.
void TShopForm::Switch() {
  TShopForm* other = Sale ? static_cast<TShopForm*>(ShopInfoForm()) : static_cast<TShopForm*>(ShopSaleForm());
  if (!other) return;
  const TPoint at = GetScreenPos();
  other->SetPos(at.X, at.Y);
  Hide();
  other->Open();
}

TShopInfoForm::TShopInfoForm() : TShopForm(false, "ShopForm") {
  Name = "TShopInfoForm";
  Claim(theBuy, this);
}
TShopInfoForm::~TShopInfoForm() { Release(theBuy, this); }
TShopSaleForm::TShopSaleForm() : TShopForm(true, "ShopForm_1") {
  Name = "TShopSaleForm";
  Claim(theSale, this);
}
TShopSaleForm::~TShopSaleForm() { Release(theSale, this); }

// ---- the building hot-key bar

TStructChg_HotKey* HotKeyBar() { return theBar; }

namespace {

// These pictures, the actions in the constructor and the TButton values share one order, because
// each is used as the index into Buttons. A new button has to go to the same place in all three.
constexpr const char* kBarPictures[] = {"Icon_LvUp",       "Icon_Repair", "Icon_Repair1", "Btn_Trade_2",
                                        "Icon_CancelFire", "Icon_Radar",  "Icon_Search",  "Btn_Cancel_s"};
constexpr int32_t kBarButtonW = 67, kBarButtonH = 25;
// The kind's highest level, a byte of the building table's row.
constexpr uint16_t kHighestLevelByte = gamedb::BuildingOffset::Byte23;

bool UnderAttack() {
  const player::TPlayer* me = player::LocalPlayer();
  return me && me->CityUnderAttack;
}

// The selected building's slot and record, none when it shows nothing.
const housing::RecBuilding* SelectedRecord(const TStructManage& m, uint16_t& slot, uint8_t& recordNo) {
  // The selection is read here, not BarRecord, so a click acts on the building selected at that
  // moment. Both outputs are written even when null is returned; recordNo is 0 when the slot shows
  // nothing.
  slot = m.SelectedSlot;
  recordNo = static_cast<uint8_t>(CityStructRecordIndex(slot));
  return recordNo ? m.Record(recordNo) : nullptr;
}

}  // namespace

TStructChg_HotKey::TStructChg_HotKey() {
  Name = "TStructChg_HotKey";
  widgets::SetUpForm(*this, {.W = kBarButtonW, .H = kBarButtonH, .WholeRectangle = true}, {0, 0});
  Draggable = 0;
  KeepOnScreen = 0;
  const std::array<std::function<void()>, kButtons> actions = {
      [this] { LvUpClick(); },       [this] { RepairClick(); }, [this] { RepairAllClick(); }, [this] { TradeClick(); },
      [this] { CancelFireClick(); }, [this] { RadarClick(); },  [this] { SearchClick(); },    [this] { Hide(); }};
  for (size_t i = 0; i < kButtons; ++i) {
    Buttons[i] = widgets::PictureButton(this, kBarPictures[i], 0, 0, kBarButtonW, kBarButtonH);
    Buttons[i]->OnClick = actions[i];
    Buttons[i]->Visible = 0;
  }
  Claim(theBar, this);
}

TStructChg_HotKey::~TStructChg_HotKey() { Release(theBar, this); }

int32_t TStructChg_HotKey::SlotOf(TButton button) const { return Buttons[button]->Visible ? Slots[button] : 0; }

void TStructChg_HotKey::Layout(int32_t x, int32_t y, int32_t elementW, int32_t elementH, uint8_t record) {
  // The buttons and rows are cleared before any test, so each early return below leaves a bar
  // without buttons.
  for (widgets::TQo_FixedButton* b : Buttons) b->Visible = 0;
  Slots.fill(0);
  const TStructManage* m = StructManage();
  const housing::RecBuilding* rec = m ? m->Record(record) : nullptr;
  const gamedb::TGameTables* tables = Tables();
  if (!rec || rec->Kind() == 0) {
    Hide();
    return;
  }
  // In these cases the bar stays shown or hidden as it was and BarRecord keeps its old value,
  // while an empty record above hides the bar.
  if (CityWindowsShell().WindowShown("TStructChgForm") || CityWindowsShell().WindowShown("TVillageStrategicMap") ||
      rec->State() != kStateNormal || !tables || tables->Building.IndexOf(rec->Kind()) == 0)
    return;
  BarRecord = record;
  const TPoint view = m->View();
  // World positions become screen positions here: x 500 with the view at 200 and an element 100
  // wide gives 300 + 50 - 25 = 325.
  const int32_t column = x - view.X + elementW / 2 - 25, base = y - view.Y + elementH;
  int32_t v = 7;
  bool any = false;
  // Each call uses up a row, even for a button that is not shown, which then leaves a gap. Rows
  // count down from 7, so the first button stands 175 above base and the next one 150 above it.
  const auto place = [&](TButton button, bool shown) {
    Slots[button] = v;
    Buttons[button]->SetPos(column, base - 25 * v);
    Buttons[button]->Visible = shown ? 1 : 0;
    any = any || shown;
    --v;
  };
  const uint16_t kind = rec->Kind();
  const gamedb::TFBuilding& table = tables->Building;
  const uint8_t highest = table.Rows().U8(table.IndexOf(kind), kHighestLevelByte);
  // At the highest level no row is taken at all. A wall with a job pending keeps the row but not
  // the button, so the buttons after it do not move up.
  if (rec->Level() < highest) place(kLevelUp, !(kind == kWall && m->WallJobPending()));
  const uint8_t fire = rec->Bytes[kFireByte];
  // Lost hit points or a fire byte from 1 to 97 offer the repair. The repair yard itself is left
  // out here and can get the repair-all button further down.
  if ((rec->HitPoints() < table.ValueAtLevel(kind, rec->Level()) || (fire >= 1 && fire <= 97)) && kind != kRepairYard)
    place(kRepair, true);
  if (kind == kMarket) place(kTrade, true);
  if (kind == kFireStation && m->FireReach) place(kPutOut, true);
  if (kind == kRadar) place(kLure, true);
  if (kind == kRepairYard && m->RepairSwitch == 1) place(kRepairAll, true);
  if (SearchShown) place(kSearch, true);
  // Cancel comes last and only beside another visible button, so the bar never holds Cancel alone.
  if (any) place(kCancel, true);
}

void TStructChg_HotKey::Show() {
  ShownAt.reset();
  widgets::TQo_FixedForm::Show();
}

void TStructChg_HotKey::Paint() {
  widgets::TQo_FixedForm::Paint();
  const player::TPlayer* me = player::LocalPlayer();
  const TStructManage* m = StructManage();
  const housing::RecBuilding* rec = m ? m->Record(BarRecord) : nullptr;
  // Tested at each paint because the building's record can be emptied while the bar is open.
  if ((me && me->Standing == 0) || !rec || rec->Kind() == 0) Hide();
}

void TStructChg_HotKey::LvUpClick() {
  const TStructManage* m = StructManage();
  // OpenChangeWindow is a hook that may be unset, and then the click does nothing. Its second
  // argument tells the clicks apart: 6 here, 5 for the repair and 10 for the search.
  if (m && OpenChangeWindow) OpenChangeWindow(m->SelectedSlot, 6);
}

void TStructChg_HotKey::RepairClick() {
  const TStructManage* m = StructManage();
  const gamedb::TGameTables* tables = Tables();
  uint16_t slot = 0;
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? SelectedRecord(*m, slot, recordNo) : nullptr;
  if (!rec || !tables || rec->HitPoints() >= tables->Building.ValueAtLevel(rec->Kind(), rec->Level())) return;
  if (OpenChangeWindow) OpenChangeWindow(slot, 5);
}

void TStructChg_HotKey::SearchClick() {
  const TStructManage* m = StructManage();
  if (m && OpenChangeWindow) OpenChangeWindow(m->SelectedSlot, 10);
}

void TStructChg_HotKey::TradeClick() {
  const TStructManage* m = StructManage();
  if (!m || m->RefuseAtWar()) return;
  if (TShopInfoForm* shop = ShopInfoForm()) shop->Open();
  Hide();
}

void TStructChg_HotKey::CancelFireClick() {
  TStructManage* m = StructManage();
  uint16_t slot = 0;
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? SelectedRecord(*m, slot, recordNo) : nullptr;
  if (!rec || !m->FireReach) return;
  m->OutText = net::BuildingRef{recordNo, rec->Kind()}.Payload();
  m->SendOutText(9);
  // Clearing the reach after the request makes a second click return early, and Layout offers no
  // put-out button until the reach is set again.
  m->FireReach = 0;
  m->FireEngineOut = true;
  // The fire engine drives out among the road walkers at once, from the cell
  // the station's reach test found.
  if (TRoadManage* roads = RoadManage()) {
    roads->FireEngineStart = m->FireEngineTarget;
    roads->ResetSpecialWalkers();
  }
}

void TStructChg_HotKey::RadarClick() {
  if (UnderAttack()) return Notice("城正遭受攻擊無法使用誘敵", 2000);
  if (TSimulateForm* lure = SimulateForm()) lure->Show();
  Hide();
}

void TStructChg_HotKey::RepairAllClick() {
  TStructManage* m = StructManage();
  if (UnderAttack()) return Notice("城正遭受攻擊無法使用檢修", 2000);
  uint16_t slot = 0;
  uint8_t recordNo = 0;
  if (m && SelectedRecord(*m, slot, recordNo)) m->AskRepairAll(recordNo);
}

// ---- the troop information

TSoldierInfoForm* SoldierInfoForm() { return theSoldiers; }

TSoldierInfoForm::TSoldierInfoForm() {
  Name = "TSoldierInfoForm";
  widgets::SetUpForm(*this, {.Picture = "Form_Soldier", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {CityWindowsShell().ScreenWidth() - kWidth, 190});
  Draggable = 0;
  RepairPanel = new widgets::TQo_panel(this);
  RepairPanel->SetPicture("Btn_StructRepair", 60, 160, 35, 34, 1, 0, 0, 35, 34);
  RepairPanel->SetHint(base::Big5Text("修復"));
  RepairPanel->Tag = 5;
  SetKind(UnitKind);
  Claim(theSoldiers, this);
}

TSoldierInfoForm::~TSoldierInfoForm() { Release(theSoldiers, this); }

// Follows the kind to its building row, from there to an id in the Npc table, and reads attack,
// defence and level from that row. Index 0 means not found at both steps and hides the panel. When
// only the second step fails, UnitKind has already changed while the three figures keep their old
// values.
void TSoldierInfoForm::SetKind(uint16_t kind) {
  const gamedb::TGameTables* tables = Tables();
  const uint16_t row = tables ? tables->Building.IndexOf(kind) : 0;
  if (row == 0) return Hide();
  UnitKind = kind;
  const uint16_t npcId = tables->Building.Rows().U16(row, gamedb::BuildingOffset::Word73);
  const uint16_t npc = npcId ? tables->Npc.IndexOf(npcId) : 0;
  if (npc == 0) return Hide();
  Attack = tables->Npc.Rows().U16(npc, gamedb::NpcOffset::Word46);
  Defence = tables->Npc.Rows().U16(npc, gamedb::NpcOffset::Word48);
  Level = tables->Npc.Rows().U8(npc, gamedb::NpcOffset::Byte37);
}

int64_t TSoldierInfoForm::AttackShown() const {
  const gamedb::TGameTables* tables = Tables();
  if (!tables) return 0;
  // With formula entries of 1.5 and 2, an attack of 20 at level 4 shows 20 * 1.5 + 4 * 2 = 38.
  // DefenceShown weighs with the same two entries.
  return base::RoundHalfUp(Attack * tables->Formula.DoubleAt(1) + Level * tables->Formula.DoubleAt(9));
}

int64_t TSoldierInfoForm::DefenceShown() const {
  const gamedb::TGameTables* tables = Tables();
  if (!tables) return 0;
  return base::RoundHalfUp(Defence * tables->Formula.DoubleAt(1) + Level * tables->Formula.DoubleAt(9));
}

void TSoldierInfoForm::FramePass(widgets::TQo_HInputDevice& Device) {
  // The panel closes itself outside a playable city but, unlike the info bar, does not open itself
  // again.
  if (Visible && !InPlayableCity()) return Hide();
  widgets::TQo_FixedForm::FramePass(Device);
}

void TSoldierInfoForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  // Under the production list while it is shown, else under the corner panel.
  if (const TStructProduceForm* produce = StructProduceForm(); produce && produce->Visible)
    SetPos(produce->X, produce->Y + produce->H - 3);
  else if (const TSelectedStructForm* selected = SelectedStructForm())
    SetPos(selected->X, selected->H - 3);
  // Read after SetPos, so the icon and the figures follow the place set in this paint. Under the
  // corner panel only its height was used, not its Y, which fits a panel at the top of the screen.
  const TPoint at = GetScreenPos();
  TStructManage* m = StructManage();
  if (m) {
    const TStructManage::TIcon icon = m->BuildingIcon(UnitKind, 0, 0, 60, 60);
    if (icon.Picture >= 0) DrawCityIcon(icon.Picture, at.X + 48, at.Y + 13, icon.Target, icon.Source, 3);
  }
  const auto text = [&](int32_t x, int32_t y, const std::string& t) {
    media::TextWriter.TextOutSmall(at.X + x, at.Y + y, 2, kWhite, 0xFF0000, 176, 18, t, nullptr, 0);
  };
  const int32_t strip = CityWindowsPic("Num_MainInfo_2");
  media::TQo_CachePicDB* db = CityWindowsPictures();
  const auto digits = [&](int32_t x, int32_t y, int64_t value) {
    // A negative value is shown as 0, because the digit arithmetic below would turn a minus sign
    // into a row above the strip.
    const std::string n = std::to_string(std::max<int64_t>(0, value));
    for (size_t i = 0; i < n.size() && db; ++i) {
      const int32_t d = n[i] - '0';
      // The strip holds the digits one below another, each 8 by 10: a 7 is cut from rows 70 to 80,
      // and the next digit is drawn 8 pixels further right.
      db->DrawClipped(strip, at.X + x + 8 * static_cast<int32_t>(i), at.Y + y + 1, TRect{0, 10 * d, 8, 10 * d + 10}, 1,
                      0);
    }
    return static_cast<int32_t>(n.size());
  };
  text(5, 5, base::Big5Text("兵力一覽"));
  text(40, 80, base::Big5Text("兵種"));
  text(70, 80, KindName(UnitKind));
  text(40, 95, base::Big5Text("攻擊"));
  digits(70, 95, AttackShown());
  text(40, 110, base::Big5Text("防禦"));
  digits(70, 110, DefenceShown());
  text(40, 125, base::Big5Text("數量"));
  digits(70, 125, m ? m->ReserveSoldiers : 0);
  text(17, 140, base::Big5Text("總損壞度"));
  const int32_t n = digits(70, 140, 0);
  if (db) db->DrawClipped(strip, at.X + 70 + 9 * n, at.Y + 141, TRect{0, 100, 10, 110}, 1, 0);
}

// ---- the lure window

TSimulateForm* SimulateForm() { return theLure; }

TSimulateForm::TSimulateForm() {
  Name = "TSimulateForm";
  widgets::SetUpCentredForm(*this, {.Picture = "SimulateForm", .W = 209, .H = 94});
  CountInput = shops::AmountEditor(this, 100, 29, 45, 24, 2, true, 0, "1");
  widgets::PictureButton(this, "Btn_Sally", 34, 66, 67, 25)->OnClick = [this] { SallyClick(); };
  Closes(widgets::PictureButton(this, "btn_Cancel_s", 109, 66, 67, 25), this);
  widgets::PictureButton(this, "Btn_ArrowL_12", 42, 33, 17, 17)->OnClick = [this] { CountDown(); };
  widgets::PictureButton(this, "Btn_ArrowR_12", 150, 33, 17, 17)->OnClick = [this] { CountUp(); };
  Claim(theLure, this);
}

TSimulateForm::~TSimulateForm() { Release(theLure, this); }

// The lure actions pass through here. The editor's text is copied into a short-lived TLureCount,
// the step works on it, and the result goes back only if it differs, so the editor holds the one
// lasting count. Without a city manager the step is not run.
void TSimulateForm::Sync(const std::function<void(TLureCount&)>& step) {
  TStructManage* m = StructManage();
  if (!m) return;
  TLureCount lure(*m);
  lure.Count = CountInput->Text;
  step(lure);
  if (lure.Count != CountInput->Text) CountInput->SetText(lure.Count);
}

void TSimulateForm::Show() {
  CountInput->SetText("1");
  widgets::TQo_FixedForm::Show();
}

void TSimulateForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  // Since this runs at each paint, an emptied editor reads 1 again at the next one, and a typed 9
  // becomes 6.
  Sync([](TLureCount& lure) { lure.Normalize(); });
}

void TSimulateForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (Visible && !InPlayableCity()) return Hide();
  widgets::TQo_FixedForm::FramePass(Device);
}

void TSimulateForm::SallyClick() {
  // TLureCount::SallyClick tests the range itself, which matters because text typed since the last
  // paint has not been through Normalize. The window stays open after the sally.
  Sync([](TLureCount& lure) { lure.SallyClick(); });
}
void TSimulateForm::CountUp() {
  Sync([](TLureCount& lure) { lure.CountUp(); });
}
void TSimulateForm::CountDown() {
  Sync([](TLureCount& lure) { lure.CountDown(); });
}

// ---- the blueprint picture

TSceBookForm* SceBookForm() { return theBook; }

TSceBookForm::TSceBookForm() {
  Name = "TSceBookForm";
  // The offsets 309 and 202 are the halves of 619 and 405, rounded down, which centres the window;
  // a new picture size needs new offsets.
  widgets::SetUpForm(*this, {.Picture = "Form_blueprint_1", .W = 619, .H = 405, .WholeRectangle = true},
                     {CityWindowsShell().ScreenWidth() / 2 - 309, CityWindowsShell().ScreenHeight() / 2 - 202});
  Closes(widgets::PictureButton(this, "Btn_Close_s_1", 597, 23, 17, 17), this);
  Claim(theBook, this);
}

TSceBookForm::~TSceBookForm() { Release(theBook, this); }

}  // namespace city
