// The warnings before a capture and the castle objects that the defending
// side may not support.
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "gamedb/table_files/table_format.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/guild.h"
#include "widgets/boxes/notice_box.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

constexpr uint8_t kSiegeObjectKind = 7;
constexpr uint8_t kCaptureToolClass = 140;
constexpr size_t kHandSlot = 6;
constexpr uint8_t kPartnerRows = 10;
constexpr int32_t kCaptureNoticeMs = 3000;

using widgets::Notice;

}  // namespace

uint8_t TFightField::CastleObjectAt(int32_t column, int32_t row) const {
  if (!world::InFightGrid(column, row)) return 0;
  const uint8_t slot = Grid.OccupantSlotAt(column, row);
  const TFightHum* f = slot != 0 ? Fighter(slot) : nullptr;
  if (!f || !f->Used || f->Kind != kSiegeObjectKind) return 0;
  seams::Guild& castle = base::Service<seams::Guild>();
  const uint32_t id = static_cast<uint32_t>(f->Id);
  if (castle.IsCastleStatue(id)) return 1;
  return castle.IsDefenceDevice(id) ? 2 : 0;
}

void TFightField::WarnCapture(uint8_t mode, int32_t targetSlot) {
  const TFightHum* c = CurrentFighter();
  const gamedb::TGameTables* tables = Tables();
  if (!c || !tables) return;
  const uint16_t tool = static_cast<uint16_t>(c->MainEquip[kHandSlot].ItemId);
  if (tool == 0 || tables->Item.IndexOf(tool) == 0 || tables->Item.ClassOf(tool) != kCaptureToolClass) return;
  const player::TPlayer* me = player::LocalPlayer();
  if (mode != 1) {
    for (uint8_t row = 1; row <= kPartnerRows; ++row)
      if (!me || me->PartnerId(row) == 0) return;
    return Notice("隊伍已滿，將導致補捉失敗喔", kCaptureNoticeMs);
  }
  const TFightHum* target = targetSlot >= 1 && targetSlot < kFighterSlots ? Fighter(targetSlot) : nullptr;
  if (!target || !target->Used) return;
  if (!tables->Npc.IsCapturable(target->Id)) return Notice("該角色不可捕捉", kCaptureNoticeMs);
  if (me && me->FindPartnerById(static_cast<uint32_t>(target->Id)) != 0)
    Notice("身上有相同夥伴，將導致補捉失敗喔", kCaptureNoticeMs);
}

}  // namespace fight
