// The local player's helpers for partners and fights: the capture question,
// the partner figures that walk in or out when a partner changes hands, the
// per-member fight values and targets, the battle bar heads, the automatic
// fight records, the equipment snapshot and the attributes of an NPC at a
// level.
#include "player/fighting/fight_helpers.h"

#include <array>
#include <string>

#include "actors/dress/equip_notice.h"
#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/message_groups.h"
#include "net/messages/simple_records.h"
#include "net/messages/trade/trade_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/fight.h"
#include "widgets/boxes/talk_box_service.h"
#include "world/world_objects.h"

namespace player {

namespace {

// The partner figures walk off at the map's right edge.
int32_t MapWidth() {
  const world::TWorld* map = world::CurrentWorld();
  return map ? map->MapWidth() : 0;
}

constexpr int32_t kCaptureAskMs = 5000;
constexpr int kCaptureNameBytes = 18;
constexpr uint8_t kCaptureYes = 11, kCaptureNo = 12;  // 87/11, 87/12
constexpr double kFigureSpeed = 0.36;                 // pixels per millisecond
constexpr int32_t kFigureStartRight = 400;
constexpr std::array<uint8_t, 2> kArrivingLookBytes{5, 172};
constexpr uint8_t kPlayerWho = 1;
constexpr uint8_t kAutoFightSetting = 1;
// The battle bar's row kinds.
constexpr uint8_t kBarPlayer = 1, kBarMainPartner = 4, kBarPartner = 24;
constexpr int32_t kStatCap = 602;
constexpr uint16_t kSkill14023 = 14023;

// The table index of an NPC id; 0 (with a log line past the key limit) when
// the id cannot name a record.
uint16_t NpcIndex(uint32_t npcId, const char* what) {
  const gamedb::TGameTables* tables = actors::Tables();
  if (!tables || npcId == 0 || npcId > 0xFFFF) return 0;
  const uint16_t index = tables->Npc.IndexOf(static_cast<int32_t>(npcId));
  if (index > gamedb::kNpcKeyLimit) {
    platform::LogWarning(std::string(what) + ": NPC index " + std::to_string(index) + " above " +
                         std::to_string(gamedb::kNpcKeyLimit) + "; ignored");
    return 0;
  }
  return index;
}

// TBasePlayer.FindPartnerById: the row 1..10 holding the partner.
int32_t PartnerRowOf(const TPlayer& p, uint32_t npcId) {
  for (int32_t row = 1; row <= kPartnerRows; ++row) {
    const actors::TFollowNpc* f = p.Followers[static_cast<size_t>(row)].get();
    if (f && f->Present && static_cast<uint32_t>(f->Id) == npcId) return row;
  }
  return 0;
}

void Answer(uint8_t sub) { net::FConnect().SendMsg(net::MsgSightseeing, sub, 0); }

TPlayer* FightHelpersLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

// A figure made when missing, filled from the NPC (a kept figure too: it may
// have walked for another) and given its walk speed, sent from one map
// point towards another. NPC 0 keeps the figure's looks.
void SendFigure(std::unique_ptr<actors::THuman>& figure, uint32_t npcId, TPoint from, TPoint to) {
  if (!figure) figure = std::make_unique<actors::THuman>();
  if (npcId != 0) figure->SetNpcData(npcId);
  figure->Speed = kFigureSpeed;
  figure->MapX = from.X, figure->MapY = from.Y;
  figure->TargetX = to.X, figure->TargetY = to.Y;
  figure->Standing = 0;
  figure->LastMoveTick = platform::GetClock().TickCount();
}

bool Arrived(const actors::THuman& figure) { return figure.MapX == figure.TargetX && figure.MapY == figure.TargetY; }

}  // namespace

// ---- the capture question

void TPlayer::AskCapture(uint16_t npcId) {
  if (CaptureNpcId == 0 || npcId != CaptureNpcId || npcId == CaptureAskedId) return;
  CaptureAskedId = npcId;
  const gamedb::TGameTables* tables = actors::Tables();
  const std::string name = tables ? base::CutForDisplay(tables->Npc.NameOf(npcId), kCaptureNameBytes) : std::string();
  // Exactly one answer per question: the first of OK, Cancel and the box
  // closing sends; a later one finds the question gone.
  static uint32_t questions = 0;
  const uint32_t question = ++questions;
  CaptureQuestion = question;
  const auto answer = [question](uint8_t sub) {
    return [question, sub] {
      TPlayer* p = FightHelpersLocal();
      if (!p || p->CaptureQuestion != question) return;
      p->CaptureQuestion = 0;
      Answer(sub);
    };
  };
  widgets::TalkBoxes().AskTimed(base::Big5Text("你要俘虜") + name + base::Big5Text("嗎?"), kCaptureAskMs, npcId,
                                answer(kCaptureYes), answer(kCaptureNo), answer(kCaptureNo));
}

void TPlayer::RevCaptureTarget(uint16_t npcId) {
  if (NpcIndex(npcId, "87/11") == 0) return;
  CaptureNpcId = npcId;
}

// ---- the partner figures

void TPlayer::RevLeavingFigure(uint32_t npcId, uint8_t mode) {
  if (NpcIndex(npcId, "25/8") == 0) return;
  const TPoint me{MapX, MapY};
  const TPoint right{me.X + kFigureStartRight, me.Y};
  LeavingFigureMode = mode;
  if (mode == 1) {
    if (const int32_t row = PartnerRowOf(*this, npcId)) Followers[static_cast<size_t>(row)]->Shown = 0;
    SendFigure(LeavingFigure, npcId, me, {MapWidth(), me.Y});
  } else if (mode >= 2 && mode <= 4) {
    SendFigure(LeavingFigure, npcId, right, me);
  }
}

void TPlayer::RevArrivingFigure(uint32_t npcId, uint8_t mode) {
  if (NpcIndex(npcId, "25/14") == 0) return;
  const TPoint me{MapX, MapY};
  ArrivingFigureMode = mode;
  if (mode == 1) SendFigure(ArrivingFigure, npcId, me, {MapWidth(), me.Y});
  if (mode == 2) SendFigure(ArrivingFigure, npcId, {me.X + kFigureStartRight, me.Y}, me);
  if (ArrivingFigure && (mode == 1 || mode == 2)) {
    ArrivingFigure->LookPattern[0] = kArrivingLookBytes[0];
    ArrivingFigure->LookPattern[1] = kArrivingLookBytes[1];
  }
}

void TPlayer::TickLeavingFigure() {
  if (!LeavingFigure) return;
  LeavingFigure->Tick();
  LeavingFigure->UpdateOverlay();
  if (!Arrived(*LeavingFigure)) return;
  if (LeavingFigureMode == 2 || LeavingFigureMode == 4) {
    LeavingFigureMode = 0;
    SendFigure(LeavingFigure, 0, {MapX, MapY}, {MapWidth(), MapY});
  } else {
    LeavingFigure.reset();
  }
}

// Mode 1 comes back once and mode 2 goes once; either ends with mode 0, so the
// figure never walks to and fro for ever.
void TPlayer::TickArrivingFigure() {
  if (!ArrivingFigure) return;
  ArrivingFigure->Tick();
  ArrivingFigure->UpdateOverlay();
  if (!Arrived(*ArrivingFigure)) return;
  const TPoint me{MapX, MapY};
  if (ArrivingFigureMode == 1) {
    SendFigure(ArrivingFigure, 0, {me.X + kFigureStartRight, me.Y}, me);
  } else if (ArrivingFigureMode == 2) {
    SendFigure(ArrivingFigure, 0, me, {MapWidth(), me.Y});
  } else {
    ArrivingFigure.reset();
    return;
  }
  ArrivingFigureMode = 0;
}

// ---- fight values and targets

int32_t TPlayer::GetFightValue(uint8_t who, int32_t row) const {
  if (who == kPlayerWho) return FightRecord.Ints[0];
  return row >= 1 && row <= kPartnerRows ? FightRecord.Ints[static_cast<size_t>(row)] : 0;
}

void TPlayer::SetFightTarget(uint8_t who, uint8_t value, int32_t row) {
  if (who == kPlayerWho)
    FightByte = value;
  else if (row >= 1 && row <= kPartnerRows)
    PartnerFightBytes[static_cast<size_t>(row)] = value;
}

void TPlayer::ClearFightTargets() {
  FightByte = 0;
  PartnerFightBytes.fill(0);
}

bool TPlayer::FightTargetTaken(uint8_t who, uint8_t value, int32_t row) const {
  if (value == 0) return false;
  const auto partnerHolds = [&](int32_t except) {
    for (int32_t r = 1; r <= kPartnerRows; ++r)
      if (r != except && PartnerFightBytes[static_cast<size_t>(r)] == value) return true;
    return false;
  };
  if (who == kPlayerWho) return partnerHolds(0);
  if (row == 0) return false;
  return FightByte == value || partnerHolds(row);
}

// ---- automatic fight

bool TPlayer::IsAutoFightOn() const {
  return RemotePlay.Bytes[0] != 0 && AutoPlaySettings.Bytes[kAutoFightSetting] != 0;
}

void TPlayer::RefreshBattleHeads() {
  seams::Fight& bar = base::Service<seams::Fight>();
  const bool remote = RemotePlay.Bytes[0] != 0;
  const auto option = [&](const RecAutoFightSet& set, uint8_t kind, uint8_t row) {
    if (remote && set.Options[2] != 0) bar.SetRowOption(kind, row, set.StandMode);
  };
  bar.RefreshFighterRow(kBarPlayer, 0);
  option(AutoFightSet, kBarPlayer, 0);
  for (uint8_t number = 1; number <= kPartnerRows; ++number) {
    const uint8_t row = FindPartnerByNo(number);
    if (row == 0) continue;
    const uint8_t kind = row == MainPartnerRow ? kBarMainPartner : kBarPartner;
    bar.RefreshFighterRow(kind, row);
    option(PartnerAutoFightSets[row], kind, row);
  }
}

RecAutoFightSet TPlayer::GetAutoFightSet(uint8_t number) const {
  if (number == 0) return AutoFightSet;
  const uint8_t row = FindPartnerByNo(number);
  return row == 0 ? RecAutoFightSet{} : PartnerAutoFightSets[row];
}

RecAutoFightSet TPlayer::AutoFightSetOfRow(uint8_t row) const {
  if (row == 0) return AutoFightSet;
  return row <= kPartnerRows ? PartnerAutoFightSets[row] : RecAutoFightSet{};
}

// ---- the equipment snapshot (23/231): the one the equip notice compares with

void TPlayer::RevEquipSnapshot(uint32_t id, uint8_t mode) {
  if (mode == 1) {
    actors::TakeEquipSnapshot(*this);
  } else if (mode == 2) {
    for (int32_t row = 1; row <= kPartnerRows; ++row) {
      const actors::TFollowNpc* f = Followers[static_cast<size_t>(row)].get();
      if (f && static_cast<uint32_t>(f->Id) == id) return actors::TakeEquipSnapshot(*f);
    }
  }
}

bool TPlayer::KnowsSkill14023() const {
  const gamedb::TGameTables* tables = actors::Tables();
  if (!tables) return false;
  const uint16_t position = tables->Skill.Word97Of(kSkill14023);
  return position >= 1 && position <= kSkillEntries && Skills[position].Level != 0;
}

void TPlayer::CancelReturnItem() { ReturnItemSlot = 0; }

// ---- an NPC's attributes at a level

void NpcLevelStats(actors::THuman& person, int32_t level) {
  const uint8_t kind = person.Kind;
  if (kind == 1 || kind == 2 || kind == 4 || kind == 24 || level == 0) return;
  const gamedb::TGameTables* tables = actors::Tables();
  const uint16_t r = tables ? tables->Npc.IndexOf(person.Id) : 0;
  if (r == 0) return;
  const gamedb::TTableFile& rows = tables->Npc.Rows();
  namespace NpcOff = gamedb::NpcOffset;
  // Attr2, Attr1, Attr5, Attr4, Attr3 in this order.
  const std::array<int32_t, 5> base{rows.U16(r, NpcOff::Word46), rows.U16(r, NpcOff::Word50),
                                    rows.U16(r, NpcOff::Word52), rows.U16(r, NpcOff::Word54),
                                    rows.U16(r, NpcOff::Word48)};
  int32_t total = 0;
  for (int32_t b : base) total += b;
  std::array<int32_t, 5> a{};
  if (total != 0) {
    // Never negative: a level below the record's base level gives nothing.
    const int32_t points = std::max(0, 3 * (level - rows.U8(r, NpcOff::Byte37)) + total);
    int32_t sum = 0;
    size_t largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      a[i] = std::min(kStatCap, base[i] * 100 / total * points / 100);
      sum += a[i];
      if (a[i] >= a[largest]) largest = i;
    }
    if (sum < points && a[largest] + (points - sum) <= kStatCap) a[largest] += points - sum;
  }
  person.Stat28 = static_cast<uint16_t>(a[0]);
  person.Stat27 = static_cast<uint16_t>(a[1]);
  person.Stat33 = static_cast<uint16_t>(a[2]);
  person.Stat30 = static_cast<uint16_t>(a[3]);
  person.Stat29 = static_cast<uint16_t>(a[4]);
}

