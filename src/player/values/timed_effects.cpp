// The local player's timed effects as the server reports them: the flags the
// timed-effect strip reads, the notices of their remaining times, and the
// timed effect list counted down once a second while the program runs.
#include <cmath>
#include <string>
#include <string_view>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/player/timed_effect_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/timed_effects.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace player {
namespace {

// Milliseconds for which the clover notices, the pill and experience notices, and the rest speech
// are shown.
constexpr int32_t kCloverMs = 1300, kEffectMs = 1500, kRestMs = 3000;
constexpr uint32_t kTickMs = 1000;
// The clock counts in days, so a difference of two readings times this gives seconds.
constexpr double kSecondsPerDay = 86400;
constexpr const char* kRestSound = "sound\\9911.wav";

// Takes text already in Big5. UTF-8 literals go through TimedEffectsNotice, which converts them
// first; passing Big5 there would convert it twice.
void ShowBig5(const std::string& big5, int32_t ms) { widgets::NoticeBoxes().ShowText(big5, ms); }
void TimedEffectsNotice(const char* utf8, int32_t ms) { ShowBig5(base::Big5Text(utf8), ms); }

std::string Minutes(std::string_view utf8Prefix, uint32_t n) { return net::MinutesText(base::Big5Text(utf8Prefix), n); }

// Null while no actor manager is installed; the receivers below then drop the message.
TPlayer* TimedEffectsLocal() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

}  // namespace

// The minutes count only in states 1 and 4. States 3 and 4 show a notice and leave CloverOn as it
// was, and an unknown state changes nothing.
void TPlayer::RevClover(uint8_t state, uint32_t n) {
  switch (state) {
    case 0:
      CloverOn = false;
      break;
    case 1:
      CloverOn = true;
      ShowBig5(Minutes("幸運草時效剩餘時間：", n), kCloverMs);
      break;
    case 2:
      CloverOn = false;
      TimedEffectsNotice("幸運草時效過了", kCloverMs);
      break;
    case 3:
      TimedEffectsNotice("超過幸運草可累積時數", kCloverMs);
      break;
    // The other clover notices count minutes, so this one does too.
    case 4:
      ShowBig5(base::Big5Text("幸運草時效剩餘時間：") + std::to_string(n) + base::Big5Text("分"), kCloverMs);
      break;
    default:
      break;
  }
}

// State 2 turns the flag on without a notice, and state 4 shows a notice without touching the
// flag. State 0 is not a switch-off here as it is for the clover: it falls to the default and
// changes nothing.
void TPlayer::RevDreamPill(uint8_t state, uint16_t n) {
  switch (state) {
    case 1:
      DreamPillOn = true;
      ShowBig5(Minutes("夢守丹剩餘時間：", n), kEffectMs);
      break;
    case 2:
      DreamPillOn = true;
      break;
    case 3:
      DreamPillOn = false;
      TimedEffectsNotice("夢守丹時效過了", kEffectMs);
      break;
    case 4:
      TimedEffectsNotice("已有此效果使用中", kEffectMs);
      break;
    default:
      break;
  }
}

void TPlayer::RevExpBonus(const net::BodyReader& body) {
  const net::StateAndValue bonus = net::StateAndValue::Decode(body);
  // Stored before the value is looked at, so a body without a value still updates the state,
  // silently.
  ExpBonusState = bonus.State;
  if (!bonus.Value) return;
  const uint32_t v = *bonus.Value;
  if (bonus.State == 1) {
    // With state 1 a value of 0 stands for the reached limit, not for zero minutes left.
    if (v == 0) return TimedEffectsNotice("經驗值加成狀態累計時間達到上限！", kEffectMs);
    return ShowBig5(Minutes("經驗值加成狀態剩餘時間：", v), kEffectMs);
  }
  if (bonus.State == 2 && v == 1) TimedEffectsNotice("經驗值加成狀態消失！", kEffectMs);
}

