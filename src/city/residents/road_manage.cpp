/*
 * Keeps the city's road pieces in numbered slots and mirrors each one in the architecture grid as
 * an occupant byte, which is how pieces find their neighbours. Server messages add, list, remove
 * and re-rate pieces; clicks only send requests. Pictures are chosen in two steps, the plain shape
 * from the neighbours and then the joints beside crossings, so a piece must be marked in the grid
 * before anything around it is retiled. Walkers go from piece to piece by the same grid bytes and
 * picture numbers. Changes to the road set Revalidate or FullReset, which the next TickWalkers
 * uses up.
 */
#include "city/residents/road_manage.h"

#include <algorithm>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/text_cut.h"
#include "city/structures/struct_manage.h"
#include "gamedb/game_tables.h"
#include "housing/furniture/architecture_grid.h"
#include "net/field_codec.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace city {

namespace {

TRoadManage* theRoads = nullptr;

// A piece marks its cell with this base plus its slot, so slot 7 is 107 and the values 101 to 200
// mean road. Lower values, from 1 to kMaxSlots, are read as building slots by FightFire.
constexpr uint16_t kRoadOccupantBase = 100;
// Neighbour steps in the order they are always tried: left, down, up, right.
constexpr std::array<TPoint, 5> kRoadManageSteps{{{0, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 0}}};
// One bit for each of the steps 1 to 4, so a set of neighbours fits in one byte. Opposite steps
// add up to 5 (left 1 and right 4, down 2 and up 3), which ChooseNextPiece uses to find the way
// back.
constexpr uint8_t kLeft = 1, kDown = 2, kUp = 4, kRight = 8;

// The picture a piece takes from the set of its road neighbours.
int32_t PieceNumber(uint8_t sides, int32_t count) {
  // Three and four neighbours share one picture, so the switch below only sees sets of none, one
  // or two sides.
  if (count >= 3) return TRoadManage::kCrossing;
  switch (sides) {
    case kRight:
      return 20270;
    case kLeft:
      return 20281;
    case kDown:
      return 20271;
    case kUp:
      return 20280;
    case kLeft | kRight:
      return 20240;
    case kRight | kUp:
      return 20290;
    case kDown | kLeft:
      return 20291;
    case kRight | kDown:
      return 20292;
    case kLeft | kUp:
      return 20293;
    default:
      return 20241;  // none, or up and down
  }
}

struct TLook {
  uint32_t Npc;
  double Speed;
};
// Row 0 is a filler so that walker numbers can index the table directly: walkers 1 to 13 take the
// row of their own number.
constexpr TLook kLooks[14] = {{0, 0},         {14037, 0.03}, {14038, 0.02}, {14039, 0.02},  {14005, 0.025},
                              {14004, 0.028}, {13512, 0.09}, {13513, 0.08}, {13514, 0.095}, {13515, 0.085},
                              {13516, 0.06},  {13517, 0.06}, {13518, 0.05}, {13519, 0.05}};
constexpr uint32_t kFireEngine = 13522;
// Pairs of a building kind and the figure that walks while the city has that kind. Their order
// decides which walker from 21 on gets which figure.
constexpr std::array<std::pair<uint16_t, uint32_t>, 3> kSpecialWalkers{{{136, 13522}, {105, 13518}, {108, 13519}}};

// Walkers start on ends, corners and crossings. Straight pieces, joints and a piece with no
// neighbour are left out, so a single lone piece gets no walkers.
bool IsStartPicture(int32_t n) {
  switch (n) {
    case 20270:
    case 20271:
    case 20280:
    case 20281:
    case 20290:
    case 20291:
    case 20292:
    case 20293:
    case TRoadManage::kCrossing:
      return true;
    default:
      return false;
  }
}

const gamedb::TFBuilding* RoadManageTable() {
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? &tables->Building : nullptr;
}

// The table's value for a road at level 1, or 0 while no tables are loaded; DrawRoads then shows
// no damage.
int32_t FullDurability() {
  const gamedb::TFBuilding* t = RoadManageTable();
  return t ? t->ValueAtLevel(kRoad, 1) : 0;
}

}  // namespace

TRoadManage* RoadManage() { return theRoads; }
void SetRoadManage(TRoadManage* roads) { theRoads = roads; }

