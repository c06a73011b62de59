// The strategic map's drawing: the terrain buffers, the markers, flags and
// labels, the overlays, and the waves with their countdown lines.
#include <algorithm>
#include <cmath>

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "city/strategic_map/march_figure.h"
#include "city/strategic_map/strategic_map.h"
#include "city/structures/struct_manage.h"
#include "community/community_calls.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/emblems/ensign.h"
#include "media/raster/fills.h"
#include "media/raster/still_blit.h"
#include "media/text/text_writer.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

media::TQo_CachePicDB* Db() { return widgets::PictureDatabase(); }
// Gives -1 while no picture database exists. The draw helpers treat a negative index as nothing to
// draw, so a missing picture leaves a gap and causes no failure.
int32_t Pic(std::string_view name) { return Db() ? Db()->GetPicIndex(name) : -1; }
// Skips silently on a missing database or a negative index, so callers can pass on the result of
// Pic unchecked.
void DrawPic(int32_t picture, int32_t x, int32_t y) {
  if (media::TQo_CachePicDB* db = Db(); db && picture >= 0) db->Draw(picture, x, y, 1, 0);
}
void Small(int32_t x, int32_t y, uint8_t effect, TColor colour, TColor outline, const std::string& text) {
  media::TextWriter.TextOutSmall(x, y, effect, colour, outline, 200, 0, text, nullptr, 0);
}
// Plain black text; the white effect colour goes unused with effect 0.
void Middle(int32_t x, int32_t y, const std::string& text) {
  media::TextWriter.TextOut(x, y, 0, 0, 0xFFFFFF, 200, 16, text, nullptr, 0, 0);
}
void Large(int32_t x, int32_t y, const std::string& text) {
  media::TextWriter.TextOutLarge(x, y, 0, 0, 0xFFFFFF, 200, 20, text, nullptr, 0);
}
// Null means there is no surface to write to right now. The callers that write straight into
// Pixels must return on null before they read the width, height or pitch.
const media::TDrawTarget* Target() {
  media::TQo_CachePicDB* db = Db();
  return db && db->DXDraw.Usable() ? &db->DXDraw : nullptr;
}
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
// An owner of 0 marks an unowned place. It is ruled out first so that it can't match a local
// player id that is itself 0.
bool IsOwn(uint32_t owner) { return owner != 0 && owner == player::LocalPlayerId(); }
// Blue for the player's own city, red for the others (0x00BBGGRR).
TColor OwnColour(bool own) { return own ? 0xFF0000 : 0x0000FF; }

// A marker lies in the view when no more than 10 of its pixels stand left
// of it, 8 above it, and its far edges stay inside.
bool InView(uint16_t mapX, uint16_t mapY, TPoint origin) {
  // With origin.X at 100, a mapX of 90 passes and 89 fails. The right-hand test uses mapX + 70, so
  // a flag 79 pixels wide can still reach up to 8 pixels past the view's edge.
  return mapX + 10 >= origin.X && mapY + 8 >= origin.Y && mapX + 70 < origin.X + TVillageStrategicMap::ViewWidth &&
         mapY + 56 < origin.Y + TVillageStrategicMap::ViewHeight;
}

}  // namespace

// ---- markers

TMapVillage::TMapVillage(TVillageStrategicMap& map, uint32_t number) : map_(map) {
  // The number is this marker's index into Village.Cities, and later calls read the city through
  // it. The picture indices are copied here, so MarkerPictures has to be filled before a marker is
  // made. The marker starts hidden until the drawing pass places it.
  Number = number;
  Name = "TMapVillage";
  W = kW, H = kH;
  PixelHitTest = 0;
  Visible = 0;
  ConstructionPic = map.MarkerPictures.Construction;
  OwnCityPic = map.MarkerPictures.OwnCity;
  PicIndex = map.MarkerPictures.Village;
}

