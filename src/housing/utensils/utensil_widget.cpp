// A placed utensil as a scene widget: the press that starts its drag, the
// drop that moves, recycles or uses it, the plain click and the right
// release's put-away question. Only the hover pass of a house floor makes a
// utensil the widget under the pointer, so none of these asks the scene.
#include <algorithm>
#include <string>

#include "actors/figures/talk_person.h"
#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "community/community_calls.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "housing/fish_tank/fish_forms.h"
#include "housing/housing_owner.h"
#include "housing/music/piano_form.h"
#include "housing/stalls/capsule_forms.h"
#include "housing/stalls/sale_forms.h"
#include "housing/utensils/home_windows.h"
#include "housing/utensils/utensil_manage.h"
#include "housing/utensils/vehicle_case_forms.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/slots/drag_item.h"
#include "items/windows/garage_form.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/housing/utensil_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/housing_leisure.h"
#include "shops/shop_calls.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/buttons/button.h"
#include "widgets/input_device.h"

namespace housing {
namespace {

namespace ItemOff = gamedb::ItemOffset;

// Item numbers that the handlers below branch on. The capsule machine is the one utensil a visitor
// may press, release, move and right-click as the owner does, so the ownership tests name it as an
// exception.
constexpr uint16_t kUtensilWidgetCapsuleMachine = 39057, kBlackboard = 39073, kUtensilWidgetFishTank = 39099,
                   kPiano = 39110;
constexpr uint16_t kCashUtensil = 39114, kRentedLast = 39127;
// What a recycled piece gives back, which needs a free bag cell.
constexpr uint16_t kRecycledItem = 11031;
constexpr const char* kRoomOpenSound = "Sound\\SEB0048.Wav";
// These match the item table's Type byte, not an item number, so every item row of that type takes
// the same path.
constexpr uint8_t kVendingType = 111, kBedType = 108;
// Second bytes of the MsgItem messages sent on sitting down. An ordinary seat or a bed sends 71, a
// special seat sends 71 and then 100, and a visitor at the piano sends 99.
constexpr uint8_t kSeatUseSub = 71, kSpecialSeatSub = 100, kPianoSeatSub = 99;

using widgets::Notice;

bool WallFixture(uint16_t id) { return id == 39031 || id == 39224 || (id >= 39237 && id <= 39239); }
// Ranges are inclusive: 39235 opens a room, while 39238 is a wall fixture. ClickUtensil holds the
// two groups to different zones and rows.
bool RoomOpener(uint16_t id) { return id == 39218 || id == 39227 || (id >= 39232 && id <= 39236); }
// 39127 belongs here for clicks, but AskRecycle turns it away first, so the question about giving
// up the rental is only reached by 39107 and 39108.
bool RentedFurniture(uint16_t id) { return id == 39107 || id == 39108 || id == kRentedLast; }
bool Seat(uint16_t id) { return id == 39046 || id == 39060 || id == 39116; }
bool SpecialSeat(uint16_t id) { return id == 39105 || id == 39100; }
bool RecyclingMachine(uint16_t id) { return id == 38055 || id == 38061; }

// Row 0 stands for "not found", so a missing table, item 0 and an unknown item all read as 0.
// Callers therefore treat an unknown item as type 0, level 0 and not a wall piece.
uint8_t ItemByteOf(const gamedb::TFItem* items, uint16_t id, uint16_t offset) {
  const uint16_t row = items && id ? items->IndexOf(id) : 0;
  return row ? items->Rows().U8(row, offset) : 0;
}

// Placement bit 2: the piece hangs on a wall line.
bool WallPiece(const gamedb::TFItem* items, uint16_t id) {
  // Mask 4 is bit 2: a value of 6 (binary 110) passes and 3 (binary 011) does not.
  return (ItemByteOf(items, id, ItemOff::GradeMode) & 4) != 0;
}
uint16_t ItemWordOf(const gamedb::TFItem* items, uint16_t id, uint16_t offset) {
  const uint16_t row = items && id ? items->IndexOf(id) : 0;
  return row ? items->Rows().U16(row, offset) : 0;
}

// The name cut to a number of bytes, ending on a whole Big5 character.
std::string Cut(const std::string& big5, size_t bytes) {
  // A byte from 0x81 up starts a two-byte character. With a limit of 3 and two such characters, n
  // reaches 2, the next step would make 4, and the loop stops at 2 bytes. A lead byte alone at the
  // end can push n one past the size, which substr clamps.
  size_t n = 0;
  while (n < big5.size()) {
    const size_t width = static_cast<uint8_t>(big5[n]) >= 0x81 ? 2 : 1;
    if (n + width > bytes) break;
    n += width;
  }
  return big5.substr(0, n);
}

// May be null before there is a player, so each use below tests it.
player::TPlayer* Me() { return player::LocalPlayer(); }

}  // namespace

void TGdUtensil::FramePass(widgets::TQo_HInputDevice& device) {
  if (Manager) Manager->FrameUtensil(*this, &device);
}

void TGdUtensil::Click() {
  if (Manager) Manager->ClickUtensil(*this);
}

// The base press runs for visitors as well; PressUtensil makes the ownership test itself.
void TGdUtensil::MouseDown(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_GrBasic::MouseDown(shift, x, y);
  if (Manager) Manager->PressUtensil(*this, x, y);
}

void TGdUtensil::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  // A visitor's release ends here without reaching the base handler, except on the capsule
  // machine. A utensil without a Manager is not restricted.
  if (Manager && !Manager->IsOwner() && ItemId != kUtensilWidgetCapsuleMachine) return;
  widgets::TQo_GrBasic::MouseUp(shift, x, y);
}

