/*
 * Prices, checks and sends the work orders for an existing building, and follows the job that
 * results. A caller puts the building in Slot and the order in Kind (5 repair, 6 upgrade, 10
 * search) before Show. Painting then picks the price view, or the progress view once the record
 * has a job. The buttons only send requests, so the record changes when the server's data does.
 * The job information window derives from the change window, shares its painting and adds
 * cancelling a job or finishing it for points, both after a question.
 */
#include "city/windows/struct_chg_form.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/text_cut.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/struct_manage.h"
#include "city/windows/building_hot_keys.h"
#include "city/windows/city_windows.h"
#include "city/windows/make_soldier_form.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_bottom_form.h"
#include "city/windows/struct_produce_form.h"
#include "city/windows/window_claim.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "net/messages/items/item_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace city {

namespace {

// The two windows exist side by side, so each has its own global although one class derives from
// the other.
TStructChgForm* theStructChgForm = nullptr;
TStructChgInfo* theStructChgInfo = nullptr;

using widgets::Notice;

// Without a local player the city counts as not under attack.
bool StructChgUnderAttack() {
  const player::TPlayer* me = player::LocalPlayer();
  return me && me->CityUnderAttack;
}
// Upgrade, repair, search and cancel requests all carry this same payload; only the request code
// tells them apart.
std::string StructChgRecordAndKind(uint8_t recordNo, uint16_t kind) {
  return net::BuildingRef{recordNo, kind}.Payload();
}

}  // namespace

// Prices the step to the next level. Walls are upgraded together, so their price and time are
// multiplied by the number of walls, with at least 1.
TStructCost UpgradeCost(const TStructManage& m, uint16_t kind, uint8_t level, int32_t* count) {
  const gamedb::TFBuilding* t = StructWindowsTable();
  const int32_t n = kind == kWall ? std::max(1, m.CountOfKind(kWall)) : 1;
  // Filled in before the table is checked, so the caller gets a usable count even when the cost
  // comes back empty.
  if (count) *count = n;
  if (!t || t->IndexOf(kind) == 0) return {};
  const double factor = m.RecordOfKind(kCheapUpgrades) != 0 ? 0.7 : 1.0;
  const int32_t next = level + 1;
  const auto price = [&](int32_t type) {
    // Count and discount apply before rounding: 4 walls at 100 gold with the discount cost 100 * 4
    // * 0.7 = 280. The time is multiplied by 4 but not discounted.
    return static_cast<int32_t>(base::Round(static_cast<double>(t->ValueOfKind(type, kind, next, 1)) * n * factor));
  };
  return {t->ValueOfKind(kStructWindowsPriceMinutes, kind, next, 1) * n, price(kStructWindowsPriceGold),
          price(kStructWindowsPriceFood), price(kStructWindowsPriceOre), 0};
}

// A repair costs at most 30 percent of the current level's price, scaled by the damage. The time
// shrinks by the same share.
TStructCost RepairCost(const TStructManage&, uint16_t kind, uint8_t level, uint16_t durability) {
  const gamedb::TFBuilding* t = StructWindowsTable();
  if (!t || t->IndexOf(kind) == 0) return {};
  const int32_t maximum = t->ValueAtLevel(kind, level);
  // A maximum of 0 would be the divisor in the next step, so it returns an empty cost.
  if (maximum == 0) return {};
  // With 50 of 200 points left the share is 0.75 * 0.3 = 0.225, so a price of 400 gold becomes 90.
  const double share = (1.0 - static_cast<double>(durability) / maximum) * 0.3;
  const auto price = [&](int32_t type) {
    return static_cast<int32_t>(base::Round(t->ValueOfKind(type, kind, level, 1) * share));
  };
  return {price(kStructWindowsPriceMinutes), price(kStructWindowsPriceGold), price(kStructWindowsPriceFood),
          price(kStructWindowsPriceOre), 0};
}

TStructChgForm* StructChgForm() { return theStructChgForm; }
TStructChgInfo* StructChgInfo() { return theStructChgInfo; }

