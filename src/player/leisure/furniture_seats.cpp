// Using furniture and sport equipment, seats on furniture, the NPC rest and
// the partner's affection scene.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/table_files/table_format.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/items/item_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/leisure/furniture_seats.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/events.h"
#include "seams/housing.h"
#include "seams/housing_goods.h"
#include "seams/housing_leisure.h"
#include "seams/housing_utensils.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "world/world_objects.h"

namespace player {
namespace {

namespace ItemOff = gamedb::ItemOffset;

constexpr uint8_t kEndUseSub = 72, kSeatAskSub = 55;
constexpr uint8_t kSofaType = 108, kRestType = 117;
constexpr uint16_t kBed = 39046, kLowBed = 39116, kSwappedBed = 39060, kPiano = 39110;
constexpr uint16_t kPartnerTraining = 39105, kPlayerTraining = 39100;
constexpr uint8_t kLie = 46, kSeatPose = 66, kTrainLimit = 99;
// The clock counts in days, so 190000 ms is divided by the 86400000 ms of a day: 190 seconds,
// about 0.0022.
constexpr double kNpcRestDays = 190000.0 / 86400000.0;
constexpr int32_t kLastUtensil = 130;
constexpr uint8_t kSpecialFloorAction = 13;
// The special floor's three spots of each house kind.
struct TSpecialFloor {
  uint16_t Scene;
  std::array<TPoint, 3> Points;
};
// Rows are found by house kind less one: kind 1 is scene 10081 and kind 2 is scene 10083.
constexpr std::array<TSpecialFloor, 2> kSpecialFloorSpots{{
    {10081, {{{622, 575}, {702, 605}, {542, 615}}}},
    {10083, {{{422, 595}, {502, 635}, {372, 635}}}},
}};

TPlayer* FurnitureSeatsLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}
// Compares addresses, not ids; without a local player it is false for everyone.
bool FurnitureSeatsIsLocal(const actors::THuman& h) { return FurnitureSeatsLocal() == &h; }
using widgets::Notice;
void Send(uint8_t sub) { net::FConnect().SendMsg(net::MsgItem, sub, 0); }

// A missing or short item record reads as 0, so the type and level tests on it simply fail to
// match.
uint8_t ItemByte(uint16_t id, std::size_t at) {
  const std::span<const uint8_t> r = actors::SpriteWorld().ItemRecord(id);
  return at < r.size() ? r[at] : 0;
}

struct TUtensil {
  uint16_t ItemId = 0;
  int32_t X = 0, Y = 0;
  bool Odd = false;  // the side its picture number's parity picks
};
// Goes from the utensil's id to its slot in the current house and then to the record there. An id
// without a slot in 1..130, or an empty slot, gives nothing, which callers take as not placed.
std::optional<TUtensil> PlacedUtensil(uint16_t utensilId) {
  seams::HousingUtensils& house = base::Service<seams::HousingUtensils>();
  const int32_t slot = house.UtensilSlotOf(utensilId);
  if (slot < 1 || slot > kLastUtensil) return std::nullopt;
  const std::optional<seams::HousingUtensils::UtensilPlace> u = house.Utensil(slot);
  if (!u) return std::nullopt;
  return TUtensil{u->ItemId, u->MapX, u->MapY, (u->PictureNumber & 1) != 0};
}

void FurnitureSeatsPlace(actors::THuman& h, const TUtensil& u, int32_t dx, int32_t dy) {
  h.SetPosition(u.X + dx, u.Y + dy);
}

// The partner row 1..4 whose follower is the main partner, can be ridden and
// has no training block; 0 otherwise.
actors::TFollowNpc* TrainablePartner(TBasePlayer& p) {
  if (p.MainPartnerRow < 1 || p.MainPartnerRow > 4) return nullptr;
  actors::TFollowNpc* f = p.PartnerFollower(p.MainPartnerRow);
  // The row alone is not enough: its follower must also carry the main partner's id, or another
  // partner would be trained.
  if (f == nullptr || static_cast<uint32_t>(f->Id) != p.MainPartnerId) return nullptr;
  const std::span<const uint8_t> npc = actors::SpriteWorld().NpcRecord(f->Id);
  // The ride byte read here is the record's body byte 35, whose word 81 bytes
  // on (116) marks a mercenary; the mount's own ride value is its class byte.
  constexpr std::size_t kRideByte = 35, kBlockWord = kRideByte + 81;
  // Requires 118 bytes, so the word read at 116 and 117 below lies inside the record.
  if (npc.size() < kBlockWord + 2 || npc[kRideByte] == 0) return nullptr;
  // Joining the two bytes with OR tests the word for zero whatever its byte order.
  if ((npc[kBlockWord] | npc[kBlockWord + 1]) != 0) return nullptr;
  return f;
}

// True only for the local player in a house he owns. The training limits are tested only there.
bool AtOwnHome(const TBasePlayer& p) {
  return FurnitureSeatsIsLocal(p) &&
         base::Service<seams::HousingUtensils>().HouseOwnerId() == static_cast<uint32_t>(p.Id);
}

// Riding with a partner (the ride the server started) ends with 15/12 when
// the person trains; the flag goes at once so that the training poses take,
// and the ride figure waits for the server's 15/17. The request names the
// ridden row and its partner, as the team window's dismount does.
void LeaveRiddenPartner(TBasePlayer& p) {
  if (p.RidePartner == 0) return;
  net::SendPartnerSlotId(12, p.RiddenRow, p.PartnerId(p.RiddenRow));
  p.RidePartner = 0;
}

// Seat placements by the seat's item, the side and the mode d: the base
// offset (dx, dy), the mode's (l, h) and the action step g.
struct TSeatOffset {
  int32_t Dx = 0, Dy = 0, L = 0, H = 0, G = 0;
};
// Mode 1 shifts slightly, modes 2..4 move to the other place, and other modes keep the base
// offset. Example: item 39005, odd, mode 3 gives (20, -15) plus (-24, 6), so (-4, -9), and a step
// of 4 that turns action 69 into 73.
TSeatOffset SeatOffset(uint16_t item, bool odd, uint8_t d) {
  TSeatOffset o;
  const bool near = d == 1, far = d >= 2 && d <= 4;
  switch (item) {
    case 39024:
      o.Dx = 0, o.Dy = 15;
      if (near) o.L = odd ? 6 : -6, o.H = -2;
      if (far) o.L = odd ? -20 : 24, o.H = 10, o.G = odd ? 4 : -4;
      break;
    // This seat has no shift for mode 1, so modes 0 and 1 share one place.
    case 39177:
      o.Dx = 25, o.Dy = -10;
      if (far) o.L = odd ? -38 : 32, o.H = odd ? 18 : 15, o.G = odd ? 4 : -4;
      break;
    default:  // 39005, 39022
      o.Dx = odd ? 20 : -20, o.Dy = odd ? -15 : -10;
      if (near) o.L = odd ? 12 : -12, o.H = -8;
      if (far) o.L = odd ? -24 : 24, o.H = 6, o.G = odd ? 4 : -4;
      break;
  }
  return o;
}
// The partner's place depends on the item and side alone; the mode has no part in it.
TPoint PartnerSeat(uint16_t item, bool odd) {
  if (item == 39024) return odd ? TPoint{-30, 30} : TPoint{35, 30};
  if (item == 39177) return odd ? TPoint{-15, 10} : TPoint{15, 10};
  return odd ? TPoint{-10, 2} : TPoint{15, 2};
}
constexpr uint16_t kBathSeat = 39177;
bool IsSeat(uint16_t item) { return item == 39005 || item == 39022 || item == 39024 || item == kBathSeat; }

}  // namespace

