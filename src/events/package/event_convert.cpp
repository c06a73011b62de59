/*
 * Turns the records of a read scene file into the objects the client works with: events, roles,
 * doors, mines, surfaces and fights. ConvertEveData walks a record's conditions and their results
 * and has TranslateCondition and TranslateResult map the editor's category, kind and sub-kind onto
 * kinds, modes and operands. A value too wide for its field throws TooWide, which the converters
 * that narrow values catch and report as false; the target then stays partly filled. Several
 * fields are written just when their case applies, so the converters count on a freshly made
 * target.
 */
#include "events/package/event_convert.h"

#include <cmath>
#include <cstdlib>

#include "gamedb/characters/mark_table.h"

namespace events {

namespace {

constexpr int64_t kWordMax = 65535;
constexpr size_t kMarkKeyOffset = 258;

// The conversion of a value into a 16-bit field stops when it is too wide.
struct TooWide {};
// Takes 64 bits so that a sum or product can be formed without overflow before the test. 65535
// passes and 65536 throws; the lower end is not tested, and a negative value comes back unchanged.
int32_t Word(int64_t value) {
  if (value > kWordMax) throw TooWide{};
  return static_cast<int32_t>(value);
}

// The completion number the mark stands for; 0 when the mark is unknown.
uint16_t MarkKey(const gamedb::TFMark* marks, uint16_t markId) {
  // Without a mark table each mark counts as unknown. A failed row read below gives 0 too, so it
  // changes the operands chosen but does not stop the conversion.
  if (!marks) return 0;
  const uint16_t r = marks->IndexOf(markId);
  if (r == 0) return 0;
  try {
    return marks->Rows().U16(r, kMarkKeyOffset);
  } catch (...) {
    return 0;
  }
}

// Code table of condition category 8 and result category 9.
uint8_t EventCode(uint16_t kind) {
  // Indexed by kind - 10. The order is not quite rising: kind 12 gives 16 and kind 13 gives 15, so
  // no plain offset can replace the table.
  static constexpr uint8_t kAbove9[] = {13, 14, 16, 15, 17, 19, 21, 22, 23, 24, 25, 26, 27, 28};
  if (kind >= 1 && kind <= 9) return static_cast<uint8_t>(kind);
  if (kind >= 10 && kind <= 23) return kAbove9[kind - 10];
  return 0;
}

// Fills Kind and the operands from the record; false when the category,
// kind and sub-kind select nothing. The record's own values are put in the
// operands before the rows choose, so a condition no row selects keeps them
// beside Kind 0: nothing on this side reads the operands of such a condition.
bool TranslateCondition(const TCdnData& r, TCondition& c, const gamedb::TFMark* marks) {
  c.Operand1 = r.Kind;
  c.Operand2 = static_cast<uint8_t>(r.SubKind);
  c.Operand3 = 0;
  c.Compare = r.Compare;
  c.Value = r.Value2;
  auto zero = [&c] {
    c.Operand1 = 0;
    c.Operand2 = 0;
    c.Compare = 0;
    c.Value = 0;
  };
  switch (r.Category) {
    case 1:
      c.Kind = 0;
      zero();
      return true;
    case 2:
      c.Operand1 = 0;
      if (r.Kind == 1) {
        switch (r.SubKind) {
          case 1:
            c.Kind = 1, c.Operand1 = r.Value1, c.Operand2 = 1;
            return true;
          case 2:
            c.Kind = 5, c.Operand2 = 1;
            return true;
          case 3:
            c.Kind = 7, c.Operand2 = 1, c.Operand3 = 3;
            return true;
          case 4:
            c.Kind = 25, c.Operand1 = r.Value1, c.Operand2 = 1;
            return true;
          case 5:
            c.Kind = 26, c.Operand2 = 0;
            return true;
          default:
            return false;
        }
      }
      if (r.Kind == 2) {
        static constexpr struct {
          uint16_t Sub;
          uint8_t Compare;
        } kCompared[] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {8, 9}, {9, 10}};
        // These rows put their own code in Compare and take the value from Value1: sub-kind 8 with
        // Value1 30 gives Kind 9, Compare 9, Value 30.
        for (const auto& row : kCompared)
          if (row.Sub == r.SubKind) {
            c.Kind = 9, c.Operand2 = 1, c.Value = r.Value1, c.Compare = row.Compare;
            return true;
          }
        static constexpr struct {
          uint16_t Sub;
          uint8_t Operand2;
        } kSevens[] = {{5, 1}, {6, 2}, {7, 3}, {10, 4}, {11, 5}};
        for (const auto& row : kSevens)
          if (row.Sub == r.SubKind) {
            c.Kind = 7, c.Operand1 = 5, c.Operand2 = row.Operand2;
            if (r.SubKind == 7 || r.SubKind == 10) c.Operand3 = r.Value1;
            return true;
          }
        if (r.SubKind == 12) {
          c.Kind = 29, c.Operand1 = static_cast<uint16_t>(Word(r.Value3)), c.Operand2 = 1, c.Operand3 = r.Value1;
          return true;
        }
        return false;
      }
      if (r.Kind == 3) {
        c.Kind = 7, c.Operand1 = 7, c.Operand2 = static_cast<uint8_t>(r.SubKind), c.Compare = 0, c.Value = 0;
        return true;
      }
      if (r.Kind == 4 || r.Kind == 5) {
        c.Kind = 7, c.Operand1 = r.Kind == 4 ? 9 : 10, c.Operand2 = 0, c.Value = r.SubKind;
        return true;
      }
      return false;
    case 3:
      if (r.SubKind != 3) return false;
      c.Kind = 3, c.Operand2 = 4;
      return true;
    case 4:
      if (r.Kind != 1 || (r.SubKind != 1 && r.SubKind != 2)) return false;
      c.Kind = 8, c.Operand1 = 0, c.Operand2 = static_cast<uint8_t>(r.SubKind), c.Compare = 0, c.Value = 0;
      return true;
    case 5: {
      c.Kind = 2;
      c.Operand1 = r.Kind;
      if ((r.Value1 == 1 || r.Value1 == 2) && ((r.SubKind >= 1 && r.SubKind <= 4) || r.SubKind == 6))
        c.Operand3 = r.Value1;
      switch (r.SubKind) {
        case 1:
          // 5 for a mark without a completion number, 4 for one that has it; with no mark table
          // the result is 5.
          c.Operand2 = MarkKey(marks, r.Kind) == 0 ? 5 : 4;
          break;
        case 2:
          c.Operand2 = 6, c.Compare = 0, c.Value = 0;
          break;
        case 3:
          c.Operand2 = 9;
          break;
        case 4:
          c.Operand2 = 10;
          break;
        case 5:
          c.Operand2 = r.Value3 == 1 ? 11 : r.Value3 == 2 ? 12 : 0;
          c.Operand3 = r.Value1;
          break;
        case 6:
          c.Operand2 = 16;
          break;
        default:
          break;
      }
      return true;
    }
    case 6:
      c.Kind = 16, c.Operand2 = 0, c.Compare = 0, c.Value = 0;
      return true;
    case 7:
      c.Kind = 10, c.Compare = 0, c.Value = 0;
      return true;
    case 8:
      c.Kind = 17, c.Operand1 = EventCode(r.Kind), c.Operand2 = 0;
      return true;
    case 9:
      c.Kind = 18;
      return true;
    case 10:
      c.Kind = 4, c.Operand2 = 1;
      return true;
    case 11:
      c.Kind = 7, c.Operand1 = 0, c.Operand2 = 3;
      return true;
    case 12:
      c.Kind = 19, c.Operand3 = r.Value1;
      return true;
    case 13: {
      if (r.Kind < 1 || r.Kind > 4) return false;
      static constexpr uint8_t kOperand1[] = {0, 5, 6, 7};
      c.Kind = 12;
      // Kinds 1 to 4 become 0, 5, 6 and 7. Kind 1 alone keeps the value, and the comparison
      // survives for kinds 1 and 4.
      c.Operand1 = kOperand1[r.Kind - 1];
      c.Operand2 = r.Kind == 1 ? 1 : 0;
      if (r.Kind != 1 && r.Kind != 4) c.Compare = 0;
      c.Value = r.Kind == 1 ? r.Value2 : 0;
      return true;
    }
    case 14:
      c.Kind = 20;
      return true;
    case 15:
      c.Kind = 21, c.Operand1 = r.SubKind, c.Operand2 = static_cast<uint8_t>(r.Kind);
      return true;
    case 16:
    case 23:
    case 24:
      c.Kind = r.Category == 16 ? 22 : r.Category == 23 ? 32 : 33;
      c.Operand1 = r.SubKind, c.Operand2 = static_cast<uint8_t>(r.Kind), c.Value = 0;
      return true;
    case 17:
      c.Kind = 23, c.Operand3 = static_cast<uint16_t>(Word(r.Value3)), c.Value = r.Value1;
      return true;
    case 18:
      c.Kind = 24;
      // The operands are cleared because the record's values go into the 14-byte key instead.
      // Compare and Value2 are not part of the key and are dropped.
      zero();
      c.Key = PackCdnKey(r);
      return true;
    case 19:
      c.Kind = 27;
      return true;
    case 20:
      c.Kind = 28;
      return true;
    case 21:
      c.Kind = 30, c.Operand2 = 0, c.Value = 0;
      return true;
    case 22:
      c.Kind = 31;
      return true;
    case 25:
      if (r.Kind != 1 && r.Kind != 2) return false;
      c.Kind = 34, c.Operand1 = r.SubKind, c.Operand2 = static_cast<uint8_t>(r.Kind);
      if (r.Kind == 1) c.Value = 0;
      return true;
    default:
      return false;
  }
}

// Results: the rows the client reads (the fight) and the others in one fixed
// arrangement of the record's values.
void TranslateResult(const TResultData& r, TResult& out, const gamedb::TFMark* marks) {
  // The common arrangement; a row that differs calls it first and then overwrites single fields.
  // Value3 and Value4 are not taken over. A record that matches no row leaves out as it came.
  auto carry = [&](uint8_t kind, uint8_t mode) {
    out.Kind = kind;
    out.Mode = mode;
    out.OperandA = r.Kind;
    out.OperandB = r.SubKind;
    out.OperandC = r.Value1;
    out.Value = r.Value2;
  };
  switch (r.Category) {
    case 1: {
      static constexpr uint8_t kKinds[] = {0, 1, 2, 6, 9, 10, 14, 17, 18, 20, 23, 27, 30};
      // Has to come before the table, which would also accept kind 1. The sign moves into
      // OperandB: -50 gives OperandB 2 and Value 50, while 50 or 0 gives OperandB 1.
      if (r.Kind == 1 && r.SubKind == 2) {
        carry(0, 5);
        out.OperandB = r.Value2 < 0 ? 2 : 1;
        out.Value = std::abs(r.Value2);
      } else if (r.Kind >= 1 && r.Kind <= std::size(kKinds)) {
        carry(kKinds[r.Kind - 1], 0);
      }
      return;
    }
    case 2: {
      static constexpr uint8_t kKinds[] = {0, 1, 4, 6, 9, 11, 13};
      if (r.SubKind == 7) {
        carry(9, 3);
        out.OperandB = 3;
        out.Value = r.Value1;
        // Value3 counts hundreds: 12 and 34 give 1234. The product is formed in 64 bits, and 655
        // with 36 gives 65536, which throws.
        out.OperandC = static_cast<uint16_t>(Word(int64_t{r.Value3} * 100 + r.Value2));
      } else if (r.SubKind >= 1 && r.SubKind <= std::size(kKinds)) {
        carry(kKinds[r.SubKind - 1], 0);
      }
      return;
    }
    case 3:
      carry(r.Kind == 6 || r.Kind == 7 ? 27 : 0, r.Kind == 6 || r.Kind == 7 ? 0 : 8);
      return;
    case 4:
      if (r.Kind != 1) return;
      if (r.Value3 > 255) throw TooWide{};
      out.Kind = kFightResult;
      out.Mode = static_cast<uint8_t>(r.Value3);
      out.OperandA = 0;
      out.OperandB = r.Value1;
      out.Value = 0;
      out.OperandC = r.SubKind;
      return;
    case 5:
      out.Kind = 0, out.Mode = 2, out.OperandA = r.Kind, out.OperandC = r.Value1;
      // A mark with a completion number takes this branch whatever the sub-kind, so the rows for
      // sub-kinds 2 and 3 apply to marks without one.
      if (MarkKey(marks, r.Kind) != 0 || r.SubKind == 1) {
        out.OperandB = 1, out.Value = r.Value2;
      } else if (r.SubKind == 2) {
        out.OperandB = 3, out.Value = 0;
      } else if (r.SubKind == 3) {
        out.OperandB = r.Value3 == 1 ? 6 : r.Value3 == 2 ? 7 : 0;
        out.Value = r.Value2;
      }
      return;
    case 7: {
      static constexpr struct {
        uint16_t Kind;
        uint8_t Code;
      } kCodes[] = {{1, 18},  {2, 3},   {3, 19},  {4, 1},   {5, 4},   {6, 2},   {7, 5},   {8, 20},  {9, 21},  {10, 22},
                    {11, 23}, {12, 24}, {14, 26}, {15, 27}, {16, 28}, {17, 29}, {18, 30}, {19, 31}, {20, 32}, {21, 33},
                    {22, 34}, {23, 35}, {26, 36}, {27, 37}, {28, 38}, {29, 39}, {30, 40}, {31, 41}, {32, 42}};
      if (r.Kind == 24 || r.Kind < 1 || r.Kind > 34) return;
      // Kinds 13, 25, 33 and 34 get a result kind of their own and keep the carried operands. The
      // rest share kind 7 and are told apart by the code in OperandB: kind 8 gives 20.
      const uint8_t kind = r.Kind == 13 ? 19 : r.Kind == 25 ? 29 : r.Kind == 33 ? 33 : r.Kind == 34 ? 34 : 7;
      carry(kind, 7);
      if (kind != 7) return;
      out.OperandA = 0;
      out.OperandB = 0;
      for (const auto& row : kCodes)
        if (row.Kind == r.Kind) out.OperandB = row.Code;
      return;
    }
    case 8:
      carry(5, 0);
      return;
    case 9:
      carry(r.Kind == 19 ? 32 : 10, r.Kind == 19 ? 0 : 7), out.OperandA = EventCode(r.Kind);
      return;
    case 10:
      carry(10, 0);
      return;
    case 11:
      if (r.SubKind == 1) carry(0, 4);
      return;
    case 12:
      if (r.Kind >= 1 && r.Kind <= 3) carry(0, 7);
      return;
    case 13:
      carry(0, 13);
      return;
    case 14:
      carry(12, 0);
      return;
    case 15:
      if (r.Kind == 1) carry(15, 0);
      return;
    case 16:
      if (r.Kind >= 1 && r.Kind <= 5) carry(16, 0);
      return;
    case 17:
      carry(21, 0);
      return;
    case 18:
      carry(22, 0);
      return;
    case 19:
      carry(25, 0);
      return;
    case 20:
      carry(24, 0);
      return;
    case 21:
      carry(26, 0);
      return;
    case 22:
      carry(28, 0);
      return;
    case 23:
      carry(31, 0);
      return;
    default:
      return;
  }
}

void ConvertZone(const TEveVender& head, int32_t x2, int32_t y2, TZone& zone) {
  zone.Number = head.Index;
  zone.EventCount = std::min<uint8_t>(head.EventCount, kHolderEvents);
  for (int i = 1; i <= zone.EventCount; ++i)
    zone.EventNo[static_cast<size_t>(i)] = head.EventIndex[static_cast<size_t>(i)];
  // Cells count from 1 and are 20 pixels wide, and both corner cells belong to the zone: X 3 and
  // x2 5 give Left 40 and Width 60.
  zone.Left = (head.X - 1) * 20;
  zone.Top = (head.Y - 1) * 20;
  zone.Width = (std::abs(x2 - head.X) + 1) * 20;
  zone.Height = (std::abs(y2 - head.Y) + 1) * 20;
  zone.Extra = head.Extra;
}

}  // namespace

