#pragma once
// What the skill windows share: where they find the player, the user files
// and the fight field (the tables are the fight's own); the one window of each kind the window
// set-up made; the row texts both skill lists write; and where a skill
// dropped from a list goes.
#include <cstdint>
#include <functional>
#include <string>

namespace base {
class ServiceSet;
}
namespace gamedb {
struct TGameTables;
}
namespace platform {
class FileSystem;
}
namespace actors {
class TFollowNpc;
}
namespace player {
class TPlayer;
}
namespace widgets {
class TQo_FixedButton;
class TQo_FixedForm;
class TQo_GrBasic;
}  // namespace widgets

namespace fight {

class TFightField;
class TWy_SkillForm;
class TWy_SkillRecordForm;
class TQo_NPCSkillForm;

struct TSkillWindowContext {
  std::function<player::TPlayer*()> Player;
  std::function<platform::FileSystem*()> Files;  // the user files
  std::function<TFightField*()> Field;           // none outside a fight
};
void SetSkillWindowContext(TSkillWindowContext context);

// The skill window's frame, shared by its skill and memory pages: the
// centred "Form_Skill_2" with its hint, hidden, and its two close buttons.
struct TSkillFrameButtons {
  widgets::TQo_FixedButton* CloseSmall = nullptr;
  widgets::TQo_FixedButton* Close = nullptr;
};
TSkillFrameButtons SetUpSkillFrame(widgets::TQo_FixedForm& form);
player::TPlayer* SkillPlayer();
platform::FileSystem* SkillFiles();
TFightField* SkillField();

// The windows the window set-up made; none before (each registers itself).
TWy_SkillForm* SkillWindow();
TWy_SkillRecordForm* SkillRecordWindow();
TQo_NPCSkillForm* NpcSkillWindow();
void SetSkillWindow(TWy_SkillForm* window);
void SetSkillRecordWindow(TWy_SkillRecordForm* window);
void SetNpcSkillWindow(TQo_NPCSkillForm* window);

// "Icon_sk" + the record's icon number + "s".
std::string SkillIconName(const gamedb::TGameTables& tables, uint16_t skill);
// The skill's name (the record's, at most 20 bytes); empty for an unknown one.
std::string SkillNameOf(const gamedb::TGameTables& tables, uint16_t skill);
// Text right-aligned in Width bytes as "%*s" does (a negative width pads on
// the right); Big5 is counted in bytes.
std::string PadCost(const std::string& text, int width);
// The same appended to Out, with no text built in between.
void AppendPadded(std::string& out, const std::string& text, int width);
// The per-role default attack of the player (65535 stands for it).
uint16_t PlayerDefaultAttack(const player::TPlayer& p);
// The skills the worn items of the player (partner none) or of the partner
// give that the wearer has not learned: the player by the skill's key, a
// partner by its own skill slots. Each with the level the skill record
// grants (1 when it grants none), main then extra equipment in slot order.
void ForEachUnlearnedItemSkill(const gamedb::TGameTables& tables, const player::TPlayer& p,
                               const actors::TFollowNpc* partner,
                               const std::function<void(uint16_t skill, uint8_t level)>& add);
// 10001..10007 are shown and remembered as 10001.
inline uint16_t ShownSkillId(uint32_t skill) {
  return skill >= 10001 && skill <= 10007 ? 10001 : static_cast<uint16_t>(skill);
}

// Where a skill dropped out of a skill list goes, by what it is dropped on:
// a hot-key slot (its slot), or an automatic-battle method key, whose
// OwnerWindow 1 hands it to the automatic-battle settings by SlotGroup 1..3
// and any other owner to the second settings window. The receivers are the
// windows that keep those settings; a drop elsewhere does nothing.
struct TSkillDropReceivers {
  std::function<void(int32_t slot, uint16_t skill)> HotKey;
  std::function<void(uint8_t group, int32_t tag, uint16_t skill)> AutoBattle;  // TAutoSlgPlayForm
  std::function<void(int32_t tag, uint16_t skill)> AutoBattlePlus;             // TZK_AutoPlayFormPlus
};
TSkillDropReceivers& SkillDropReceivers();
// The hot-key slot images tell themselves apart by this; -1 for any other widget.
using THotKeySlotOf = std::function<int32_t(const widgets::TQo_GrBasic*)>;
void SetHotKeySlotOf(THotKeySlotOf find);
void RouteSkillDrop(widgets::TQo_GrBasic* target, uint16_t skill);

// The skill seams (memory, the person click, Ctrl+S) over the windows above.
void InstallSkillWindowSeams(base::ServiceSet& seams, TSkillWindowContext context);

}  // namespace fight
