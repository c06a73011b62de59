/*
 * Runs the windows through which a player selects, builds, upgrades, repairs, searches and trains
 * in the city. Selecting a slot stores it in TStructManage; the code then opens the job window if
 * that building has a job running, or else builds the list of what it can produce. Picking a list
 * entry fills PlaceRecord and sets PlacingMode, which the placement panel can adjust. Confirming
 * an order checks it locally and then sends a request. The windows find one another through
 * accessor functions that can return null, so they test the pointer before use.
 */
#include "city/struct_windows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/text_cut.h"
#include "city/city_manage.h"
#include "city/city_windows.h"
#include "city/struct_manage.h"
#include "city/window_claim.h"
#include "gamedb/game_tables.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/city_messages.h"
#include "net/messages/item_messages.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/notice_box.h"
#include "widgets/scroll_button.h"
#include "widgets/talk_box_service.h"
#include "widgets/tree_list.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

// Constructors register themselves here through Claim as their last step, and destructors withdraw
// through Release. Other code goes through the accessor functions and has to expect null while no
// such window exists.
TSelectedStructForm* theSelected = nullptr;
TStructProduceForm* theProduce = nullptr;
TStructBottomForm* theBottom = nullptr;

constexpr const char* kMap = "TVillageStrategicMap";
constexpr uint16_t kHighestLevelByte = gamedb::BuildingOffset::Byte23;

using widgets::Notice;
seams::MainForm& Shell() { return base::Service<seams::MainForm>(); }
media::TQo_CachePicDB* StructWindowsPictures() { return widgets::PictureDatabase(); }
// The result is -1 when there is no picture database. StructWindowsDrawPic skips negative numbers,
// so the two can be chained without a test in between: a lookup that fails this way simply draws
// nothing.
int32_t StructWindowsPic(const std::string& name) {
  media::TQo_CachePicDB* db = StructWindowsPictures();
  return db ? db->GetPicIndex(name) : -1;
}
void StructWindowsDrawPic(int32_t picture, int32_t x, int32_t y) {
  if (media::TQo_CachePicDB* db = StructWindowsPictures(); db && picture >= 0) db->Draw(picture, x, y, 1, 0);
}
void StructWindowsSmall(int32_t x, int32_t y, const std::string& text, uint8_t effect = 0) {
  media::TextWriter.TextOutSmall(x, y, effect, kWhite, 0, 0, 0, text, nullptr, 0);
}
void Regular(int32_t x, int32_t y, const std::string& text, int32_t effect = 0) {
  media::TextWriter.TextOut(x, y, effect, kWhite, 0, media::LineWidth16(text), 16, text, nullptr, 0, 0);
}
const gamedb::TFBuilding* StructWindowsTable() {
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? &tables->Building : nullptr;
}
// Row 0 stands for "not in the table", which is why the loops over the table start at row 1. A
// true result also proves that the table pointer is not null, and DrawInfo relies on that.
bool Known(uint16_t kind) {
  const gamedb::TFBuilding* t = StructWindowsTable();
  return t && kind != 0 && t->IndexOf(kind) != 0;
}
// An unknown kind gets 0, so a test such as level < HighestLevel(kind) is false for it and no
// upgrade is offered.
uint8_t HighestLevel(uint16_t kind) {
  const gamedb::TFBuilding* t = StructWindowsTable();
  const uint16_t row = t ? t->IndexOf(kind) : 0;
  return row ? t->Rows().U8(row, kHighestLevelByte) : 0;
}
int32_t MaxDurability(uint16_t kind, uint8_t level) {
  const gamedb::TFBuilding* t = StructWindowsTable();
  return t ? t->ValueAtLevel(kind, level) : 0;
}
// The strategic map comes back to the front when it is shown.
void KeepMapActive() {
  // The test is needed because ShowWindow would otherwise open a map the player has not opened.
  if (Shell().WindowShown(kMap)) Shell().ShowWindow(kMap);
}
bool UnderAttack() {
  const player::TPlayer* me = player::LocalPlayer();
  return me && me->CityUnderAttack;
}
TStructManage* StructWindowsCity() { return StructManage(); }
// Goes from slot to record number to record. The record number is written through the pointer even
// when the result is null, and 0 there means the slot has no record, so callers test the returned
// pointer before they use the number.
const housing::RecBuilding* RecordOfSlot(const TStructManage& m, uint16_t slot, uint8_t* recordNo = nullptr) {
  const int32_t r = CityStructRecordIndex(slot);
  if (recordNo) *recordNo = static_cast<uint8_t>(r);
  return r ? m.Record(r) : nullptr;
}
std::string StructWindowsRecordAndKind(uint8_t recordNo, uint16_t kind) {
  return net::BuildingRef{recordNo, kind}.Payload();
}
// Whether the kind's scene element at level 0 exists in the direction.
bool HasLevelZeroElement(uint16_t kind, uint8_t direction) {
  const int32_t number = TStructManage::ElementNumber(kind, 0, direction);
  return number > 0 && SceneElement(number) != nullptr;
}
// The same direction has to be used for the element check and for PlaceRecord; otherwise the check
// would vouch for a different picture than the one being placed. Kind 118 starts at 0, other kinds
// at 1.
uint8_t FirstDirection(uint16_t kind) { return kind == 118 ? 0 : 1; }
// Send is a callback that may be unset; in that case the message is dropped without a notice.
void StructWindowsSend(TStructManage& m, const std::string& body) {
  if (m.Send) m.Send(body);
}

// These numbers select the price type in ValueOfKind. Their order differs from the order in which
// the cost functions fill TStructCost, which is minutes, gold, food, ore, population, so a new
// price has to be matched by name and not by position.
constexpr int32_t kStructWindowsPriceGold = 1, kStructWindowsPriceOre = 2, kStructWindowsPriceFood = 3,
                  kStructWindowsPriceMinutes = 4, kStructWindowsPricePopulation = 5;

}  // namespace

// The frame passes of most windows here use this as their gate: once a fight or a mini game
// starts, or the city scene is left, they hide themselves.
bool InPlayableCity() {
  return TStructManage::InCityScene() && player::LocalPlayerFightState() == 0 &&
         !base::Service<seams::MiniGames>().MiniGameRunning();
}

// ---- costs

TStructCost UpgradeCost(const TStructManage& m, uint16_t kind, uint8_t level, int32_t* count) {
  // Prices the step from level to level + 1, for all walls at once when the kind is kWall. Each
  // resource is rounded once, after count and discount are applied: a table price of 100 for 10
  // walls with the discount gives 100 * 10 * 0.7 = 700. An unknown kind costs nothing.
  const gamedb::TFBuilding* t = StructWindowsTable();
  // Walls are upgraded together, so their number multiplies the price. The lower bound of 1 keeps
  // the price from dropping to zero when no wall is counted. The count is handed out before the
  // table is tested, so callers get a usable value even when the cost comes back empty.
  const int32_t n = kind == kWall ? std::max(1, m.CountOfKind(kWall)) : 1;
  if (count) *count = n;
  if (!t || t->IndexOf(kind) == 0) return {};
  // Owning a building of kind kCheapUpgrades takes 30 percent off the resources. The minutes below
  // are multiplied by the count but not by this factor.
  const double factor = m.RecordOfKind(kCheapUpgrades) != 0 ? 0.7 : 1.0;
  const int32_t next = level + 1;
  const auto price = [&](int32_t type) {
    return static_cast<int32_t>(base::Round(static_cast<double>(t->ValueOfKind(type, kind, next, 1)) * n * factor));
  };
  return {t->ValueOfKind(kStructWindowsPriceMinutes, kind, next, 1) * n, price(kStructWindowsPriceGold),
          price(kStructWindowsPriceFood), price(kStructWindowsPriceOre), 0};
}

// Charges up to 30 percent of the price of the current level, in proportion to the damage. With a
// maximum of 1000 and 400 left, the share is (1 - 0.4) * 0.3 = 0.18, so a table price of 500
// becomes 90. The minutes shrink by the same share, unlike in the other two cost functions, where
// the discount leaves time alone.
TStructCost RepairCost(const TStructManage&, uint16_t kind, uint8_t level, uint16_t durability) {
  const gamedb::TFBuilding* t = StructWindowsTable();
  if (!t || t->IndexOf(kind) == 0) return {};
  const int32_t maximum = t->ValueAtLevel(kind, level);
  // A maximum of zero would make the division below meaningless, so such a building has no repair
  // cost.
  if (maximum == 0) return {};
  const double share = (1.0 - static_cast<double>(durability) / maximum) * 0.3;
  const auto price = [&](int32_t type) {
    return static_cast<int32_t>(base::Round(t->ValueOfKind(type, kind, level, 1) * share));
  };
  return {price(kStructWindowsPriceMinutes), price(kStructWindowsPriceGold), price(kStructWindowsPriceFood),
          price(kStructWindowsPriceOre), 0};
}

// New wall pieces join at the level the existing wall has. A WallLevel of 0 still gives 1, because
// the price and durability lookups need a real level.
uint8_t PlacementLevel(const TStructManage& m, uint16_t kind) {
  return kind == kWall ? std::max<uint8_t>(1, m.WallLevel) : 1;
}

// Prices a new building at the given level itself, not the next one, and is the one cost function
// here that fills in the population.
TStructCost PlacementCost(const TStructManage& m, uint16_t kind, uint8_t level, bool* free) {
  // The first gold producer and the first ore producer are free; the second one is charged. The
  // flag is set before the table is looked at, so the caller learns about it even when an empty
  // cost is returned for another reason.
  const bool none = (kind == kProducerGold || kind == kProducerOre) && m.CountOfKind(kind) == 0;
  if (free) *free = none;
  const gamedb::TFBuilding* t = StructWindowsTable();
  if (none || !t || t->IndexOf(kind) == 0) return {};
  const double factor = m.RecordOfKind(kCheapBuilding) != 0 ? 0.7 : 1.0;
  const auto price = [&](int32_t type) {
    return static_cast<int32_t>(base::Round(t->ValueOfKind(type, kind, level, 1) * factor));
  };
  return {t->ValueOfKind(kStructWindowsPriceMinutes, kind, level, 1), price(kStructWindowsPriceGold),
          price(kStructWindowsPriceFood), price(kStructWindowsPriceOre), price(kStructWindowsPricePopulation)};
}

// ---- the selected building

TSelectedStructForm* SelectedStructForm() { return theSelected; }

