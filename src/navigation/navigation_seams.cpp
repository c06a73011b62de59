/*
 * Keeps the current navigation owner and carries out its work: door routes, the world small map
 * with its cache file, and the navigation windows. A map load stores the old map's cache, empties
 * the small map, collects the new map's background blocks and reads the new cache; StepWorldMap
 * then builds the picture further, a step per frame while the world frame is visible. Window
 * methods act on pointers handed in through setters and do nothing, or answer 0, false or none,
 * while a pointer is null. The free functions at the end pass calls to the current owner, apart
 * from three window makers that need none.
 */
#include "navigation/navigation_seams.h"

#include <charconv>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "base/service.h"
#include "gamedb/scenes/scene_table.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "navigation/compass_map_form.h"
#include "navigation/globe_form.h"
#include "navigation/gps_forms.h"
#include "navigation/gps_messages.h"
#include "navigation/magic_map_form.h"
#include "navigation/map_frame.h"
#include "navigation/mini_map_forms.h"
#include "navigation/npc_mark_form.h"
#include "navigation/small_map_pictures.h"
#include "navigation/teleporter_form.h"
#include "navigation/town_pad_form.h"
#include "navigation/waymark_form.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/buttons/button.h"
#include "world/map_object.h"

namespace navigation {

namespace {

// A plain pointer that owns nothing: the constructor sets it and the destructor clears it.
TNavigation* current = nullptr;

}  // namespace

// Members are built in declaration order, so Relate exists before context_. The lambda therefore
// reads context_ through this only when a scene is looked up, which must not happen before the
// constructor has finished.
TNavigation::TNavigation(TNavigationContext context)
    : Relate([this](uint16_t scene) -> int32_t {
        // Without a scene table the lookup answers 0, the index InWorldKindScene also takes as no
        // scene.
        const gamedb::TFSceneData* scenes = context_.Scenes ? context_.Scenes() : nullptr;
        return scenes ? scenes->IndexOf(scene) : 0;
      }),
      context_(std::move(context)) {
  current = this;
}

TNavigation::~TNavigation() {
  // If a second owner was made meanwhile, current already points at that one and must stay. Once
  // the newer one goes, current is null even if the older still lives.
  if (current == this) current = nullptr;
}

TNavigation* Navigation() { return current; }

bool TNavigation::FindDoorRoute(uint16_t fromScene, uint16_t toScene, std::vector<DoorStep>& steps) {
  // Cleared before the search, so a failed search leaves the caller an empty list and not the
  // steps of an earlier route.
  steps.clear();
  if (!Relate.FindRoute(fromScene, toScene)) return false;
  // Route counts from 1: a RouteLength of 3 gives Route(1), Route(2) and Route(3). A step holds
  // the scene the door stands in and the door's place there, not the scene it leads to.
  for (int32_t k = 1; k <= Relate.RouteLength; ++k) {
    const RecSceneDoor& door = Relate.Route(k);
    steps.push_back({door.FromScene, door.DoorX, door.DoorY});
  }
  return true;
}

// A load keeps the frame as the player left it, minimised or not: only the
// scene entry, the fight's end and the logout clear it.
void TNavigation::LoadWorldMap() {
  // Set before the load, which works at whatever scale the small map has. Without a map there is
  // no fit, and the frame keeps its size and place.
  WorldSmallMap.Scale = kWorldScale;
  const std::optional<TFrameFit> fit = LoadWorldSmallMap();
  if (fit && worldFrame_) worldFrame_->Dock(fit->W, fit->H);
}

std::optional<TFrameFit> TNavigation::LoadWorldSmallMap() {
  // The old map must be stored before the reset, because both the saved pixels and the cache
  // file's number come from the small map's present state.
  StoreWorldCache();
  WorldSmallMap.ResetWorld();
  world::TMap* map = context_.Map ? context_.Map() : nullptr;
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!map) return std::nullopt;
  const player::TPlayer* me = player::LocalPlayer();
  // Before the window set-up has made the world frame, 200 by 200 stands in for its size.
  const TFrameFit fit = WorldSmallMap.SizeWorld(map->Width, map->Height, worldFrame_ ? worldFrame_->W : 200,
                                                worldFrame_ ? worldFrame_->H : 200);
  std::vector<TSmallMapBlock> blocks;
  // Backgrounds and BackgroundPics both count from 1. The second bound keeps the index within the
  // background limit even if BackgroundCount is larger.
  for (int32_t i = 1; i <= map->BackgroundCount && i <= world::kMaxBackgrounds; ++i) {
    const world::TMapBackground& background = map->Backgrounds[static_cast<size_t>(i)];
    TSmallMapBlock block;
    block.PicIndex = map->BackgroundPics[static_cast<size_t>(i)];
    block.PictureNumber = background.Picture;
    // The map's offset is added to the background's own position: a background at -300 on a map
    // with offset 1000 gives a block at 700.
    block.X = background.X + map->OffsetX;
    block.Y = background.Y + map->OffsetY;
    if (block.PicIndex >= 0 && pictures) {
      block.TilesX = media::GetJpgGridColumns(*pictures, block.PicIndex);
      block.TilesY = media::GetJpgGridRows(*pictures, block.PicIndex);
      try {
        // The stamp is the size of the picture's archive entry, cut to 32 bits. A failed lookup
        // gives 0 and the load goes on with the other blocks.
        block.Stamp = static_cast<uint32_t>(
            media::FirstArchiveEntrySize(pictures->Archives, 1, std::to_string(background.Picture)));
      } catch (const std::exception&) {
        block.Stamp = 0;
      }
    } else {
      // Any negative index, and any index at all while there is no picture database, becomes -1,
      // so later code has one value for no grid picture.
      block.PicIndex = -1;
    }
    if (pictures) {
      // The block's ready-made small picture, loaded when absent (also for a
      // block without its grid picture, whose name is then empty).
      const std::string name =
          (block.PicIndex >= 0 ? std::to_string(background.Picture) : std::string()) + "_Mini_Form";
      // Picture 1203 is looked up as "1203_Mini_Form". The name is looked up first, so a picture
      // already in the database is not loaded again.
      block.MiniPic = pictures->GetPicIndex(name);
      // Each missing picture is tried once a run: most maps have none.
      if (block.MiniPic < 0 && missingMiniPics_.insert(name).second) {
        media::LoadPicture(*pictures, name, media::PictureKindBmp, 0, 0);
        block.MiniPic = pictures->GetPicIndex(name);
        // Only names that failed stay in the set. A name that loaded is taken out, so it may be
        // loaded again should a later lookup not find it.
        if (block.MiniPic >= 0) missingMiniPics_.erase(name);
      }
      if (block.MiniPic >= 0) {
        try {
          block.MiniStamp = static_cast<uint32_t>(media::FirstArchiveEntrySize(pictures->Archives, 2, name));
        } catch (const std::exception&) {
          block.MiniStamp = 0;
        }
      }
    }
    // A block without any picture is added as well, so the list has one entry per background, in
    // the map's order.
    blocks.push_back(block);
  }
  // The regions have to be in place before the cache is read, since WorldCacheNumber may take the
  // file's number from the first of them. Without a player the scene number is 0.
  WorldSmallMap.SetRegions(blocks, me ? me->SceneNo : 0, map->TileMode == 1);
  platform::FileSystem* files = context_.Files ? context_.Files() : nullptr;
  if (!files) return fit;
  const std::string name = TQo_SmallMap::WorldCacheName(WorldCacheNumber());
  // A file that can't be read is no error: the small map is then left for StepWorldMap to build
  // from the start.
  if (std::optional<std::vector<uint8_t>> bytes = files->ReadAll(name)) WorldSmallMap.LoadWorldCache(*bytes);
  return fit;
}