// The fields after the state are optional, and each case checks what it needs in turn. A short
// body therefore keeps the effect of the fields that did arrive and skips the rest.
void TPlayer::RevExpPotion(const net::BodyReader& body) {
  const net::ExpPotionState potion = net::ExpPotionState::Decode(body);
  if (!potion.State) return;
  switch (*potion.State) {
    case 1:
      if (!potion.Bonus) return;
      ExpBonusState = *potion.Bonus;
      // Without a kind in the body the previous kind stays.
      if (potion.Kind) ExpPotionKind = *potion.Kind;
      return;
    case 2:
      // A refusal: the reason only picks the notice, and neither the bonus state nor the kind
      // changes. Reasons outside 1..3 show nothing.
      if (!potion.Reason) return;
      if (*potion.Reason == 1) TimedEffectsNotice("此物品時效不可重覆使用喔", kEffectMs);
      if (*potion.Reason == 2) TimedEffectsNotice("使用經驗藥水不可使用菩薩卷喔", kEffectMs);
      if (*potion.Reason == 3) TimedEffectsNotice("經驗藥水的種類不同，請等待時效結束後另行使用", kEffectMs);
      return;
    case 3: {
      if (!potion.Bonus) return;
      // The bonus state is taken even when the minutes or the kind are missing; the kind and the
      // notice need both.
      ExpBonusState = *potion.Bonus;
      if (!potion.Minutes || !potion.Kind) return;
      ExpPotionKind = *potion.Kind;
      // Each step of the kind above 10 is worth ten percent: kind 15 gives (15 - 10) * 10 = 50,
      // shown as "50%". The signed cast makes a kind below 10 come out negative instead of
      // wrapping to a huge number.
      const int32_t percent = (static_cast<int32_t>(*potion.Kind) - 10) * 10;
      ShowBig5(net::MinutesText(std::to_string(percent) + base::Big5Text("%經驗藥水剩餘時間："), *potion.Minutes),
               kEffectMs);
      return;
    }
    case 4:
      if (!potion.Bonus) return;
      ExpBonusState = *potion.Bonus;
      ExpPotionKind = 0;
      TimedEffectsNotice("經驗藥水時效過了", kEffectMs);
      return;
    default:
      return;
  }
}

void TPlayer::RevRecordPoint(uint8_t r) {
  // 0 leaves the flag alone, 1 sets it, and any other value clears it.
  if (r != 0) RecordPointSaved = r == 1;
}

void TPlayer::RevRest(uint8_t r) {
  // Any value besides 2 and 3, 0 included, gets the last text.
  const char* text = r == 2 ? "嗯，真是舒暢!" : r == 3 ? "哇，真是痛快!" : "呼，輕鬆了許多!";
  seams::TTalkPerson me;
  me.Id = static_cast<uint32_t>(Id);
  me.PersonKind = 1;
  me.BodyKind = BodyKind;
  me.Name = Name;
  me.ScreenX = ScreenX, me.ScreenY = ScreenY;
  media::PlaySoundEffect(kRestSound);
  widgets::TalkBoxes().ShowSpeech(me, base::Big5Text(text), kRestMs);
}

// Sub 1 starts a new list, so everything held is cleared first; any other sub lays its records
// over the slots already held.
void TPlayer::RevTimedEffects(const net::BodyReader& body) {
  const net::TimedEffectList list = net::TimedEffectList::Decode(body);
  if (list.Sub == 1) {
    TimedEffectCount = 0;
    TimedEffects.fill({});
    TimedEffectStamp.fill(0);
    // 0 marks the countdown as not started; the next TickTimedEffects puts the current time here.
    TimedEffectTick = 0;
  }
  // Read once, so all records of one message count down from the same moment.
  const double now = platform::GetClock().Now();
  for (const net::TimedEffectList::Record& r : list.Records) {
    // Slots count from 1. The check must come before the slot is used as an index, and a bad
    // record does not stop those after it.
    if (r.Slot < 1 || r.Slot > kTimedEffectSlots) {
      platform::LogWarning("timed effect slot " + std::to_string(r.Slot) + " outside 1..30; skipped");
      continue;
    }
    // A time that is no number would never count down: the effect has ended.
    TimedEffects[r.Slot] = {r.EffectId, std::isfinite(r.Seconds) ? r.Seconds : 0};
    TimedEffectStamp[r.Slot] = now;
    // Goes up for each accepted record and stops at the slot limit. TickTimedEffects uses it to
    // end its scan early.
    if (TimedEffectCount < kTimedEffectSlots) ++TimedEffectCount;
  }
  // The whole records ahead of the cut one have already been applied.
  if (list.Truncated) platform::LogWarning("timed effect list ends in a cut record; the cut record is skipped");
}

