// The answers of the questions a double click on a bag item asks: opening a
// gift box, forgetting an attribute point of the player, moving one of a
// partner's, the charm magnet's choice and putting the tent away.
#include <array>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/game_utils.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/use_rules.h"
#include "items/item_objects.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/windows/item_grid_form.h"
#include "player/player.h"
#include "seams/crafting_tools.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace items {

// The line order is part of the logic: the answer 0..4 plus one is the attribute number 1..5, so
// moving a line would change which attribute is affected.
const char kAttributeChoices[] = "力量( Str )\r體質( Con )\r智力( Int )\r智慧( Wis )\r敏捷( Agi )";

namespace {

// The empty first entry lets the attribute numbers 1..5 index the table directly.
constexpr std::array<const char*, 6> kShortNames{"", "Str", "Con", "Int", "Wis", "Agi"};
constexpr int32_t kMaxAbove = 602;

void UseQuestionsNotice(std::string_view utf8, int32_t ms) {
  widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms);
}

// The use waiting in the bag's registers, with the role window's ability
// choices (none without the window).
void SendPendingUse(uint8_t sub) {
  TItems* items = CurrentItems();
  if (!items) return;
  const TQo_EquipForm2* role = CurrentRoleWindow();
  // The choices are read when the message goes out, not when the question was opened, so the role
  // window has to keep them unchanged until the answer.
  const uint8_t forget = role ? role->ForgetAttribute : 0, add = role ? role->AddAttribute : 0;
  if (sub == 83)
    items->Things.SendAbilityForget(forget);
  else if (sub == 85)
    items->Things.SendAbilityMove(forget, add);
  else
    items->Things.SendItemUse(sub);
}

bool InFight() { return LocalPlayerFights(); }

// Attribute 1..5 (Str, Con, Int, Wis, Agi) of a person.
int32_t Attribute(const actors::THuman& who, int32_t a) {
  // A number outside 1..5 reads as 0, which keeps the code table from being indexed out of range.
  return a >= 1 && a <= 5 ? who.GetAttr(kAbilityCodes[static_cast<size_t>(a)]) : 0;
}

// The partner of the pending use's person row; none in a fight is not
// asked here.
actors::TFollowNpc* PendingPartner() {
  TItems* items = CurrentItems();
  player::TPlayer* p = items ? items->Player() : nullptr;
  // UseTarget holds a partner row here, put there by ApplyUse when it opened the partner question.
  return p ? p->PartnerFollower(items->Things.UseTarget) : nullptr;
}

// Its starting value of the attribute, from the NPC record's five words
// (46..54 in attribute order).
int32_t StartingValue(const actors::TFollowNpc& partner, int32_t a) {
  TItems* items = CurrentItems();
  const gamedb::TGameTables* t = items ? items->Tables() : nullptr;
  if (!t) return 0;
  const uint16_t index = t->Npc.IndexOf(partner.NpcRecordNo);
  // Index 0 means no record. The words are two bytes apart, so attribute 3 is read 4 bytes after
  // the first; a has to be 1..5.
  return index ? t->Npc.Rows().U16(index, static_cast<uint16_t>(gamedb::NpcOffset::Word46 + 2 * (a - 1))) : 0;
}

}  // namespace

// Sends the slot, count and target that ApplyUse stored before asking.
void GiftBoxConfirmed() { SendPendingUse(15); }

void ForgetChosen(int32_t choice) {
  TQo_EquipForm2* role = CurrentRoleWindow();
  player::TPlayer* p = LocalPlayer();
  if (!role || !p || choice < 0 || choice > 4) return;
  role->ForgetAttribute = static_cast<uint8_t>(choice + 1);
  // The value must lie above the potential bonus: at stage 8 the bonus is 10, so 10 is refused and
  // 11 goes on. The bonus is never negative, so the decrement below cannot wrap.
  if (Attribute(*p, role->ForgetAttribute) <= PotentialBonus(p->PotentialStage)) {
    UseQuestionsNotice("此能力沒有點數可以遺忘", 1500);
    return;
  }
  // The attributes as they would be after the loss, with attribute 1 at index 0. The skill rule
  // compares against this copy; the player himself is not changed.
  std::array<uint16_t, 5> after{};
  for (int32_t a = 1; a <= 5; ++a) after[static_cast<size_t>(a - 1)] = static_cast<uint16_t>(Attribute(*p, a));
  --after[static_cast<size_t>(role->ForgetAttribute - 1)];
  TItems* items = CurrentItems();
  const gamedb::TGameTables* t = items ? items->Tables() : nullptr;
  std::string names;
  // The player's class is his element (attribute 24), as the skill trees read it.
  if (t)
    for (uint16_t skill : gamedb::SkillsLostWithStats(t->Skill, p->Attr24, after)) {
      // A skill without a record has no name to show. If that leaves the list empty, the plain
      // question about the returned point is asked instead.
      if (t->Skill.IndexOf(skill) == 0) continue;
      if (!names.empty()) names += "\r";
      names += t->Skill.NameOf(skill);
    }
  const std::string question = names.empty() ? base::Big5Text("將會退回能力點數1點, 確定嗎? ")
                                             : base::Big5Text("將會遺忘掉以下技能, 確定嗎? \r") + names;
  // The callback captures nothing: the chosen attribute waits in the role window and the item in
  // the bag's registers.
  widgets::TalkBoxes().Ask(
      question, [] { ForgetConfirmed(); }, [] {});
}

