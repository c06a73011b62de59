/*
 * Applies the server's group 31 messages to the player's table of lodged partners and to the
 * partners he carries. RegisterInnMessages binds the message numbers to the manager's methods and
 * to the inn windows. A move checks its slot and row, fetches the player, lets the free functions
 * StorePartner and TakePartner copy the fields, recalculates the stats of a partner it has filled,
 * and then refreshes the inn window. The table itself belongs to the player, so without a player
 * the moves change nothing. The manager holds only Snapshot, which TakeSnapshot has to fill before
 * message 11 can draw on it, and CurrentRow.
 */
#include "housing/inns/inn_manage.h"

#include <string>

#include "actors/persons/follow_npc.h"
#include "base/fault.h"
#include "gamedb/game_tables.h"
#include "housing/housing_owner.h"
#include "housing/inns/inn_forms.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/inn_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/partners/fnpc_manage.h"
#include "player/player.h"

namespace housing {
namespace {

using InnManageR = RecStoredPartner;

// The wire carries merit in 32 bits but the record keeps 16, so a larger value is refused instead
// of being cut.
constexpr uint32_t kMaxMerit = 65535;

// The casts to uint8_t keep a byte of 0x80 or more from being sign-extended over the other half.
// Bytes 0x34 0x12 give 0x1234. The caller has to make sure that at + 1 lies inside the string.
uint16_t Le16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}
uint32_t Le32(const std::string& s, size_t at) { return Le16(s, at) | static_cast<uint32_t>(Le16(s, at + 2)) << 16; }

// One 31/6 record into its slot: the wire's order of values, the name cut to
// 10 bytes; the training stays.
void FillFromWire(TStoredPartnerBytes& bytes, const net::LodgedPartners::Record& w) {
  // The fixed offsets need a Head of at least 34 bytes and a Tail of at least 67; nothing here
  // checks the lengths.
  const std::string& h = w.Head;
  const uint32_t merit = Le32(h, 30);
  // Thrown before the first write, so a refused record leaves its slot as it was.
  if (merit > kMaxMerit) throw RangeFault("lodged partner merit " + std::to_string(merit) + " above 65535");
  InnManageR r(bytes);
  r.SetU16(InnManageR::kNpcId, Le16(h, 0));
  r.SetU32(InnManageR::kExp, Le32(h, 2));
  r.SetByte(InnManageR::kLevel, static_cast<uint8_t>(h[6]));
  r.SetU16(InnManageR::kHp, Le16(h, 7));
  r.SetU16(InnManageR::kSp, Le16(h, 9));
  r.SetU16(InnManageR::kInt, Le16(h, 11));
  r.SetU16(InnManageR::kStr, Le16(h, 13));
  r.SetU16(InnManageR::kCon, Le16(h, 15));
  r.SetU16(InnManageR::kAgi, Le16(h, 17));
  r.SetU16(InnManageR::kWis, Le16(h, 19));
  r.SetByte(InnManageR::kValueB, static_cast<uint8_t>(h[21]));
  r.SetByte(InnManageR::kFriendliness, static_cast<uint8_t>(h[22]));
  r.SetByte(InnManageR::kLodgeable, static_cast<uint8_t>(h[23]));
  r.SetU16(InnManageR::kValueA, Le16(h, 24));
  r.SetByte(InnManageR::kLives, static_cast<uint8_t>(h[26]));
  r.SetByte(InnManageR::kMeritRank, static_cast<uint8_t>(h[27]));
  r.SetU16(InnManageR::kPow, Le16(h, 28));
  r.SetU16(InnManageR::kMeritPoints, static_cast<uint16_t>(merit));
  r.SetName(w.Name);
  const std::string& t = w.Tail;
  // Entry 0 of the skill table is skipped: wire bytes 0..29 land at kSkills + 5..34, five for each
  // of skills 1 to 6. They are copied raw, so the wire and the record must agree on the layout of
  // a skill.
  for (size_t k = 0; k < 6 * 5; ++k) r.SetByte(InnManageR::kSkills + 5 + k, static_cast<uint8_t>(t[k]));
  // Both equipment tables also count from 1. The six main items are read from Tail offsets 30 to
  // 40 and the twelve extra ones from 42 to 64, which leaves byte 66 for the last value.
  for (size_t k = 1; k <= 6; ++k) r.SetU16(InnManageR::kEquip + 2 * k, Le16(t, 30 + 2 * (k - 1)));
  for (size_t k = 1; k <= 12; ++k) r.SetU16(InnManageR::kExtraEquip + 2 * k, Le16(t, 42 + 2 * (k - 1)));
  r.SetByte(InnManageR::kValueC, static_cast<uint8_t>(t[66]));
}

}  // namespace