// Shared by both windows. It leaves the globals alone, so each public constructor claims its own.
TStructChgForm::TStructChgForm(const char* name, const char* picture, int32_t w, int32_t h, TPoint at) {
  Name = name;
  widgets::SetUpForm(*this, {.Picture = picture, .W = w, .H = h, .WholeRectangle = true}, at);
  Draggable = 0;
  EscClosable = 0;
  TitlePanel = new widgets::TQo_panel(this);
  TitlePanel->SetPos(12, 14);
  TitlePanel->SetSize(35, 34);
  TitlePanel->HoverHighlight = 0;
  OkButton = widgets::PictureButton(this, "Btn_Ok_s", 10, 137, 67, 25);
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_s", 83, 137, 67, 25);
  CancelButton->OnClick = [this] { CancelClick(); };
  AcquireButton = widgets::PictureButton(this, "Icon_Acquire", 83, 54, 74, 21);
  AcquireButton->OnClick = [this] { AcquireClick(); };
  // Hidden until UpdateAcquire finds that the resources do not suffice.
  AcquireButton->Visible = 0;
}

TStructChgForm::TStructChgForm()
    : TStructChgForm("TStructChgForm", "Form_StructBottom", 161, 166,
                     {StructWindowsShell().ScreenWidth() / 2 - 80, StructWindowsShell().ScreenHeight() / 2 - 83}) {
  Claim(theStructChgForm, this);
  // The hot-key bar's level-up, repair and search open this window.
  if (TStructChg_HotKey* bar = HotKeyBar(); bar && theStructChgForm == this)
    bar->OpenChangeWindow = [](uint16_t slot, uint8_t mode) {
      // The window is looked up on each call instead of being captured, so the callback holds no
      // pointer that could go stale.
      TStructChgForm* change = StructChgForm();
      if (!change) return;
      change->Slot = slot;
      change->Kind = mode;
      change->Show();
      if (TStructChgInfo* info = StructChgInfo()) {
        info->Slot = slot;
        info->Kind = mode;
      }
    };
}

TStructChgForm::~TStructChgForm() {
  // Has to come before Release, because the test needs the global to point here still. When the
  // job window is destroyed the test fails, and the bar keeps its callback.
  if (TStructChg_HotKey* bar = HotKeyBar(); bar && theStructChgForm == this) bar->OpenChangeWindow = nullptr;
  Release(theStructChgForm, this);
}

void TStructChgForm::Clear() {
  Slot = 0;
  Kind = 0;
}

// Starts from hidden and shows the button only for a repair or upgrade the city cannot pay for.
// Show is its only caller here, so later changes in the stock do not move the button.
void TStructChgForm::UpdateAcquire() {
  AcquireButton->Visible = 0;
  const TStructManage* m = StructWindowsCity();
  const housing::RecBuilding* rec = m ? StructWindowsRecordOfSlot(*m, Slot) : nullptr;
  if (!rec) return;
  if (Kind == 5 && !m->CanAffordRepair(rec->Kind(), rec->Level(), true, rec->HitPoints())) AcquireButton->Visible = 1;
  if (Kind == 6) {
    int32_t count = 1;
    // Called only for its count, so that the test below covers the price of all walls.
    UpgradeCost(*m, rec->Kind(), rec->Level(), &count);
    if (!m->CanAfford(rec->Kind(), rec->Level(), false, count, false, true)) AcquireButton->Visible = 1;
  }
}

// Slot and Kind must already be set: the fortress test and the acquire button both depend on them.
void TStructChgForm::Show() {
  widgets::TQo_FixedForm::Show();
  if (TStructBottomForm* bottom = StructBottomForm(); bottom && bottom->Visible) bottom->Hide();
  TStructManage* m = StructWindowsCity();
  const housing::RecBuilding* rec = m ? StructWindowsRecordOfSlot(*m, Slot) : nullptr;
  // A fortress can be upgraded only when kinds 105 and 106 both exist; if one is missing, the
  // window closes again at once.
  if (m && rec && Kind == 6 && rec->Kind() == kFortress && (!m->HasKind(105) || !m->HasKind(106))) {
    Notice(
        base::CutForDisplay(KindName(kFortress) + base::Big5Text("升級需要") + KindName(105) + "," + KindName(106), 51),
        1000);
    return Hide();
  }
  if (m) StructWindowsSend(*m, net::CitySignal{net::MsgCity, 11}.Encode());
  StructWindowsKeepMapActive();
  UpdateAcquire();
}

void TStructChgForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  BuyBody.clear();
  // The question belongs to this window's Slot and Kind, so it is closed along with it. The ticket
  // is set to 0 in the same step, and a second Hide cannot name the old question again.
  widgets::TalkBoxes().CloseAsked(std::exchange(BuyQuestion, 0));
}

void TStructChgForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (Visible && !InPlayableCity()) return Hide();
  widgets::TQo_FixedForm::FramePass(Device);
}

void TStructChgForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  ChangePaint();
}

// Also used by the job window, which places itself first and then calls this.
void TStructChgForm::ChangePaint() {
  TStructManage* m = StructWindowsCity();
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? StructWindowsRecordOfSlot(*m, Slot, &recordNo) : nullptr;
  if (!rec) return;
  // Looked up on each paint, so the window changes from price to progress by itself once the job
  // appears.
  Job = m->JobSlotOf(rec->Kind(), recordNo);
  const TPoint at = GetScreenPos();
  if (Job != 0) {
    StructWindowsPlaceUnderProduction(*this, 5, 190);
    Draggable = 0;
    OkButton->Visible = 0;
    // The placement just above may have moved the window, so the position is read again and the
    // earlier one is not used for drawing.
    const TPoint now = GetScreenPos();
    DrawTitle(now, rec->State());
    DrawProgress(now, Job);
    return;
  }
  OkButton->Visible = 1;
  DrawTitle(at, Kind);
  if (Kind == 5) {
    // Once the building is whole again there is nothing to order, and the window closes itself.
    if (rec->HitPoints() >= StructWindowsMaxDurability(rec->Kind(), rec->Level())) return Hide();
    DrawCost(at, RepairCost(*m, rec->Kind(), rec->Level(), rec->HitPoints()));
  } else if (Kind == 6) {
    int32_t count = 1;
    const TStructCost cost = UpgradeCost(*m, rec->Kind(), rec->Level(), &count);
    StructWindowsSmall(at.X + 16, at.Y + 57, base::Big5Text("昇級數量:") + std::to_string(count));
    DrawCost(at, cost);
  } else if (Kind == 10) {
    DrawCost(at, SearchCost());
  } else {
    // A Kind without a price view, 0 included, closes the window.
    Hide();
  }
}

// The type is the record's state while a job runs and the ordered Kind otherwise; both go through
// this one switch. A type not listed draws the frame only and leaves the last picture on the title
// panel.
void TStructChgForm::DrawTitle(TPoint at, uint8_t type) {
  StructWindowsDrawPic(StructWindowsPic("Icon_StructFrame"), at.X + 12, at.Y + 14);
  const char* icon = nullptr;
  const char* text = nullptr;
  switch (type) {
    case 2:
      icon = "Icon_Making", text = "建築";
      break;
    case 5:
      icon = "Btn_StructRepair", text = "建築修復";
      break;
    case 6:
      icon = "Btn_StructUp", text = "建築升級";
      break;
    case 10:
      icon = "Btn_Search", text = "建築搜尋";
      break;
    default:
      return;
  }
  TitlePanel->SetPicture(icon, 12, 14, 35, 34, 1, 0, 0, 35, 34);
  StructWindowsSmall(at.X + 52, at.Y + 32, base::Big5Text(text));
}