TPoint PointToCell(TPoint point, int32_t cellWidth, int32_t cellHeight, TPoint origin) {
  // Divides as double, because integer division would cut before ceil could round up. With
  // 20-pixel cells and origin 0, x 1 to 20 gives 1, 21 gives 2 and 0 gives 0.
  return {static_cast<int32_t>(std::ceil(double(point.X - origin.X) / cellWidth)),
          static_cast<int32_t>(std::ceil(double(point.Y - origin.Y) / cellHeight))};
}

std::array<uint8_t, 14> PackCdnKey(const TCdnFields& r) {
  std::array<uint8_t, 14> key{};
  size_t at = 0;
  auto put = [&](uint32_t value, int bytes) {
    // High byte first, unlike the file's order: kind 258 is stored as 1, 2. The five fields take 2
    // + 2 + 2 + 4 + 4 = 14 bytes and fill the array exactly, so another field needs a longer key.
    for (int b = bytes - 1; b >= 0; --b) key[at++] = static_cast<uint8_t>(value >> (8 * b));
  };
  put(r.Kind, 2);
  put(r.SubKind, 2);
  put(r.Value1, 2);
  put(static_cast<uint32_t>(r.Value3), 4);
  put(r.Value4, 4);
  return key;
}

bool ConvertEveData(const TEveData& record, TEvent& event, const gamedb::TFMark* marks) {
  try {
    event.ClickTrigger = record.EveFlags & 1 ? 1 : 0;
    event.ProximityTrigger = record.EveFlags & 2 ? 1 : 0;
    event.Flag3 = record.EveFlags & 4 ? 1 : 0;
    event.Flag4 = record.EveFlags & 8 ? 1 : 0;
    event.Number = record.Index;
    // The smallest of the file's count, the event's slots and the list's real length without slot
    // 0, so a count that disagrees with the list cannot index past it.
    const int count = std::min<int>({record.CdnCount, kConditionSlots, static_cast<int>(record.Cdns.size()) - 1});
    event.ConditionCount = static_cast<uint8_t>(count);
    // Id of the last condition with a nonzero Link. Those with Link 0 after it join its group: ids
    // 1, 2, 3 with links 1, 0, 0 all get GroupId 1. Before the first linked condition it is 0.
    uint8_t linkMemory = 0;
    for (int i = 1; i <= count; ++i) {
      const TCdnData& r = record.Cdns[static_cast<size_t>(i)];
      auto condition = std::make_unique<TCondition>();
      TCondition& c = *condition;
      event.Conditions[static_cast<size_t>(i)] = std::move(condition);
      c.Id = r.Id;
      if (TranslateCondition(r, c, marks)) c.GroupId = r.Id;
      if (r.Link == 0) {
        c.GroupId = linkMemory;
        c.Link = 0;
      } else {
        c.Link = r.Link;
        linkMemory = r.Id;
      }
      const int results = std::min<int>({r.ResultCount, kConditionSlots, static_cast<int>(r.Results.size()) - 1});
      c.ResultCount = static_cast<uint8_t>(results);
      for (int k = 1; k <= results; ++k) {
        const TResultData& rr = r.Results[static_cast<size_t>(k)];
        auto result = std::make_unique<TResult>();
        result->Link = rr.Link;
        result->Id = rr.Id;
        TResult& out = *result;
        c.Results[static_cast<size_t>(k)] = std::move(result);
        // The result is already in its slot, so one that no row selects still keeps its place, id
        // and link.
        TranslateResult(rr, out, marks);
      }
    }
    return true;
  } catch (const TooWide&) {
    return false;
  }
}

