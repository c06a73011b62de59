// The scene passes' draw operations. Persons show their plain figure (the
// body of their sprite set) and their name.
#include <string>

#include "actors/hum_manage.h"
#include "actors/person_sprite.h"
#include "actors/scene_list.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "media/text/text_writer.h"
#include "seams/housing.h"
#include "seams/items.h"
#include "seams/player.h"
#include "world/map_object.h"

namespace actors {
namespace {

constexpr size_t kNpcFigureOffset = 14;
// Colours are written blue, green, red from the high byte down, so 0x00FFFF is yellow and 0xFFFF00
// is cyan.
constexpr TColor kYellow = 0x00FFFF, kCyan = 0xFFFF00, kWhite = 0xFFFFFF;
constexpr int32_t kEffectShadow = 2;

// Reads the figure number low byte first: bytes 0x34 and 0x12 give 0x1234. A record that ends
// before both bytes gives 0, which means no figure.
int32_t NpcFigure(int32_t npcId) {
  const std::span<const uint8_t> record = SpriteWorld().NpcRecord(npcId);
  if (record.size() < kNpcFigureOffset + 2) return 0;
  return record[kNpcFigureOffset] | record[kNpcFigureOffset + 1] << 8;
}

// The person's body in its own sprite set, with the person's row and frame.
void DrawPlainFigure(THuman& p) {
  TSpriteWorld& world = SpriteWorld();
  Trole_show* set = nullptr;
  int32_t shape = 0;
  if (p.BodyKind == 3 || p.BodyKind == 4) {
    set = world.SetNamed(p.BodyKind == 3 ? "004" : "005");
    // Body kinds 3 and 4 have a fixed set each, and the look number is added to its base: kind 3
    // with look 7 is shape 4007 in set "004".
    shape = (p.BodyKind == 3 ? 4000 : 5000) + p.LookNo;
  } else {
    // The person's own ShapeId wins over the figure in the NPC record. A shape of 0 skips the
    // look-up and leaves the set null.
    shape = p.ShapeId != 0 ? p.ShapeId : NpcFigure(p.Id);
    set = shape > 0 ? world.SelectRoleShow(shape) : nullptr;
  }
  if (!set || set->IsEmpty()) return;
  Draw(*set, shape, p.ActionRow, p.FrameCount, p.FrameNo, p, 1, 255, 1, 0, 0, 0, 0, 0);
}

TColor NameColour(const THuman& p) {
  if (p.Kind == 1) return kYellow;
  return p.Kind == 2 ? kCyan : kWhite;
}

}  // namespace

void TSceneDrawer::DrawLocalPlayer(THuman& player) { DrawPlainFigure(player); }
void TSceneDrawer::DrawPlayer(int32_t, THuman& player) { DrawPlainFigure(player); }
void TSceneDrawer::DrawEventNpc(int32_t, THuman& npc) { DrawPlainFigure(npc); }
void TSceneDrawer::DrawPartner(int32_t ref) { base::Service<seams::LocalPlayer>().DrawPartner(ref); }
void TSceneDrawer::DrawPartnerInfo(int32_t row) { base::Service<seams::LocalPlayer>().DrawPartnerInfo(row); }

void TSceneDrawer::PaintGroundObject(int32_t index) {
  // Without a manager or a map nothing is painted; the index itself is passed on unchecked.
  if (world::TMap* map = Manager ? Manager->Map() : nullptr) map->Object(index).Paint();
}

void TSceneDrawer::DrawStructure(int32_t entry) {
  world::TMap* map = Manager ? Manager->Map() : nullptr;
  // Entry 0 is refused and the last valid entry is size - 1, so the list is used from 1. The check
  // also keeps the cast to size_t below free of negative values.
  if (!map || entry < 1 || entry >= static_cast<int32_t>(map->Structures.size())) return;
  const world::TStructureEntry& e = map->Structures[static_cast<size_t>(entry)];
  map->DrawStructure(e.Row, e.Column);
}

void TSceneDrawer::DrawVehicle(int32_t slot) { base::Service<seams::LocalPlayer>().DrawVehicle(slot); }
void TSceneDrawer::DrawCabin(int32_t slot) { base::Service<seams::Housing>().DrawCabin(slot); }
void TSceneDrawer::DrawGroundItem(int32_t slot) { base::Service<seams::Items>().GroundItemFrame(slot); }
void TSceneDrawer::DrawEmotion(THuman& person) { person.DrawEmotion(); }

// Draws the name centred above the person; a person without a name gets no plate.
void TSceneDrawer::DrawInfo(THuman& p) {
  if (p.Name.empty()) return;
  const int32_t bytes = static_cast<int32_t>(p.Name.size());
  // The plate height and the extra lift both move the name up: with ScreenY 300, height 80 and
  // lift 5 it lands at 205.
  const int32_t y = p.ScreenY - p.NamePlateHeight - p.PlateLift - 10;
  // Each byte of the name counts as 8 wide, so a 6-byte name is 48 wide and starts 24 left of the
  // person. Bytes are counted, not characters.
  media::TextWriter.TextOut(p.ScreenX - 4 * bytes, y, kEffectShadow, NameColour(p), 0, 8 * bytes, 12, p.Name, nullptr,
                            0, 0);
}

void TSceneDrawer::DrawStallSign(THuman&) {}
void TSceneDrawer::DrawBubble(THuman&) {}
void TSceneDrawer::DrawCabinLabel(int32_t slot) { base::Service<seams::Housing>().DrawCabinLabel(slot); }

}  // namespace actors