// Puts this person on the placed utensil and returns true only when a branch below gave him a
// pose. It serves the local player and others alike, so notices, view moves and messages hang on
// the local test.
bool TBasePlayer::UseFurniture(uint16_t id) {
  TPlayer* me = FurnitureSeatsLocal();
  const bool local = me == this;
  // The old seat is left before the new use is recorded, while SeatUtensil still names it.
  if (local && me->SeatUtensil != 0) me->StandUp();
  // Recorded before the checks. The team and training refusals set it back to 0, while a utensil
  // that is not placed leaves the number standing.
  WorkUtensilNo = id;
  if (id == 0) return false;
  if (TeamState != 0) {
    WorkUtensilNo = 0;
    if (local) Notice("組隊不可使用此傢俱", 2000);
    return false;
  }
  const std::optional<TUtensil> u = PlacedUtensil(id);
  if (!u) return false;
  const uint16_t item = u->ItemId;
  world::TWorld* map = world::CurrentWorld();
  // The two training machines leave the view where it is; other furniture centres it for the local
  // player.
  if (local && item != kPartnerTraining && item != kPlayerTraining && map) map->CenterView(u->X, u->Y);
  const uint8_t type = ItemByte(item, ItemOff::Type), level = ItemByte(item, ItemOff::Level);
  bool used = false;
  // Shared by the beds: places him on the utensil, dy pixels lower, and picks the action by the
  // picture's side.
  const auto lie = [&](int32_t dy, uint8_t oddAction, uint8_t evenAction) {
    FurnitureSeatsPlace(*this, *u, 0, dy);
    SetAction(u->Odd ? oddAction : evenAction);
    StartPose(kLie, 255);
    used = true;
  };
  if (item == kBed) lie(0, 49, 51);
  if (item == kLowBed) lie(10, 49, 51);
  // Takes the same two actions as the other beds with the sides exchanged, so an odd picture uses
  // 51.
  if (item == kSwappedBed) lie(0, 51, 49);
  // Sofas are told apart by the item's level byte: level 2 seats the person alone, level 3 also
  // seats his active partner.
  if (type == kSofaType && level == 2) {
    FurnitureSeatsPlace(*this, *u, u->Odd ? 10 : -9, u->Odd ? 10 : 11);
    SetAction(u->Odd ? 26 : 27);
    StartPose(u->Odd ? 26 : 27, 255);
    used = true;
  }
  if (type == kSofaType && level == 3) {
    const uint8_t code = u->Odd ? 26 : 27;
    FurnitureSeatsPlace(*this, *u, u->Odd ? 18 : -11, u->Odd ? 14 : 6);
    SetAction(code);
    StartPose(code, 255);
    if (actors::THuman* partner = ActivePartner(); partner && SeatFigure) {
      // Assign comes first, so that what it takes over from the partner cannot replace the place,
      // action and pose set after it.
      SeatFigure->Assign(*partner);
      FurnitureSeatsPlace(*SeatFigure, *u, u->Odd ? -6 : 10, u->Odd ? 23 : 15);
      SeatFigure->SetAction(code);
      SeatFigure->StartPose(code, 255);
    }
    used = true;
  }
  if (item == kPiano) {
    FurnitureSeatsPlace(*this, *u, u->Odd ? -45 : 45, 20);
    SetAction(u->Odd ? 23 : 21);
    StartPose(kLie, 255);
    used = true;
  }
  if (item == kPartnerTraining) {
    // Ends a refused use in one place and returns false, so each check can return it directly.
    // With tell set, the local player's refusal also goes to the server.
    const auto refuse = [&](const char* text, bool tell) {
      // Only the local player's own use is ended on the server: another
      // player's refusal here is the client's view of him alone.
      if (tell && local) Send(kEndUseSub);
      if (local) Notice(text, 1000);
      WorkUtensilNo = 0;
      return false;
    };
    if (MainPartnerRow == 0) return refuse("無出戰夥伴可以訓練", true);
    actors::TFollowNpc* partner = TrainablePartner(*this);
    if (partner == nullptr) return refuse("無可以訓練的對象，不可使用運動器材", true);
    // A count of 99 still passes and 100 is refused. TrainablePartner has already limited
    // MainPartnerRow to 1..4, so the index is never 0 here.
    if (AtOwnHome(*this) && PartnerTrainCounts[MainPartnerRow] > kTrainLimit)
      return refuse("出戰對象已達訓練上限，待升級後才可以再行訓練", false);
    if (SeatFigure) {
      SeatFigure->Assign(*partner);
      FurnitureSeatsPlace(*SeatFigure, *u, u->Odd ? 16 : -13, 8);
      SeatFigure->SetAction(u->Odd ? 1 : 7);
      SeatFigure->StartPose(0, 255);
    }
    // The ride ends only after the refusals have passed, so a refused training leaves him mounted.
    LeaveRiddenPartner(*this);
    StartPose(8, 255);
    // He is not moved onto the machine: the partner's figure takes the place there and he only
    // turns towards it.
    FacePoint(u->X, u->Y);
    StartPose(kLie, 255);
    used = true;
  }
  if (item == kPlayerTraining) {
    if (AtOwnHome(*this) && TrainCount > kTrainLimit) {
      WorkUtensilNo = 0;
      // Needs no local test of its own, because AtOwnHome is already false for other players.
      Notice("已達訓練上限，待升級後才可以再行訓練", 1000);
      return false;
    }
    FurnitureSeatsPlace(*this, *u, u->Odd ? 23 : -20, u->Odd ? 27 : 30);
    SetAction(u->Odd ? 19 : 25);
    LeaveRiddenPartner(*this);
    FrameNo = 8;
    StartPose(18, 255);
    used = true;
  }
  // Still false for a placed item that none of the branches handles.
  return used;
}