TRoadHum::TRoadHum() : actors::THuman(-1) {
  SetSpeed(0.05);
  RoomByte = kModeByte;
}

TRoadManage::TRoadManage(TStructManage& city) : city_(city) {
  // Entry 0 is made too, although walkers count from 1, so the index always equals the walker's
  // number.
  for (auto& w : Walkers) w = std::make_unique<TRoadHum>();
  for (int32_t i = 0; i <= kWalkers; ++i) Walkers[static_cast<size_t>(i)]->Index = i;
  for (TGdRoad& road : Roads) road.Manager = &city;
}

TRoadManage::~TRoadManage() {
  // Only the installed manager takes itself out, so destroying another one leaves the installed
  // pointer alone.
  if (theRoads == this) theRoads = nullptr;
}

double TRoadManage::Now() const {
  return FrameClock ? FrameClock() : static_cast<double>(platform::GetClock().TickCount());
}

housing::TArchitectureMng* TRoadManage::Grid() const { return city_.Grid(); }

uint8_t TRoadManage::OccupantAt(int32_t x, int32_t y) const {
  const housing::TArchitectureMng* grid = Grid();
  // 255 stands for no grid. It lies above the road range, so the retiling and walking code sees no
  // road there.
  return grid ? grid->BuildingAtPoint({x, y}, false) : 255;
}

// Empties the pieces, their pictures and their elements, but does not touch the occupant bytes in
// the grid. A retile still waiting is dropped with them.
void TRoadManage::Clear() {
  Pieces.fill({});
  PictureNumbers.fill(0);
  for (TGdRoad& road : Roads) {
    road.Clear();
    road.Element.reset();
  }
  Count = 0;
  RetileDelay = 0;
  RetilePending = false;
  Revalidate = FullReset = true;
}

int32_t TRoadManage::FirstFreeSlot() const {
  for (int32_t s = 1; s <= kPieces; ++s)
    if (Pieces[static_cast<size_t>(s)].Empty()) return s;
  // Slot 0 is never used for a piece, so 0 can mean that all slots are taken.
  return 0;
}

int32_t TRoadManage::PieceAt(int32_t x, int32_t y) const {
  // Cell 0,0 is how an empty slot looks, so without this test the first empty slot would be taken
  // for a piece.
  if (x == 0 && y == 0) return 0;
  for (int32_t s = 1; s <= kPieces; ++s) {
    const RecRoadPiece& p = Pieces[static_cast<size_t>(s)];
    if (p.X == x && p.Y == y) return s;
  }
  return 0;
}

// Every check comes before the first change, so a refusal leaves slot and grid as they were. The
// slot must be empty, which means a piece is never overwritten. Only the base picture is set here;
// the caller has to retile afterwards.
bool TRoadManage::AddPiece(int32_t slot, uint8_t x, uint8_t y, uint16_t durability) {
  housing::TArchitectureMng* grid = Grid();
  if (slot < 1 || slot > kPieces || !grid || !Pieces[static_cast<size_t>(slot)].Empty()) return false;
  housing::RecBuilding rec;
  rec.SetKind(kRoad);
  rec.SetCell(x, y);
  if (grid->FootprintBlocked(rec, 0, city_.ZoneKind)) return false;
  const gamedb::TFBuilding* t = RoadManageTable();
  const int32_t number = TStructManage::ElementNumber(kRoad, 0, 0);
  const world::TSceElement* source = number > 0 ? SceneElement(number) : nullptr;
  // A picture must be known either to the scene or to ElementExists. The callback is tested for
  // being set first, because calling an empty std::function throws.
  if (!t || t->IndexOf(kRoad) == 0 || number <= 0 || (!source && !ElementExists)) return false;
  if (!source && !ElementExists(number)) return false;
  Pieces[static_cast<size_t>(slot)] = {x, y, durability};
  TGdRoad& road = Roads[static_cast<size_t>(slot)];
  road.Clear();
  road.Kind = kRoad;
  road.Slot = slot;
  road.RecordNo = static_cast<uint16_t>(slot);
  road.Element = std::make_unique<world::TSetSceElement>(widgets::PictureDatabase());
  if (source) road.Element->Assign(*source);
  road.Element->BuildingId = kRoad;
  if (Count < kPieces) ++Count;
  // The neighbours recognise the piece by this byte, so no retile can count it before this point.
  grid->MarkFootprint(rec, static_cast<uint8_t>(kRoadOccupantBase + slot));
  return true;
}

