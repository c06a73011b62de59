#pragma once
// The choice of the shared sprite set (Trole_show of the actor sprites) that
// draws a shape: the start-up sets are grouped into families, and within a
// family each variant set holds the shapes from its first-shape number on.
// The sets and the persons belong to the actor subsystem; this side sees
// them through the small interfaces below.
#include <cstdint>
#include <string_view>

namespace gamedb {

class TFNpc;

// What the choice needs of one shared sprite set.
class TRoleShowSet {
 public:
  virtual ~TRoleShowSet() = default;
  // 0 or less: none.
  virtual int32_t FirstShape() const = 0;
  // Trole_show.LoadFrameInfo: the frame information of a shape, action row
  // (or action variant) and frame.
  virtual void LoadFrameInfo(int32_t Shape, int32_t Action, int32_t Frame) = 0;
};

// The process-wide start-up sets by name ("004c"). The default holds none.
class TSpriteSets {
 public:
  virtual ~TSpriteSets() = default;
  virtual TRoleShowSet* SetNamed(std::string_view /*Name*/) { return nullptr; }
};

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
TRoleShowSet* SelectRoleShow(int32_t Shape, const TRoleShowSet* Set);

// The set of the person's current shape with its action row and frame
// loaded; nullptr when none.
TRoleShowSet* RoleShowOfHuman(const TFNpc& Npcs, const TRolePerson& Person);

// The set of one of an NPC's portrait poses (1..13) with its frame loaded;
// nullptr when none.
TRoleShowSet* NpcPoseShow(const TFNpc& Npcs, const TRolePerson& Person, uint8_t Pose);

}  // namespace gamedb
