// What a dropped or used utensil asks of the server.
#include <cstdlib>
#include <string>

#include "actors/figures/talk_person.h"
#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "crafting/crafting_entry.h"
#include "events/event_entry.h"
#include "gamedb/items/item_table.h"
#include "housing/furniture/furniture_arrange.h"
#include "housing/housing_owner.h"
#include "housing/music/music_center.h"
#include "housing/music/piano_form.h"
#include "housing/stalls/capsule_forms.h"
#include "housing/stalls/sale_forms.h"
#include "housing/utensils/case_forms.h"
#include "housing/utensils/home_windows.h"
#include "housing/utensils/storage_forms.h"
#include "housing/utensils/utensil_manage.h"
#include "housing/utensils/vehicle_case_forms.h"
#include "items/windows/garage_form.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/utensil_messages.h"
#include "platform/network/web_page.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/partners/pet_status_form.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "shops/shop_calls.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace housing {
namespace {

// Turns the player's drops and clicks on furniture into requests to the server and into open
// windows. UtensilDropped tells a move from a click: a move goes through RequestMove, a click to
// UseUtensil, which goes by the item id. A move is not carried out here; the piece stays put until
// the server's message changes it. SelectedSlot remembers the clicked piece for answers that come
// later, in AskGate and StartTvGame. Requests go out through Send where it is set, and many uses
// are for the owner alone.
constexpr int32_t kReachX = 170, kReachY = 171;
constexpr uint16_t kSkyViewer = 39072, kStarBook = 39055, kTelevision = 39051, kSecondTelevision = 39113;
constexpr uint8_t kSkyViewerShortMemory = 2;
constexpr uint16_t kUtensilUseCapsuleMachine = 39057;
constexpr uint16_t kCarCase = 39069, kBagUtensil = 39229, kIceBox = 39023;
constexpr uint16_t kGate = 39052, kDecoration = 39065, kGameConsole = 39071, kGameMachine = 39094;
constexpr uint16_t kUtensilUseHourglassA = 39074, kUtensilUseHourglassB = 39097;
constexpr uint8_t kGameConsoleSub = 80;
constexpr uint16_t kBookcaseItem = 39054, kBookDeskItem = 39020;
constexpr uint16_t kWarehouse = 39030, kFishTank = 39099, kBarrel = 39002, kPiggyBank = 39121, kGlobe = 39092;
constexpr const char* kTelevisionTitle = "VaelithOnLine官方網站";

using widgets::Notice;

}  // namespace

// Measures each axis by itself, so the reach is a box and not a circle. The two comparisons
// differ, but in whole units the limit is the same: 170 away is in reach on either axis, and 171
// is not.
bool TUtensilManage::InReach(const TGdUtensil& u) const {
  const TPoint me = owner_.LocalPoint();
  return std::abs(u.WorldX - me.X) <= kReachX && std::abs(u.WorldY - me.Y) < kReachY;
}

// Handles the release of a pressed piece, whether it was dragged, turned or just clicked. Requests
// are made by slot here, while the grid is asked by utensil id.
void TUtensilManage::UtensilDropped(int32_t slot, RecFurnitureCell target, uint8_t turned, TPoint pointerMap,
                                    TPoint pressMap) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  const TGdUtensil* u = Utensil(slot);
  if (!grid || !u || u->ItemId == 0) return;
  const RecFurniture* record = grid->Record(u->UtensilId);
  if (!record) return;
  // A target of 0,0,0 means that no cell was pointed at, and the piece's own cell is used. A turn
  // in place thus comes through as a move to the same cell.
  const bool targeted = target.X != 0 || target.Y != 0 || target.Z != 0;
  const RecFurnitureCell cell = targeted ? target : record->Cell();
  if (cell == record->Cell() && turned == record->Turned()) {
    // Same cell, same turn and a pointer that never left the press point make a click. If the
    // pointer moved and came to nothing, the piece is neither moved nor used.
    if (pointerMap == pressMap) UseUtensil(slot);
    return;
  }
  // A piece that carries another must stay, or the upper one would be left standing on nothing.
  if (grid->HasItemOnTop(u->UtensilId) != 0) return Notice("請先將上面的器具取下", 2000);
  if (u->ItemId == kDisplayPlatform && Exhibit().ItemId != 0) return Notice("展示平台上有物品，不可移動", 2000);
  RequestMove(u->UtensilId, *record, cell, turned);
}