void TRoadManage::RemovePiece(int32_t slot) {
  housing::TArchitectureMng* grid = Grid();
  if (slot < 1 || slot > kPieces || !grid) return;
  RecRoadPiece& p = Pieces[static_cast<size_t>(slot)];
  if (p.Empty()) return;
  housing::RecBuilding rec;
  rec.SetKind(kRoad);
  rec.SetCell(p.X, p.Y);
  rec.SetLevel(1);
  // A result of 0 ends the removal with the piece kept whole, before the ruin mark is made or any
  // field is cleared.
  if (grid->MarkFootprint(rec, 0) == 0) return;
  city_.AddRuinMark(rec);
  p = {};
  PictureNumbers[static_cast<size_t>(slot)] = 0;
  TGdRoad& road = Roads[static_cast<size_t>(slot)];
  road.Clear();
  road.Element.reset();
  if (Count >= 1) --Count;
  // Walkers standing on this slot have lost their ground; the next TickWalkers finds them and
  // gives them a new start time.
  Revalidate = true;
}

bool TRoadManage::PieceShows(int32_t slot, int32_t number) const {
  // An empty or out-of-range slot shows nothing, so callers may pass any number.
  return slot >= 1 && slot <= kPieces && !Pieces[static_cast<size_t>(slot)].Empty() &&
         PictureNumbers[static_cast<size_t>(slot)] == number;
}

// Gives the plain picture from the four neighbours alone. With road to the left and below, sides
// is 1 + 2 = 3 and count is 2, which gives 20291. Any joint picture is overwritten, so RetileJoint
// has to follow.
void TRoadManage::RetilePiece(int32_t slot) {
  if (slot < 1 || slot > kPieces) return;
  const RecRoadPiece& p = Pieces[static_cast<size_t>(slot)];
  if (p.Empty()) return;
  uint8_t sides = 0;
  int32_t count = 0;
  constexpr uint8_t kBits[5] = {0, kLeft, kDown, kUp, kRight};
  for (int32_t d = 1; d <= 4; ++d) {
    const uint8_t o = OccupantAt(p.X + kRoadManageSteps[d].X, p.Y + kRoadManageSteps[d].Y);
    if (o > kRoadOccupantBase && o <= 2 * kRoadOccupantBase) {
      sides |= kBits[d];
      ++count;
    }
  }
  const int32_t number = PieceNumber(sides, count);
  // The number is kept even when the scene has no such element, because joints, start pieces and
  // walkers go by the number and not by the drawn element.
  PictureNumbers[static_cast<size_t>(slot)] = number;
  if (const world::TSceElement* e = SceneElement(number); e && Roads[static_cast<size_t>(slot)].Element)
    Roads[static_cast<size_t>(slot)].Element->Assign(*e);
}

// Turns a straight or end piece beside exactly one crossing into a joint. It reads the neighbours'
// picture numbers, so their plain pictures must be up to date first. It never restores a plain
// picture; that is RetilePiece's part.
void TRoadManage::RetileJoint(int32_t slot) {
  if (slot < 1 || slot > kPieces || Pieces[static_cast<size_t>(slot)].Empty()) return;
  // Crossings and the four corners keep their picture, so a piece that gets past here with two
  // neighbours has them on opposite sides.
  for (int32_t shown : {kCrossing, 20290, 20291, 20293, 20292})
    if (PieceShows(slot, shown)) return;
  if (!(SceneElement(kCrossing) || (ElementExists && ElementExists(kCrossing)))) return;
  const RecRoadPiece& p = Pieces[static_cast<size_t>(slot)];
  int32_t count = 0, crossings = 0;
  std::array<bool, 5> crossingAt{};
  for (int32_t d = 1; d <= 4; ++d) {
    const uint8_t o = OccupantAt(p.X + kRoadManageSteps[d].X, p.Y + kRoadManageSteps[d].Y);
    if (o <= kRoadOccupantBase || o > 2 * kRoadOccupantBase) continue;
    ++count;
    if (PieceShows(o - kRoadOccupantBase, kCrossing)) {
      ++crossings;
      crossingAt[static_cast<size_t>(d)] = true;
    }
  }
  // A straight piece between two crossings has crossings == 2 and keeps its plain picture, since a
  // joint picture faces one side only.
  if (crossings != 1 || (count != 1 && count != 2)) return;
  // By the side of the crossing: right, below, above, left.
  const int32_t number = crossingAt[4] ? 20261 : crossingAt[2] ? 20260 : crossingAt[3] ? 20251 : 20250;
  PictureNumbers[static_cast<size_t>(slot)] = number;
  if (const world::TSceElement* e = SceneElement(number); e && Roads[static_cast<size_t>(slot)].Element)
    Roads[static_cast<size_t>(slot)].Element->Assign(*e);
}

