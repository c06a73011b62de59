/*
 * Applies the server's money and mark messages to the local player. Changes of gold, bank gold and
 * bonus go through Move, which accepts or refuses them whole, while the balance messages overwrite
 * the stored figure. Gold and bank gold then refresh the shown amounts. Mark lists and flag bytes
 * are written straight into the player's tables, and a changed flag is raised for their readers.
 */
#include "player/values/gold_marks.h"

#include <cstdint>
#include <string>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/housing_leisure.h"
#include "seams/shops.h"
#include "widgets/boxes/notice_box.h"

namespace player {
namespace {

constexpr int64_t kGoldLimit = 9999999;
constexpr std::size_t kMarkRecordBytes = 4, kDigitPairBytes = 2, kFirstRecord = 2;
constexpr uint8_t kLastMarkIndex = kMarkEntries;  // 0..200

// The balance moved by delta, or false when it would leave 0..9,999,999.
bool Move(int32_t& balance, int64_t delta) {
  // The sum is made in 64 bits so that a large amount cannot overflow before the test. Nothing is
  // clipped: 9,999,000 plus 1,000 is 10,000,000, so it is refused and the balance stays.
  const int64_t next = int64_t{balance} + delta;
  if (next < 0 || next > kGoldLimit) return false;
  balance = static_cast<int32_t>(next);
  return true;
}

void RefreshMoney() { base::Service<seams::Shops>().RefreshMoneyAmounts(); }

bool Refreshed(bool changed) {
  if (changed) RefreshMoney();
  return changed;
}

TPlayer* GoldMarksLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

// 26/1 and 26/2: the gold changes either way; the notice only while no
// money window is open.
void RevGoldChange(const net::BodyReader& body) {
  TPlayer* p = GoldMarksLocal();
  if (!p) return;
  const int32_t amount = body.I32(2);
  const bool gain = body.Sub() == 1;
  // A refused change ends here, without notice or sound. An open money window also suppresses the
  // gain sound, since that return comes first.
  if (!(gain ? p->AddGold(amount) : p->TakeGold(amount))) return;
  if (base::Service<seams::Shops>().MoneyWindowShown()) return;
  widgets::NoticeBoxes().ShowText(
      base::Big5Text(gain ? "獲得 " : "減少 ") + std::to_string(amount) + base::Big5Text("金"), 2000);
  if (gain) media::PlaySoundEffect("sound\\wav0152.wav");
}

void RevBankGoldChange(const net::BodyReader& body) {
  TPlayer* p = GoldMarksLocal();
  if (!p) return;
  const int32_t amount = body.I32(2);
  if (body.Sub() == 1)
    p->AddBankGold(amount);
  else
    p->TakeBankGold(amount);
}

}  // namespace

bool TPlayer::AddGold(int32_t amount) { return Refreshed(Move(Gold, amount)); }
// The amount is widened before it is negated, because the lowest 32-bit value has no positive
// counterpart.
bool TPlayer::TakeGold(int32_t amount) { return Refreshed(Move(Gold, -int64_t{amount})); }
bool TPlayer::AddBankGold(int32_t amount) { return Refreshed(Move(BankGold, amount)); }
bool TPlayer::TakeBankGold(int32_t amount) { return Refreshed(Move(BankGold, -int64_t{amount})); }
// The bonus keeps the same limits as gold but does not refresh the money amounts.
bool TPlayer::AddBonus(int32_t amount) { return Move(GiftBalance, amount); }
bool TPlayer::TakeBonus(int32_t amount) { return Move(GiftBalance, -int64_t{amount}); }

void TPlayer::RevGold(const net::BodyReader& body) {
  // This is the whole balance, not a change, so later gains and losses count from it.
  Gold = body.I32(2);
  RefreshMoney();
}

void TPlayer::RevBankGold(const net::BodyReader& body) {
  BankGold = body.I32(2);
  RefreshMoney();
}

void TPlayer::RevMarkList(const net::BodyReader& body) {
  // Each record is an index byte, a 16-bit mark id and a count byte. A cut record at the end is
  // not read: a body of 12 bytes holds two records and leaves two bytes over.
  for (std::size_t at = kFirstRecord; at + kMarkRecordBytes <= body.Size(); at += kMarkRecordBytes) {
    const uint8_t index = body.U8(at);
    if (index > kLastMarkIndex) return;
    MarkTable[index] = {body.U16(at + 1), body.U8(at + 3)};
    // The count of entries only grows; past the table it stays at its end.
    if (MarkUsed < kMarkEntries) ++MarkUsed;
  }
  MarksChanged = true;
  base::Service<seams::HousingLeisure>().ResetMaid();
}

void TPlayer::RevMarkDigits(const net::BodyReader& body) {
  for (std::size_t at = kFirstRecord; at + kDigitPairBytes <= body.Size(); at += kDigitPairBytes) {
    const uint8_t index = body.U8(at);
    // Flag bytes are numbered from 1, and byte n holds flags 8n - 7 to 8n, so byte 3 holds 17..24.
    // A byte-sized index stays within the 500 flag bytes.
    if (index != 0) MarkFlags[index] = body.U8(at + 1);
  }
  MarkFlagsChanged = true;
}

void RegisterGoldMarkMessages(net::TFConnect& connect) {
  const auto local = [](void (TPlayer::*handler)(const net::BodyReader&)) {
    return [handler](const net::BodyReader& body) {
      // The player is looked up when a message arrives, not at registration, so handlers can be
      // registered before the actor manager exists. Messages that come earlier are dropped.
      if (TPlayer* p = GoldMarksLocal()) (p->*handler)(body);
    };
  };
  connect.RegisterReceiver(net::MsgMark, 6, local(&TPlayer::RevMarkList));
  connect.RegisterReceiver(net::MsgMark, 7, local(&TPlayer::RevMarkDigits));
  for (int sub : {1, 2}) connect.RegisterReceiver(net::MsgMoney, sub, RevGoldChange);
  connect.RegisterReceiver(net::MsgMoney, 4, local(&TPlayer::RevGold));
  for (int sub : {1, 2}) connect.RegisterReceiver(net::MsgAtm, sub, RevBankGoldChange);
  connect.RegisterReceiver(net::MsgAtm, 4, local(&TPlayer::RevBankGold));
}

}  // namespace player
