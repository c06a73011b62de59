/*
 * Keeps the selected building's panel current and passes its clicks on to the other city windows.
 * The selection itself is the city manager's selected slot, so methods read it again and resolve
 * it to a record before using it. Painting decides what is shown: each frame redraws the picture
 * and figures, and for a slot with a record it works out again which action buttons are offered.
 * The shortcuts work differently: RefreshShortcuts collects the kinds from the city's records, and
 * paging then works on that stored list. Clicks change no building here; they open a window or
 * send a request.
 */
#include "city/windows/selected_struct_form.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/semantics.h"
#include "city/structures/struct_manage.h"
#include "city/windows/city_windows.h"
#include "city/windows/make_soldier_form.h"
#include "city/windows/struct_chg_form.h"
#include "city/windows/struct_produce_form.h"
#include "city/windows/struct_window_common.h"
#include "city/windows/window_claim.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/city/city_messages.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace city {

namespace {

TSelectedStructForm* theSelected = nullptr;

using widgets::Notice;

}  // namespace

TSelectedStructForm* SelectedStructForm() { return theSelected; }

// The slot is stored before its record is looked up, so a slot without a record still becomes the
// selection while the other windows stay as they are.
void ShowStructWindows(TStructManage& m, uint16_t slot) {
  m.SelectedSlot = slot;
  // Record number 0 stands for "no record" here and in the lookups below.
  const int32_t recordNo = CityStructRecordIndex(slot);
  const housing::RecBuilding* rec = recordNo ? m.Record(recordNo) : nullptr;
  if (!rec) return;
  TStructProduceForm* produce = StructProduceForm();
  TStructChgInfo* info = StructChgInfo();
  // The soldier window goes with a barracks, so selecting another kind closes it. Paint opens it
  // again once a barracks is selected.
  if (TMakeSoldierForm* making = MakeSoldierForm(); making && making->Visible && rec->Kind() != kBarracks)
    making->Hide();
  // A job slot other than 0 means work is running on this record. The job window and the
  // production list replace each other, so each branch hides the one it does not use.
  if (m.JobSlotOf(rec->Kind(), recordNo) != 0) {
    if (produce && produce->Visible) produce->Hide();
    if (info) {
      // Slot goes in before Show, because Show already resolves the record from it.
      info->Slot = slot;
      info->Show();
    }
    return;
  }
  if (info && info->Visible) info->Hide();
  if (produce) produce->Build({rec->Kind()}, recordNo);
}

