// What a press on a building of the own city asks: the building chosen for a
// move or a finish, and the cancel, gate, reset and delete questions.
#include <string>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "base/big5_text.h"
#include "base/text_cut.h"
#include "city/structures/struct_manage.h"
#include "city/windows/make_soldier_form.h"
#include "city/windows/selected_struct_form.h"
#include "city/windows/struct_bottom_form.h"
#include "city/windows/struct_chg_form.h"
#include "city/windows/struct_produce_form.h"
#include "gamedb/rules/staff_rights.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

// The question box's OK button shows this picture for the question just
// asked; the next question restores its own.
void ShowOkPicture(const char* picture) {
  widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(widgets::TTalkBoxService::Dialogue::Ask);
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (box && box->OkButton && db) box->OkButton->PicIndex = db->GetPicIndex(picture);
}

constexpr const char* kWarText = "交戰狀態中,無法進行其他工作";

// A null word means the state has no job to cancel; AskCancelJob relies on that to turn down
// buildings at rest.
const char* JobWord(uint8_t state) {
  switch (state) {
    case kStateBuilding:
      return "建築";
    case kStateRepairing:
      return "修復";
    case kStateUpgrading:
      return "升級";
    case kStateSearching:
      return "搜尋";
    default:
      return nullptr;
  }
}

// A piece joined to the question, cut on a whole character at the length the
// question may have reached.
void Join(std::string& text, const std::string& piece, int limit) { text = base::CutForDisplay(text + piece, limit); }

}  // namespace

// Takes the pressed building for a pending choice: mode 5 prepares a move and leaves PlacingMode
// at 5 for a later click, mode 6 tries the finish at once. The result tells BuildingClicked
// whether to stop: true comes back during war, while in peace false lets the building's windows
// open as after an ordinary click.
bool TStructManage::PickForMode(uint8_t recordNo) {
  const housing::RecBuilding* rec = Record(recordNo);
  if (!rec || (SelectionMode != 5 && SelectionMode != 6)) return false;
  const uint8_t mode = SelectionMode;
  SelectionMode = 0;
  const bool war = Defending != 0;
  if (war) widgets::NoticeBoxes().ShowText(base::Big5Text(kWarText), 2000);
  PlaceRecord = {};
  PlaceRecord.SetKind(rec->Kind());
  PlaceRecord.SetOrientation(rec->Orientation());
  ModeRecord = recordNo;
  if (mode == 5) {
    PlaceRecord.SetLevel(rec->Level());
    PlacingMode = 5;
    return war;
  }
  PlacingMode = 6;
  FinishNowClick({rec->X(), rec->Y()});
  // A finish that went through has already set PlacingMode to 0, and SelectionMode was cleared
  // above, so this call then does nothing. After a refusal that left PlacingMode at 6, it ends the
  // mode with the refused sound.
  CancelPlacing();
  return war;
}

// Returns true when a question or notice was shown, so false means the press was not used.
// RightPressBuilding tests own city, busy player and staff role beforehand; on its own this method
// has those tests just in the job branch, through AskCancelJob.
bool TStructManage::AskAboutBuilding(uint8_t recordNo) {
  const housing::RecBuilding* rec = Record(recordNo);
  const uint16_t slot = SlotOfRecord(recordNo);
  if (!rec || rec->Kind() == 0 || slot == 0 || PlacingMode != 0) return false;
  widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
  if (JobSlotOf(rec->Kind(), recordNo) != 0) return AskCancelJob({rec->X(), rec->Y()});
  if (rec->State() != kStateNormal) return false;
  // Both confirm callbacks take no argument and find their building through ClickedSlot, so it is
  // set before either question is asked.
  ClickedSlot = slot;
  if (GateSupportedBy(recordNo) != 0) {
    boxes.AskModal(
        base::Big5Text("若刪除此建築，城門也將被破壞，是否確定？"), [this] { DeleteWithGates(); }, [] {});
    return true;
  }
  std::string question;
  if (rec->Kind() == kHandcart) {
    if (FortressLevel() > 1) {
      widgets::NoticeBoxes().ShowText(base::Big5Text("城市要塞等級超過1級，不可使用重置"), 2000);
      return true;
    }
    if (CityFigures[5] >= 50) {
      widgets::NoticeBoxes().ShowText(base::Big5Text("繁榮度達50以上，不可使用重置"), 2000);
      return true;
    }
    question = base::Big5Text("請問要讓城市重置至最初的狀態嗎");
  } else {
    Join(question, base::Big5Text("所選取的建設為#R#B"), 32);
    Join(question, KindName(rec->Kind()), 38);
    Join(question, "/#R/#B", 40);
    Join(question, ", " + base::Big5Text("你想要? "), 48);
  }
  boxes.AskModal(
      question, [this] { DeleteBuilding(); }, [] {});
  ShowOkPicture(rec->Kind() == kHandcart ? "Icon_TownReset" : "Btn_Destroy");
  return true;
}

