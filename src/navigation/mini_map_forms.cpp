#include "navigation/mini_map_forms.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "fight/fight_calls.h"
#include "gamedb/scenes/scene_table.h"
#include "media/pictures/database/picture_database.h"
#include "minigames/minigame_seams.h"
#include "navigation/navigation_seams.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/buttons/button.h"
#include "widgets/widget_state.h"
#include "world/map_object.h"

namespace navigation {

namespace {

// The scene record's kind byte: 1 for a scene of the world kind.
constexpr uint16_t kMiniMapSceneKindByte = 29;
constexpr uint8_t kWorldKindScene = 1;
constexpr uint8_t kMiniMapShortMemory = 2;
constexpr uint8_t kWorldMiniMapSceneClass = 1;

}  // namespace

KP_TMiniMapForm::KP_TMiniMapForm(TNavigation& owner) : owner_(owner) {
  Name = "KP_TMiniMapForm";
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    const int32_t pic = db->GetPicIndex("MiniMapForm");
    if (pic >= 0) FrameWidth = db->GetPicWidth(pic), FrameHeight = db->GetPicHeight(pic);
  }
  SetPicture("MiniMapForm", 574, 38, FrameWidth, FrameHeight, 1, 0, 0, FrameWidth, FrameHeight);
  MinimiseButton = widgets::PictureButton(this, "Btn_Minimize_1", 204, 3, 17, 17);
  MinimiseButton->SetHint(base::Big5Text("地圖最小化"));
  MinimiseButton->Visible = 0;
  Visible = 0;
  owner_.SetMiniMapForms(this, owner_.WorldMiniMapForm());
}

KP_TMiniMapForm::~KP_TMiniMapForm() {
  if (owner_.TileMiniMapForm() == this) owner_.SetMiniMapForms(nullptr, owner_.WorldMiniMapForm());
}

void KP_TMiniMapForm::Show() {
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->SceneNo == kHiddenScene) {
    Visible = 0;
    return;
  }
  widgets::TQo_Form::Show();
}

// The dungeon's time left is the player's own to draw outside fights, in
// every memory mode, so the window draws its frame alone.
void KP_TMiniMapForm::Paint() {
  if (!Minimised) W = FrameWidth, H = FrameHeight;
  widgets::TQo_Form::Paint();
}

KP_TMiniMapForm_World::KP_TMiniMapForm_World(TNavigation& owner) : owner_(owner) {
  Name = "KP_TMiniMapForm_World";
  SetPicture("", 0, 0, 0, 0, false, 0, 0, 0, 0);
  MessageWindow = 1;
  Visible = 0;
  owner_.SetMiniMapForms(owner_.TileMiniMapForm(), this);
}

KP_TMiniMapForm_World::~KP_TMiniMapForm_World() {
  if (owner_.WorldMiniMapForm() == this) owner_.SetMiniMapForms(owner_.TileMiniMapForm(), nullptr);
}

}  // namespace navigation

namespace navigation {

bool TNavigation::OnTileMap() const {
  const world::TMap* map = context_.Map ? context_.Map() : nullptr;
  return map && map->TileMode == 1;
}

bool TNavigation::InWorldKindScene() const {
  const gamedb::TFSceneData* scenes = context_.Scenes ? context_.Scenes() : nullptr;
  const player::TPlayer* me = player::LocalPlayer();
  const uint16_t index = scenes && me ? scenes->IndexOf(me->SceneNo) : 0;
  return index != 0 && scenes->Rows().U8(index, kMiniMapSceneKindByte) == kWorldKindScene;
}

void TNavigation::HideGameMiniMaps() {
  if (tileMiniMap_ && tileMiniMap_->Visible && OnTileMap()) tileMiniMap_->Hide();
  if (worldMiniMap_ && worldMiniMap_->Visible && InWorldKindScene()) worldMiniMap_->Hide();
}

// The frame makes both invisible again before the next frame's messages, so
// a window shown here is drawn in this frame only.
void TNavigation::ShowGameMiniMaps() {
  if (tileMiniMap_ && !tileMiniMap_->Visible && OnTileMap()) tileMiniMap_->Show();
  if (worldMiniMap_ && !worldMiniMap_->Visible && InWorldKindScene()) worldMiniMap_->Show();
}

bool TNavigation::InWorldMiniMapClassScene() const {
  const gamedb::TFSceneData* scenes = context_.Scenes ? context_.Scenes() : nullptr;
  const player::TPlayer* me = player::LocalPlayer();
  return scenes && me && scenes->FlagByte23Of(me->SceneNo) == kWorldMiniMapSceneClass;
}

// Both mini-map windows are already invisible here (the frame clears them
// before its messages), so under a covering page the hide is what counts:
// in a scene of the world mini-map's class (the scene's class byte) it takes
// the world frame with it.
void TNavigation::MiniMapRules() {
  if (base::Service<seams::MainForm>().MemoryMode() == kMiniMapShortMemory) return;
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  // The betting tables take the screen as a game does, so they count as one.
  const bool covered = events::PlayerInfoPanelShown() || (games && games->MiniGameRunning()) ||
                       minigames::TableGameShown() || events::StarViewMode() != 0;
  if (covered) {
    if (tileMiniMap_ && !tileMiniMap_->Visible && OnTileMap()) tileMiniMap_->Hide();
    if ((!worldMiniMap_ || !worldMiniMap_->Visible) && InWorldMiniMapClassScene()) {
      if (worldMiniMap_) worldMiniMap_->Hide();
      HideMapFrame();
    }
    return;
  }
  if (!worldFrame_ || worldFrame_->Visible || !OnTileMap() || fight::FightFieldExists()) return;
  const player::TPlayer* me = player::LocalPlayer();
  if (me && (me->PhotoBookOpen || me->SeatedOrReading)) return;
  worldFrame_->Show();
}

}  // namespace navigation