// Looks around the cell stored in the slot, so the piece must still be there. Sides without road
// stay 0, which both retile methods ignore.
void TRoadManage::RetileNeighbours(int32_t slot) {
  if (slot < 1 || slot > kPieces) return;
  const RecRoadPiece p = Pieces[static_cast<size_t>(slot)];
  std::array<int32_t, 5> around{};
  for (int32_t d = 1; d <= 4; ++d) {
    const uint8_t o = OccupantAt(p.X + kRoadManageSteps[d].X, p.Y + kRoadManageSteps[d].Y);
    if (o > kRoadOccupantBase && o <= 2 * kRoadOccupantBase) around[static_cast<size_t>(d)] = o - kRoadOccupantBase;
  }
  // All plain pictures come before the first joint, since one neighbour may just have become the
  // crossing that another one looks for.
  for (int32_t d = 1; d <= 4; ++d) RetilePiece(around[static_cast<size_t>(d)]);
  for (int32_t d = 1; d <= 4; ++d) RetileJoint(around[static_cast<size_t>(d)]);
}

// Two whole passes, because a joint may depend on a crossing in a higher slot that a single pass
// would not have reached yet.
void TRoadManage::FullRetile() {
  PictureNumbers.fill(0);
  for (int32_t s = 1; s <= kPieces; ++s) RetilePiece(s);
  for (int32_t s = 1; s <= kPieces; ++s) RetileJoint(s);
  Revalidate = true;
}

void TRoadManage::RequestRetile(bool delayed, int32_t ms) {
  if (!delayed) return FullRetile();
  // A new request restarts the wait and replaces its length, so a burst ends in one retile. With
  // 3000 ms and roads added at 0, 1000 and 2000 ms, the retile comes just after 5000 ms.
  RetilePending = true;
  RetileAt = Now();
  RetileDelay = ms;
}

void TRoadManage::CheckRetile() {
  // A delay of 0 means the default of two seconds, not at once; the request made after a removal
  // relies on this.
  if (RetileDelay == 0) RetileDelay = 2000;
  if (RetilePending && Now() - RetileAt > RetileDelay) {
    FullRetile();
    RetilePending = false;
  }
}

// ---- messages

void TRoadManage::RevAddRoad(const net::BodyReader& body) {
  if (body.Size() < 5) return;
  const int32_t slot = body.U8(2);
  if (!AddPiece(slot, body.U8(3), body.U8(4), static_cast<uint16_t>(FullDurability()))) return;
  // The order matters: the piece first, then its neighbours, which now count it, and last its own
  // joint, because a neighbour may only now have become a crossing.
  RetilePiece(slot);
  RetileNeighbours(slot);
  RetileJoint(slot);
  // The steps above reach one cell out. If a neighbour became a crossing, the pieces on its other
  // sides need joints too, and the later full retile gives them.
  RequestRetile(true, 3000);
}

void TRoadManage::RevRoadList(const net::BodyReader& body) {
  const size_t count = body.Size() > 2 ? body.U8(2) : 0;
  // Each entry takes five bytes: slot, x, y and a two-byte durability. An entry cut short is
  // dropped: a count of 2 in a body of 10 bytes adds only the first. Slots already in use are
  // refused by AddPiece and keep their data.
  for (size_t i = 0, pos = 3; i < count && pos + 5 <= body.Size(); ++i, pos += 5)
    AddPiece(body.U8(pos), body.U8(pos + 1), body.U8(pos + 2), body.U16(pos + 3));
  FullRetile();
}