// Builds the buttons and panels once. Later code only shows, hides, moves or repaints them, which
// is why they start hidden and why their pointers stay valid for the other methods.
TSelectedStructForm::TSelectedStructForm() {
  Name = "TSelectedStructForm";
  widgets::SetUpForm(*this, {.Picture = "Form_SelectedStruct", .W = kWidth, .H = kHeight, .WholeRectangle = true},
                     {StructWindowsShell().ScreenWidth() - kWidth, 0});
  Draggable = 0;
  EscClosable = 0;
  // Drawn on while a question box holds the screen to message windows.
  MessageWindow = 1;
  struct TSpec {
    const char* Picture;
    const char* Hint;
    int32_t Tag;
  };
  // The order must follow TAction, since the loop index becomes the index into Actions. The tags
  // are what ActionClick receives, and 5, 6 and 10 go on to the change window as its Kind.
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
    // Offered needs both Visible and HoverHighlight, so a new button counts as not offered until
    // Offer sets the two together.
    panel->Visible = 0;
    panel->HoverHighlight = 0;
    Actions[i] = panel;
  }
  for (size_t i = 0; i < Shortcuts.size(); ++i) {
    auto* b = new widgets::TQo_FixedButton(this);
    // The two buttons start at x 35 and 75. At 36 pixels wide they leave a gap of 4 and fit
    // between the arrows, which end at 29 and begin at 120.
    b->SetPos(35 + 40 * static_cast<int32_t>(i), 12);
    b->SetSize(36, 36);
    b->Visible = 0;
    // The button's Tag carries the building kind, so the handler stays the same whichever page is
    // laid out.
    b->OnClickTag = [this](int32_t kind) { ShortcutClick(static_cast<uint16_t>(kind)); };
    Shortcuts[i] = b;
  }
  PrevArrow = widgets::PictureButton(this, "Btn_ArrowL_1", 12, 16, 17, 27);
  PrevArrow->OnClick = [this] { PrevShortcutPage(); };
  NextArrow = widgets::PictureButton(this, "Btn_ArrowR_1", 120, 16, 17, 27);
  NextArrow->OnClick = [this] { NextShortcutPage(); };
  PrevArrow->Visible = NextArrow->Visible = 0;
  AutoRepair = widgets::PictureButton(this, "btn_AutoRepair", 5, 90, 36, 21);
  // The overlay lies exactly on its base button and later carries the "on" animation. Both get the
  // same click handler below, so a click works whichever of the two receives it.
  AutoRepairOverlay = widgets::PictureButton(this, "btn_AutoRepair1", 5, 90, 36, 21);
  Shelter = widgets::PictureButton(this, "Btn_Shelter", 100, 90, 36, 21);
  ShelterOverlay = widgets::PictureButton(this, "btn_AutoRepair1", 100, 90, 36, 21);
  for (widgets::TQo_FixedButton* b : {AutoRepair, AutoRepairOverlay}) b->OnClick = [this] { AutoRepairClick(); };
  for (widgets::TQo_FixedButton* b : {Shelter, ShelterOverlay}) b->OnClick = [this] { ShelterClick(); };
  for (widgets::TQo_FixedButton* b : {AutoRepair, AutoRepairOverlay, Shelter, ShelterOverlay}) b->Visible = 0;
  // The starting hints are the same texts SelectedSetSwitch uses for "off", matching AutoRepairOn
  // and ShelterOn, which begin at 0.
  AutoRepair->SetHint(base::Big5Text("關閉戰爭結束後自動修護建築物"));
  Shelter->SetHint(base::Big5Text("關閉防護"));
  // Clear also writes slot 0 to the city manager, so creating this panel drops a selection made
  // before.
  Clear();
  Claim(theSelected, this);
}

TSelectedStructForm::~TSelectedStructForm() { Release(theSelected, this); }

// Without a city the answer is 0, the same as for no selection, so callers need only one test.
uint16_t TSelectedStructForm::Slot() const {
  const TStructManage* m = StructWindowsCity();
  return m ? m->SelectedSlot : 0;
}

void TSelectedStructForm::SetSlot(uint16_t slot) {
  if (TStructManage* m = StructWindowsCity()) m->SelectedSlot = slot;
}

// Picture -1 means "no picture"; DrawInfo draws only numbers from 0 up.
void TSelectedStructForm::Clear() {
  SetSlot(0);
  Picture = -1;
}

// Returns the kind held by the record; the slot's own Kind serves only to tell whether the slot is
// occupied. No city, a slot outside 1 to kMaxSlots, an empty slot and a missing record all give 0.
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
  produce->Show();
  produce->Build({kind}, CityStructRecordIndex(Slot()));
}

// List and count are reset together, because MissingCount must equal the number of entries that
// are not 0.
void TSelectedStructForm::ClearMissing() {
  MissingKinds.fill(0);
  MissingCount = 0;
}

// Treats the array as a set in which 0 marks a free place. A kind already listed is not added
// twice, a kind of 0 is never counted, and once all 15 places are taken a further kind is dropped
// without a sign.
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

// Tells whether having the given kind at the given level meets a need of some missing kind. One
// matching need is enough; whether the missing kind's other needs are met is not looked at.
bool TSelectedStructForm::UnlocksMissing(uint16_t kind, uint8_t level) const {
  const gamedb::TFBuilding* t = StructWindowsTable();
  // Kind 0 is turned away first, as it would otherwise match a need field that holds 0.
  if (kind == 0 || !t) return false;
  namespace BuildingOff = gamedb::BuildingOffset;
  for (uint16_t missing : MissingKinds) {
    // IndexOf gives 0 for a kind the table lacks, so free places and unknown kinds are skipped by
    // the same test.
    const uint16_t row = missing ? t->IndexOf(missing) : 0;
    if (row == 0) continue;
    // A table row holds three pairs of needed kind and needed level. If a row asks for kind 105 at
    // level 2, then 105 at level 3 matches and 105 at level 1 does not.
    const std::pair<uint16_t, uint16_t> needs[] = {{BuildingOff::SearchKey, BuildingOff::Byte37},
                                                   {BuildingOff::Word41, BuildingOff::Byte43},
                                                   {BuildingOff::Word44, BuildingOff::Byte46}};
    for (const auto& [k, l] : needs)
      if (t->Rows().U16(row, k) == kind && t->Rows().U8(row, l) <= level) return true;
  }
  return false;
}