// The block's name counts only when the player's RoomByte is 5 or 6 and there is a region;
// otherwise the map number is used. Storing and loading both go through here, so a change to the
// rule changes which files are found again.
uint32_t TNavigation::WorldCacheNumber() const {
  const player::TPlayer* me = player::LocalPlayer();
  const auto mapNumber = static_cast<uint32_t>(WorldSmallMap.MapNumber);
  if (!me || (me->RoomByte != 5 && me->RoomByte != 6) || WorldSmallMap.Regions.empty()) return mapNumber;
  const std::string& name = WorldSmallMap.Regions.front().Name;
  uint32_t number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // from_chars stops at the first character that is no digit and still reports success, so the end
  // is tested too: "1203" gives 1203, while "12a" stops after 12 and falls back to the map number.
  // An empty name, or a number too large for 32 bits, sets the error.
  if (error != std::errc() || end != name.data() + name.size()) {
    platform::LogWarning("small map cache: block name " + name + " is no number; the map number names the file");
    return mapNumber;
  }
  return number;
}

// Failures are only logged and no standard exception leaves this method, because the load and the
// clearing that call it must go on without a cache file.
void TNavigation::StoreWorldCache() {
  try {
    platform::FileSystem* files = context_.Files ? context_.Files() : nullptr;
    // An empty buffer means there is nothing to save, so a first load writes no file.
    if (files && !WorldSmallMap.WorldBuf.empty() && !WorldSmallMap.UsesMiniPics) {
      const std::string name = TQo_SmallMap::WorldCacheName(WorldCacheNumber());
      if (!files->WriteAll(name, WorldSmallMap.SaveWorldCache())) platform::LogWarning("small map cache not written");
    }
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("small map cache: ") + e.what());
  }
}

