/*
 * Turns a snapshot of facts about a slot, the player and the fight into one outcome value that the
 * caller has to carry out. DecideHotKeyUse screens the slot and hands it to the item or skill
 * rules of TRules, while DecideBagFightItemUse enters the same class for two fight items only. The
 * rules run as ordered early returns, so the first one that applies decides, and moving a check
 * changes which notice the player gets. Uses that need a target end as a Pending outcome, and
 * DecidePendingUse judges them against the target picked later.
 */
#include "hud/hot_keys/hot_key_rules.h"

#include "base/big5_text.h"
#include "base/text_cut.h"

namespace hud {

namespace {

using A = THotKeyAct;

constexpr uint16_t kHotKeyRulesNoUseScene = 10701;
constexpr uint8_t kWatching = 4;

// The braces fill Act, Text and Ms by position, so these must stay the first three fields of
// THotKeyOutcome.
THotKeyOutcome NoticeOutcome(const char* text, int32_t ms) { return {A::Notice, base::Big5Text(text), ms}; }
THotKeyOutcome Do(A act, uint8_t slot = 0) {
  THotKeyOutcome o;
  o.Act = act;
  o.Slot = slot;
  return o;
}
THotKeyOutcome HotKeyRulesPending(uint8_t kind, uint16_t id) {
  THotKeyOutcome o;
  o.Act = A::Pending;
  o.Kind = kind;
  o.Id = id;
  return o;
}

bool BarredFightKind(uint8_t kind) {
  switch (kind) {
    case 3:
    case 4:
    case 5:
    case 8:
    case 9:
    case 11:
      return true;
    default:
      return false;
  }
}

constexpr uint16_t kMedal = 34165, kItem34166 = 34166;

// Thirteen ids, both ends included, which Skill folds into the single id 65535 outside a fight.
bool HotKeyRulesDefaultAttack(uint16_t id) { return id >= 65501 && id <= 65513; }

// Keeps only a reference to the facts, so they must outlive the object; both callers build it as a
// temporary within one expression.
class TRules {
 public:
  explicit TRules(const THotKeyUseFacts& f) : f_(f) {}

  // Passing true turns on the Spectator check, which the hot-key path leaves out. An id other than
  // these two gives an empty outcome, without a notice.
  THotKeyOutcome BagFightItem() {
    if (!InFight()) return NoticeOutcome("戰鬥中才可以使用", 2000);
    if (f_.Id == kMedal) return Medal(true);
    if (f_.Id == kItem34166) return Item34166(true);
    return {};
  }

  THotKeyOutcome Item() {
    const uint16_t s = f_.Id;
    const uint8_t b = f_.BagSlot;
    // This refusal and the coupon one stand before the test for a carried item, so they show even
    // when BagSlot is 0.
    if (f_.Class == 236 || f_.Class == 237 || f_.Class == 238) return NoticeOutcome("此種類無法對自己使用", 2000);
    if (f_.VehicleCoupon && InFight()) return NoticeOutcome("戰鬥中不能兌換交通工具", 2000);
    // Opens the map even with BagSlot 0, because the carried test comes after it. In a fight the
    // item goes on to the type rules instead.
    if (s == 34004 && !InFight()) return Do(A::WorldMap, b);
    if (b == 0) return {};
    switch (f_.Type) {
      case 0:
      case 25:
      case 54:
      case 123:
      case 124:
      case 125:
      case 154:
        return General();
      case 113:
      case 114:
      case 118:
        return Target();
      case 58:
        return NoticeOutcome("煙火效果", 1500);
      case 120:
        if (InFight()) return NoticeOutcome("無法使用", 1000);
        if (f_.QuestionKind != 0) return {};
        if (!f_.BagGridHasRoom) return NoticeOutcome("最少要空出一格物品欄才可以使用", 2000);
        return Do(A::UseFromBag, b);
      case 121:
        if (InFight()) return NoticeOutcome("戰鬥中無法使用", 1000);
        if (f_.VehicleItem == 0) return NoticeOutcome("未搭乘交通工具，無法使用", 1000);
        // Compares the item actually found in the bag slot, not the slot's own id, and a match
        // with either fuel is enough.
        if (f_.ItemInBagSlot != f_.VehicleFuel1 && f_.ItemInBagSlot != f_.VehicleFuel2)
          return NoticeOutcome("所搭乘的交通工具無法使用該燃料", 1400);
        return Do(A::UseFromBag, b);
      case 127:
      case 128:
        if (InFight()) return NoticeOutcome("戰鬥中無法使用", 1000);
        return Do(A::UseFromBag, b);
      case 130:
        return {};
      default:
        return Do(f_.UsedByRole ? A::RoleBagUse : A::UseFromBag, b);
    }
  }

