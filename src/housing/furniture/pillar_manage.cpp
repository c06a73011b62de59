/*
 * Keeps each pillar in three places: the THomePillar table for drawing and hit tests, one bit in
 * the zone's live bit-map for messages, and a kPillarCode mark in the furniture grid. PlacePillar
 * and RemovePillar update the three together, so changes to single pillars go through them.
 * RevPillarData loads whole zones and RevPillarState applies later changes. An owner's edit runs
 * through SetEditMode, which saves the bits when it begins and has SendPillarChanges send the
 * bytes that differ when it ends.
 */
#include "housing/furniture/pillar_manage.h"

#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "housing/furniture/furniture_arrange.h"
#include "housing/furniture/home_adorn_form.h"
#include "housing/housing_owner.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/house_feature_messages.h"
#include "widgets/boxes/notice_box.h"

namespace housing {
namespace {

// Enough for 84 * 8 = 672 cells. The arrays have 85 bytes because byte 0 carries no cell, which
// lets indexes count from 1 as in the messages.
constexpr int32_t kBitBytes = 84;

bool RoomOpener(uint16_t id) { return id == 39218 || id == 39227 || (id >= 39232 && id <= 39236); }
constexpr int32_t kPartitionLine = 38;  // between cabin rooms 1 and 2

// The picture number of an edge item (its ScenePic).
uint16_t EdgePicture(const gamedb::TFItem* items, uint16_t item) {
  const uint16_t row = items && item ? items->IndexOf(item) : 0;
  return row ? items->Rows().U16(row, gamedb::ItemOffset::MakingWord1) : 0;
}

bool PillarManageInRange(int32_t row, int32_t col) {
  return row >= 1 && row <= kPillarRows && col >= 1 && col <= kPillarCols;
}

// A pillar has no furniture record of its own, so one is built for the grid's footprint calls.
// Placing and removing must build the same record, or the cells marked would differ from the cells
// cleared.
RecFurniture PillarRecord(int32_t row, int32_t col, int32_t zone) {
  RecFurniture r;
  r.SetItemId(kPillarItem);
  r.SetCell({row + kHouseOffsetX, col + kHouseOffsetY, 1});
  r.SetZone(static_cast<uint8_t>(zone));
  return r;
}

}  // namespace

TPillarManage::TPillarManage(THousing& owner) : owner_(owner) {}

// Counts along the rows of one column before going to the next, from 1; 0 means off the map. With
// R rows, row 3 of column 2 is R + 3.
uint16_t TPillarManage::CellNumber(int32_t row, int32_t col) {
  return PillarManageInRange(row, col) ? static_cast<uint16_t>((col - 1) * kPillarRows + row) : 0;
}

// Reverses CellNumber: R + 3 gives (R + 2) % R + 1 = 3 and (R + 2) / R + 1 = 2. A 0 gives row 0,
// which the range tests refuse.
TPoint TPillarManage::CellOfNumber(int32_t n) { return {(n - 1) % kPillarRows + 1, (n - 1) / kPillarRows + 1}; }

// Added to a message's byte index to find the byte in the bit-map, and taken off again when
// sending. Index 1 is byte 53 in zone 1 and byte 19 in zone 6.
int32_t TPillarManage::ZoneOffset(int32_t zone) {
  switch (zone) {
    case 1:
      return 52;
    case 6:
      return 18;
    default:
      return 0;
  }
}

// The live and saved maps of a zone lie side by side: map 1 has slots 2 and 3. A zone without a
// map gives null, which callers must check.
std::array<uint8_t, 85>* TPillarManage::Bits(int32_t zone, bool saved) {
  const int32_t map = HouseZoneMap(zone);
  return map < 0 ? nullptr : &bits_[static_cast<size_t>(map * 2 + (saved ? 1 : 0))];
}

void TPillarManage::ClearHovered(int32_t zone) {
  for (int32_t row = 0; row <= kPillarRows; ++row)
    for (int32_t col = 0; col <= kPillarCols; ++col)
      if (THomePillar* p = Pillar(zone, row, col)) p->Hovered = false;
}

// Row or column 0 is accepted because the table has it, though it has no cell number. Code that
// changes a pillar's bit must check PillarManageInRange as well.
THomePillar* TPillarManage::Pillar(int32_t zone, int32_t row, int32_t col) {
  if (zone < 0 || zone > 6 || row < 0 || row > kPillarRows || col < 0 || col > kPillarCols) return nullptr;
  return &pillars_[static_cast<size_t>(zone)][static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// Zone 5 is split by grid Y into three bands, each with its own edge item; the partition line at Y
// 38 belongs to the first. The limits are grid coordinates, hence the added offsets.
uint16_t TPillarManage::EdgeItemOf(int32_t zone, int32_t row, int32_t col) const {
  const std::array<uint16_t, 5>& edges = owner_.Utensils.WallEdgeItems;
  const int32_t x = row + kHouseOffsetX, y = col + kHouseOffsetY;
  switch (zone) {
    case 0:
    case 1:
      return edges[0];
    case 6:
      return edges[4];
    case 5:
      if (x < 31 || x > 42) return 0;
      if (y >= 38 && y <= 50) return edges[1];
      if (y >= 26 && y <= 37) return edges[2];
      if (y >= 15 && y <= 25) return edges[3];
      return 0;
    default:
      return 0;
  }
}

// The checks come before the first write, so false means that nothing has changed.
bool TPillarManage::PlacePillar(int32_t row, int32_t col, int32_t zone) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  std::array<uint8_t, 85>* live = Bits(zone, false);
  if (!PillarManageInRange(row, col) || !grid || !live) return false;
  const RecFurniture record = PillarRecord(row, col, zone);
  if (grid->FootprintBlocked(record.Cell(), record, 0)) return false;
  THomePillar& p = *Pillar(zone, row, col);
  const TPoint at = grid->CellToScreen(record.Cell());
  // Stored without the view origin, which drawing and hit tests take off, so scrolling does not
  // make it stale.
  p.Screen = at;
  p.ItemId = owner_.Utensils.WallEdgeItems[0];
  p.Placed = 1;
  p.Hovered = false;
  // Cell 8 is bit 7 of byte 1, and cell 9 is bit 0 of byte 2: (9 - 1) / 8 + 1 = 2.
  const uint16_t n = CellNumber(row, col);
  (*live)[static_cast<size_t>((n - 1) / 8 + 1)] |= static_cast<uint8_t>(1u << ((n - 1) % 8));
  grid->MarkFootprint(record, kPillarCode, zone);
  return true;
}

// Undoes PlacePillar in table, bit-map and grid. A pillar that carries a wall piece stays and the
// player gets a notice, so callers must allow for false.
bool TPillarManage::RemovePillar(int32_t row, int32_t col, int32_t zone) {
  TWY_FurnitureMng* grid = owner_.Furniture();
  std::array<uint8_t, 85>* live = Bits(zone, false);
  if (!PillarManageInRange(row, col) || !grid || !live) return false;
  // A wall-hung piece on the pillar's x side (turned) or y side (not) holds it.
  auto holds = [&](int32_t mx, int32_t my, uint8_t turned) {
    // Looks through five levels, since a piece can hang above the floor.
    for (int32_t z = 1; z <= 5; ++z) {
      const uint8_t o = grid->OccupantAtMapCell(mx, my, z, zone);
      // Just 1..kMaxFurniture are indexes into Records; other occupant codes must not be looked up
      // there.
      if (o < 1 || o > kMaxFurniture) continue;
      const RecFurniture& r = grid->Records[o];
      if ((grid->ItemOf(r.ItemId()).PlaceFlags & 4) && r.Turned() == turned) return true;
    }
    return false;
  };
  // On the last row or column there is no neighbouring cell on that side, so that test is left
  // out.
  if ((row < kPillarRows && holds(row + 1, col, 1)) || (col < kPillarCols && holds(row, col + 1, 0))) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("請先將柱子上的器具取下"), 2000);
    return false;
  }
  THomePillar& p = *Pillar(zone, row, col);
  p.ItemId = 0;
  p.Placed = 0;
  const uint16_t n = CellNumber(row, col);
  (*live)[static_cast<size_t>((n - 1) / 8 + 1)] &= static_cast<uint8_t>(~(1u << ((n - 1) % 8)));
  grid->MarkFootprint(PillarRecord(row, col, zone), 0, zone);
  return true;
}

