/*
 * Draws a person as a robot by painting shapes from the lowest layer to the topmost. DrawRobotForm
 * sends players and followers to DrawRobotParts, which layers their worn parts around the robot
 * body, and everyone else to DrawNpcRobot, which draws the record's robot with an optional weapon.
 * Both take the layer order from RobotLayerSlot, which picks a table by figure and action row.
 * DrawNpcRobot hands robots whose record has part shapes to DrawRobotShape. The person's
 * LookPattern is changed during the drawing and put back by TPatternKeeper.
 */
#include "actors/dress/robot_form.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string_view>

#include "actors/dress/look_pattern.h"
#include "actors/sprite_world.h"

namespace actors {
namespace {

// Positions 1..7 of each robot table (layer values).
constexpr uint8_t kRobotTables[kRobotTableCount][7] = {
    {16, 15, 13, 11, 12, 18, 14}, {13, 11, 12, 14, 18, 16, 15}, {14, 11, 12, 13, 18, 16, 15},
    {16, 15, 11, 12, 18, 13, 14}, {15, 13, 11, 12, 18, 16, 14}, {13, 11, 12, 14, 16, 18, 15},
    {14, 11, 12, 13, 16, 18, 15}, {15, 11, 12, 18, 13, 16, 14}, {16, 13, 11, 12, 14, 18, 15},
};
constexpr uint8_t kRobotBody = 18;

bool In(int32_t v, std::initializer_list<int32_t> values) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

// A read past the end gives 0, so an empty record acts like one whose fields are all zero.
uint16_t RobotFormWord(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}
int32_t RobotFormLong(std::span<const uint8_t> r, std::size_t at) {
  return static_cast<int32_t>(uint32_t{RobotFormWord(r, at)} | uint32_t{RobotFormWord(r, at + 2)} << 16);
}

constexpr std::size_t kRobotShape = 18, kPartK = 48, kPartL = 50, kOffsetN = 58, kOffsetO = 62, kOffsetJ = 66;
constexpr std::size_t kRobotFormNpcShape = 14, kNpcRobot = 120, kNpcRobotWeapon = 128;

int32_t RobotShapeOf(int32_t robotId) { return RobotFormWord(SpriteWorld().RobotRecord(robotId), kRobotShape); }
bool HasParts(int32_t robotId) {
  const std::span<const uint8_t> r = SpriteWorld().RobotRecord(robotId);
  return RobotFormWord(r, kPartK) != 0 || RobotFormWord(r, kPartL) != 0;
}

// Maps layer values 11 to 15 to their shape sets; the default serves value 16.
std::string_view PartSet(uint8_t v) {
  switch (v) {
    case 11:
      return "003a";
    case 12:
      return "003bd";
    case 13:
      return "003sh";
    case 14:
      return "003bk";
    case 15:
      return "003w";
    default:
      return "003w2";
  }
}

// The frame matters for row 20 alone: frame 4 uses table 4, its other frames table 0.
int32_t TableForPartFigure(int32_t row, uint8_t frame) {
  if (In(row, {0, 24, 40})) return 2;
  if (In(row, {1,  2,  6,  7,  9,  10, 14, 15, 17, 31, 34, 38, 39, 41, 47, 49,
               50, 54, 55, 57, 62, 63, 65, 71, 73, 74, 78, 79, 82, 86, 87})) {
    return 5;
  }
  if (In(row, {3,  4,  5,  11, 12, 13, 19, 20, 21, 26, 27, 29, 30, 35, 36, 37, 42, 43,
               45, 46, 51, 52, 53, 59, 60, 61, 67, 68, 69, 75, 76, 77, 83, 84, 85})) {
    return row == 20 && frame == 4 ? 4 : 0;
  }
  if (In(row, {8, 16, 32, 48, 56, 64, 72, 80, 81})) return 6;
  if (In(row, {28, 44})) return 7;
  if (In(row, {58, 66, 70})) return 8;
  return 1;  // 18, 22, 23, 25, 33, 88 and above
}

int32_t TableForOtherFigure(int32_t row) {
  if (In(row, {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80})) return 2;
  if (In(row, {3,  4,  5,  11, 12, 13, 19, 20, 21, 26, 27, 29, 30, 35, 36, 42, 43,
               45, 46, 51, 52, 53, 59, 60, 61, 67, 68, 69, 75, 76, 77, 83, 84, 85})) {
    return 0;
  }
  if (In(row, {28, 44})) return 3;
  return 1;
}

// Puts the look pattern back however the drawing ends.
class TPatternKeeper {
 public:
  // Holds a copy of the pattern but a reference to the person, who must outlive the keeper.
  explicit TPatternKeeper(TSpritePerson& p) : p_(p), saved_(p.LookPattern) {}
  ~TPatternKeeper() { p_.LookPattern = saved_; }
  TPatternKeeper(const TPatternKeeper&) = delete;
  TPatternKeeper& operator=(const TPatternKeeper&) = delete;
  void Restore() { p_.LookPattern = saved_; }