// ---- presses on a building

namespace {

bool PlayerBusy() {
  const player::TPlayer* me = player::LocalPlayer();
  return player::LocalPlayerFightState() != 0 || (me && me->Busy);
}

// Game masters' roles neither grab nor ask.
bool StaffRole() {
  const uint8_t kind = gamedb::StaffKindOf(static_cast<int32_t>(player::LocalPlayerId()));
  return kind >= gamedb::kStaffGmFirst && kind <= gamedb::kStaffGmLast;
}

}  // namespace

void TGdStruct::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  if (!Manager) return;
  // The walk order comes before the press because PressBuilding turns back outside the own city,
  // while WalkOntoRoad has no such test and works there too.
  if (Kind == kRoad) Manager->WalkOntoRoad();
  Manager->PressBuilding(*this, shift, x, y);
}

void TStructManage::WalkOntoRoad() {
  actors::THumManage* people = actors::HumManage();
  if (!people) return;
  actors::THuman& me = people->LocalPlayer();
  actors::WalkCommand(me);
  PendingWalk = TPoint{me.TargetX, me.TargetY};
}

void TGdStruct::RightMouseDown(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_GrBasic::RightMouseDown(shift, x, y);
  if (Manager) Manager->RightPressBuilding(*this);
}

// Turns a press into a drag of the building: the shared drag item takes over its picture, place
// and size, and the drop callback hands the release to BuildingClicked. What a click opens is
// therefore decided there and not here.
void TStructManage::PressBuilding(TGdStruct& b, uint8_t shift, int32_t x, int32_t y) {
  if (!IsOwnCity() || b.Kind == 0) return;
  b.widgets::TQo_GrBasic::MouseDown(shift, x, y);
  const TPoint view = View();
  // Press is kept in map coordinates, the grab offset relative to the sprite. With the view at X
  // 500, the pointer at 130 and the sprite at 100, Press.X is 630 and GrabX is 30.
  b.Press = {x + view.X, y + view.Y};
  b.GrabX = x - b.X;
  b.GrabY = y - b.Y;
  SelectedSlot = static_cast<uint16_t>(b.Slot);
  items::TQo_DragItem* drag = items::DragItem();
  const housing::RecBuilding* rec = Record(b.RecordNo);
  if (!drag || !rec) return;
  drag->Source = &b;
  drag->ItemId = b.Kind;
  drag->Tag = b.Slot;
  drag->PicIndex = b.PicIndex;
  drag->Hint = KindName(rec->Kind());
  drag->X = b.X, drag->Y = b.Y, drag->W = b.W, drag->H = b.H;
  drag->SrcX = 0, drag->SrcY = 0, drag->SrcW = b.W, drag->SrcH = b.H;
  drag->GrabX = b.GrabX, drag->GrabY = b.GrabY;
  drag->WallFace = rec->Orientation();
  drag->Dragging = 1;
  drag->OnDrop = [this](items::TQo_DragItem& sender, widgets::TQo_GrBasic*) { BuildingClicked(sender); };
  drag->Hide();
  if (widgets::TQo_HInputDevice* device = Device()) device->DragObject = drag;
  b.Hide();
}

void TStructManage::RightPressBuilding(TGdStruct& b) {
  if (!IsOwnCity() || PlayerBusy() || StaffRole() || PlacingMode != 0) return;
  // While this very building is held in a drag, the right button must not raise a question about
  // it.
  if (const items::TQo_DragItem* drag = items::DragItem(); drag && drag->Source == &b && drag->Dragging) return;
  const housing::RecBuilding* rec = Record(b.RecordNo);
  if (!rec) return;
  if (JobSlotOf(rec->Kind(), b.RecordNo) != 0) {
    AskCancelJob({rec->X(), rec->Y()});
    return;
  }
  AskAboutBuilding(static_cast<uint8_t>(b.RecordNo));
}