void TPlayer::RevTraining(std::string_view entries) {
  // The shorter length rules: extra entries are ignored, and a short list leaves the rest of the
  // table as it was.
  const std::size_t n = std::min(entries.size(), TrainingTable.size());
  for (std::size_t i = 0; i < n; ++i) TrainingTable[i] = static_cast<uint8_t>(entries[i]);
}

// Clears the use for any person, but only the local player's call sends 23/72 and stops the
// piano's window.
void TBasePlayer::LeaveFurniture() {
  if (FurnitureSeatsIsLocal(*this)) Send(kEndUseSub);
  WorkUtensilNo = 0;
  if (PlayingPiano) {
    PlayingPiano = false;
    if (FurnitureSeatsIsLocal(*this)) base::Service<seams::HousingLeisure>().StopPiano();
  }
}

// From RevSeat, a is the seat's item, b the utensil's id, c the partner's id and d the mode. The
// old seat is left first, then visibility is set, the utensil is recorded and the human is placed.
// An item or id of 0 stops after the leaving, which is how a human just gets up.
void TPlayer::SitOnUtensil(actors::THuman& human, uint16_t a, uint16_t b, uint32_t c, uint8_t d) {
  const bool local = &human == this;
  // A new seat, or none, ends the bath the human was in.
  human.LeaveBath();
  // Only the local player's own use ends with its 23/72; another player's
  // seat just clears his.
  if (auto* person = AsBasePlayer(&human)) {
    if (local)
      person->LeaveFurniture();
    else
      person->WorkUtensilNo = 0;
  }
  if (a == 0 || b == 0) return;
  if (c != 0) {
    // A leading local player is its own leader (its LeaderId is its id).
    const bool leader = TeamState != 0 && static_cast<uint32_t>(LeaderId) == c;
    if (leader) {
      // Here c names the team's leader. If that is another player, everyone but the local player
      // is hidden; if it is the local player himself, the human is hidden from mode 3 up. This
      // branch never sets Shown back to 1.
      if ((c != static_cast<uint32_t>(Id) && !local) || (c == static_cast<uint32_t>(Id) && d >= 3)) human.Shown = 0;
    } else {
      // Outside that case the mode alone decides: 0..2 show the human, 3 and up hide him.
      human.Shown = d < 3 ? 1 : 0;
    }
  }
  // The local player's number goes to PlayerUtensilInUse first and reaches SeatUtensil only once
  // he really sits on a seat below; another player's goes to SeatUtensil at once.
  if (local)
    PlayerUtensilInUse = b;
  else if (auto* person = AsPlayer(&human))
    person->SeatUtensil = b;
  const std::optional<TUtensil> u = PlacedUtensil(b);
  if (!u) return;
  world::TWorld* map = world::CurrentWorld();
  if (local && map) map->CenterView(u->X, u->Y);
  if (IsSeat(a)) {
    const TSeatOffset o = SeatOffset(a, u->Odd, d);
    human.SetPosition(u->X + o.Dx + o.L, u->Y + o.Dy + o.H);
    // The far modes turn 69 into 73 and 71 into 67, the same actions the partner's figure takes on
    // those sides.
    human.SetAction(static_cast<uint8_t>((u->Odd ? 69 : 71) + o.G));
    // Only the local player's own seat moves his partner beside it.
    if (local && TeamState == 0 && SeatFigure) {
      if (actors::THuman* partner = ActivePartner()) {
        SeatFigure->Assign(*partner);
        const TPoint at = PartnerSeat(a, u->Odd);
        SeatFigure->SetPosition(u->X + at.X, u->Y + at.Y);
        SeatFigure->SetAction(u->Odd ? 73 : 67);
        SeatFigure->StartPose(kSeatPose, 255);
      }
    }
    human.StartPose(kSeatPose, 255);
    human.Seated = 1;
    // The comma keeps both assignments under the if, so BathUtensil changes only for the bath
    // seat.
    if (a == kBathSeat) human.Bathing = 1, human.BathUtensil = b;
    // This is the number that UseFurniture tests before standing him up and that 23/56 reports.
    if (local) SeatUtensil = PlayerUtensilInUse;
  }
  // The affection scene needs the local player on item 39024 in mode 0, a main partner, a control
  // state other than 1, 3 and 4, and two partner values that add up to 100 or more, such as 60 and
  // 40.
  if (local && a == 39024 && d == 0) {
    const uint8_t state = base::Service<seams::MainForm>().ControlState();
    if (state != 1 && state != 3 && state != 4 && MainPartnerId != 0 &&
        PartnerClassStat(MainPartnerId, 4) + PartnerClassStat(MainPartnerId, 3) >= 100) {
      const std::string path = PartnerScenePath(BodyKind, MainPartnerId);
      seams::Events& events = base::Service<seams::Events>();
      // The order matters: the mark is reported only when the movie exists, and the movie plays
      // only when the report succeeds.
      if (events.MovieExists(path) && ReportPartnerMark()) events.PlayMovie(path);
    }
  }
  // This item is not among the seats of IsSeat, so it gets its own place and neither Seated nor
  // SeatUtensil is set here. On an odd picture mode 1 gives (14, 21), modes 2..4 give (-12, 13)
  // and the others (0, 13).
  if (a == 39025) {
    const bool far = d >= 2 && d <= 4, near = d == 1;
    const int32_t lx = u->Odd ? (near ? 14 : far ? -12 : 0) : (near ? -14 : far ? 12 : 0);
    human.SetPosition(u->X + lx, u->Y + 13 + (near ? 8 : 0));
    human.SetAction(u->Odd ? (far ? 13 : 9) : (far ? 11 : 15));
    human.StartPose(8, 255);
  }
}