void TGdUtensil::MouseMove(uint8_t shift, int32_t x, int32_t y) {
  if (Manager && !Manager->IsOwner() && ItemId != kUtensilWidgetCapsuleMachine) return;
  items::TQo_itemObject::MouseMove(shift, x, y);
}

void TGdUtensil::RightMouseUp(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_GrBasic::RightMouseUp(shift, x, y);
  if (Manager) Manager->RightReleaseUtensil(*this);
}

// Scans player slots 1 to kPlayerSlots inclusive and skips the local player. Id 0 is refused up
// front, because it would match anyone whose WorkUtensilNo is 0.
bool TUtensilManage::OtherPlayerUses(uint16_t utensilId) const {
  const actors::THumManage* people = actors::HumManage();
  if (!people || utensilId == 0) return false;
  const actors::THuman* me = owner_.LocalPlayer();
  for (int32_t s = 1; s <= actors::kPlayerSlots; ++s) {
    const actors::THuman* p = people->Player(s);
    if (p && p != me && p->WorkUtensilNo == utensilId) return true;
  }
  return false;
}

// Loads the shared drag item with this piece and hands it to the input device. Every refusal comes
// before the first write, so a false result leaves both the drag and the utensil as they were.
bool TUtensilManage::PressUtensil(TGdUtensil& u, int32_t x, int32_t y) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  items::TQo_DragItem* drag = items::DragItem();
  if (u.ItemId == 0 || !grid || !drag) return false;
  const uint16_t item = static_cast<uint16_t>(u.ItemId);
  if (!IsOwner() && item != kUtensilWidgetCapsuleMachine && item != kBlackboard) return false;
  const actors::THuman* me = owner_.LocalPlayer();
  // The owner may not lift a piece that is refused for bathing, that he is using himself, or that
  // another player uses. A visitor's press on the capsule machine or blackboard skips these tests.
  if (IsOwner() && (BathingRefusal(u.UtensilId) || (me && me->WorkUtensilNo == u.UtensilId))) return false;
  if (IsOwner() && OtherPlayerUses(u.UtensilId)) return false;
  const RecFurniture* record = grid->Record(u.UtensilId);
  if (!record) return false;
  const TPoint view = owner_.ViewOrigin();
  // Press includes the view origin while GrabX and GrabY are offsets inside the piece. A press at
  // x 300 with view X 1000 on a piece at X 280 gives Press.X 1300 and GrabX 20.
  u.Press = {x + view.X, y + view.Y};
  u.GrabX = x - u.X;
  u.GrabY = y - u.Y;
  drag->Source = &u;
  drag->ItemId = static_cast<int32_t>(u.ItemId);
  drag->Tag = u.Slot;
  // A wall piece is dragged in its first picture whichever wall line it hung
  // on: the drag itself turns it on the other line.
  drag->PicIndex =
      WallPiece(owner_.Items(), item) ? PictureOf(ItemWordOf(owner_.Items(), item, ItemOff::MakingWord1)) : u.Picture;
  drag->X = u.X, drag->Y = u.Y, drag->W = u.W, drag->H = u.H;
  drag->SrcX = 0, drag->SrcY = 0, drag->SrcW = u.W, drag->SrcH = u.H;
  drag->GrabX = u.GrabX, drag->GrabY = u.GrabY;
  drag->Dragging = 1;
  // Cleared so that a cell left from an earlier drag cannot be taken as this one's target.
  drag->TargetCell = {};
  // Starts as the recorded turn, so a wall piece whose drag never changes WallFace is dropped with
  // the facing it had.
  drag->WallFace = record->Turned();
  drag->OnDrop = [this](items::TQo_DragItem& sender, widgets::TQo_GrBasic* target) { UtensilClicked(sender, target); };
  // The drag shows from the pointer's first move.
  drag->Hide();
  if (widgets::TQo_HInputDevice* device = owner_.Device()) device->DragObject = drag;
  // The piece stays hidden for the whole drag; UtensilClicked shows it again.
  u.Hide();
  return true;
}

