#pragma once
// What a double click on a carried-bag slot does (TWy_ItemGridForm.UseItem):
// one ordered table of rules from the item and the situation to a window of
// another owner, a request, a question or a refusal. Deciding and doing are
// apart, so the order of the rules can be read and tested on its own.
#include <cstdint>
#include <string>

namespace items {

class TWy_ItemGridForm;

enum class TUseAct : uint8_t {
  None,            // nothing, or a refusal the check showed itself
  Notice,          // Text for Ms
  Use74,           // the special slot := slot, 23/74
  Use75,           // the special slot := slot, 23/75
  Utensil34,       // the special slot := slot, 62/34
  Utensil50,       // 62/50
  UseNow,          // TThingManage.UseItem (slot, 1) for the shown person
  Purse,           // the purse window takes the slot
  Forage,          // the forage window starts with the slot
  EquipMain,       // the equipment manager puts the item on
  Vehicle,         // the vehicle manager uses the vehicle item
  ExpandExtraBag,  // Arg: bag 1..3
  Notebook,
  PhotoBook,
  MechStyle,
  Dye,  // Arg: mode 1..3
  Collection,
  Blueprint,  // Arg: item id
  Guide,      // Arg: item id
  FightUse,   // the fight field uses the slot
  CityBuild,  // Arg: pending build kind 5 or 6
  StopFishing,
  StartFishing,  // Arg: rod level
  Remote,        // 23/76 and the automatic-play window
  TargetCursor,  // Arg: target code 1 or 2
  SewingKit,
  Potential,  // Arg: mode 1 or 2
  Enhance,    // Arg: mode 1..3
  AskGiftBox,
  AskForget,
  AskPartnerForget,  // Arg: the partner row
  WorldMap,
  AskTent,
  Box34083,  // hides the repair windows first, then uses
};

struct TUseOutcome {
  TUseAct Act = TUseAct::None;
  std::string Text;  // Big5, for Notice
  int32_t Ms = 0;
  int32_t Arg = 0;
  bool HideRole = false;  // the role window hides as well
  bool operator==(const TUseOutcome&) const = default;
};

// The rules in their order; the busy check may show its own notice.
TUseOutcome DecideUse(TWy_ItemGridForm& form, int32_t slot);
// Carries the decision out.
void ApplyUse(TWy_ItemGridForm& form, int32_t slot, const TUseOutcome& outcome);

// The answers of the questions the rules ask (the pending use of the item
// manager holds the slot, flag and person). Cancel does nothing.
void GiftBoxConfirmed();            // 23/15
void ForgetChosen(int32_t choice);  // the player's attribute 0..4
void ForgetConfirmed();             // 23/83
void PartnerForgetChosen(int32_t choice);
void PartnerAddChosen(int32_t choice);
void ReassignConfirmed();  // 23/85
void MagnetChosen(int32_t choice);
void TentConfirmed(TWy_ItemGridForm& form);
// "力量( Str )\r體質( Con )\r智力( Int )\r智慧( Wis )\r敏捷( Agi )" as UTF-8.
extern const char kAttributeChoices[];

// The smallest value of an attribute at a potential stage 0..10 (0 outside).
int32_t PotentialBonus(int32_t stage);
// Ceiling(1.3 ^ level) x 1800: the wear at which a vehicle is broken.
int32_t VehicleWearLimit(uint8_t level);

}  // namespace items