// Chooses the window that belongs to a newly selected slot. SelectedSlot is stored first, so the
// selection changes even when the slot has no record and the function returns early.
void ShowStructWindows(TStructManage& m, uint16_t slot) {
  m.SelectedSlot = slot;
  const int32_t recordNo = CityStructRecordIndex(slot);
  const housing::RecBuilding* rec = recordNo ? m.Record(recordNo) : nullptr;
  if (!rec) return;
  TStructProduceForm* produce = StructProduceForm();
  TStructChgInfo* info = StructChgInfo();
  // Soldiers are trained in the barracks, so the training window closes when any other kind is
  // selected. The selected-building panel opens it again from its Paint.
  if (TMakeSoldierForm* making = MakeSoldierForm(); making && making->Visible && rec->Kind() != kBarracks)
    making->Hide();
  // A building with a running job shows the progress of that job in place of its production list.
  // The slot must be set before Show, because Show reads it.
  if (m.JobSlotOf(rec->Kind(), recordNo) != 0) {
    if (produce && produce->Visible) produce->Hide();
    if (info) {
      info->Slot = slot;
      info->Show();
    }
    return;
  }
  if (info && info->Visible) info->Hide();
  // Build shows the list itself when it has entries and hides it otherwise, so there is no call to
  // Show here.
  if (produce) produce->Build({rec->Kind()}, recordNo);
}

TSelectedStructForm::TSelectedStructForm() {
  Name = "TSelectedStructForm";
  widgets::SetUpForm(*this, {.Picture = "Form_SelectedStruct", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {Shell().ScreenWidth() - kWidth, 0});
  Draggable = 0;
  struct TSpec {
    const char* Picture;
    const char* Hint;
    int32_t Tag;
  };
  // The position in this table becomes the index in Actions, which other methods address with
  // TAction values, so the rows must not be reordered on their own. The tags are the values
  // ActionClick accepts, and 5, 6 and 10 go on to serve as the Kind of the change window.
  constexpr TSpec specs[kActions] = {{"Btn_StructUp", "升級", 6},
                                     {"Btn_StructRepair", "修復", 5},
                                     {"Btn_StructShop", "交易", 8},
                                     {"Btn_Search", "搜尋", 10}};
  for (size_t i = 0; i < kActions; ++i) {
    auto* panel = new widgets::TQo_panel(this);
    panel->SetPicture(specs[i].Picture, 0, 150, 35, 34, 1, 0, 0, 35, 34);
    panel->SetHint(base::Big5Text(specs[i].Hint));
    panel->Tag = specs[i].Tag;
    panel->OnClickTag = [this](int32_t tag) { ActionClick(tag); };
    panel->Visible = 0;
    panel->HoverHighlight = 0;
    Actions[i] = panel;
  }
  for (size_t i = 0; i < Shortcuts.size(); ++i) {
    auto* b = new widgets::TQo_FixedButton(this);
    // The second button lands at x = 35 + 40 = 75. LayoutShortcuts and WrapLastPage pass X and Y
    // back into SetPicture, so the positions set here stay in force.
    b->SetPos(35 + 40 * static_cast<int32_t>(i), 12);
    b->SetSize(36, 36);
    b->Visible = 0;
    b->OnClickTag = [this](int32_t kind) { ShortcutClick(static_cast<uint16_t>(kind)); };
    Shortcuts[i] = b;
  }
  PrevArrow = widgets::PictureButton(this, "Btn_ArrowL_1", 12, 16, 17, 27);
  PrevArrow->OnClick = [this] { PrevShortcutPage(); };
  NextArrow = widgets::PictureButton(this, "Btn_ArrowR_1", 120, 16, 17, 27);
  NextArrow->OnClick = [this] { NextShortcutPage(); };
  PrevArrow->Visible = NextArrow->Visible = 0;
  AutoRepair = widgets::PictureButton(this, "btn_AutoRepair", 5, 90, 36, 21);
  // The overlay covers the same rectangle as the button below it and is shown while the switch is
  // on. Both get the same click handler, so a click works whichever of the two is on top.
  AutoRepairOverlay = widgets::PictureButton(this, "btn_AutoRepair1", 5, 90, 36, 21);
  Shelter = widgets::PictureButton(this, "Btn_Shelter", 100, 90, 36, 21);
  ShelterOverlay = widgets::PictureButton(this, "btn_AutoRepair1", 100, 90, 36, 21);
  for (widgets::TQo_FixedButton* b : {AutoRepair, AutoRepairOverlay}) b->OnClick = [this] { AutoRepairClick(); };
  for (widgets::TQo_FixedButton* b : {Shelter, ShelterOverlay}) b->OnClick = [this] { ShelterClick(); };
  for (widgets::TQo_FixedButton* b : {AutoRepair, AutoRepairOverlay, Shelter, ShelterOverlay}) b->Visible = 0;
  // These starting hints are the same texts SetSwitch uses for the off state.
  AutoRepair->SetHint(base::Big5Text("關閉戰爭結束後自動修護建築物"));
  Shelter->SetHint(base::Big5Text("關閉防護"));
  // Clear also resets the slot kept in TStructManage, so constructing this panel drops whatever
  // was selected.
  Clear();
  Claim(theSelected, this);
}

TSelectedStructForm::~TSelectedStructForm() { Release(theSelected, this); }

// The selection lives in TStructManage and not in this form, so a slot stored by ShowStructWindows
// is seen here at once. Without a city the answer is 0, meaning nothing selected.
uint16_t TSelectedStructForm::Slot() const {
  const TStructManage* m = StructWindowsCity();
  return m ? m->SelectedSlot : 0;
}

void TSelectedStructForm::SetSlot(uint16_t slot) {
  if (TStructManage* m = StructWindowsCity()) m->SelectedSlot = slot;
}

void TSelectedStructForm::Clear() {
  SetSlot(0);
  Picture = -1;
}

// Follows slot, building and record, and gives 0 as soon as one of them is absent. The range test
// has to stay ahead of the access to Buildings, since slots run from 1 to kMaxSlots.
uint16_t TSelectedStructForm::SelectedKind() const {
  const TStructManage* m = StructWindowsCity();
  const uint16_t slot = Slot();
  if (!m || slot < 1 || slot > kMaxSlots || m->Buildings[slot].Kind == 0) return 0;
  const housing::RecBuilding* rec = m->Record(m->Buildings[slot].RecordNo);
  return rec ? rec->Kind() : 0;
}

void TSelectedStructForm::ShowProduction() {
  const uint16_t kind = SelectedKind();
  TStructProduceForm* produce = StructProduceForm();
  if (kind == 0 || !produce) return;
  // Show comes before Build so that Build has the last word: if there is nothing to list, its Hide
  // closes the window again.
  produce->Show();
  produce->Build({kind}, CityStructRecordIndex(Slot()));
}

void TSelectedStructForm::ClearMissing() {
  MissingKinds.fill(0);
  MissingCount = 0;
}

// Keeps MissingKinds as a set in which 0 marks a free cell. A kind that is already there is
// ignored, and a new one is dropped silently when no cell is free.
void TSelectedStructForm::AddMissing(uint16_t kind) {
  for (uint16_t k : MissingKinds)
    if (k == kind) return;
  for (uint16_t& k : MissingKinds)
    if (k == 0) {
      k = kind;
      ++MissingCount;
      return;
    }
}

// Tells whether having kind at this level meets one of the needs of a building that could not be
// listed. A table row holds three pairs of needed kind and needed level, and a single matching
// pair is enough; the other needs are not looked at. For a pair asking for level 3, level 3 or 4
// gives true and level 2 gives false.
bool TSelectedStructForm::UnlocksMissing(uint16_t kind, uint8_t level) const {
  const gamedb::TFBuilding* t = StructWindowsTable();
  if (kind == 0 || !t) return false;
  namespace BuildingOff = gamedb::BuildingOffset;
  for (uint16_t missing : MissingKinds) {
    const uint16_t row = missing ? t->IndexOf(missing) : 0;
    if (row == 0) continue;
    const std::pair<uint16_t, uint16_t> needs[] = {{BuildingOff::SearchKey, BuildingOff::Byte37},
                                                   {BuildingOff::Word41, BuildingOff::Byte43},
                                                   {BuildingOff::Word44, BuildingOff::Byte46}};
    for (const auto& [k, l] : needs)
      if (t->Rows().U16(row, k) == kind && t->Rows().U8(row, l) <= level) return true;
  }
  return false;
}

int32_t TSelectedStructForm::PresentShortcuts() const {
  return static_cast<int32_t>(std::count_if(ShortcutKinds.begin(), ShortcutKinds.end(), [](uint16_t k) { return k; }));
}

// Collects the kinds that get a shortcut from the finished buildings of the city. A kind goes to
// the cell matching its place in kShortcutKinds, so the buttons keep their order no matter in
// which order the records are stored, and a second building of the same kind changes nothing.
void TSelectedStructForm::RefreshShortcuts() {
  for (widgets::TQo_FixedButton* b : Shortcuts) {
    b->PicIndex = -1;
    b->Tag = 0;
  }
  ShortcutKinds.fill(0);
  TStructManage* m = StructWindowsCity();
  const housing::TArchitectureMng* grid = m ? m->Grid() : nullptr;
  if (grid) {
    int32_t set = 0;
    for (int32_t r = 1; r <= kMaxSlots && set < 5; ++r) {
      const housing::RecBuilding& rec = grid->Records[static_cast<size_t>(r)];
      if (rec.Kind() == 0 || rec.State() == kStateBuilding) continue;
      for (size_t i = 0; i < kShortcutKinds.size(); ++i)
        if (kShortcutKinds[i] == rec.Kind() && ShortcutKinds[i] == 0) {
          ShortcutKinds[i] = rec.Kind();
          ++set;
        }
    }
  }
  ResetShortcutPage();
  // If the selected building has lost its record, the selection is dropped along with its
  // production list; otherwise the list would go on offering the products of a building that is
  // gone.
  if (m && Slot() != 0 && CityStructRecordIndex(Slot()) == 0) {
    SetSlot(0);
    if (TStructProduceForm* produce = StructProduceForm(); produce && produce->Visible) produce->Hide();
  }
}

// A page moves the view on by one button, not by a whole set: page 1 starts at the first present
// kind and page 2 at the second. All buttons are blanked first, so those left over at the end stay
// hidden with tag 0, which WrapLastPage looks for.
void TSelectedStructForm::LayoutShortcuts() {
  for (widgets::TQo_FixedButton* b : Shortcuts) {
    b->PicIndex = -1;
    b->Tag = 0;
    b->Visible = 0;
  }
  int32_t skip = ShortcutPage - 1;
  size_t free = 0;
  for (uint16_t kind : ShortcutKinds) {
    if (kind == 0) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    if (free >= Shortcuts.size()) break;
    widgets::TQo_FixedButton* b = Shortcuts[free++];
    b->SetPicture("Icon_B" + std::to_string(kind), b->X, b->Y, 36, 36, 1, 0, 0, 36, 36);
    b->Visible = 1;
    b->Tag = kind;
  }
}

void TSelectedStructForm::ResetShortcutPage() {
  // Two kinds fit on the two buttons, so the arrows appear from the third on.
  const bool arrows = PresentShortcuts() > 2;
  PrevArrow->Visible = NextArrow->Visible = arrows ? 1 : 0;
  ShortcutPage = 1;
  LayoutShortcuts();
}

namespace {

// On the last page the first present kind fills the free second button.
void WrapLastPage(TSelectedStructForm& form) {
  // With three kinds A, B and C, page 3 would show C alone; this adds A beside it, so paging looks
  // like a ring. It has to run after LayoutShortcuts, which decides whether the second button is
  // still free.
  const int32_t present = form.PresentShortcuts();
  if (form.ShortcutPage != present || present <= 2 || form.Shortcuts[1]->Tag != 0) return;
  for (uint16_t kind : form.ShortcutKinds)
    if (kind != 0) {
      widgets::TQo_FixedButton* b = form.Shortcuts[1];
      b->SetPicture("Icon_B" + std::to_string(kind), b->X, b->Y, 36, 36, 1, 0, 0, 36, 36);
      b->Visible = 1;
      b->Tag = kind;
      return;
    }
}

}  // namespace

void TSelectedStructForm::NextShortcutPage() {
  const int32_t present = PresentShortcuts();
  // There are as many pages as present kinds, and going past the last one leads back to page 1.
  // With no kinds at all the page also stays at 1.
  ShortcutPage = static_cast<uint8_t>(ShortcutPage + 1 > present ? 1 : ShortcutPage + 1);
  LayoutShortcuts();
  WrapLastPage(*this);
}

void TSelectedStructForm::PrevShortcutPage() {
  const int32_t present = PresentShortcuts();
  // Going back from page 1 leads to the last page. The lower bound of 1 matters when no kind is
  // present, because LayoutShortcuts subtracts 1 from the page.
  ShortcutPage = static_cast<uint8_t>(ShortcutPage <= 1 ? std::max(1, present) : ShortcutPage - 1);
  LayoutShortcuts();
  WrapLastPage(*this);
}

// Selects a building of the clicked kind and opens its window, much as ShowStructWindows does for
// a slot. With several buildings of that kind, the lowest slot is taken. PlaceRecord is prepared
// on the way, but PlacingMode is left alone, so this does not start a placement.
void TSelectedStructForm::ShortcutClick(uint16_t kind) {
  TStructManage* m = StructWindowsCity();
  if (!m || !TStructManage::InCityScene() || !Known(kind)) return;
  for (uint16_t s = 1; s <= kMaxSlots; ++s) {
    const housing::RecBuilding* rec = m->Buildings[s].Kind != 0 ? m->Record(m->Buildings[s].RecordNo) : nullptr;
    if (rec && rec->Kind() == kind) {
      SetSlot(s);
      break;
    }
  }
  const int32_t recordNo = CityStructRecordIndex(Slot());
  if (!m->CheckPrerequisites(kind, false, recordNo)) return;
  m->PlaceRecord = {};
  m->PlaceRecord.SetKind(kind);
  m->PlaceRecord.SetOrientation(FirstDirection(kind));
  if (!HasLevelZeroElement(kind, FirstDirection(kind))) return;
  // This is just a notice; the window of the repair yard still opens afterwards.
  if (kind == kRepairYard && !m->CanRepairAround(static_cast<uint8_t>(recordNo))) Notice("無可修護的建築物", 1200);
  TStructProduceForm* produce = StructProduceForm();
  TStructChgInfo* info = StructChgInfo();
  if (m->JobSlotOf(kind, recordNo) != 0) {
    if (produce) produce->Hide();
    if (info) {
      info->Slot = Slot();
      info->Show();
    }
  } else {
    if (produce) {
      produce->Show();
      produce->Build({kind}, recordNo);
    }
    if (info && info->Visible) info->Hide();
  }
  if (m->ShowSoldierInfo) m->ShowSoldierInfo(false);
}

// Takes screen coordinates, with all four edges counted as inside.
bool TSelectedStructForm::PictureHit(int32_t x, int32_t y) const {
  const TPoint at = GetScreenPos();
  return x >= at.X + 27 && x <= at.X + 134 && y >= at.Y + 15 && y <= at.Y + 110;
}

namespace {

void SetSwitch(bool on, widgets::TQo_FixedButton* base, widgets::TQo_FixedButton* overlay, const char* onHint,
               const char* offHint, uint8_t& flag) {
  // The overlay copies the visibility of its base button, so a switch turned on while another
  // building is selected does not appear on the panel. The flag remembers the state, and DrawInfo
  // uses it to show the overlay once the repair yard is selected.
  if (on) {
    overlay->Visible = base->Visible;
    overlay->SetAnimation("Btn_AutoRepair1", 0, 0, 36, 21, 150, 0, 0);
    overlay->StartAnimation();
    base->SetHint(base::Big5Text(onHint));
    flag = 1;
  } else {
    overlay->Visible = 0;
    overlay->StopAnimation();
    base->SetHint(base::Big5Text(offHint));
    flag = 0;
  }
}

}  // namespace

void TSelectedStructForm::SetAutoRepairState(const net::BodyReader& body) {
  // Both switches arrive in one byte of the message: bit 0 is the automatic repair and bit 2, read
  // in SetShelterState, is the shelter. A value of 5 turns both on, while 4 turns on the shelter
  // alone.
  SetSwitch((body.U8(7) & 1) != 0, AutoRepair, AutoRepairOverlay, "開啟戰爭結束後自動修護建築物",
            "關閉戰爭結束後自動修護建築物", AutoRepairOn);
}

void TSelectedStructForm::SetShelterState(const net::BodyReader& body) {
  SetSwitch((body.U8(7) & 4) != 0, Shelter, ShelterOverlay, "開啟防護", "關閉防護", ShelterOn);
}

void TSelectedStructForm::AutoRepairClick() {
  // The click just sends the request. The button and AutoRepairOn stay as they are until
  // SetAutoRepairState gets a message with the new state.
  if (TStructManage* m = StructWindowsCity()) StructWindowsSend(*m, net::CityByte{net::MsgCity, 32, 3}.Encode());
}

void TSelectedStructForm::ShelterClick() {
  TStructManage* m = StructWindowsCity();
  if (!m) return;
  // Checked before anything is sent: at 499 ore the player gets the notice, at 500 the request
  // goes out.
  if (m->Ore < 500) return Notice("資源不足無法開啟防護", 2000);
  StructWindowsSend(*m, net::CityByte{net::MsgCity, 32, 4}.Encode());
}

// Offer sets both properties together. Show clears Visible alone for three of the actions, and
// that is enough to make this false until DrawInfo offers them again.
bool TSelectedStructForm::Offered(TAction action) const {
  return Actions[action]->Visible != 0 && Actions[action]->HoverHighlight != 0;
}

void TSelectedStructForm::Offer(TAction action, bool offered) {
  Actions[action]->Visible = offered ? 1 : 0;
  Actions[action]->HoverHighlight = offered ? 1 : 0;
}

// Handles a click on an action panel by checking the building again and passing slot and order on
// to the window concerned. Trade opens the shop at once; the other tags go to the change window,
// where the player still has to confirm.
void TSelectedStructForm::ActionClick(int32_t tag) {
  TStructManage* m = StructWindowsCity();
  if (!m || (tag != 5 && tag != 6 && tag != 8 && tag != 10)) return;
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = RecordOfSlot(*m, Slot(), &recordNo);
  if (!rec) return;
  // Walls are upgraded as one, so a pending wall job blocks every piece, even one whose own state
  // is normal.
  if (rec->State() != kStateNormal || (rec->Kind() == kWall && m->WallJobPending())) return Notice("工作進行中", 1000);
  if (tag == 6 && rec->Level() >= HighestLevel(rec->Kind())) return;
  if (tag == 5 && rec->HitPoints() >= MaxDurability(rec->Kind(), rec->Level())) return;
  if (tag == 8) {
    if (TShopInfoForm* shop = ShopInfoForm()) shop->Open();
    return;
  }
  if (TStructChgForm* change = StructChgForm()) {
    // Slot and Kind must be set before Show, which uses them to check the fortress rule and to
    // decide on the acquire button.
    change->Slot = Slot();
    change->Kind = static_cast<uint8_t>(tag);
    change->Show();
  }
  if (TStructChgInfo* info = StructChgInfo()) {
    info->Slot = Slot();
    info->Kind = static_cast<uint8_t>(tag);
  }
  m->CancelPlacing();
}

void TSelectedStructForm::Show() {
  widgets::TQo_FixedForm::Show();
  // The actions start hidden, and DrawInfo brings back those that fit the selected building at the
  // next paint.
  for (TAction a : {kUpgrade, kRepair, kTrade}) Actions[a]->Visible = 0;
  KeepMapActive();
  ShortcutPage = 1;
}

// Ties the visibility of the panel to the state of the city. Since a hidden panel is shown again
// here, calling Hide from elsewhere lasts no longer than the next pass while the city is playable.
void TSelectedStructForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!InPlayableCity()) {
    if (Visible) Hide();
    return;
  }
  if (!Visible) Show();
  widgets::TQo_FixedForm::FramePass(Device);
}

void TSelectedStructForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  // A fault in the figures leaves the rest of this frame's panel undrawn.
  try {
    DrawInfo(at);
    DrawDurability(at);
  } catch (const std::exception&) {
  }
  TStructManage* m = StructWindowsCity();
  // Painting also opens the training window while soldiers are being made, so it returns after the
  // barracks are selected again. TMakeSoldierForm::FramePass closes it under the opposite
  // condition, when Training[0] is 0.
  if (m && SelectedKind() == kBarracks && m->Training[0] != 0)
    if (TMakeSoldierForm* soldiers = MakeSoldierForm(); soldiers && !soldiers->Visible) soldiers->Show();
}

// Besides drawing, this decides which switches and actions the panel shows, and it does so anew at
// each paint. Changes of level, state or durability therefore need no separate notification.
void TSelectedStructForm::DrawInfo(TPoint at) {
  TStructManage* m = StructWindowsCity();
  const uint16_t slot = Slot();
  const auto hideSwitches = [&] {
    for (widgets::TQo_FixedButton* b : {AutoRepair, AutoRepairOverlay, Shelter, ShelterOverlay}) b->Visible = 0;
  };
  if (!m || slot < 1 || slot > kMaxSlots) {
    Clear();
    hideSwitches();
    return;
  }
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = RecordOfSlot(*m, slot, &recordNo);
  if (!rec) {
    Clear();
    for (TAction a : {kUpgrade, kRepair, kTrade, kSearch}) Offer(a, false);
    hideSwitches();
    return;
  }
  const uint16_t kind = rec->Kind();
  const uint8_t level = rec->Level();
  // The repair yard gains its automatic repair switch at level 2 and the shelter switch at level
  // 3. An overlay needs the remembered flag as well as the level.
  if (kind == kRepairYard) {
    AutoRepair->Visible = level >= 2 ? 1 : 0;
    AutoRepairOverlay->Visible = level >= 2 && AutoRepairOn ? 1 : 0;
    Shelter->Visible = level >= 3 ? 1 : 0;
    ShelterOverlay->Visible = level >= 3 && ShelterOn ? 1 : 0;
  } else {
    AutoRepair->Visible = AutoRepairOverlay->Visible = 0;
  }
  const TStructManage::TIcon icon = m->BuildingIcon(kind, level, rec->Orientation(), 80, 80);
  Picture = icon.Picture;
  if (icon.Picture >= 0) DrawCityIcon(icon.Picture, at.X + 27, at.Y + 70, icon.Target, icon.Source, 1);
  StructWindowsSmall(at.X + 5, at.Y + 62, KindName(kind), 2);
  // A building still under construction is shown as level 0, whatever level its record already
  // holds.
  const int32_t shownLevel = rec->State() == kStateBuilding ? 0 : level;
  Regular(at.X + 5, at.Y + 72, "LV:" + std::to_string(shownLevel), 2);
  if (kind == kProducerGold || kind == kProducerOre) {
    // The amount mined lies as a float among the raw bytes of the record, so it is copied out with
    // memcpy instead of being read through a cast pointer. The deposit is 500 * (level + 1): at
    // level 1 with 120 mined, the panel shows 1000 - 120 = 880.
    float mined = 0;
    std::memcpy(&mined, rec->Bytes.data() + kStockOffset, sizeof mined);
    const std::string text =
        base::Big5Text("礦藏:") + std::to_string(500 * (level + 1) - base::Round(static_cast<double>(mined)));
    StructWindowsSmall(at.X + kWidth / 2 - static_cast<int32_t>(text.size()) * 12 / 2 + 20, at.Y + 130, text, 2);
  }
  if (!Known(kind)) {
    for (TAction a : {kUpgrade, kRepair, kTrade, kSearch}) Offer(a, false);
  } else {
    const uint8_t state = rec->State();
    Offer(kUpgrade, state != kStateUpgrading && level < HighestLevel(kind) && !(kind == kWall && m->WallJobPending()));
    const uint8_t fire = rec->Bytes[kFireByte];
    Offer(kRepair, rec->HitPoints() < MaxDurability(kind, level) || (fire >= 1 && fire <= 97));
    Offer(kTrade, kind == kMarket);
    // The table needs no null test here, because Known(kind) has just proved that it exists. The
    // row is compared with kMaxSlots before it is used as an index into KindFlags.
    const uint16_t row = StructWindowsTable()->IndexOf(kind);
    Offer(kSearch,
          row <= kMaxSlots && m->KindFlags[row] == 1 && state != kStateSearching && level == HighestLevel(kind));
  }
  // Has to follow the Offer calls, since it places the actions that are offered now.
  ArrangeActions();
  if (TStructChg_HotKey* bar = HotKeyBar()) bar->SearchShown = Offered(kSearch);
}