// Handles the end of a drag in a fixed order: let go of the drag's state, refuse if the player is
// busy, place a stored piece, ask about recycling, and only then move the piece. A refusal returns
// before any placement, so the record keeps its old position.
void TUtensilManage::UtensilClicked(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target) {
  // Must be read before Source is cleared below. The cast gives null when the drag came from
  // something other than a utensil.
  auto* source = dynamic_cast<TGdUtensil*>(drag.Source);
  // Whatever happens, the drag lets go of its source, which shows again,
  // and a wall piece's drag leaves no pillar lit and no wall target.
  drag.Source = nullptr;
  // Tests the drag's own item number, not the source, so the wall state is cleared even when there
  // is no utensil source.
  if (WallPiece(owner_.Items(), static_cast<uint16_t>(drag.ItemId))) {
    owner_.Pillars.ClearHovered(owner_.HomeZone());
    drag.WallPillarX = drag.WallPillarY = 0;
  }
  if (!source) return;
  source->Show();
  const player::TPlayer* me = Me();
  if ((me && me->WalkLocked != 0) || base::Service<seams::HousingLeisure>().MaidBusy()) return;
  if (const actors::THuman* self = owner_.LocalPlayer(); self && self->Bathing != 0)
    return Notice("洗澡中，取消動作", 1000);
  // While a scheduled job runs with no working partner, only the computer itself may still be
  // moved.
  if (me && me->ComputerMaking != 0 && owner_.Jobs.FindMakingJob(0) != 0 && me->WorkingPartnerId == 0 &&
      source->ItemId != kComputerItem)
    return Notice("電腦排程製作中，取消動作", 1000);
  TWY_FurnitureMng* grid = owner_.Furniture();
  const RecFurniture* record = grid ? grid->Record(source->UtensilId) : nullptr;
  if (!record) return;
  const int32_t slot = IndexOfUtensil(source->UtensilId);
  // Index 0 means the piece is not among the placed utensils; with Stored set it comes out of
  // storage. It is placed here, ahead of the recycling test, so dropping it on a recycling machine
  // does not recycle it.
  if (slot == 0 && record->Stored() != 0)
    return PlaceStored(source->UtensilId, {drag.TargetCell.X, drag.TargetCell.Y, drag.TargetCell.Layer}, drag.WallFace);
  // Dropped on another piece: a piece with something on it goes nowhere,
  // whether the piece below recycles or not.
  const auto* onto = dynamic_cast<const TGdUtensil*>(target);
  // A drop on the piece itself is an ordinary move. So is a drop on another piece that is no
  // recycling machine, which falls through to UtensilDropped.
  if (onto && onto->UtensilId != source->UtensilId) {
    if (grid->HasItemOnTop(source->UtensilId) != 0) return Notice("請先將上面的器具取下", 2000);
    if (RecyclingMachine(static_cast<uint16_t>(onto->ItemId))) return AskRecycle(*source, onto->UtensilId);
  }
  const TPoint view = owner_.ViewOrigin();
  widgets::TQo_HInputDevice* device = owner_.Device();
  // Built like Press, pointer plus view origin, so UtensilDropped gets both points in the same
  // coordinates even if the view scrolled during the drag.
  const TPoint pointer = device ? TPoint{device->MouseX + view.X, device->MouseY + view.Y} : TPoint{};
  // A wall piece turns by the wall line it was dragged onto.
  const uint8_t turned = WallPiece(owner_.Items(), record->ItemId()) ? drag.WallFace : record->Turned();
  UtensilDropped(slot, {drag.TargetCell.X, drag.TargetCell.Y, drag.TargetCell.Layer}, turned, pointer, source->Press);
}

