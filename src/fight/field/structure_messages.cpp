// The structure messages of a running fight: the structures set (11/251), a
// structure's unit id (11/252) and a structure's value (11/253).
#include <algorithm>
#include <string>

#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "net/field_codec.h"
#include "net/messages/fight/fight_messages.h"
#include "platform/system/log.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

constexpr uint16_t kMaxStructures = 200;

uint32_t U32At(const std::array<uint8_t, net::FighterList::kRecordSize>& r, size_t at) {
  return r[at] | r[at + 1] << 8 | r[at + 2] << 16 | static_cast<uint32_t>(r[at + 3]) << 24;
}
uint16_t U16At(const std::array<uint8_t, net::FighterList::kRecordSize>& r, size_t at) {
  return static_cast<uint16_t>(r[at] | r[at + 1] << 8);
}

}  // namespace

void TFightManage::RevStructures(const net::BodyReader& body) {
  TFightField* field = Field();
  if (!field) return;
  // The 11/251 record holds the structures (the protocol's FighterList).
  const net::FighterList list = net::FighterList::Decode(body);
  for (const auto& r : list.Entries) {
    field->SetStructure(r[0], static_cast<int32_t>(U32At(r, 1)), U16At(r, 5), static_cast<int32_t>(U32At(r, 7)),
                        static_cast<int32_t>(U32At(r, 11)), r[15], r[16], U16At(r, 17), U16At(r, 19));
  }
  // A cut list keeps what it set but neither counts nor joins it.
  if (list.Truncated) {
    platform::LogWarning("Error: FightManage.RevStructures: " + std::to_string(list.Count) + " structures announced, " +
                         std::to_string(list.Entries.size()) + " in the body");
    return;
  }
  field->StructureSlots.StructureCount = std::min<uint16_t>(list.Count, kMaxStructures);
  // Cells of a later list are mapped afresh.
  field->StructureSlots.StructureMapBuilt = 0;
  for (auto& column : field->StructureMap) column.fill(0);
  field->JoinKind122();
  field->JoinKind120();
}

void TFightManage::RevStructureUnit(const net::BodyReader& body) {
  TFightField* field = Field();
  if (!field) return;
  const net::FighterValue unit = net::FighterValue::Decode(body);
  for (int32_t i = 1; i <= std::min<int32_t>(field->StructureSlots.StructureCount, kMaxStructures); ++i) {
    world::TSetSceElement& s = *field->StructureSlots.Structure(i);
    if (TFieldStructureSlots::NameIs(s, unit.Id) && s.PosX == static_cast<int32_t>(unit.First) &&
        s.PosY == static_cast<int32_t>(unit.Second))
      s.UnitId = unit.Value;
  }
}

void TFightManage::RevUpdateStructure(const net::BodyReader& body) {
  TFightField* field = Field();
  if (!field) return;
  const net::FieldValue value = net::FieldValue::Decode(body);
  field->StructureSlots.UpdateStructureValue(value.Lead, value.Value, value.Tail);
}

}  // namespace fight
