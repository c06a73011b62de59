/*
 * Applies the partner messages to the players' partner rows. A handler decodes the body, finds the
 * person the id names, writes that person's row and then refreshes the windows that show partners.
 * The local player's rows get the full values, equipment and recalculated maxima, while other
 * players mostly get what is visible: NPC, kind, name, ride and look. The order inside a handler
 * matters, since the NPC must be in its row before values go in, and the maxima are computed after
 * level and equipment. Malformed rows and bodies throw RangeFault; the two login-style list
 * handlers catch it and keep the rows already written.
 */
#include "player/partners/fnpc_manage.h"

#include <algorithm>
#include <array>
#include <string>

#include "actors/dress/worn_equip.h"
#include "actors/messages/message_persons.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "net/message_groups.h"
#include "net/messages/partners/partner_list_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/partners/partner_recall.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/community_team.h"
#include "seams/fight.h"
#include "seams/fight_autoplay.h"
#include "seams/housing_goods.h"
#include "seams/hud.h"
#include "seams/shell.h"

namespace player {
namespace {

namespace NpcOff = gamedb::NpcOffset;

constexpr int32_t kNameBytes = 17;
constexpr uint8_t kLastClass = 17;
constexpr uint16_t kStandardExtraItem = 19014;
// The extra slot that decides whether the standard extra item is needed: it goes on only while
// this slot is empty.
constexpr uint8_t kExtraSlotOfKind18 = 12;
// Slots 0..11 are tried in turn for a special item of kind 17.
constexpr uint8_t kFirstFreeKind17Slot = 0, kLastFreeKind17Slot = 11;
constexpr uint8_t kStartFriendliness = 60;
// Added to the player's SlotCode to form that of the main partner shown beside another player: 5
// becomes 3464.
constexpr int32_t kOtherMainPartnerKey = 3459;
constexpr uint8_t kPetLook = 255;
constexpr uint8_t kPartnerFighter = 4, kPlayerFighter = 1;
constexpr uint8_t kAutoPlayResumeSub = 76;  // 23/76
constexpr int kNoticeChannel = 255;
constexpr int32_t kNpcIndexLimit = 3500;

// The default main items of partner classes 1..17.
constexpr std::array<std::array<uint16_t, 4>, kLastClass + 1> kClassItems{{
    {},
    {21000, 24000, 23003},
    {21080, 23070, 24074},
    {21081, 23070, 24074},
    {21082, 23071, 24075},
    {21083, 23071, 24075},
    {21080, 23070, 24074, 25010},
    {21081, 23070, 24074, 25010},
    {21082, 23071, 24075, 25010},
    {21083, 23071, 24075, 25010},
    {21089, 23073, 24082, 25010},
    {21091, 23074, 24083},
    {21092, 24075},
    {21093, 24074},
    {21095, 24075},
    {21094, 24074},
    {21096, 24074, 25015},
    {21016, 24016, 23004},
}};

// Extra items for single NPCs, on top of the class items; an item id of 0 is an unused place.
struct TSpecialItems {
  uint16_t NpcId;
  std::array<uint16_t, 2> Items;
};
constexpr TSpecialItems kSpecialItems[] = {
    {12002, {19010, 20502}}, {12004, {19011, 10500}}, {12017, {19013, 0}},
    {12015, {19040, 20503}}, {12007, {19041, 20506}},
};

// The NPC's row of Npc.Dat, 0 without the table; an index above 3500 faults.
uint16_t NpcRow(const gamedb::TGameTables* tables, int32_t npcId) {
  if (!tables) return 0;
  const uint16_t row = tables->Npc.IndexOf(npcId);
  if (row > kNpcIndexLimit) throw RangeFault("NPC index " + std::to_string(row) + " above 3500");
  return row;
}

// An equipment record with just the item id; the other fields keep their defaults.
actors::TEquip Item(uint16_t itemId) {
  actors::TEquip e;
  e.ItemId = itemId;
  return e;
}

// Throws instead of returning null, so the handlers can use the result without a check.
actors::THumManage& People() {
  actors::THumManage* m = actors::HumManage();
  if (!m) throw RangeFault("partner message without the actor manager");
  return *m;
}

TPlayer& FnpcManageLocal() { return LocalPlayerOf(People()); }

// The person an id names, as a player-like person: the local player or one
// in the table; none otherwise.
TBasePlayer* PlayerOf(uint32_t id) { return AsBasePlayer(actors::PersonOf(People(), id)); }
// Null for the local player as well, so messages about other players' partners cannot overwrite
// the local player's own rows.
TBasePlayer* OtherPlayerOf(uint32_t id) {
  actors::THumManage& m = People();
  return actors::IsLocalId(m, id) ? nullptr : AsBasePlayer(actors::TablePerson(m, id));
}

bool IsLocal(const TBasePlayer& p) { return &p == &People().LocalPlayer(); }

// Row 1..10 of the player's partners; a row beyond them stops the handler.
actors::TFollowNpc& Row(TBasePlayer& p, uint8_t row) {
  // Row 0 is turned away here, and rows beyond the last one by the null from FollowerRow.
  actors::TFollowNpc* f = row >= 1 ? p.FollowerRow(row) : nullptr;
  if (!f) throw RangeFault("partner row " + std::to_string(row) + " outside 1..10");
  return *f;
}

// The words go to Stat27..Stat30 and then Stat33, not to five numbers in a row; a[0] is not
// stored.
void SetAttrWords(actors::TFollowNpc& f, const std::array<uint16_t, 6>& a) {
  f.Stat27 = a[1], f.Stat28 = a[2], f.Stat29 = a[3], f.Stat30 = a[4], f.Stat33 = a[5];
}

void SetSkills(actors::TFollowNpc& f, const std::array<net::PartnerSkillBlock, 6>& skills) {
  // The message counts skills from 0, the partner from 1: block 0 goes to Skills[1].
  for (size_t i = 0; i < skills.size(); ++i) f.Skills[i + 1] = {skills[i].Level, skills[i].Value};
}

void SplitSpecialLook(actors::TFollowNpc& f, uint32_t npcId, uint32_t pattern) {
  // The range check comes before the cast, which would otherwise fold a large id onto a small one:
  // 65537 would become 1. Ids without a partner index have no special look and are left alone.
  if (npcId > 0xFFFF || gamedb::PartnerIndexOf(static_cast<uint16_t>(npcId)) == 0) return;
  actors::SeparatePetPatt(f.LookPattern, static_cast<int32_t>(pattern), kPetLook, 1);
}

void RefreshInn() { base::Service<seams::HousingGoods>().RefreshInnPartnerLists(); }

// One record of 15/8 into the local player's row.
void FillListedRow(TPlayer& me, const net::PartnerListRecord& r) {
  actors::TFollowNpc& f = Row(me, r.Row);
  // The NPC goes into the row first, because ResetPartnerExtras below looks the record up by f.Id.
  me.SetPartnerRow(r.Row, r.NpcId);
  base::Service<seams::Hud>().ShowOfficer(r.NpcId, 0);
  // Must run before the values are written: it zeroes PartnerValue2, which the record then sets.
  TFNpcManage::ResetPartnerExtras(f);
  f.Attr36 = static_cast<int32_t>(r.Exp);
  f.Level = r.Level;
  f.Hp = r.Hp, f.Sp = r.Sp;
  SetAttrWords(f, r.Attrs);
  f.PartnerValue1 = r.Value1, f.Friendliness = r.Friendliness, f.PartnerKind = r.PartnerKind;
  f.PartnerValue2 = r.Value2, f.PartnerValue3 = r.Value3, f.PartnerValue4 = r.Value4;
  f.Lives = r.Lives;
  f.PartnerValue5 = r.Value5;
  f.Name = base::CutForDisplay(r.Name, kNameBytes);
  SetSkills(f, r.Skills);
  for (const net::EquipRecord& e : r.Main)
    if (e.ItemId != 0) f.PutOnEquip(actors::EquipFromRecord(e), false);
  for (size_t k = 0; k < r.Extra.size(); ++k) {
    if (r.Extra[k].ItemId == 0) continue;
    const actors::TEquip e = actors::EquipFromRecord(r.Extra[k]);
    const size_t record = k + 1;  // records 7..11 go to their slot
    // Records 7..11 are indexes 6..10 and carry their slot in ExtraSlots; for the other records
    // PutOnExtraEquip gets no slot.
    if (record >= 7 && record <= 11) {
      f.PutOnExtraEquipAt(e, r.ExtraSlots[k], false);
    } else {
      f.PutOnExtraEquip(e, false);
    }
  }
  f.PartnerValue8 = r.Value8, f.PartnerValue6 = r.Value6, f.PartnerValue7 = r.Value7;
  // Last, once level, attributes and equipment are in place. It does not assign Hp or Sp itself,
  // so the values from the record are not replaced by the maxima here.
  TFNpcManage::RecalcPartnerStats(f);
}

// 15/4 and 15/7 share the person's row write.
void ShowOthersPartner(TBasePlayer& p, uint8_t row, uint32_t npcId, uint8_t ride, uint8_t kind,
                       const std::string& name) {
  // The row must hold the NPC before Row hands it out for the kind and the name.
  p.SetPartnerRow(row, npcId);
  if (ride == 1) p.MountPartner(npcId);
  actors::TFollowNpc& f = Row(p, row);
  f.PartnerKind = kind;
  // An empty name in the message leaves the row's name as it is.
  if (!name.empty()) p.SetPartnerName(row, name);
}

}  // namespace

// ---- helpers

void TFNpcManage::ResetPartnerExtras(actors::TFollowNpc& f) {
  const gamedb::TGameTables* tables = actors::Tables();
  const uint16_t row = NpcRow(tables, f.Id);
  // 0 when the tables or the NPC's record are missing.
  f.Element = row != 0 ? tables->Npc.Rows().U8(row, NpcOff::Element) : 0;
  // Only these four values are cleared; the other partner values keep what they had until the
  // caller sets them.
  f.PartnerValue2 = 0, f.PartnerValue9 = 0, f.PartnerValue10 = 0, f.PartnerValue11 = 0;
}

// Expects f.Id to be set already, as the starting attributes and skills come from that NPC's
// record. Without a record those keep their old values, while level, friendliness and main
// equipment are still reset. The maxima are not computed here.
void TFNpcManage::InitNewPartner(actors::TFollowNpc& f) {
  const gamedb::TGameTables* tables = actors::Tables();
  const uint16_t row = NpcRow(tables, f.Id);
  f.Level = 1;
  f.Attr36 = tables ? tables->Calculator.ExpForLevel(1, 0) : 0;
  if (row != 0) {
    const gamedb::TTableFile& rows = tables->Npc.Rows();
    f.Stat27 = rows.U16(row, NpcOff::Word50);
    f.Stat28 = rows.U16(row, NpcOff::Word46);
    f.Stat29 = rows.U16(row, NpcOff::Word48);
    f.Stat30 = rows.U16(row, NpcOff::Word54);
    f.Stat33 = rows.U16(row, NpcOff::Word52);
    // Six words, two bytes apart: skill 3 is read at Skills + 4. A word other than 0 means the
    // partner has the skill, which then starts at level 1.
    for (uint8_t i = 1; i <= 6; ++i)
      f.Skills[i].Level = rows.U16(row, static_cast<uint16_t>(NpcOff::Skills + 2 * (i - 1))) != 0 ? 1 : 0;
  }
  f.PartnerValue1 = 0;
  f.Friendliness = kStartFriendliness;
  for (uint8_t k = 1; k <= 6; ++k) f.MainEquip[k].ItemId = 0;
}

// Sets attributes 41..45 to what GetAttr gives for them and then computes both maxima for the
// current level. Call it after changing level or equipment; a caller that wants a full partner
// copies the maxima into Hp and Sp afterwards.
void TFNpcManage::RecalcPartnerStats(actors::TFollowNpc& f) {
  for (uint8_t code = 41; code <= 45; ++code) f.SetAttr(code, f.GetAttr(code));
  f.RecomputeMaxHp(f.Level);
  f.RecomputeMaxSp(f.Level);
}

// Dresses the partner from three sources in turn: one extra item, the main items of its class, and
// the special items of its NPC id. Does nothing for id 0, an id beyond 16 bits or missing tables.
void TFNpcManage::PutOnDefaultEquip(actors::TFollowNpc& f, uint32_t npcId) {
  const gamedb::TGameTables* tables = actors::Tables();
  if (npcId == 0 || npcId > 0xFFFF || !tables) return;
  const int32_t id = static_cast<int32_t>(npcId);
  const uint16_t row = NpcRow(tables, id);
  const uint8_t partnerClass = tables->Npc.Int136Of(id);
  const uint16_t linked = row != 0 ? tables->Npc.Rows().U16(row, NpcOff::Word120) : 0;
  // An item linked in the NPC record takes precedence. The standard item is the fallback, for
  // partners that have a class and nothing in slot 12 yet.
  if (linked != 0) {
    f.PutOnExtraEquip(Item(tables->Item.FirstItemOfLink(linked)), false);
  } else if (partnerClass != 0 && f.ExtraEquip[kExtraSlotOfKind18].ItemId == 0) {
    f.PutOnExtraEquip(Item(kStandardExtraItem), false);
  }
  // A class outside 1..17 gets no main items. Zeros fill up the shorter lists: class 12 puts on
  // 21092 and 24075 and skips two zeros.
  if (partnerClass >= 1 && partnerClass <= kLastClass)
    for (uint16_t item : kClassItems[partnerClass])
      if (item != 0) f.PutOnEquip(Item(item), false);
  for (const TSpecialItems& special : kSpecialItems) {
    if (special.NpcId != npcId) continue;
    for (uint16_t item : special.Items) {
      if (item == 0) continue;
      // The kind decides how the item is put on; kinds other than 11..18 are not worn.
      const uint8_t kind = tables->Item.KindOf(item);
      if (kind == 17) {
        // Kind 17 takes the first empty slot of 0..11: with 0 and 1 taken it goes to slot 2. The
        // break keeps it from filling the other empty slots too, and with none empty the item is
        // left off.
        for (uint8_t slot = kFirstFreeKind17Slot; slot <= kLastFreeKind17Slot; ++slot)
          if (f.ExtraEquip[slot].ItemId == 0) {
            f.PutOnExtraEquipAt(Item(item), slot, false);
            break;
          }
      } else if ((kind >= 11 && kind <= 16) || kind == 18) {
        f.PutOnExtraEquip(Item(item), false);
      }
    }
  }
}

// ---- received

// The inn manager's current row is written with the row the partner got; the
// handler goes on with that same row.
void TFNpcManage::RevPartnerJoin(const net::BodyReader& body) {
  // Only the owner and the partner are needed at first; the remaining values are decoded further
  // down, once there is a row to hold them.
  const net::PartnerJoin join = net::PartnerJoin::Decode(body);
  TBasePlayer* p = PlayerOf(join.OwnerId);
  if (!p) return;
  const bool local = IsLocal(*p);
  if (local) base::Service<seams::Hud>().ShowOfficer(join.PartnerId, 1);
  const uint8_t row = p->AddPartner(join.PartnerId);
  base::Service<seams::HousingGoods>().SetInnCurrentRow(row);
  // Row 0 means the partner got no place. Of another player's partners, only the one in row 1 is
  // followed up here.
  if (row == 0 || (!local && row != 1)) return;
  actors::TFollowNpc& f = Row(*p, row);
  const net::PartnerJoinValues v = net::PartnerJoinValues::Decode(body);
  f.PartnerKind = v.PartnerKind;
  // The full values are written for the local player; for others the kind above is all that is
  // kept of them.
  if (local) {
    SetAttrWords(f, v.Attrs);
    f.Level = v.Level;
    f.Attr36 = static_cast<int32_t>(v.Exp);
    SetSkills(f, v.Skills);
    f.Friendliness = v.Friendliness;
    f.Lives = v.Lives;
    f.PartnerValue3 = v.Value3, f.PartnerValue5 = v.Value5, f.PartnerValue6 = v.Value6, f.PartnerValue7 = v.Value7;
    // The sent item goes on before the default equipment, and the maxima are computed after both.
    if (v.WornItem != 0) f.PutOnEquip(Item(v.WornItem), true);
    PutOnDefaultEquip(f, join.PartnerId);
    RecalcPartnerStats(f);
    // Needs RecalcPartnerStats to have run, so the new partner starts with full HP and SP for its
    // level.
    f.Hp = f.MaxHp;
    f.Sp = f.MaxSp;
    base::Service<seams::CommunityTeam>().FillPartnerList();
  }
  RefreshInn();
}

void TFNpcManage::RevPartnerLeave(const net::BodyReader& body) {
  const net::IdByteBody leave = net::IdByteBody::Decode(body);
  TPlayer& me = FnpcManageLocal();
  // Name and id are copied before RemovePartner empties the row, because the steps below still
  // need them. They are read from the local player's rows whoever the owner is, and used only when
  // the owner turns out to be local.
  const actors::TFollowNpc* mine = me.PartnerFollower(leave.Value);
  const std::string name = mine ? mine->Name : std::string();
  const uint32_t npcId = mine ? static_cast<uint32_t>(mine->Id) : 0;
  TBasePlayer* p = PlayerOf(leave.Id);
  if (!p) return;
  p->RemovePartner(leave.Value);
  const bool local = IsLocal(*p);
  // Another player's partner matters to the lists only in row 1.
  if (!local && leave.Value != 1) return;
  if (local) {
    base::Service<seams::CommunityTeam>().FillPartnerList();
    // Automatic fighting must not keep a partner that is gone; it is named by NPC id, as the row
    // no longer holds it.
    base::Service<seams::Fight>().ForgetAutoFightPartner(npcId);
    // The parting line appears only during a fight, and only if the row had a name.
    if (!name.empty() && me.FightState != 0)
      base::Service<seams::Chat>().AddTalkLine(me.Id, name + base::Big5Text("離開你了"), kNoticeChannel, 0);
  }
  RefreshInn();
}

// The records are read as the server sends them today: a pattern number
// after each name that is also where the next record's player id is read.
void TFNpcManage::RevMainPartners(const net::BodyReader& body) {
  try {
    for (size_t at = 2; at < body.Size();) {
      const uint32_t id = body.U32(at);
      TBasePlayer* p = OtherPlayerOf(id);
      if (!p) {
        // Nobody in the table has this id, so the reading moves on by four bytes and tries again
        // from there.
        at += 4;
        continue;
      }
      const uint32_t npcId = body.U32(at + 4);
      const uint8_t ride = body.U8(at + 8), kind = body.U8(at + 9), n = body.U8(at + 10);
      const std::string name = body.Text(at + 11, n);
      // Stops at the pattern and not behind it. With a record at byte 2 and a 5-byte name, at
      // becomes 2 + 11 + 5 = 18, where the pattern is read. The next turn reads the same four
      // bytes as an id and, if no player has it, moves on to 22.
      at += 11 + size_t{n};
      // A record cut before its pattern is not applied at all, since the player is changed only
      // below this check.
      if (at + 4 > body.Size()) return;
      const uint32_t pattern = body.U32(at);
      // The previous main partner leaves row 1 before the new one takes it.
      if (p->PartnerFollower(1) && p->PartnerFollower(1)->Present) p->RemovePartner(1);
      ShowOthersPartner(*p, 1, npcId, ride, kind, name);
      if (npcId > 0xFFFF) return;
      p->SetMainPartner(npcId);
      actors::TFollowNpc& shown = Row(*p, 1);
      shown.SlotCode = p->SlotCode + kOtherMainPartnerKey;
      if (actors::TWorldPlayer* cached = actors::CachedPlayer(id); cached && cached->PetPattern != pattern)
        cached->PetPattern = pattern;
      // The look comes with the message, whether the player is cached or not.
      SplitSpecialLook(shown, npcId, pattern);
    }
  } catch (const std::exception&) {
    // a broken list ends here; the players set so far keep their partners
  }
}

void TFNpcManage::RevRidePartner(const net::BodyReader& body) {
  const net::IdValueBody ride = net::IdValueBody::Decode(body);
  TBasePlayer* p = PlayerOf(ride.Id);
  if (!p) return;
  // Serves the local player and others alike.
  p->SetAction(8);
  p->MountPartner(ride.Value);
}

void TFNpcManage::RevDismountPartner(const net::BodyReader& body) {
  if (TBasePlayer* p = PlayerOf(net::IdBody::Decode(body).Id)) p->DismountPartner();
}

void TFNpcManage::RevOtherPartners(const net::BodyReader& body) {
  TBasePlayer* p = OtherPlayerOf(body.U32(2));
  if (!p) return;
  // The player id takes bytes 2..5, then records of 8 + n bytes follow: with a 4-byte name the
  // first one covers 6..17 and the next starts at 18.
  for (size_t at = 6; at < body.Size();) {
    const uint8_t row = body.U8(at);
    // A fault ends the whole message, but the rows written by earlier records stay.
    if (row > 10) throw RangeFault("15/7 partner row " + std::to_string(row) + " above 10");
    const uint32_t npcId = body.U32(at + 1);
    const uint8_t ride = body.U8(at + 5), kind = body.U8(at + 6), n = body.U8(at + 7);
    // Checked before the row is touched, so a cut record changes nothing.
    if (at + 8 + n > body.Size()) throw RangeFault("15/7 record ends past the body");
    ShowOthersPartner(*p, row, npcId, ride, kind, body.Text(at + 8, n));
    at += 8 + size_t{n};
  }
}

void TFNpcManage::RevInitFNpc(const net::BodyReader& body) {
  TPlayer& me = FnpcManageLocal();
  try {
    for (size_t at = 2; at < body.Size();) {
      const net::PartnerListRecord r = net::PartnerListRecord::Decode(body, at);
      if (r.Row > 10) throw RangeFault("15/8 partner row " + std::to_string(r.Row) + " above 10");
      FillListedRow(me, r);
      // The record reports its own length, so the next one starts where this one ends.
      at += r.Bytes();
    }
  } catch (const std::exception& fault) {
    platform::LogWarning(std::string(fault.what()) + " In <procedure TFNpcManage.RevInitFNpc>");
    // Leaves before the plans and the reconnection steps: after a broken list the rows filled so
    // far stay, but automatic play is not resumed and the reconnection is not ended.
    return;
  }
  me.ShowMainPartnerOnly();
  seams::Fight& fight = base::Service<seams::Fight>();
  // Only the per-role plans: the partner blocks find their rows now.
  base::Service<seams::FightAutoPlay>().LoadAutoBattlePlans();
  seams::RoadShell& road = base::Service<seams::RoadShell>();
  // An ordinary login is finished here.
  if (!road.ReconnectRequested()) return;
  // Logged in again by itself: automatic play goes on where it was. The
  // records and the remote controller's remembered slot come back first, so
  // 23/76 names that slot before Start runs. The reconnection is then done.
  fight.TakeAutoBattleRecords(static_cast<uint32_t>(me.Id));
  net::FConnect().SendMsg(net::MsgItem, kAutoPlayResumeSub, 0);
  if (me.Id != 0) fight.ApplyAutoPlaySettings();
  road.EndReconnection();
}

void TFNpcManage::RevPartnerName(const net::BodyReader& body) {
  const net::PartnerNameChange change = net::PartnerNameChange::Decode(body);
  TBasePlayer* p = PlayerOf(change.OwnerId);
  if (!p) return;
  p->SetPartnerName(change.Slot, change.Name);
  const actors::TFollowNpc* f = p->PartnerFollower(change.Slot);
  const uint8_t fight = FnpcManageLocal().FightState;
  // A partner of the local player is not renamed in fight state 4; another player's partner is
  // renamed in any state but 0. The state is the local player's in both cases.
  const bool renameFighter = IsLocal(*p) ? fight != 0 && fight != 4 : fight != 0;
  if (f && renameFighter)
    base::Service<seams::Fight>().RenamePartnerFighter(static_cast<uint32_t>(f->Id), change.OwnerId, f->Name);
}

void TFNpcManage::RevWorldPartnerPattern(const net::BodyReader& body) {
  // Changes only the cached player, not a partner on screen. Sub 32 writes the pet pattern, and
  // sub 33, the other one registered for this handler, the ride pattern.
  const net::IdValueBody v = net::IdValueBody::Decode(body);
  actors::TWorldPlayer* cached = actors::CachedPlayer(v.Id);
  if (!cached) return;
  (body.Sub() == 32 ? cached->PetPattern : cached->RidePattern) = v.Value;
}

void TFNpcManage::RevMainPartner(const net::BodyReader& body) {
  const uint32_t npcId = net::IdBody::Decode(body).Id;
  TPlayer& me = FnpcManageLocal();
  me.SetMainPartner(npcId);
  base::Service<seams::Hud>().StatusPartnerChanged();
  me.ClickedFlag = false;
  // The message brings an id and no pattern, so the look is taken from SpecialPartnerPatterns,
  // which RevPetLook and RevPetPatterns fill.
  const uint8_t row = me.FindPartnerById(npcId);
  const uint8_t kind = npcId <= 0xFFFF ? gamedb::PartnerIndexOf(static_cast<uint16_t>(npcId)) : 0;
  if (row != 0 && kind != 0) SplitSpecialLook(*me.PartnerFollower(row), npcId, me.SpecialPartnerPatterns[kind]);
}

void TFNpcManage::RevOtherMainPartnerOff(const net::BodyReader& body) {
  TBasePlayer* p = OtherPlayerOf(net::IdBody::Decode(body).Id);
  if (!p) return;
  p->SetMainPartner(0);
  // Row 1 is where RevMainPartners puts another player's main partner, so clearing the main
  // partner also has to empty that row.
  if (p->PartnerFollower(1) && p->PartnerFollower(1)->Present) p->RemovePartner(1);
}

void TFNpcManage::RevLineupJoin(const net::BodyReader& body) {
  const uint16_t npcId = net::WordBody::Decode(body).Value;
  TPlayer& me = FnpcManageLocal();
  const uint8_t row = npcId != 0 ? me.FindPartnerById(npcId) : 0;
  if (row == 0) return;
  // Places count from 1 and 0 marks a free one. The place stores the partner's row, not its NPC
  // id: places {3, 0, 5} with row 2 joining become {3, 2, 5}. A full lineup stays as it is.
  const auto free = std::find(me.Lineup.begin() + 1, me.Lineup.end(), 0);
  if (free != me.Lineup.end()) *free = row;
}

void TFNpcManage::RevLineupLeave(const net::BodyReader& body) {
  const uint16_t npcId = net::WordBody::Decode(body).Value;
  TPlayer& me = FnpcManageLocal();
  const uint8_t row = npcId != 0 ? me.FindPartnerById(npcId) : 0;
  if (row == 0) return;
  // The place is emptied without moving the others up: {3, 2, 5} without row 3 becomes {0, 2, 5},
  // and the next partner to join takes that first place.
  const auto place = std::find(me.Lineup.begin() + 1, me.Lineup.end(), row);
  if (place != me.Lineup.end()) *place = 0;
}

void TFNpcManage::RevPetLook(const net::BodyReader& body) {
  const net::PetLook look = net::PetLook::Decode(body);
  const uint8_t kind = look.ItemId <= 0xFFFF ? gamedb::PartnerIndexOf(static_cast<uint16_t>(look.ItemId)) : 0;
  // Only NPCs with a partner index have a pattern to split; for others neither the player nor the
  // cache is changed.
  if (kind == 0) return;
  TBasePlayer* p = PlayerOf(look.HumanId);
  if (p) {
    actors::TFollowNpc& f = Row(*p, look.Row);
    if (IsLocal(*p)) {
      // Remembered by kind, so that RevMainPartner can apply the look when this partner is made
      // the main one later.
      FnpcManageLocal().SpecialPartnerPatterns[kind] = look.Pattern;
      SplitSpecialLook(f, look.ItemId, look.Pattern);
      // The ridden partner is reached through a call of its own, RideFollower, so its look is set
      // in addition to that of the row.
      if (p->RiddenRow == look.Row)
        if (actors::TFollowNpc* ridden = p->RideFollower(false, 0))
          SplitSpecialLook(*ridden, look.ItemId, look.Pattern);
    } else if (static_cast<uint32_t>(f.Id) == look.ItemId) {
      // For another player the look is applied only if the row really holds this NPC, as the rows
      // kept for others need not match the sender's.
      SplitSpecialLook(f, look.ItemId, look.Pattern);
    }
  }
  // The cache is handled apart from the person: a player not in the table can still be cached. The
  // two flags choose the pet pattern, the ride pattern, both or neither.
  if (actors::TWorldPlayer* cached = actors::CachedPlayer(look.HumanId)) {
    if (look.LookA == 1) cached->PetPattern = look.Pattern;
    if (look.LookB == 1) cached->RidePattern = look.Pattern;
  }
}

void TFNpcManage::RevPetPatterns(const net::BodyReader& body) {
  const net::PetPatterns pets = net::PetPatterns::Decode(body);
  // Only the patterns the body holds whole: a cut one would read as 0.
  constexpr std::size_t kHeader = 2, kPattern = 4;
  // A 14-byte body holds (14 - 2) / 4 = 3 whole patterns. The inner min keeps the unsigned
  // subtraction from wrapping when the body is shorter than its header.
  const std::size_t whole = std::min(pets.Patterns.size(), (body.Size() - std::min(body.Size(), kHeader)) / kPattern);
  TPlayer& me = FnpcManageLocal();
  // Kinds count from 1 and patterns from 0, so kind 1 takes Patterns[0]. The pattern is remembered
  // for each kind and applied at once to the rows that hold that kind's NPC.
  for (uint8_t kind = 1; kind <= whole; ++kind) {
    const uint32_t pattern = pets.Patterns[kind - 1u];
    me.SpecialPartnerPatterns[kind] = pattern;
    const uint16_t npcId = gamedb::PartnerIdOfIndex(kind);
    for (int32_t row = 1; row <= kPartnerRows; ++row)
      if (actors::TFollowNpc* f = me.PartnerFollower(row); f && f->Id == npcId) SplitSpecialLook(*f, npcId, pattern);
  }
  // Thrown only after the whole patterns have been applied, so a cut message still counts for the
  // part that arrived.
  if (whole < pets.Patterns.size()) throw RangeFault("23/171 cut after " + std::to_string(whole) + " patterns");
}

void RegisterPetLookMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 170, TFNpcManage::RevPetLook);
  connect.RegisterReceiver(net::MsgItem, 171, TFNpcManage::RevPetPatterns);
}