namespace {

// A cell's top-left map pixel and its place in the overview.
void PlaceOnCell(int32_t x, int32_t y, uint16_t& mapX, uint16_t& mapY, uint16_t& miniX, uint16_t& miniY) {
  // Cells count from 1, and the overview is a sixteenth of the map with x moved 4 pixels right.
  // Cell (3, 2) gives map pixel (160, 64) and overview pixel (14, 4). Cell 0 would give -80, which
  // wraps to 65456 in the 16-bit field, so both coordinates must be at least 1.
  mapX = static_cast<uint16_t>(80 * x - 80);
  mapY = static_cast<uint16_t>(64 * y - 64);
  miniX = static_cast<uint16_t>(5 * x - 1);
  miniY = static_cast<uint16_t>(4 * y - 4);
}

// A marker's or flag's own pass: the pointer's hover, then its paint.
void HoverAndPaint(widgets::TQo_GrBasic& w, widgets::TQo_HInputDevice& device, uint8_t& hovered) {
  // The hit test works on the widget's current position, so SetPos has to come before this call.
  // The hover flag is stored before Paint because the paint methods read it to choose the
  // highlight. When widgets overlap, the one passed last stays in FStopObject.
  const bool hit = w.HitTest(device.MouseX, device.MouseY);
  if (hit) device.FStopObject = &w;
  hovered = w.MouseOver = hit ? 1 : 0;
  w.Paint();
}

}  // namespace

void TMapVillage::SetCell(int32_t x, int32_t y) { PlaceOnCell(x, y, MapX, MapY, MiniX, MiniY); }

void TMapVillage::FramePass(widgets::TQo_HInputDevice& Device) { HoverAndPaint(*this, Device, Hovered); }

// Lays the same picture over itself as a blend, so x, y and the size must match those of the plain
// draw just before it.
void TMapVillage::DrawHoverHighlight(int32_t picture, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (Hovered && picture >= 0 && Db()) Db()->DrawRectBlended(picture, {x, y, x + w, y + h}, {0, 0, w, h}, 1, 75);
}

void TMapVillage::DrawUnderAttack() {
  // The offset of 40 and 32 is the middle of an 80 by 64 cell.
  if (Attacked) map_.DrawAttackMark(X + 40, Y + 32);
}

// A city whose Fortified is 0 shows the construction picture, whoever owns it. That picture is
// drawn 5 pixels left and 4 up from the marker's corner, and its highlight has to use the same
// shift. The attack mark comes last so that it lies on top of either picture.
void TMapVillage::Paint() {
  const TWorldVillageManage::City& c = map_.Village.Cities[Number];
  if (c.Fortified != 0) {
    const int32_t picture = IsOwn(c.Owner) ? OwnCityPic : PicIndex;
    DrawPic(picture, X, Y);
    DrawHoverHighlight(picture, X, Y, kW, kH);
  } else {
    DrawPic(ConstructionPic, X - 5, Y - 4);
    DrawHoverHighlight(ConstructionPic, X - 5, Y - 4, 94, 72);
  }
  DrawUnderAttack();
}

void TMapVillage::Click() {
  // While a city is being founded, a click on an existing one does nothing. Otherwise the popup
  // needs the hover flag from the last drawing pass, but the mail addressee is set even without
  // it.
  if (map_.FoundingCity) return;
  if (Hovered) map_.ShowPopup(1, static_cast<int32_t>(Number));
  community::SetMailAddressee(map_.Village.OwnerOf(Number));
}

// Not held back by FoundingCity, unlike the single click.
void TMapVillage::DblClick() { chat::SetWhisperTarget(map_.Village.OwnerOf(Number)); }

// Large wins if both flags are set, and with neither the middle size is used. The IsBase test must
// come before the owner look-up: a base's Number counts bases, so as a city number it would pick
// an unrelated city's owner.
void TMapVillage::DrawLabel(int32_t x, int32_t y, const std::string& text, bool large, bool small) {
  if (large) return Large(x, y, text);
  if (!small) return Middle(x, y, text);
  const bool own = !IsBase() && IsOwn(map_.Village.OwnerOf(Number));
  Small(x, y, 2, OwnColour(own), 0xFFFFFF, text);
}

// Returns 0 when there is no time to show: the player has no city, or this is that city. The
// second test is skipped for bases, because their numbers are a separate series and base 3 is not
// city 3. The callers leave the line out on 0.
int32_t TMapVillage::TravelTime(bool toBase) const {
  const uint16_t own = map_.OwnCityNumber();
  if (own == 0 || (!toBase && own == Number)) return 0;
  const TMapVillage& source = *map_.Cities[own];
  const TMarchEnds e = MarchEnds(source.MapX, source.MapY, MapX, MapY);
  return MarchSeconds(e.EndX - e.StartX, e.EndY - e.StartY);
}