int32_t AdjustStatValue(uint8_t kind, int32_t value) {
  if (kind == 1) return std::max(1, value - 5);
  if (kind == 3) return std::min(100, value + 5);
  return value;
}

void RegisterFightHelperMessages(net::TFConnect& connect) {
  const auto local = [](auto act) {
    return [act](const net::BodyReader& body) {
      if (TPlayer* p = FightHelpersLocal()) act(*p, body);
    };
  };
  connect.RegisterReceiver(net::MsgSightseeing, 11, local([](TPlayer& p, const net::BodyReader& body) {
                             p.RevCaptureTarget(net::WordBody::Decode(body).Value);
                           }));
  // The express courier (25/21, states 1..4) walks as the leaving figure and
  // the flower courier (25/33, at the player or 400 pixels right) as the
  // arriving one: the same bodies and the same modes.
  for (const uint8_t sub : {8, 21}) {
    connect.RegisterReceiver(net::MsgTrade, sub, local([](TPlayer& p, const net::BodyReader& body) {
                               const net::TradeIdState figure = net::TradeIdState::Decode(body);
                               p.RevLeavingFigure(figure.Id, figure.State);
                             }));
  }
  for (const uint8_t sub : {14, 33}) {
    connect.RegisterReceiver(net::MsgTrade, sub, local([](TPlayer& p, const net::BodyReader& body) {
                               const net::TradeIdState figure = net::TradeIdState::Decode(body);
                               p.RevArrivingFigure(figure.Id, figure.State);
                             }));
  }
  // The mode is at offset 6, after the id.
  connect.RegisterReceiver(net::MsgItem, 231, local([](TPlayer& p, const net::BodyReader& body) {
                             const net::IdByteBody snapshot = net::IdByteBody::Decode(body);
                             p.RevEquipSnapshot(snapshot.Id, snapshot.Value);
                           }));
}

}  // namespace player
