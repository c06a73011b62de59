// Items flying across the field: the cells a fighter receives items from wait
// in its queue until its hit reaction is over, then each becomes a picture
// flying from its cell to the fighter's; the field moves and draws them.
#include "fight/field/flying_items.h"

#include <exception>
#include <string>

#include "fight/field/fight_field.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"

namespace fight {

namespace {

constexpr int32_t kDropHeight = 100;
constexpr char kUnknownItemPicture[] = "1000";

media::TLightSettings FlightSettings(TPoint from, TPoint to) {
  media::TLightSettings s;
  s.Interval = 10;
  s.FirstFrame = 1, s.LastFrame = 1, s.FrameRows = 1;
  s.Mode = 4;
  s.X = from.X, s.Y = from.Y;
  s.Level = 255;
  s.Loop = 0, s.YOffset = 0;
  s.TargetX = to.X, s.TargetY = to.Y;
  s.Speed = 0.36;
  return s;
}

}  // namespace

void TFightHum::QueueItemLight(uint8_t fromX, uint8_t fromY, uint16_t itemId) {
  ItemLightQueue.push_back({fromX, fromY, itemId});
}

void TFightHum::FlushItemLights() {
  while (!ItemLightQueue.empty()) {
    const TItemLightEntry e = ItemLightQueue.back();
    ItemLightQueue.pop_back();
    if (Field())
      Field()->AddItemLight(static_cast<uint8_t>(CellX), static_cast<uint8_t>(CellY), e.FromX, e.FromY, e.ItemId);
  }
}

void TFightField::AddItemLight(uint8_t toX, uint8_t toY, uint8_t fromX, uint8_t fromY, uint16_t itemId) {
  if (!context_.Pictures) return;
  try {
    auto light = std::make_unique<media::TLight>(*context_.Pictures);
    const TPoint to = CellScreenPoint(toX, toY);
    TPoint from = CellScreenPoint(fromX, fromY);
    if (toX == fromX && toY == fromY) from.Y -= kDropHeight;
    media::TQo_CachePicDB& pictures = *context_.Pictures;
    std::string name = kUnknownItemPicture;
    if (const gamedb::TGameTables* tables = Tables(); tables && tables->Item.IndexOf(itemId) != 0) {
      const int32_t index = tables->Item.IconOf(itemId, pictures);
      if (pictures.ValidIndex(index)) name = pictures.Pics[static_cast<size_t>(index)].Name;
    }
    // The picture leaves the sending cell and lands on the receiver's.
    light->Start(name, FlightSettings(from, to));
    ItemLights.push_back(std::move(light));
  } catch (const std::exception&) {
    // The light is dropped, nothing else changes.
  }
}

void TFightField::TickItemLights() {
  for (size_t i = ItemLights.size(); i-- > 0;) {
    media::TLight& light = *ItemLights[i];
    light.Tick();
    if (light.Id == 0) ItemLights.erase(ItemLights.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TFightField::DrawItemLights() {
  const TPoint view = NumberView();
  for (const auto& light : ItemLights) {
    light->X -= view.X, light->Y -= view.Y;
    light->TargetX -= view.X, light->TargetY -= view.Y;
    light->GroundX -= view.X, light->GroundY -= view.Y;
    light->Draw(true);
    light->X += view.X, light->Y += view.Y;
    light->TargetX += view.X, light->TargetY += view.Y;
    light->GroundX += view.X, light->GroundY += view.Y;
  }
}

}  // namespace fight