void TStructChgForm::DrawProgress(TPoint at, uint16_t job) {
  TStructManage* m = StructWindowsCity();
  if (!m) return;
  // The timings are divided by 60 and cut to whole minutes: 150 gives 2. A negative elapsed time
  // counts as 0.
  ElapsedMinutes = static_cast<int32_t>(std::max<int64_t>(0, m->JobTiming(job, 1) / 60));
  TotalMinutes = static_cast<int32_t>(m->JobTiming(job, 2) / 60);
  // A job shorter than a minute would give 0, so it is shown as one minute.
  if (TotalMinutes == 0) TotalMinutes = 1;
  // Held at 99, so the window does not claim completion while the job is still listed.
  const int32_t percent = std::min(99, m->JobProgressPercent(job));
  StructWindowsSmall(at.X + 13, at.Y + 62, base::Big5Text("進度:"));
  m->DrawJobProgress(job, at.X + 73, at.Y + 47);
  StructWindowsSmall(at.X + 103, at.Y + 62, std::to_string(percent) + "%");
  const int32_t sand = StructWindowsPic("Icon_Sand");
  StructWindowsDrawPic(sand, at.X + 13, at.Y + 102);
  media::TQo_CachePicDB* db = StructWindowsPictures();
  // Without the picture the width is 0, and the text simply moves to the left.
  const int32_t w = db && sand >= 0 ? db->GetPicWidth(sand) : 0;
  StructWindowsSmall(at.X + 13 + w + 5, at.Y + 102, base::Big5Text("剩餘耗時:"));
  StructWindowsSmall(at.X + 13 + w + 5, at.Y + 120, gamedb::FormatMinutes(TotalMinutes - ElapsedMinutes));
}

void TStructChgForm::DrawCost(TPoint at, const TStructCost& cost) { StructWindowsDrawCostBlock(at, cost); }

void TStructChgForm::OkClick() {
  if (Kind == 5) RepairOk();
  if (Kind == 6) UpgradeOk();
  if (Kind == 10) SearchOk();
}

// The job window gives this button another handler, so this one applies to the change window
// alone.
void TStructChgForm::CancelClick() {
  Hide();
  if (TStructManage* m = StructWindowsCity()) m->CancelPlacing();
}

// The checks run in a fixed order and the first one that fails ends the order. The fortress takes
// its own path at the end.
void TStructChgForm::UpgradeOk() {
  TStructManage* m = StructWindowsCity();
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? StructWindowsRecordOfSlot(*m, Slot, &recordNo) : nullptr;
  const gamedb::TFBuilding* t = StructWindowsTable();
  if (!rec || !t) return;
  const uint16_t kind = rec->Kind();
  if (m->RefuseAtWar()) return;
  if (rec->State() != kStateNormal) return Notice("工作進行中", 1000);
  if (t->Byte331Is3(kind) && m->RecordOfKind(139) == 0)
    return Notice(base::CutForDisplay(base::Big5Text("軍事建築升級需要") + KindName(139), 30), 1000);
  // The highest level itself is refused here, as there is no next level to go to.
  if (StructWindowsHighestLevel(kind) < rec->Level() + 1) return Notice("該建築等級已達上限", 1000);
  if (StructChgUnderAttack()) return Notice("城正遭受攻擊無法升級", 1000);
  int32_t count = 1;
  UpgradeCost(*m, kind, rec->Level(), &count);
  if (!m->CanAfford(kind, rec->Level(), kind == kFortress, count, true, true)) return;
  if (m->FreeJobSlot() == 0) return Notice("工作排程已滿，請稍候升級", 1000);
  // A fortress is upgraded directly only when LevelTwo is set. Otherwise the order leads to
  // founding a city, and this window stays open.
  if (kind != kFortress || m->LevelTwo != 0) {
    // SendOutText takes just a code, so OutText must be filled first. The codes do not match Kind:
    // an upgrade is Kind 6 but code 5, and a repair is Kind 5 but code 6.
    m->OutText = StructChgRecordAndKind(recordNo, kind);
    m->SendOutText(5);
    return Hide();
  }
  // A figure of 30 is enough; 29 brings the notice below.
  if (m->CityFigures[5] >= 30) {
    // Without the server's leave the fortress waits for a city founded first.
    if (TVillageStrategicMap* map = StrategicMap()) map->StartFoundCity(kind, recordNo);
    return;
  }
  Notice("榮繁度不到30, 要塞無法升級", 1000);
}