// Draws the emblem and reports whether it did, and the callers use the answer to move the city's
// name right of it. The early returns therefore also decide where the name goes. Calling this just
// to ask would paint the emblem as well.
bool TMapVillage::DrawEmblem() {
  if (IsBase()) return false;
  seams::MainForm& shell = base::Service<seams::MainForm>();
  // While one of these windows is shown, no emblem is drawn and names stay at the marker's left
  // edge.
  for (const char* box : {"TQo_TalkMsgFormPlus", "THJ_TalkMsgFormPlus", "THJ_TalkMsgFormPlus_2"})
    if (shell.WindowShown(box)) return false;
  const TWorldVillageManage::City& c = map_.Village.Cities[Number];
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->FeatureLock) return false;
  // The own city shows the player's own organisation.
  const uint32_t org = IsOwn(c.Owner) ? (me ? me->OrganId : 0) : c.OrgId;
  seams::Guild& guild = base::Service<seams::Guild>();
  // Organisation 0 means none and is not looked up. It shares the -1 result, which leads to no
  // emblem.
  const int32_t index = org != 0 ? guild.IndexOfOrg(static_cast<int32_t>(org)) : -1;
  const media::TEnsign* emblem = index >= 0 ? guild.OrgEmblem(index) : nullptr;
  const media::TDrawTarget* t = Target();
  if (!emblem || !t) return false;
  media::DrawEnsign(*t, *emblem, X + 1, Y + 1);
  return true;
}

// Fills two places: the window's info panel, at fixed offsets from the window's corner, and small
// lines on the marker itself. The panel has one set of positions for all cities, so this is meant
// for the hovered marker, and DrawLabels calls it just for that one.
void TMapVillage::DrawInfo() {
  const TWorldVillageManage::City& c = map_.Village.Cities[Number];
  if (c.Owner == 0 || c.Name.empty()) return;
  const TPoint w = map_.GetScreenPos();
  DrawLabel(w.X + 517, w.Y + 303, c.Name, false, false);
  DrawLabel(w.X + 642, w.Y + 303, c.OrgName, false, false);
  DrawLabel(w.X + 517, w.Y + 354, std::to_string(c.Value), false, false);
  DrawLabel(w.X + 600, w.Y + 386, std::to_string(c.X), false, false);
  DrawLabel(w.X + 667, w.Y + 386, std::to_string(c.Y), false, false);
  // The call inside the argument paints the emblem first, then the name starts at 25 if there is
  // one and at 1 if not.
  DrawLabel(DrawEmblem() ? X + 25 : X + 1, Y + 1, c.Name, false, true);
  DrawLabel(X + 1, Y + 27,
            base::Big5Text("繁榮度:") + std::to_string(c.Prosperity) + " " + base::Big5Text("軍事力:") +
                std::to_string(c.Military),
            false, true);
  if (const int32_t time = TravelTime(false); time != 0)
    DrawLabel(X + 1, Y + 40, base::Big5Text("欲進攻消耗時間:") + gamedb::FormatSeconds(time), false, true);
}

TGdNpcTownBase::TGdNpcTownBase(TVillageStrategicMap& map, uint32_t number) : TMapVillage(map, number) {
  // The base constructor has already set the village picture and name, so both are replaced here.
  Name = "TGdNpcTownBase";
  CurrentPic = PicIndex = Pic(TWorldVillageManage::kBaseIcon);
}

// A base has no construction state and no owner to tell apart, so one picture serves throughout.
void TGdNpcTownBase::Paint() {
  DrawPic(CurrentPic, X, Y);
  DrawHoverHighlight(CurrentPic, X, Y, kW, kH);
  DrawUnderAttack();
}

// Popup kind 2 is for bases and kind 1 for cities. The number is read according to the kind, so
// the two must not be mixed. A base has no owner to write to, so no mail addressee is set.
void TGdNpcTownBase::Click() {
  if (!map_.FoundingCity && Hovered) map_.ShowPopup(2, static_cast<int32_t>(Number));
}

void TGdNpcTownBase::DrawInfo() {
  const uint8_t base = static_cast<uint8_t>(Number);
  const std::string name = map_.Village.BaseName(base);
  const TPoint w = map_.GetScreenPos();
  const TWorldVillageManage::BaseRecord& rec = map_.Village.Bases[base];
  DrawLabel(w.X + 517, w.Y + 303, name, false, false);
  DrawLabel(w.X + 600, w.Y + 386, std::to_string(rec[TWorldVillageManage::kBaseX]), false, false);
  DrawLabel(w.X + 667, w.Y + 386, std::to_string(rec[TWorldVillageManage::kBaseY]), false, false);
  DrawLabel(X + 1, Y + 1, name, false, true);
  // A destroyed base shows this notice in place of the travel time, never both.
  if (map_.Village.BaseDestroyed(base))
    DrawLabel(X + 1, Y + 18, base::Big5Text("已摧毀"), false, true);
  else if (const int32_t time = TravelTime(true); time != 0)
    DrawLabel(X + 1, Y + 40, base::Big5Text("欲進攻消耗時間:") + gamedb::FormatSeconds(time), false, true);
}

