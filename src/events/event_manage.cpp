#include "events/event_manage.h"

#include "actors/hum_manage.h"
#include "actors/human.h"
#include "events/event_entry.h"
#include "gamedb/draw_helpers.h"
#include "gamedb/item_table.h"
#include "media/effects/light.h"
#include "media/pictures/picture_database.h"
#include "seams/events_item_windows.h"
#include "world/world_objects.h"

namespace events {

namespace {

constexpr int kFirstLight = 1;

// The program's manager while it is installed.
TEventManage* current = nullptr;

// A window a script step opened closes: the script's own entries answer.
class TScriptWindows final : public seams::EventsItemWindows {
 public:
  void ContinueScript() override { events::ContinueScript(); }
  void ClearWaitingWindow() override { events::ClearWaitingWindow(); }
};

// The sparkle plays its eleven frames once, added at level 30.
media::TLightSettings SparkleSettings() {
  media::TLightSettings s;
  s.Interval = 70;
  s.FirstFrame = 1;
  s.LastFrame = 11;
  s.FrameRows = 11;
  s.Mode = 2;
  s.Level = 30;
  s.Loop = 1;
  s.Speed = 0.36;
  return s;
}

}  // namespace

bool TEveTreasureLight::Running() const { return Light && Light->Id != 0; }

TEventManage::TEventManage(TEventContext context) : context_(std::move(context)) { current = this; }

TEventManage::~TEventManage() {
  if (current == this) current = nullptr;
}

std::optional<seams::Events::EventNpcPlace> TEventManage::CurrentEventNpc() {
  actors::THumManage* people = context_.People ? context_.People() : nullptr;
  if (!people || CurrentNpc <= 0) return std::nullopt;
  actors::THuman* npc = people->EventNpc(CurrentNpc);
  if (!npc) return std::nullopt;
  return EventNpcPlace{npc->MapX, npc->MapY, npc->FigureHeight()};
}

TEveTreasureLight* TEventManage::FreeLight(media::TQo_CachePicDB& pictures) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    TEveTreasureLight* furthest = nullptr;
    for (int i = kFirstLight; i < kTreasureLights; ++i) {
      TEveTreasureLight& slot = TreasureLights[static_cast<size_t>(i)];
      if (!slot.Running()) {
        // The lights are made on first use: the picture database comes after the manager.
        if (!slot.Light) slot.Light = std::make_unique<media::TLight>(pictures);
        return &slot;
      }
      if (!furthest || slot.Light->FrameOffset > furthest->Light->FrameOffset) furthest = &slot;
    }
    furthest->Light->Id = 0;
    furthest->Light->Mode = 0;
  }
  return nullptr;
}

void TEventManage::ShowTreasureLight(int32_t x, int32_t y, uint8_t kind, uint16_t itemId) {
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!pictures || kind > 1) return;
  int32_t picture = 0;
  actors::THuman* player = nullptr;
  if (kind == 1) {
    const gamedb::TFItem* items = context_.Items ? context_.Items() : nullptr;
    const uint16_t record = items ? items->IndexOf(itemId) : 0;
    player = context_.Player ? context_.Player() : nullptr;
    if (record == 0 || !player) return;
    picture = gamedb::ItemPicNo(*items, record, 0);
  }
  TEveTreasureLight* slot = FreeLight(*pictures);
  if (!slot) return;
  slot->Kind = kind;
  slot->X = x;
  slot->Y = y;
  if (kind == 0) {
    slot->Light->Start("S10061", SparkleSettings());
    return;
  }
  // The light draws in screen pixels, as its target is given: the map point
  // is taken at the view of the moment it starts.
  const TPoint view = world::CurrentViewOrigin();
  media::TLightSettings s;
  s.Interval = 10;
  s.FirstFrame = 1;
  s.LastFrame = 1;
  s.FrameRows = 1;
  s.Mode = 4;
  s.X = x - view.X;
  s.Y = y - view.Y;
  s.Level = 255;
  s.TargetX = player->ScreenX;
  s.TargetY = player->ScreenY - player->NamePlateHeight / 5;
  s.Speed = 0.24;
  slot->Light->Start(std::to_string(picture), s);
}

void TEventManage::DrawTreasureLights() {
  const TPoint view = world::CurrentViewOrigin();
  for (int i = kFirstLight; i < kTreasureLights; ++i) {
    TEveTreasureLight& slot = TreasureLights[static_cast<size_t>(i)];
    if (!slot.Running()) continue;
    // A sparkle stays on its map point while the view moves.
    if (slot.Kind == 0) {
      slot.Light->X = slot.X - view.X;
      slot.Light->Y = slot.Y - view.Y;
    }
    slot.Light->TickAndDraw(true);
  }
}

void TEventManage::ClearScene() { CurrentNpc = 0; }

TEventManage* EventManage() { return current; }

TEventManage& InstallEventsSeams(base::ServiceSet& seams, TEventContext context) {
  seams.Own<seams::EventsItemWindows>(std::make_unique<TScriptWindows>());
  return seams.Own<seams::Events>(std::make_unique<TEventManage>(std::move(context)));
}

}  // namespace events