void TPlayer::StartNpcRest(uint8_t npcIndex) {
  if (NpcRestOn || Fishing || HandGlowOn || ItemStallOpen || PartnerStallOpen || UtensilStallOpen || Riding) return;
  // Resting needs an item of type 117 in main equipment place 6; without it the call ends
  // silently.
  if (ItemByte(MainEquip[6].ItemId, ItemOff::Type) != kRestType) return;
  if (AutoPlay.On) return;
  NpcRestOn = true;
  NpcRestIndex = npcIndex;
  // The wait starts now, so the first click on the NPC comes 190 seconds later and not at once.
  NpcRestTime = platform::GetClock().Now();
  StartPose(16, 255);
  actors::THumManage* m = actors::HumManage();
  // An NPC that is not found only costs the turn towards it; the rest and its message go ahead.
  if (actors::THuman* npc = m ? m->EventNpc(npcIndex) : nullptr) FacePoint(npc->ScreenX, npc->ScreenY);
  net::SendGatherSpot(NpcRestIndex);
}

void TPlayer::EndNpcRest() {
  // Lets callers end the rest at any time: without one, nothing is sent.
  if (!NpcRestOn) return;
  NpcRestOn = false;
  // Zeroed before the send, so the message carries 0 as the end of the rest.
  NpcRestIndex = 0;
  net::SendGatherSpot(NpcRestIndex);
}