// Centres up to three buttons in one line: one stands at x = 73 - 20 = 53, two at 33 and 77, three
// at 13, 57 and 101. Four would start at 73 - 80 = -7, outside the panel, so the search button
// goes above the trade button instead.
void TSelectedStructForm::ArrangeActions() {
  std::vector<widgets::TQo_panel*> offered;
  for (TAction a : {kUpgrade, kRepair, kTrade, kSearch})
    if (Offered(a)) offered.push_back(Actions[a]);
  const int32_t n = static_cast<int32_t>(offered.size());
  if (n == 4) {
    Actions[kUpgrade]->SetPos(13, 150);
    Actions[kRepair]->SetPos(57, 150);
    Actions[kTrade]->SetPos(101, 150);
    Actions[kSearch]->SetPos(101, 106);
    return;
  }
  for (int32_t i = 0; i < n; ++i) offered[static_cast<size_t>(i)]->SetPos(73 - 20 * n + 44 * i, 150);
}

void TSelectedStructForm::DrawDurability(TPoint at) {
  TStructManage* m = StructWindowsCity();
  const uint16_t slot = Slot();
  const housing::RecBuilding* rec = m ? RecordOfSlot(*m, slot) : nullptr;
  media::TQo_CachePicDB* db = StructWindowsPictures();
  if (!rec || !db) return;
  const uint16_t kind = rec->Kind();
  const int32_t maximum = MaxDurability(kind, rec->Level());
  StructWindowsDrawPic(StructWindowsPic("icon_rail2"), at.X + 95, at.Y + 65);
  const int32_t bar = StructWindowsPic("icon_HP2");
  // The added 0.01 prevents a division by zero when the maximum is 0 and is too small to show
  // otherwise: 250 of 500 gives 19.9996, rounded to 20 of 40 pixels. Taking the smaller of
  // durability and maximum keeps the bar within its rail.
  const int32_t width = static_cast<int32_t>(
      base::Round(40.0 * std::min<int32_t>(rec->HitPoints(), maximum) / (static_cast<double>(maximum) + 0.01)));
  if (bar >= 0 && width > 0) db->DrawClipped(bar, at.X + 95, at.Y + 65, TRect{0, 0, width, 4}, 1, 0);
  int64_t current = rec->HitPoints(), full = maximum;
  // For soldier kinds the figures show the strength of the unit, while the bar above still follows
  // the durability. UpdateUnitStrength has to run first, because the two fields read after it are
  // taken from the building entry.
  if (TStructManage::IsSoldierKind(kind)) {
    TGdStruct& b = m->Buildings[slot];
    m->UpdateUnitStrength(b);
    current = b.CurrentStrength;
    full = b.FullStrength;
  }
  const std::string text = std::to_string(current) + "/" + std::to_string(full);
  const int32_t strip = StructWindowsPic("Num_MainInfo");
  if (strip < 0) return;
  // The strip holds 11 cells; the "/" lies below them, past a strip of
  // eleven, and is then left blank.
  const int32_t height = db->GetPicHeight(strip), cellH = height / 11;
  // Aligns the text to the right, at 8 pixels a character: "100/100" has 7 characters and starts
  // at 795 - 56 = 739. The 795 is a screen position, not an offset from the panel.
  const int32_t left = 795 - 8 * static_cast<int32_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const int32_t cell = text[i] == '/' ? 11 : text[i] - '0';
    if (cellH * cell + cellH > height) continue;
    db->DrawClipped(strip, left + 8 * static_cast<int32_t>(i), at.Y + 76,
                    TRect{0, cellH * cell, 8, cellH * cell + cellH}, 1, 0);
  }
}

// ---- the production list

TStructProduceForm* StructProduceForm() { return theProduce; }