bool ConvertNpcData(TWy_Npc& record, TRole& role) {
  try {
    role.Number = static_cast<uint8_t>(record.Index);
    role.Id = static_cast<uint16_t>(Word(record.NpcId));
    role.EventCount = std::min<uint8_t>(record.EventCount, kHolderEvents);
    for (int i = 1; i <= role.EventCount; ++i)
      role.EventNo[static_cast<size_t>(i)] = record.EventIndex[static_cast<size_t>(i)];
    role.ItemShown = record.ItemShown;
    role.ItemId = record.ItemId;
    static constexpr uint8_t kMoveKinds[] = {1, 4, 3, 5, 6};
    role.MoveKind = record.MoveKind >= 1 && record.MoveKind <= 5 ? kMoveKinds[record.MoveKind - 1] : 1;
    // Move kinds 4 and 6 keep a value per point; the others take over just the first point's
    // value, which is 0 when the record has no points.
    const bool valued = role.MoveKind == 4 || role.MoveKind == 6;
    role.PointCount = std::min<uint8_t>(record.PointCount, kPathSlots);
    role.Path[0] = {record.X, record.Y};
    for (int i = 1; i <= role.PointCount; ++i) {
      const TEveNpcPoint& p = record.Points[static_cast<size_t>(i)];
      role.Path[static_cast<size_t>(i)] = {p.X, p.Y};
      if (valued) role.PointValue[static_cast<size_t>(i)] = p.Value;
    }
    if (!valued) role.FirstPointValue = Word(record.Points[1].Value);
    if (role.MoveKind == 3) {
      // The two points are corner offsets from the NPC and become an absolute corner and a size:
      // at (100, 200), offsets (-20, -10) and (40, 30) give Path[0] (80, 190) and Path[1] (60,
      // 40). This has to follow the copy loop, whose path entries it replaces.
      const TEveNpcPoint& a = record.Points[1];
      const TEveNpcPoint& b = record.Points[2];
      role.PointCount = 0;
      role.Path[0] = {record.X + a.X, record.Y + a.Y};
      role.Path[1] = {std::abs(a.X - b.X), std::abs(a.Y - b.Y)};
    }
    role.Mode = record.Mode == 1 ? 3 : record.Mode == 2 ? 2 : 1;
    if (record.Speed < 1 || record.Speed > 10) record.Speed = 2;
    role.Speed = role.FollowSpeed = record.Speed;
    static constexpr uint8_t kFacings[] = {0, 7, 6, 5, 4, 3, 2, 1};
    // The numbers run the other way round: 1 becomes 0, 2 becomes 7 and 8 becomes 1. Anything
    // outside 1 to 8 gives 0.
    role.Facing = record.Facing >= 1 && record.Facing <= 8 ? kFacings[record.Facing - 1] : 0;
    role.HomeX = record.X;
    role.HomeY = record.Y;
    // The block starts 20 pixels left of and 80 above the NPC, held at 0 near the edge. X 110 and
    // Y 200 leave 90 and 120, so BlockLeft is ceil(4.5) = 5 and BlockTop 6; BlockX and BlockY are
    // one more.
    const TPoint cell = PointToCell({std::max(0, record.X - 20), std::max(0, record.Y - 80)}, 20, 20, {0, 0});
    role.BlockX = cell.X + 1;
    role.BlockY = cell.Y + 1;
    role.BlockLeft = cell.X;
    role.BlockTop = cell.Y;
    role.BlockWidth = 3;
    role.BlockHeight = 4;
    if (record.Flags & 1)
      role.StateB = 1;
    else
      role.StateA = 1;
    if (record.Flags & 2) role.FlagC = 1;
    role.ZoneA.fill(0);
    role.ZoneB.fill(0);
    if (role.MoveKind == 5 || role.MoveKind == 6) {
      role.AreaHalfWidth = Word(record.ParamA);
      role.AreaHalfHeight = Word(record.ParamB);
    }
    role.NumberListCount = 0;
    auto append = [&role](int first, int last) {
      // Appends at the running count, so with both flags set the list holds 1 to 51 in slots 0 to
      // 50.
      for (int n = first; n <= last; ++n) role.NumberList[role.NumberListCount++] = static_cast<uint8_t>(n);
    };
    if (record.ListFlags & 1) append(1, 16);
    if (record.ListFlags & 2) append(17, 51);
    role.AuxCount = record.AuxCount;
    for (int i = 1; i <= kHolderEvents; ++i)
      if (record.AuxIndex[static_cast<size_t>(i)] != 0)
        role.AuxList[static_cast<size_t>(i)] = record.AuxIndex[static_cast<size_t>(i)];
    role.RouteCount = record.RouteCount;
    // Copies the routes whose in-use byte is set. The loop starts at 1, so a route in slot 0 is
    // not carried over.
    if (role.RouteCount != 0)
      for (int k = 1; k <= kRouteSlots; ++k)
        if (record.Routes[static_cast<size_t>(k)][1] != 0)
          role.Routes[static_cast<size_t>(k)] = record.Routes[static_cast<size_t>(k)];
    role.Value1 = record.Value1;
    role.Value2 = record.Value2;
    role.Value3 = record.Value3;
    role.Extra = record.Extra;
    return true;
  } catch (const TooWide&) {
    return false;
  }
}

