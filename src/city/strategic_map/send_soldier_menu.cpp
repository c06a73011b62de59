/*
 * Lets the player pick how many soldiers of five kinds leave on a siege order and hands the result
 * to the strategic map. Show clears the map's SendChoice, counts the city's buildings of each kind
 * and has LayOut place the rows of the first page. After that the typed counts live in the
 * editors' text: Paint keeps the shown ones within range, FramePass turns them into the food cost,
 * and SendPressed copies them into SendChoice before it calls an order method of the map. The
 * order type and the target are kept in the map, so they have to be set there before the send
 * button is pressed.
 */
#include "city/strategic_map/send_soldier_menu.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "city/city_manage.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/struct_manage.h"
#include "city/windows/city_windows.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "player/local_player_seam.h"
#include "seams/minigames.h"
#include "shops/shop_calls.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

// The first window built enters itself here and its destructor takes it out again, so the pointer
// is null before and after that window's life.
TSendSoldierMenu* theMenu = nullptr;

using widgets::Notice;

}  // namespace

TSendSoldierMenu* SendSoldierMenu() { return theMenu; }

// All five rows are created at the first row's place; LayOut moves the ones it shows. The window
// starts hidden.
TSendSoldierMenu::TSendSoldierMenu() {
  Name = "TSendSoldierMenu";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_SendSoldier", .W = kWidth, .H = kHeight, .WholeRectangle = true});
  widgets::PictureButton(this, "Btn_Close_s_1", 348, 23, 17, 17)->OnClick = [this] { Hide(); };
  widgets::PictureButton(this, "Btn_Sally", 113, 447, 67, 25)->OnClick = [this] { SendPressed(); };
  widgets::PictureButton(this, "btn_Cancel_s", 194, 447, 67, 25)->OnClick = [this] { Hide(); };
  PageForward = widgets::PictureButton(this, "Btn_ArrowR_1", 343, 63, 17, 27);
  PageForward->OnClick = [this] { NextPage(); };
  PageBack = widgets::PictureButton(this, "Btn_ArrowL_1", 273, 63, 17, 27);
  PageBack->OnClick = [this] { PrevPage(); };
  // Entries[0] and kKinds[0] are fillers: rows count from 1, and 0 stands for no row.
  for (uint8_t e = 1; e <= 5; ++e) {
    TEntry& entry = Entries[e];
    entry.Kind = kKinds[e];
    entry.Check = widgets::PictureButton(this, "btn_UnCheck_2", 33, 120, 16, 16);
    // The row number is captured by value, because the loop variable is gone by the time a click
    // arrives.
    entry.Check->OnClick = [this, e] { ToggleKind(e); };
    entry.Count = shops::AmountEditor(this, 209, 115, 50, 23, 2, true, 0xFFFFFF, "0");
    entry.Less = widgets::PictureButton(this, "Btn_ArrowL_2", 190, 118, 18, 17);
    entry.Less->OnClick = [this, e] { Decrease(e); };
    entry.More = widgets::PictureButton(this, "Btn_ArrowR_2", 260, 118, 18, 17);
    entry.More->OnClick = [this, e] { Increase(e); };
  }
  InPersonBox = widgets::PictureButton(this, "btn_UnCheck_2", 33, 422, 16, 16);
  InPersonBox->OnClick = [this] { ToggleInPerson(); };
  // Without a picture database both indices stay -1, and SetTicked then leaves the boxes' pictures
  // alone.
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    CheckedPic = db->GetPicIndex("Btn_Check_1");
    UncheckedPic = db->GetPicIndex("Btn_Uncheck_2");
  }
  HideRows();
  Visible = 0;
  if (!theMenu) theMenu = this;
}

TSendSoldierMenu::~TSendSoldierMenu() {
  if (theMenu == this) theMenu = nullptr;
}

// Changes the picture alone. The state itself is in TEntry::Chosen or in the map's
// SendChoice.InPerson, so a caller has to set both.
void TSendSoldierMenu::SetTicked(widgets::TQo_FixedButton* box, bool on) {
  if (CheckedPic >= 0 && UncheckedPic >= 0) box->PicIndex = on ? CheckedPic : UncheckedPic;
}

// LayOut only turns widgets on, so the rows of the page before must be hidden here first or they
// would stay on the screen.
void TSendSoldierMenu::HideRows() {
  for (uint8_t e = 1; e <= 5; ++e)
    for (widgets::TQo_GrBasic* w :
         {static_cast<widgets::TQo_GrBasic*>(Entries[e].Check), static_cast<widgets::TQo_GrBasic*>(Entries[e].Count),
          static_cast<widgets::TQo_GrBasic*>(Entries[e].Less), static_cast<widgets::TQo_GrBasic*>(Entries[e].More)})
      w->Visible = 0;
}