// May be called as often as wanted: the slots are touched only once kTickMs has passed since the
// last pass.
void TPlayer::TickTimedEffects() {
  if (TimedEffectCount == 0) return;
  const double now = platform::GetClock().Now();
  if (TimedEffectTick == 0) TimedEffectTick = now;
  if (!base::MsElapsedSince(kTickMs, TimedEffectTick)) return;
  int32_t handled = 0;
  // Ends at the last slot or once as many filled slots as TimedEffectCount were met, whichever
  // comes first. Gaps between filled slots are allowed.
  for (int32_t slot = 1; slot <= kTimedEffectSlots && handled < TimedEffectCount; ++slot) {
    TTimedEffect& effect = TimedEffects[static_cast<size_t>(slot)];
    if (effect.EffectId == 0) continue;
    ++handled;
    // An ended effect keeps its id and slot with 0 seconds, and it still counts as handled so the
    // scan does not run past its share.
    if (effect.Seconds <= 0) continue;
    double& stamp = TimedEffectStamp[static_cast<size_t>(slot)];
    // Measured from the slot's own stamp, so a late pass loses no time: with 90 seconds left and a
    // stamp 2.5 seconds old, 87.5 remain.
    double left = effect.Seconds - (now - stamp) * kSecondsPerDay;
    // Also bounds the result when the clock was set back, since a negative elapsed time would make
    // the remainder grow.
    if (left > kTimedEffectCap) left = kTimedEffectCap;
    if (left <= 0) left = 0;
    effect.Seconds = left;
    // Must move together with Seconds; otherwise the next pass would subtract the same stretch
    // again.
    stamp = now;
  }
  // Set to now rather than advanced by one second, so a long pause is followed by one pass and not
  // by a burst of them.
  TimedEffectTick = now;
}

void RegisterTimedEffectMessages(net::TFConnect& connect) {
  const auto local = [](auto act) {
    // Holds the action by value, because the receiver is called long after this function has
    // returned. The player is looked up for each message, so registering needs no player yet.
    return [act](const net::BodyReader& body) {
      if (TPlayer* p = TimedEffectsLocal()) act(*p, body);
    };
  };
  using net::BodyReader;
  connect.RegisterReceiver(net::MsgPlayerState, 15, local([](TPlayer& p, const BodyReader& body) {
                             const net::CloverState clover = net::CloverState::Decode(body);
                             p.RevClover(clover.State, clover.Minutes);
                           }));
  connect.RegisterReceiver(net::MsgGps, 3, local([](TPlayer& p, const BodyReader& body) {
                             const net::DreamPillState pill = net::DreamPillState::Decode(body);
                             p.RevDreamPill(pill.State, pill.Minutes);
                           }));
  connect.RegisterReceiver(net::MsgPlayerState, 14,
                           local([](TPlayer& p, const BodyReader& body) { p.RevExpBonus(body); }));
  connect.RegisterReceiver(net::MsgPlayerState, 17,
                           local([](TPlayer& p, const BodyReader& body) { p.RevExpPotion(body); }));
  connect.RegisterReceiver(net::MsgPlayerState, 21, local([](TPlayer& p, const BodyReader& body) {
                             p.RevRecordPoint(net::PlayerStateByte::Decode(body).Value);
                           }));
  connect.RegisterReceiver(net::MsgPlayerState, 22, local([](TPlayer& p, const BodyReader& body) {
                             p.RevRest(net::PlayerStateByte::Decode(body).Value);
                           }));
  // Both subs share one handler, which tells them apart by the Sub decoded from the body.
  for (int sub : {1, 2})
    connect.RegisterReceiver(net::MsgReborn, sub,
                             local([](TPlayer& p, const BodyReader& body) { p.RevTimedEffects(body); }));
}

}  // namespace player