// Checks whether the piece may be recycled, words the question by what will happen to it, and
// leaves the sending to SendRecycle once the player agrees.
void TUtensilManage::AskRecycle(const TGdUtensil& u, uint16_t machine) {
  if (BathingRefusal(u.UtensilId)) {
    if (IsOwner()) Notice("使用中，取消動作", 2000);
    return;
  }
  const gamedb::TFItem* items = owner_.Items();
  const uint16_t item = static_cast<uint16_t>(u.ItemId);
  if (item == kRentedLast)
    return Notice((items ? items->NameOf(item) : std::string()) + base::Big5Text("不可以回收"), 1500);
  if (owner_.Jobs.FindMakingJob(0) != 0) return Notice("物品製作中，不能回收", 1500);
  // The answer's handler reads these members when the player presses the button, not now, so they
  // must still hold this pair at that moment.
  PendingId1 = u.UtensilId;
  PendingId2 = machine;
  PendingCount = 0;
  const char* question = "此物品將被#R#B直接銷毀/#R/#B, 且無法再生, 確定嗎? ";
  // The recycle word names what the piece turns back into, which needs a
  // bag cell.
  if (ItemByteOf(items, item, ItemOff::Level) >= 2 && ItemWordOf(items, item, ItemOff::MainMaterial) != 0) {
    const items::TItems* carried = items::CurrentItems();
    if (!carried || carried->BagGrid.FindFreeCell(kRecycledItem) == 0)
      return Notice("物品欄沒有足夠的空間可供回收", 1500);
    question = "此物品將被#R#B回收再生/#R/#B, 確定嗎? ";
  } else if (RentedFurniture(item))
    question = "此物品將被#R#B直接銷毀/#R/#B, 且視為放棄租用期限, 確定嗎? ";
  // Cancel does nothing, but it is a button: the box shows one only for a
  // handler.
  widgets::TalkBoxes().Ask(
      base::Big5Text(question), [this] { SendRecycle(); }, [] {});
}

void TUtensilManage::SendRecycle() {
  if (Send) Send(net::UtensilConfirm{PendingId1, PendingId2}.Encode());
}

// Recycles units lying in the bag or, when PendingTarget is 1, in the open garage window. Here the
// low byte of PendingId1 is the position in that grid, not a placed utensil.
void TUtensilManage::RecycleToGrid() {
  const bool warehouse = PendingTarget == 1;
  const items::TItems* carried = items::CurrentItems();
  const items::TWy_GarageForm* garage = items::CurrentGarageWindow();
  const items::TWY_ItemGrid* grid =
      warehouse ? (garage ? &garage->Grid : nullptr) : (carried ? &carried->BagGrid : nullptr);
  // Also guarantees that garage is not null where its ContainerId is read further down.
  if (!grid) return;
  // The units taken out of a copy of the grid they lie in must leave room
  // for what the recycling gives back.
  items::TWY_ItemGrid copy = *grid;
  const auto units = static_cast<uint8_t>(std::min<uint16_t>(PendingCount, 255));
  // Works on the copy, so the displayed grid stays unchanged whatever the outcome. A full grid can
  // still pass if taking the units empties their own cell.
  if (copy.TakeItem(static_cast<uint8_t>(PendingId1 & 0xFF), units) == 0) return;
  if (copy.FindFreeCell(kRecycledItem) == 0)
    return Notice(warehouse ? "倉庫沒有足夠的空間可供回收" : "物品欄沒有足夠的空間可供回收", 1500);
  net::UtensilTake take;
  // The two grids use different subs, and only the warehouse request also names its container.
  take.Sub = warehouse ? 12 : 5;
  take.Target = static_cast<uint8_t>(PendingId1 & 0xFF);
  take.Count = static_cast<uint8_t>(PendingCount & 0xFF);
  take.Value = PendingId2;
  if (warehouse) take.Garage = garage->ContainerId;
  if (Send) Send(take.Encode());
}

