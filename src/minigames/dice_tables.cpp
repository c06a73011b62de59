/*
 * Handles the messages of two dice tables and keeps the records that drive their dice effects and
 * payouts. In big-or-small, a sent bet moves the round to state 4, the dice message to state 5,
 * and a timed poll back to state 1. In three dice, a phase message names the thrower, so it must
 * come before the throw, and the result message then settles the stake. Both tables create their
 * lights lazily, so without a picture database the round still runs undrawn.
 */
#include "minigames/dice_tables.h"

#include <cstdlib>

#include "base/fault.h"
#include "base/time_utils.h"
#include "media/effects/light.h"
#include "minigames/table_common.h"
#include "net/message_groups.h"
#include "net/messages/minigames/table_game_messages.h"
#include "net/protocol.h"
#include "platform/system/random.h"
#include "widgets/widget_state.h"

namespace minigames {

namespace {

constexpr int32_t kDiceMinStake = 10, kDiceMaxStake = 1000, kDiceCashCap = 10000000;
constexpr int32_t kNoticeMs = 1000;
// Dice effects closer than this both ways are pushed apart by it.
constexpr int32_t kDiceSpread = 15;

// How long the dice of a round stay before the bets open again.
constexpr uint32_t kDiceShownMs = 2500;

// The effect in the slot, made on first use; none without a picture database.
media::TLight* DiceLight(std::unique_ptr<media::TLight>& slot) {
  // The slot owns the light and the caller only borrows it. An empty slot is tried again on the
  // next call.
  if (!slot)
    if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) slot = std::make_unique<media::TLight>(*db);
  return slot.get();
}

// 0..range - 1 with a random sign.
int32_t Jitter(uint8_t range) {
  // Range 10 gives -9..9.
  const int32_t amount = platform::Random(range);
  return platform::Random(100) < 50 ? amount : -amount;
}

}  // namespace

// Defined here, where TLight is complete, because the unique_ptr members must be able to delete
// it.
TBiDaXiaoState::TBiDaXiaoState() = default;
TBiDaXiaoState::~TBiDaXiaoState() = default;
TShiBaDoState::TShiBaDoState() = default;
TShiBaDoState::~TShiBaDoState() = default;

bool TBiDaXiaoState::CheckStake(int32_t amount) const {
  if (amount < kDiceMinStake || amount > kDiceMaxStake) return TableNotice("請重設定賭金", kNoticeMs), false;
  if (amount > Cash) return TableNotice("現金不足!", kNoticeMs), false;
  // Widened so the sum cannot overflow. With Cash 9999000 a stake of 1000 reaches the cap exactly
  // and is refused; 999 passes.
  if (static_cast<int64_t>(amount) + Cash >= kDiceCashCap) return TableNotice("賭金太多", kNoticeMs), false;
  return true;
}

void TBiDaXiaoState::RevDiceResult(const net::BodyReader& body) {
  DiceSum = 0;
  // Only the second die of a pair moves, and only sideways; on equal X it goes left. With X 100
  // and 108 the second lands at 123, with 100 and 100 at 85. The shift stays in DiceAt for the
  // next round.
  static constexpr std::pair<int, int> kPairs[] = {{0, 1}, {0, 2}, {1, 2}, {1, 0}};
  for (const auto& [a, b] : kPairs) {
    TPoint& first = DiceAt[a];
    TPoint& second = DiceAt[b];
    if (std::abs(first.X - second.X) < kDiceSpread && std::abs(first.Y - second.Y) < kDiceSpread)
      second.X += second.X <= first.X ? -kDiceSpread : kDiceSpread;
  }
  for (std::size_t i = 0; i < Dice.size(); ++i) {
    const uint8_t value = body.U8(2 + i);
    Dice[i] = value;
    DiceSum = static_cast<uint8_t>(DiceSum + value);
    // The face of the strip, standing.
    if (media::TLight* light = DiceLight(DiceLights[i]))
      light->StartByNumber(10252, {.Interval = 0,
                                   .FirstFrame = value,
                                   .LastFrame = value,
                                   .FrameRows = 6,
                                   .Mode = 1,
                                   .X = DiceAt[i].X,
                                   .Y = DiceAt[i].Y,
                                   .Level = 255,
                                   .Loop = 1,
                                   .Speed = 0.36});
  }
  // A missing result byte or amount reads 0.
  Result = body.Size() > 5 ? body.U8(5) : 0;
  RoundAmount = static_cast<int32_t>(body.U32(6));
  // State 5 and the stamp below together start the wait that FollowRound ends.
  RoundState = 5;
  StateChanged = 1;
  DiceStamp = TableNow();
}