// The old cell is emptied first, so the caller must already know that the new one is free. A
// refused removal stops the move with nothing changed.
bool TPillarManage::MovePillar(int32_t fromRow, int32_t fromCol, int32_t zone, int32_t toRow, int32_t toCol) {
  if ((fromRow == toRow && fromCol == toCol) || !PillarManageInRange(fromRow, fromCol) ||
      !PillarManageInRange(toRow, toCol))
    return false;
  return RemovePillar(fromRow, fromCol, zone) && PlacePillar(toRow, toCol, zone);
}

void TPillarManage::ClearZone(int32_t zone) {
  for (int32_t row = 1; row <= kPillarRows; ++row)
    for (int32_t col = 1; col <= kPillarCols; ++col)
      if (THomePillar* p = Pillar(zone, row, col); p && p->ItemId != 0) RemovePillar(row, col, zone);
}

void TPillarManage::ClearAll() {
  // A pillar that a wall piece hangs on stays, with its notice; the bit-maps
  // empty all the same.
  for (int32_t zone : {0, 1, 5, 6}) ClearZone(zone);
  for (auto& b : bits_) b.fill(0);
}

void TPillarManage::ApplyByte(int32_t zone, int32_t byte, uint8_t value, bool onlyPlace) {
  std::array<uint8_t, 85>* live = Bits(zone, false);
  if (!live) return;
  const uint8_t old = (*live)[static_cast<size_t>(byte)];
  // Only the bits this byte changes (or, placing only, every set bit).
  const uint8_t acting = onlyPlace ? value : static_cast<uint8_t>(value ^ old);
  // With byte 2 going from 0101 to 0110 the changed bits are 0011, so cell 9 is removed and cell
  // 10 placed.
  for (int32_t b = 1; b <= 8; ++b) {
    const uint8_t bit = static_cast<uint8_t>(1u << (b - 1));
    if ((acting & bit) == 0) continue;
    const bool now = (value & bit) != 0;
    const TPoint cell = CellOfNumber((byte - 1) * 8 + b);
    if (now)
      PlacePillar(cell.X, cell.Y, zone);
    else
      RemovePillar(cell.X, cell.Y, zone);
  }
  // PlacePillar or RemovePillar may have refused a cell. Storing the byte as received makes the
  // next change compare with the sender's state and not with the refusal.
  if (!onlyPlace) (*live)[static_cast<size_t>(byte)] = value;
}