void TRoadManage::RevRemoveRoad(const net::BodyReader& body) {
  if (body.Size() <= 2) return;
  const int32_t slot = body.U8(2);
  RemovePiece(slot);
  RetilePiece(slot);
  // Until this retile runs, the neighbours still show pictures that join onto the removed piece.
  RequestRetile(true, 0);
}

void TRoadManage::RevRoadDurability(const net::BodyReader& body) {
  const int32_t slot = body.Size() > 2 ? body.U8(2) : 0;
  if (slot < 1 || slot > kPieces || Pieces[static_cast<size_t>(slot)].Empty()) return;
  Pieces[static_cast<size_t>(slot)].Durability = body.U16(3);
}

// Changes nothing here: the slot goes to the server as a single byte, and the piece changes only
// when a message comes back. Deleting and repairing both pass this way, so an attack on the city
// blocks both.
void TRoadManage::Request(uint8_t sub, TPoint cell) {
  const int32_t slot = PieceAt(cell.X, cell.Y);
  if (slot == 0) return;
  const player::TPlayer* me = player::LocalPlayer();
  if (me && me->CityUnderAttack) return widgets::NoticeBoxes().ShowText(base::Big5Text("城正遭受攻擊無法刪除"), 1000);
  city_.OutText = std::string(1, static_cast<char>(slot));
  city_.SendOutText(sub);
}

void TRoadManage::RequestDelete(TPoint cell) { Request(13, cell); }
void TRoadManage::RequestRepair(TPoint cell) { Request(15, cell); }

// ---- drawing

TPoint TRoadManage::PiecePoint(int32_t slot) const {
  const housing::TArchitectureMng* grid = Grid();
  // The point 0,0 answers for a missing piece, and TickWalker takes a target of 0,0 as already
  // reached.
  if (slot < 1 || slot > kPieces || !grid || Pieces[static_cast<size_t>(slot)].Empty()) return {};
  const RecRoadPiece& p = Pieces[static_cast<size_t>(slot)];
  const world::TSetSceElement* e = Roads[static_cast<size_t>(slot)].Element.get();
  const TPoint ground = e ? SpanPoint(*grid, {p.X, p.Y}, *e) : grid->CellToScreen(p.X, p.Y);
  // Start points and targets both come from here, so a walker reaches a target when its map
  // position equals it exactly.
  return {ground.X + 60, ground.Y + 33};
}

void TRoadManage::DrawRoads() {
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return;
  const TPoint view = city_.View();
  const int32_t full = FullDurability();
  for (int32_t s = 1; s <= kPieces; ++s) {
    const RecRoadPiece& p = Pieces[static_cast<size_t>(s)];
    TGdRoad& road = Roads[static_cast<size_t>(s)];
    world::TSetSceElement* e = road.Element.get();
    if (p.Empty() || !e || road.Kind == 0) continue;
    const TPoint ground = SpanPoint(*grid, {p.X, p.Y}, *e);
    road.DrawX = ground.X - view.X, road.DrawY = ground.Y - view.Y;
    // The element wants the loss, not what is left: with a full value of 500 and a durability of
    // 420 the damage is 80. A durability above full counts as no damage.
    e->Damage = e->ShownDamage = static_cast<uint16_t>(std::max(0, full - p.Durability));
    e->MaxValue = static_cast<uint16_t>(std::clamp(full, 0, 65535));
    e->Hovered = road.Hover ? 1 : 0;
    for (int32_t slice : {1, 2}) e->DrawRoad(road.DrawX, road.DrawY, slice);
  }
}

// ---- the pointer

TGdRoad::TGdRoad() { Name = "TGdRoad"; }

void TGdRoad::FramePass(widgets::TQo_HInputDevice& device) {
  PicIndex = Element ? Element->PicIndex : -1;
  const bool hit = Kind != 0 && PicIndex >= 0 && HitTest(device.MouseX, device.MouseY);
  // Claiming the pointer keeps other objects from taking it in the same frame; HoverPass itself
  // gives way when it finds a claim.
  if (hit) device.FStopObject = this;
  Hover = hit;
  MouseOver = hit ? 1 : 0;
  if (Element) Element->Hovered = hit ? 1 : 0;
}