// Places a piece out of storage. Here a target of 0,0,0 is refused, because a stored piece has no
// cell to fall back on.
void TUtensilManage::PlaceStored(uint16_t utensilId, RecFurnitureCell target, uint8_t turned) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  const RecFurniture* record = grid ? grid->Record(utensilId) : nullptr;
  if (!record || record->ItemId() == 0 || (target.X == 0 && target.Y == 0 && target.Z == 0)) return;
  RecFurniture placed = *record;
  // The copy is given the floor the player is on, so that RequestMove checks the cell against this
  // zone and not the one the piece was stored from.
  placed.SetZone(owner_.HomeZone());
  RequestMove(utensilId, placed, target, turned);
}

// Checks a move on a copy of the record and sends it; the grid itself isn't changed. A CheckMove
// result other than 0 or a cell outside the zone ends it without a word to the player.
void TUtensilManage::RequestMove(uint16_t utensilId, const RecFurniture& record, RecFurnitureCell cell,
                                 uint8_t turned) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  RecFurniture moved = record;
  moved.SetCell(cell);
  moved.SetTurned(turned);
  if (!grid || grid->CheckMove(utensilId, moved) != 0) return;
  if (!grid->CellInZone(cell, owner_.HomeZone())) return;
  // A cabin's room opener keeps a way between the rooms.
  const gamedb::TFItem* items = owner_.Items();
  // Holds for openers standing in row 27 or 39 that would leave their row. One going from row 27
  // to 30 is tested for a closed passage; one sliding along row 27 is not.
  if ((owner_.HomeZone() == 5 || owner_.HomeZone() == 6) && items && items->IsId39218Group(record.ItemId()) &&
      (record.Y() == 27 || record.Y() == 39) && cell.Y != record.Y() &&
      PassageWouldClose(owner_, ZoneKindOfCell(record.X(), record.Y(), record.Zone())))
    return Notice("請保留可行走的通道", 1000);
  // Keeps what was asked for: the id, cell and turn of the move now under way. A new request
  // overwrites the last one.
  PendingId1 = utensilId;
  PendingRecord.SetCell(cell);
  PendingRecord.SetTurned(turned);
  if (Send) Send(net::UtensilPlace{3, PendingId1, cell.X, cell.Y, cell.Z, turned}.Encode());
}