// The fight marker's animation of the effect set.
void TVillageStrategicMap::DrawAttackMark(int32_t x, int32_t y) {
  constexpr int32_t kAttackMarkShape = 9000;
  // The figure is made on first use and then kept. It serves only as a position for the sprite,
  // and it is moved right before each draw, so one is enough for all marks.
  if (!EffectAnchor) EffectAnchor = std::make_shared<actors::THuman>(-2);
  actors::THuman& anchor = *EffectAnchor;
  anchor.ScreenX = x, anchor.ScreenY = y;
  anchor.DrawSprite(actors::SpriteWorld().SetNamed("009"), kAttackMarkShape, 0, actors::TDrawArgs{.Alpha = 255});
}

// ---- colony flags

TOccupyImage::TOccupyImage(TVillageStrategicMap& map, int32_t x, int32_t y) : map_(map) {
  Name = "TOccupyImage";
  // One pixel less each way than the 80 by 64 cell.
  W = 79, H = 63;
  PixelHitTest = 0;
  Visible = 0;
  SetCell(x, y);
}

// The cell is kept next to the pixel positions because DrawInfo and Click use it directly as an
// index into Village.Sites. It has to stay within that table's bounds.
void TOccupyImage::SetCell(int32_t x, int32_t y) {
  CellX = x, CellY = y;
  PlaceOnCell(x, y, MapX, MapY, MiniX, MiniY);
}

void TOccupyImage::FramePass(widgets::TQo_HInputDevice& Device) { HoverAndPaint(*this, Device, Hovered); }

// PicIndex is chosen by DrawColonies just before this runs. The info is written at once on hover,
// whereas the city and base markers leave theirs to DrawLabels.
void TOccupyImage::Paint() {
  DrawPic(PicIndex, X, Y);
  if (Hovered && PicIndex >= 0 && Db()) {
    Db()->DrawRectAdditive2(PicIndex, X, Y, {0, 0, W, H}, 30);
    DrawInfo();
  }
}

void TOccupyImage::DrawText(int32_t x, int32_t y, const std::string& text) { Middle(x, y, text); }

void TOccupyImage::DrawInfo() {
  const TWorldVillageManage::Site& site = map_.Village.Sites[static_cast<size_t>(CellX)][static_cast<size_t>(CellY)];
  if (site.Owner == 0) return;
  const TPoint w = map_.GetScreenPos();
  DrawText(w.X + 517, w.Y + 303, site.Name);
  DrawText(w.X + 600, w.Y + 386, std::to_string(CellX));
  DrawText(w.X + 667, w.Y + 386, std::to_string(CellY));
}

void TOccupyImage::Click() {
  TWorldVillageManage& v = map_.Village;
  const TWorldVillageManage::Site& site = v.Sites[static_cast<size_t>(CellX)][static_cast<size_t>(CellY)];
  // The reserved site is handled first and ends the click whatever its kind, so it can't also open
  // the colony popup. Kind 1 leads to the offer of a new city and kind 3 to that of a colony. On
  // other cells only kind 2 reacts.
  if (v.ReservedSite && v.ReservedX == CellX && v.ReservedY == CellY) {
    if (site.Kind == 1) v.OfferNewCityAt(static_cast<uint8_t>(CellX), static_cast<uint8_t>(CellY));
    if (site.Kind == 3) v.OfferColonyAt(static_cast<uint8_t>(CellX), static_cast<uint8_t>(CellY));
    return;
  }
  if (site.Kind == 2) map_.ShowColonyPopup(CellX, CellY);
}

// ---- the window's drawing