 private:
  TSpritePerson& p_;
  TLookPattern saved_;
};

}  // namespace

uint8_t RobotTableEntry(int32_t table, uint8_t position) {
  if (table < 0 || table >= kRobotTableCount || position < 1 || position > 7) return 0;
  return kRobotTables[table][position - 1];
}

// Figure 4000 yields 0 at every position, which makes DrawRobotParts stop at once and draw
// nothing, not even the body.
uint8_t RobotLayerSlot(const TSpritePerson& p, uint8_t position, int32_t figure) {
  if (figure == 4000) return 0;
  const int32_t table =
      figure >= 3100 && figure <= 3199 ? TableForPartFigure(p.ActionRow, p.FrameNo) : TableForOtherFigure(p.ActionRow);
  return RobotTableEntry(table, position);
}

void DrawRobotForm(TSpritePerson& p, const TLayerLook& look, const TDrawArgs& a) {
  TPatternKeeper keeper(p);
  // Digit 4 leaves a colour component alone, so a pattern full of 4 draws the shapes undyed.
  p.LookPattern.fill(4);
  TSpriteWorld& w = SpriteWorld();
  const TSpritePerson* local = w.LocalPlayer();
  if (w.DebugTintBox() && p.DrawMode == 0 && local && local->FightState != 0) p.DrawMode = 7;
  if (In(p.Kind, {1, 2, 4, 14, 24})) {
    DrawRobotParts(p, look, a);
    return;
  }
  const std::span<const uint8_t> rec = w.NpcRecord(p.Id);
  if (rec.empty()) return;
  const int32_t figureShape = RobotFormWord(rec, kRobotFormNpcShape);
  int32_t robotId = RobotFormWord(rec, kNpcRobot);
  keeper.Restore();  // NPC robots keep their dyes
  // The shape falls back in steps: the fighter's own robot, then the robot named in the NPC
  // record, then the NPC's own shape word. A fighter's robot replaces robotId even when it has no
  // shape of its own.
  int32_t shape = RobotShapeOf(robotId);
  if (p.IsFighter() && p.FighterRobotId() != 0) {
    robotId = p.FighterRobotId();
    if (const int32_t own = RobotShapeOf(robotId); own != 0) shape = own;
  }
  if (shape == 0) shape = figureShape;
  DrawNpcRobot(p, look, robotId, shape, a);
}

// Without a robot item in slot 12 nothing is drawn, whatever parts are worn.
void DrawRobotParts(TSpritePerson& p, const TLayerLook& look, const TDrawArgs& a) {
  const TLayerEquip& robot = look.Extra[12];
  if (robot.ItemId == 0) return;
  // The part in slot 6 decides the layer order through its figure for body kind 3; its look item
  // plays no role in that.
  const int32_t w = ItemLookOf(look.Extra[6].ItemId).FigureFor(3);
  // With figure 3150 in row 0, table 2 applies and is read from its end: 15, 16, 18, 13, 12, 11,
  // 14. Slots 5 and 6 are painted first, then the body over them, and slot 4 ends on top.
  for (uint8_t n = 7; n >= 1; --n) {
    const uint8_t v = RobotLayerSlot(p, n, w);
    if (v == 0) return;
    const int32_t slot = v == kRobotBody ? 12 : v - 10;
    const TLayerEquip& e = look.Extra[slot];
    if (e.ItemId == 0 && v != kRobotBody) continue;
    if (v == kRobotBody) {
      // The robot item's figure for body kind 1 serves as the robot id, whose record holds the
      // body shape.
      const int32_t shape = RobotShapeOf(ItemLookOf(robot.ItemId).FigureFor(1));
      DrawLayerShape(p, "002", shape, a);
      continue;
    }
    // The look item replaces the shape, but the offset below is still looked up with the worn item
    // itself.
    const int32_t f = ItemLookOf(e.LookId != 0 ? e.LookId : e.ItemId).FigureFor(3);
    // While a utensil is used the parts are left out, yet the body is still drawn. Figure 1000
    // marks a part that shows nothing.
    if (look.UsingUtensil || f == 1000) continue;
    const TPoint d = SpriteWorld().RobotPartOffset(robot.ItemId, e.ItemId, p.ActionRow, p.FrameNo);
    DrawLayerShape(p, PartSet(v), f, a, d.X, d.Y);
  }
}

void DrawNpcRobot(TSpritePerson& p, const TLayerLook& look, int32_t robotId, int32_t shape, const TDrawArgs& a) {
  TSpriteWorld& w = SpriteWorld();
  const std::span<const uint8_t> rec = w.NpcRecord(p.Id);
  if (rec.empty() || shape == 0) return;
  const int32_t weapon = RobotFormLong(rec, kNpcRobotWeapon);
  const bool shapeRobot = robotId != 0 && HasParts(robotId);
  // An unarmed robot needs no layer order and uses set "001"; the armed one below takes its body
  // from "002" unless the robot has part shapes.
  if (weapon == 0) {
    if (w.SelectRoleShowOf(shape, "001") == nullptr) return;
    if (shapeRobot) {
      DrawRobotShape(p, robotId, a);
    } else {
      DrawLayerShape(p, "001", shape, a);
    }
    return;
  }
  for (uint8_t n = 7; n >= 1; --n) {
    // Figure 0 selects the tables of TableForOtherFigure. Of the seven values only 18 and 15
    // matter here, the body and the weapon; the rest are passed over.
    const uint8_t v = RobotLayerSlot(p, n, 0);
    if (v == kRobotBody) {
      if (shapeRobot) {
        // Offsets out of range end the whole drawing, so a weapon in a higher layer is not painted
        // either.
        if (!DrawRobotShape(p, robotId, a)) return;
      } else {
        DrawLayerShape(p, "002", shape, a);
      }
    } else if (v == 15 && !look.UsingUtensil && weapon != 1000) {
      const int32_t f = ItemLookOf(weapon).FigureFor(3);
      // Without a robot id the offset is looked up for the robot that RobotOfShape gives for this
      // shape.
      const int32_t u = robotId != 0 ? robotId : w.RobotOfShape(shape);
      const TPoint d = w.RobotPartOffset(u, weapon, p.ActionRow, p.FrameNo);
      DrawLayerShape(p, "003w", f, a, d.X, d.Y);
    }
  }
}

// Paints the body and its two part shapes, with the parts shifted sideways by n or o and both
// moved vertically by the same amount.
bool DrawRobotShape(TSpritePerson& p, int32_t robotId, const TDrawArgs& a) {
  const std::span<const uint8_t> r = SpriteWorld().RobotRecord(robotId);
  const int32_t m = RobotFormWord(r, kRobotShape), k = RobotFormWord(r, kPartK), l = RobotFormWord(r, kPartL);
  const int32_t n = RobotFormLong(r, kOffsetN), o = RobotFormLong(r, kOffsetO), lift = RobotFormLong(r, kOffsetJ);
  // The vertical offset is stored as zero or negative, so j below lies in 0..255.
  if (n < 0 || n > 255 || o < 0 || o > 255 || lift < -255 || lift > 0) return false;
  // Rows above 15 draw nothing but return true, so DrawNpcRobot goes on to the weapon.
  if (p.ActionRow > 15) return true;
  const int32_t j = -lift;
  struct TPiece {
    int32_t Shape, Dx, Dy;
  };
  const TPiece body{m, 0, 0};
  TPiece order[3];
  // Rows 8 to 15 repeat the arrangement of 0 to 7. In row 0 with n 10, o 12 and lift -5 the body
  // comes first at (0, 0), then l at (12, 5), then k at (-10, 5) on top.
  switch (p.ActionRow % 8) {
    case 0:
      order[0] = body, order[1] = {l, o, j}, order[2] = {k, -n, j};
      break;
    case 1:
    case 2:
    case 5:
      order[0] = {l, o, j}, order[1] = body, order[2] = {k, -n, j};
      break;
    case 3:
      order[0] = {l, -o, j}, order[1] = body, order[2] = {k, n, j};
      break;
    case 4:
      order[0] = body, order[1] = {k, n, j}, order[2] = {l, -o, j};
      break;
    case 6:
      // In this row both parts shift to the same side, unlike in the others, where they lie on
      // opposite sides of the body.
      order[0] = {l, -o, j}, order[1] = body, order[2] = {k, -n, j};
      break;
    default:
      order[0] = {l, -o, j}, order[1] = body, order[2] = {k, n, j};
      break;
  }
  for (const TPiece& piece : order) DrawLayerShape(p, "001", piece.Shape, a, piece.Dx, piece.Dy);
  return true;
}

}  // namespace actors
