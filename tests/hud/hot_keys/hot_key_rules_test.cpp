// Using a hot-key slot: the ordered rules from the slot, the player, the item
// or skill and the fight to a notice, a use, a question, a fight command or a
// use waiting for a target; and the pending use's checks on its target.
#include "hud/hot_keys/hot_key_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system/text_codec.h"

namespace hud {
namespace {

using A = THotKeyAct;

// A general item with an HP effect, carried in bag slot 4, outside a fight.
THotKeyUseFacts Potion() {
  // The item rows start from this copy and change only the fields their rule reads. Left as it is,
  // it passes the item rules and ends as a pending use outside a fight.
  THotKeyUseFacts f;
  f.SlotKind = 1;
  f.Id = 20001;
  f.Scene = 100;
  // Zero here means the item is not carried, which ends most uses without a notice. The compass
  // and class 237 rows set it to zero to show that their rules run earlier.
  f.BagSlot = 4;
  f.Type = 0;
  // A nonzero effect is needed to get past the "目前不需要使用" notice; the "no effect" row clears it.
  f.Effect1 = 25;
  // The name appears inside notices, as in the brackets of the class-24 target item row, so it
  // must be in the same encoding as the rules' texts.
  f.Name = "\xa6\xe5";  // two Big5 bytes
  f.ItemInBagSlot = 20001;
  return f;
}

// A healing skill of target kind 7, learned, affordable.
THotKeyUseFacts Heal() {
  // The skill rows start from this copy. Kind 7 may be used outside a fight and then waits for a
  // target, while kind 1 is refused there.
  THotKeyUseFacts f;
  f.SlotKind = 2;
  f.Id = 20103;
  f.Scene = 100;
  f.TargetKind = 7;
  f.LearnedKey = 13;
  f.LearnedLevel = 2;
  // The cost is compared with Sp: 50 covers 8, and the "too little SP" row drops Sp to 7, one
  // short.
  f.Cost = 8;
  f.Sp = 50;
  return f;
}

// Takes the facts by value, so the caller's copy stays outside the fight. Field and current
// fighter are both set because a skill without a field, or a potion without a current fighter,
// ends silently instead of becoming a command. Role 1 takes part; the 34164 row passes 4 for
// someone watching.
THotKeyUseFacts InFight(THotKeyUseFacts f, uint8_t role = 1) {
  f.FightRole = role;
  f.FieldExists = true;
  f.HasCurrentFighter = true;
  return f;
}

// One row of the table. The defaults let a row without a notice leave out the last members; a row
// must still give Ms whenever it expects a timed notice.
struct UseCase {
  const char* Name;
  std::function<THotKeyUseFacts()> Facts;
  A Act;
  std::string Text;  // UTF-8; the notice or the question
  int32_t Ms = 0;
  // Only the empty slot and scene 10701 rows expect false, because those two rules end the use
  // before the cursor is reset. Even a disabled slot comes after the reset.
  bool CursorReset = true;
};

// Outcome texts are Big5 while the expected literals are UTF-8, so each text is converted before
// it is compared.
std::string Utf8(const std::string& big5) { return platform::Big5ToUtf8(big5); }

// Some rows break two rules at once to pin their order. Class 237 with bag slot 0 must give the
// class notice: if the carried check ran first, the outcome would be None with no text.
TEST(HotKeyRules, EachRuleInItsOrder) {
  // Works on its own copy of the base facts, applies the row's changes and returns the result, so
  // no row affects another.
  auto with = [](THotKeyUseFacts f, const std::function<void(THotKeyUseFacts&)>& set) {
    set(f);
    return f;
  };
  // The row lambdas capture the helper above by reference, so the table may only be used while
  // this test body is running.
  const std::vector<UseCase> cases = {
      {"an empty slot stops first", [&] { return with(Potion(), [](auto& f) { f.Id = 0; }); }, A::None, "", 0, false},
      {"scene 10701 keeps the cursor", [&] { return with(Potion(), [](auto& f) { f.Scene = 10701; }); }, A::Notice,
       "在此地本功能暫時無法使用", 1200, false},
      {"a disabled slot stops after the cursor reset",
       [&] { return with(Potion(), [](auto& f) { f.Disabled = true; }); }, A::None},
      {"class 237 before anything carried",
       [&] { return with(Potion(), [](auto& f) { f.Class = 237, f.BagSlot = 0; }); }, A::Notice, "此種類無法對自己使用",
       2000},
      {"a coupon in a fight", [&] { return with(InFight(Potion()), [](auto& f) { f.VehicleCoupon = true; }); },
       A::Notice, "戰鬥中不能兌換交通工具", 2000},
      {"the compass opens the map even when not carried",
       [&] { return with(Potion(), [](auto& f) { f.Id = 34004, f.BagSlot = 0; }); }, A::WorldMap},
      {"an item not carried is ignored", [&] { return with(Potion(), [](auto& f) { f.BagSlot = 0; }); }, A::None},
      {"fireworks", [&] { return with(Potion(), [](auto& f) { f.Type = 58; }); }, A::Notice, "煙火效果", 1500},
      {"type 120 in a fight", [&] { return with(InFight(Potion()), [](auto& f) { f.Type = 120; }); }, A::Notice,
       "無法使用", 1000},
      {"type 120 with an open question",
       [&] { return with(Potion(), [](auto& f) { f.Type = 120, f.QuestionKind = 1, f.BagGridHasRoom = true; }); },
       A::None},
      {"type 120 with a full bag grid", [&] { return with(Potion(), [](auto& f) { f.Type = 120; }); }, A::Notice,
       "最少要空出一格物品欄才可以使用", 2000},
      {"fuel without a vehicle", [&] { return with(Potion(), [](auto& f) { f.Type = 121; }); }, A::Notice,
       "未搭乘交通工具，無法使用", 1000},
      {"fuel the vehicle does not burn",
       [&] { return with(Potion(), [](auto& f) { f.Type = 121, f.VehicleItem = 48013, f.VehicleFuel1 = 1; }); },
       A::Notice, "所搭乘的交通工具無法使用該燃料", 1400},
      {"fuel the vehicle burns",
       [&] { return with(Potion(), [](auto& f) { f.Type = 121, f.VehicleItem = 48013, f.VehicleFuel2 = 20001; }); },
       A::UseFromBag},
      {"type 127 in a fight", [&] { return with(InFight(Potion()), [](auto& f) { f.Type = 127; }); }, A::Notice,
       "戰鬥中無法使用", 1000},
      {"type 130 does nothing", [&] { return with(Potion(), [](auto& f) { f.Type = 130; }); }, A::None},
      {"another type with a level goes to the role window",
       [&] { return with(Potion(), [](auto& f) { f.Type = 107, f.UsedByRole = true; }); }, A::RoleBagUse},
      {"class 24 outside a fight (1500)", [&] { return with(Potion(), [](auto& f) { f.Class = 24; }); }, A::Notice,
       "此物品只能在戰鬥中使用", 1500},
      {"the hot-spring pack while bathing",
       [&] { return with(Potion(), [](auto& f) { f.Id = 34117, f.HotSpring = 1; }); }, A::Notice, "已使用溫泉包中！",
       2000},
      {"34029 outside a fight is used", [&] { return with(Potion(), [](auto& f) { f.Id = 34029; }); }, A::UseFromBag},
      {"34164 while watching (1000)", [&] { return with(InFight(Potion(), 4), [](auto& f) { f.Id = 34164; }); },
       A::Notice, "此物品只能在戰鬥中使用", 1000},
      {"34164 in a fight asks", [&] { return with(InFight(Potion()), [](auto& f) { f.Id = 34164; }); },
       A::AskRoyaleLeave, "確定要使用#R血/#R離開戰鬥?"},
      {"33030 in a fight asks", [&] { return with(InFight(Potion()), [](auto& f) { f.Id = 33030; }); },
       A::AskFightLeave, "確定要使用#R血/#R離開戰鬥?"},
      {"34210 while the city is attacked",
       [&] { return with(Potion(), [](auto& f) { f.Id = 34210, f.CityUnderAttack = true; }); }, A::Notice,
       "戰鬥中不得使用此物品", 2000},
      {"34210 sends its slot", [&] { return with(Potion(), [](auto& f) { f.Id = 34210; }); }, A::SendCityItem},
      {"a gift box", [&] { return with(Potion(), [](auto& f) { f.GiftBox = true; }); }, A::Notice, "快捷列無法使用禮盒",
       1500},
      {"a pick item while riding", [&] { return with(Potion(), [](auto& f) { f.PickCode = 3, f.Riding = true; }); },
       A::Notice, "無法使用", 1000},
      {"34018", [&] { return with(Potion(), [](auto& f) { f.Id = 34018; }); }, A::Notice, "無法在快捷列使用該物品",
       1500},
      {"no effect", [&] { return with(Potion(), [](auto& f) { f.Effect1 = 0; }); }, A::Notice, "目前不需要使用", 1500},
      {"a class-24 target item outside a fight",
       [&] { return with(Potion(), [](auto& f) { f.Type = 113, f.Class = 24; }); }, A::Notice, "[ 血 ]僅能在戰鬥中使用",
       1500},
      {"a coupon with no room",
       [&] { return with(Potion(), [](auto& f) { f.VehicleCoupon = true, f.ExchangeItem = 48001; }); }, A::Notice,
       "身上空間不足", 2000},
      {"a potion waits for its target", [&] { return Potion(); }, A::Pending},
      {"a potion in a fight without a current fighter",
       [&] { return with(InFight(Potion()), [](auto& f) { f.HasCurrentFighter = false; }); }, A::None},
      {"a potion in a fight becomes the command", [&] { return InFight(Potion()); }, A::FightItem},
      // ---- skills
      {"a sealed fighter's skill of kind 7", [&] { return with(InFight(Heal()), [](auto& f) { f.Sealed = true; }); },
       A::Notice, "該技能封印中,無法使用", 1200},
      {"a sealed fighter's kind-1 skill passes",
       [&] { return with(InFight(Heal()), [](auto& f) { f.Sealed = true, f.TargetKind = 1; }); }, A::FightSkill},
      {"sealed: 15222 refused whatever its kind",
       [&] { return with(InFight(Heal()), [](auto& f) { f.Sealed = true, f.TargetKind = 1, f.Id = 15222; }); },
       A::Notice, "該技能封印中,無法使用", 1200},
      {"a skill in a fight without a field stops",
       [&] { return with(InFight(Heal()), [](auto& f) { f.FieldExists = false; }); }, A::None},
      {"a fight-only kind outside a fight", [&] { return with(Heal(), [](auto& f) { f.TargetKind = 1; }); }, A::Notice,
       "該技能只能在戰鬥中使用", 1200},
      {"17011 is fight-only", [&] { return with(Heal(), [](auto& f) { f.Id = 17011; }); }, A::Notice,
       "該技能只能在戰鬥中使用", 1200},
      {"not learned", [&] { return with(Heal(), [](auto& f) { f.LearnedLevel = 0; }); }, A::Notice, "無法使用該技能",
       1500},
      {"too little SP", [&] { return with(Heal(), [](auto& f) { f.Sp = 7; }); }, A::Notice, "SP不足", 1200},
      {"the default attack with another weapon",
       [&] {
         // The role's weapon, 21002, differs from the 21001 in hand, so the use is refused. The
         // notice puts the skill's name in its first brackets and the name of the needed weapon in
         // the second.
         return with(Heal(), [](auto& f) {
           f.Id = 65503, f.SkillName = "\xa7\xf0", f.MainWeapon = 21001, f.RoleWeapon = 21002,
           f.RoleWeaponName = "\xbc\x43";
         });
       },
       A::Notice, "使用[攻]需裝備[劍]", 1500},
      {"a heal waits for its target", [&] { return Heal(); }, A::Pending},
  };
  for (const UseCase& c : cases) {
    const THotKeyOutcome o = DecideHotKeyUse(c.Facts());
    // EXPECT lets the remaining rows run after a failure, and the row's name tells which rule
    // broke.
    EXPECT_EQ(o.Act, c.Act) << c.Name;
    EXPECT_EQ(Utf8(o.Text), c.Text) << c.Name;
    EXPECT_EQ(o.Ms, c.Ms) << c.Name;
    EXPECT_EQ(o.CursorReset, c.CursorReset) << c.Name;
  }
}

TEST(HotKeyRules, PendingAndCommandsCarryTheirItem) {
  const THotKeyOutcome potion = DecideHotKeyUse(Potion());
  EXPECT_EQ(potion.Kind, 1);
  EXPECT_EQ(potion.Id, 20001);
  THotKeyUseFacts attack = Heal();
  attack.Id = 65501;
  // Equal weapons pass the check that refuses 65503 in the table above; with different ones the
  // use would end in a notice and never wait.
  attack.MainWeapon = attack.RoleWeapon = 21001;
  const THotKeyOutcome waiting = DecideHotKeyUse(attack);
  EXPECT_EQ(waiting.Kind, 2);
  EXPECT_EQ(waiting.Id, 65535) << "the per-role default attack waits as 65535";
  const THotKeyOutcome command = DecideHotKeyUse(InFight(Potion()));
  // The command carries the bag slot, 4 from Potion, which is what identifies the item in a fight.
  EXPECT_EQ(command.Slot, 4);
  EXPECT_EQ(command.Id, 20001) << "the item held in bag slot B";
}

// The medal walks the fighters in slot order; the first hit decides, and
// within a slot the other player's role comes before the leader test.
TEST(HotKeyRules, TheMedalChecksFightersInSlotOrder) {
  THotKeyUseFacts medal = InFight(Potion());
  medal.Id = 34165;
  medal.TeamLeaderId = 77;
  std::vector<THotKeyFighter> fighters(10);
  // Index 2 is slot 3, as slots count from 1. The first value matches TeamLeaderId, the third is
  // zero for a dead fighter, and the last is the fight role, with -1 for none.
  fighters[2] = {77, 2, 0, -1};   // slot 3: the dead leader
  // This fighter alone would give "此戰鬥無法使用". The leader's notice is expected because the walk
  // stops at slot 3 before reaching slot 7.
  fighters[6] = {900, 2, 50, 2};  // slot 7: a player in fight role 2
  medal.Fighters = fighters;
  EXPECT_EQ(Utf8(DecideHotKeyUse(medal).Text), "隊長已陣亡不可使用");
  EXPECT_EQ(DecideHotKeyUse(medal).Ms, 3000);
  // The leader is still dead but now also has role 2, so both tests match in one slot and the
  // role's notice must win.
  medal.Fighters[2] = {77, 2, 0, 2};
  EXPECT_EQ(Utf8(DecideHotKeyUse(medal).Text), "此戰鬥無法使用") << "slot 3's role first";
  // Both obstacles have to go before the question can appear: the leader is alive with 10, and
  // slot 7 is emptied on the next line.
  medal.Fighters[2] = {77, 2, 10, -1};
  medal.Fighters[6] = {};
  EXPECT_EQ(DecideHotKeyUse(medal).Act, A::AskVictory);
  EXPECT_EQ(Utf8(DecideHotKeyUse(medal).Text), "確定要使用#R勝利金牌/#R,贏得這場勝利嗎?");
  // The fighters still pass, so this refusal comes from the fight kind alone.
  medal.FightKind = 8;
  EXPECT_EQ(Utf8(DecideHotKeyUse(medal).Text), "此戰鬥無法使用");
  THotKeyUseFacts outside = Potion();
  outside.Id = 34165;
  EXPECT_EQ(DecideHotKeyUse(outside).Act, A::Pending) << "outside a fight an effect item like any other";

  THotKeyUseFacts seal = InFight(Potion());
  seal.Id = 34166;
  EXPECT_EQ(DecideHotKeyUse(seal).Act, A::Item34166);
  seal.CurrentCommanded = true;
  EXPECT_EQ(DecideHotKeyUse(seal).Act, A::None) << "already commanded: silent";
  // CurrentCommanded is still set from the step before. Getting a notice rather than silence
  // proves that the scene is tested first.
  seal.BarredScene = true;
  EXPECT_EQ(Utf8(DecideHotKeyUse(seal).Text), "此場景無法使用") << "the scene before the command";
}

// From the role window's bag both items are refused outside a fight and to
// the siege's watchers, in the bar's order otherwise.
TEST(HotKeyRules, TheBagsMedalAndItem34166RefuseOutsideAFightAndToWatchers) {
  struct Case {
    const char* Name;
    uint16_t Id;
    bool Fight, Spectator, BarredScene;
    uint8_t FightKind;
    A Act;
    std::string Text;
  };
  // The last three rows set two obstacles each, because the items differ in order: the medal tests
  // fight kind, then watcher, then scene, while 34166 tests the scene before the watcher.
  const std::vector<Case> cases = {
      {"medal outside a fight", 34165, false, false, false, 0, A::Notice, "戰鬥中才可以使用"},
      {"34166 outside a fight", 34166, false, false, false, 0, A::Notice, "戰鬥中才可以使用"},
      {"medal asks", 34165, true, false, false, 0, A::AskVictory, "確定要使用#R勝利金牌/#R,贏得這場勝利嗎?"},
      {"34166 acts", 34166, true, false, false, 0, A::Item34166, ""},
      {"medal to a watcher", 34165, true, true, false, 0, A::Notice, "觀戰者無法使用"},
      {"34166 to a watcher", 34166, true, true, false, 0, A::Notice, "觀戰者無法使用"},
      {"medal: the fight kind before the watcher", 34165, true, true, false, 8, A::Notice, "此戰鬥無法使用"},
      {"medal: the watcher before the scene", 34165, true, true, true, 0, A::Notice, "觀戰者無法使用"},
      {"34166: the scene before the watcher", 34166, true, true, true, 0, A::Notice, "此場景無法使用"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    THotKeyUseFacts f = c.Fight ? InFight(Potion()) : Potion();
    f.Id = c.Id;
    // Differs from the 4 that Potion sets, so the slot check below proves that the outcome takes
    // its slot from these facts.
    f.BagSlot = 9;
    f.Spectator = c.Spectator;
    f.BarredScene = c.BarredScene;
    f.FightKind = c.FightKind;
    const THotKeyOutcome o = DecideBagFightItemUse(f);
    EXPECT_EQ(o.Act, c.Act);
    if (!c.Text.empty()) {
      EXPECT_EQ(Utf8(o.Text), c.Text);
    }
    // The slot is checked only for the outcomes that go on to use the item; a notice has no need
    // of it.
    if (c.Act == A::AskVictory || c.Act == A::Item34166) {
      EXPECT_EQ(o.Slot, 9);
    }
  }
}

TEST(HotKeyRules, APendingUseChecksItsTarget) {
  // The pairs are current and maximum HP, then SP. This player has full HP but SP at 40 of 50, the
  // next has HP at 60 of 100 and full SP, so each leaves just one of the two to restore.
  const TPendingTarget fullPlayer{false, 100, 100, 40, 50, 0, 0};
  const TPendingTarget hurtPlayer{false, 60, 100, 50, 50, 0, 0};
  const TPendingTarget fullPartner{true, 80, 80, 20, 30, 90, 2};
  TPendingFacts potion{false, 7, 1, 20001, true, 25, 0, 0, 0};
  struct Case {
    const char* Name;
    TPendingFacts Facts;
    TPendingTarget Target;
    bool Send;
    std::string Text;
  };
  TPendingFacts hpSp = potion;
  // One useful effect is enough. On the player with full HP, effect 25 alone is refused, but 26
  // finds SP at 40 of 50 and the use is sent.
  hpSp.Effect2 = 26;
  TPendingFacts loyalty = potion;
  // Effect 64 is refused on a player whatever the need; the partner's 90 is below 100, so there it
  // is sent.
  loyalty.Effect1 = 64;
  TPendingFacts skill{false, 7, 2, 20103, false, 0, 0, 7, 0};
  TPendingFacts sixth = skill;
  // Kinds 6 and 14 are refused on the player even at 60 of 100 HP. The partner's HP is full, so
  // its SP of 20 out of 30 is what lets them through.
  sixth.TargetKind = 6;
  TPendingFacts fourteenth = skill;
  fourteenth.TargetKind = 14;
  TPendingFacts cursorGone = potion;
  // The hurt player would accept this potion, as the first row shows, so the changed cursor alone
  // stops it, and without a notice.
  cursorGone.Cursor = 0;
  const std::vector<Case> cases = {
      {"HP below maximum", potion, hurtPlayer, true, ""},
      {"HP full", potion, fullPlayer, false, "目前不需要使用"},
      {"the second effect's SP", hpSp, fullPlayer, true, ""},
      {"the partner's SP", hpSp, fullPartner, true, ""},
      {"64 on the player", loyalty, hurtPlayer, false, "此物品不得對玩家使用"},
      {"64 on a partner below 100", loyalty, fullPartner, true, ""},
      {"heal at full HP", skill, fullPlayer, false, "目前不需要治療"},
      {"6 on the player", sixth, hurtPlayer, false, "該法術不能對自己使用"},
      {"6 on a partner short of SP", sixth, fullPartner, true, ""},
      {"14 on the player", fourteenth, hurtPlayer, false, "該法術不能對自己使用"},
      {"14 on a partner short of SP", fourteenth, fullPartner, true, ""},
      {"the cursor no longer the target cursor", cursorGone, hurtPlayer, false, ""},
  };
  for (const Case& c : cases) {
    const TPendingOutcome o = DecidePendingUse(c.Facts, c.Target);
    // Send and Text are checked separately, since a use can be dropped with a notice or silently.
    EXPECT_EQ(o.Send, c.Send) << c.Name;
    EXPECT_EQ(Utf8(o.Text), c.Text) << c.Name;
  }
}

}  // namespace
}  // namespace hud