void TPlayer::TickNpcRest() {
  // Index 0 means no NPC, so such a rest runs without clicks.
  if (!NpcRestOn || NpcRestIndex == 0) return;
  const double now = platform::GetClock().Now();
  if (now - NpcRestTime < kNpcRestDays) return;
  actors::THumManage* m = actors::HumManage();
  // A found NPC implies a manager, so m needs no second test here.
  if (actors::THuman* npc = m ? m->EventNpc(NpcRestIndex) : nullptr) m->HumanClicked(*npc, 1);
  // Restarts from now even when the NPC was not found, so a long frame gap brings one click and
  // not several.
  NpcRestTime = now;
}

// Body kind 3 with partner 123 gives sty\M123001.sty, and kind 4 puts W in place of M. For other
// kinds the letter is left out.
std::string PartnerScenePath(uint8_t bodyKind, uint32_t partnerId) {
  const char* body = bodyKind == 3 ? "M" : bodyKind == 4 ? "W" : "";
  return std::string("sty\\") + body + std::to_string(partnerId) + "001.sty";
}

void RevFurnitureUse(const net::BodyReader& body) {
  const net::ActorUtensil m = net::ActorUtensil::Decode(body);
  actors::THumManage* people = actors::HumManage();
  TPlayer* me = FurnitureSeatsLocal();
  if (people == nullptr || me == nullptr) return;
  TBasePlayer* person = me;
  if (m.ActorId != static_cast<uint32_t>(me->Id)) {
    const int32_t slot = people->FindPlayerSlot(static_cast<int32_t>(m.ActorId));
    // An actor who is not among the known players ends as null and the message is dropped.
    person = AsBasePlayer(people->Player(slot));
  }
  if (person == nullptr) return;
  person->UseFurniture(m.UtensilId);
  // Looked up again because UseFurniture tells only whether a pose was taken, not which item it
  // was.
  const std::optional<TUtensil> u = PlacedUtensil(m.UtensilId);
  if (u && u->ItemId == kPiano) person->PlayingPiano = true;
}