// Stake goes out unsigned and unchecked, so CheckStake must have passed it first.
void TBiDaXiaoState::SendBet() {
  net::SendDiceBet({Side, static_cast<uint32_t>(Stake)});
  RoundState = 4;
  StateChanged = 1;
}

// Meant to be polled; states other than 5, such as 11 for leaving, are left untouched.
void TBiDaXiaoState::FollowRound() {
  if (RoundState != 5 || !base::MsElapsedSince(kDiceShownMs, DiceStamp)) return;
  RoundState = 1;
  StateChanged = 1;
}

void TShiBaDoState::RevPhase(const net::BodyReader& body) {
  const uint8_t phase = body.U8(2);
  // Any other value keeps the previous phase.
  if (phase == kBanker || phase == kPlayer) Phase = phase;
}

void TShiBaDoState::RevThrow(const net::BodyReader& body) {
  // Must run before LastThrower is overwritten below, as it compares the previous thrower with the
  // current phase.
  if (LastThrower == kPlayer && Phase == kBanker) BankerAfterPlayer = 1;
  DiceButtonShown = false;
  LastThrower = Phase;
  // LastThrower indexes the arrays below, whose slot 0 belongs to no thrower.
  if (LastThrower != kBanker && LastThrower != kPlayer) throw RangeFault("three dice thrown before any phase");
  for (std::size_t i = 0; i < 3; ++i) {
    const uint8_t value = body.U8(2 + i);
    if (value < 1 || value > 6) return;
    ThrowerDice[LastThrower][i] = value;
  }
  const uint8_t point = body.U8(5);
  if (point > 7) return;
  ThrowerPoint[LastThrower] = point;
  // Recomputed on the banker's throws too, from the player's last stored point.
  PlayerTriple = ThrowerPoint[kPlayer] == 7;
  TableNotice(LastThrower == kBanker ? "電腦擲骰!" : "玩家擲骰!", 1200);
  // Thrown arms one payout, which RevResult consumes.
  Thrown = 1, RoundResult = 0, Payout = 0, Counters = {};
  DieValues = {};
  for (std::unique_ptr<media::TLight>& light : DiceLights) light.reset();
  for (std::size_t i = 0; i < DiceAt.size(); ++i) {
    const int32_t dx = Jitter(JitterRange);
    const int32_t dy = Jitter(JitterRange);
    // Offset from the fixed base, so the jitter does not add up over throws.
    DiceAt[i] = {DieBase[i].X + dx, DieBase[i].Y + dy};
    // The die rolls once where it lands; its face stays after.
    if (media::TLight* light = DiceLight(DiceLights[i]))
      light->StartByNumber(10251, {.Interval = 40,
                                   .FirstFrame = 1,
                                   .LastFrame = 4,
                                   .FrameRows = 20,
                                   .Mode = 2,
                                   .X = DiceAt[i].X,
                                   .Y = DiceAt[i].Y,
                                   .Level = 255,
                                   .Loop = 1,
                                   .YOffset = 30,
                                   .Speed = 0.36});
  }
}

void TShiBaDoState::RevResult(const net::BodyReader& body) {
  const uint8_t result = body.U8(2);
  if (result < 1 || result > 3) return;
  RoundResult = result;
  // A repeated result finds Thrown cleared and leaves Payout alone. Stake is read now, not at the
  // throw: 500 gives -500, 1000 or 2000 for results 1, 2 and 3.
  if (Thrown) {
    const int64_t factor = result == 1 ? -1 : result == 2 ? 2 : 4;
    Payout = static_cast<int32_t>(factor * Stake);
  }
  Thrown = 0;
  Counters = {};
  DiceButtonShown = true;
}

void TShiBaDoState::SendThrow() {
  net::SendThreeDiceBet(static_cast<uint32_t>(Stake));
  BankerAfterPlayer = 0;
}

}  // namespace minigames