// Routes a plain click to what the item does. The order matters: access and reach first, then
// seats, then the piano state, then the cases that need the furniture record.
void TUtensilManage::ClickUtensil(TGdUtensil& u) {
  const player::TPlayer* me = Me();
  if (u.ItemId == 0 || (me && me->ComputerMaking != 0)) return;
  const gamedb::TFItem* items = owner_.Items();
  const uint16_t item = static_cast<uint16_t>(u.ItemId);
  const uint8_t type = ItemByteOf(items, item, ItemOff::Type);
  const bool owner = IsOwner();
  // The owner may click anything, a visitor only what is listed here. Special seats and beds are
  // not named, so their branches below are meant for the owner.
  const bool visitorMay = item == kUtensilWidgetCapsuleMachine || type == kVendingType || Seat(item) ||
                          WallFixture(item) || RoomOpener(item) || item == kBlackboard ||
                          item == kUtensilWidgetFishTank || RentedFurniture(item) || item == kPiano ||
                          item == kCashUtensil;
  if (!owner && !visitorMay) return;
  // Both refusals are silent, unlike the right release, which says when the piece is too far away.
  if (BathingRefusal(u.UtensilId) || !InReach(u)) return;
  const uint16_t id = u.UtensilId;
  auto send = [this](std::string body) {
    if (Send) Send(std::move(body));
  };
  // Returns false only when another player has the piece. The use message goes out only if
  // UseFurniture accepts it.
  auto sit = [&] {
    if (OtherPlayerUses(id)) return false;
    player::TPlayer* me = Me();
    if (me && me->UseFurniture(id)) send(net::BareBody{net::MsgItem, kSeatUseSub}.Encode());
    return true;
  };
  if (Seat(item) || type == kBedType) {
    sit();
    return;
  }
  // For a player at the piano, clicking the piano brings its window back with the music stopped.
  // Clicking another piece that gets this far ends the playing, hides the window and then goes on
  // to that piece's own action.
  if (player::TPlayer* me = Me(); me && me->PlayingPiano) {
    TPianoForm* piano = PianoForm();
    if (item == kPiano) {
      media::StopMusic();
      if (piano) piano->Show();
    } else {
      me->PlayingPiano = false;
      if (piano) piano->Hide();
    }
  }
  // Only a visitor is seated here; the owner's click goes on past this line.
  if (!owner && item == kPiano) return SitAtPiano(u);
  if (SpecialSeat(item)) {
    // The special message follows the ordinary seat message and is held back when someone else has
    // the seat.
    if (sit()) send(net::BareBody{net::MsgItem, kSpecialSeatSub}.Encode());
    return;
  }
  if (item == community::kMailboxItemId) {
    community::OpenMailbox();
    return;
  }
  TWY_FurnitureMng* grid = owner_.Furniture();
  const RecFurniture* record = grid ? grid->Record(id) : nullptr;
  if (!record) return;
  const uint8_t zone = owner_.HomeZone();
  // Shared by wall fixtures, room openers and rented furniture, which differ only in the
  // conditions tested before it.
  auto useWall = [&] {
    PendingId1 = id;
    send(net::UtensilWord{net::MsgUtensil, 14, id}.Encode());
  };
  if (WallFixture(item)) {
    // In zone 0 or 1 a fixture works at once. Elsewhere it must hang at Y 39, and the player must
    // be in zone 6 or inside the zone 4 rectangle, edges included. In zone 5 with the player
    // outside that rectangle, nothing happens.
    if (zone <= 1) return useWall();
    if (record->Y() != 39) return;
    const RecFurnitureCell at = owner_.LocalCell();
    const TRect room = FurnitureZoneRect(4);
    const bool inRoom = at.X >= room.Left && at.X <= room.Right && at.Y >= room.Top && at.Y <= room.Bottom;
    if (zone == 6 || inRoom) useWall();
    return;
  }
  if (RoomOpener(item)) {
    // An opener works only unturned in zone 5. The owner is told where to put it, while a visitor
    // gets no reply.
    if (zone != 5 || record->Turned() != 0) {
      if (owner)
        Notice(base::Big5Text("將") + Cut(items ? items->NameOf(item) : std::string(), 16) +
                   base::Big5Text("放置在小木屋的一樓右側牆壁上即可開啟空間。"),
               1500);
      return;
    }
    // Y 15 means the largest space is already open. Y 39 and 27 each open more, for owner and
    // visitor alike, and any other Y does nothing.
    if (record->Y() == 15 && owner) return Notice("小木屋已經開啟最大空間。", 1500);
    if (record->Y() == 39 || record->Y() == 27) {
      media::PlaySoundEffect(kRoomOpenSound);
      useWall();
    }
    return;
  }
  if (RentedFurniture(item)) return useWall();
  if (item == kUtensilWidgetFishTank) {
    if (TFishBoxForm* tank = FishBoxForm()) {
      // The food shown in the tank is emptied before each opening, so none is left over from the
      // last time.
      tank->Tank().Food.ClearAll();
      tank->Show();
    }
    return;
  }
  if (type == kVendingType) {
    if (TVX_VendingmachineForm* vending = VendingmachineForm()) {
      vending->Show();
      vending->UtensilId = id;
    }
    return;
  }
  if (item == kCashUtensil) {
    // A visitor's click only sends signal 60. The owner gets three choices, separated by carriage
    // returns, and the picked number goes to AtmChoice.
    if (!owner) return send(net::UtensilSignal{net::MsgUtensil, 60}.Encode());
    // The owner's question, in dialog-only mode with himself beside it.
    const player::TPlayer* me = owner_.Player();
    const seams::TTalkPerson speaker = me ? actors::TalkPersonOf(*me, 1) : seams::TTalkPerson{};
    widgets::TalkBoxes().AskChoiceAs(
        widgets::TTalkBoxService::Dialogue::Ask, speaker, base::Big5Text("請問要使用下列那一項功能?"),
        base::Big5Text("存提款\r轉帳\r兌換遊戲幣"), [](int32_t choice) { shops::AtmChoice(choice); }, nullptr);
  }
}