void TVillageStrategicMap::Paint() {
  // The order matters. Terrain goes down before the markers, and the three marker passes set the
  // Visible and Hovered flags that DrawLabels reads, so labels must follow them. This also keeps
  // names above neighbouring markers. The figures come last and lie over everything else.
  widgets::TQo_Form::Paint();
  DrawOverview();
  DrawMapView();
  DrawCities();
  DrawColonies();
  DrawBases();
  DrawLabels();
  DrawViewFrame();
  if (ShowGrid) DrawGrid();
  if (ShowObstacles) DrawObstacles();
  if (ManagerMode) {
    const TPoint at = GetScreenPos();
    // The founding caption shows only in manager mode; outside it, FoundingCity alone changes no
    // text here.
    media::TextWriter.TextOutLarge(at.X + 541, at.Y + 247, 0, 0xFFFFFF, 0x0000FF, 200, 20,
                                   base::Big5Text(FoundingCity ? "新增村莊模式" : "管理模式"), nullptr, 0);
  }
  // Screen positions depend on how far the view is scrolled, so armies and running waves are
  // placed anew on each paint, before DrawArmies and DrawWaves use them. City key 0, base 0 and
  // wave 0 are skipped, as numbering starts at 1.
  UpdateArmyScreenPos();
  const TPoint v = ViewScreen(), o = ViewOrigin();
  for (auto& [city, waves] : CityAttackers)
    if (city != 0)
      for (uint8_t wave = 1; wave <= 3; ++wave)
        if (waves[wave].Running()) waves[wave].UpdateScreenPos(v.X, v.Y, o.X, o.Y);
  for (size_t base = 1; base < BaseAttackers.size(); ++base)
    for (uint8_t wave = 1; wave <= 3; ++wave)
      if (BaseAttackers[base][wave].Running()) BaseAttackers[base][wave].UpdateScreenPos(v.X, v.Y, o.X, o.Y);
  DrawArmies();
  DrawWaves();
}

void TVillageStrategicMap::DrawOverview() {
  const media::TDrawTarget* t = Target();
  if (!t) return;
  const TPoint s = OverviewScreen();
  // Must run before the buffer is read. The row length passed below is twice the width because a
  // pixel takes two bytes.
  Terrain->EnsureTiles();
  media::BlitToStillBuf(t->Width, t->Height, t->Pixels, t->Pitch, Terrain->OverviewBuffer.data(),
                        TStrategicTerrain::kOverviewW * 2, TStrategicTerrain::kOverviewW, TStrategicTerrain::kOverviewH,
                        s.X, s.Y, {0, 0, TStrategicTerrain::kOverviewW, TStrategicTerrain::kOverviewH});
}

void TVillageStrategicMap::DrawMapView() {
  const media::TDrawTarget* t = Target();
  if (!t) return;
  const TPoint v = ViewScreen(), o = ViewOrigin();
  Terrain->EnsureTiles();
  // The source rectangle is the scrolled window onto the full map buffer, starting at the view's
  // origin. The copy is not scaled, so one map pixel is one screen pixel and marker positions need
  // only a shift.
  media::BlitToStillBuf(t->Width, t->Height, t->Pixels, t->Pitch, Terrain->MapBuffer.data(),
                        TStrategicTerrain::kMapW * 2, TStrategicTerrain::kMapW, TStrategicTerrain::kMapH, v.X, v.Y,
                        {o.X, o.Y, o.X + ViewWidth, o.Y + ViewHeight});
}

void TVillageStrategicMap::DrawViewFrame() {
  const media::TDrawTarget* t = Target();
  if (!t) return;
  const TPoint s = OverviewScreen();
  // The frame is moved 3 pixels right and then cut to the overview's bounds. With s.X at 100 and
  // ViewFrame.Left at -5, the raw edge is 98 and the result 103. If nothing is left after cutting,
  // no frame is drawn.
  const int32_t left = std::max(ViewFrame.Left + s.X + 3, s.X + 3), top = std::max(ViewFrame.Top + s.Y, s.Y);
  const int32_t right = std::min(ViewFrame.Right + s.X + 3, s.X + 3 + TStrategicTerrain::kOverviewW);
  const int32_t bottom = std::min(ViewFrame.Bottom + s.Y, s.Y + TStrategicTerrain::kOverviewH);
  if (right <= left || bottom <= top) return;
  // Right and bottom are exclusive up to here, so one is taken off to reach the last pixel inside.
  TRect frame{left, top, right - 1, bottom - 1};
  media::DrawFrameRect16(t->Width, t->Height, t->Pixels, frame, 0x00FFFF00, 1);
}