// This count is also the number of the last page, because each page starts one kind further on.
int32_t TSelectedStructForm::PresentShortcuts() const {
  return static_cast<int32_t>(std::count_if(ShortcutKinds.begin(), ShortcutKinds.end(), [](uint16_t k) { return k; }));
}

// Rebuilds the list of special kinds the city has, then lays out the first page. It must run again
// after buildings change, since paging does not look at the records.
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
    // The scan ends as soon as all five kinds are found. Buildings still under construction do not
    // count.
    for (int32_t r = 1; r <= kMaxSlots && set < 5; ++r) {
      const housing::RecBuilding& rec = grid->Records[static_cast<size_t>(r)];
      if (rec.Kind() == 0 || rec.State() == kStateBuilding) continue;
      // A kind is stored at its own index in kShortcutKinds, so the buttons keep that order
      // however the records are arranged. The test for 0 keeps a second building of the same kind
      // from raising the count and ending the scan too soon.
      for (size_t i = 0; i < kShortcutKinds.size(); ++i)
        if (kShortcutKinds[i] == rec.Kind() && ShortcutKinds[i] == 0) {
          ShortcutKinds[i] = rec.Kind();
          ++set;
        }
    }
  }
  ResetShortcutPage();
  // A selected slot whose record is gone is deselected, and the production list opened for it is
  // closed as well.
  if (m && Slot() != 0 && CityStructRecordIndex(Slot()) == 0) {
    SetSlot(0);
    if (TStructProduceForm* produce = StructProduceForm(); produce && produce->Visible) produce->Hide();
  }
}

// Both buttons are emptied first, because a page may fill fewer than two, and SelectedWrapLastPage
// takes a Tag of 0 as the sign of a free button.
void TSelectedStructForm::LayoutShortcuts() {
  for (widgets::TQo_FixedButton* b : Shortcuts) {
    b->PicIndex = -1;
    b->Tag = 0;
    b->Visible = 0;
  }
  // A page moves on by one kind, not by two. With 105, 99 and 113 present, page 1 shows 105 and
  // 99, page 2 skips one and shows 99 and 113, and page 3 shows 113 alone.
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
    // The picture name is made from the kind, for example Icon_B105, so a new shortcut kind needs
    // a picture of that name.
    b->SetPicture("Icon_B" + std::to_string(kind), b->X, b->Y, 36, 36, 1, 0, 0, 36, 36);
    b->Visible = 1;
    b->Tag = kind;
  }
}

// Two kinds fit on the buttons, so the arrows appear from three kinds up.
void TSelectedStructForm::ResetShortcutPage() {
  const bool arrows = PresentShortcuts() > 2;
  PrevArrow->Visible = NextArrow->Visible = arrows ? 1 : 0;
  ShortcutPage = 1;
  LayoutShortcuts();
}