// Seats a visitor at the piano. All tests come first, because after them the local state changes,
// the music stops, the message goes out and the window opens without a way back.
void TUtensilManage::SitAtPiano(const TGdUtensil& u) {
  player::TPlayer* me = Me();
  TPianoForm* piano = PianoForm();
  if (!me || !piano) return;
  if (me->Riding != 0) return Notice("騎乘夥伴不能使用鋼琴", 1500);
  if (!piano->HasSeatRoom(static_cast<uint16_t>(u.ItemId), u.UtensilId, 3, 2)) return Notice("沒有足夠座位空間", 1500);
  // These refusals are silent: being in a team, still walking, or the seat being taken. A path of
  // length 8 at position 5 still has steps left, so the player must arrive first.
  if (me->TeamState != 0 || me->PathLen != me->PathPos || OtherPlayerUses(u.UtensilId)) return;
  me->UseFurniture(u.UtensilId);
  // ClickUtensil reads this flag later to reopen the piano window or to end the playing.
  me->PlayingPiano = true;
  media::StopMusic();
  // The seat's 23/99 is built by the protocol's own sender from the utensil id.
  net::FConnect().SendMsg(net::MsgItem, kPianoSeatSub, u.UtensilId);
  piano->Show();
}

// Decides whether the piece may be put away, then asks. Contents are tested first, so a filled
// piece gives its notice before ownership or distance is looked at.
void TUtensilManage::RightReleaseUtensil(TGdUtensil& u) {
  if (u.ItemId == 0) return;
  const gamedb::TFItem* items = owner_.Items();
  const uint16_t item = static_cast<uint16_t>(u.ItemId);
  const uint8_t type = ItemByteOf(items, item, ItemOff::Type), level = ItemByteOf(items, item, ItemOff::Level);
  // Both ends are inclusive and index Cells directly, so filled(1, 2) looks at cells 1 and 2.
  auto filled = [&u](int32_t first, int32_t last) {
    for (int32_t c = first; c <= last; ++c)
      if (u.Cells[static_cast<size_t>(c)] != 0) return true;
    return false;
  };
  // Only the first two cells of stalls, stands and beds are looked at.
  if (type == 110 && (level == 1 || level == 3) && filled(1, 2))
    return Notice("請把販售的物品收起來，才可回收器具", 1500);
  if (type == kBedType && filled(1, 2)) return Notice("請先把格子清空，方可回收", 1500);
  // A filled piece of type 109 is held back only when no second one of its kind is placed; with a
  // second one the question may still be asked.
  if (type == 109 && filled(1, 10) && NthUtensilOfKind(item, 2) == 0) return Notice("請先把格子清空，方可回收", 1500);
  if ((type == kVendingType && filled(1, 5)) || (item == kUtensilWidgetCapsuleMachine && filled(1, 10)))
    return Notice("請把販售的物品收起來，才可回收器具", 1500);
  // A platform showing a vehicle takes it down first (62/49), and asks nothing.
  if (item == kDisplayPlatform && Exhibit().ShownSlot != 0) {
    if (TUseApronForm* apron = UseApronForm()) {
      // ClearShown works from the form's own ShownSlot, so the slot on show is copied in first.
      apron->ShownSlot = Exhibit().ShownSlot;
      apron->ClearShown();
    }
    return;
  }
  if (base::Service<seams::HousingLeisure>().MaidBusy()) return;
  if (!IsOwner() && item != kUtensilWidgetCapsuleMachine) return;
  const player::TPlayer* me = Me();
  if (BathingRefusal(u.UtensilId) || (me && me->WorkUtensilNo == u.UtensilId)) return;
  if (IsOwner() && OtherPlayerUses(u.UtensilId)) return;
  if (me && me->WalkLocked != 0) return;
  // From press to drop the drag names this piece as its source, and a piece in mid-drag is not
  // asked about.
  if (const items::TQo_DragItem* drag = items::DragItem(); drag && drag->Source == &u) return;
  if (!InReach(u)) return Notice("距離太遠", 1500);
  // Set before the box opens, because the rotate and gather handlers take no argument and must
  // find the piece through this member.
  SelectedSlot = static_cast<uint16_t>(u.Slot);
  // The name is cut on a whole character because the closing color marks follow directly, and half
  // a character would run into them.
  const std::string question = base::Big5Text("所選取的器具為#R#B") +
                               Cut(items ? items->NameOf(item) : std::string(), 32) + "/#R/#B, " +
                               base::Big5Text("你想要? ");
  TWY_FurnitureMng* grid = owner_.Furniture();
  // Wall pieces carry flag 4 and get no rotate choice, even if turnable: they turn by being
  // dragged to the other wall line.
  const bool turns = grid && grid->ItemOf(item).Turnable && (grid->ItemOf(item).PlaceFlags & 4) == 0;
  auto rotate = [this] {
    if (RotateSelected) RotateSelected();
  };
  auto gather = [this] {
    if (GatherSelected) GatherSelected();
  };
  // Cancel does nothing, but it is a button: the box shows one only for a
  // handler, and the player may keep the piece where it stands.
  const auto keep = [] {};
  widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
  constexpr auto kAsk = widgets::TTalkBoxService::Dialogue::Ask;
  // The handlers sit on different buttons in the two boxes. With rotation, OK rotates and Close
  // gathers; without it, OK gathers. Cancel keeps the piece in both.
  if (turns)
    boxes.AskAs(kAsk, seams::TTalkPerson{}, question, rotate, keep, gather);
  else
    boxes.Ask(question, gather, keep);
  // The buttons show what they do: OK and Close would read as a plain yes
  // and a plain close, and Close puts the piece away.
  widgets::TQo_TalkMsgFormPlus* box = boxes.Box(kAsk);
  if (!box) return;
  auto show = [](widgets::TQo_FixedButton* button, const char* picture) {
    // Only the picture changes; the button keeps its own position and size.
    if (button) button->SetPicture(picture, button->X, button->Y, button->W, button->H, 1, 0, 0, button->W, button->H);
  };
  show(box->OkButton, turns ? "btn_Rotate_1" : "btn_Gather_1");
  if (turns) show(box->CloseButton, "btn_Gather_1");
}

}  // namespace housing
