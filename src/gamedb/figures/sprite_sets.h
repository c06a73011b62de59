#pragma once
// The choice of the shared sprite set (Trole_show of the actor sprites) that
// draws a shape: the start-up sets are grouped into families, and within a
// family each variant set holds the shapes from its first-shape number on.
// The sets and the persons belong to the actor subsystem; this side sees
// them through the small interfaces below.
#include <cstdint>
#include <string_view>

#include "seams/actors.h"

namespace gamedb {

class TFNpc;

// What the choice reads of a person (THuman).
class TRolePerson {
 public:
  virtual ~TRolePerson() = default;
  virtual int32_t Id() const = 0;
  virtual int32_t TransformNpcId() const = 0;  // 0: not transformed
  virtual uint8_t BodyKind() const = 0;        // 0 NPC, 3 and 4 player bodies
  virtual uint8_t Look() const = 0;
  virtual int32_t ActionRow() const = 0;
  virtual int32_t Frame() const = 0;
};

// The member of Set's family that holds Shape; nullptr for a shape of 0 or
// less and for a set in no family.
seams::TRoleShowSet* SelectRoleShow(int32_t Shape, const seams::TRoleShowSet* Set);

// The set of the person's current shape with its action row and frame
// loaded; nullptr when none.
seams::TRoleShowSet* RoleShowOfHuman(const TFNpc& Npcs, const TRolePerson& Person);

// The set of one of an NPC's portrait poses (1..13) with its frame loaded;
// nullptr when none.
seams::TRoleShowSet* NpcPoseShow(const TFNpc& Npcs, const TRolePerson& Person, uint8_t Pose);

}  // namespace gamedb
