/*
 * Puts an item picture on the map in place of an NPC and passes clicks on to that NPC. Setup picks
 * the picture and source rectangle and fixes the ground point; each FramePass then turns that
 * point into ScreenX and ScreenY, which Paint reads again to place and scale the picture. Setup
 * must succeed first, and FramePass must run before Paint, or the screen position is stale. Paint
 * here replaces the base version entirely, so there is no sparkle.
 */
#include "items/ground/npc_item_object.h"

#include <algorithm>
#include <cstdlib>

#include "actors/hum_manage.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/screen/draw_helpers.h"
#include "gamedb/table_files/table_format.h"
#include "items/ground/ground_things.h"
#include "items/item_catalog.h"
#include "media/pictures/database/picture_database.h"
#include "player/local_player_seam.h"
#include "seams/events.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"
#include "world/world_objects.h"

namespace items {

namespace {

constexpr int32_t kEventNpcCodes = 1500;
constexpr int32_t kIconSize = 32;
constexpr uint8_t kLargeCells = 1;

}  // namespace

// Codes above 1500 lose the offset and others are kept: 1503 gives slot 3, while 3 stays 3.
TGdItemNpc::TGdItemNpc(int32_t slotCode) : NpcSlot(slotCode > kEventNpcCodes ? slotCode - kEventNpcCodes : slotCode) {
  Name = "TGdItemNpc";
}

bool TGdItemNpc::Setup(const TItemCatalog& catalog, uint16_t itemId, int32_t x, int32_t y) {
  const gamedb::TFItem* items = catalog.Items();
  if (!items || !catalog.Known(itemId)) return false;
  GroundX = x;
  GroundY = y;
  const uint16_t row = items->IndexOf(itemId);
  Large = items->Rows().U8(row, gamedb::ItemOffset::Width) > kLargeCells ||
                  items->Rows().U8(row, gamedb::ItemOffset::Height) > kLargeCells
              ? 1
              : 0;
  // Asking without the fallback keeps -1 distinguishable, so the icon rectangle is sought only for
  // the item's own picture; the other branch asks again with the fallback.
  const int32_t picture = catalog.Icon(itemId, false);
  media::TQo_CachePicDB* pictures = catalog.Pictures();
  TRect icon{};
  if (Large && picture != -1 && pictures &&
      gamedb::TDrawHelpers(*pictures).ItemIconRect(*items, static_cast<uint16_t>(itemId), icon, picture)) {
    PicIndex = picture;
    W = SrcW = std::abs(icon.Right - icon.Left);
    H = SrcH = std::abs(icon.Bottom - icon.Top);
    SrcX = icon.Left;
    SrcY = icon.Top;
    UseSrc = 1;
  } else {
    PicIndex = picture != -1 ? picture : catalog.Icon(itemId, true);
    W = SrcW = kIconSize;
    H = SrcH = kIconSize;
    SrcX = SrcY = 0;
    UseSrc = 0;
  }
  // The halves are stored in bytes, so they are capped at 255 rather than allowed to wrap.
  HalfWidth = static_cast<uint8_t>(std::min(W / 2, 255));
  HalfHeight = static_cast<uint8_t>(std::min(H / 2, 255));
  Visible = 1;
  return true;
}

void TGdItemNpc::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  const TPoint view = world::CurrentViewOrigin();
  ScreenX = GroundX - view.X;
  ScreenY = GroundY - view.Y;
  const bool tilted = gamedb::IsListedSceneUsable(player::LocalPlayerScene(), false, false);
  if (tilted) {
    // The perspective is applied to a point half a picture right of and below the screen point,
    // and the same half is taken off again, so only the projection itself moves ScreenX and
    // ScreenY.
    const TPoint t = gamedb::PerspectivePoint({ScreenX + W / 2, ScreenY + H / 2});
    ScreenX = t.X - W / 2;
    ScreenY = t.Y - H / 2;
  }
  // The picture is centred on the screen point: a 32-pixel icon at ScreenX 200 starts at X 184.
  SetPos(ScreenX - HalfWidth, ScreenY - HalfHeight);
  const bool hit = HitTest(device.MouseX, device.MouseY);
  if (hit) device.FStopObject = this;
  MouseOver = hit ? 1 : 0;
  Focused = device.FFocusedObject == this ? 1 : 0;
  Paint();
}

void TGdItemNpc::Paint() {
  if (!Visible) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || PicIndex == -1) return;
  const int32_t x = ScreenX - HalfWidth, y = ScreenY - HalfHeight;
  const bool tilted = gamedb::IsListedSceneUsable(player::LocalPlayerScene(), false, false);
  ScalePercent = tilted ? TGdThing::TiltedScale(y) : 100;
  if (tilted && !TGdThing::TiltedDrawn(y)) return;
  const TRect source{SrcX, SrcY, SrcX + SrcW, SrcY + SrcH};
  // Clamped before the cast, because a negative percentage would wrap to a huge unsigned scale.
  const uint16_t scale = static_cast<uint16_t>(std::clamp(ScalePercent, 0, 1000));
  db->DrawScaled(PicIndex, x, y, source, scale);
  if (MouseOver) db->DrawScaledAdditive(PicIndex, x, y, source, kHoverLevel, scale);
}

void TGdItemNpc::MouseUp(uint8_t shift, int32_t x, int32_t y) {
  widgets::TQo_GrBasic::MouseUp(shift, x, y);
  actors::THumManage* people = actors::HumManage();
  // The slot limit is the smaller of the reported NPC count and the slot capacity, and the limit
  // itself is accepted; a slot with no NPC ends the click at the null test.
  const int32_t npcs = std::min(base::Service<seams::Events>().NpcCount(), actors::kEventNpcSlots);
  if (!people || NpcSlot < 0 || NpcSlot > npcs) return;
  actors::THuman* npc = people->EventNpc(NpcSlot);
  if (!npc) return;
  people->SetPointed(actors::kPlayerSlots + NpcSlot);
  people->HumanClicked(*npc, 1);
}

}  // namespace items