// Runs down the item kinds in turn. Some end the use with a return; others do their part and go on
// to the storage windows and the recipes at the end, so a new branch has to choose which it wants.
void TUtensilManage::UseUtensil(int32_t slot) {
  const TGdUtensil* u = Utensil(slot);
  TWY_FurnitureMng* grid = owner_.Furniture();
  if (!u || u->ItemId == 0 || !grid) return;
  // Set before the distance check, so even a refused click changes the selection. The answers in
  // AskGate and StartTvGame look up the piece by it.
  SelectedSlot = static_cast<uint16_t>(slot);
  if (!InReach(*u)) return Notice("距離太遠", 1500);
  const uint16_t item = static_cast<uint16_t>(u->ItemId);
  const uint16_t id = u->UtensilId;
  auto word = [&](uint8_t sub, uint16_t value) {
    if (Send) Send(net::UtensilWord{net::MsgUtensil, sub, value}.Encode());
  };
  if (item == kWarehouse) {
    if (items::TWy_GarageForm* garage = items::CurrentGarageWindow()) {
      // The window needs its container id before it is shown, as the warehouse it stands for is
      // named by it.
      garage->ContainerId = id;
      garage->Show();
    }
    return;
  }
  if (item == kGate) return AskGate();
  if (item == kDecoration) {
    // A visitor's click on it does nothing, and the pillars' edit mode is left as it was.
    if (!IsOwner()) return;
    owner_.Pillars.DecorationUtensil = id;
    owner_.Pillars.SetEditMode(3);
    // Its window is shown, though nothing else shows it: it is the player's
    // only way to the other edit modes and out of them.
    return base::Service<seams::MainForm>().ShowWindow("TWy_HomeAdornForm");
  }
  if (const gamedb::TFItem* items = owner_.Items(); items && items->CodeOfId39066Group(item) > 1) {
    // A team member (team state 2) does not talk to the maid; the team state
    // decides here, not the event mode byte, which this click never reads.
    const player::TPlayer* me = owner_.Player();
    if (!me || me->TeamState != 2) owner_.Maid.Start(id);
    return;
  }
  if (item == kUtensilUseCapsuleMachine) {
    // A member of another player's team has nothing to buy here.
    const player::TPlayer* me = owner_.Player();
    if (IsOwner() || !me || me->TeamState != 2) OpenCapsuleMachine(owner_, id);
    return;
  }
  if ((item == kGameConsole || item == kGameMachine) && IsOwner()) {
    // Either kind of television will do, the first being looked for before the second. 0 means
    // none was found, and then neither the games nor the request are offered.
    int32_t tv = grid->FindFurnitureNear(id, kTelevision, 2);
    if (tv == 0) tv = grid->FindFurnitureNear(id, kSecondTelevision, 2);
    if (tv == 0)
      Notice("附近沒有電視機", 1000);
    else if (item == kGameMachine) {
      // The games are offered in dialog-only mode with the player beside them.
      const player::TPlayer* me = owner_.Player();
      widgets::TalkBoxes().AskChoiceAs(
          widgets::TTalkBoxService::Dialogue::Ask, me ? actors::TalkPersonOf(*me, 1) : seams::TTalkPerson{},
          base::Big5Text("要選擇玩那個小遊戲呢"),
          base::Big5Text("拳擊機\r拉霸機\r轉蛋機\r拼拼樂\r翻翻樂\r夾娃娃機\r爆擊石拉霸機"),
          [this](int32_t choice) { StartTvGame(choice); }, nullptr);
    } else if (Send)
      Send(net::UtensilClick{static_cast<uint8_t>(id), kTelevision, static_cast<uint8_t>(tv)}.Encode());
  }
  if (item == kIceBox) {
    if (TZK_IceBoxForm* box = IceBoxForm()) {
      box->UtensilId = id;
      box->Show();
    }
    return;
  }
  if (const gamedb::TFItem* items = owner_.Items(); items && items->LevelIfType111(item) != 0) {
    if (TVX_VendingmachineForm* vending = VendingmachineForm()) {
      vending->Show();
      vending->UtensilId = id;
    }
  }
  if (item == kCarCase) {
    // The window learns its utensil here but isn't shown: OpenCarCase shows it when the server's
    // 62/51 arrives.
    if (TUseCarCaseForm* carCase = UseCarCaseForm()) carCase->UtensilId = id;
    word(51, id);
  }
  if (item == kDisplayPlatform) {
    // As with the car case, the window waits for the server: OpenPlatform shows it, and only if
    // there is a car case in the house.
    if (TUseApronForm* apron = UseApronForm()) apron->UtensilId = id;
    word(55, id);
  }
  if (item == kFishTank && Send) Send(net::UtensilSignal{net::MsgUtensil, 56}.Encode());
  if (item == kBarrel) crafting::OpenBrewing(id);
  if (item == kPiggyBank) shops::OpenPiggyBank(id);
  if (const gamedb::TFItem* items = owner_.Items(); items && items->LevelIfType112(item) != 0) {
    // The bath sends its request and offers nothing more.
    if (IsOwner()) UseBath(id);
    return;
  }
  if (item == kPianoItem) {
    // Without room for its seat the use ends here, with no making window.
    if (TPianoForm* piano = PianoForm(); piano && !piano->HasSeatRoom(item, id, 3, 2))
      return Notice("沒有足夠座位空間", 1500);
    SitAtPiano(*u);
  }
  if (item == kMusicCentreItem && IsOwner())
    if (TMusicCenter* centre = MusicCenter()) centre->Show();
  seams::MainForm& screen = base::Service<seams::MainForm>();
  if (IsOwner() && item == kTelevision) OpenOfficialSite();
  if (IsOwner() && item == kSecondTelevision) screen.ShowWindow("TQK_Top100Form");
  if (item == kGlobe) screen.ShowWindow("TGlobaForm");
  if (item == kBagUtensil && IsOwner()) word(62, id);
  if (item == kSkyViewer) {
    // Unattended play runs in short memory, where the sky is not loaded.
    if (screen.MemoryMode() == kSkyViewerShortMemory) return Notice("掛機模式下，無法顯示", 1000);
    // The star book two layers up on the next cell: the next column when
    // turned, the next row otherwise.
    const RecFurniture* r = grid->Record(id);
    // The cells looked at below are reckoned from the record, so without one there is nothing to
    // look for. For a piece at 4,6,0 they are 5,6,2 when turned and 4,7,2 otherwise.
    if (!r) return;
    const RecFurnitureCell up = r->Turned() ? RecFurnitureCell{r->X() + 1, r->Y(), r->Z() + 2}
                                            : RecFurnitureCell{r->X(), r->Y() + 1, r->Z() + 2};
    const uint8_t o = grid->FurnitureAtPoint(up, r->Zone());
    // The range test guards the array access that follows; an empty cell doesn't open the star
    // book.
    if (o >= 1 && o <= kMaxFurniture && grid->Records[o].ItemId() == kStarBook) events::StarBookFromUtensil();
  }
  // True means that the recipes were already shown there, and returning keeps them from being
  // shown a second time.
  if (OpenStorageOrBoard(*u)) return;
  if ((item == kUtensilUseHourglassA || item == kUtensilUseHourglassB) && IsOwner()) {
    crafting::HideMakingWindows();
    // Noted before the question is put, so that the id is in place when the player agrees and
    // UseHourglass runs.
    HourglassUtensil = static_cast<uint8_t>(id);
    widgets::TalkBoxes().AskModal(
        base::Big5Text("是否要使用沙漏減少製作的時間？"), [this] { owner_.Jobs.UseHourglass(); }, [] {});
  }
  // Every utensil that gets here offers what is made at it.
  crafting::ShowMakingRecipes(item);
}