void TNavigation::ClearWorldMap() {
  // Stored first, because the reset drops what the cache file is written from.
  StoreWorldCache();
  WorldSmallMap.ResetWorld();
  if (worldFrame_) worldFrame_->Minimised = 0, worldFrame_->Follow = 0;
}

void TNavigation::ShowSmallMap() {
  // The load comes first so that the frame is docked at the new map's size before it is shown.
  LoadWorldMap();
  if (worldFrame_) worldFrame_->Show();
}

// Also run as a frame step, so the test keeps Hide from being called again on a frame already
// hidden.
void TNavigation::HideMapFrame() {
  if (worldFrame_ && worldFrame_->Visible) worldFrame_->Hide();
}

void TNavigation::ShowWorldMapFrame() {
  if (!worldFrame_ || worldFrame_->Visible) return;
  // Either a player or a map is enough; the frame stays hidden only when both are absent.
  if (!player::LocalPlayer() && !(context_.Map && context_.Map())) return;
  worldFrame_->Show();
}

void TNavigation::SetWorldMapFrameVisible(bool visible) {
  if (worldFrame_) worldFrame_->SetVisible(visible ? 1 : 0);
}

std::optional<TRect> TNavigation::MapFrameBounds(int frame) {
  // Any number other than 0 and 1 gives no frame, and is answered like a frame not yet made.
  Tqo_MapFrame* f = frame == 0 ? worldFrame_ : frame == 1 ? battleFrame_ : nullptr;
  if (!f) return std::nullopt;
  return f->GetScreenRect();
}

void TNavigation::MoveMapFrame(int frame, int32_t x, int32_t y) {
  Tqo_MapFrame* f = frame == 0 ? worldFrame_ : frame == 1 ? battleFrame_ : nullptr;
  if (f) f->SetPos(x, y);
}

void TNavigation::OpenWorldMapFromItem(uint8_t bagSlot) {
  if (compass_) compass_->OpenFromItem(bagSlot);
}

// The compass viewer is the map-position window that still exists.
void TNavigation::HideMapPositionWindows() {
  if (compass_ && compass_->Visible) compass_->Hide();
}

void TNavigation::HideGpsWindows() {
  if (gps_ && gps_->Visible) gps_->Hide();
  if (points_ && points_->Visible) points_->Hide();
}