  THotKeyOutcome Skill() {
    uint16_t s = f_.Id;
    // SlotKind is tested here because DecideHotKeyUse sends every kind other than 1 to this
    // method. In a fight only the seal is judged: level, cost and weapon are not looked at, and
    // the id goes out unfolded, so 65505 stays 65505.
    if (InFight() && f_.SlotKind == 2 && f_.FieldExists) {
      if (f_.Sealed && !SealPasses()) return NoticeOutcome("該技能封印中,無法使用", 1200);
      THotKeyOutcome o = Do(A::FightSkill);
      o.Id = s;
      return o;
    }
    if (InFight()) return {};
    if (HotKeyRulesDefaultAttack(s)) s = 65535;
    // These three target kinds are the ones DecidePendingUse has conditions for; 17011 is refused
    // whatever its kind.
    if ((f_.TargetKind != 6 && f_.TargetKind != 7 && f_.TargetKind != 14) || f_.Id == 17011)
      return NoticeOutcome("該技能只能在戰鬥中使用", 1200);
    if (f_.LearnedKey == 0 || f_.LearnedLevel == 0) return NoticeOutcome("無法使用該技能", 1500);
    // A cost equal to the points left passes: cost 30 with Sp 30 goes on, with Sp 29 it is
    // refused.
    if (f_.Cost > f_.Sp) return NoticeOutcome("SP不足", 1200);
    // Only the folded id needs the role's weapon. For example 65505 becomes 65535 and, with the
    // weapon in hand, ends as the pending use {2, 65535}.
    if (s == 65535 && f_.MainWeapon != f_.RoleWeapon) {
      THotKeyOutcome o{A::Notice,
                       base::Big5Text("使用[") + base::CutForDisplay(f_.SkillName, 20) + "]" +
                           base::Big5Text("需裝備") + "[" + f_.RoleWeaponName + "]",
                       1500};
      return o;
    }
    return HotKeyRulesPending(2, s);
  }

 private:
  bool InFight() const { return f_.FightRole != 0; }

  // A sealed skill needs both a listed target kind and an id outside the four exceptions: with
  // target kind 1, id 15222 stays blocked while most others pass.
  bool SealPasses() const {
    switch (f_.TargetKind) {
      case 1:
      case 2:
      case 10:
      case 11:
      case 12:
      case 13:
      case 20:
        break;
      default:
        return false;
    }
    return f_.Id != 15222 && f_.Id != 15225 && f_.Id != 25067 && f_.Id != 15166;
  }

  // Needs a fight role that is neither 0 nor 4. The outcome carries the question in Text along
  // with the bag slot, so the answer can still be tied to the item.
  THotKeyOutcome LeaveQuestion(A act) {
    if (!InFight() || f_.FightRole == kWatching) return NoticeOutcome("此物品只能在戰鬥中使用", 1000);
    THotKeyOutcome o = Do(act, f_.BagSlot);
    o.Text = base::Big5Text("確定要使用#R") + f_.Name + "/#R" + base::Big5Text("離開戰鬥?");
    return o;
  }