void TStructChgForm::RepairOk() {
  TStructManage* m = StructWindowsCity();
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? StructWindowsRecordOfSlot(*m, Slot, &recordNo) : nullptr;
  if (!rec) return;
  if (rec->State() != kStateNormal) return Notice("工作進行中", 1000);
  if (m->RefuseAtWar()) return;
  if (rec->HitPoints() >= StructWindowsMaxDurability(rec->Kind(), rec->Level()))
    return Notice("此建築未損壞，不需修復", 1000);
  if (StructChgUnderAttack()) return Notice("城正遭受攻擊無法修復", 1000);
  // Affordability is tested with the present hit points, since the price of a repair falls as the
  // damage does.
  if (!m->CanAffordRepair(rec->Kind(), rec->Level(), true, rec->HitPoints())) return;
  if (m->FreeJobSlot() == 0) return Notice("工作排程已滿，請稍候修復", 1000);
  m->OutText = StructChgRecordAndKind(recordNo, rec->Kind());
  m->SendOutText(6);
  // Hiding leaves Slot as it is, so it can still be passed to the job window, which then follows
  // the repair.
  Hide();
  if (TStructChgInfo* info = StructChgInfo()) {
    info->Slot = Slot;
    info->Show();
  }
}

void TStructChgForm::SearchOk() {
  TStructManage* m = StructWindowsCity();
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? StructWindowsRecordOfSlot(*m, Slot, &recordNo) : nullptr;
  if (!rec) return;
  if (rec->State() != kStateNormal) return Notice("工作進行中", 1000);
  if (m->RefuseAtWar()) return;
  if (StructChgUnderAttack()) return Notice("城正遭受攻擊無法升級", 1000);
  // Exactly 20 gold is enough; 19 is refused.
  if (m->Gold < 20) return Notice("黃金不足", 1000);
  if (m->FreeJobSlot() == 0) return Notice("工作排程已滿，請稍候搜尋", 1000);
  // A search is possible only at the highest level, the same rule by which the selected building's
  // panel offers it.
  if (rec->Level() != StructWindowsHighestLevel(rec->Kind())) return;
  m->OutText = StructChgRecordAndKind(recordNo, rec->Kind());
  m->SendOutText(16);
  Hide();
}

// Each resource the price exceeds the stock of: price - stock; ore, gold
// and food take the room left to the cap instead when stock + price would
// pass it, the population the room to its cap when price - stock passes
// that cap. Read as the rules stand, though they may ask for more than is
// missing.
std::string BuyResourcesQuestion(const TStructManage& m, const TStructCost& cost) {
  // The first figure limits the stocks and the second the population; gold may go up to twice the
  // first.
  const int64_t cap = m.CityFigures[3], populationCap = m.CityFigures[4];
  const auto stored = [](int64_t price, double have, int64_t limit) -> int64_t {
    // Stock is cut to whole units, so 99.9 counts as 99 and a price of 100 still lacks 1.
    const int64_t stock = static_cast<int64_t>(std::trunc(have));
    if (price <= stock) return 0;
    // With a limit of 1000, stock 300 and price 500 give 200. Stock 600 and price 700 would pass
    // the limit together, so the result is the room left, 400.
    return stock + price > limit ? std::max<int64_t>(limit - stock, 0) : price - stock;
  };
  const int64_t people = static_cast<int64_t>(std::trunc(m.Population));
  int64_t population = 0;
  if (cost.Population > people)
    population = cost.Population - people > populationCap ? std::max<int64_t>(populationCap - people, 0)
                                                          : cost.Population - people;
  struct TLine {
    const char* Name;
    int64_t Amount;
  };
  const TLine lines[] = {{"礦", stored(cost.Ore, m.Ore, cap)},
                         {"金", stored(cost.Gold, m.Gold, cap * 2)},
                         {"糧", stored(cost.Food, m.AvailableFood(), cap)},
                         {"人口", population}};
  std::string list;
  int64_t total = 0;
  for (const TLine& l : lines) {
    if (l.Amount <= 0) continue;
    list += base::Big5Text(l.Name) + std::to_string(l.Amount) + base::Big5Text("個") + " ";
    total += l.Amount;
  }
  // One point buys ten units, rounded up over the sum of all resources: 200 units cost 20 points
  // and 201 cost 21.
  return base::Big5Text("立即取得資源") + list + base::Big5Text("需花費點數") + std::to_string((total + 9) / 10) +
         base::Big5Text("點，請問確定嗎?");
}