void RegisterPartnerListMessages(net::TFConnect& connect) {
  using M = TFNpcManage;
  connect.RegisterReceiver(net::MsgPartner, 1, M::RevPartnerJoin);
  connect.RegisterReceiver(net::MsgPartner, 2, M::RevPartnerLeave);
  connect.RegisterReceiver(net::MsgPartner, 4, M::RevMainPartners);
  connect.RegisterReceiver(net::MsgPartner, 5, M::RevRidePartner);
  connect.RegisterReceiver(net::MsgPartner, 6, M::RevDismountPartner);
  connect.RegisterReceiver(net::MsgPartner, 7, M::RevOtherPartners);
  connect.RegisterReceiver(net::MsgPartner, 8, M::RevInitFNpc);
  connect.RegisterReceiver(net::MsgPartner, 9, M::RevPartnerName);
  // One handler serves both and tells them apart by the body's sub number.
  for (int sub : {32, 33}) connect.RegisterReceiver(net::MsgPartner, sub, M::RevWorldPartnerPattern);
  // The fight step runs before the main partner changes; its argument says whether the partner (4)
  // or the player (1) is meant, as for sub 10 below.
  connect.RegisterReceiver(net::MsgPartnerDeploy, 1, [](const net::BodyReader& body) {
    DeployFightStep(kPartnerFighter);
    M::RevMainPartner(body);
  });
  connect.RegisterReceiver(net::MsgPartnerDeploy, 7, M::RevOtherMainPartnerOff);
  connect.RegisterReceiver(net::MsgPartnerDeploy, 8, M::RevLineupJoin);
  connect.RegisterReceiver(net::MsgPartnerDeploy, 10, [](const net::BodyReader& body) {
    DeployFightStep(kPlayerFighter);
    M::RevLineupLeave(body);
  });
  // These two go to methods of the local player, who is looked up when the message arrives and not
  // at registration.
  connect.RegisterReceiver(net::MsgPartnerAffinity, 1,
                           [](const net::BodyReader& body) { FnpcManageLocal().RevPartnerClassStats(body); });
  connect.RegisterReceiver(net::MsgPartnerAffinity, 2,
                           [](const net::BodyReader& body) { FnpcManageLocal().RevPartnerClassStat(body); });
}

}  // namespace player
