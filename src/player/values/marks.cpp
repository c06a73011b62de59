// The local player's marks as the server changes them (24/1..5), the notices
// of the automatic matching modes and the one mark the client reports itself.
#include "player/values/marks.h"

#include <array>
#include <string>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/message_groups.h"
#include "net/messages/player/mark_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"

namespace player {
namespace {

constexpr uint8_t kMaxCount = 255;
constexpr uint16_t kLastFlag = kMarkFlagBytes * 8;  // 4000
constexpr int32_t kCancelNoticeMs = 1000;
constexpr uint16_t kMark13001 = 13001;

struct TModeNotice {
  uint16_t MarkId;
  const char* Text;  // nullptr: a switch of the group without a notice
};
// The matching modes and the two switches of their group.
constexpr std::array<TModeNotice, 8> kModes{{
    {50015, "現在不用P自動配對撮合中....."},
    {50013, "單P自動配對撮合中....."},
    {50017, "團p自動配對撮合中....."},
    {50127, "4P挑戰賽自動撮合中"},
    {21073, "重裝團P自動配對撮合中....."},
    {21075, "城戰團P自動配對撮合中....."},
    {10753, nullptr},
    {10755, nullptr},
}};
// The modes whose flag still set keeps the matching on, in the order asked.
constexpr std::array<uint16_t, 4> kStillMatching{50013, 50017, 21075, 21073};

// The main partner's own mark.
constexpr std::array<std::pair<uint32_t, uint16_t>, 5> kPartnerMarks{
    {{12002, 21083}, {12004, 21085}, {12007, 21089}, {12015, 21091}, {12017, 21087}}};

const TModeNotice* ModeOf(uint16_t markId) {
  for (const TModeNotice& mode : kModes)
    if (mode.MarkId == markId) return &mode;
  return nullptr;
}

const gamedb::TFMark* MarkTable() {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  return tables ? &tables->Mark : nullptr;
}

// The mark id of the record holding the flag number; 0 when none does.
uint16_t MarkIdOfFlag(uint16_t flag) {
  const gamedb::TFMark* marks = MarkTable();
  if (!marks || flag == 0) return 0;
  const uint16_t r = marks->IndexOfKey(flag);
  return r == 0 ? 0 : marks->Rows().U16(r, gamedb::MarkOffset::Id);
}

// The flag number of a mark's record; 0 when the mark has none.
uint16_t FlagOfMark(uint16_t markId) {
  const gamedb::TFMark* marks = MarkTable();
  if (!marks) return 0;
  const uint16_t r = marks->IndexOf(markId);
  return r == 0 ? 0 : marks->Rows().U16(r, gamedb::MarkOffset::Key);
}

using widgets::Notice;

TPlayer* MarksLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

}  // namespace

uint16_t TPlayer::FindMark(uint16_t markId) const {
  for (uint16_t e = 1; e <= kMarkEntries; ++e)
    if (MarkTable[e].MarkId == markId) return e;
  return 0;
}

uint8_t TPlayer::MarkCount(uint16_t markId) const {
  const uint16_t e = FindMark(markId);
  return e == 0 ? 0 : MarkTable[e].Count;
}

uint16_t TPlayer::FreeMarkEntry() const { return MarkUsed >= kMarkEntries ? 0 : FindMark(0); }

// No mark has id 0: the free entries hold it, and a change of it (a cut
// message's id) would count one of them as used or freed.
uint16_t TPlayer::AddMark(uint16_t markId, uint8_t n) {
  if (markId == 0) return 0;
  uint16_t e = FindMark(markId);
  if (e != 0) {
    if (MarkTable[e].Count + n > kMaxCount) return 0;
    MarkTable[e].Count = static_cast<uint8_t>(MarkTable[e].Count + n);
  } else {
    e = FreeMarkEntry();
    if (e == 0) return 0;
    MarkTable[e] = {markId, n};
    ++MarkUsed;
  }
  MarksChanged = true;
  return e;
}

uint16_t TPlayer::RemoveMark(uint16_t markId, uint8_t n) {
  const uint16_t e = markId == 0 ? 0 : FindMark(markId);
  if (e == 0 || MarkTable[e].Count < n) return 0;
  MarkTable[e].Count = static_cast<uint8_t>(MarkTable[e].Count - n);
  if (MarkTable[e].Count == 0 && MarkUsed != 0) {
    --MarkUsed;
    MarkTable[e].MarkId = 0;
  }
  MarksChanged = true;
  return e;
}

uint16_t TPlayer::ClearMark(uint16_t markId) {
  const uint16_t e = markId == 0 ? 0 : FindMark(markId);
  if (e == 0) return 0;
  if (MarkUsed != 0) --MarkUsed;
  MarkTable[e] = {};
  MarksChanged = true;
  return e;
}

uint8_t TPlayer::GetMarkDigit(uint16_t flag) const {
  if (flag == 0 || flag > kLastFlag) return 0;
  return (MarkFlags[(flag + 7) / 8] >> ((flag - 1) % 8)) & 1;
}

void TPlayer::ChangeMark(uint16_t flag, uint8_t value) {
  // The flag bytes are 1..500: any other number would write outside them.
  if (flag == 0 || flag > kLastFlag) {
    platform::LogWarning("24/5: flag number " + std::to_string(flag) + " outside 1..4000; ignored");
    return;
  }
  // A value above 1 counts as 0, for the notices as for the flag.
  const uint8_t v = value == 1 ? 1 : 0;
  const TModeNotice* mode = ModeOf(MarkIdOfFlag(flag));
  bool cancelNotice = false;
  if (mode) {
    const uint8_t d = GetMarkDigit(flag);
    if (d < v && mode->Text) {
      Notice(mode->Text, 0);
    } else if (v < d && FightState != 0) {
      if (mode->Text) Notice("取消撮合", kCancelNoticeMs);
    } else if (v < d) {
      cancelNotice = mode->Text != nullptr;
    }
  }
  const uint8_t bit = static_cast<uint8_t>(1u << ((flag - 1) % 8));
  uint8_t& byte = MarkFlags[(flag + 7) / 8];
  byte = v ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
  MarkFlagsChanged = true;
  for (uint16_t still : kStillMatching)
    if (GetMarkDigit(FlagOfMark(still)) != 0) return;
  if (cancelNotice) Notice("取消撮合", 0);
}

bool TPlayer::Mark13001Set() const {
  const uint16_t flag = FlagOfMark(kMark13001);
  return flag != 0 && GetMarkDigit(flag) != 0;
}

bool TPlayer::ReportPartnerMark() {
  uint16_t markId = 0;
  for (const auto& [partner, mark] : kPartnerMarks)
    if (partner == MainPartnerId) markId = mark;
  if (markId == 0) return false;
  const uint16_t flag = FlagOfMark(markId);
  if (flag == 0 || GetMarkDigit(flag) != 0) return false;
  net::SendMarkChange(net::MarkChange{6, markId, 1});
  return true;
}

void RegisterMarkHandlers(net::TFConnect& connect) {
  const auto local = [](auto act) {
    return [act](const net::BodyReader& body) {
      if (TPlayer* p = MarksLocal()) act(*p, body);
    };
  };
  connect.RegisterReceiver(net::MsgMark, 1, local([](TPlayer& p, const net::BodyReader& body) {
                             const net::MarkChange m = net::MarkChange::Decode(body);
                             p.AddMark(m.MarkId, m.Count);
                           }));
  connect.RegisterReceiver(net::MsgMark, 2, local([](TPlayer& p, const net::BodyReader& body) {
                             const net::MarkChange m = net::MarkChange::Decode(body);
                             p.RemoveMark(m.MarkId, m.Count);
                           }));
  connect.RegisterReceiver(net::MsgMark, 4, local([](TPlayer& p, const net::BodyReader& body) {
                             p.ClearMark(net::MarkDelete::Decode(body).MarkId);
                           }));
  connect.RegisterReceiver(net::MsgMark, 5, local([](TPlayer& p, const net::BodyReader& body) {
                             const net::MarkChange m = net::MarkChange::Decode(body);
                             p.ChangeMark(m.MarkId, m.Count);
                           }));
}

}  // namespace player