TStructProduceForm::TStructProduceForm() {
  Name = "TStructProduceForm";
  widgets::SetUpForm(*this, {.Picture = "Form_StructProduce", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {Shell().ScreenWidth() - kWidth, 190});
  Draggable = 0;
  widgets::PictureButton(this, "Btn_ArrowL_1", 35, 158, 17, 27)->OnClick = [this] { PrevPage(); };
  widgets::PictureButton(this, "Btn_ArrowR_1", 93, 158, 17, 27)->OnClick = [this] { NextPage(); };
  Clear();
  Claim(theProduce, this);
}

TStructProduceForm::~TStructProduceForm() { Release(theProduce, this); }

// Clearing the list also empties the placement panel, whose frame pass then hides it because its
// entry has no kind. An entry from an earlier list can thus not stay on offer.
void TStructProduceForm::Clear() {
  Entries.fill(TProduceEntry{});
  EntryCount = 0;
  Page = PageCount = 1;
  ChosenEntry = 0;
  if (TStructBottomForm* bottom = StructBottomForm()) bottom->Clear();
}

// Entries are counted from 1, which leaves 0 free to mean "no entry" in EntryAt and ChosenEntry.
// Type 0 is a structure to build, 1 removes roads, 3 attacks and 4 moves a unit. Kind is stored
// for type 0 alone. Entries beyond kMaxEntries are dropped silently.
void TStructProduceForm::AddEntry(uint16_t kind, uint8_t order, uint8_t type) {
  if (EntryCount >= kMaxEntries) return;
  TProduceEntry& e = Entries[static_cast<size_t>(++EntryCount)];
  e = {};
  e.Type = type;
  e.Order = order;
  if (type == 0) e.Kind = kind;
  // Kinds 114 and 131 trade icons with each other. This concerns the picture only; the entry keeps
  // its own kind.
  const uint16_t shown = kind == 114 ? 131 : kind == 131 ? 114 : kind;
  const int32_t box = kind == 141 ? 50 : kind == kRaisedUnit ? 75 : 60;
  if (TStructManage* m = StructWindowsCity()) {
    const TStructManage::TIcon icon = m->BuildingIcon(shown, 0, FirstDirection(shown), box, box);
    e.Picture = icon.Picture;
    e.Source = icon.Source;
    e.Target = icon.Target;
  }
  // The commands replace the picture that was just looked up, but keep the rectangles of the
  // kind's icon. Paint therefore passes an empty source rectangle for type 1 and a fixed one for
  // types 3 and 4.
  if (type == 1) e.Picture = StructWindowsPic("Icon_DelRoad");
  if (type == 3) e.Picture = StructWindowsPic("Btn_1");
  if (type == 4) e.Picture = StructWindowsPic("Btn_MoveSoldier");
}

// Fills the list for the given producer kinds and ends by showing or hiding the window. It first
// finds out whether these kinds produce anything at all, then lists what they can make now, then
// sorts and counts the pages. Products whose prerequisites fail go to the selected panel as
// missing kinds, for UnlocksMissing to search later.
void TStructProduceForm::Build(const std::vector<uint16_t>& kinds, int32_t recordNo) {
  Clear();
  TSelectedStructForm* selected = SelectedStructForm();
  if (selected) selected->ClearMissing();
  const gamedb::TFBuilding* t = StructWindowsTable();
  TStructManage* m = StructWindowsCity();
  if (!t || !m || kinds.empty()) return Hide();
  namespace BuildingOff = gamedb::BuildingOffset;
  const auto producerOf = [&](uint16_t row) { return t->Rows().U16(row, BuildingOff::SearchKey); };
  bool produces = false;
  for (uint16_t row = 1; row <= t->Count() && !produces; ++row)
    produces = std::find(kinds.begin(), kinds.end(), producerOf(row)) != kinds.end();
  // Kinds that produce nothing are either closed out here or, if the table flags the last of them,
  // get the attack and move commands as their whole list.
  if (!produces) {
    if (!t->HasFlag333(kinds.back())) return Hide();
    AddEntry(kRoad, 0, 3);
    AddEntry(kRoad, 0, 4);
  }
  std::vector<uint16_t> seen;
  for (uint16_t c : kinds) {
    // A producer named twice is handled once, so its products do not appear twice.
    if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
    seen.push_back(c);
    if (!Known(c)) return;
    int32_t listed = 0;
    for (uint16_t row = 1; row <= t->Count(); ++row) {
      if (producerOf(row) != c) continue;
      const uint16_t k = t->Rows().U16(row, BuildingOff::Id);
      if (t->Rows().U8(row, BuildingOff::Byte332) == 1) continue;
      if (!m->CheckPrerequisites(k, false, recordNo)) {
        if (selected) selected->AddMissing(k);
        continue;
      }
      if (++listed >= kMaxEntries) break;
      AddEntry(k, t->Byte334Of(k), 0);
      // The road brings a second entry for removing roads. Both carry the same order and are added
      // one after the other, so the stable sort keeps the removal right behind the road.
      if (k == kRoad) AddEntry(kRoad, t->Byte334Of(kRoad), 1);
    }
  }
  // Equal orders keep the order they were listed in.
  std::stable_sort(Entries.begin() + 1, Entries.begin() + 1 + EntryCount,
                   [](const TProduceEntry& a, const TProduceEntry& b) { return a.Order < b.Order; });
  if (EntryCount == 0) return Hide();
  // Four entries fit on a page and a started page counts in full: 4 entries make 1 page and 5 make
  // 2.
  PageCount = std::max(1, (EntryCount + 3) / 4);
  Show();
}

// Paging stops at both ends instead of wrapping, so Page stays between 1 and PageCount, as EntryAt
// and Paint require.
void TStructProduceForm::NextPage() {
  if (Page + 1 <= PageCount) ++Page;
}
void TStructProduceForm::PrevPage() {
  if (Page - 1 >= 1) --Page;
}

namespace {

struct TCell {
  // Origin is where the entry is drawn and Hit is the area that reacts to the mouse, both relative
  // to the window.
  TPoint Origin;
  TRect Hit;
};
constexpr TCell kCells[4] = {{{10, 10}, {10, 10, 80, 80}},
                             {{70, 10}, {70, 10, 200, 80}},
                             {{10, 80}, {10, 80, 80, 150}},
                             {{70, 80}, {70, 80, 200, 150}}};

}  // namespace

// Turns a point in the window into an entry number: the third cell on page 2 gives (2 - 1) * 4 + 2
// + 1 = 7. The hit areas of the two columns share x from 70 to 79, and there the earlier cell
// wins. The number may lie beyond EntryCount on a page that is not full, so callers have to check
// it.
int32_t TStructProduceForm::EntryAt(int32_t x, int32_t y) const {
  for (int32_t c = 0; c < 4; ++c) {
    const TRect& r = kCells[c].Hit;
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return (Page - 1) * 4 + c + 1;
  }
  return 0;
}

// Gives 0 over an empty cell and also over a command, because commands have no kind of their own
// to describe.
uint16_t TStructProduceForm::KindUnderMouse() const {
  const widgets::TQo_HInputDevice* device = StructWindowsCity() ? StructWindowsCity()->Device() : nullptr;
  if (!device) return 0;
  const TPoint at = GetScreenPos();
  const TPoint mouse = device->GetMousePos();
  const int32_t n = EntryAt(mouse.X - at.X, mouse.Y - at.Y);
  if (n < 1 || n > EntryCount) return 0;
  const TProduceEntry& e = Entries[static_cast<size_t>(n)];
  return e.Type == 0 ? e.Kind : 0;
}

void TStructProduceForm::Show() {
  // An open repair question is closed when the list appears. The exchange sets the stored ticket
  // to 0 in the same step, so it cannot be used to close anything a second time.
  if (TStructManage* m = StructWindowsCity()) widgets::TalkBoxes().CloseAsked(std::exchange(m->RepairQuestion, 0));
  widgets::TQo_FixedForm::Show();
  KeepMapActive();
}

void TStructProduceForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (Visible && !InPlayableCity()) return Hide();
  widgets::TQo_FixedForm::FramePass(Device);
}

void TStructProduceForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  media::TQo_CachePicDB* db = StructWindowsPictures();
  for (int32_t n = Page * 4 - 3; n <= Page * 4 && n <= EntryCount; ++n) {
    const TProduceEntry& e = Entries[static_cast<size_t>(n)];
    const TPoint o{at.X + kCells[(n - 1) % 4].Origin.X, at.Y + kCells[(n - 1) % 4].Origin.Y};
    if (e.Type == 3 || e.Type == 4) {
      if (db && e.Picture >= 0) db->DrawClipped(e.Picture, o.X + 11, o.Y + 18, TRect{0, 0, 41, 35}, 1, 0);
    } else if (e.Picture >= 0) {
      DrawCityIcon(e.Picture, o.X, o.Y, e.Target, e.Type == 1 ? TRect{} : e.Source, 2);
    }
    const std::string caption = e.Type == 1   ? base::Big5Text("拆除馬路")
                                : e.Type == 3 ? base::Big5Text("進攻")
                                : e.Type == 4 ? base::Big5Text("移動")
                                              : KindName(e.Kind);
    // Centres the caption on x = 30 at 6 pixels a byte. A Chinese character takes two bytes in
    // Big5, so two of them count as 4 bytes and start at 30 - 12 = 18.
    StructWindowsSmall(o.X + 30 - static_cast<int32_t>(caption.size()) * 6 / 2, o.Y + 60, caption);
  }
  if (db) gamedb::TDrawHelpers(*db).DrawMainInfoNumber(at.X + 59, at.Y + 164, Page, PageCount);
}

void TStructProduceForm::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseUp(Shift, AX, AY);
  const TPoint at = GetScreenPos();
  ChooseEntry(EntryAt(AX - at.X, AY - at.Y));
}

// Carries out a click on a list entry. Commands cancel the current placement and act on the
// selected building; a structure goes to the placement panel and starts placement mode. The number
// comes straight from EntryAt, so 0 and cells past the last entry are turned away here.
void TStructProduceForm::ChooseEntry(int32_t number) {
  TStructManage* m = StructWindowsCity();
  if (!m || number < 1 || number > kMaxEntries || number > EntryCount || !TStructManage::InCityScene()) return;
  const TProduceEntry& e = Entries[static_cast<size_t>(number)];
  TStructBottomForm* bottom = StructBottomForm();
  if (e.Type == 1 || e.Type == 3 || e.Type == 4) {
    if (bottom) bottom->Clear();
    // The old placement is ended before a new mode is set. PlacingMode is then 1 for a new
    // structure, 2 for removing roads and 3 for moving.
    m->CancelPlacing();
    PlayCityPickSound();
    TSelectedStructForm* selected = SelectedStructForm();
    const uint16_t kind = selected ? selected->SelectedKind() : 0;
    if (e.Type == 1) {
      m->PlacingMode = 2;
    } else if (e.Type == 3) {
      // The map opens for an attack only when at least one unit of the kind is ready.
      if (m->CountReadyUnits(kind) == 0)
        return Notice(base::CutForDisplay(KindName(kind) + base::Big5Text("沒有可出擊的數量"), 30), 1500);
      Shell().ShowWindow(kMap);
    } else {
      const int32_t recordNo = selected ? CityStructRecordIndex(selected->Slot()) : 0;
      const housing::RecBuilding* rec = recordNo ? m->Record(recordNo) : nullptr;
      if (!rec || !Known(kind) || !HasLevelZeroElement(kind, rec->Orientation())) return;
      // A move takes orientation and level from the existing record, so the preview matches the
      // unit being moved. ModeRecord tells the placement code which record that is.
      m->PlaceRecord = {};
      m->PlaceRecord.SetKind(kind);
      m->PlaceRecord.SetOrientation(rec->Orientation());
      m->PlaceRecord.SetLevel(rec->Level());
      m->ModeRecord = static_cast<uint8_t>(recordNo);
      m->PlacingMode = 3;
    }
    return;
  }
  // The prerequisites are checked again, because the city may have changed since the list was
  // built.
  if (!Known(e.Kind) || !m->CheckPrerequisites(e.Kind, true, 0)) return;
  const uint8_t direction = FirstDirection(e.Kind);
  m->PlaceRecord = {};
  m->PlaceRecord.SetKind(e.Kind);
  m->PlaceRecord.SetOrientation(direction);
  if (!HasLevelZeroElement(e.Kind, direction)) return;
  PlayCityPickSound();
  ChosenEntry = number;
  if (bottom) {
    // The entry is copied before Show, since the panel hides itself in its frame pass as long as
    // its entry has no kind.
    bottom->Entry = e;
    bottom->Direction = direction;
    bottom->Show();
  }
  m->PlacingMode = 1;
}

// ---- the placement panel

TStructBottomForm* StructBottomForm() { return theBottom; }