void TNavigation::OpenDestinationTab() {
  if (points_) points_->OpenFromItem();
}

void TNavigation::UseMagicMap(uint8_t bagSlot, uint8_t kind) {
  if (magicMap_) magicMap_->UseItem(bagSlot, kind);
}

void TNavigation::FlashActivityButton() {
  // Button 2 is the activity button and button 3 the forum button. ActivityButtonFlashing and
  // StopButtonFlashes use the same indexes, so all of them have to change together.
  if (worldFrame_) worldFrame_->FlashButton(*worldFrame_->FunctionButtons[2]);
}

bool TNavigation::ActivityButtonFlashing() { return worldFrame_ && worldFrame_->FunctionButtons[2]->Animating; }

void TNavigation::FlashForumButton() {
  if (worldFrame_) worldFrame_->FlashButton(*worldFrame_->FunctionButtons[3]);
}

void TNavigation::StopButtonFlashes() {
  if (!worldFrame_) return;
  worldFrame_->StopFlash(*worldFrame_->FunctionButtons[2]);
  worldFrame_->StopFlash(*worldFrame_->FunctionButtons[3]);
}

void TNavigation::RefreshWaymark() {
  if (waymark_) waymark_->Refresh();
}

void TNavigation::WaymarkMouseMove(uint8_t /*shift*/, int32_t x, int32_t y) {
  if (waymark_) waymark_->PointerMove(x, y);
}

void TNavigation::WaymarkClickAt(int32_t x, int32_t y) {
  if (waymark_) waymark_->ClickAt(x, y);
}

void TNavigation::PaintWaymark() {
  if (waymark_) waymark_->DrawMark();
}

void TNavigation::OpenTransmission(uint8_t fuelIndex) {
  if (!teleporter_) return;
  // The kind is set before Show, so it is in place when the window opens. It stays after the
  // window closes, and TeleporterFuelKind reads it back.
  teleporter_->VehicleKind = fuelIndex;
  teleporter_->Show();
}

uint8_t TNavigation::TransmissionDestination() { return teleporter_ ? static_cast<uint8_t>(teleporter_->Choice) : 0; }

// WarpHold on the teleporter window is the only store of this flag. Without the window a set is
// lost and the answer stays false.
bool TNavigation::TeleporterUsed() { return teleporter_ && teleporter_->WarpHold != 0; }

void TNavigation::ClearTeleporterUsed() {
  if (teleporter_) teleporter_->WarpHold = 0;
}

void TNavigation::SetTeleporterUsed() {
  if (teleporter_) teleporter_->WarpHold = 1;
}

int32_t TNavigation::TeleporterFuelKind() { return teleporter_ ? teleporter_->VehicleKind : 0; }

// Writes Visible directly and does not call Hide, unlike HideGameMiniMaps, so nothing that Hide
// does happens in this per-frame reset.
void TNavigation::HideMiniMaps() {
  if (tileMiniMap_) tileMiniMap_->Visible = 0;
  if (worldMiniMap_) worldMiniMap_->Visible = 0;
}

void TNavigation::HideWorldMiniMap() {
  if (worldMiniMap_) worldMiniMap_->Visible = 0;
}

bool TNavigation::WorldFrameVisible() const { return worldFrame_ && worldFrame_->Visible; }