// Asked anew at each call, so the limit follows the city's units while the window is open. Without
// a structure manager it is 0.
int32_t TSendSoldierMenu::ReadyCount(uint8_t entry) const {
  const TStructManage* m = StructManage();
  return m ? m->CountReadyUnits(Entries[entry].Kind) : 0;
}

// The whole text must be one decimal number that fits 32 bits: "12" gives 12, while an empty text,
// "12a" or a number too large gives nothing.
std::optional<int32_t> TSendSoldierMenu::TypedNumber(uint8_t entry) const {
  const std::string& text = Entries[entry].Count->Text;
  int32_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

int32_t TSendSoldierMenu::EditorNumber(uint8_t entry) const { return TypedNumber(entry).value_or(0); }

// Places up to four present kinds from FirstShown on, skipping the kinds without a building. With
// `fill` it also sets counts and ticks, which turning a page must not do, since that would wipe
// what the player typed.
void TSendSoldierMenu::LayOut(bool fill) {
  const TStructManage* m = StructManage();
  const TVillageStrategicMap* map = StrategicMap();
  const bool fromBuilding = map && map->SendFromBuilding;
  // Stays 0 when no slot is selected. No row has kind 0, so a window opened from a building then
  // fills no row at all.
  const uint16_t selectedKind =
      m && m->SelectedSlot >= 1 && m->SelectedSlot <= kMaxSlots ? m->Buildings[m->SelectedSlot].Kind : 0;
  int32_t row = 0;
  for (uint8_t e = FirstShown; e >= 1 && e <= 5; ++e) {
    TEntry& entry = Entries[e];
    if (entry.Present == 0) continue;
    // The fill stands before the page test below. With all five kinds present the fifth comes up
    // as row 4: it gets its count here, then the loop breaks. The second page is laid out without
    // a fill and relies on this.
    if (fill && (!fromBuilding || entry.Kind == selectedKind)) {
      const int32_t ready = ReadyCount(e);
      entry.Count->SetText(std::to_string(ready & 0xFF));
      entry.Chosen = ready > 0 ? 1 : 0;
      SetTicked(entry.Check, entry.Chosen != 0);
    }
    if (row >= RowsPerPage) break;
    entry.Check->SetPos(33, 120 + 83 * row);
    entry.Count->SetPos(209, 115 + 84 * row);
    entry.Less->SetPos(190, 118 + 84 * row);
    entry.More->SetPos(260, 118 + 84 * row);
    entry.Count->Relayout();
    for (widgets::TQo_GrBasic* w :
         {static_cast<widgets::TQo_GrBasic*>(entry.Check), static_cast<widgets::TQo_GrBasic*>(entry.Count),
          static_cast<widgets::TQo_GrBasic*>(entry.Less), static_cast<widgets::TQo_GrBasic*>(entry.More)})
      w->Visible = 1;
    ++row;
  }
}

void TSendSoldierMenu::Show() {
  TVillageStrategicMap* map = StrategicMap();
  if (map) {
    // The order type and the base flag are left as they are, because the map's buttons set them
    // before this window opens.
    map->SendChoice.TotalSoldiers = 0;
    map->SendChoice.InPerson = 0;
    map->SendChoice.Entries = {};
  }
  FoodCost = 0, KindsPresent = 0, Page = 1, PageCount = 1;
  for (uint8_t e = 1; e <= 5; ++e) {
    TEntry& entry = Entries[e];
    entry.Present = entry.ChosenCount = entry.Chosen = 0;
    SetTicked(entry.Check, false);
    // A row that the fill in LayOut passes over keeps this count and stays unticked.
    entry.Count->SetText("1");
  }
  HideRows();
  if (const TStructManage* m = StructManage())
    for (int32_t slot = 1; slot <= kMaxSlots; ++slot)
      for (uint8_t e = 1; e <= 5; ++e)
        if (m->Buildings[static_cast<size_t>(slot)].Kind == Entries[e].Kind) ++Entries[e].Present;
  // Present counts buildings, KindsPresent counts rows: three buildings of one kind still make one
  // row.
  for (uint8_t e = 1; e <= 5; ++e)
    if (Entries[e].Present > 0) ++KindsPresent;
  // Rounds up: 5 kinds give (5 + 3) / 4 = 2 pages, 4 kinds give 7 / 4 = 1, and no kinds give 3 / 4
  // = 0.
  PageCount = static_cast<uint8_t>((KindsPresent + RowsPerPage - 1) / RowsPerPage);
  FirstShown = 1;
  LayOut(true);
  PageForward->Visible = PageBack->Visible = PageCount == 1 ? 0 : 1;
  InPersonBox->Visible = 1;
  SetTicked(InPersonBox, false);
  // With nothing to show the page line reads 0/0, and both page methods return early on a
  // PageCount of 0.
  if (PageCount == 0) Page = 0;
  widgets::TQo_FixedForm::Show();
}

// The window closes itself once the player leaves the scene group, gets into a fight or starts a
// minigame.
void TSendSoldierMenu::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  if (!gamedb::IsScene61001Group(player::LocalPlayerScene()) || player::LocalPlayerFightState() != 0 ||
      base::Service<seams::MiniGames>().MiniGameId() != 0)
    return Hide();
  // Worked out once a frame from the editors; Paint prints this value and SendPressed compares it
  // with the food in store.
  FoodCost = static_cast<uint32_t>(FoodCostOfChoice());
  widgets::TQo_FixedForm::FramePass(Device);
}