namespace {

// On the last page the first present kind fills the free second button.
void SelectedWrapLastPage(TSelectedStructForm& form) {
  // Must run after LayoutShortcuts, whose result it completes. With 105, 99 and 113 present, page
  // 3 becomes 113 and 105, so the kinds turn like a ring.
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

// Three present kinds give the pages 1, 2, 3 and then 1 again. With none present the page stays at
// 1.
void TSelectedStructForm::NextShortcutPage() {
  const int32_t present = PresentShortcuts();
  ShortcutPage = static_cast<uint8_t>(ShortcutPage + 1 > present ? 1 : ShortcutPage + 1);
  LayoutShortcuts();
  SelectedWrapLastPage(*this);
}

// Going back from page 1 leads to the last page; the max keeps the page at 1 when no kind is
// present.
void TSelectedStructForm::PrevShortcutPage() {
  const int32_t present = PresentShortcuts();
  ShortcutPage = static_cast<uint8_t>(ShortcutPage <= 1 ? std::max(1, present) : ShortcutPage - 1);
  LayoutShortcuts();
  SelectedWrapLastPage(*this);
}

// Selects a building of the kind, prepares it as the manager's place record and opens the job
// window or the production list. The checks on the way return early, so the selection may already
// have moved while the windows have not.
void TSelectedStructForm::ShortcutClick(uint16_t kind) {
  TStructManage* m = StructWindowsCity();
  if (!m || !TStructManage::InCityScene() || !StructWindowsKnown(kind)) return;
  // The lowest slot holding the kind is taken when there are several.
  for (uint16_t s = 1; s <= kMaxSlots; ++s) {
    const housing::RecBuilding* rec = m->Buildings[s].Kind != 0 ? m->Record(m->Buildings[s].RecordNo) : nullptr;
    if (rec && rec->Kind() == kind) {
      SetSlot(s);
      break;
    }
  }
  const int32_t recordNo = CityStructRecordIndex(Slot());
  if (!m->CheckPrerequisites(kind, false, recordNo)) return;
  // The record is emptied before kind and direction go in, so nothing of an earlier placement is
  // left. PlacingMode is not touched here; StartPlacing in the bottom panel is what sets it.
  m->PlaceRecord = {};
  m->PlaceRecord.SetKind(kind);
  m->PlaceRecord.SetOrientation(StructWindowsFirstDirection(kind));
  if (!StructWindowsHasLevelZeroElement(kind, StructWindowsFirstDirection(kind))) return;
  // This is only a notice: the repair yard's window still opens afterwards.
  if (kind == kRepairYard && !m->CanRepairAround(static_cast<uint8_t>(recordNo))) Notice("無可修護的建築物", 1200);
  TStructProduceForm* produce = StructProduceForm();
  TStructChgInfo* info = StructChgInfo();
  // The same choice as in ShowStructWindows: a running job wins over the production list.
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
  // ShowSoldierInfo is a callback that may be unset, hence the test before the call.
  if (m->ShowSoldierInfo) m->ShowSoldierInfo(false);
}

// Takes screen coordinates, and the edges count as inside, which makes an area of 108 by 96
// pixels. With the panel at x 884, the hits run from 911 to 1018.
bool TSelectedStructForm::PictureHit(int32_t x, int32_t y) const {
  const TPoint at = GetScreenPos();
  return x >= at.X + 27 && x <= at.X + 134 && y >= at.Y + 15 && y <= at.Y + 110;
}

namespace {

void SelectedSetSwitch(bool on, widgets::TQo_FixedButton* base, widgets::TQo_FixedButton* overlay, const char* onHint,
                       const char* offHint, uint8_t& flag) {
  if (on) {
    // The overlay copies the base button's visibility. A message that arrives while another
    // building is selected therefore does not bring it up, and the stored flag lets DrawInfo show
    // it later.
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
  // Bit 0 of the byte is this switch and bit 2 is the shelter, so a value of 5 (1 + 4) reads as on
  // in both methods.
  SelectedSetSwitch((body.U8(7) & 1) != 0, AutoRepair, AutoRepairOverlay, "開啟戰爭結束後自動修護建築物",
                    "關閉戰爭結束後自動修護建築物", AutoRepairOn);
}

void TSelectedStructForm::SetShelterState(const net::BodyReader& body) {
  SelectedSetSwitch((body.U8(7) & 4) != 0, Shelter, ShelterOverlay, "開啟防護", "關閉防護", ShelterOn);
}

// The click only sends a request. The flag and the overlay change in SetAutoRepairState, so the
// button never runs ahead of the server.
void TSelectedStructForm::AutoRepairClick() {
  if (TStructManage* m = StructWindowsCity()) StructWindowsSend(*m, net::CityByte{net::MsgCity, 32, 3}.Encode());
}

void TSelectedStructForm::ShelterClick() {
  TStructManage* m = StructWindowsCity();
  if (!m) return;
  // 500 ore is enough; 499 gets the notice and nothing is sent.
  if (m->Ore < 500) return Notice("資源不足無法開啟防護", 2000);
  StructWindowsSend(*m, net::CityByte{net::MsgCity, 32, 4}.Encode());
}

bool TSelectedStructForm::Offered(TAction action) const {
  return Actions[action]->Visible != 0 && Actions[action]->HoverHighlight != 0;
}

void TSelectedStructForm::Offer(TAction action, bool offered) {
  Actions[action]->Visible = offered ? 1 : 0;
  Actions[action]->HoverHighlight = offered ? 1 : 0;
}

// Checks the order again before opening anything, because the record may have changed since the
// buttons were painted.
void TSelectedStructForm::ActionClick(int32_t tag) {
  TStructManage* m = StructWindowsCity();
  if (!m || (tag != 5 && tag != 6 && tag != 8 && tag != 10)) return;
  uint8_t recordNo = 0;
  const housing::RecBuilding* rec = StructWindowsRecordOfSlot(*m, Slot(), &recordNo);
  if (!rec) return;
  // Walls are also held back by a pending wall job, even if this piece of wall is itself in the
  // normal state.
  if (rec->State() != kStateNormal || (rec->Kind() == kWall && m->WallJobPending())) return Notice("工作進行中", 1000);
  if (tag == 6 && rec->Level() >= StructWindowsHighestLevel(rec->Kind())) return;
  if (tag == 5 && rec->HitPoints() >= StructWindowsMaxDurability(rec->Kind(), rec->Level())) return;
  if (tag == 8) {
    // Trading needs no work order, so it returns before the change window and the placing are
    // touched.
    if (TShopInfoForm* shop = ShopInfoForm()) shop->Open();
    return;
  }
  if (TStructChgForm* change = StructChgForm()) {
    // Slot and Kind must be set before Show, which uses them to test the fortress's needs and to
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
  // These stay hidden until the next paint, when DrawInfo offers them again to suit the selected
  // building.
  for (TAction a : {kUpgrade, kRepair, kTrade}) Actions[a]->Visible = 0;
  StructWindowsKeepMapActive();
  ShortcutPage = 1;
}

// Runs while the panel is hidden too, since PassesWhileHidden is true. That is how the panel opens
// itself on entering the city, and why hiding it there lasts only until the next pass.
void TSelectedStructForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!InPlayableCity()) {
    if (Visible) Hide();
    // The bar is laid out by this window's paint: it leaves with it, or it
    // would stand over the next scene with the last building's buttons.
    if (TStructChg_HotKey* bar = HotKeyBar(); bar && bar->Visible) bar->Hide();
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
  // Stands outside the try block, so the soldier window still opens when drawing the figures has
  // failed.
  TStructManage* m = StructWindowsCity();
  if (m && SelectedKind() == kBarracks && m->Training[0] != 0)
    if (TMakeSoldierForm* soldiers = MakeSoldierForm(); soldiers && !soldiers->Visible) soldiers->Show();
}

// Besides drawing, this sets the state that clicks rely on: the offered actions, the visible
// switches and the hot-key bar's search flag.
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
  const housing::RecBuilding* rec = StructWindowsRecordOfSlot(*m, slot, &recordNo);
  if (!rec) {
    Clear();
    for (TAction a : {kUpgrade, kRepair, kTrade, kSearch}) Offer(a, false);
    hideSwitches();
    return;
  }
  const uint16_t kind = rec->Kind();
  const uint8_t level = rec->Level();
  if (kind == kRepairYard) {
    // The repair yard gains its switches by level: auto repair from level 2 and the shelter from
    // level 3. An overlay also needs its flag to be on.
    AutoRepair->Visible = level >= 2 ? 1 : 0;
    AutoRepairOverlay->Visible = level >= 2 && AutoRepairOn ? 1 : 0;
    Shelter->Visible = level >= 3 ? 1 : 0;
    ShelterOverlay->Visible = level >= 3 && ShelterOn ? 1 : 0;
  } else {
    hideSwitches();
  }
  const TStructManage::TIcon icon = m->BuildingIcon(kind, level, rec->Orientation(), 80, 80);
  Picture = icon.Picture;
  if (icon.Picture >= 0) DrawCityIcon(icon.Picture, at.X + 27, at.Y + 70, icon.Target, icon.Source, 1);
  StructWindowsSmall(at.X + 5, at.Y + 62, KindName(kind), 2);
  // A building under construction shows level 0, while the picture and the rules below use the
  // level in its record.
  const int32_t shownLevel = rec->State() == kStateBuilding ? 0 : level;
  StructWindowsRegular(at.X + 5, at.Y + 72, "LV:" + std::to_string(shownLevel), 2);
  if (kind == kProducerGold || kind == kProducerOre) {
    float mined = 0;
    // The amount lies as a raw float among the record's bytes. Copying it avoids reading a float
    // through a pointer that may not be aligned for one.
    std::memcpy(&mined, rec->Bytes.data() + kStockOffset, sizeof mined);
    const std::string text =
        base::Big5Text("礦藏:") + std::to_string(500 * (level + 1) - base::Round(static_cast<double>(mined)));
    StructWindowsSmall(at.X + kWidth / 2 - static_cast<int32_t>(text.size()) * 12 / 2 + 20, at.Y + 130, text, 2);
  }
  if (!StructWindowsKnown(kind)) {
    for (TAction a : {kUpgrade, kRepair, kTrade, kSearch}) Offer(a, false);
  } else {
    const uint8_t state = rec->State();
    // Only a running upgrade hides the button. During other work, such as a repair, it stays, and
    // ActionClick answers with a notice.
    Offer(kUpgrade, state != kStateUpgrading && level < StructWindowsHighestLevel(kind) &&
                        !(kind == kWall && m->WallJobPending()));
    const uint8_t fire = rec->Bytes[kFireByte];
    // Damage is one reason to offer a repair; a fire byte from 1 to 97 is the other. A value of 0,
    // or of 98 and above, does not count.
    Offer(kRepair, rec->HitPoints() < StructWindowsMaxDurability(kind, level) || (fire >= 1 && fire <= 97));
    Offer(kTrade, kind == kMarket);
    const uint16_t row = StructWindowsTable()->IndexOf(kind);
    // The row is compared with kMaxSlots before it is used as an index into KindFlags, so this
    // order of tests must stay.
    Offer(kSearch, row <= kMaxSlots && m->KindFlags[row] == 1 && state != kStateSearching &&
                       level == StructWindowsHighestLevel(kind));
  }
  // Comes after the Offer calls, because the layout and the search flag are both taken from
  // Offered.
  ArrangeActions();
  if (TStructChg_HotKey* bar = HotKeyBar()) bar->SearchShown = Offered(kSearch);
}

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
  // The row is centred on the 140 pixel panel, with 44 pixels from one button to the next: one
  // button stands at 53, two at 33 and 77, three at 13, 57 and 101.
  for (int32_t i = 0; i < n; ++i) offered[static_cast<size_t>(i)]->SetPos(73 - 20 * n + 44 * i, 150);
}

void TSelectedStructForm::DrawDurability(TPoint at) {
  TStructManage* m = StructWindowsCity();
  const uint16_t slot = Slot();
  const housing::RecBuilding* rec = m ? StructWindowsRecordOfSlot(*m, slot) : nullptr;
  media::TQo_CachePicDB* db = StructWindowsPictures();
  if (!rec || !db) return;
  const uint16_t kind = rec->Kind();
  const int32_t maximum = StructWindowsMaxDurability(kind, rec->Level());
  StructWindowsDrawPic(StructWindowsPic("icon_rail2"), at.X + 95, at.Y + 65);
  const int32_t bar = StructWindowsPic("icon_HP2");
  // The full bar is 40 pixels: 150 of 200 points gives 40 * 150 / 200.01, rounded to 30. The min
  // keeps extra points from passing the end, and the 0.01 prevents a division by zero when the
  // maximum is 0.
  const int32_t width = static_cast<int32_t>(
      base::Round(40.0 * std::min<int32_t>(rec->HitPoints(), maximum) / (static_cast<double>(maximum) + 0.01)));
  if (bar >= 0 && width > 0) db->DrawClipped(bar, at.X + 95, at.Y + 65, TRect{0, 0, width, 4}, 1, 0);
  int64_t current = rec->HitPoints(), full = maximum;
  if (TStructManage::IsSoldierKind(kind)) {
    TGdStruct& b = m->Buildings[slot];
    // UpdateUnitStrength fills the slot's two strength fields, so it has to run before they are
    // read. Only the numbers change for soldiers; the bar above still follows the hit points.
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
  const int32_t left = 795 - 8 * static_cast<int32_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A digit is its own cell number. With cells 10 high, "7" is cut from rows 70 to 80 of the
    // strip. A skipped character still takes up its 8 pixels, as the position comes from i.
    const int32_t cell = text[i] == '/' ? 11 : text[i] - '0';
    if (cellH * cell + cellH > height) continue;
    db->DrawClipped(strip, left + 8 * static_cast<int32_t>(i), at.Y + 76,
                    TRect{0, cellH * cell, 8, cellH * cell + cellH}, 1, 0);
  }
}

}  // namespace city
