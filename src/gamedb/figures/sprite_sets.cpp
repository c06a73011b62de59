/*
 * Finds the shared sprite set that draws a shape and loads the wanted frame into it.
 * RoleShowOfHuman and NpcPoseShow first turn a person into a shape number, from the body kind and
 * look or from a word of the NPC row. For NPC bodies both then go through SelectRoleShow, which
 * finds the family of a starting set and walks that family's variants. The sets come by name from
 * the SpriteSets service and are handed out as plain pointers, with nullptr meaning that nothing
 * is to be drawn.
 */
#include "gamedb/figures/sprite_sets.h"

#include <algorithm>
#include <initializer_list>

#include "gamedb/rules/staff_rights.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/table_files/table_format.h"
#include "seams/actors.h"
#include "seams/player_values.h"
#include "seams/shell.h"

namespace gamedb {
namespace {

// Members recognise a set as part of the family, Base is the answer when no variant fits, and Walk
// lists the variants to try. Walk has to run in ascending order of first shape, because the last
// match wins.
struct TFamily {
  std::initializer_list<std::string_view> Members;
  std::string_view Base;
  std::initializer_list<std::string_view> Walk;
};

// The first family that matches is used. Base need not be among the Members: a set named "001_b01"
// resolves to "001". An empty Walk makes Base the answer for every shape.
const TFamily kFamilies[] = {
    {{"001", "001_a01", "002", "009", "009sr"}, "001", {"001_a01", "002", "002_a01", "009", "009sr"}},
    {{"008un", "008un_a01", "008sw", "008ci", "008nc", "009pb"},
     "008un",
     {"008un_a01", "008sw", "008ci", "008nc", "009pb"}},
    {{"003w"}, "003w", {}},
    {{"003w2"}, "003w2", {}},
    {{"003sh"}, "003sh", {}},
    {{"003bk"}, "003bk", {}},
    {{"003a"}, "003a", {}},
    {{"003h"}, "003h", {}},
    {{"003bd"}, "003bd", {}},
    {{"004c", "004c_1", "004c_01", "004c_b01"}, "004c", {}},
    {{"004e", "004e_1", "004e_a01", "004e_b01"}, "004e", {"004e_a01"}},
    {{"004s", "004s_b01"}, "004s", {}},
    {{"004w", "004w1", "004w1_a01", "004w1_b01"}, "004w", {"004w1", "004w1_a01"}},
    {{"005c", "005c_1", "005c_01", "005c_b01"}, "005c", {}},
    {{"005e", "005e_1", "005e_a01", "005e_b01"}, "005e", {"005e_a01"}},
    {{"005s", "005s_b01"}, "005s", {}},
    {{"005w", "005w_01", "005w1", "005w1_a01", "005w1_b01"}, "005w", {"005w1", "005w1_a01"}},
    {{"001_1", "001_01", "001_b01"}, "001", {}},
    {{"001w"}, "001w", {}},
    {{"008", "008_1", "008_01", "008_a01", "008_b01"}, "008", {"008_a01"}},
    {{"007", "007_a01", "007_b01"}, "007", {"007_a01"}},
    {{"006", "006_a01"}, "006", {"006_a01"}},
};

// Look is added to these bases, so body kind 3 with look 2 draws shape 4603.
constexpr int32_t kPlayerBody3Shape = 4601, kPlayerBody5Shape = 5601;

bool IsGameMaster(int32_t id) {
  const uint8_t kind = StaffKindOf(id);
  return kind >= kStaffGmFirst && kind <= kStaffGmLast;
}

struct TPose {
  uint16_t ShapeOffset;
  int32_t Variant;
};

// Poses 1..13: the NPC record word holding the shape, and the action variant.
bool PoseOf(uint8_t pose, TPose& out) {
  if (pose < 1 || pose > 13) return false;
  // Handled apart because (13 - 1) / 3 is 4, one past the end of the four offsets below.
  if (pose == 13) {
    out = {NpcOffset::Word118, 0};
    return true;
  }
  constexpr uint16_t offsets[] = {NpcOffset::Word118, NpcOffset::Word83, NpcOffset::Word85, NpcOffset::Word87};
  // Three poses share each word: pose 5 gives 4 / 3 = 1, so Word83, and variant 4 % 3 = 1.
  out = {offsets[(pose - 1) / 3], (pose - 1) % 3};
  return true;
}

}  // namespace

seams::TRoleShowSet* SelectRoleShow(int32_t Shape, const seams::TRoleShowSet* Set) {
  if (Shape <= 0 || Set == nullptr) return nullptr;
  seams::SpriteSets& sets = base::Service<seams::SpriteSets>();
  const auto isSet = [&](std::string_view name) { return sets.SetNamed(name) == Set; };
  // A set found again by its own name is found by no other, so only the
  // families listing that name can hold it: one look-up instead of one per
  // member of every family before its own.
  const std::string_view own = Set->Name();
  const bool named = !own.empty() && isSet(own);
  for (const TFamily& family : kFamilies) {
    // Without a usable own name, each member name is looked up and its set compared with Set by
    // address.
    if (named ? std::find(family.Members.begin(), family.Members.end(), own) == family.Members.end()
              : std::none_of(family.Members.begin(), family.Members.end(), isSet)) {
      continue;
    }
    seams::TRoleShowSet* result = sets.SetNamed(family.Base);
    for (std::string_view name : family.Walk) {
      seams::TRoleShowSet* variant = sets.SetNamed(name);
      // A missing variant or one without a positive first shape is passed over. With variants
      // starting at 100, 200 and 300, shape 250 ends on the second.
      if (variant != nullptr && variant->FirstShape() > 0 && variant->FirstShape() <= Shape) result = variant;
    }
    return result;
  }
  return nullptr;
}

seams::TRoleShowSet* RoleShowOfHuman(const TFNpc& Npcs, const TRolePerson& Person) {
  seams::SpriteSets& sets = base::Service<seams::SpriteSets>();
  // A transformed person is treated as the NPC it has become, both in the staff check and in the
  // row look-up.
  const int32_t id = Person.TransformNpcId() != 0 ? Person.TransformNpcId() : Person.Id();
  seams::TRoleShowSet* set = nullptr;
  int32_t shape = 0;
  switch (Person.BodyKind()) {
    case 3:
      set = sets.SetNamed("004f");
      shape = kPlayerBody3Shape + Person.Look();
      break;
    case 4:
      set = sets.SetNamed("005f");
      shape = kPlayerBody5Shape + Person.Look();
      break;
    case 0: {
      if (IsGameMaster(id)) return nullptr;
      if (!base::Service<seams::MainForm>().RoleEntered() && IsGameMaster(base::Service<seams::PlayerValues>().Id()))
        return nullptr;
      const uint16_t row = Npcs.IndexOf(id);
      // An unknown id leaves shape 0, for which SelectRoleShow returns nullptr, so no frame is
      // loaded.
      shape = row == 0 ? 0 : Npcs.Rows().U16(row, NpcOffset::Word94);
      set = SelectRoleShow(shape, sets.SetNamed("008"));
      break;
    }
    default:
      return nullptr;
  }
  if (set != nullptr) set->LoadFrameInfo(shape, Person.ActionRow(), Person.Frame());
  return set;
}

seams::TRoleShowSet* NpcPoseShow(const TFNpc& Npcs, const TRolePerson& Person, uint8_t Pose) {
  // The person's own id is used here, so a transformation does not change the portrait.
  if (Person.BodyKind() != 0 || Person.Id() < 0) return nullptr;
  const uint16_t row = Npcs.IndexOf(Person.Id());
  TPose pose;
  if (row == 0 || !PoseOf(Pose, pose)) return nullptr;
  const int32_t shape = Npcs.Rows().U16(row, pose.ShapeOffset);
  if (shape == 0) return nullptr;
  seams::TRoleShowSet* set = SelectRoleShow(shape, base::Service<seams::SpriteSets>().SetNamed("008un"));
  // The pose's variant goes where RoleShowOfHuman passes the action row.
  if (set != nullptr) set->LoadFrameInfo(shape, pose.Variant, Person.Frame());
  return set;
}

}  // namespace gamedb