void ForgetConfirmed() { SendPendingUse(83); }

void PartnerForgetChosen(int32_t choice) {
  TQo_EquipForm2* role = CurrentRoleWindow();
  // The fight is tested again with each answer, because one can start while the question is open.
  if (!role || InFight() || choice < 0) return;
  role->ForgetAttribute = static_cast<uint8_t>(choice + 1);
  if (role->ForgetAttribute > 5) return;
  const actors::TFollowNpc* partner = PendingPartner();
  if (!partner) return;
  const int32_t value = Attribute(*partner, role->ForgetAttribute);
  if (value == 0) return UseQuestionsNotice("此能力沒有點數可以遺忘", 1500);
  // The floor is the potential bonus plus half the starting value, rounded down. Stage 9 gives 15
  // and a starting value of 9 gives 4, so 19 is refused and 20 can lose a point.
  const int32_t minimum = PotentialBonus(partner->PotentialStage) + StartingValue(*partner, role->ForgetAttribute) / 2;
  if (value <= minimum) return UseQuestionsNotice("無法遺忘基本能力", 1500);
  widgets::TalkBoxes().AskChoice(
      base::Big5Text("請選擇要增加的能力"), base::Big5Text(kAttributeChoices), [](int32_t a) { PartnerAddChosen(a); },
      [] {});
}

void PartnerAddChosen(int32_t choice) {
  TQo_EquipForm2* role = CurrentRoleWindow();
  if (!role || InFight() || choice < 0 || choice > 4) return;
  role->AddAttribute = static_cast<uint8_t>(choice + 1);
  // Moving a point onto the attribute it comes from would change nothing, so the item is not spent
  // on it.
  if (role->AddAttribute == role->ForgetAttribute) return UseQuestionsNotice("遺忘的能力和新增的能力相同", 1500);
  const actors::TFollowNpc* partner = PendingPartner();
  // ForgetAttribute comes from the earlier answer by way of the role window. It is checked again
  // because it indexes kShortNames below.
  if (!partner || role->ForgetAttribute < 1 || role->ForgetAttribute > 5) return;
  const int32_t added = Attribute(*partner, role->AddAttribute), lowered = Attribute(*partner, role->ForgetAttribute);
  // The limit applies to the value after the gain. At stage 0 it is 602: 600 may rise to 601,
  // while 601 is refused.
  if (added + 1 >= PotentialBonus(partner->PotentialStage) + kMaxAbove)
    return UseQuestionsNotice("選擇增加的能力已達上線", 2000);
  // The cut covers the heading and the name together, so the heading uses up part of the 23.
  const std::string name = base::CutForDisplay(base::Big5Text("角色: ") + partner->Name, 23);
  // Builds one line such as Str(30->29) behind its heading.
  const auto line = [](const char* head, int32_t a, int32_t from, int32_t to) {
    return base::Big5Text(head) + kShortNames[static_cast<size_t>(a)] + "(" + std::to_string(from) + "->" +
           std::to_string(to) + ")";
  };
  const std::string text = name + "\r" + line("遺忘的能力: ", role->ForgetAttribute, lowered, lowered - 1) + "\r" +
                           line("增加的能力: ", role->AddAttribute, added, added + 1) + "\r" +
                           base::Big5Text("確定要使用了嗎?");
  widgets::TalkBoxes().Ask(
      text, [] { ReassignConfirmed(); }, [] {});
}

void ReassignConfirmed() { SendPendingUse(85); }

void MagnetChosen(int32_t choice) {
  TItems* items = CurrentItems();
  TQo_EquipForm2* role = CurrentRoleWindow();
  if (!items) return;
  TThingManage& things = items->Things;
  // PendingSlot stays set for the first two choices, which both work on that slot; any other
  // answer gives it up.
  if (choice == 0) return base::Service<seams::CraftingTools>().OpenMagnet(things.PendingSlot);
  if (choice != 1) {
    things.PendingSlot = 0;
    return;
  }
  const uint8_t kind = items->Catalog().Kind(things.ItemIdAt(things.PendingSlot));
  TItemObjects* objects = CurrentItemObjects();
  // Putting on works for equipment kinds 1..6 while the role window shows the player, person 0.
  // Otherwise the notice below appears.
  if (kind >= 1 && kind <= 6 && role && role->PersonIndex == 0 && objects)
    return objects->Equip().PutOn(TRolePages{0, role->FightPersonIndex}, things.PendingSlot);
  UseQuestionsNotice("無法使用", 1500);
}

void TentConfirmed(TWy_ItemGridForm& form) {
  TItems* items = CurrentItems();
  const TQo_EquipForm2* role = CurrentRoleWindow();
  // Decide sets PendingUseSlot to 0 on a new double click, so a confirmation answered after that
  // does nothing.
  if (!items || form.PendingUseSlot < 1 || form.PendingUseSlot > kBagSlots) return;
  items->Things.UseItem(form.PendingUseSlot, 1, role ? role->PersonIndex : 0, 0, false);
}

}  // namespace items