void TVillageStrategicMap::DrawGrid() {
  const media::TDrawTarget* t = Target();
  if (!t) return;
  const TPoint v = ViewScreen(), o = ViewOrigin();
  // Line i stands before column i + 1, which is why the label is one higher than the index. The
  // label appears only if the full 80 pixels of that column fit in the view.
  for (int32_t i = 1; i <= TStrategicTerrain::kCells; ++i) {
    const int32_t x = Terrain->CellX[static_cast<size_t>(i)];
    if (o.X < x && x < o.X + ViewWidth) {
      media::DrawVLine16(t->Width, t->Height, t->Pixels, x - o.X + v.X, v.Y, ViewHeight, 0x0000FF);
      if (o.X + ViewWidth >= x + 80) Large(x - o.X + v.X + 28, v.Y - 10, std::to_string(i + 1));
    }
    // Column 1 has no line before it, so its number is handled apart and shown while the view is
    // scrolled by less than 30 pixels.
    if (i == 1 && o.X < 30) Large(v.X + 28, v.Y - 10, "1");
  }
  // Rows work as the columns do, with a cell height of 64, and row 1 keeps its number up to a
  // scroll of 16.
  for (int32_t i = 1; i <= TStrategicTerrain::kCells; ++i) {
    const int32_t y = Terrain->CellY[static_cast<size_t>(i)];
    if (o.Y < y && y < o.Y + ViewHeight) {
      media::DrawHLine16(t->Width, t->Height, t->Pixels, v.X, y - o.Y + v.Y, ViewWidth, 0x0000FF);
      if (o.Y + ViewHeight >= y + 64) Large(v.X - 10, y - o.Y + v.Y + 20, std::to_string(i + 1));
    }
    if (i == 1 && o.Y <= 16) Large(v.X - 10, v.Y + 20, "1");
  }
}

void TVillageStrategicMap::DrawObstacles() {
  media::TQo_CachePicDB* db = Db();
  if (!db || BlockPic < 0) return;
  const TPoint v = ViewScreen(), o = ViewOrigin();
  for (int32_t x = 1; x <= TStrategicTerrain::kCells; ++x)
    for (int32_t y = 1; y <= TStrategicTerrain::kCells; ++y) {
      if (Terrain->Obstacles[static_cast<size_t>(x)][static_cast<size_t>(y)] == 0) continue;
      const int32_t x0 = 80 * (x - 1), x1 = 80 * x, y0 = 64 * (y - 1), y1 = 64 * y;
      if (x1 < o.X || y1 < o.Y || x0 > o.X + ViewWidth || y0 > o.Y + ViewHeight) continue;
      // Cuts the cell to the view on all four sides. With o.X at 100, cell column 2 spans map
      // pixels 80 to 160, so it is drawn from v.X to v.X + 60.
      const TRect dst{x0 < o.X ? v.X : x0 - o.X + v.X, y0 < o.Y ? v.Y : y0 - o.Y + v.Y,
                      o.X + ViewWidth < x1 ? v.X + ViewWidth : x1 - o.X + v.X,
                      o.Y + ViewHeight < y1 ? v.Y + ViewHeight : y1 - o.Y + v.Y};
      db->DrawViaSurface(BlockPic, dst, {0, 0, 80, 64}, 1, 0);
    }
}

void TVillageStrategicMap::DrawCities() {
  media::TQo_CachePicDB* db = Db();
  const TPoint s = OverviewScreen(), v = ViewScreen(), o = ViewOrigin();
  // The first pass puts a dot on the overview for each owned city, wherever the view is. The
  // second handles the large markers and needs the view and the input device.
  for (uint16_t city = 1; city <= TWorldVillageManage::kMaxCity; ++city) {
    const uint32_t owner = Village.Cities[city].Owner;
    if (owner == 0) continue;
    const TMapVillage& m = *Cities[city];
    if (IsOwn(owner))
      DrawPic(SmallOwnPic, s.X + m.MiniX, s.Y + m.MiniY);
    else if (db && SmallOtherPic >= 0)
      db->DrawAlpha(SmallOtherPic, s.X + m.MiniX, s.Y + m.MiniY, 150);
    // CityBlink switches the attack dot on and off, and the dot is drawn over the city's own.
    if (m.Attacked == 1 && CityBlink) DrawPic(AttackerPic, s.X + m.MiniX + 1, s.Y + m.MiniY + 1);
  }
  for (uint16_t city = 1; city <= TWorldVillageManage::kMaxCity; ++city) {
    // A marker not made yet is hidden and not hovered already.
    TMapVillage* made = Village.Cities[city].Owner == 0 ? Cities.Find(city) : Cities[city].get();
    if (!made) continue;
    TMapVillage& m = *made;
    // Hovered has to be cleared along with Visible. A marker scrolled out from under the pointer
    // gets no hit test, so it would otherwise keep its old hover state.
    if (Village.Cities[city].Owner == 0 || !InView(m.MapX, m.MapY, o) || !PassDevice) {
      m.Visible = 0;
      m.Hovered = 0;
      continue;
    }
    // The position comes before FramePass, since the hit test and the paint both use it.
    m.SetPos(m.MapX - o.X + v.X, m.MapY - o.Y + v.Y);
    m.Visible = 1;
    m.FramePass(*PassDevice);
  }
}