bool ConvertDoor(const TWY_Door& record, TDoor& door) {
  try {
    ConvertZone(record, record.X2, record.Y2, door);
    door.LightKind = record.LightKind == 2 ? 2 : record.LightKind == 3 ? 1 : 0;
    // The light's offset in pixels is added to the door's left edge: X 3 and LightX 15 give 40 +
    // 15 = 55.
    door.LightX = Word(int64_t{record.LightX} + (int64_t{record.X} - 1) * 20);
    door.LightY = Word(int64_t{record.LightY} + (int64_t{record.Y} - 1) * 20);
    door.Extra = record.Extra;
    door.DoorValue = record.DoorValue;
    return true;
  } catch (const TooWide&) {
    return false;
  }
}

bool ConvertMine(const TWY_Mine& record, TMine& mine) {
  ConvertZone(record, record.X2, record.Y2, mine);
  mine.MineKind = static_cast<uint8_t>(record.MineKind - 1);
  mine.MineValue = record.MineValue;
  return true;
}

void ConvertInteract(const TInteract& record, TSurface& surface) {
  surface.Number = record.Index;
  surface.SurfaceKind = record.SurfaceKind == 2 ? 1 : record.SurfaceKind == 3 ? 3 : 0;
  surface.SurfaceValue = static_cast<int16_t>(record.SurfaceValue);
  surface.LineCount = std::min<uint8_t>(record.LineCount, kHolderEvents);
  for (int k = 1; k <= surface.LineCount; ++k) {
    const TInteractLine& in = record.Lines[static_cast<size_t>(k)];
    TSurfaceLine& line = surface.Lines[static_cast<size_t>(k)];
    line.Id = static_cast<int16_t>(in.LineId);
    line.Source = in.LineSource;
    line.Kind = in.LineKind >= 1 && in.LineKind <= 4 ? in.LineKind : 0;
    line.Present = 1;
    if (line.Kind == 3) {
      // 0 stands for no such line yet, which works because k starts at 1. Line kinds 1, 3, 3 give
      // FirstListLine 2 and ListLineCount 2.
      if (surface.FirstListLine == 0) surface.FirstListLine = static_cast<uint8_t>(k);
      ++surface.ListLineCount;
    }
  }
}

void ConvertBattle(const TBattle& record, TFight& fight) {
  // The position, event lists and Stored fields of the record are not handed on.
  fight.Number = record.Index;
  fight.FightKind = record.FightKind;
  fight.FightValue = record.FightValue;
}

}  // namespace events