// The pieces with windows of their own: the blackboard for everyone, the
// cupboard; the computer, the bookcase, the book desk, the doorplate and the
// bed for the owner. The making window follows them as for every utensil.
bool TUtensilManage::OpenStorageOrBoard(const TGdUtensil& u) {
  const uint16_t item = static_cast<uint16_t>(u.ItemId);
  seams::MainForm& screen = base::Service<seams::MainForm>();
  if (item == kBlackboardItem) {
    const gamedb::TFItem* items = owner_.Items();
    // A blackboard without a level has no board window and is treated like an ordinary utensil.
    if (!items || items->LevelIfId39073(item) == 0) return false;
    screen.ShowWindow("VX_BlackBoardForm");
    net::SendBlackboardOwner(HouseOwnerId);
  } else if (CupboardSize(item) != 0) {
    if (TVX_UseCupboardForm* cupboard = UseCupboardForm()) {
      // Capacity and utensil are set before Show, as the window has to know how many cells it
      // offers.
      cupboard->Capacity = CupboardSize(item);
      cupboard->UtensilId = static_cast<uint16_t>(NthUtensilOfKind(item, 1));
      cupboard->Show();
    }
  } else if (!IsOwner()) {
    return false;
  } else if (item == kComputerItem) {
    screen.ShowWindow("VX_ComputerForm");
  } else if (item == kBookcaseItem || item == kBookDeskItem) {
    screen.ShowWindow(item == kBookcaseItem ? "TVX_UseBookCaseForm" : "TVX_UseBookDeskForm");
  } else if (item == kDoorplateItem) {
    screen.ShowWindow("VX_doorplateInPutForm");
  } else if (BedPlaces(item) != 0) {
    // Nothing else opens the bed window: the owner's use of his bed does.
    if (TVX_UseBedForm* bed = UseBedForm()) {
      bed->UtensilId = u.UtensilId;
      bed->Show();
    }
  } else {
    return false;
  }
  crafting::ShowMakingRecipes(item);
  return true;
}