// Only a repair or an upgrade can be topped up. The price is worked out again here, so the
// question shows the figures of the moment of the click.
void TStructChgForm::AcquireClick() {
  TStructManage* m = StructWindowsCity();
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? StructWindowsRecordOfSlot(*m, Slot, &recordNo) : nullptr;
  if (!rec || (Kind != 5 && Kind != 6)) return;
  const TStructCost cost = Kind == 5 ? RepairCost(*m, rec->Kind(), rec->Level(), rec->HitPoints())
                                     : UpgradeCost(*m, rec->Kind(), rec->Level());
  widgets::TalkBoxes().Ask(
      BuyResourcesQuestion(*m, cost), [this] { BuyResourcesOk(); }, [this] { BuyResourcesCancel(); });
  // Taken right after Ask, so that it belongs to this question; Hide uses it to close the box.
  BuyQuestion = widgets::TalkBoxes().AskedTicket();
}

void TStructChgForm::BuyResourcesOk() {
  TStructManage* m = StructWindowsCity();
  // The answer may come long after the click, so the fight state, Slot and Kind are tested again.
  if (!m || player::LocalPlayerFightState() != 0 || Slot == 0 || (Kind != 5 && Kind != 6)) return;
  BuyBody = net::StructResourceBuy{Kind, static_cast<uint8_t>(CityStructRecordIndex(Slot))}.Payload();
  StructWindowsSend(*m, net::SubBytes{151, BuyBody}.Encode());
}

// ---- the job information window

TStructChgInfo::TStructChgInfo()
    : TStructChgForm("TStructChgInfo", "Form_StructBottom_1", 140, 163,
                     {StructWindowsShell().ScreenWidth() / 2 - 70, StructWindowsShell().ScreenHeight() / 2 - 81}) {
  Draggable = 1;
  CompleteButton = widgets::PictureButton(this, "Icon_Complete", 27, 75, 90, 21);
  CompleteButton->OnClick = [this] { CompleteClick(); };
  CancelButton->SetPos(42, 135);
  // Replaces the handler set by the shared constructor: here the button offers to cancel the job
  // and does not just close the window.
  CancelButton->OnClick = [this] { CancelJobClick(); };
  Claim(theStructChgInfo, this);
}

TStructChgInfo::~TStructChgInfo() { Release(theStructChgInfo, this); }

void TStructChgInfo::Show() {
  TStructChgForm::Show();
  if (TStructProduceForm* produce = StructProduceForm(); produce && produce->Visible) produce->Hide();
  // The change window gives way to this one, as both can show the same job.
  if (TStructChgForm* change = StructChgForm(); change && change->Visible) change->Hide();
  StructWindowsKeepMapActive();
  // Comes after the inherited Show, whose UpdateAcquire may have turned the button on.
  AcquireButton->Visible = 0;
}

void TStructChgInfo::Paint() {
  const TStructProduceForm* produce = StructProduceForm();
  const TSoldierInfoForm* soldiers = SoldierInfoForm();
  const TMakeSoldierForm* making = MakeSoldierForm();
  const TSelectedStructForm* selected = SelectedStructForm();
  // The window is placed under the first of these that is open: production list, soldier windows,
  // then the selected building's panel. That panel stands at the top of the screen, so its height
  // alone gives the position.
  const int32_t px = produce ? produce->X : X;
  // Kept as it was built: this placement comes before the change window's
  // own, which moves the window again while a job runs.
  if (produce && produce->Visible)
    SetPos(px, produce->Y + produce->H - 3);
  else if (soldiers && soldiers->Visible && making && making->Visible)
    SetPos(px, soldiers->Y + soldiers->H + making->H - 3);
  else if (soldiers && soldiers->Visible)
    SetPos(px, soldiers->Y + soldiers->H - 3);
  else if (making && making->Visible)
    SetPos(px, making->Y + making->H - 3);
  else if (selected)
    SetPos(selected->X, selected->H - 3);
  // Calls the basic form's paint and not the change window's, which would run ChangePaint a second
  // time.
  widgets::TQo_FixedForm::Paint();
  ChangePaint();
}