// The furniture index of the local player's home record and of the placed
// utensils is 1..130; another player's seat never reaches the local player's
// own use or partner seat.
void RevSeat(const net::BodyReader& body) {
  const net::UtensilUse m = net::UtensilUse::Decode(body);
  actors::THumManage* people = actors::HumManage();
  TPlayer* me = FurnitureSeatsLocal();
  if (people == nullptr || me == nullptr) return;
  seams::Housing& house = base::Service<seams::Housing>();
  if (m.ActorId == static_cast<uint32_t>(me->Id)) {
    uint16_t item = 0;
    // Modes from 2 up read the item from the placed utensils, lower ones from the home's furniture
    // record. An item not found in the first case stays 0, so SitOnUtensil only makes him leave
    // his old seat.
    if (m.Mode >= 2) {
      if (const std::optional<TUtensil> u = PlacedUtensil(m.UtensilId)) item = u->ItemId;
    } else if (m.UtensilId >= 1 && m.UtensilId <= kLastUtensil) {
      item = house.FurnitureItem(m.UtensilId);
    } else {
      platform::LogWarning("23/73: furniture index " + std::to_string(m.UtensilId) + " outside 1..130");
      return;
    }
    me->SitOnUtensil(*me, item, m.UtensilId, m.PartnerId, m.Mode);
    return;
  }
  auto* other = AsBasePlayer(people->Player(people->FindPlayerSlot(static_cast<int32_t>(m.ActorId))));
  if (other == nullptr) return;
  const std::optional<TUtensil> u = PlacedUtensil(m.UtensilId);
  // For other players the placed utensils are asked in all modes, and a missing one again passes
  // item 0.
  me->SitOnUtensil(*other, u ? u->ItemId : 0, m.UtensilId, m.PartnerId, m.Mode);
  other->Seated = 1;
  // A follower of this leader sits with him.
  if (me->TeamState == 2 && static_cast<uint32_t>(me->LeaderId) == m.ActorId && me->Riding == 0 &&
      m.PartnerId != m.ActorId)
    net::SendUtensilRequest(
        {kSeatAskSub, base::Service<seams::HousingUtensils>().PendingUtensilRequest().HouseOwnerId, m.UtensilId});
}