TStructBottomForm::TStructBottomForm() {
  Name = "TStructBottomForm";
  widgets::SetUpForm(*this, {.Picture = "Form_StructBottom_1", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {Shell().ScreenWidth() / 2 - 70, Shell().ScreenHeight() / 2 - 81});
  Draggable = 0;
  OkButton = widgets::PictureButton(this, "Btn_Ok_3", 15, 135, 56, 25);
  OkButton->OnClick = [this] { StartPlacing(); };
  CancelButton = widgets::PictureButton(this, "Btn_Cancel_3", 78, 135, 56, 25);
  CancelButton->OnClick = [this] { CancelClick(); };
  TurnButton = widgets::PictureButton(this, "Btn_Redo_1", 104, 10, 33, 26);
  TurnButton->SetHint(base::Big5Text("轉方向"));
  TurnButton->OnClick = [this] { TurnClick(); };
  Clear();
  Claim(theBottom, this);
}

TStructBottomForm::~TStructBottomForm() { Release(theBottom, this); }

void TStructBottomForm::Clear() {
  Entry = {};
  Direction = 1;
}

// Writes the placement record from the panel's entry and direction, turns placement mode on and
// closes the panel. The OK button, a click on the picture and a turn during placement all end up
// here.
void TStructBottomForm::StartPlacing() {
  TStructManage* m = StructWindowsCity();
  const uint16_t kind = Entry.Kind;
  if (!m || !Known(kind) || !HasLevelZeroElement(kind, Direction)) return;
  m->PlaceRecord = {};
  m->PlaceRecord.SetKind(kind);
  m->PlaceRecord.SetOrientation(Direction);
  m->PlacingMode = 1;
  Hide();
}

// Switches between directions 0 and 1. If a placement is already running, StartPlacing takes over
// the new direction and also closes the panel.
void TStructBottomForm::TurnClick() {
  Direction = Direction == 1 ? 0 : 1;
  TStructManage* m = StructWindowsCity();
  if (!m) return;
  m->PlaceRecord.SetOrientation(Direction);
  if (m->PlacingMode != 0) StartPlacing();
}

// Leads back to the production list, so the player can pick something else.
void TStructBottomForm::CancelClick() {
  Hide();
  if (TStructManage* m = StructWindowsCity()) m->CancelPlacing();
  if (TStructProduceForm* produce = StructProduceForm()) produce->Show();
}

bool TStructBottomForm::PictureHit(int32_t x, int32_t y) const {
  const TPoint at = GetScreenPos();
  return x >= at.X + 35 && x <= at.X + 130 && y >= at.Y + 20 && y <= at.Y + 100;
}

void TStructBottomForm::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseDown(Shift, AX, AY);
  TStructManage* m = StructWindowsCity();
  // A click on the picture works like the OK button but checks the prerequisites once more before
  // it starts.
  if (!m || !PictureHit(AX, AY) || !m->CheckPrerequisites(Entry.Kind, true, 0)) return;
  PlayCityPickSound();
  StartPlacing();
}

void TStructBottomForm::Show() {
  widgets::TQo_FixedForm::Show();
  // This panel and the change window are not meant to be open together; TStructChgForm::Show
  // closes this one in the same way.
  if (TStructChgForm* change = StructChgForm(); change && change->Visible) change->Hide();
  KeepMapActive();
}

void TStructBottomForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (Visible && (!InPlayableCity() || Entry.Kind == 0)) return Hide();
  widgets::TQo_FixedForm::FramePass(Device);
}

namespace {

// The cost block the placement panel and the change window share.
void DrawCostBlock(TPoint at, const TStructCost& cost) {
  // The positions are fixed for the whole block. Picture names and cost fields do not pair up by
  // name: gold stands beside Icon_Metal and ore beside Icon_Mine.
  StructWindowsDrawPic(StructWindowsPic("Icon_Time"), at.X + 16, at.Y + 73);
  StructWindowsSmall(at.X + 38, at.Y + 75, gamedb::FormatMinutes(cost.Minutes));
  StructWindowsDrawPic(StructWindowsPic("Icon_Metal"), at.X + 14, at.Y + 91);
  StructWindowsSmall(at.X + 38, at.Y + 95, std::to_string(cost.Gold));
  StructWindowsDrawPic(StructWindowsPic("Icon_Food"), at.X + 76, at.Y + 91);
  StructWindowsSmall(at.X + 103, at.Y + 95, std::to_string(cost.Food));
  StructWindowsDrawPic(StructWindowsPic("Icon_Mine"), at.X + 14, at.Y + 114);
  StructWindowsSmall(at.X + 38, at.Y + 113, std::to_string(cost.Ore));
  StructWindowsDrawPic(StructWindowsPic("Icon_People"), at.X + 76, at.Y + 109);
  StructWindowsSmall(at.X + 103, at.Y + 113, std::to_string(cost.Population));
}

// Under the production window when it shows, else under the troop
// information; else only the Y changes.
void PlaceUnderProduction(widgets::TQo_GrBasic& window, int32_t gap, int32_t fallbackY) {
  // In the second case the production window is hidden but still supplies the x position, which
  // keeps the stacked windows in one column. A negative gap lets the window overlap the one above
  // it.
  const TStructProduceForm* produce = StructProduceForm();
  const TSoldierInfoForm* soldiers = SoldierInfoForm();
  if (produce && produce->Visible)
    window.SetPos(produce->X, produce->Y + produce->H + gap);
  else if (produce && soldiers && soldiers->Visible)
    window.SetPos(produce->X, soldiers->Y + soldiers->H + gap);
  else
    window.SetPos(window.X, fallbackY);
}

}  // namespace

void TStructBottomForm::Paint() {
  // The window is moved before it is painted and before its screen position is read; otherwise the
  // contents would be drawn at the old place for a frame.
  PlaceUnderProduction(*this, -3, 190);
  widgets::TQo_FixedForm::Paint();
  TStructManage* m = StructWindowsCity();
  const uint16_t kind = Entry.Kind;
  if (!m || kind == 0) return;
  const TPoint at = GetScreenPos();
  const TStructManage::TIcon icon = m->BuildingIcon(kind, 0, Direction, 60, 60);
  if (icon.Picture >= 0) DrawCityIcon(icon.Picture, at.X + 48, at.Y + 13, icon.Target, icon.Source, 2);
  const std::string name = KindName(kind);
  StructWindowsSmall(at.X + 78 - static_cast<int32_t>(name.size()) * 6 / 2, at.Y + 13, name);
  const uint8_t level = PlacementLevel(*m, kind);
  bool free = false;
  const TStructCost cost = PlacementCost(*m, kind, level, &free);
  if (free) Regular(at.X + 11, at.Y + 48, "Free");
  Regular(at.X + 10, at.Y + 10, "LV:" + std::to_string(level));
  DrawCostBlock(at, cost);
  StructWindowsDrawPic(StructWindowsPic("Main_Word_Hp"), at.X + 78, at.Y + 74);
  int32_t durability = MaxDurability(kind, level);
  // Soldier kinds show the strength of a unit in place of the durability from the table.
  if (TStructManage::IsSoldierKind(kind)) durability = m->UnitStrength(kind, level, 0).first;
  StructWindowsSmall(at.X + 103, at.Y + 74, std::to_string(durability));
}

// ---- the work-order windows

namespace {

TStructChgForm* theChange = nullptr;
TStructChgInfo* theInfo = nullptr;
TMakeSoldierForm* theSoldierMaking = nullptr;
TMakeStructForm* theTree = nullptr;

}  // namespace

TStructChgForm* StructChgForm() { return theChange; }
TStructChgInfo* StructChgInfo() { return theInfo; }

// Builds what the change window and the job window have in common. It does not call Claim, so
// constructing the derived job window leaves the pointer to the change window untouched.
TStructChgForm::TStructChgForm(const char* name, const char* picture, int32_t w, int32_t h, TPoint at) {
  Name = name;
  widgets::SetUpForm(*this, {.Picture = picture, .W = w, .H = h, .WholeRectangle = true}, at);
  Draggable = 0;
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
  AcquireButton->Visible = 0;
}

TStructChgForm::TStructChgForm()
    : TStructChgForm("TStructChgForm", "Form_StructBottom", 161, 166,
                     {Shell().ScreenWidth() / 2 - 80, Shell().ScreenHeight() / 2 - 83}) {
  Claim(theChange, this);
  // The hot-key bar's level-up, repair and search open this window.
  if (TStructChg_HotKey* bar = HotKeyBar(); bar && theChange == this)
    bar->OpenChangeWindow = [](uint16_t slot, uint8_t mode) {
      // The callback captures nothing and looks the window up at each call, so it does not depend
      // on the object that installed it. Slot and Kind are again set before Show.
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
  // This destructor also runs for the job window, which derives from this class. The comparison
  // keeps its destruction from removing the callback that the real change window installed.
  if (TStructChg_HotKey* bar = HotKeyBar(); bar && theChange == this) bar->OpenChangeWindow = nullptr;
  Release(theChange, this);
}

void TStructChgForm::Clear() {
  Slot = 0;
  Kind = 0;
}

// Shows the button for buying resources when a repair or an upgrade cannot be paid for.
// UpgradeCost is called here just for its count, because a wall upgrade has to be affordable for
// all pieces together.
void TStructChgForm::UpdateAcquire() {
  AcquireButton->Visible = 0;
  const TStructManage* m = StructWindowsCity();
  const housing::RecBuilding* rec = m ? RecordOfSlot(*m, Slot) : nullptr;
  if (!rec) return;
  if (Kind == 5 && !m->CanAffordRepair(rec->Kind(), rec->Level(), true, rec->HitPoints())) AcquireButton->Visible = 1;
  if (Kind == 6) {
    int32_t count = 1;
    UpgradeCost(*m, rec->Kind(), rec->Level(), &count);
    if (!m->CanAfford(rec->Kind(), rec->Level(), false, count, false, true)) AcquireButton->Visible = 1;
  }
}

void TStructChgForm::Show() {
  widgets::TQo_FixedForm::Show();
  if (TStructBottomForm* bottom = StructBottomForm(); bottom && bottom->Visible) bottom->Hide();
  TStructManage* m = StructWindowsCity();
  const housing::RecBuilding* rec = m ? RecordOfSlot(*m, Slot) : nullptr;
  // A fortress upgrade needs both kind 105 and kind 106. If either is absent, the window closes
  // again before any message is sent.
  if (m && rec && Kind == 6 && rec->Kind() == kFortress && (!m->HasKind(105) || !m->HasKind(106))) {
    Notice(
        base::CutForDisplay(KindName(kFortress) + base::Big5Text("升級需要") + KindName(105) + "," + KindName(106), 51),
        1000);
    return Hide();
  }
  if (m) StructWindowsSend(*m, net::CitySignal{net::MsgCity, 11}.Encode());
  KeepMapActive();
  UpdateAcquire();
}

void TStructChgForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  // Closing the window also closes the purchase question it may have asked, so an answer cannot
  // arrive for a window that is gone. Slot and Kind are kept, and RepairOk reads Slot after this
  // call.
  BuyBody.clear();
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

// Draws the contents for both the change window and the job window. With a running job it shows
// the progress, without one it shows the cost of the order named by Kind. The job is looked up at
// each paint, so the view changes by itself when a job starts or ends.
void TStructChgForm::ChangePaint() {
  TStructManage* m = StructWindowsCity();
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? RecordOfSlot(*m, Slot, &recordNo) : nullptr;
  if (!rec) return;
  Job = m->JobSlotOf(rec->Kind(), recordNo);
  const TPoint at = GetScreenPos();
  if (Job != 0) {
    PlaceUnderProduction(*this, 5, 190);
    Draggable = 0;
    OkButton->Visible = 0;
    // The position is read again because PlaceUnderProduction may just have moved the window.
    const TPoint now = GetScreenPos();
    DrawTitle(now, rec->State());
    DrawProgress(now, Job);
    return;
  }
  OkButton->Visible = 1;
  DrawTitle(at, Kind);
  if (Kind == 5) {
    // A building that has reached full durability leaves nothing to order, so the window closes.
    if (rec->HitPoints() >= MaxDurability(rec->Kind(), rec->Level())) return Hide();
    DrawCost(at, RepairCost(*m, rec->Kind(), rec->Level(), rec->HitPoints()));
  } else if (Kind == 6) {
    int32_t count = 1;
    const TStructCost cost = UpgradeCost(*m, rec->Kind(), rec->Level(), &count);
    StructWindowsSmall(at.X + 16, at.Y + 57, base::Big5Text("昇級數量:") + std::to_string(count));
    DrawCost(at, cost);
  } else if (Kind == 10) {
    DrawCost(at, SearchCost());
  } else {
    Hide();
  }
}

// The type is the state of the record while a job runs and the Kind of the window otherwise, so
// the cases serve both. Other values leave just the empty frame.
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
  // JobTiming gives elapsed time for 1 and total time for 2, and the division by 60 turns seconds
  // into minutes. With 150 of 600 seconds gone, 2 of 10 minutes have passed and 8 are shown as
  // remaining. The elapsed time is not allowed below 0.
  ElapsedMinutes = static_cast<int32_t>(std::max<int64_t>(0, m->JobTiming(job, 1) / 60));
  TotalMinutes = static_cast<int32_t>(m->JobTiming(job, 2) / 60);
  if (TotalMinutes == 0) TotalMinutes = 1;
  // Capped at 99, so a job that is still listed is not shown as complete.
  const int32_t percent = std::min(99, m->JobProgressPercent(job));
  StructWindowsSmall(at.X + 13, at.Y + 62, base::Big5Text("進度:"));
  m->DrawJobProgress(job, at.X + 73, at.Y + 47);
  StructWindowsSmall(at.X + 103, at.Y + 62, std::to_string(percent) + "%");
  const int32_t sand = StructWindowsPic("Icon_Sand");
  StructWindowsDrawPic(sand, at.X + 13, at.Y + 102);
  media::TQo_CachePicDB* db = StructWindowsPictures();
  const int32_t w = db && sand >= 0 ? db->GetPicWidth(sand) : 0;
  StructWindowsSmall(at.X + 13 + w + 5, at.Y + 102, base::Big5Text("剩餘耗時:"));
  StructWindowsSmall(at.X + 13 + w + 5, at.Y + 120, gamedb::FormatMinutes(TotalMinutes - ElapsedMinutes));
}

