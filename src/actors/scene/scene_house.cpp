// THumManage.DrawScene in a house room: the furniture grid walked cell by
// cell and layer by layer, in two passes when the house has an upper room, so
// that wide furniture, walls, stacked utensils and the people on them overlap.
#include <string>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "seams/housing.h"
#include "seams/housing_room.h"
#include "seams/housing_utensils.h"
#include "seams/navigation.h"
#include "seams/player_partners.h"
#include "seams/player_scene.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"
#include "world/map_object.h"

namespace actors {
namespace {

// The walk visits 18 columns by 36 rows with five layers each. These bounds must stay inside the
// kHouse grid, because the per-cell people counts are indexed from them without a check.
constexpr int32_t kSceneHouseFirstColumn = 27, kSceneHouseLastColumn = 44, kSceneHouseFirstRow = 15,
                  kSceneHouseLastRow = 50, kLayers = 5;
// In the furniture grid this value marks a wall cell, whereas 1 to kHouseUtensils are furniture
// numbers.
constexpr int32_t kWall = 201;
constexpr int32_t kDepthOffset = 401, kWidthOffset = 402, kLayersOffset = 403, kWallPic1Offset = 409,
                  kWallPic2Offset = 411;
constexpr uint16_t kBedItem = 39025;
constexpr int32_t kStairsRow = 39;
constexpr int32_t kBackground10003 = 10003;

bool SceneHouseInRect(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}
// SceneHouseInRect leaves out the right and bottom edges. Growing a rectangle by one makes them
// count: with Right 42, column 42 is outside before and inside after.
TRect SceneHouseGrown(TRect r) { return {r.Left, r.Top, r.Right + 1, r.Bottom + 1}; }
bool SceneHouseBetween(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

std::span<const uint8_t> ItemRecord(uint16_t id) { return SpriteWorld().ItemRecord(id); }
// Reading beyond the record gives 0, so an unknown item with an empty record behaves as one whose
// fields are all 0.
uint8_t RecordByte(std::span<const uint8_t> r, size_t offset) { return offset < r.size() ? r[offset] : 0; }
// Low byte first: bytes 44 and 1 give 44 + 256 = 300. Both bytes must lie inside the record, or
// the result is 0.
uint16_t RecordWord(std::span<const uint8_t> r, size_t offset) {
  return offset + 1 < r.size() ? static_cast<uint16_t>(r[offset] | r[offset + 1] << 8) : 0;
}

bool IsStairsItem(uint16_t id) {
  if (ItemRecord(id).empty()) return false;
  return id == 39031 || id == 39224 || SceneHouseBetween(id, 39237, 39239);
}

// TFItem.LevelIfType108 is not 0: the worker stands one row lower.
bool IsType108(uint16_t id) {
  const std::span<const uint8_t> r = ItemRecord(id);
  if (r.empty()) return false;
  if (id == 39009 || id == 39012 || id == 39160 || id == 39174 || id == 39270 || id == 39132) return true;
  return RecordByte(r, gamedb::ItemOffset::Type) == 108 && RecordByte(r, gamedb::ItemOffset::Level) != 0;
}

struct TFootprint {
  int32_t W = 1, D = 1;
};
// Turning swaps the sides, so a piece 3 wide and 2 deep covers 2 by 3 cells. A missing record
// gives 0 by 0, which DrawFurnitureCell handles as a single cell.
TFootprint FootprintOf(const seams::HouseRoom::Furniture& f) {
  const std::span<const uint8_t> r = ItemRecord(f.ItemId);
  TFootprint fp{RecordByte(r, kWidthOffset), RecordByte(r, kDepthOffset)};
  if (f.Turned) std::swap(fp.W, fp.D);
  return fp;
}

// The look a transformed player wears on a utensil, put back on every exit.
class TUtensilLook {
 public:
  // Swaps only for a player who is both on a utensil and transformed. The decision is stored first
  // because the constructor then sets ShapeId to 0, after which the same test would fail.
  explicit TUtensilLook(THuman& p) : p_(p), swapped_(p.UtensilNo != 0 && p.ShapeId != 0) {
    if (!swapped_) return;
    shape_ = p.ShapeId, body_ = p.BodyKind, look_ = p.LookNo, pattern_ = p.LookPattern;
    p.ShapeId = 0;
    p.BodyKind = p.ShapeBodyKind;
    p.LookNo = p.ShapeLookNo;
    p.LookPattern = p.ShapePattern;
  }
  // Goes by the stored flag, not by the player's fields. The object must therefore not outlive the
  // draw it wraps, nor the player it refers to.
  ~TUtensilLook() {
    if (!swapped_) return;
    p_.ShapeId = shape_, p_.BodyKind = body_, p_.LookNo = look_, p_.LookPattern = pattern_;
  }
  // A copy would write the saved look back a second time, at a moment nobody chose.
  TUtensilLook(const TUtensilLook&) = delete;
  TUtensilLook& operator=(const TUtensilLook&) = delete;

 private:
  THuman& p_;
  bool swapped_;
  int32_t shape_ = 0, look_ = 0;
  uint8_t body_ = 0;
  TLookPattern pattern_{};
};

// One frame of the house room.
class THouseDraw {
 public:
  explicit THouseDraw(THumManage& m)
      : m_(m),
        room_(base::Service<seams::HouseRoom>()),
        housing_(base::Service<seams::Housing>()),
        utensils_(base::Service<seams::HousingUtensils>()),
        values_(base::Service<seams::PlayerValues>()),
        partners_(base::Service<seams::PlayerPartners>()),
        skills_(base::Service<seams::PlayerSkills>()),
        drawer_(m.SceneDrawer()),
        s_(m.House) {}

  // The steps depend on each other: the owner and the people must be known before the walk, floor
  // items go first to lie beneath everything, and the view zone decides which cells are walked.
  // The second pass uses what the first walk found out about stairs.
  void Run() {
    localRoom_ = values_.HouseMode();
    FindDragPreview();
    room_.UpdateRoomUtensils();
    FindOwner();
    CollectPeople();
    DrawFloorItems();
    viewCell_ = ViewCell();
    viewZone_ = room_.ZoneOfCell(localRoom_, viewCell_);
    drawRoom_ = localRoom_;
    zone_ = SceneHouseGrown(room_.RoomRect(drawRoom_));
    WalkCells();
    // Leaving here also skips the hover info and the making panel for this frame.
    if (!SecondPass()) return;  // a missing background ends the frame
    room_.DrawHoverInfo();
    drawer_.DrawMakingPanel();
  }

 private:
  // ---- people
  void FindOwner() {
    // The owner is either the local player or somebody in a slot. In the first case ownerSlot_
    // stays 0, so code that needs the owner must test ownerIsLocal_ first or go through Owner.
    const uint32_t owner = utensils_.HouseOwnerId();
    ownerIsLocal_ = owner == static_cast<uint32_t>(m_.LocalPlayer().Id);
    if (!ownerIsLocal_) ownerSlot_ = m_.FindPlayerSlot(static_cast<int32_t>(owner));
  }
  THuman* Owner() { return ownerIsLocal_ ? &m_.LocalPlayer() : m_.Player(ownerSlot_); }
  // The utensil the house owner uses; 0 when the owner is absent.
  int32_t OwnerUtensil() {
    if (ownerIsLocal_) return values_.UtensilInUse();
    const THuman* owner = m_.Player(ownerSlot_);
    return owner ? owner->UtensilNo : 0;
  }

  TPoint GroundCell(int32_t x, int32_t y) { return room_.ScreenToCell(x, y, 1); }

  // Finds the cell after which a person is drawn. Someone on a utensil gets its far corner, the
  // last footprint cell walked, so he appears over its slices: a 3 by 2 piece at (30, 40) gives
  // (32, 41). The local player on the bed takes the first cell. With no furniture record the
  // ground position is used.
  TPoint PersonCell(const THuman& p, bool local) {
    if (p.UtensilNo != 0) {
      if (const std::optional<seams::HouseRoom::Furniture> f = room_.FurnitureRecord(p.UtensilNo)) {
        if (local && f->ItemId == kBedItem) return {f->X, f->Y};
        const TFootprint fp = FootprintOf(*f);
        return {f->X + fp.W - 1, f->Y + fp.D - 1};
      }
    } else if (p.WorkUtensilNo != 0) {
      const std::optional<seams::HouseRoom::Furniture> f = room_.FurnitureRecord(p.WorkUtensilNo);
      // For the listed work utensils the point is moved 20 pixels down before it is turned into a
      // cell, so the worker is drawn later than his own position would place him.
      return GroundCell(p.MapX, p.MapY + (f && IsType108(f->ItemId) ? 20 : 0));
    }
    return GroundCell(p.MapX, p.MapY);
  }

  // People of rooms 5 and 6 are collected whichever room is viewed; PlayerShownInPass later
  // decides in which pass they may appear.
  bool SharesRoom(const THuman& p) const { return p.RoomByte == localRoom_ || p.RoomByte == 5 || p.RoomByte == 6; }

  void Append(int32_t ref, uint8_t kind, TPoint cell) {
    // Once the list is full, further people are dropped for this frame. Entries start at 1, as the
    // count is raised before it is used as an index.
    if (s_.HousePersonCount >= kHousePersons) return;
    const uint16_t n = ++s_.HousePersonCount;
    // A cell beyond the byte range is kept as (0, 0), which no walk visits.
    if (!SceneHouseBetween(cell.X, 0, 255) || !SceneHouseBetween(cell.Y, 0, 255)) cell = {};
    s_.HousePersons[n] = {ref, kind, static_cast<uint8_t>(cell.X), static_cast<uint8_t>(cell.Y)};
    s_.HousePersonDrawn[n] = 0;
    // The counts mirror the list, so DrawPeopleOf can pass over empty cells at once and stop early
    // at occupied ones.
    const int32_t cx = cell.X - kHouseFirstColumn, cy = cell.Y - kHouseFirstRow;
    if (SceneHouseBetween(cx, 0, kHouseColumns - 1) && SceneHouseBetween(cy, 0, kHouseRows - 1))
      ++s_.HouseCellCounts[cx][cy];
  }

  void CollectPeople() {
    for (auto& column : s_.HouseCellCounts) column.fill(0);
    s_.HousePersonCount = 0;
    // The order of collecting is the drawing order within one cell: the local player, his
    // partners, the other players, then their partners, with later ones on top.
    Append(1, kDrawLocalPlayer, PersonCell(m_.LocalPlayer(), true));
    for (int32_t k = 1; k <= 10; ++k) {
      const std::optional<seams::PlayerPartners::PartnerPlace> partner = partners_.Partner(k);
      if (partner && partner->Shown && partner->NpcId != 0)
        Append(k, kDrawPartner, GroundCell(partner->Ground.X, partner->Ground.Y));
    }
    // The upper slot is read once, so an UpdateCount call made at an empty slot cannot shift the
    // bounds of either loop.
    const int32_t n = m_.HighSlot();
    for (int32_t s = 1; s <= n; ++s) {
      const THuman* p = m_.Player(s);
      if (!p) {
        m_.UpdateCount();
      } else if (p->Id != 0 && SharesRoom(*p)) {
        Append(s, kDrawPlayer, PersonCell(*p, false));
      }
    }
    // A second loop places these partners behind all players in the list. The slot is stored plus
    // 10, which DrawPerson takes off again, and keeps them apart from refs 1 to 10.
    for (int32_t s = 1; s <= n; ++s) {
      const THuman* p = m_.Player(s);
      if (!p) {
        m_.UpdateCount();
        continue;
      }
      if (p->Id == 0 || !SharesRoom(*p)) continue;
      if (const std::optional<seams::PlayerPartners::PartnerPlace> partner = partners_.ShownPartnerOf(s);
          partner && partner->NpcId != 0)
        Append(s + 10, kDrawPartner, GroundCell(partner->Ground.X, partner->Ground.Y));
    }
  }

  TPoint ViewCell() {
    const THuman& local = m_.LocalPlayer();
    // A team member sees the house from his leader's cell; if the leader is not in any slot, his
    // own position serves.
    if (local.TeamState == 2)
      if (const THuman* leader = m_.Player(m_.FindPlayerSlot(local.LeaderId)))
        return GroundCell(leader->MapX, leader->MapY);
    return GroundCell(local.MapX, local.MapY);
  }

  void DrawFloorItems() {
    // The count tells how many array entries are in use, not where they are. Empty entries are
    // skipped without lowering it, and the loop ends once all used ones have been met.
    int32_t left = s_.FloorUtensilCount;
    for (int32_t k = 1; k <= kHouseUtensils && left > 0; ++k) {
      const int32_t slot = s_.FloorUtensils[k];
      if (slot == 0) continue;
      --left;
      if (room_.UtensilRoom(slot) == localRoom_) room_.DrawUtensilPart(slot, 0, 0);
    }
  }

  // ---- the second pass; false when the frame ends
  bool SecondPass() {
    // When no second walk follows, the result still has to separate a finished frame from a failed
    // background switch; ended_ carries that difference.
    if (localRoom_ == 5 && !ChooseRoom5Zone()) return !ended_;
    int32_t background = 0;
    // The pass crosses to the other one of rooms 5 and 6; other rooms are complete after one walk.
    // From room 5 the background depends on stairs_, which the first walk sets, so this cannot run
    // earlier.
    if (drawRoom_ == 5) {
      drawRoom_ = 6;
      zone_ = room_.ZoneRect(7);
      background = stairs_ ? kBackground10003 : 10191;
    } else if (drawRoom_ == 6) {
      drawRoom_ = 5;
      zone_ = room_.ZoneRect(4);
      background = kBackground10003;
    } else {
      return true;
    }
    if (!SwitchBackground(background)) return false;
    secondPass_ = true;
    const world::TMap* map = m_.Map();
    // The second walk happens only on background 10003. Coming from room 5 with no stairs found,
    // the background becomes 10191 and no furniture is walked over it.
    if (map && map->Backgrounds[1].Picture == kBackground10003) {
      zone_ = SceneHouseGrown(zone_);
      WalkCells();
    }
    return true;
  }

  // Room 5 holds three zones: true when the upper room is walked next.
  bool ChooseRoom5Zone() {
    // The first walk is already over and used its own copy of the rectangle, so setting the room
    // rectangle here does not change what that walk drew.
    const int32_t v = viewCell_.Y;
    const bool opening = room_.HasWallOpening(viewZone_);
    if (viewZone_ == 4 && v != kStairsRow) {
      room_.SetRoomRect(5, room_.ZoneRect(4));
      return true;
    }
    if ((viewZone_ == 5 && v != 27) || v == kStairsRow) {
      // On row 39 without a wall opening the result is the same as for the rest of zone 4, a walk
      // of the upper room, but the room rectangle is left as it is.
      if (!opening && v == kStairsRow) return true;
      room_.SetRoomRect(5, room_.ZoneRect(5));
      ended_ = !SwitchBackground(10193);
      return false;
    }
    if (opening) {
      room_.SetRoomRect(5, room_.ZoneRect(6));
      ended_ = !SwitchBackground(10196);
    }
    return false;
  }

  bool SwitchBackground(int32_t picture) { return drawer_.SwitchBackground(picture); }

  // ---- the cell walk
  void MarkSeeThroughWalls() {
    // Marks are rebuilt before each walk, so a wall turns solid again once the player has moved
    // from behind it. With a pillar mode other than 0 they are only cleared.
    room_.ClearSeeThrough();
    if (housing_.PillarMode() != 0) return;
    const world::TMap* map = m_.Map();
    const TPoint view = map ? TPoint{map->ViewX, map->ViewY} : TPoint{};
    const THuman& local = m_.LocalPlayer();
    const TPoint at{local.ScreenX, local.ScreenY};
    for (int32_t y = kSceneHouseFirstRow; y <= kSceneHouseLastRow; ++y)
      for (int32_t x = kSceneHouseFirstColumn; x <= kSceneHouseLastColumn; ++x) {
        const int32_t px = x - kHouseFirstColumn, py = y - kHouseFirstRow;
        if (!room_.PillarPresent(drawRoom_, px, py)) continue;
        // Seen from zone 4 or 7, row 38 is kept solid even if it covers the player.
        if (y == 38 && (viewZone_ == 4 || viewZone_ == 7)) {
          room_.SetSeeThrough(drawRoom_, px, py, false);
          continue;
        }
        // The pillar is placed for the current view before the hit tests. Three points are tested,
        // the player's own and 14 pixels to each side: at X 400 these are 386, 400 and 414.
        room_.PlacePillar(drawRoom_, px, py, view);
        if (room_.PillarHit(drawRoom_, px, py, at) || room_.PillarHit(drawRoom_, px, py, {at.X + 14, at.Y}) ||
            room_.PillarHit(drawRoom_, px, py, {at.X - 14, at.Y}))
          room_.SetSeeThrough(drawRoom_, px, py, true);
      }
  }

  // The zone rectangle is extended by what the viewer's zone also shows: the whole range for zones
  // 0 to 3, row 39 for zone 4 and row 26 for zone 5. viewZone_ is not changed between the passes,
  // so the extra cells count in both.
  bool CellWalked(int32_t x, int32_t y) const {
    if (SceneHouseInRect(zone_, x, y)) return true;
    switch (viewZone_) {
      case 0:
      case 1:
      case 2:
      case 3:
        return true;
      case 4:
        return y == kStairsRow;
      case 5:
        return y == 26;
      default:
        return false;
    }
  }

  // Goes row by row, then column by column, then layer by layer, and whatever comes later covers
  // what came before. The far corner rules for people, furniture and the dragged piece all rely on
  // this order.
  void WalkCells() {
    MarkSeeThroughWalls();
    wallItem_ = 0;
    const std::optional<std::array<int32_t, 3>> preview = room_.PlacingPreviewCell();
    for (int32_t y = kSceneHouseFirstRow; y <= kSceneHouseLastRow; ++y)
      for (int32_t x = kSceneHouseFirstColumn; x <= kSceneHouseLastColumn; ++x) {
        if (!CellWalked(x, y)) continue;
        for (int32_t z = 1; z <= kLayers; ++z) {
          // Furniture may be met on every layer of a cell, but a wall is drawn on layer 1 only, so
          // a wall recorded on several layers is still drawn once.
          const int32_t u = room_.FurnitureAt(x, y, z, drawRoom_);
          if (u >= 1 && u <= kHouseUtensils)
            DrawFurnitureCell(u, x, y, z);
          else if (u == kWall && z == 1)
            DrawWall(x, y);
          if (preview && (*preview)[0] == x && (*preview)[1] == y && (*preview)[2] == z) room_.DrawPlacingPreview();
          DrawDragPreview(x, y, z);
          // Called for each layer, yet the drawn marks let a person through only at layer 1.
          // Layers 2 to 5 of the same cell are therefore painted over him.
          DrawPeopleOf(x, y);
        }
      }
  }

  // A dragged piece is drawn in the depth order at its preview cell: each
  // part of its footprint on every layer from its own up, until its far
  // corner on its top layer completes it for this frame.
  // The dragged piece's cell, footprint and height, looked up once a frame.
  void FindDragPreview() {
    // Starts out as done and is reopened only when both the dragged piece and its furniture record
    // are found, so DrawDragPreview never works with a stale cell.
    dragDone_ = true;
    const std::optional<seams::HouseRoom::DraggedUtensil> drag = room_.DraggedUtensilCell();
    if (!drag) return;
    const std::optional<seams::HouseRoom::Furniture> f = room_.FurnitureRecord(drag->Furniture);
    if (!f) return;
    const TFootprint fp = FootprintOf(*f);
    drag_ = {drag->X, drag->Y, drag->Layer, fp.W, fp.D, RecordByte(ItemRecord(f->ItemId), kLayersOffset)};
    dragDone_ = false;
  }

  void DrawDragPreview(int32_t x, int32_t y, int32_t z) {
    if (dragDone_) return;
    const TDragPreview& d = drag_;
    if (x < d.X || x > d.X + d.W - 1 || y < d.Y || y > d.Y + d.D - 1 || z < d.Layer) return;
    room_.DrawDraggedPart(x - d.X + 1, y - d.Y + 1);
    // For a 2 by 2 piece of height 1 at (30, 40) on layer 2, the first three cells draw their part
    // on layers 2 to 5, and cell (31, 41) ends the preview at layer 2. The flag lasts for the
    // frame, so the second pass does not repeat it.
    if (x == d.X + d.W - 1 && y == d.Y + d.D - 1 && z == d.Layer + d.H - 1) dragDone_ = true;
  }

  void DrawFurnitureCell(int32_t u, int32_t x, int32_t y, int32_t z) {
    const std::optional<seams::HouseRoom::Furniture> f = room_.FurnitureRecord(u);
    if (!f) return;
    // Noted before the test for drawn utensils, so stairs count even when the piece itself needs
    // no more drawing.
    if (y == kStairsRow && IsStairsItem(f->ItemId)) stairs_ = true;
    const int32_t slot = utensils_.UtensilSlotOf(u);
    if (room_.UtensilDrawn(slot)) return;
    const TFootprint fp = FootprintOf(*f);
    // A single-cell piece is drawn whole, with part 0, 0, at its first cell; larger pieces use
    // part numbers from 1.
    if (fp.W <= 1 && fp.D <= 1) {
      room_.DrawUtensilPart(slot, 0, 0);
      room_.MarkUtensilDrawn(slot);
      return;
    }
    const int32_t farX = f->X + fp.W - 1, farY = f->Y + fp.D - 1;
    // Only the piece's own layer inside its recorded footprint counts, so the same number on
    // higher layers adds nothing.
    if (z != f->Layer || !SceneHouseBetween(x, f->X, farX) || !SceneHouseBetween(y, f->Y, farY)) return;
    const int32_t i = x - f->X + 1, j = y - f->Y + 1;
    // Slices exist only along the first row and first column. A 3 by 2 piece has four: (1, 1), (2,
    // 1), (3, 1) and (1, 2). Drawing them one cell at a time lets people and other furniture come
    // between them.
    if (x == f->X || y == f->Y) {
      room_.DrawUtensilPart(slot, i, j);
      if (f->ItemId == kBedItem && OwnerUtensil() == u && i != j) DrawCoverSlice(slot, i, j);
    }
    if (f->Room == drawRoom_) DrawSpecialItem(u, slot, *f);
    // The far corner is the last footprint cell in walk order; marking the piece sooner would cut
    // off its remaining slices.
    if (x == farX && y == farY) room_.MarkUtensilDrawn(slot);
  }

  TPoint UtensilScreen(int32_t slot) {
    const TPoint p = room_.UtensilMapPoint(slot);
    const world::TMap* map = m_.Map();
    return map ? TPoint{p.X - map->ViewX, p.Y - map->ViewY} : p;
  }

  // The bed's cover in slices of 30 pixels beside the diagonal, and the
  // 60-pixel middle over the sleeper.
  void DrawCoverSlice(int32_t slot, int32_t i, int32_t j) {
    // Cells right of the diagonal take slices to the right of the middle and the others to the
    // left: (3, 1) gives 210 to 240 and (1, 3) gives 60 to 90. Columns 120 to 180 are left for
    // DrawPersonCover.
    const int32_t left = i > j ? 150 + 30 * (i - j) : 120 - 30 * (j - i);
    DrawCover(slot, {left, 0, left + 30, 300});
  }
  void DrawCover(int32_t slot, TRect source) {
    const TPoint at = UtensilScreen(slot);
    // The target moves with the source's left edge, so slices drawn at different cells join up.
    // With the utensil at X 400, the slice from 210 lands at 460.
    room_.DrawUtensilSecondPicture(slot, at.X - 150 + source.Left, at.Y - 150 + 15, source);
  }

  // Wall items by room: later areas win; outside all of them the last stays.
  uint16_t WallItemAt(int32_t x, int32_t y) {
    // The areas follow the viewed room, not the one being walked. In room 5, stairs_ turns true
    // only at row 39, so the last area, rows 23 to 34, can take effect only in the second pass:
    // cell (33, 30) then changes from items[2] to items[4].
    const std::array<uint16_t, 5> items = room_.WallItems();  // A..E
    uint16_t item = wallItem_;
    if (localRoom_ == 0 || localRoom_ == 1) {
      item = items[0];
    } else if (localRoom_ == 5) {
      if (SceneHouseBetween(x, 31, 42) && SceneHouseBetween(y, 38, 50)) item = items[1];
      if (SceneHouseBetween(x, 31, 42) && SceneHouseBetween(y, 26, 37)) item = items[2];
      if (SceneHouseBetween(x, 31, 42) && SceneHouseBetween(y, 15, 25)) item = items[3];
      if (stairs_ && SceneHouseBetween(x, 27, 38) && SceneHouseBetween(y, 23, 34)) item = items[4];
    } else if (localRoom_ == 6) {
      item = stairs_ ? items[1] : items[4];
    }
    return item;
  }

  void DrawWall(int32_t x, int32_t y) {
    wallItem_ = WallItemAt(x, y);
    const std::span<const uint8_t> r = ItemRecord(wallItem_);
    const int32_t p1 = RecordWord(r, kWallPic1Offset);
    // An item without a second picture uses its first for both. The second one is chosen when the
    // cell to the right is a wall too.
    const int32_t p2 = RecordWord(r, kWallPic2Offset) != 0 ? RecordWord(r, kWallPic2Offset) : p1;
    room_.SetWallPictures(p1, room_.FurnitureAt(x + 1, y, 1, drawRoom_) == kWall ? p2 : p1);
    room_.DrawPillar(drawRoom_, x - kHouseFirstColumn, y - kHouseFirstRow);
  }

  // ---- the partner at work on a special utensil, at every footprint cell
  void DrawSpecialItem(int32_t u, int32_t slot, const seams::HouseRoom::Furniture& f) {
    const uint16_t item = f.ItemId;
    const bool chair = item == 39005 || item == 39022 || item == 39024 || item == 39177;
    // Returns for ordinary furniture; only these few items show a figure.
    if (item != 39105 && item != 39132 && !chair) return;
    if (ownerIsLocal_) {
      DrawLocalSpecial(u, slot, item, chair);
      return;
    }
    THuman* owner = m_.Player(ownerSlot_);
    if (!owner) return;
    const TPoint at = room_.UtensilMapPoint(slot);
    // The parity of the picture number selects between two mirrored settings of offset and action
    // row.
    const bool even = PictureNumberEven(item);
    THuman& figure = m_.UtensilFigure(ownerSlot_);
    const std::optional<seams::PlayerPartners::PartnerPlace> partner = partners_.ShownPartnerOf(ownerSlot_);
    const uint16_t partnerId = partner ? partner->NpcId : 0;
    if (item == 39105) {
      if (owner->WorkUtensilNo != u) return;
      PlaceFigure(figure, even ? TPoint{at.X - 13, at.Y + 8} : TPoint{at.X + 16, at.Y + 8}, even ? 7 : 1);
      figure.StartPose(0, 255);
    } else if (item == 39132) {
      if (owner->WorkUtensilNo != u) return;
      const uint8_t row = even ? 27 : 26;
      // The partner is copied before the figure is placed, because PlaceFigure writes the
      // ActionRow that CopyPartner compares to decide whether a new pose is needed.
      CopyPartner(figure, *owner, partnerId, row);
      PlaceFigure(figure, even ? TPoint{at.X + 10, at.Y + 20} : TPoint{at.X - 6, at.Y + 30}, row);
    } else {
      if (owner->UtensilNo != u || owner->TeamState != 0) return;
      CopyPartner(figure, *owner, partnerId, 66);
      PlaceFigure(figure, ChairSeat(item, even, at), even ? 67 : 73);
    }
    drawer_.DrawUtensilFigure(ownerSlot_, figure);
  }

  void DrawLocalSpecial(int32_t u, int32_t slot, uint16_t item, bool chair) {
    const THuman& local = m_.LocalPlayer();
    // Figure 0 belongs to the local player. It is drawn as it stands: unlike the other owner's
    // figure, it is neither filled nor placed here.
    THuman& figure = m_.UtensilFigure(0);
    if (item == 39105) {
      if (local.WorkUtensilNo != u) return;
      drawer_.DrawUtensilFigure(0, figure);
      const TPoint at = UtensilScreen(slot);
      const std::optional<seams::PlayerPartners::PartnerPlace> partner =
          partners_.Partner(skills_.CurrentPartnerSlot());
      room_.DrawExhibit(at.X, at.Y + 40, partner ? partner->WorkPercent : 0);
    } else if (item == 39132) {
      // Id 0 means that the figure has not been filled with a partner yet.
      if (local.WorkUtensilNo == u && figure.Id != 0) drawer_.DrawUtensilFigure(0, figure);
    } else if (chair && local.UtensilNo == u && skills_.CurrentPartnerSlot() != 0 && local.TeamState == 0) {
      drawer_.DrawUtensilFigure(0, figure);
    }
  }

  static TPoint ChairSeat(uint16_t item, bool even, TPoint at) {
    if (item == 39024) return even ? TPoint{at.X + 35, at.Y + 30} : TPoint{at.X - 35, at.Y + 30};
    if (item == 39177) return even ? TPoint{at.X + 20, at.Y + 12} : TPoint{at.X - 20, at.Y + 10};
    return even ? TPoint{at.X + 15, at.Y + 2} : TPoint{at.X - 10, at.Y + 2};
  }

  // Even and odd refer to the number in the name of the utensil's picture:
  // the item record's picture number.
  static bool PictureNumberEven(uint16_t item) {
    // A missing item record reads as picture 0 and so counts as even.
    return RecordWord(ItemRecord(item), gamedb::ItemOffset::Picture) % 2 == 0;
  }

  // The figure becomes the owner's shown partner, looks and all, unless it
  // already shows him in that row.
  static void CopyPartner(THuman& figure, THuman& owner, uint16_t partnerId, uint8_t row) {
    // Skips the copy while row and partner are unchanged, so the pose is not started over at every
    // footprint cell.
    if (figure.ActionRow == row && figure.Id == partnerId) return;
    if (const THuman* partner = owner.MainPartnerFollower(); partner && partner->Id == partnerId) {
      figure.Assign(*partner);
    } else {
      // If the owner's main follower is someone else or absent, just the id changes and the figure
      // keeps the looks it had.
      figure.Id = partnerId;
    }
    figure.Kind = 4;
    figure.StartPose(row, 255);
  }
  static void PlaceFigure(THuman& figure, TPoint at, uint8_t row) {
    figure.SetPosition(at.X, at.Y);
    figure.ActionRow = row;
  }

  // ---- people of a cell, right after its bottom layer
  void DrawPeopleOf(int32_t x, int32_t y) {
    const int32_t cx = x - kHouseFirstColumn, cy = y - kHouseFirstRow;
    const uint16_t count = s_.HouseCellCounts[cx][cy];
    if (count == 0) return;
    // Counts every match, drawn or not, so the search can stop as soon as the cell's recorded
    // number is reached.
    uint16_t seen = 0;
    for (uint16_t n = 1; n <= s_.HousePersonCount && seen < count; ++n) {
      const RecHousePerson& e = s_.HousePersons[n];
      if (e.CellX != x || e.CellY != y) continue;
      ++seen;
      if (s_.HousePersonDrawn[n] != 0) continue;
      // The mark holds through both passes, so a person whose cell was walked in the first is not
      // taken up again in the second.
      s_.HousePersonDrawn[n] = 1;
      DrawPerson(e);
    }
  }

  // The room and zone tests of another player (or its partner) by pass.
  bool PlayerShownInPass(const THuman& p, TPoint cell) {
    // The second pass accepts players of room 6 or standing in zone 4. In the first, a viewer in
    // room 5 leaves room 6 players out, and a viewer in room 6 sees players of other rooms only
    // within zone 4.
    const bool inZone4 = SceneHouseInRect(room_.ZoneRect(4), cell.X, cell.Y);
    if (secondPass_) return p.RoomByte == 6 || inZone4;
    if (localRoom_ == 5 && p.RoomByte == 6) return false;
    if (localRoom_ == 6 && p.RoomByte != 6) return inZone4;
    return true;
  }

  void DrawPerson(const RecHousePerson& e) {
    const TPoint cell{e.CellX, e.CellY};
    if (e.Kind == kDrawLocalPlayer) {
      THuman& local = m_.LocalPlayer();
      {
        // The inner block ends the borrowed look right after the figure is drawn, so the cover and
        // the emotion already work with the player's real fields.
        TUtensilLook look(local);
        m_.StepReaction(0);
        drawer_.DrawLocalPlayer(local);
      }
      // The cover has to follow the figure to lie over the sleeper, and the emotion follows the
      // cover to stay visible.
      DrawPersonCover(cell, OwnerUtensil());
      drawer_.DrawEmotion(local);
    } else if (e.Kind == kDrawPlayer) {
      THuman* p = m_.Player(e.Ref);
      if (!p || !PlayerShownInPass(*p, cell)) return;
      {
        TUtensilLook look(*p);
        m_.StepReaction(e.Ref);
        drawer_.DrawPlayer(e.Ref, *p);
      }
      if (CoversPlayer(*p)) DrawPersonCover(cell, p->UtensilNo);
      drawer_.DrawEmotion(*p);
    } else if (e.Kind == kDrawPartner) {
      // The local player's partners have no pass test; a partner of someone else follows the test
      // of his owner.
      if (e.Ref <= 10) {
        drawer_.DrawPartner(e.Ref);
        return;
      }
      THuman* p = m_.Player(e.Ref - 10);
      if (p && PlayerShownInPass(*p, cell)) drawer_.DrawPartner(e.Ref);
    }
  }

  // The player is the owner or has the owner or the local player as leader.
  bool CoversPlayer(const THuman& p) {
    const THuman* owner = Owner();
    if (p.UtensilNo == 0 || !owner) return false;
    return owner == &p || (p.TeamState == 2 && (p.LeaderId == owner->Id || p.LeaderId == m_.LocalPlayer().Id));
  }

  // The bed cover over the person on its diagonal, when u is in use.
  void DrawPersonCover(TPoint cell, int32_t used) {
    // The layer 1 furniture at the cell must be the very utensil in use and a bed, and the cell
    // must lie on its diagonal: for a bed at (30, 40), cell (31, 41) qualifies and (31, 40) does
    // not.
    const int32_t u = room_.FurnitureAt(cell.X, cell.Y, 1, drawRoom_);
    if (u < 1 || u > kHouseUtensils || u != used) return;
    const std::optional<seams::HouseRoom::Furniture> f = room_.FurnitureRecord(u);
    if (!f || f->ItemId != kBedItem || cell.X - f->X != cell.Y - f->Y) return;
    DrawCover(utensils_.UtensilSlotOf(u), {120, 0, 180, 300});
  }

  THumManage& m_;
  seams::HouseRoom& room_;
  seams::Housing& housing_;
  seams::HousingUtensils& utensils_;
  seams::PlayerValues& values_;
  seams::PlayerPartners& partners_;
  seams::PlayerSkills& skills_;
  TSceneDrawer& drawer_;
  THouseRoomState& s_;
  // localRoom_ stays the viewed room for the frame, while drawRoom_ changes to the other room in
  // the second pass.
  uint8_t localRoom_ = 0, drawRoom_ = 0;
  bool ownerIsLocal_ = false;
  int32_t ownerSlot_ = 0;
  TPoint viewCell_{};
  int32_t viewZone_ = 0;
  TRect zone_{};
  bool stairs_ = false, secondPass_ = false, ended_ = false;
  struct TDragPreview {
    int32_t X = 0, Y = 0, Layer = 0, W = 1, D = 1, H = 1;
  } drag_;
  bool dragDone_ = true;  // no dragged piece, or its preview drawn
  // Kept between cells because WallItemAt falls back to it outside its areas; each walk starts
  // again from 0.
  uint16_t wallItem_ = 0;
};

}  // namespace

// A new object for each frame resets the stairs, pass and drag flags; what has to last longer is
// held in the manager's House state.
void THumManage::DrawHouseRoom() { THouseDraw(*this).Run(); }

THuman& THumManage::UtensilFigure(int32_t slot) {
  // A player keeps his own, filled as he takes the utensil into use.
  if (THuman* owner = slot == 0 ? &LocalPlayer() : Player(slot))
    if (THuman* own = owner->UtensilFigure()) return *own;
  // The fallback figure is made on first need and stays with the slot, so later frames reuse it.
  std::unique_ptr<THuman>& figure = utensilFigures_[slot];
  if (!figure) figure = std::make_unique<THuman>(-1, Pictures());
  return *figure;
}

void TSceneDrawer::DrawUtensilFigure(int32_t, THuman& figure) { figure.Draw(1, 1, 0, 255); }
void TSceneDrawer::DrawMakingPanel() { base::Service<seams::PlayerScene>().DrawMakingPanel(); }

// The house's rooms share one map: a room's background picture replaces the
// map's first one, and the map takes its size.
bool TSceneDrawer::SwitchBackground(int32_t picture) {
  world::TMap* map = Manager ? Manager->Map() : nullptr;
  media::TQo_CachePicDB* pictures = Manager ? Manager->Pictures() : nullptr;
  if (!map || !pictures) return false;
  // The usual case in a steady room: the picture is already in place, so no loading or resizing is
  // done.
  if (map->BackgroundCount >= 1 && map->Backgrounds[1].Picture == picture && map->BackgroundPics[1] >= 0) return true;
  const std::string name = std::to_string(picture);
  media::LoadPictureNames(*pictures, {name}, 1, 0, 1);
  const int32_t index = pictures->IndexOfJpg(name);
  // A picture that cannot be found is noticed before the map is touched, so the old background and
  // size stay consistent.
  if (index < 0) return false;
  map->Backgrounds[1].Picture = picture;
  map->BackgroundPics[1] = index;
  if (map->BackgroundCount < 1) map->BackgroundCount = 1;
  // The size must follow the picture, as the rooms differ while the map object stays the same. The
  // small map is loaded after both are set.
  map->Width = media::GetJpgGridWidth(*pictures, index);
  map->Height = media::GetJpgGridHeight(*pictures, index);
  base::Service<seams::Navigation>().LoadSmallMap();
  return true;
}

}  // namespace actors
