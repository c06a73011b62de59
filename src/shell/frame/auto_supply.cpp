#include "shell/frame/auto_supply.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "actors/persons/follow_npc.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "gamedb/items/item_table.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "hud/main_screen/main_panels.h"
#include "items/item_entries.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace shell {

namespace {

using Settings = player::TAutoSupplySettings;
using State = player::TAutoPlayState;

constexpr uint8_t kSuppliesMissing = 81;  // MsgItem
constexpr uint8_t kWatching = 4;
constexpr int32_t kMaxHpAttr = 205, kMaxSpAttr = 206;
constexpr uint16_t kHpEffect = 25, kSpEffect = 26;
constexpr uint8_t kHpBottle = 1, kSpBottle = 2;
constexpr int32_t kStoredZero = 100;  // effect values are stored with 100 added
constexpr int32_t kNoValue = 65535;
// A magic bottle has no effect value of its kind: it comes after every item
// that has one when the weakest supply is asked for.
constexpr int32_t kBottleValue = kNoValue - 1;
constexpr uint8_t kWornOut = 200;
constexpr int kBagSlots = 50;
constexpr uint32_t kStopRepeatMs = 3000;

class TAutoSupply {
 public:
  TAutoSupply(const gamedb::TFItem& Items, player::TPlayer& player)
      : items_(Items),
        player_(player),
        set_(player::SupplySettingsOf(player.AutoPlaySettings)),
        state_(player.AutoPlayFlags) {}

  void Run() {
    const uint8_t fight = player_.FightState;
    const bool fighting = fight != 0 && fight != kWatching;
    if (state_.SupplyPending && fighting) state_.SupplyPending = false;
    if (!fighting && state_.Applied && On(3) && !state_.SupplyPending && Supply()) return;
    if (fighting || !state_.Applied) return;
    if (On(9) && !state_.EquipRunning && !state_.EquipDone) TakeOffWornOut();
    if (On(10)) ThrowAway();
    if (state_.Stopped && base::MsElapsedSince(kStopRepeatMs, state_.StopTime)) state_.Stopped = false;
    const bool fightsDone = On(5) && set_.FightCount >= set_.FightLimit;
    const bool secondsDone = On(6) && set_.SecondCount >= set_.SecondLimit;
    if ((fightsDone || secondsDone) && !state_.Stopped) Stop();
  }
  void Store() {
    if (!(state_ == player_.AutoPlayFlags)) player_.AutoPlayFlags = state_;
  }

 private:
  bool On(int n) const { return set_.Switch[static_cast<size_t>(n)] != 0; }

  struct Vitals {
    int32_t Hp = 0, Sp = 0, MaxHp = 0, MaxSp = 0;
  };
  static Vitals VitalsOf(const actors::THuman& h) { return {h.Hp, h.Sp, h.MaxHp, h.MaxSp}; }
  // The partner in the current partner row, when one is there.
  actors::TFollowNpc* CurrentPartner() {
    actors::TFollowNpc* f = player_.PartnerFollower(player_.CurrentPartnerSlot());
    return f && f->Present ? f : nullptr;
  }

  // True when the tick stops here (a needed supply is missing).
  bool Supply() {
    bool missing = false, usedHp = false;
    if (const std::optional<uint8_t> target = NeedsHealing(kMaxHpAttr, set_.PlayerHpPercent, set_.PartnerHpPercent)) {
      if (const int slot = FindSupply(kHpEffect, kHpBottle)) {
        items::UseItem(slot, *target);
        state_.SupplyPending = usedHp = true;
      } else {
        missing = true;
      }
    }
    if (!usedHp) {
      if (const std::optional<uint8_t> target = NeedsHealing(kMaxSpAttr, set_.PlayerSpPercent, set_.PartnerSpPercent)) {
        if (const int slot = FindSupply(kSpEffect, kSpBottle)) {
          items::UseItem(slot, *target);
          state_.SupplyPending = true;
        } else {
          missing = true;
        }
      }
    }
    if (!On(4) || !missing || state_.Stopped) return false;
    player_.StopAutoPlay();
    net::FConnect().SendMsg(net::MsgItem, kSuppliesMissing, 0);
    Notify();
    return true;
  }

  // Who needs HP (attribute 205) or SP (206): the player (0) first, else the
  // current partner (its number, by which the item use finds it); strictly
  // below the threshold and the maximum.
  std::optional<uint8_t> NeedsHealing(int32_t attr, int32_t playerPercent, int32_t partnerPercent) {
    const bool hp = attr == kMaxHpAttr;
    auto below = [&](const Vitals& v, int32_t maxAttr, int32_t percent) {
      const int32_t now = hp ? v.Hp : v.Sp, max = hp ? v.MaxHp : v.MaxSp;
      return now < gamedb::PercentOf(maxAttr, percent) && now < max;
    };
    const auto code = static_cast<uint8_t>(attr);
    if (below(VitalsOf(player_), player_.GetAttr(code), playerPercent)) return 0;
    const actors::TFollowNpc* partner = CurrentPartner();
    if (partner && below(VitalsOf(*partner), partner->GetAttr(code), partnerPercent)) return partner->PartnerNo;
    return std::nullopt;
  }