// Replaces the pillars with those in the message. After two leading bytes come blocks of zone,
// form, count and data: form 1 lists values from index 1 on, form 2 pairs of index and value. A
// body of two bytes or fewer leaves the pillars alone.
void TPillarManage::RevPillarData(const net::BodyReader& body) {
  if (body.Size() <= 2) return;
  ClearAll();
  size_t p = 2;
  auto byteAt = [&](int32_t offset, int32_t index) {
    const int32_t byte = offset + index;
    // Throws before the array is touched: in zone 1, index 33 would be byte 52 + 33 = 85.
    if (index < 1 || byte > kBitBytes) throw RangeFault("pillar byte " + std::to_string(byte));
    return byte;
  };
  while (body.Size() - p >= 2) {
    const uint8_t zone = body.U8(p), form = body.U8(p + 1);
    p += 2;
    if (HouseZoneMap(zone) < 0) return;  // no bit-map for it
    const int32_t offset = ZoneOffset(zone);
    if (form == 1) {
      const uint8_t count = body.U8(p++);
      for (int32_t k = 1; k <= count; ++k) ApplyByte(zone, byteAt(offset, k), body.U8(p++), true);
    } else if (form == 2) {
      if (owner_.OnHouseFloor())
        if (TWY_FurnitureMng* grid = owner_.Furniture())
          for (int32_t z : {0, 1, 5, 6}) grid->SetZoneRect(FurnitureZoneRect(owner_.ZoneKind(z)), z);
      const uint8_t count = body.U8(p++);
      for (int32_t k = 1; k <= count; ++k) {
        const int32_t byte = byteAt(offset, body.U8(p));
        ApplyByte(zone, byte, body.U8(p + 1), true);
        p += 2;
      }
      if (owner_.HomeZone() == 5) SetupCabinFloor(owner_);
    }
  }
}

