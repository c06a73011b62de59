// The structure slots of the fight field: the lookup by slot, the server's
// value updates and the tests of a structure's kind, element and name.
#include "fight/field/state/field_structure_slots.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "media/effects/frame_lights.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

// Either value is enough for IsTreadStructure: a structure of another kind still counts when its
// unit id is the one below.
constexpr int32_t kStructureSlotsTreadKind = 117;
constexpr uint16_t kStructureSlotsTreadUnit = 23036;

}  // namespace

TFieldStructureSlots::TFieldStructureSlots() = default;
TFieldStructureSlots::~TFieldStructureSlots() = default;

// Slot 0 is never handed out, and a slot within range may still be empty, so callers must test for
// null either way.
world::TSetSceElement* TFieldStructureSlots::Structure(int32_t slot) const {
  if (slot < 1 || slot >= kStructureSlots) return nullptr;
  return Structures[static_cast<size_t>(slot)].get();
}

bool TFieldStructureSlots::IsTreadStructure(int32_t slot) const {
  const world::TSetSceElement* s = Structure(slot);
  return s && (s->BuildingId == kStructureSlotsTreadKind || s->UnitId == kStructureSlotsTreadUnit);
}

bool TFieldStructureSlots::NameIs(const world::TSetSceElement& s, uint32_t id) { return s.Name == std::to_string(id); }

// An update is dropped unless the slot's structure also bears the id, so a message for an earlier
// occupant cannot change the present one.
void TFieldStructureSlots::UpdateStructureValue(int32_t slot, uint32_t id, int32_t value) {
  world::TSetSceElement* s = Structure(slot);
  if (!s || !NameIs(*s, id)) return;
  const int32_t v = std::clamp<int32_t>(value, 0, s->MaxValue);
  if (s->HitShowing && s->HitPending) s->ValueDelta = 0;
  // With no earlier delta, going from 100 to 70 gives -30 and a ValueDelta of 30. The next line
  // then finds 70 + 30 - 100 = 0, not rising; from 100 to 130 it finds 60, rising. Value must keep
  // its old figure until both are worked out.
  const int32_t change = v + s->ValueDelta - s->Value;
  s->ValueDelta = static_cast<uint16_t>(std::abs(change));
  s->Rising = v + s->ValueDelta - s->Value > 0 ? 1 : 0;
  s->Value = s->ShownValue = static_cast<uint16_t>(v);
}

bool TFieldStructureSlots::StructureHasElement(int32_t slot, int32_t elementNumber) const {
  const world::TSetSceElement* s = Structure(slot);
  return s && s->FileName == std::to_string(elementNumber);
}

}  // namespace fight