void TVillageStrategicMap::DrawColonies() {
  const TPoint v = ViewScreen(), o = ViewOrigin();
  for (int32_t x = 1; x <= 50; ++x)
    for (int32_t y = 1; y <= 50; ++y) {
      TOccupyImage& flag = ColonyFlag(x, y);
      // Hidden first, so that each skip below leaves the flag out of DrawLabels as well.
      flag.Visible = 0;
      const TWorldVillageManage::Site& site = Village.Sites[static_cast<size_t>(x)][static_cast<size_t>(y)];
      // Kinds 1 and 3 share a flag picture and kind 2 has its own. The index must be set before
      // FramePass paints with it.
      if (site.Kind == 1 || site.Kind == 3) flag.PicIndex = Pic("Icon_OccupyFlag");
      if (site.Kind == 2) flag.PicIndex = Pic("Icon_OccupySubTown");
      if (site.Owner == 0 || !InView(flag.MapX, flag.MapY, o) || !PassDevice) continue;
      flag.SetPos(flag.MapX - o.X + v.X, flag.MapY - o.Y + v.Y);
      flag.Visible = 1;
      flag.FramePass(*PassDevice);
    }
}

void TVillageStrategicMap::DrawBases() {
  const TPoint s = OverviewScreen(), v = ViewScreen(), o = ViewOrigin();
  // Bounded by the loaded count and by the table's limit, so a larger count can't run past the
  // markers.
  for (uint8_t base = 1; base <= Village.BaseCount && base <= TWorldVillageManage::kMaxBase; ++base) {
    TGdNpcTownBase& m = *Bases[base];
    DrawPic(SmallBasePic, s.X + m.MiniX, s.Y + m.MiniY);
    if (m.Attacked == 1 && BaseBlink) DrawPic(AttackerPic, s.X + m.MiniX + 1, s.Y + m.MiniY + 1);
    m.Hovered = 0;
    if (!InView(m.MapX, m.MapY, o) || !PassDevice) {
      m.Visible = 0;
      continue;
    }
    m.SetPos(m.MapX - o.X + v.X, m.MapY - o.Y + v.Y);
    m.Visible = 1;
    m.FramePass(*PassDevice);
    // A hovered base is left out because DrawInfo writes its name at the same spot, in a different
    // style.
    if (!m.Hovered) Small(m.X + 1, m.Y + 1, 1, 0x0000FF, 0xFFFFFF, Village.BaseName(base));
  }
}

void TVillageStrategicMap::DrawLabels() {
  const TPoint s = OverviewScreen();
  // Takes the middle of the figure's cell down to overview scale. Map point (160, 64) gives 200 /
  // 16 = 12.5, rounded to 12, and 96 / 16 = 6, less 4, so the dot stands at (12, 2).
  const auto dot = [&](int32_t x, int32_t y) {
    DrawPic(AttackerPic, s.X + RoundEven((x + 40) / 16.0), s.Y + RoundEven((y + 32) / 16.0) - 4);
  };
  for (uint8_t slot = 1; slot <= 3; ++slot)
    if (Slots[slot].InUse) dot(Slots[slot].Figure.MapX, Slots[slot].Figure.MapY);
  const auto dots = [&](const TCityWaves::TWaves& waves) {
    for (uint8_t wave = 1; wave <= 3; ++wave)
      if (const TVillageAttacker& w = waves[wave]; w.Finished == 0) dot(w.CurX, w.CurY);
  };
  for (const auto& [city, waves] : CityAttackers)
    if (city != 0) dots(waves);
  for (size_t n = 1; n < BaseAttackers.size(); ++n) dots(BaseAttackers[n]);
  for (uint16_t city = 1; city <= TWorldVillageManage::kMaxCity; ++city) {
    const TWorldVillageManage::City& c = Village.Cities[city];
    if (c.Owner == 0 || c.Name.empty()) continue;
    TMapVillage& m = *Cities[city];
    // Relies on DrawCities having set the flag in this same paint.
    if (!m.Visible) continue;
    // One of three forms: full info on hover, the name beside the emblem, or the name alone.
    // Beside an emblem the name is blue whoever owns the city; alone, its colour tells own from
    // foreign.
    if (m.Hovered)
      m.DrawInfo();
    else if (m.DrawEmblem())
      Small(m.X + 26, m.Y + 1, 1, 0xFF0000, 0xFFFFFF, c.Name);
    else
      Small(m.X + 1, m.Y + 1, 1, OwnColour(IsOwn(c.Owner)), 0xFFFFFF, c.Name);
  }
  // Bases that aren't hovered already got their names in DrawBases.
  for (size_t base = 1; base < Bases.size(); ++base)
    if (Bases[base]->Visible && Bases[base]->Hovered) Bases[base]->DrawInfo();
  for (int32_t x = 1; x <= 50; ++x)
    for (int32_t y = 1; y <= 50; ++y) {
      const TOccupyImage& flag = ColonyFlag(x, y);
      if (flag.Visible)
        Small(flag.X + 26, flag.Y + 1, 1, 0xFF0000, 0xFFFFFF,
              Village.Sites[static_cast<size_t>(x)][static_cast<size_t>(y)].Name);
    }
}