  bool Listed(uint16_t id) const {
    return On(10) && std::find(set_.DiscardIds.begin(), set_.DiscardIds.end(), id) != set_.DiscardIds.end();
  }

  // The first stored value above 100 of an effect entry of that kind; 0 when none.
  int32_t EffectValueOf(uint16_t index, uint16_t kind) const {
    using namespace gamedb::ItemOffset;
    for (const auto& [k, v] : {std::pair{EffectKind1, EffectValue1}, std::pair{EffectKind2, EffectValue2}}) {
      const int32_t value = items_.Rows().I32(index, v);
      if (items_.Rows().U16(index, k) == kind && value > kStoredZero) return value;
    }
    return 0;
  }

  // The bag slot of an HP (kind 25, bottle 1) or SP (26, 2) supply in the
  // bag range; 0 when none.
  int FindSupply(uint16_t kind, uint8_t bottle) {
    const int first = std::max<int>(set_.BagFirst, 1), last = std::min<int>(set_.BagLast, kBagSlots);
    int best = 0;
    int32_t bestValue = kNoValue;
    for (int slot = first; slot <= last; ++slot) {
      const items::TBagEntry entry = items::BagEntryAt(slot);
      if (entry.ItemId == 0 || entry.Count == 0) continue;
      const uint16_t index = items_.IndexOf(entry.ItemId);
      if (index == 0 || items_.IsClass24(entry.ItemId) || items::BagSlotBusy(slot) || !items::BagSlotUsable(slot))
        continue;
      const int32_t value = EffectValueOf(index, kind);
      if (value == 0 && items_.BottleKindOf(entry.ItemId) != bottle) continue;
      if (Listed(entry.ItemId)) continue;
      if (!On(7)) return slot;
      const int32_t ranked = value != 0 ? value : kBottleValue;
      if (ranked < bestValue) best = slot, bestValue = ranked;
    }
    return best;
  }

  // Worn-out equipment of the player, else of the current partner, position
  // by position into free cells of a copy of the bag layout.
  void TakeOffWornOut() {
    std::optional<items::TWY_ItemGrid> layout = items::CopyBagLayout();
    for (int position = 1; position <= 6; ++position) {
      bool partner = false;
      auto wornOut = [](const actors::TEquip& e) { return e.ItemId != 0 && e.Wear >= kWornOut; };
      const actors::TEquip* worn = &player_.MainEquip[static_cast<size_t>(position)];
      if (!wornOut(*worn)) {
        const actors::THuman* other = CurrentPartner();
        worn = other ? &other->MainEquip[static_cast<size_t>(position)] : nullptr;
        partner = true;
        if (!worn || !wornOut(*worn)) continue;
      }
      const int cell = layout ? layout->FindFreeCell(worn->ItemId) : 0;
      if (cell == 0) break;  // the bag is full: the step ends for good
      items::Unequip(partner, position, cell);
      uint8_t at = static_cast<uint8_t>(cell);
      layout->AddItem(worn->ItemId, 1, at);
      state_.EquipRunning = true;
    }
    state_.EquipDone = true;
  }

  // The listed items go on the second frame after the settings raise the state.
  void ThrowAway() {
    if (state_.DiscardState == 1) {
      state_.DiscardState = 2;
      return;
    }
    if (state_.DiscardState != 2) return;
    for (int32_t id : set_.DiscardIds) {
      if (id == 0) continue;
      for (int slot = 1; slot <= kBagSlots; ++slot) {
        const items::TBagEntry entry = items::BagEntryAt(slot);
        if (entry.ItemId == id && !items::BagSlotBusy(slot) && items::BagSlotUsable(slot))
          items::DropItem(slot, entry.Count);
      }
    }
    state_.DiscardState = 0;
  }

  void Stop() {
    player_.StopAutoPlay();
    Notify();
  }
  void Notify() {
    hud::LeaveForAutoStop();
    state_.Stopped = true;
    state_.StopTime = platform::GetClock().Now();
  }

  const gamedb::TFItem& items_;
  player::TPlayer& player_;
  const Settings set_;
  State state_;
};

}  // namespace

void AutoSupplyTick(const gamedb::TFItem& Items) {
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  TAutoSupply tick(Items, *me);
  tick.Run();
  tick.Store();
}

}  // namespace shell