void TNavigation::StepWorldMap() {
  // A hidden frame costs no building work; the small map keeps its state and goes on when the
  // frame is visible again.
  if (!WorldFrameVisible()) return;
  media::TQo_CachePicDB* pictures = context_.Pictures ? context_.Pictures() : nullptr;
  if (!pictures) return;
  // The decoded tile is copied at once: the tile cache may drop it later.
  const auto tile = [pictures](int32_t grid, int32_t x, int32_t y) -> const uint16_t* {
    try {
      pictures->DecodeJpgTile(grid, x, y, 0);
      const uint16_t* pixels = nullptr;
      media::GetJpgTilePixels(*pictures, grid, x, y, pixels);
      return pixels;
    } catch (const std::exception&) {
      // A tile that fails to decode is answered with nullptr, so its exception does not end the
      // whole step.
      return nullptr;
    }
  };
  const auto picture = [pictures](int32_t pic, const TRect& source, std::vector<uint16_t>& buf, int32_t bufW,
                                  int32_t bufH, int32_t x, int32_t y, int32_t w, int32_t h) {
    return DrawScaledKeyed(*pictures, pic, source, buf, bufW, bufH, x, y, w, h);
  };
  std::vector<TSmallMapObject> objects;
  world::TMap* map = context_.Map ? context_.Map() : nullptr;
  // Objects are gathered only until the small map marks them as drawn; after that the list passed
  // on is empty, which saves going through the map each frame.
  if (map && !WorldSmallMap.ObjectsDrawn) objects = SmallMapObjects(*map, *pictures, false);
  const std::optional<TSmallMapVillage> village = map ? SmallMapVillage(*map) : std::nullopt;
  const auto named = [pictures](const std::string& name) { return FindOrLoadPicture(*pictures, name); };
  try {
    // The callbacks hold the picture database pointer fetched for this step, and the village is
    // passed as a pointer to a local value, so StepWorld must not keep them after it returns.
    WorldSmallMap.StepWorld(static_cast<double>(platform::GetClock().TickCount()), tile, picture, objects,
                            village ? &*village : nullptr, named);
  } catch (const std::exception&) {
    // The next frame's step tries again.
  }
}

void RefreshSmallMaps() {
  if (TNavigation* n = Navigation()) n->StepWorldMap();
}
bool WorldMapFrameVisible() {
  TNavigation* n = Navigation();
  return n && n->WorldFrameVisible();
}
void ShowWorldMapFrame() {
  if (TNavigation* n = Navigation()) n->ShowWorldMapFrame();
}
void HideWorldMapFrame() {
  if (TNavigation* n = Navigation()) n->HideMapFrame();
}
void SetWorldMapFrameVisible(bool visible) {
  if (TNavigation* n = Navigation()) n->SetWorldMapFrameVisible(visible);
}
widgets::TQo_GrBasic* MakeWorldMapFrame() {
  TNavigation* n = Navigation();
  // The flag picks the kind of frame: false makes the world frame, true the battle frame in
  // MakeBattleMapFrame.
  return n ? new Tqo_MapFrame(*n, false) : nullptr;
}
widgets::TQo_GrBasic* MakeGpsForm() {
  TNavigation* n = Navigation();
  return n ? new TGPSForm(*n) : nullptr;
}
widgets::TQo_GrBasic* MakeDestinationTab() {
  TNavigation* n = Navigation();
  return n ? new TGPS2Form(*n) : nullptr;
}
widgets::TQo_GrBasic* MakeMagicMap() {
  TNavigation* n = Navigation();
  return n ? new TMagicMap(*n) : nullptr;
}
widgets::TQo_GrBasic* MakeCompassMapForm() {
  TNavigation* n = Navigation();
  return n ? new TZK_WorldMapForm(*n) : nullptr;
}
widgets::TQo_GrBasic* MakeBattleMapFrame() {
  TNavigation* n = Navigation();
  return n ? new Tqo_MapFrame(*n, true) : nullptr;
}
widgets::TQo_GrBasic* MakeWaymarkForm() {
  TNavigation* n = Navigation();
  return n ? new TWaymarkForm(*n) : nullptr;
}
widgets::TQo_GrBasic* MakeTeleporterForm() {
  TNavigation* n = Navigation();
  return n ? new TKX_TransmiForm(*n) : nullptr;
}
// These three windows take no owner, so unlike the other makers they never return nullptr.
widgets::TQo_GrBasic* MakeGlobeForm() { return new TGlobaForm(); }
widgets::TQo_GrBasic* MakeNpcMarkForm() { return new TSendtoNpcForm(); }
widgets::TQo_GrBasic* MakeTownPadForm() { return new TTownmarkForm(); }
widgets::TQo_GrBasic* MakeTileMiniMapForm() {
  TNavigation* n = Navigation();
  // The window keeps a reference to the owner and uses it again in its destructor, so the owner
  // must outlive the window. The same holds for the world mini-map below.
  return n ? new KP_TMiniMapForm(*n) : nullptr;
}
widgets::TQo_GrBasic* MakeWorldMiniMapForm() {
  TNavigation* n = Navigation();
  return n ? new KP_TMiniMapForm_World(*n) : nullptr;
}
// Works on the battle frame alone; the world small map is stepped by RefreshSmallMaps.
void RefreshMapFrames() {
  if (TNavigation* n = Navigation()) n->RefreshBattleFrame();
}
bool BattleMapFrameVisible() {
  TNavigation* n = Navigation();
  return n && n->BattleFrameVisible();
}