  THotKeyOutcome General() {
    const uint16_t s = f_.Id;
    if (f_.Class == 24 && !InFight()) return NoticeOutcome("此物品只能在戰鬥中使用", 1500);
    if (s == 34117) {
      if (InFight()) return NoticeOutcome("戰鬥中無法使用", 1000);
      if (f_.HotSpring == 1) return NoticeOutcome("已使用溫泉包中！", 2000);
      return Do(A::UseFromBag, f_.BagSlot);
    }
    if (s == 34026 || s == 34029) {
      if (InFight()) return NoticeOutcome("戰鬥中無法使用", 1000);
      return Do(A::UseFromBag, f_.BagSlot);
    }
    if (s == 34164) return LeaveQuestion(A::AskRoyaleLeave);
    if (s == 33030) return LeaveQuestion(A::AskFightLeave);
    // Outside a fight both items fall through to the general checks below, since their own rules
    // assume a fight.
    if (s == kMedal && InFight()) return Medal();
    if (s == kItem34166 && InFight()) return Item34166();
    if (s == 34210) {
      if (InFight() || f_.CityUnderAttack) return NoticeOutcome("戰鬥中不得使用此物品", 2000);
      return Do(A::SendCityItem, f_.BagSlot);
    }
    const bool effect = f_.Effect1 != 0 || f_.Effect2 != 0;
    if (f_.GiftBox) return NoticeOutcome("快捷列無法使用禮盒", 1500);
    // The outcome carries the pick code and leaves Slot at 0, unlike the bag uses around it.
    if (f_.PickCode != 0) {
      if (InFight()) return NoticeOutcome("戰鬥中無法使用", 1000);
      if (f_.Riding) return NoticeOutcome("無法使用", 1000);
      THotKeyOutcome o = Do(A::ItemManagerPick);
      o.Code = f_.PickCode;
      return o;
    }
    if (s == 34018) return NoticeOutcome("無法在快捷列使用該物品", 1500);
    // A coupon gets through without any effect, because Target has its own exchange branch for it.
    if (f_.VehicleCoupon || effect) return Target();
    return NoticeOutcome("目前不需要使用", 1500);
  }

  THotKeyOutcome Target() {
    if (InFight()) {
      if (!f_.HasCurrentFighter) return {};
      THotKeyOutcome o = Do(A::FightItem, f_.BagSlot);
      // Takes the id from the bag slot, so the command's Id and Slot describe the same item.
      o.Id = f_.ItemInBagSlot;
      return o;
    }
    // Reached by types 113, 114 and 118, which skip General; there class 24 was already turned
    // away outside a fight.
    if (f_.Class == 24) {
      THotKeyOutcome o{A::Notice, "[ " + base::CutForDisplay(f_.Name, 14) + " ]" + base::Big5Text("僅能在戰鬥中使用"),
                       1500};
      return o;
    }
    if (f_.VehicleCoupon) {
      if (f_.ExchangeItem == 0) return NoticeOutcome("目前無法兌換交通工具", 2000);
      if (!f_.ExchangeRoom) return NoticeOutcome("身上空間不足", 2000);
      return Do(A::UseFromBag, f_.BagSlot);
    }
    return HotKeyRulesPending(1, f_.Id);
  }

  // The fighters in slot order; the first hit decides.
  THotKeyOutcome Medal(bool fromBag = false) {
    if (f_.FightRole == 2 || f_.FightRole == kWatching) return NoticeOutcome("此戰鬥無法使用", 2000);
    if (BarredFightKind(f_.FightKind)) return NoticeOutcome("此戰鬥無法使用", 2000);
    if (fromBag && f_.Spectator) return NoticeOutcome("觀戰者無法使用", 2000);
    if (f_.BarredScene) return NoticeOutcome("此場景無法使用", 2000);
    for (const THotKeyFighter& fighter : f_.Fighters) {
      if (fighter.Id != 0 && fighter.OtherPlayerRole == 2) return NoticeOutcome("此戰鬥無法使用", 2000);
      // With TeamRole 1 the player's own fighter is tested for zero Hp; otherwise it is the other
      // player whose id is TeamLeaderId. Slot order matters: a role 2 player in an earlier slot
      // gives the other notice first.
      if (f_.TeamRole == 1) {
        if (fighter.Kind == 1 && fighter.Hp == 0) return NoticeOutcome("隊長已陣亡不可使用", 3000);
      } else if (fighter.Kind == 2 && fighter.Id == f_.TeamLeaderId && fighter.Hp == 0) {
        return NoticeOutcome("隊長已陣亡不可使用", 3000);
      }
    }
    THotKeyOutcome o = Do(A::AskVictory, f_.BagSlot);
    o.Text = base::Big5Text("確定要使用#R勝利金牌/#R,贏得這場勝利嗎?");
    return o;
  }