void RevSpecialFloorSpot(const net::BodyReader& body) {
  // 23/160 is shared: a body whose action byte is not 13 goes whole to the fish tank.
  if (body.U8(2) != kSpecialFloorAction) return base::Service<seams::HousingLeisure>().FishTankAction(body.Bytes());
  const uint8_t kind = body.U8(3), spot = body.U8(4);
  const uint16_t value = body.U16(5);
  const uint8_t state = body.U8(7);
  const TPlayer* me = FurnitureSeatsLocal();
  // Rooms count one above kinds, so kind 1 applies only in room 2; elsewhere the message has no
  // effect.
  if (me == nullptr || me->RoomByte != kind + 1) return;
  seams::HousingGoods& house = base::Service<seams::HousingGoods>();
  // Set before the checks that follow, so a state of 0 hides the floor even though nothing is
  // placed.
  house.SetSpecialFloorShown(state == 1);
  if (state == 0 || kind == 0 || spot == 0) return;
  // Zeros have already returned above, so the subtractions below cannot wrap. Both rows hold three
  // spots, which is why the first row's size serves for either kind.
  if (kind > kSpecialFloorSpots.size() || spot > kSpecialFloorSpots[0].Points.size()) {
    platform::LogWarning("23/160: special-floor kind " + std::to_string(kind) + " spot " + std::to_string(spot) +
                         " outside the table");
    return;
  }
  const TSpecialFloor& place = kSpecialFloorSpots[kind - 1u];
  // Kind 2 with spot 3 places the value at (372, 635) in scene 10083.
  house.PlaceSpecialFloorSpot(value, place.Points[spot - 1u], place.Scene);
}

void RegisterFurnitureSeatMessages(net::TFConnect& connect) {
  // 23/56: the home's owner and the seat the local player leaves.
  connect.RegisterSender(net::MsgItem, 56, [](const net::SendCall& call) {
    // SeatUtensil is read when the message is sent, so it must still hold the seat at that moment.
    // Without a local player the seat goes out as 0.
    const TPlayer* me = FurnitureSeatsLocal();
    call.Queue(
        net::SeatLeave{base::Service<seams::HousingUtensils>().HouseOwnerId(), me ? me->SeatUtensil : uint16_t{0}}
            .Encode());
  });
  connect.RegisterReceiver(net::MsgItem, 73, RevSeat);
  connect.RegisterReceiver(net::MsgItem, 75, RevFurnitureUse);
  connect.RegisterReceiver(net::MsgItem, 160, RevSpecialFloorSpot);
}

}  // namespace player