// Applies changes on top of the present pillars, so a cleared bit removes one. Data starts at byte
// 4: in form 1 the first value has index 1, which in zone 6 is byte 18 + 1 = 19. In form 2 an odd
// last byte is ignored.
void TPillarManage::RevPillarState(const net::BodyReader& body) {
  const uint8_t zone = body.U8(2), form = body.U8(3);
  if (HouseZoneMap(zone) < 0) return;
  const int32_t offset = ZoneOffset(zone);
  std::vector<std::pair<int32_t, uint8_t>> changes;
  if (form == 1) {
    for (size_t k = 4; k < body.Size(); ++k) changes.emplace_back(offset + static_cast<int32_t>(k - 3), body.U8(k));
  } else if (form == 2) {
    for (size_t k = 4; k + 1 < body.Size(); k += 2) changes.emplace_back(offset + body.U8(k), body.U8(k + 1));
  }
  // In order: an index past the map ends the message, the bytes before it stay.
  for (const auto& [byte, value] : changes) {
    if (byte < 1 || byte > kBitBytes) throw RangeFault("pillar byte " + std::to_string(byte));
    ApplyByte(zone, byte, value, false);
  }
}

// Tells whether the pillar line belonging to a room kind has a gap; kind 0 stands for the room the
// player is in. Just kinds 4 and 5 have a line, and others give false.
bool TPillarManage::HasWallOpening(int32_t kind) const {
  const uint8_t zone = owner_.HomeZone();
  TWY_FurnitureMng* grid = owner_.Furniture();
  if ((zone != 5 && zone != 6) || !grid) return false;
  if (kind == 0) {
    const RecFurnitureCell at = owner_.LocalCell();
    kind = ZoneKindOfCell(at.X, at.Y, zone);
  }
  const int32_t line = kind == 4 ? 38 : kind == 5 ? 26 : 0;
  if (line == 0) return false;
  // One cell without a pillar is enough. The line is read from grid zone 5 even when the home zone
  // is 6.
  for (int32_t x = 31; x <= 42; ++x)
    if (grid->FurnitureAtPoint({x, line, 1}, 5) != kPillarCode) return true;
  return false;
}

uint8_t TPillarManage::CountPassageDoors(int32_t kind) const {
  TWY_FurnitureMng* grid = owner_.Furniture();
  if (owner_.HomeZone() != 5 || !grid) return 0;
  if (kind == 0) {
    const RecFurnitureCell at = owner_.LocalCell();
    kind = ZoneKindOfCell(at.X, at.Y, 5);
  }
  const int32_t line = kind == 4 ? 39 : kind == 5 ? 27 : 0;
  if (line == 0) return 0;
  uint8_t n = 0;
  for (int32_t s = 1; s <= kMaxFurniture; ++s) {
    const RecFurniture& r = grid->Records[static_cast<size_t>(s)];
    if (RoomOpener(r.ItemId()) && r.Y() == line) ++n;
  }
  return n;
}