bool TVillageStrategicMap::FigureInView(const TWaveFigure& f) const {
  const TPoint at = GetScreenPos(), o = ViewOrigin();
  const int32_t left = at.X + ViewPos.X + o.X, top = at.Y + ViewPos.Y + o.Y;
  return f.MapX > left && f.MapX < left + ViewWidth - 60 && f.MapY > top && f.MapY < top + ViewHeight - 65;
}

void TVillageStrategicMap::DrawWaves() {
  const TPoint at = GetScreenPos();
  // Without an input device the last known pointer is used, so hover tests and tooltips still have
  // a position.
  const TPoint pointer = PassDevice ? PassDevice->GetMousePos() : LastPointer;
  // Counts warning lines across both loops below, so city and base warnings form one list. They
  // are 12 pixels apart: the first at 54 below the window's top, the next at 66, then 78.
  int32_t line = 0;
  const auto announce = [&](const std::string& text) {
    Small(at.X + 32, at.Y + 54 + 12 * line++, 0, 0x0000FF, 0, text);
  };
  const auto draw = [&](TVillageAttacker& w, uint16_t dress) {
    TWaveFigure& f = w.Figure;
    // A figure out of view is not passed to DrawMarchFigure at all, so it is neither drawn nor
    // hovered. The result is also the caller's cue to write the tooltip.
    f.Hovered = FigureInView(f) && DrawMarchFigure(f, dress, {w.ScreenX, w.ScreenY}, pointer) ? 1 : 0;
    return f.Hovered != 0;
  };
  // The number is checked before it indexes Cities; one out of range gives an empty name.
  const auto cityName = [this](uint32_t city) {
    return TWorldVillageManage::IsCityIndex(city) ? Village.Cities[city].Name : std::string();
  };
  for (auto& [city, waves] : CityAttackers)
    for (uint8_t wave = 1; wave <= 3 && city != 0; ++wave) {
      TVillageAttacker& w = waves[wave];
      if (!w.Running()) continue;
      if (draw(w, kCityWaveItem)) {
        Small(pointer.X - 40, pointer.Y - 25, 1, 0, 0xFFFFFF, base::Big5Text("攻擊者:") + cityName(w.SourceNumber));
        // ToBase decides how TargetNumber is read: as a base number for the army's name, or as a
        // city number.
        const std::string target =
            w.ToBase ? base::Big5Text("目標:黑帝斯軍") + Village.ArmyName(static_cast<uint8_t>(w.TargetNumber))
                     : base::Big5Text("目標:") + cityName(w.TargetNumber);
        Small(pointer.X - 40, pointer.Y - 13, 1, 0, 0xFFFFFF, target);
      }
      // Apart from the tooltip, so a warning shows even when the figure is outside the view.
      if (w.Announced) announce(CityWaveWarning(w));
    }
  for (size_t base = 1; base < BaseAttackers.size(); ++base)
    for (uint8_t wave = 1; wave <= 3; ++wave) {
      TVillageAttacker& w = BaseAttackers[base][wave];
      if (!w.Running()) continue;
      // Named by its army's NPC while it walks and after it arrived.
      const std::string army = Village.ArmyName(static_cast<uint8_t>(base));
      if (draw(w, kBaseWaveItem)) {
        Small(pointer.X - 40, pointer.Y - 25, 1, 0, 0xFFFFFF, base::Big5Text("黑帝斯軍:") + army);
        Small(pointer.X - 40, pointer.Y - 13, 1, 0, 0xFFFFFF, base::Big5Text("目標:") + cityName(w.TargetNumber));
      }
      // City waves need only Announced, but a base's wave is listed only if its target belongs to
      // the player.
      if (w.Announced && IsOwn(Village.OwnerOf(w.TargetNumber)))
        announce(BaseWaveWarning(static_cast<uint8_t>(base), w));
    }
}

}  // namespace city
