// Tqo_MapFrame's marks over the world small map: the signs of the scene's
// NPCs and door events, an icon with the scene's name on every door that
// leads elsewhere, a village map's door icons, and the player's figure.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "actors/figures/window_figures.h"
#include "actors/persons/human.h"
#include "actors/persons/map_npc.h"
#include "events/event_entry.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "navigation/map_frame.h"
#include "navigation/map_marks.h"
#include "navigation/navigation_seams.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/widget_state.h"
#include "world/doors.h"
#include "world/world_objects.h"

namespace navigation {

namespace {

constexpr uint8_t kEffectOutline = 2;
constexpr TColor kLabelColour = 0xFFFFFF;
constexpr int32_t kLabelWrap = 200;

}  // namespace

TMarkView Tqo_MapFrame::MarkView() const {
  const TQo_SmallMap& small = Small();
  const TPoint at = GetScreenPos();
  return {at.X,           at.Y,           W,          ViewX,     ViewY, ViewW, ViewH, small.BufW, small.BufH,
          small.ContentW, small.ContentH, small.OffX, small.OffY};
}

void Tqo_MapFrame::DrawSigns() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const TQo_SmallMap& small = Small();
  if (!db || !Visible || small.Scale <= 0) return;
  const TMarkView view = MarkView();
  const int32_t count = events::MapNpcCount();
  for (int32_t i = 1; i <= count; ++i) {
    const actors::TMapNpc* npc = events::MapNpcOfRole(i);
    // Gone (2) or away for a time (4): no sign.
    if (!npc || npc->SignNumber == 0 || npc->TimedState == 2 || npc->TimedState == 4) continue;
    const int32_t pic = db->GetPicIndex("Icon_Sign_" + std::to_string(npc->SignNumber));
    if (pic < 0) continue;
    const int32_t w = db->GetPicWidth(pic), h = db->GetPicHeight(pic);
    const int32_t sx = npc->MapX / small.Scale - w / 2, sy = npc->MapY / small.Scale - h / 2;
    if (!MarkWhollyInView(view, sx, sy, w, h)) continue;
    const TPoint p = MarkScreenPoint(view, sx, sy);
    db->Draw(pic, p.X, p.Y, 1, 0);
  }
  DrawEventSigns(view);
  DrawDoorMarks(view);
  if (VillageMapShown()) DrawVillageDoors(view);
}

// Door events with a sign number; they may stand 5 pixels past the view.
void Tqo_MapFrame::DrawEventSigns(const TMarkView& view) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const TQo_SmallMap& small = Small();
  const int32_t count = events::EventSignCount();
  for (int32_t j = 1; j <= count; ++j) {
    const std::optional<events::TEventSign> event = events::EventSignOf(j);
    if (!event || event->Sign == 0) continue;
    const int32_t pic = db->GetPicIndex("Icon_Sign_" + std::to_string(event->Sign));
    if (pic < 0) continue;
    const int32_t w = db->GetPicWidth(pic), h = db->GetPicHeight(pic);
    const int32_t sx = event->At.X / small.Scale - w / 2, sy = event->At.Y / small.Scale - h / 2;
    if (!MarkNearView(view, sx, sy, w, h)) continue;
    const TPoint p = MarkScreenPoint(view, sx, sy);
    db->Draw(pic, p.X, p.Y, 1, 0);
  }
}

// On a village map the first 30 door events of light kind 1 or 2 mark the
// lit door of the same place in the scene's door list; the pass ends at the
// first place the list does not hold.
void Tqo_MapFrame::DrawVillageDoors(const TMarkView& view) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  world::TWorld* w = world::CurrentWorld();
  const world::TNB_Door* doors = w ? w->Doors() : nullptr;
  const int32_t pic = db->GetPicIndex("Icon_Sign_5");
  if (!doors || pic < 0) return;
  const TQo_SmallMap& small = Small();
  const int32_t iw = db->GetPicWidth(pic), ih = db->GetPicHeight(pic);
  const int32_t count = std::min(events::EventSignCount(), world::TNB_Door::kMaxLights);
  for (int32_t j = 1; j <= count; ++j) {
    const std::optional<events::TEventSign> event = events::EventSignOf(j);
    if (!event || (event->Kind != 1 && event->Kind != 2)) continue;
    const world::TNB_DoorLight* door = j <= doors->Count() ? doors->Light(j) : nullptr;
    if (!door) return;
    const int32_t sx = door->X / small.Scale + small.OffX - iw / 2, sy = door->Y / small.Scale + small.OffY - ih / 2;
    if (!MarkWhollyInView(view, sx, sy, iw, ih)) continue;
    const TPoint p = MarkScreenPoint(view, sx, sy);
    db->Draw(pic, p.X, p.Y, 1, 0);
  }
}

// The scene's rows of the door tables are its doors to other scenes.
void Tqo_MapFrame::DrawDoorMarks(const TMarkView& view) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const player::TPlayer* me = player::LocalPlayer();
  const TQo_SmallMap& small = Small();
  const int32_t pic = db ? db->GetPicIndex("Icon_Sign_5") : -1;
  if (pic < 0 || !me) return;
  const gamedb::TFSceneData* scenes = owner_.Context().Scenes ? owner_.Context().Scenes() : nullptr;
  const int32_t index = scenes ? scenes->IndexOf(me->SceneNo) : 0;
  if (index < 1 || index > TRelateTblMng::kScenes) return;
  const int32_t w = db->GetPicWidth(pic), h = db->GetPicHeight(pic);
  for (int32_t slot = 1; slot <= owner_.Relate.DoorCount(index); ++slot) {
    const RecSceneDoor& door = owner_.Relate.Door(index, slot);
    if (door.ToScene == 0) continue;
    const int32_t sx = door.DoorX / small.Scale - w / 2, sy = door.DoorY / small.Scale - h / 2;
    if (!MarkNearView(view, sx, sy, w, h)) continue;
    const TPoint icon = MarkScreenPoint(view, sx, sy);
    db->Draw(pic, icon.X, icon.Y, 1, 0);
    const std::string name = scenes ? scenes->NameOf(door.ToScene) : std::string();
    if (name.empty()) continue;
    const TPoint label = DoorLabelPoint(view, icon, w, static_cast<int32_t>(name.size()));
    media::TextWriter.TextOutSmallKept(label.X, label.Y, kEffectOutline, kLabelColour, 0, kLabelWrap, 0, name);
  }
}

void Tqo_MapFrame::DrawPlayerFigure() {
  player::TPlayer* me = player::LocalPlayer();
  const TQo_SmallMap& small = Small();
  if (!me || small.Scale <= 0 || (me->BodyKind != 3 && me->BodyKind != 4)) return;
  const std::optional<TPoint> spot = PlayerFigurePoint(MarkView(), me->MapX / small.Scale, me->MapY / small.Scale);
  if (!spot) return;
  if (!figure_) figure_ = std::make_unique<actors::THuman>();
  actors::THuman& figure = *figure_;
  figure.Assign(*me);
  figure.PoseOn = 0;
  // Facing 4, the standing row's first frame.
  figure.ActionRow = 4;
  figure.FrameNo = 0;
  figure.ScreenX = spot->X;
  figure.ScreenY = spot->Y;
  actors::DrawListFigure(figure);
}

}  // namespace navigation