// Both output values are to be used only when the result is true; kind is not written on the early
// returns.
bool TStructChgInfo::JobCancellable(uint8_t& recordNo, uint16_t& kind) const {
  TStructManage* m = StructWindowsCity();
  const housing::RecBuilding* rec = m ? StructWindowsRecordOfSlot(*m, Slot, &recordNo) : nullptr;
  if (!rec || recordNo == 0) return false;
  if (m->RefuseAtWar()) return false;
  const uint8_t state = rec->State();
  kind = rec->Kind();
  return state == kStateUpgrading || state == kStateRepairing || state == kStateBuilding || state == kStateSearching;
}

void TStructChgInfo::CancelJobClick() {
  uint8_t recordNo = 0;
  uint16_t kind = 0;
  if (!JobCancellable(recordNo, kind)) return;
  // The record is used without a test because JobCancellable has just found it.
  const uint8_t state = StructWindowsCity()->Record(recordNo)->State();
  // JobCancellable lets four states through, so the last word can only stand for a search.
  const char* word = state == kStateBuilding    ? "建築"
                     : state == kStateRepairing ? "修復"
                     : state == kStateUpgrading ? "升級"
                                                : "搜尋";
  widgets::TalkBoxes().Ask(
      base::Big5Text("確定要取消") + KindName(kind) + base::Big5Text("的") + base::Big5Text(word) +
          base::Big5Text("嗎"),
      [this] { CancelJobOk(); }, [] {});
}

void TStructChgInfo::CancelJobOk() {
  uint8_t recordNo = 0;
  uint16_t kind = 0;
  // The job may have ended while the question was open, so the record is looked up and tested anew
  // and nothing from the first click is reused.
  if (!JobCancellable(recordNo, kind)) return;
  JobBody = StructChgRecordAndKind(recordNo, kind);
  StructWindowsCity()->SendRequest(7, JobBody);
}

void TStructChgInfo::CompleteClick() {
  TStructManage* m = StructWindowsCity();
  const int32_t recordNo = CityStructRecordIndex(Slot);
  const housing::RecBuilding* rec = recordNo && m ? m->Record(recordNo) : nullptr;
  if (!rec) return;
  // The job is remembered for CompleteOk, which runs only after the question is answered. If no
  // job is running this is 0, and CompleteOk then sends nothing.
  CompleteJob = static_cast<uint8_t>(m->JobSlotOf(rec->Kind(), recordNo));
  const int32_t elapsed = static_cast<int32_t>(std::max<int64_t>(0, m->JobTiming(CompleteJob, 1) / 60));
  int32_t total = static_cast<int32_t>(m->JobTiming(CompleteJob, 2) / 60);
  if (total == 0) total = 1;
  // The price depends on the minutes left, counted as in DrawProgress: 30 in total with 12 elapsed
  // asks for the price of 18.
  const int32_t price = CompletePrice(total - elapsed);
  widgets::TalkBoxes().Ask(
      base::Big5Text("立即完成功能，需花費商城點數") + std::to_string(price) + base::Big5Text("點，請問確定嗎?"),
      [this] { CompleteOk(); }, [this] { CompleteCancel(); });
}

void TStructChgInfo::CompleteOk() {
  TStructManage* m = StructWindowsCity();
  if (CompleteJob == 0 || !m) return;
  JobBody = net::StructJobFinish{CompleteJob}.Payload();
  StructWindowsSend(*m, net::SubBytes{147, JobBody}.Encode());
  // Set back to 0 after sending, so a second answer cannot send the same request again.
  CompleteJob = 0;
}

}  // namespace city