void TGdRoad::MouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) {
  if (Manager) Manager->WalkOntoRoad();
}

void TRoadManage::ClearHover() {
  for (TGdRoad& road : Roads) {
    road.Hover = false;
    road.MouseOver = 0;
    if (road.Element) road.Element->Hovered = 0;
  }
}

void TRoadManage::HoverPass(widgets::TQo_HInputDevice& device) {
  // Cleared before the early returns, so no hover from the last frame stays on while a placing
  // mode runs or another object has the pointer.
  ClearHover();
  if (city_.PlacingMode != 0 || device.FStopObject) return;
  // The pieces lie flat: the last drawn, nearest the viewer, wins.
  const housing::TArchitectureMng* grid = Grid();
  if (!grid) return;
  const TPoint view = city_.View();
  for (int32_t s = kPieces; s >= 1; --s) {
    TGdRoad& road = Roads[static_cast<size_t>(s)];
    const RecRoadPiece& p = Pieces[static_cast<size_t>(s)];
    if (p.Empty() || road.Kind == 0 || !road.Element) continue;
    const TPoint ground = SpanPoint(*grid, {p.X, p.Y}, *road.Element);
    // The position is worked out again from the present view, with the same sum as DrawRoads, so
    // the hit test fits the picture even after the view has moved.
    road.SetPos(ground.X - view.X, ground.Y - view.Y);
    road.SetSize(road.Element->Width, road.Element->Height);
    road.FramePass(device);
    // Stopping at the first hit leaves at most one piece hovered, which HoveredPiece relies on.
    if (road.Hover) return;
  }
}

int32_t TRoadManage::HoveredPiece() const {
  for (int32_t s = 1; s <= kPieces; ++s)
    if (Roads[static_cast<size_t>(s)].Hover) return s;
  return 0;
}

// ---- walkers

void TRoadManage::GiveLook(TRoadHum& w, uint32_t npc, double speed) {
  w.SetNpcData(npc);
  // For the special walkers the id is also the sign of presence: 0 means the place is empty, and
  // it is neither moved nor drawn.
  w.Id = static_cast<int32_t>(npc);
  w.SetSpeed(speed);
  const gamedb::TGameTables* tables = actors::Tables();
  w.RoomByte = tables && tables->Npc.IsFigure9500To9999(static_cast<int32_t>(npc)) ? 0 : TRoadHum::kModeByte;
}

int32_t TRoadManage::WalkerCount() const {
  // One walker for every ten inhabitants, rounded down: 57 give 5, and from 200 on it stays at 20.
  const int32_t n = static_cast<int32_t>(city_.Population) / 10;
  return std::clamp(n, 0, kOrdinary);
}

int32_t TRoadManage::RandomStartPiece() const {
  int32_t choice = 0;
  for (int32_t s = 1; s <= kPieces; ++s) {
    if (Pieces[static_cast<size_t>(s)].Empty() || !IsStartPicture(PictureNumbers[static_cast<size_t>(s)])) continue;
    // Each further candidate ends the search about half the time, so low slots are favoured. Of
    // the candidates 3, 8 and 12, slot 3 wins about half the time and slot 8 about a quarter. With
    // no candidate the result is 0.
    if (choice != 0 && platform::Random(100) > 50) return choice;
    choice = s;
  }
  return choice;
}

void TRoadManage::PlaceWalker(TRoadHum& w, int32_t slot) {
  if (slot == 0) return;
  const TPoint at = PiecePoint(slot);
  w.Piece = slot;
  // The target equals the position, so the walker counts as arrived at its next tick and picks a
  // neighbour straight away.
  w.TargetX = at.X;
  w.TargetY = at.Y;
  w.MapX = at.X;
  w.MapY = at.Y;
}