void TStructChgForm::DrawCost(TPoint at, const TStructCost& cost) { DrawCostBlock(at, cost); }

void TStructChgForm::OkClick() {
  if (Kind == 5) RepairOk();
  if (Kind == 6) UpgradeOk();
  if (Kind == 10) SearchOk();
}

void TStructChgForm::CancelClick() {
  Hide();
  if (TStructManage* m = StructWindowsCity()) m->CancelPlacing();
}

// Runs through the reasons to refuse and, if none applies, requests the upgrade. Each refusal
// returns before OutText is written, so nothing is sent. The record itself is not changed here.
void TStructChgForm::UpgradeOk() {
  TStructManage* m = StructWindowsCity();
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? RecordOfSlot(*m, Slot, &recordNo) : nullptr;
  const gamedb::TFBuilding* t = StructWindowsTable();
  if (!rec || !t) return;
  const uint16_t kind = rec->Kind();
  if (m->RefuseAtWar()) return;
  if (rec->State() != kStateNormal) return Notice("工作進行中", 1000);
  // Buildings the table marks as military can be upgraded only in a city that has kind 139.
  if (t->Byte331Is3(kind) && m->RecordOfKind(139) == 0)
    return Notice(base::CutForDisplay(base::Big5Text("軍事建築升級需要") + KindName(139), 30), 1000);
  if (HighestLevel(kind) < rec->Level() + 1) return Notice("該建築等級已達上限", 1000);
  if (UnderAttack()) return Notice("城正遭受攻擊無法升級", 1000);
  int32_t count = 1;
  UpgradeCost(*m, kind, rec->Level(), &count);
  if (!m->CanAfford(kind, rec->Level(), kind == kFortress, count, true, true)) return;
  if (m->FreeJobSlot() == 0) return Notice("工作排程已滿，請稍候升級", 1000);
  // The ordinary path, also used by a fortress once LevelTwo is set. OutText must be filled before
  // SendOutText. The request numbers are 5 for upgrade, 6 for repair and 16 for search, and must
  // not be mixed up with the Kind values 6, 5 and 10.
  if (kind != kFortress || m->LevelTwo != 0) {
    m->OutText = StructWindowsRecordAndKind(recordNo, kind);
    m->SendOutText(5);
    return Hide();
  }
  // A fortress without LevelTwo is not upgraded by a request from here: the player is sent to the
  // strategic map, provided this figure is at least 30. At 29 the notice below appears.
  if (m->CityFigures[5] >= 30) {
    // The founding mode belongs to the strategic map.
    Shell().ShowWindow(kMap);
    return;
  }
  Notice("榮繁度不到30, 要塞無法升級", 1000);
}

void TStructChgForm::RepairOk() {
  TStructManage* m = StructWindowsCity();
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? RecordOfSlot(*m, Slot, &recordNo) : nullptr;
  if (!rec) return;
  if (rec->State() != kStateNormal) return Notice("工作進行中", 1000);
  if (m->RefuseAtWar()) return;
  if (rec->HitPoints() >= MaxDurability(rec->Kind(), rec->Level())) return Notice("此建築未損壞，不需修復", 1000);
  if (UnderAttack()) return Notice("城正遭受攻擊無法修復", 1000);
  if (!m->CanAffordRepair(rec->Kind(), rec->Level(), true, rec->HitPoints())) return;
  if (m->FreeJobSlot() == 0) return Notice("工作排程已滿，請稍候修復", 1000);
  m->OutText = StructWindowsRecordAndKind(recordNo, rec->Kind());
  m->SendOutText(6);
  Hide();
  // After a repair order the job window opens for the same building; upgrade and search orders
  // simply close this window.
  if (TStructChgInfo* info = StructChgInfo()) {
    info->Slot = Slot;
    info->Show();
  }
}

void TStructChgForm::SearchOk() {
  TStructManage* m = StructWindowsCity();
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? RecordOfSlot(*m, Slot, &recordNo) : nullptr;
  if (!rec) return;
  if (rec->State() != kStateNormal) return Notice("工作進行中", 1000);
  if (m->RefuseAtWar()) return;
  if (UnderAttack()) return Notice("城正遭受攻擊無法升級", 1000);
  // A search needs 20 gold, whatever the kind or level of the building.
  if (m->Gold < 20) return Notice("黃金不足", 1000);
  if (m->FreeJobSlot() == 0) return Notice("工作排程已滿，請稍候搜尋", 1000);
  // Only a building at its highest level can be searched, the same condition under which DrawInfo
  // offers the action.
  if (rec->Level() != HighestLevel(rec->Kind())) return;
  m->OutText = StructWindowsRecordAndKind(recordNo, rec->Kind());
  m->SendOutText(16);
  Hide();
}

// Words the question for buying the resources still lacking and works out its price. Only
// resources that are short are listed. The points are a tenth of the total, rounded up: 550 units
// cost 55 points and 551 cost 56.
std::string BuyResourcesQuestion(const TStructManage& m, const TStructCost& cost) {
  const int64_t cap = m.CityFigures[3];
  const auto missing = [](int64_t need, double have, int64_t limit) {
    const int64_t stock = static_cast<int64_t>(std::trunc(have));
    // Buys no more than is needed and no more than fits in the store. With 1000 needed, 250.7 in
    // stock and a limit of 800, the stock counts as 250 and the result is 550, not 750. The inner
    // maximum keeps the upper bound from falling below 0, which std::clamp requires.
    return std::clamp<int64_t>(need - stock, 0, std::max<int64_t>(0, limit - stock));
  };
  struct TLine {
    const char* Name;
    int64_t Amount;
  };
  const TLine lines[] = {{"礦", missing(cost.Ore, m.Ore, cap)},
                         {"金", missing(cost.Gold, m.Gold, cap * 2)},
                         {"糧", missing(cost.Food, m.AvailableFood(), cap)},
                         {"人口", missing(cost.Population, m.Population, m.CityFigures[4])}};
  std::string list;
  int64_t total = 0;
  for (const TLine& l : lines) {
    if (l.Amount <= 0) continue;
    list += " " + base::Big5Text(l.Name) + std::to_string(l.Amount);
    total += l.Amount;
  }
  return base::Big5Text("立即取得資源") + list + " " + base::Big5Text("需花費點數") + std::to_string((total + 9) / 10) +
         base::Big5Text("點，請問確定嗎?");
}

void TStructChgForm::AcquireClick() {
  TStructManage* m = StructWindowsCity();
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = m ? RecordOfSlot(*m, Slot, &recordNo) : nullptr;
  if (!rec || (Kind != 5 && Kind != 6)) return;
  const TStructCost cost = Kind == 5 ? RepairCost(*m, rec->Kind(), rec->Level(), rec->HitPoints())
                                     : UpgradeCost(*m, rec->Kind(), rec->Level());
  widgets::TalkBoxes().Ask(
      BuyResourcesQuestion(*m, cost), [this] { BuyResourcesOk(); }, [this] { BuyResourcesCancel(); });
  // The ticket is kept so that Hide can close the question together with the window.
  BuyQuestion = widgets::TalkBoxes().AskedTicket();
}

// The answer may come much later than the question, so the conditions are checked again. The
// message names the order and the record but no amounts or price.
void TStructChgForm::BuyResourcesOk() {
  TStructManage* m = StructWindowsCity();
  if (!m || player::LocalPlayerFightState() != 0 || Slot == 0 || (Kind != 5 && Kind != 6)) return;
  BuyBody = net::StructResourceBuy{Kind, static_cast<uint8_t>(CityStructRecordIndex(Slot))}.Payload();
  StructWindowsSend(*m, net::SubBytes{151, BuyBody}.Encode());
}

// ---- the job information window

