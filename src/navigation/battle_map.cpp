// The battle frame's life with the fight: its small map loaded from the
// fight's battle ground at the first frame of a fight, stepped and kept in
// line with the fight view every frame, stored and cleared when the player
// leaves the fight.
#include <cmath>
#include <exception>
#include <string>

#include "fight/fight_calls.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/archives/picture_archive.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "navigation/map_frame.h"
#include "navigation/navigation_seams.h"
#include "navigation/small_map_pictures.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "seams/shell.h"
#include "widgets/buttons/button.h"
#include "world/map_object.h"

namespace navigation {

namespace {

// Describes the fight's battle ground as a load request and drives the battle small map from it.
// RefreshBattleFrame is the entry for each frame: a new field identity makes it call
// LoadBattleMap, after which it copies the fight view into the frame and the small map and hands
// StepBattle the callbacks that fetch pictures. Both LoadBattleMap and LeaveBattleMapFrame go
// through StoreBattleCache, which saves the old map before it resets it. The frame's size, view
// and flags live in battleFrame_, the pixels and build progress in BattleSmallMap.
int32_t EntrySize(media::TQo_CachePicDB& pictures, int32_t code, const std::string& name) {
  try {
    return media::FirstArchiveEntrySize(pictures.Archives, code, name);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Map and TwoLayers give sizes and positions in field pixels; OneLayer gives only a picture and
// its tile grid, from which LoadBattle works out the size. A mode outside these three, or a Map
// ground without backgrounds, returns the source with its defaults.
TBattleSource BattleSourceOf(const fight::BattleGroundView& ground, media::TQo_CachePicDB& pictures) {
  TBattleSource s;
  switch (ground.Mode) {
    case fight::GroundDraw::Map: {
      const world::TFightGround* map = ground.Map;
      if (!map || map->BackgroundCount < 1) return s;
      // The backgrounds count from 1, so element 1 is the first block and a count of 1 is enough
      // to read it.
      const world::TMapBackground& first = map->Backgrounds[1];
      s.Kind = 1;
      s.Name = std::to_string(first.Picture);
      s.PicIndex = map->BackgroundPics[1];
      // A ground map whose first block has no grid picture yet loads it.
      if (s.PicIndex < 0) {
        media::LoadPicture(pictures, s.Name, media::PictureKindJpg, 0, 0);
        s.PicIndex = pictures.IndexOfJpg(s.Name);
      }
      s.MapW = map->Width, s.MapH = map->Height;
      s.X = first.X + map->OffsetX, s.Y = first.Y + map->OffsetY;
      // The picture's size in the archive serves as the stamp: LoadBattleCache refuses a cache
      // file whose stamp differs, so a picture replaced by one of another size is drawn afresh.
      s.Stamp = static_cast<uint32_t>(EntrySize(pictures, 1, s.Name));
      break;
    }
    case fight::GroundDraw::TwoLayers:
      s.Kind = 2;
      s.PicIndex = ground.Layer1Pic;
      s.Name = std::to_string(ground.Layer1Pic);
      s.MapW = s.LayerW = ground.Layer1Width;
      s.MapH = s.LayerH = ground.Layer1Height;
      s.X = ground.SceneOffsetX, s.Y = ground.SceneOffsetY;
      if (s.PicIndex >= 0)
        s.Stamp = static_cast<uint32_t>(EntrySize(pictures, 2, media::GetPicName(pictures, s.PicIndex)));
      // Leaves before the grid lookup below: the layer is one whole picture, and LoadBattle asks
      // for tiles only of the other kinds.
      return s;
    case fight::GroundDraw::OneLayer: {
      s.Kind = 3;
      s.PicIndex = ground.Layer3Pic;
      const std::vector<std::string>& names = pictures.JpgGridStore.JpgNames;
      if (s.PicIndex >= 0 && static_cast<size_t>(s.PicIndex) < names.size())
        s.Name = names[static_cast<size_t>(s.PicIndex)];
      s.Stamp = static_cast<uint32_t>(EntrySize(pictures, 1, s.Name));
      break;
    }
    default:
      return s;
  }
  // If the picture could not be loaded the index is still negative and the tile counts stay unset;
  // LoadBattle then rejects the source.
  if (s.PicIndex >= 0) {
    s.TilesX = media::GetJpgGridColumns(pictures, s.PicIndex);
    s.TilesY = media::GetJpgGridRows(pictures, s.PicIndex);
  }
  return s;
}

bool TNavigation::BattleFrameVisible() const { return battleFrame_ && battleFrame_->Visible; }

void TNavigation::LoadBattleMap() {
  // Comes before the checks, so the previous map is saved and cleared even when this fight has no
  // ground to show.
  StoreBattleCache();
  const std::optional<fight::BattleGroundView> ground = fight::BattleGround();
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!battleFrame_ || !ground || !pictures) return;
  const TBattleSource source = BattleSourceOf(*ground, *pictures);
  battleFrame_->MinimiseButton->Visible = 1;
  const TFrameFit fit = BattleSmallMap.LoadBattle(source, battleFrame_->W, battleFrame_->H);
  // LoadBattle returns a size even for a source it rejects, so BattleReady is what tells whether
  // there is a map.
  if (!BattleSmallMap.BattleReady) return;
  battleFrame_->W = fit.W, battleFrame_->H = fit.H;
  battleFrame_->ViewW = fit.W, battleFrame_->ViewH = fit.H;
  // The battle frame keeps its X.
  battleFrame_->ApplyFrameSize(0);
  battleFrame_->BattleMapLoaded = true;
  battleFrame_->LayoutButtons();
  platform::FileSystem* files = context_.Files ? context_.Files() : nullptr;
  if (!files) return;
  // The cache can be read only after LoadBattle: the region gives the file name and the stamp to
  // compare, and the buffer must already have its size. The result is ignored, since a refused
  // cache just leaves the map to be built by the steps.
  if (std::optional<std::vector<uint8_t>> bytes =
          files->ReadAll(TQo_SmallMap::BattleCacheName(BattleSmallMap.BattleRegion)))
    BattleSmallMap.LoadBattleCache(*bytes);
}

// Saving comes first because ResetBattle clears the pixels and the region that names the file. The
// handler keeps a failed save from skipping the reset, so the small map is empty afterwards either
// way.
void TNavigation::StoreBattleCache() {
  try {
    platform::FileSystem* files = context_.Files ? context_.Files() : nullptr;
    const std::vector<uint8_t> bytes = BattleSmallMap.SaveBattleCache();
    if (files && !bytes.empty() && !files->WriteAll(TQo_SmallMap::BattleCacheName(BattleSmallMap.BattleRegion), bytes))
      platform::LogWarning("battle small map cache not written");
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("battle small map cache: ") + e.what());
  }
  BattleSmallMap.ResetBattle();
}

void TNavigation::RefreshBattleFrame() {
  const fight::TFightField* field = fight::FieldIdentity();
  if (!battleFrame_ || !field) return;
  if (battleFightLoaded_ != field) {
    // Set before the load, so a ground that fails to load is not tried again on every frame of the
    // same fight.
    battleFightLoaded_ = field;
    LoadBattleMap();
  }
  if (!battleFrame_->Visible) battleFrame_->Show();
  TQo_SmallMap& small = BattleSmallMap;
  // Also keeps the divisions by Scale below from dividing by zero.
  if (!small.BattleReady || small.BattleBuf.empty() || small.Scale <= 0) return;
  seams::MainForm& form = base::Service<seams::MainForm>();
  const int32_t screenW = form.ScreenWidth() / small.Scale, screenH = form.ScreenHeight() / small.Scale;
  const int32_t vw = battleFrame_->W < screenW ? battleFrame_->W / small.Scale : screenW;
  const int32_t vh = battleFrame_->H < screenH ? battleFrame_->H / small.Scale : screenH;
  // While the player holds the rectangle, BattleMouseMove sets these same fields; following the
  // camera then would pull the rectangle out of the player's hand.
  if (const std::optional<fight::FightView> view = fight::CurrentFightView(); view && !battleFrame_->MoveFlag) {
    // The fight view's left edge in field pixels: the camera, moved by how
    // far the ground has scrolled from its origin.
    const double left = view->CameraX + view->GroundOrigin.X - view->OriginX;
    const double top = view->CameraY + view->GroundOrigin.Y - view->OriginY;
    // With the camera at 1600, the ground origin at 100 and the view origin at 20, left is 1680,
    // which at Scale 8 gives 210. BattleMouseUp runs the sum backwards: 210 * 8 + 20 - 100 = 1600.
    battleFrame_->ViewX = static_cast<int32_t>(std::nearbyint(left / small.Scale));
    battleFrame_->ViewY = static_cast<int32_t>(std::nearbyint(top / small.Scale));
    small.ViewRectX = battleFrame_->ViewX, small.ViewRectY = battleFrame_->ViewY;
    small.ViewRectW = vw, small.ViewRectH = vh;
  }
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!pictures) return;
  // Least time in milliseconds between two build steps: 10 when the local player's fight state is
  // 4 or the field is active, otherwise 75.
  const double gap = player::LocalPlayerFightState() != 4 && !fight::FieldActive() ? 75 : 10;
  const auto tile = [pictures](int32_t grid, int32_t x, int32_t y) -> const uint16_t* {
    try {
      // The tile is decoded before its pixels are asked for; a failure in either call gives a null
      // pointer instead of ending the whole step.
      pictures->DecodeJpgTile(grid, x, y, 0);
      const uint16_t* pixels = nullptr;
      media::GetJpgTilePixels(*pictures, grid, x, y, pixels);
      return pixels;
    } catch (const std::exception&) {
      return nullptr;
    }
  };
  const int32_t layerPic = small.BattleRegion.PicIndex;
  const auto layer = [pictures, layerPic](std::vector<uint16_t>& buf, int32_t bufW, int32_t bufH, int32_t x, int32_t y,
                                          int32_t w, int32_t h) {
    return DrawScaledKeyed(*pictures, layerPic, TRect{}, buf, bufW, bufH, x, y, w, h);
  };
  const auto picture = [pictures](int32_t pic, const TRect& source, std::vector<uint16_t>& buf, int32_t bufW,
                                  int32_t bufH, int32_t x, int32_t y, int32_t w, int32_t h) {
    return DrawScaledKeyed(*pictures, pic, source, buf, bufW, bufH, x, y, w, h);
  };
  // The ground's own map lends its objects once its tiles are drawn.
  std::vector<TSmallMapObject> objects;
  const std::optional<fight::BattleGroundView> ground = fight::BattleGround();
  if (small.BattleRegion.Kind == 1 && !small.ObjectsDrawn && ground && ground->Map)
    objects = SmallMapObjects(*ground->Map, *pictures, true);
  std::optional<TSmallMapVillage> village;
  if (small.BattleRegion.Kind == 1 && !small.VillageDrawn && ground && ground->Map)
    village = SmallMapVillage(*ground->Map);
  const auto named = [pictures](const std::string& name) { return FindOrLoadPicture(*pictures, name); };
  try {
    small.StepBattle(static_cast<double>(platform::GetClock().TickCount()), gap, tile, layer, picture, objects,
                     village ? &*village : nullptr, named);
  } catch (const std::exception&) {
    // The next frame's step tries again.
  }
}

void TNavigation::LeaveBattleMapFrame() {
  // Forgetting the field makes the next fight load its map even if its field lies at the same
  // address.
  battleFightLoaded_ = nullptr;
  if (!battleFrame_) return;
  battleFrame_->BattleMapLoaded = false;
  StoreBattleCache();
  // A frame minimised in this fight takes its size back for the next one.
  if (battleFrame_->Minimised) battleFrame_->ToggleMinimise();
  battleFrame_->Minimised = 0, battleFrame_->Follow = 0;
  // A rectangle still held when the fight ends is let go here; otherwise RefreshBattleFrame would
  // not follow the view in the next fight.
  battleFrame_->MoveFlag = 0;
  battleFrame_->MinimiseButton->Visible = 0;
  if (battleFrame_->Visible) battleFrame_->Hide();
}

}  // namespace navigation