  // Differs from Medal in that the scene is checked first, a fallen leader does not matter, and
  // the outcome is the act itself rather than a question.
  THotKeyOutcome Item34166(bool fromBag = false) {
    if (f_.BarredScene) return NoticeOutcome("此場景無法使用", 2000);
    if (f_.FightRole == kWatching || f_.FightRole == 2) return NoticeOutcome("此戰鬥無法使用", 2000);
    if (BarredFightKind(f_.FightKind)) return NoticeOutcome("此戰鬥無法使用", 2000);
    if (fromBag && f_.Spectator) return NoticeOutcome("觀戰者無法使用", 2000);
    // These two cases end silently, and they do so before the fighters are looked at.
    if (f_.SceneFlag4) return {};
    if (f_.CurrentCommanded) return {};
    for (const THotKeyFighter& fighter : f_.Fighters)
      if (fighter.Id != 0 && fighter.OtherPlayerRole == 2) return NoticeOutcome("此戰鬥無法使用", 2000);
    return Do(A::Item34166, f_.BagSlot);
  }

  const THotKeyUseFacts& f_;
};

}  // namespace

THotKeyOutcome DecideBagFightItemUse(const THotKeyUseFacts& facts) { return TRules(facts).BagFightItem(); }

THotKeyOutcome DecideHotKeyUse(const THotKeyUseFacts& facts) {
  if (facts.Id == 0) return {};
  if (facts.Scene == kHotKeyRulesNoUseScene) return NoticeOutcome("在此地本功能暫時無法使用", 1200);
  THotKeyOutcome o;
  // A disabled slot still reaches the cursor reset below with no act set, whereas an empty slot or
  // the barred scene returns earlier without it.
  if (!facts.Disabled) o = facts.SlotKind == 1 ? TRules(facts).Item() : TRules(facts).Skill();
  o.CursorReset = true;
  return o;
}

TPendingOutcome DecidePendingUse(const TPendingFacts& f, const TPendingTarget& t) {
  // A use is considered only outside a fight, with cursor 7 still showing and a pending id set;
  // otherwise nothing happens and no notice appears.
  if (f.InFight || f.Cursor != 7 || (f.Kind != 1 && f.Kind != 2) || f.Id == 0) return {};
  auto notice = [](const char* text, int32_t ms) { return TPendingOutcome{false, base::Big5Text(text), ms}; };
  const TPendingOutcome send{true, {}, 0};
  if (f.Kind == 1) {
    if (!f.ItemCarriedAndKnown) return {};
    // One useful effect is enough. With effects 25 and 26, full Hp and Sp 40 of 100, the first is
    // passed over and the second sends.
    for (uint16_t effect : {f.Effect1, f.Effect2}) {
      if (effect == 25 && t.Hp < t.MaxHp) return send;
      if (effect == 26 && t.Sp < t.MaxSp) return send;
      if (effect == 36) return send;
      if (effect == 64) {
        // Ends the loop at once, so on the player an effect 64 in first place keeps the second
        // effect from being tried. A partner at loyalty 100 instead moves on to the next effect.
        if (!t.Partner) return notice("此物品不得對玩家使用", 1500);
        if (t.Loyalty < 100) return send;
      }
    }
    return notice("目前不需要使用", 1500);
  }
  // True for the player as target whoever casts, and for a partner casting on its own row: Caster
  // 2 with PickedIndex 2 is self, Caster 0 with row 2 is not.
  const bool self = !t.Partner || f.Caster == t.PickedIndex;
  switch (f.TargetKind) {
    case 6:
      if (self) return notice("該法術不能對自己使用", 1200);
      return t.Sp < t.MaxSp ? send : notice("目前不需要治療", 1200);
    // Unlike kinds 6 and 14, this one may be cast on oneself.
    case 7:
      return t.Hp < t.MaxHp ? send : notice("目前不需要治療", 1200);
    case 14:
      if (self) return notice("該法術不能對自己使用", 1200);
      // Either value below its maximum is enough; the notice needs both to be full.
      return t.Hp < t.MaxHp || t.Sp < t.MaxSp ? send : notice("目前不需要治療", 1200);
    default:
      return send;
  }
}

}  // namespace hud