void LoadDoorTables() {
  TNavigation* owner = Navigation();
  if (!owner) return;
  // Without an owner or a file system the door tables are left as they are, with no message.
  const platform::FileSystem* files = owner->Context().Files ? owner->Context().Files() : nullptr;
  if (files) owner->Relate.LoadTables(*files);
}

void RefreshWaymark() {
  if (TNavigation* n = Navigation()) n->RefreshWaymark();
}
void PaintWaymark() {
  if (TNavigation* n = Navigation()) n->PaintWaymark();
}
void WaymarkMouseMove(uint8_t shift, int32_t x, int32_t y) {
  if (TNavigation* n = Navigation()) n->WaymarkMouseMove(shift, x, y);
}
void WaymarkClickAt(int32_t x, int32_t y) {
  if (TNavigation* n = Navigation()) n->WaymarkClickAt(x, y);
}
void ClearMapFrame() {
  if (TNavigation* n = Navigation()) n->ClearMapFrame();
}
void ShowSmallMap() {
  if (TNavigation* n = Navigation()) n->ShowSmallMap();
}
// Loads the current map without showing the frame, where ShowSmallMap does both.
void LoadSmallMap() {
  if (TNavigation* n = Navigation()) n->LoadSmallMap();
}
void ClearSecondMapFrame() {
  if (TNavigation* n = Navigation()) n->ClearSecondMapFrame();
}
void HideWorldMiniMap() {
  if (TNavigation* n = Navigation()) n->HideWorldMiniMap();
}
void HideMiniMaps() {
  if (TNavigation* n = Navigation()) n->HideMiniMaps();
}
void HideMapFrame() {
  if (TNavigation* n = Navigation()) n->HideMapFrame();
}
void StopMapFrameFlashes() {
  if (TNavigation* n = Navigation()) n->StopButtonFlashes();
}
std::optional<TRect> MapFrameBounds(int frame) {
  TNavigation* n = Navigation();
  return n ? n->MapFrameBounds(frame) : std::nullopt;
}
void MoveMapFrame(int frame, int32_t x, int32_t y) {
  if (TNavigation* n = Navigation()) n->MoveMapFrame(frame, x, y);
}
int32_t TeleporterFuelKind() {
  TNavigation* n = Navigation();
  return n ? n->TeleporterFuelKind() : 0;
}
void SetTeleporterUsed() {
  if (TNavigation* n = Navigation()) n->SetTeleporterUsed();
}

// The message handlers are registered before the owner is made. Making it also sets the pointer
// that Navigation() returns, so the free functions work from then on. The service set owns the
// object, and the returned reference holds only as long as the set keeps it.
TNavigation& InstallNavigationSeams(base::ServiceSet& seams, net::TFConnect& connect, TNavigationContext context) {
  RegisterGpsMessages(connect);
  RegisterMagicMapMessages(connect);
  RegisterDestinationMessages(connect);
  return seams.Own<seams::Navigation>(std::make_unique<TNavigation>(std::move(context)));
}

}  // namespace navigation