// Modes 1 to 3 start an edit or switch within it; 0 ends it and sends the changes. Ending can be
// refused, so callers read EditMode afterwards to learn the outcome.
void TPillarManage::SetEditMode(uint8_t mode) {
  if (mode > 3) return;
  const uint8_t zone = owner_.HomeZone();
  std::array<uint8_t, 85>* live = Bits(zone, false);
  std::array<uint8_t, 85>* saved = Bits(zone, true);
  if (mode != 0) {
    // Copied just when the edit starts. Switching modes keeps this copy, so the comparison at the
    // end covers the whole edit.
    if (EditMode == 0 && live && saved) {
      saved->fill(0);
      std::copy(live->begin() + 1, live->begin() + 1 + kBitBytes, saved->begin() + 1);
    }
    EditMode = mode;
    return;
  }
  if (EditMode == 0) return;
  if (zone == 5 || zone == 6) {
    const RecFurnitureCell at = owner_.LocalCell();
    const int32_t kind = ZoneKindOfCell(at.X, at.Y, zone);
    auto open = [&](int32_t k) { return HasWallOpening(k) || CountPassageDoors(k) != 0; };
    // The first line needs a gap or a door unless the player is in a kind 4 or 7 room, and a kind
    // 6 room needs the second line open as well. On refusal EditMode stays set, which keeps the
    // window open.
    if ((kind != 4 && kind != 7 && !open(4)) || (kind == 6 && !open(5))) {
      widgets::NoticeBoxes().ShowText(base::Big5Text("請保留可行走的通道"), 1000);
      return;
    }
  }
  SendPillarChanges();
  // Must be 0 before the window hides, because Hide calls this method again and the check for a
  // running edit has to stop that second call.
  EditMode = 0;
  // However the edit is left, its window goes with it.
  if (TWy_HomeAdornForm* adorn = HomeAdornForm(); adorn && adorn->Visible) adorn->Hide();
}

// Compares the live bytes with the copy from the start of the edit. With no difference nothing is
// sent and ChangeText stays empty; otherwise ChangeText is filled even if no Send is set.
void TPillarManage::SendPillarChanges() {
  const uint8_t zone = owner_.HomeZone();
  std::array<uint8_t, 85>* live = Bits(zone, false);
  std::array<uint8_t, 85>* saved = Bits(zone, true);
  ChangeText.clear();
  if (!live || !saved) return;
  std::vector<int32_t> changed;
  for (int32_t p = 1; p <= kBitBytes; ++p)
    if ((*live)[static_cast<size_t>(p)] != (*saved)[static_cast<size_t>(p)]) changed.push_back(p);
  if (changed.empty()) return;
  net::PillarChanges text{DecorationUtensil, {}, {}};
  const int32_t offset = ZoneOffset(zone);
  // A change costs two bytes, so 42 changes take 84, as much as the whole map. From 43 on the
  // whole map is shorter.
  if (changed.size() < 43) {
    for (int32_t p : changed)
      text.Changes.push_back({static_cast<uint8_t>(p - offset), (*live)[static_cast<size_t>(p)]});
  } else {
    for (int32_t p = 1; p <= kBitBytes; ++p) text.Whole.push_back((*live)[static_cast<size_t>(p)]);
  }
  ChangeText = text.Payload();
  if (Send) Send(net::HouseBody{net::MsgCamp, 11, ChangeText}.Encode());
}