player::TPlayer* TINNManage::Player() const { return owner_.Player(); }

// An index of 0 from the table means not found. Id 0 marks an empty slot or row and is never
// known; without loaded tables no id is.
bool TINNManage::KnownNpc(uint32_t npcId) const {
  const gamedb::TGameTables* tables = owner_.Tables();
  return tables && npcId != 0 && npcId <= 0xFFFF && tables->Npc.IndexOf(static_cast<int32_t>(npcId)) != 0;
}

actors::TFollowNpc* TINNManage::CarriedPartner(player::TPlayer& me, uint8_t row) const {
  actors::TFollowNpc* f = row >= 1 ? me.PartnerFollower(row) : nullptr;
  // A negative id becomes a number far above 0xFFFF in the cast, so KnownNpc turns it down as
  // well.
  return f && f->Id != 0 && KnownNpc(static_cast<uint32_t>(f->Id)) ? f : nullptr;
}

void TINNManage::Checked(uint8_t slot, uint8_t row) const {
  // The tables have kInnSlots + 1 entries, so 10 is the last valid index. Zero passes here, and
  // callers for which row 0 has no meaning test it themselves.
  if (slot > kInnSlots || row > kInnSlots)
    throw RangeFault("inn slot " + std::to_string(slot) + " or partner row " + std::to_string(row) + " above 10");
}

void TINNManage::Recalc(actors::TFollowNpc& partner) const { player::TFNpcManage::RecalcPartnerStats(partner); }

void TINNManage::Refresh() const {
  if (TWy_InnForm* form = InnForm(); form && form->Visible) form->RefreshPartnerLists();
}

void TINNManage::StorePartner(uint8_t slot, uint8_t row) {
  Checked(slot, row);
  player::TPlayer* me = Player();
  if (!me) return;
  // Only a copy is made: the carried partner stays in its row. The false lets the row's training
  // count go into the slot too.
  if (const actors::TFollowNpc* f = CarriedPartner(*me, row))
    housing::StorePartner(*me, row, *f, me->InnPartners[slot], false);
  Refresh();
}

void TINNManage::ClearSlot(uint8_t slot) {
  Checked(slot, 0);
  // Zeroing the id is enough to empty the slot, since KnownNpc refuses 0; the other bytes stay
  // until the next store.
  if (player::TPlayer* me = Player()) InnManageR(me->InnPartners[slot]).SetU16(InnManageR::kNpcId, 0);
  Refresh();
}

void TINNManage::TakePartner(uint8_t slot, uint8_t row) {
  Checked(slot, row);
  player::TPlayer* me = Player();
  if (!me) return;
  actors::TFollowNpc* f = row >= 1 ? me->PartnerFollower(row) : nullptr;
  const uint16_t id = InnManageR(me->InnPartners[slot]).NpcId();
  // The follower may be an empty one, as it is only the target; it is the lodged id that must be
  // known. The slot keeps its record, and message 4 is what clears it.
  if (f && KnownNpc(id)) {
    housing::TakePartner(*me, row, *f, me->InnPartners[slot], TTakeFields::All);
    Recalc(*f);
  }
  Refresh();
}

void TINNManage::TakeFromSnapshot(uint8_t slot, uint8_t row) {
  Checked(slot, row);
  player::TPlayer* me = Player();
  actors::TFollowNpc* f = me && row >= 1 ? me->PartnerFollower(row) : nullptr;
  if (f) {
    // Reads the saved copy, so changes made to InnPartners since TakeSnapshot do not show here.
    housing::TakePartner(*me, row, *f, Snapshot[slot], TTakeFields::AllButTraining);
    Recalc(*f);
  }
  Refresh();
}

// Row comes first here, unlike in the other moves, though Checked still takes the slot first.
void TINNManage::SwapPartner(uint8_t row, uint8_t slot) {
  Checked(slot, row);
  player::TPlayer* me = Player();
  if (!me || row == 0 || slot == 0) return Refresh();
  actors::TFollowNpc* f = CarriedPartner(*me, row);
  TStoredPartnerBytes& lodged = me->InnPartners[slot];
  if (!f || !KnownNpc(InnManageR(lodged).NpcId())) return Refresh();
  // The store below overwrites the slot, so its old record is saved first; otherwise the partner
  // would get its own data back.
  const TStoredPartnerBytes saved = lodged;
  // With true here and SwapTaken below, the slot's training byte and the owner's training count
  // both stay where they are.
  housing::StorePartner(*me, row, *f, lodged, true);
  housing::TakePartner(*me, row, *f, saved, TTakeFields::SwapTaken);
  Recalc(*f);
  Refresh();
}