// Sums the ticked rows on both pages. Rows of 3 and 5 soldiers with the player going along cost 8
// * 200 + 200 = 1800.
int32_t TSendSoldierMenu::FoodCostOfChoice() const {
  int32_t cost = 0;
  for (uint8_t e = 1; e <= 5; ++e) {
    if (!Entries[e].Chosen) continue;
    // One editor that holds no number leaves the whole cost 0.
    const std::optional<int32_t> typed = TypedNumber(e);
    if (!typed) return 0;
    cost += *typed * kFoodPerSoldier;
  }
  const TVillageStrategicMap* map = StrategicMap();
  if (map && map->SendChoice.InPerson) cost += kFoodPerSoldier;
  return cost;
}

// Besides drawing, this corrects the editors of the shown rows, so a number typed too high is cut
// back at the next painting.
void TSendSoldierMenu::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  int32_t row = 0;
  // Walks the entries just as LayOut does, so that picture and widgets of a kind land on the same
  // row.
  for (uint8_t e = FirstShown; e >= 1 && e <= 5 && row < RowsPerPage; ++e) {
    TEntry& entry = Entries[e];
    if (entry.Present == 0) continue;
    // The row's soldier kind shows by its building's picture.
    if (TStructManage* m = StructManage()) {
      const TStructManage::TIcon icon = m->BuildingIcon(entry.Kind, 1, 0, kKindPictureBox, kKindPictureBox);
      if (icon.Picture >= 0)
        DrawCityIcon(icon.Picture, at.X + 88, at.Y + 80 + kRowStep * row, icon.Target, icon.Source, 1);
    }
    // The typed count never exceeds the ready soldiers nor falls below one.
    if (!entry.Count->Text.empty()) {
      const int32_t ready = ReadyCount(e), typed = EditorNumber(e);
      // The upper limit is tested first: with 0 ready soldiers a typed 1 becomes "0", not "1".
      // With 7 ready, 9 becomes "7" and 0 becomes "1". An empty editor is left alone so that a new
      // number can be typed.
      if (typed >= ready)
        entry.Count->SetText(std::to_string(ready));
      else if (typed <= 1)
        entry.Count->SetText("1");
    }
    ++row;
  }
  media::TextWriter.TextOutSmall(at.X + 307, at.Y + 70, 0, 0xFFFFFF, 0, 0, 0,
                                 std::to_string(Page) + "/" + std::to_string(PageCount), nullptr, 0);
  const std::string food = std::to_string(FoodCost);
  media::TextWriter.TextOut(at.X + 237, at.Y + 423, 0, 65535, 0, media::LineWidth16(food), 0, food, nullptr, 0, 0);
  const TVillageStrategicMap* map = StrategicMap();
  if (!map) return;
  std::string target;
  if (map->SendChoice.TargetIsBase) {
    // BaseName takes one byte; the clamp makes 256 arrive as 255 instead of wrapping round to 0.
    target = map->Village.BaseName(static_cast<uint8_t>(std::min<uint16_t>(map->SelectedBase, 255)));
  } else if (map->SelectedCity != 0 && map->SelectedCity <= TWorldVillageManage::kMaxCity) {
    target = map->Village.Cities[map->SelectedCity].Name + base::Big5Text("的城市");
  } else if (TWorldVillageManage::IsMapCell(map->SelectedColonyX, map->SelectedColonyY)) {
    target = map->Village.Sites[map->SelectedColonyX][map->SelectedColonyY].Name + base::Big5Text("的殖民地");
  }
  media::TextWriter.TextOut(at.X + 112, at.Y + 49, 0, 65535, 0, media::LineWidth16(target), 0, target, nullptr, 0, 0);
}