TStructChgInfo::TStructChgInfo()
    : TStructChgForm("TStructChgInfo", "Form_StructBottom_1", 140, 163,
                     {Shell().ScreenWidth() / 2 - 70, Shell().ScreenHeight() / 2 - 81}) {
  Draggable = 1;
  CompleteButton = widgets::PictureButton(this, "Icon_Complete", 27, 75, 90, 21);
  CompleteButton->OnClick = [this] { CompleteClick(); };
  CancelButton->SetPos(42, 135);
  // Replaces the handler set by the base constructor: on this window the button cancels the job,
  // after a question, instead of just closing the window.
  CancelButton->OnClick = [this] { CancelJobClick(); };
  Claim(theInfo, this);
}

TStructChgInfo::~TStructChgInfo() { Release(theInfo, this); }

void TStructChgInfo::Show() {
  TStructChgForm::Show();
  if (TStructProduceForm* produce = StructProduceForm(); produce && produce->Visible) produce->Hide();
  if (TStructChgForm* change = StructChgForm(); change && change->Visible) change->Hide();
  KeepMapActive();
  // Must stay after the base class's Show, which runs UpdateAcquire and may have made this button
  // visible.
  AcquireButton->Visible = 0;
}

void TStructChgInfo::Paint() {
  const TStructProduceForm* produce = StructProduceForm();
  const TSoldierInfoForm* soldiers = SoldierInfoForm();
  const TMakeSoldierForm* making = MakeSoldierForm();
  const TSelectedStructForm* selected = SelectedStructForm();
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
  widgets::TQo_FixedForm::Paint();
  ChangePaint();
}

// Tells whether the building still has a job that can be cancelled, and hands out its record
// number and kind. The two outputs are meaningful only when the result is true. Both the click and
// the confirmed answer ask this, because the job may end while the question is open.
bool TStructChgInfo::JobCancellable(uint8_t& recordNo, uint16_t& kind) const {
  TStructManage* m = StructWindowsCity();
  const housing::RecBuilding* rec = m ? RecordOfSlot(*m, Slot, &recordNo) : nullptr;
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
  // The city and the record need no null test here, since JobCancellable has just found both.
  const uint8_t state = StructWindowsCity()->Record(recordNo)->State();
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
  if (!JobCancellable(recordNo, kind)) return;
  JobBody = StructWindowsRecordAndKind(recordNo, kind);
  StructWindowsCity()->SendRequest(7, JobBody);
}

void TStructChgInfo::CompleteClick() {
  TStructManage* m = StructWindowsCity();
  const int32_t recordNo = CityStructRecordIndex(Slot);
  const housing::RecBuilding* rec = recordNo && m ? m->Record(recordNo) : nullptr;
  if (!rec) return;
  // The job number is remembered for CompleteOk. The price is worked out from the minutes left: 30
  // in total with 12 gone gives CompletePrice(18).
  CompleteJob = static_cast<uint8_t>(m->JobSlotOf(rec->Kind(), recordNo));
  const int32_t elapsed = static_cast<int32_t>(std::max<int64_t>(0, m->JobTiming(CompleteJob, 1) / 60));
  int32_t total = static_cast<int32_t>(m->JobTiming(CompleteJob, 2) / 60);
  if (total == 0) total = 1;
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
  // Resetting the number makes a further confirmation do nothing, so the same job is not paid for
  // twice.
  CompleteJob = 0;
}

// ---- the soldier making

TMakeSoldierForm* MakeSoldierForm() { return theSoldierMaking; }

void DrawSoldierBar(const TStructManage& m, int32_t x, int32_t y) {
  media::TQo_CachePicDB* db = StructWindowsPictures();
  if (!db) return;
  const int32_t frame = StructWindowsPic("Panel_makeThingTimeForm_1"), bar = StructWindowsPic("Panel_makeThingTime_1");
  // The timing value is used directly as a width in pixels and limited to 47, which keeps the bar
  // inside its frame.
  const int32_t progress = static_cast<int32_t>(std::clamp<int64_t>(m.TrainingTiming(0), 0, 47));
  StructWindowsDrawPic(frame, x, y);
  if (bar >= 0 && progress > 0) db->DrawClipped(bar, x + 1, y + 1, TRect{0, 0, progress, 3}, 1, 0);
}

TMakeSoldierForm::TMakeSoldierForm() {
  Name = "TMakeSoldierForm";
  widgets::SetUpForm(*this, {.Picture = "Form_StructBottom", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {Shell().ScreenWidth() - kWidth, 392});
  Draggable = 0;
  auto* title = new widgets::TQo_panel(this);
  title->SetPicture("btn_1", 9, 14, 41, 35, 1, 0, 0, 41, 35);
  title->HoverHighlight = 0;
  Claim(theSoldierMaking, this);
}

TMakeSoldierForm::~TMakeSoldierForm() { Release(theSoldierMaking, this); }

// Turns the training times into the figures shown. With 90 of 300 seconds gone, that is 30 percent
// and 210 / 60 = 3 minutes left. Training[0] includes the soldier being made, so a value of 5
// means 4 are waiting.
TMakeSoldierForm::TFigures TMakeSoldierForm::Figures() const {
  const TStructManage* m = StructWindowsCity();
  if (!m) return {};
  const int64_t elapsed = std::max<int64_t>(0, m->TrainingTiming(1));
  const int64_t total = m->TrainingTiming(2);
  if (total <= 0) {
    // Without kind 137 in the table there is nothing to reckon with.
    static bool logged = false;
    if (!logged) {
      logged = true;
      platform::LogWarning("city: the soldier kind 137 is missing from the building table");
    }
    return {0, 0, std::max(0, m->Training[0] - 1)};
  }
  return {static_cast<int32_t>(std::min<int64_t>(99, elapsed * 100 / total)),
          static_cast<int32_t>((total - elapsed) / 60), std::max(0, m->Training[0] - 1)};
}

// Puts the window below whichever neighbour is open, trying the production list first, then the
// troop information, then the selected panel. The last case uses just the height of that panel,
// because it is placed at y = 0.
void TMakeSoldierForm::Place() {
  const TStructProduceForm* produce = StructProduceForm();
  const TSoldierInfoForm* soldiers = SoldierInfoForm();
  const TSelectedStructForm* selected = SelectedStructForm();
  if (produce && produce->Visible)
    SetPos(produce->X, produce->Y + produce->H - 3);
  else if (produce && soldiers && soldiers->Visible)
    SetPos(produce->X, soldiers->Y + soldiers->H - 3);
  else if (selected)
    SetPos(selected->X, selected->H - 3);
}

void TMakeSoldierForm::Show() {
  widgets::TQo_FixedForm::Show();
  Place();
  KeepMapActive();
}

void TMakeSoldierForm::FramePass(widgets::TQo_HInputDevice& Device) {
  const TStructManage* m = StructWindowsCity();
  if (Visible && (!InPlayableCity() || !m || m->Training[0] == 0)) return Hide();
  widgets::TQo_FixedForm::FramePass(Device);
}

void TMakeSoldierForm::Paint() {
  // Repeated at each paint, because the windows above may open or close at any time.
  Place();
  widgets::TQo_FixedForm::Paint();
  TStructManage* m = StructWindowsCity();
  if (!m || m->Training[0] == 0) return;
  const TPoint at = GetScreenPos();
  const TFigures f = Figures();
  StructWindowsDrawPic(StructWindowsPic("Icon_StructFrame"), at.X + 12, at.Y + 14);
  StructWindowsSmall(at.X + 52, at.Y + 32, base::Big5Text("製造士兵"));
  StructWindowsSmall(at.X + 13, at.Y + 62, base::Big5Text("進度: ") + std::to_string(f.Percent) + "%");
  DrawSoldierBar(*m, at.X + 63, at.Y + 65);
  StructWindowsSmall(at.X + 13, at.Y + 98, base::Big5Text("剩餘耗時:") + gamedb::FormatMinutes(f.MinutesLeft));
  StructWindowsSmall(at.X + 13, at.Y + 116, base::Big5Text("等待製造士兵數:") + std::to_string(f.Waiting));
}

// ---- the structure tree

TMakeStructForm* MakeStructForm() { return theTree; }

namespace {

// The tree of the structure window; its pop-up is told apart from the
// recipe trees'.
class TStructTreeList final : public widgets::TWy_TreeList {
 public:
  using TWy_TreeList::TWy_TreeList;
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::StructTreeList; }
};

}  // namespace

TMakeStructForm::TMakeStructForm() {
  Name = "TMakeStructForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_MakeThing_1", .W = 287, .H = 436});
  Element = std::make_unique<world::TSetSceElement>(StructWindowsPictures());
  MinutePicture = StructWindowsPic("Icon_Minute_1");
  // Gives both close buttons the same handler without writing it twice.
  const auto closes = [this](widgets::TQo_FixedButton* b) { b->OnClick = [this] { Hide(); }; };
  closes(widgets::PictureButton(this, "Btn_Close_1", (287 - 88) / 2 + 4, 408, 88, 25));
  closes(widgets::PictureButton(this, "Btn_Close_S_1", 265, 24, 17, 17));
  auto* tree = new TStructTreeList(this);
  tree->Name = "TreeList";
  tree->SetBounds(21, 56, 225, 338, 32, 2);
  TreeList = tree;
  widgets::PictureButton(this, "Btn_ArrowUp_3", 249, 60, 17, 17)->OnClick = [tree] { tree->ScrollUp(); };
  widgets::PictureButton(this, "Btn_ArrowDn_3", 249, 387, 17, 17)->OnClick = [tree] { tree->ScrollDown(); };
  Scroll = new widgets::TQo_ScrollButton(this);
  Scroll->SetPicture("bar_H5", 249, 77, 17, 310, 1, 0, 0, 17, 310);
  Scroll->SetThumbPicture("bar_H4", 0, 0, 17, 20);
  Scroll->SetVertical(1);
  // Links the bar to the list, so that the two can follow each other; the arrow buttons act on the
  // list directly.
  tree->SetScrollBar(Scroll);
  Claim(theTree, this);
}

TMakeStructForm::~TMakeStructForm() { Release(theTree, this); }

void TMakeStructForm::Show() {
  widgets::TQo_Form::Show();
  // The tree is emptied at each opening, so its contents have to be filled in after Show, not
  // before.
  TreeList->Clear();
  TreeList->TopLine = 1;
}

void TMakeStructForm::Hide() { widgets::TQo_Form::Hide(); }

void TMakeStructForm::Paint() { widgets::TQo_Form::Paint(); }

void TMakeStructForm::FramePass(widgets::TQo_HInputDevice& Device) {
  // Tests just for the city scene, not InPlayableCity, so a fight or a mini game does not close
  // this window by itself.
  if (!TStructManage::InCityScene()) {
    if (Visible) Hide();
    return;
  }
  widgets::TQo_Form::FramePass(Device);
}

}  // namespace city