// Marks the pillars joined to the given cell along rows and columns; a cell without a pillar stops
// the spread. The starting cell goes in unmarked and gets its mark only if a neighbouring pillar
// leads back to it.
void TPillarManage::SpreadPillarSeeThrough(int32_t zone, int32_t row, int32_t col) {
  int32_t rowLo = 1, rowHi = kPillarRows, colLo = 1, colHi = kPillarCols;
  if (zone == 5) rowLo = 5, rowHi = 16;
  if (zone == 6) rowLo = 1, rowHi = 12, colLo = 9, colHi = 20;
  // The partition line in front of a player in a kind 4 or 7 room stays solid.
  const RecFurnitureCell at = owner_.LocalCell();
  const int32_t kind = ZoneKindOfCell(at.X, at.Y, owner_.HomeZone());
  const bool lineSolid = kind == 4 || kind == 7;
  // An explicit stack in place of the recursion: each pillar is pushed once,
  // marked as it goes in, so the stack never holds more than the zone's cells.
  size_t top = 0;
  stack_[top++] = {row, col};
  static constexpr TPoint kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (top > 0) {
    const TPoint from = stack_[--top];
    for (const TPoint& step : kSteps) {
      const int32_t r = from.X + step.X, c = from.Y + step.Y;
      if (r < rowLo || r > rowHi || c < colLo || c > colHi) continue;
      if (lineSolid && c + kHouseOffsetY == 38) continue;
      THomePillar* p = Pillar(zone, r, c);
      if (!p || p->ItemId == 0 || p->SeeThrough) continue;
      p->SeeThrough = 1;
      if (top < stack_.size()) stack_[top++] = {r, c};
    }
  }
}

// Draws with the picture in EdgePic, so the caller must set that first; a negative one draws
// nothing.
void TPillarManage::DrawPillar(int32_t zone, int32_t row, int32_t col) {
  THomePillar* p = Pillar(zone, row, col);
  media::TQo_CachePicDB* pictures = owner_.Pictures();
  const TUtensilManage& m = owner_.Utensils;
  if (!p || !p->Placed || !pictures || m.EdgePic < 0) return;
  const TPoint view = owner_.ViewOrigin();
  const int32_t w = pictures->GetPicWidth(m.EdgePic), h = pictures->GetPicHeight(m.EdgePic);
  const int32_t x = p->Screen.X - w / 2 - view.X, y = p->Screen.Y - h / 2 - view.Y + 15;
  const TRect source{0, 0, w, h};
  // The pillar being moved stays as a faint ghost at its old place.
  if (const items::TQo_DragItem* drag = items::DragItem();
      drag && drag->Visible && drag->Source == &Widget && zone == Widget.Zone && drag->Tag == CellNumber(row, col)) {
    pictures->DrawRectAdditive(m.EdgePic, x, y, 20, source);
    return;
  }
  if (p->SeeThrough && SeeThroughOn && m.EdgeSeeThroughPic >= 0) {
    pictures->DrawRectAlpha(m.EdgeSeeThroughPic, x, y, 60, source);
  } else {
    // Drawing a pillar solid also drops its mark, so an old one does not linger while SeeThroughOn
    // is off.
    p->SeeThrough = 0;
    pictures->DrawClipped(m.EdgePic, x, y, source, 1, 0);
  }
  // Added over the finished pillar, so it has to come last.
  if (p->Hovered) pictures->DrawRectAdditive(m.EdgePic, x, y, 15, source);
}

// Draws the pillars on the line between the cabin rooms from either cabin zone, always reading
// grid zone 5.
void TPillarManage::DrawPartitionPillars() {
  const uint8_t zone = owner_.HomeZone();
  TWY_FurnitureMng* grid = owner_.Furniture();
  if ((zone != 5 && zone != 6) || !grid || !owner_.OnHouseFloor()) return;
  for (int32_t x = kHouseOffsetX + 1; x <= kHouseOffsetX + kPillarRows; ++x) {
    if (grid->FurnitureAtPoint({x, kPartitionLine, 1}, 5) != kPillarCode) continue;
    // Set before each DrawPillar, which takes its picture from here. Edge item 1 is the one
    // EdgeItemOf gives for this line.
    owner_.Utensils.EdgePic = owner_.Utensils.PictureOf(EdgePicture(owner_.Items(), owner_.Utensils.WallEdgeItems[1]));
    DrawPillar(5, x - kHouseOffsetX, kPartitionLine - kHouseOffsetY);
  }
}

}  // namespace housing