// An empty editor counts as 1, so the first press gives 2 if that many are ready. The ready count
// is the ceiling, even when it is 0.
void TSendSoldierMenu::Increase(uint8_t entry) {
  if (entry < 1 || entry > 5) return;
  const int32_t typed = Entries[entry].Count->Text.empty() ? 1 : EditorNumber(entry);
  Entries[entry].Count->SetText(std::to_string(std::min(typed + 1, ReadyCount(entry))));
}

void TSendSoldierMenu::Decrease(uint8_t entry) {
  if (entry < 1 || entry > 5) return;
  const int32_t typed = Entries[entry].Count->Text.empty() ? 1 : EditorNumber(entry);
  Entries[entry].Count->SetText(std::to_string(std::max(typed - 1, 1)));
}

// A kind with no ready soldiers cannot be ticked; a tick left from before is taken off and the
// player is told.
void TSendSoldierMenu::ToggleKind(uint8_t entry) {
  if (entry < 1 || entry > 5) return;
  TEntry& e = Entries[entry];
  if (ReadyCount(entry) > 0) {
    e.Chosen = e.Chosen ? 0 : 1;
    SetTicked(e.Check, e.Chosen != 0);
    return;
  }
  e.Chosen = 0;
  SetTicked(e.Check, false);
  Notice(base::Big5Text("無多餘") + KindName(e.Kind) + base::Big5Text("可供出擊"), 2000);
}

void TSendSoldierMenu::ToggleInPerson() {
  TVillageStrategicMap* map = StrategicMap();
  if (!map) return;
  // A reference into the map's choice: the flag is stored there, where FoodCostOfChoice reads it.
  uint8_t& inPerson = map->SendChoice.InPerson;
  if (map->IsMarchingInPerson()) {
    Notice(base::Big5Text("你正前往攻擊城市中，無法再攻擊其他目標"), 2000);
    inPerson = 0;
  } else {
    inPerson = inPerson ? 0 : 1;
  }
  SetTicked(InPersonBox, inPerson != 0);
}

void TSendSoldierMenu::NextPage() {
  if (PageCount == 0) {
    Page = 0;
    return;
  }
  // On the last page the number is put back and the rows stay untouched.
  if (++Page > PageCount) {
    Page = PageCount;
    return;
  }
  HideRows();
  uint8_t first = 1;
  while (first <= 5 && Entries[first].Present == 0) ++first;
  if (Page != 1) {
    // Passes four present kinds from the current first one. With all five present and FirstShown
    // 1, it passes 1 to 4 and stops at 5, which opens page two.
    uint8_t passed = 0;
    first = FirstShown;
    while (first <= 5 && passed < RowsPerPage) {
      if (Entries[first].Present > 0) ++passed;
      ++first;
    }
  }
  FirstShown = first;
  LayOut(false);
}

void TSendSoldierMenu::PrevPage() {
  if (PageCount == 0) {
    Page = 0;
    return;
  }
  Page = static_cast<uint8_t>(std::max(Page - 1, 1));
  HideRows();
  // Goes straight to the first present kind instead of walking back. That is right as long as
  // there are at most two pages, as with five kinds and four rows; fewer than three rows a page
  // would break it.
  FirstShown = 1;
  while (FirstShown <= 5 && Entries[FirstShown].Present == 0) ++FirstShown;
  LayOut(false);
}

void TSendSoldierMenu::SendPressed() {
  TVillageStrategicMap* map = StrategicMap();
  if (!map || !gamedb::IsScene61001Group(player::LocalPlayerScene())) return;
  // The cost is the one from the last FramePass and already includes the player when he goes in
  // person.
  if (map->AvailableFood() < FoodCost) return Notice(base::Big5Text("糧食不足,請減少出擊士兵數目"), 2000);
  TVillageStrategicMap::TSoldierChoice& choice = map->SendChoice;
  choice.TotalSoldiers = 0;
  for (uint8_t e = 1; e <= 5; ++e) {
    TEntry& entry = Entries[e];
    // An emptied editor counts 0: its row sends no entry.
    entry.ChosenCount = entry.Chosen ? static_cast<uint8_t>(EditorNumber(e)) : 0;
    // The map's list counts from 0, the rows here from 1. Rows without a tick are written too,
    // with count 0, so nothing of an earlier choice remains.
    choice.Entries[e - 1] = {.Selected = entry.Chosen != 0, .Kind = entry.Kind, .Count = entry.ChosenCount};
    choice.TotalSoldiers += entry.ChosenCount;
  }
  // Base, then city, then colony: the same order in which Paint picks the target's name, so the
  // order goes to the target shown.
  if (choice.TargetIsBase)
    map->AttackNpcBase(1);
  else if (map->SelectedCity != 0)
    map->OrderOnCity(choice.OrderType, 1);
  else
    map->OrderOnColony(choice.OrderType, 1);
}

}  // namespace city