// Looks the building up again from its cell, so a cell that is empty by now ends with false. True
// means that either the war notice or the question was shown; CancelRecord carries the building to
// CancelJob.
bool TStructManage::AskCancelJob(TPoint cell) {
  const uint8_t recordNo = BuildingAt(cell);
  const housing::RecBuilding* rec = Record(recordNo);
  if (!rec || rec->Kind() == 0 || !IsOwnCity() || PlayerBusy() || StaffRole() || PlacingMode != 0) return false;
  if (RefuseAtWar()) return true;
  const char* word = JobWord(rec->State());
  if (!word) return false;
  CancelRecord = recordNo;
  const std::string what = KindName(rec->Kind()) + base::Big5Text("的") + base::Big5Text(word);
  // Gates are at stake just for a building still under construction, since CancelJob then deletes
  // it together with them. After a cancelled repair or upgrade it deletes nothing.
  const bool gate = rec->State() == kStateBuilding && GateSupportedBy(recordNo) != 0;
  const std::string question =
      gate ? base::Big5Text("若取消") + what + base::Big5Text("的建築，城門也將被破壞，是否確定？")
           : base::Big5Text("確定要取消") + what + base::Big5Text("嗎");
  widgets::TalkBoxes().AskModal(
      question, [this] { CancelJob(); }, [] {});
  if (!gate) ShowOkPicture("btn_ok_2");
  return true;
}

// Lets a building under construction be picked by map cell, then goes through PressBuilding like a
// press on its sprite. True reports that such a building was found, even if PressBuilding itself
// turned back.
bool TStructManage::GrabBuildingClick(uint8_t shift, TPoint pointer, TPoint cell) {
  const uint8_t recordNo = BuildingAt(cell);
  const housing::RecBuilding* rec = Record(recordNo);
  const uint16_t slot = SlotOfRecord(recordNo);
  if (!rec || slot == 0 || rec->State() != kStateBuilding) return false;
  SelectedSlot = slot;
  PressBuilding(Buildings[slot], shift, pointer.X, pointer.Y);
  return true;
}

void TStructManage::BuildingClicked(items::TQo_DragItem& drag) {
  auto* b = dynamic_cast<TGdStruct*>(drag.Source);
  // Cleared at once so a second drop finds no building; the cast above has already kept the
  // pointer.
  drag.Source = nullptr;
  if (!b) return;
  // Undoes the Hide of PressBuilding before the checks below can return, or a refused click would
  // leave the building invisible.
  b->Show();
  const housing::RecBuilding* rec = Record(b->RecordNo);
  if (PlayerBusy() || !rec || b->Kind == 0) return;
  const uint8_t recordNo = static_cast<uint8_t>(b->RecordNo);
  TStructProduceForm* produce = StructProduceForm();
  if (rec->State() == kStateBuilding) {
    // A building under construction shows only its job notes.
    if (produce && produce->Visible) produce->Hide();
    if (TStructBottomForm* bottom = StructBottomForm(); bottom && bottom->Visible) bottom->Hide();
    if (TStructChgInfo* info = StructChgInfo()) {
      info->Slot = static_cast<uint16_t>(b->Slot);
      info->Show();
    }
    PickForMode(recordNo);
    return;
  }
  ClickedSlot = static_cast<uint16_t>(b->Slot);
  if (PickForMode(recordNo)) return;
  const uint16_t kind = rec->Kind();
  // Cleared first so the switch does not outlast a click on the repair yard; it is set again below
  // when the yard reaches something to repair.
  RepairSwitch = 0;
  if (kind == kRepairYard) {
    if (CanRepairAround(recordNo))
      RepairSwitch = 1;
    else
      widgets::NoticeBoxes().ShowText(base::Big5Text("無可修護的建築物"), 1200);
  }
  if (ShowSoldierInfo) ShowSoldierInfo(false);
  if (kind == kFireStation && CountReachable(recordNo) > 0) FireReach = 1;
  SelectedSlot = static_cast<uint16_t>(b->Slot);
  if (ShowHotKeyBar) ShowHotKeyBar(true);
  ShowStructWindows(*this, static_cast<uint16_t>(b->Slot));
  // The troop's figures show only where no list of the barracks does.
  const TMakeSoldierForm* making = MakeSoldierForm();
  if (kind == kBarracks && ShowSoldierInfo && !(produce && produce->Visible) && !(making && making->Visible))
    ShowSoldierInfo(true);
}

}  // namespace city