void TRoadManage::ResetSpecialWalkers() {
  // All special places are emptied first and then filled from 21 up without gaps, so a building
  // that is gone leaves no walker behind.
  for (int32_t k = kOrdinary + 1; k <= kWalkers; ++k) {
    TRoadHum& w = *Walkers[static_cast<size_t>(k)];
    w.Id = 0;
    w.SetSpeed(0);
    w.RoomByte = TRoadHum::kModeByte;
  }
  int32_t next = kOrdinary + 1;
  for (const auto& [kind, npc] : kSpecialWalkers)
    if (city_.HasKind(kind) && next <= kWalkers) GiveLook(*Walkers[static_cast<size_t>(next++)], npc, 0.05);
  if (city_.FireEngineOut && next <= kWalkers) {
    TRoadHum& engine = *Walkers[static_cast<size_t>(next)];
    GiveLook(engine, kFireEngine, 0.05);
    // If no road lies at the start cell, PieceAt gives 0 and the engine is not moved.
    PlaceWalker(engine, PieceAt(FireEngineStart.X, FireEngineStart.Y));
  }
  TickWalkers();
}

void TRoadManage::TickWalkers() {
  // Looks are given once, at the first tick. Later changes among the special buildings reach the
  // walkers through ResetSpecialWalkers.
  if (!LooksGiven) {
    LooksGiven = true;
    for (int32_t i = 1; i <= kOrdinary; ++i) {
      const int32_t row = i <= 13 ? i : platform::Random(13) + 1;
      GiveLook(*Walkers[static_cast<size_t>(i)], kLooks[row].Npc, kLooks[row].Speed);
    }
    int32_t next = kOrdinary + 1;
    for (const auto& [kind, npc] : kSpecialWalkers)
      if (city_.HasKind(kind) && next <= kWalkers) GiveLook(*Walkers[static_cast<size_t>(next++)], npc, 0.05);
  }
  const double now = Now();
  if (FullReset) {
    for (int32_t k = 1; k <= kWalkers; ++k) {
      TRoadHum& w = *Walkers[static_cast<size_t>(k)];
      w.Started = false;
      // Starts are half a second apart, so walker 4 sets off two seconds from now and the walkers
      // do not move as one crowd.
      w.StartTime = now + 500.0 * k;
    }
    FullReset = Revalidate = false;
  } else if (Revalidate) {
    for (int32_t k = 1; k <= kWalkers; ++k) {
      TRoadHum& w = *Walkers[static_cast<size_t>(k)];
      // Only walkers whose piece is gone are started again; the others go on undisturbed.
      if (w.Piece < 1 || w.Piece > kPieces || Pieces[static_cast<size_t>(w.Piece)].Empty()) w.Piece = 0;
      if (w.Piece == 0) {
        w.Started = false;
        w.StartTime = now + 500.0 * k;
      }
    }
    Revalidate = false;
  }
  // Walkers above the present count are left out, not reset, so they go on from where they stood
  // when the population grows again.
  for (int32_t k = 1; k <= WalkerCount(); ++k) TickWalker(*Walkers[static_cast<size_t>(k)]);
  for (int32_t k = kOrdinary + 1; k <= kWalkers; ++k)
    if (Walkers[static_cast<size_t>(k)]->Id != 0) TickWalker(*Walkers[static_cast<size_t>(k)]);
}

void TRoadManage::TickWalker(TRoadHum& w) {
  if (Now() < w.StartTime) return;
  if (!w.Started) {
    w.Started = true;
    // A walker that was already given a piece, such as the fire engine, keeps it.
    if (w.Piece == 0) PlaceWalker(w, RandomStartPiece());
  }
  // The piece may have been removed since the last tick. ChooseNextPiece uses Piece as an index
  // unchecked, so it must be valid from here on.
  if (w.Piece < 1 || w.Piece > kPieces || Pieces[static_cast<size_t>(w.Piece)].Empty()) w.Piece = 0;
  if (w.Piece == 0) return;
  w.Tick();
  const bool arrived = (w.TargetX == 0 && w.TargetY == 0) || (w.MapX == w.TargetX && w.MapY == w.TargetY);
  if (arrived) {
    w.SetAction(8);
    ChooseNextPiece(w);
  } else {
    w.FaceTarget();
  }
}