// Refuses the bath while a stall is open, a vehicle is in use or something is being made, and
// otherwise asks the server for it. Nothing is changed here to show the player bathing.
void TUtensilManage::UseBath(uint16_t utensilId) {
  player::TPlayer* me = owner_.Player();
  if (!me) return;
  if (me->StallOpen()) return Notice("擺攤中，無法洗澡", 2000);
  if (me->UsingVehicle()) return Notice("使用交通工具中，無法洗澡", 1500);
  // A job counts against the bath only if no partner is at work: with a WorkingPartnerId set the
  // player himself is free.
  if (owner_.Jobs.FindMakingJob(0) != 0 && me->WorkingPartnerId == 0) return Notice("製作物品中，無法洗澡", 1500);
  // A ridden partner is sent to rest first.
  const uint8_t row = me->Riding != 0 ? me->RiddenPartnerRow() : 0;
  const actors::TFollowNpc* ridden = row != 0 ? me->PartnerFollower(row) : nullptr;
  if (player::KP_PetStatusForm* bar = player::PetStatusForm(); bar && ridden) {
    // The command goes by the row and team slot held in the form, so both are set first. This
    // comes before the bath request, so the partner's rest is asked for ahead of it.
    bar->PartnerRow = row;
    bar->TeamSlot = ridden->PartnerNo;
    bar->PartnerCommand(1);
  }
  if (Send) Send(net::UtensilRequest{55, HouseOwnerId, utensilId}.Encode());
}

// Failures go to the log alone; the player sees no notice when there is no address or the page
// doesn't open.
void TUtensilManage::OpenOfficialSite() {
  // Only an address set for the program is opened: never one of the server's.
  const std::string site = base::Service<seams::Hud>().OfficialSite();
  if (site.empty()) return platform::LogInfo(std::string(kTelevisionTitle) + ": no address set");
  if (!platform::OpenWebPage(site)) platform::LogInfo("official site not opened: no browser started");
}

// Asks for the 50 coin and sends the request on consent. With 49 gold the question isn't put at
// all; exactly 50 is enough.
void TUtensilManage::AskCoin() {
  constexpr int32_t kCoin = 50;
  const player::TPlayer* me = owner_.Player();
  if (!me || me->Gold < kCoin) return Notice("你的金錢不足", 2000);
  widgets::TalkBoxes().AskTimed(
      base::Big5Text("請投50元"), 5000, 0,
      [this] {
        // The player and his gold are read again, since either may have changed while the question
        // stood open.
        const player::TPlayer* payer = owner_.Player();
        if (!payer || payer->Gold < kCoin) return Notice("你的金錢不足", 2000);
        // The payload is kept in a member as well as sent, so it outlives this callback.
        CoinRequest = net::CoinMachineRequest{HouseOwnerId, 0}.Payload();
        net::SendCoinRequest(CoinRequest);
      },
      [] {}, nullptr);
}

// Asks the owner's question about the gate. Nothing changes on consent but the request;
// HouseOpenState follows when RevHouseOpenState hears from the server.
void TUtensilManage::AskGate() {
  // Open (0) asks to close with 65/4, closed (1) to open with 65/3.
  const bool open = HouseOpenState == 0;
  const char* question = open ? "目前為#R#B開放參觀/#R/#B, 要設定為#R#B禁止進入/#R/#B嗎? "
                              : "目前為#R#B禁止進入/#R/#B, 要設定為#R#B開放參觀/#R/#B嗎? ";
  widgets::TalkBoxes().AskModal(
      base::Big5Text(question),
      [this, sub = static_cast<uint8_t>(open ? 4 : 3)] {
        const TGdUtensil* u = Utensil(SelectedSlot);
        if (Send && u) Send(net::CampWord{net::MsgCamp, sub, u->UtensilId}.Encode());
      },
      [] {});
}

// Sends the chosen game to the server. A choice without a service code, a missing grid or a
// selected piece that is gone gives false, and nothing is sent.
bool TUtensilManage::StartTvGame(int32_t choice) {
  const std::optional<uint8_t> code = net::TvServiceCode(choice);
  TWY_FurnitureMng* grid = owner_.Furniture();
  const TGdUtensil* u = Utensil(SelectedSlot);
  if (!code || !grid || !u) return false;
  // Searched again, in the same order as in UseUtensil, since the furniture may have been moved
  // while the choice stood open.
  int32_t tv = grid->FindFurnitureNear(u->UtensilId, kTelevision, 2);
  if (tv == 0) tv = grid->FindFurnitureNear(u->UtensilId, kSecondTelevision, 2);
  platform::GetClock().Sleep(50);
  if (Send)
    Send(net::TvService{static_cast<uint8_t>(u->UtensilId), kTelevision, static_cast<uint8_t>(tv), *code}.Encode());
  return true;
}

}  // namespace housing