void TINNManage::ClearAll() {
  if (player::TPlayer* me = Player())
    for (TStoredPartnerBytes& r : me->InnPartners) r.fill(0);
}

void TINNManage::TakeSnapshot() {
  if (player::TPlayer* me = Player()) Snapshot = me->InnPartners;
}

void TINNManage::RevInitINNFNpc(const net::BodyReader& body) {
  player::TPlayer* me = Player();
  if (!me) return;
  // Decoded outside the try, so a failure of the decoder itself goes to the caller and is not
  // logged here.
  const net::LodgedPartners list = net::LodgedPartners::Decode(body);
  try {
    for (const net::LodgedPartners::Record& r : list.Records) {
      if (r.Entry > kInnSlots) throw RangeFault("lodged partner slot " + std::to_string(r.Entry));
      FillFromWire(me->InnPartners[r.Entry], r);
    }
    // Tested after the loop so that the records decoded before the bad one are already in their
    // slots.
    if (list.Bad) throw RangeFault("lodged partner record cut or its slot above 10");
  } catch (const std::exception& e) {
    platform::LogError(std::string(e.what()) + " In <procedure TINNManage.RevInitINNFNpc>");
  }
}

void RegisterInnMessages(net::TFConnect& connect, THousing& house) {
  // The handlers capture this reference, so the house must outlive their registration.
  TINNManage& inn = house.Inn;
  using net::MsgInn;
  connect.RegisterReceiver(MsgInn, 1, [](const net::BodyReader& body) { InnAnswer(net::InnAnswer::Decode(body)); });
  connect.RegisterReceiver(MsgInn, 2,
                           [](const net::BodyReader& body) { InnPriceAsked(net::InnRestPrice::Decode(body)); });
  connect.RegisterReceiver(MsgInn, 3, [&inn](const net::BodyReader& body) {
    const net::InnPair p = net::InnPair::Decode(body);
    // First is the slot and Second the row, as in messages 5 and 11: the pair 2, 5 stores row 5
    // into slot 2.
    inn.StorePartner(p.First, p.Second);
  });
  connect.RegisterReceiver(
      MsgInn, 4, [&inn](const net::BodyReader& body) { inn.ClearSlot(net::InnEntryCleared::Decode(body).Entry); });
  connect.RegisterReceiver(MsgInn, 5, [&inn](const net::BodyReader& body) {
    const net::InnPair p = net::InnPair::Decode(body);
    inn.TakePartner(p.First, p.Second);
  });
  connect.RegisterReceiver(MsgInn, 6, [&inn](const net::BodyReader& body) { inn.RevInitINNFNpc(body); });
  connect.RegisterReceiver(MsgInn, 7, [](const net::BodyReader&) {
    if (TWy_InnForm* form = InnForm()) form->Show();
  });
  connect.RegisterReceiver(MsgInn, 8, [&inn](const net::BodyReader&) {
    if (TINNFNpcForm* form = InnFNpcForm()) form->TakeBlink = 0;
    inn.CurrentRow = 0;
  });
  connect.RegisterReceiver(MsgInn, 9, [](const net::BodyReader&) {
    if (TINNFNpcForm* form = InnFNpcForm()) form->StoreBlink = 0;
  });
  connect.RegisterReceiver(MsgInn, 11, [&inn](const net::BodyReader& body) {
    const net::InnPair p = net::InnPair::Decode(body);
    inn.TakeFromSnapshot(p.First, p.Second);
  });
  connect.RegisterReceiver(MsgInn, 12, [&inn](const net::BodyReader&) {
    inn.CurrentRow = 0;
    if (TWy_InnForm* form = InnForm()) {
      form->RequestPending = 0;
      // Called directly and not through Refresh, so the lists are rebuilt even while the window is
      // hidden.
      form->RefreshPartnerLists();
    }
  });
  connect.RegisterReceiver(MsgInn, 15, [&inn](const net::BodyReader& body) {
    const net::InnPair p = net::InnPair::Decode(body);
    // This pair is the other way round: 2, 5 exchanges row 2 with slot 5.
    inn.SwapPartner(p.First, p.Second);
  });
}

}  // namespace housing