void TRoadManage::ChooseNextPiece(TRoadHum& w) {
  const RecRoadPiece& here = Pieces[static_cast<size_t>(w.Piece)];
  // A fire beside the engine comes before walking; while FightFire returns true, the engine gets
  // no new target and stays put.
  if (city_.FireEngineOut && w.Id == static_cast<int32_t>(kFireEngine) && FightFire(w, here.X, here.Y)) return;
  const bool crossing = PictureNumbers[static_cast<size_t>(w.Piece)] == kCrossing;
  int32_t noted = 0;
  for (int32_t d = 1; d <= 4; ++d) {
    noted = 0;
    // At a crossing each side is passed over about half the time, so walkers spread over the
    // branches. If nothing is picked, noted is 0 and the next tick tries again.
    if (crossing && platform::Random(100) > 50) continue;
    const uint8_t o = OccupantAt(here.X + kRoadManageSteps[d].X, here.Y + kRoadManageSteps[d].Y);
    if (o <= kRoadOccupantBase || o > 2 * kRoadOccupantBase) continue;
    const int32_t m = o - kRoadOccupantBase;
    noted = m;
    // The piece just left is refused the first time and taken the second, so walkers prefer to go
    // on but can still turn round at a dead end.
    if (m == w.Previous) {
      if (w.Refusals != 0) {
        w.Previous = w.Piece;
        w.Piece = m;
        w.Refusals = 0;
        w.Back = 5 - d;
        break;
      }
      w.Refusals = 1;
      continue;
    }
    if (d == w.Back) continue;
    // The step that leads back: after going left (1) it is right (4).
    w.Back = 5 - d;
    w.Previous = w.Piece;
    w.Piece = m;
    w.Refusals = 0;
    break;
  }
  if (noted == 0) return;
  const TPoint at = PiecePoint(noted);
  w.TargetX = at.X;
  w.TargetY = at.Y;
}

bool TRoadManage::FightFire(TRoadHum& w, int32_t x, int32_t y) {
  housing::TArchitectureMng* grid = Grid();
  if (!grid) return false;
  for (int32_t d = 1; d <= 4; ++d) {
    const uint8_t n = OccupantAt(x + kRoadManageSteps[d].X, y + kRoadManageSteps[d].Y);
    if (n < 1 || n > kMaxSlots) continue;
    housing::RecBuilding& rec = grid->Records[n];
    // With no fire left, reaching a fire station ends the trip.
    if (!city_.AnyFire() && rec.Kind() == kFireStation) {
      // This must be false before ResetSpecialWalkers runs, or the engine would be handed out
      // again.
      city_.FireEngineOut = false;
      Revalidate = true;
      ResetSpecialWalkers();
      return false;
    }
    uint8_t& fire = rec.Bytes[kFireByte];
    // The fire byte goes from waiting, to engine there, to 0. The first visit only starts the
    // clock.
    if (fire == kFireWaitingEngine) {
      fire = kFireEngineThere;
      w.FightStart = platform::GetClock().TickCount();
      // 0 means that no fight is running, so a tick count of exactly 0 is moved to 1.
      if (w.FightStart == 0) w.FightStart = 1;
      return true;
    }
    if (fire == kFireEngineThere && w.FightStart != 0) {
      // The fire is put out after five seconds; until then the engine is held beside the building.
      if (platform::GetClock().TickCount() - w.FightStart >= 5000) {
        w.FightStart = 0;
        fire = 0;
        if (OnChatLine)
          OnChatLine(base::CutForDisplay(KindName(rec.Kind()) + base::Big5Text("的火勢已經被消防車控制住了"), 40));
      }
      return true;
    }
  }
  return false;
}

std::optional<int32_t> TRoadManage::WalkerDepth(int32_t k) const {
  if (k < 1 || k > kWalkers) return std::nullopt;
  const TRoadHum& w = *Walkers[static_cast<size_t>(k)];
  // Applies the same limits as TickWalkers, so a walker that is not being moved is not drawn
  // either.
  if (k <= kOrdinary ? k > WalkerCount() : w.Id == 0) return std::nullopt;
  if (!w.Started || w.Piece == 0) return std::nullopt;
  return w.MapY + 25;
}

void TRoadManage::DrawWalker(int32_t k) {
  if (!WalkerDepth(k)) return;
  TRoadHum& w = *Walkers[static_cast<size_t>(k)];
  // The screen position is saved and put back, so drawing leaves no trace in the walker.
  const int32_t sx = w.ScreenX, sy = w.ScreenY;
  w.Draw(1, 1, 0, 255);
  w.ScreenX = sx;
  w.ScreenY = sy;
}

}  // namespace city
