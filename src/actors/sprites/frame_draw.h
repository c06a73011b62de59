#pragma once
// The rendering of a set's current frame for one person, inline: RenderFrame
// wraps it, and a figure's draw takes it in place, so that the draw it follows
// hands over its values in registers instead of through a call.
#include "actors/sprites/frame_render.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "actors/sprite_world.h"
#include "actors/sprites/figure_cache.h"
#include "actors/sprites/sprite_palette.h"
#include "actors/sprites/steady_world.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/vehicles.h"
#include "media/raster/blits.h"
#include "media/raster/stretch_blits.h"
#include "seams/player_mounts.h"

namespace actors::frame_draw {

namespace {

bool FrameRenderIn(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
bool FrameRenderBetween(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }
bool FrameRenderIsPlayer(const TSpritePerson& p) { return p.Kind == 1 || p.Kind == 2; }
bool IsSkippedShape(int32_t shapeId) { return FrameRenderBetween(shapeId, 9071, 9074); }

// Out of line, so that To32 inlines into every placement.
[[noreturn, gnu::cold, gnu::noinline]] void PositionOutOfRange(int64_t v) {
  throw RangeFault("sprite frame position " + std::to_string(v) + " out of range");
}

int32_t To32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) PositionOutOfRange(v);
  return static_cast<int32_t>(v);
}

// For the figure cache's notes, where a value past the range only widens a rectangle.
int32_t Clamped32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint8_t FrameRenderRecByte(std::span<const uint8_t> r, std::size_t at) { return at < r.size() ? r[at] : 0; }
uint16_t RecWord(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}
constexpr std::size_t kFrameRenderNpcKind = 11, kNpcShape = 14, kNpcBody = 35, kNpcLayout = 56, kNpcClass = 81,
                      kNpcRaise = 93;

// The world seen by one rendering: its steady answers read, the rest asked.
struct TView {
  TSpriteWorld& World = SpriteWorld();
  TSpritePerson* Local = steady::LocalPlayer();
  bool LocalFight() const { return Local && Local->FightState != 0; }
};

// Room for a value made on a rare path only, so that a draw does not clear
// it every time.
template <typename T>
union TRare {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  TRare() {}
  T Value;
};

// The set's current frame as the rendering found it. Read in place, since
// copying it on every draw costs more than the rare partner look-up that
// could replace it, which keeps it first.
struct TDrawnFrame {
  explicit TDrawnFrame(Trole_show& set) : Set(set), Frame(&set.Current()) {}
  Trole_show& Set;
  const TSpriteFrameRef* Frame;
  TRare<TSpriteFrameRef> Kept;
  void KeepBefore(const Trole_show& lookedUp) {
    if (&lookedUp != &Set || Frame == &Kept.Value) return;
    Frame = std::construct_at(&Kept.Value, *Frame);
  }
};

// The person's rare looks as a render reads them: the plain render, which
// a figure takes only when all of them are 0 (PlainLooks), never asks them.
template <bool Plain>
[[gnu::always_inline]] inline uint8_t Rare(uint8_t v) {
  return Plain ? 0 : v;
}

// ---- Step 2: the base point

// A point of the placement, wide enough for any sum of the 32-bit fields.
struct TAt {
  int64_t X = 0, Y = 0;
};

// Only a seated person: out of line, like the rest of the rare steps, so
// that a common draw keeps its values in registers.
[[gnu::noinline]] TAt SeatPoint(TView v, const TSpritePerson& p, TAt at) {
  const uint8_t kind = p.Vehicle->VehicleKind;
  const TSpritePerson* base = nullptr;
  if (p.Seat == 1) {
    base = &p;
  } else if (p.Seat >= 2 && p.Seat <= 4) {
    const int32_t owner = p.Vehicle->VehicleOwnerId;
    base = (v.Local && owner == v.Local->Id) ? v.Local : v.World.PlayerById(owner);
  }
  if (base) {
    const TPoint ride = base::GetRideOffset(p.BodyKind, p.ActionRow, p.Seat, kind, base->ScreenX, base->ScreenY);
    at = {ride.X, ride.Y};
  }
  if ((kind == 2 || kind == 4 || kind == 5) && (p.Vehicle->FrameNo == 0 || p.Vehicle->FrameNo == 3)) at.Y -= 2;
  return at;
}

// The lift of a rider on a partner by the partner's frame. The look-up of
// the partner's frame may be on the drawn set: its frame is kept first.
[[gnu::noinline]] TAt RiderPoint(TView v, TSpritePerson& p, TAt at, TDrawnFrame& drawn) {
  TSpritePerson* owner = (v.Local && v.Local->Id == p.Id) ? v.Local : v.World.PlayerById(p.Id);
  TSpritePerson* partner = owner ? owner->Partner : nullptr;
  if (!partner) return at;
  int64_t& x = at.X;
  int64_t& y = at.Y;
  const std::span<const uint8_t> rec = v.World.NpcRecord(partner->Id);
  const int32_t digit = RecWord(rec, kNpcClass) / 1000;
  const bool bodySet = digit == 4 || digit == 5;
  seams::PlayerMounts& mounts = base::Service<seams::PlayerMounts>();
  const int32_t mountType = mounts.FigureOf(partner->Id);
  Trole_show* set = nullptr;
  if (bodySet) {
    set = v.World.SetNamed(digit == 4 ? "004" : "005");
  } else {
    const int32_t shape = RecWord(rec, kNpcShape);
    set = v.World.SelectRoleShow(shape);
    if (!set) set = v.World.SetNamed("001");
    if (set) {
      drawn.KeepBefore(*set);
      set->LoadFrameInfo(shape, mounts.IsFrameZeroType(mountType) ? 0 : partner->FrameNo, partner->ActionRow);
    }
  }
  if (set) {
    const int64_t h = set->Current().FrameHeader.CanvasHeight, iy = set->ImageY;
    const uint8_t layout = FrameRenderRecByte(rec, kNpcLayout), raise = FrameRenderRecByte(rec, kNpcRaise);
    if (layout == 0 && bodySet) {
      y = y - h + iy + 32 + 30;
    } else if (layout == 0 && raise <= 1) {
      y = y - h + iy + 32 + 30 + (raise == 1 ? 68 : 0);
    } else if (layout == 1 && bodySet) {
      y = y - h + iy + 32 + 30;
    } else if (layout == 1 && raise == 0) {
      y = y - 2 * (h - iy - 32) + 30;
    } else if (layout == 1 && raise == 1) {
      y = y - 2 * (h - iy - 100) + 30 + 100;
    }
  }
  const TPoint first =
      mounts.RiderOffset(owner->BodyKind, owner->ActionRow, partner->RidePartner == 2 ? partner->LookNo : mountType);
  x += first.X, y += first.Y;
  if (partner->ActionRow < 8) {
    const TPoint second = mounts.MoveOffset(owner->BodyKind, owner->ActionRow, mountType);
    x += second.X, y += second.Y;
  }
  return at;
}

// A rider on a partner is lifted by the partner's frame. The person's own
// fields are asked first: most figures ride nothing, and need no more.
template <bool Plain>
TAt PartnerPoint(const TView& v, TSpritePerson& p, TAt at, TDrawnFrame& drawn) {
  if (Rare<Plain>(p.RidePartner) != 1 || p.Swimming != 0 || v.World.ListedScene(false, false) ||
      p.ActionBase(p.ActionRow) == 66 || (p.Terrain == 8 && p.VehicleState == 0)) {
    return at;
  }
  return RiderPoint(v, p, at, drawn);
}

[[gnu::noinline]] TAt FishingPoint(const Trole_show& set, const TSpritePerson& p, TAt at) {
  static constexpr int8_t kX[5][9] = {{0, -14, 12, 12, 16, 40, -22, -15, -14},
                                      {0, -14, 12, 12, 24, 28, -22, -15, -14},
                                      {0, -16, 12, 12, 17, 20, -16, -19, -18},
                                      {0, -12, 12, 12, 28, 25, -28, -17, -16},
                                      {0, -18, 12, 18, 18, 18, -20, -18, -17}};
  static constexpr int8_t kY[5][9] = {{0, 60, 60, 60, 66, 66, 65, 60, 60},
                                      {0, 60, 60, 60, 66, 60, 65, 60, 60},
                                      {0, 60, 60, 60, 60, 60, 60, 60, 60},
                                      {0, 60, 60, 60, 60, 64, 60, 60, 60},
                                      {0, 60, 60, 60, 62, 65, 60, 60, 60}};
  if (set.Name() != "009" || p.BodyKind > 4 || !FrameRenderBetween(p.ActionRow, 45, 53)) return at;
  at.X += kX[p.BodyKind][p.ActionRow - 45];
  at.Y += kY[p.BodyKind][p.ActionRow - 45];
  return at;
}

template <bool Plain>
TAt BasePoint(const TView& v, TDrawnFrame& drawn, TSpritePerson& p) {
  TAt at;
  if (Rare<Plain>(p.FightPlateOn) == 0) {
    at = {int64_t{p.ScreenX} + p.DrawOffsetX, int64_t{p.ScreenY} + p.DrawOffsetY};
  } else {
    at = {int64_t{p.ScreenX} + p.FightPlateX, int64_t{p.ScreenY} - p.FightPlate};
    if (v.World.FightPresentation()) at.X += p.DrawOffsetX, at.Y += p.DrawOffsetY;
  }
  if (p.VehicleState == 2 && p.Vehicle) at = SeatPoint(v, p, at);
  at = PartnerPoint<Plain>(v, p, at, drawn);
  // The fishing byte first: the set's name is asked of fishers only.
  if (Rare<Plain>(p.Fishing) != 0) at = FishingPoint(drawn.Set, p, at);
  return at;
}

// ---- Step 3: the scale

bool SetByDrawMode(TSpriteScale& s, uint8_t mode, bool player) {
  struct TEntry {
    int64_t Num, Den;
  };
  static constexpr TEntry kPlayer[8] = {{0, 0}, {15, 10}, {50, 100}, {40, 100}, {20, 10}, {20, 100}, {0, 0}, {80, 100}};
  static constexpr TEntry kOther[8] = {{0, 0}, {15, 10}, {50, 100}, {40, 100}, {0, 0}, {20, 100}, {30, 100}, {80, 100}};
  if (mode > 7) return false;
  const TEntry e = player ? kPlayer[mode] : kOther[mode];
  if (e.Den == 0) return false;
  s.Snum = e.Num, s.Sden = e.Den;
  return true;
}

// Inlined: a call would save and restore five registers on every draw.
[[gnu::always_inline]] inline TSpriteScale ScaleFor(const TView& v, TSpritePerson& p, uint8_t sceneFlag) {
  TSpriteScale s;
  if (v.Local && v.Local->MoveOn == 0 && p.Terrain != 2) s.Snum = 5;
  if (p.Id == 38021 && p.ScaleMark == 172) s.Snum = p.DrawScale, s.Sden = 10;
  const steady::TScaleAnswers asked = steady::ScaleAnswers();
  const bool busy = asked.Busy;
  if (v.LocalFight() || busy || asked.Still) {
    s = {p.DrawScale, 10, p.DrawScaleY, 10};
  }
  bool set = false;
  if (FrameRenderIsPlayer(p)) {
    set = SetByDrawMode(s, p.DrawMode, true);
  } else if (const std::span<const uint8_t> rec = v.World.NpcRecord(p.Id); !rec.empty()) {
    const uint8_t layout = FrameRenderRecByte(rec, kNpcLayout);
    if (layout == 0) set = SetByDrawMode(s, p.DrawMode, false);
    if (layout == 1) s.Snum = 20, s.Sden = 10, set = true;
  }
  if (set) s.Vnum = p.DrawScaleY, s.Vden = 10;
  if (asked.ListedAnyState && !busy && !v.World.EventDisplayFlag()) {
    if (v.Local && v.Local->IsSwimming()) {
      if (!(v.World.FightFieldExists() && v.World.FightCameraFlag()) && !p.IsFighter()) {
        s = {p.DrawScale, 100, p.DrawScaleY, 10};
      }
    } else if (!v.LocalFight()) {
      s.Snum = 100, s.Sden = 100;
    } else if (s.Sden == 10) {
      // Tenths become hundredths; a scale already in hundredths stays as it is.
      s.Snum = base::CheckedMul<int64_t>(s.Snum, 10), s.Sden = 100;
    }
  }
  if (sceneFlag == 0) {
    p.DrawMode = 0;
    p.ShadowOn = 0;
    s = {};
  }
  return s;
}

// The scale of a frame's own sizes and offsets (each under 2^17). Sden is
// always 10 or 100 and Vden 10, so at unit scale no such product can
// overflow and each value is its own scaling: a draw at the usual scale
// skips the products, which run out of line and are handed the scale as
// its four numbers, so that a draw keeps the scale out of memory.
[[gnu::noinline]] int64_t ScaledX(int64_t v, int64_t snum, int64_t sden) {
  return TSpriteScale{snum, sden, 10, 10}.X(v);
}
[[gnu::noinline]] int64_t ScaledXY(int64_t v, int64_t snum, int64_t sden, int64_t vnum, int64_t vden) {
  return TSpriteScale{snum, sden, vnum, vden}.XY(v);
}
struct TFrameScale {
  explicit TFrameScale(const TSpriteScale& s)
      : S(s), Unit(s.Snum == s.Sden && s.Vnum == s.Vden && s.Sden != 0 && s.Vden != 0) {}
  [[gnu::always_inline]] int64_t X(int64_t v) const { return Unit ? v : ScaledX(v, S.Snum, S.Sden); }
  [[gnu::always_inline]] int64_t XY(int64_t v) const { return Unit ? v : ScaledXY(v, S.Snum, S.Sden, S.Vnum, S.Vden); }
  TSpriteScale S;
  bool Unit;
};

// ---- Step 4: height by set

void LiftByDrawMode(int64_t& y, uint8_t drawMode, bool mode7) {
  y += 68;
  if (drawMode == 1) y += 32;
  if (drawMode == 2) y -= 32;
  if (mode7 && drawMode == 7) y -= 14;
}

bool RobotItemDrops(TSpriteWorld& w, const TSpritePerson& p) {
  const std::span<const uint8_t> item = w.ItemRecord(p.ExtraEquip[12].ItemId);
  return p.ExtraEquip[12].ItemId != 0 && !item.empty() && w.RobotByte43(RecWord(item, 22)) == 0;
}

enum TLiftFamily : uint8_t { kLiftNone, kLift001, kLift002, kLift009, kLiftWide, kLift006 };

uint8_t LiftFamilyOf(std::string_view name) {
  if (FrameRenderIn(name, {"001", "001_1", "001_01", "001_a01", "001_b01"})) return kLift001;
  if (FrameRenderIn(name, {"002", "002_a01"})) return kLift002;
  if (name == "009") return kLift009;
  if (FrameRenderIn(name, {"001w", "003w", "004w", "005w", "005w_01", "004w1", "005w1", "004w1_a01", "005w1_a01",
                           "004w1_b01", "005w1_b01", "003bk", "003sh", "003w2"})) {
    return kLiftWide;
  }
  if (FrameRenderIn(name, {"006", "006_a01"})) return kLift006;
  return kLiftNone;
}

// y lifted for the set's family; nothing when the frame must not be drawn.
[[gnu::noinline]] std::optional<int64_t> LiftByFamily(TView v, uint8_t family, int32_t shapeId, const TSpritePerson& p,
                                                      int64_t snum, int64_t y) {
  TSpriteWorld& w = v.World;
  const uint8_t dm = p.DrawMode;
  if (family == kLift001) {
    const std::span<const uint8_t> rec = w.NpcRecord(FrameRenderIsPlayer(p) && p.ShapeId != 0 ? p.ShapeId : p.Id);
    if (FrameRenderRecByte(rec, kNpcRaise) == 1) {
      y += 68;
      const uint8_t layout = FrameRenderRecByte(rec, kNpcLayout);
      if (layout == 0 && dm == 1) y += 32;
      if (layout == 0 && dm == 2) y -= 32;
      if (layout == 1) y += 32;
    }
  } else if (family == kLift002) {
    LiftByDrawMode(y, dm, false);
    const std::span<const uint8_t> rec = w.NpcRecord(p.Id);
    bool drop;
    if (FrameRenderIsPlayer(p)) {
      drop = RobotItemDrops(w, p);
    } else if ((p.Kind == 4 || p.Kind == 14 || p.Kind == 24) && (FrameRenderRecByte(rec, kFrameRenderNpcKind) == 2 ||
                                                                 FrameRenderRecByte(rec, kFrameRenderNpcKind) == 4)) {
      drop = RobotItemDrops(w, p);
    } else {
      const bool kind11Or2000 = !rec.empty() && (FrameRenderRecByte(rec, kFrameRenderNpcKind) == 11 ||
                                                 FrameRenderBetween(RecWord(rec, kNpcShape), 2000, 2999));
      drop = kind11Or2000 && FrameRenderRecByte(rec, kNpcRaise) == 0;
    }
    if (drop) y -= 68;
    if (p.IsFighter() && !FrameRenderIsPlayer(p) && FrameRenderRecByte(rec, kNpcLayout) == 1 &&
        FrameRenderRecByte(rec, kNpcRaise) == 1)
      y += 64;
  } else if (family == kLift009 && shapeId == 9058) {
    LiftByDrawMode(y, dm, false);
  } else if (family == kLiftWide) {
    LiftByDrawMode(y, dm, true);
    if (w.ListedScene(false, true) && snum == 80) y -= 13;
  } else if (family == kLift006) {
    static constexpr uint8_t kLift[19] = {0, 68, 68, 68, 68, 68, 0, 68, 0, 0, 68, 68, 68, 0, 0, 68, 0, 0, 68};
    if (p.VehicleKind > 18) return std::nullopt;
    y += kLift[p.VehicleKind];
  }
  return y;
}

// False when the frame must not be drawn at all. Most sets lift nothing.
bool LiftBySet(const TView& v, Trole_show& set, int32_t shapeId, const TSpritePerson& p, const TSpriteScale& s,
               int64_t& y) {
  const uint8_t family = set.AboutName(TSetNameQuestion::Lift, LiftFamilyOf);
  if (family == kLiftNone) return true;
  const std::optional<int64_t> lifted = LiftByFamily(v, family, shapeId, p, s.Snum, y);
  if (!lifted) return false;
  y = *lifted;
  return true;
}

// ---- Step 6: the pointer test and the figure groups

struct TGroup {
  std::initializer_list<std::string_view> Members;
  std::string_view Leader;
  bool MarkAll;
};

const TGroup kGroups[] = {
    {{"001", "001w"}, "001", false},
    {{"002"}, "002", false},
    {{"003", "003w2", "003sh", "003bk", "003h", "003w", "003a"}, "002", true},
    {{"004", "004h", "004c", "004e", "004s", "004w", "004a"}, "004", true},
    {{"005", "005h", "005c", "005e", "005s", "005w", "005w_01", "005a"}, "005", true},
};

const TGroup* GroupOf(Trole_show& set) {
  // 0 for none, else the group's place counted from 1.
  const uint8_t at = set.AboutName(TSetNameQuestion::Group, [](std::string_view name) -> uint8_t {
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
      if (FrameRenderIn(name, kGroups[g].Members)) return static_cast<uint8_t>(g + 1);
    }
    return 0;
  });
  static const TGroup* const kByPlace[] = {nullptr, &kGroups[0], &kGroups[1], &kGroups[2], &kGroups[3], &kGroups[4]};
  static_assert(std::size(kByPlace) == std::size(kGroups) + 1);
  static_assert(std::size(kGroups) <= TSteadyWorld::kGroups);
  return kByPlace[at];
}

void MarkSets(TSpriteWorld& w, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    if (Trole_show* other = w.SetNamed(n)) other->FigureHit = 1;
  }
}

// left, top: the frame's canvas corner.
template <bool Plain>
[[gnu::always_inline]] inline uint8_t PointerTest(const TView& v, Trole_show& set, const JmaFrameHeader& fh,
                                                  std::span<const uint8_t> pixels, int32_t shapeId,
                                                  const TSpritePerson& p, const TSpriteScale& s, int64_t left,
                                                  int64_t top, const Trole_show*& leaderRead) {
  TSpriteWorld& w = v.World;
  const int64_t width = fh.Width, height = fh.Height;
  const TPoint ptr = Rare<Plain>(p.SideWindow) ? w.SidePointer() : steady::MainPointer();
  bool hit = false;
  if (left < ptr.X && ptr.X < left + s.X(width) && top < ptr.Y && ptr.Y < top + s.XY(height)) {
    const int64_t col = (ptr.X - left) * s.Sden / s.Snum;
    const int64_t row = ((ptr.Y - top) * s.Sden / s.Snum) * s.Vden / s.Vnum;
    if (col < width && row < height) hit = pixels[row * FrameStride(width) + col] != 0;
  }
  const TGroup* group = GroupOf(set);
  if (hit) {
    set.LayerHit = set.FigureHit = 1;
    if (group && group->MarkAll) MarkSets(w, group->Members);
    if (!FrameRenderIsPlayer(p)) {
      const uint8_t body = FrameRenderRecByte(w.NpcRecord(p.Id), kNpcBody);
      if (body == 3 && FrameRenderIn(set.Name(), {"004w", "001", "001w"})) MarkSets(w, {"001", "004w", "001w"});
      if (body == 4 && FrameRenderIn(set.Name(), {"005w", "005w_01", "001", "001w"})) {
        MarkSets(w, {"001", "005w", "005w_01", "001w"});
      }
    }
  } else {
    set.LayerHit = set.FigureHit = 0;
    const Trole_show* leader =
        group ? steady::GroupLeader(static_cast<std::size_t>(group - kGroups), group->Leader) : nullptr;
    if (leader) set.FigureHit = leader->FigureHit;
    leaderRead = leader;
  }
  if (shapeId == 9058) {
    const uint8_t level = w.DataLevel();
    if ((level == 1 && set.Name() == "009_01") || level == 2 || level == 3) {
      hit = false;
      set.LayerHit = set.FigureHit = 0;
    }
  }
  return hit ? 1 : 0;
}

// ---- Steps 8 to 12: placement, pixels and passes

struct TPicture {
  const uint8_t* Pixels;
  int32_t Stride, Width, Height;
};

struct TBlitter {
  const TPicture& Pic;
  const TColourTable& Table;
  // The blit clips copies of the rectangles, made only for a target with pixels.
  [[gnu::always_inline]] void operator()(const TSpriteTarget& t, const TRect& dstRect, const TRect& srcRect,
                                         uint8_t mode, uint32_t colour) const {
    if (!t.Pixels) return;
    TRect dst = dstRect, src = srcRect;
    // The renderer always blends in the RGB565 channel layout.
    media::StretchBlitIndexed8(t.Width, t.Height, t.Pixels, Pic.Pixels, Table.data(), t.Pitch, Pic.Stride, dst, src,
                               mode, colour, true);
  }
};

// MakeARGB(alpha, 255, 255, 255), worked out here where it inlines.
uint32_t White(uint8_t alpha) { return uint32_t{alpha} << 24 | 0xFFFFFFu; }

// The rows reversed for a vertical flip, then each stored row reversed whole
// for a mirror, its padding bytes with it: a mirrored picture starts with the
// padding and loses as many columns at its end. Out of line, and asked only
// of a flipped figure: the common draw keeps its values in registers.
[[gnu::noinline]] const uint8_t* Flipped(Trole_show& set, std::span<const uint8_t> pixels, const TSpritePerson& p,
                                         int64_t stride, int64_t height) {
  std::vector<uint8_t>& work = set.WorkStream;
  work.resize(pixels.size());
  for (int64_t r = 0; r < height; ++r) {
    const int64_t from = p.FlipVertical ? height - 1 - r : r;
    std::copy_n(pixels.data() + from * stride, stride, work.data() + r * stride);
    if (p.MirrorHorizontal) std::reverse(work.data() + r * stride, work.data() + (r + 1) * stride);
  }
  return work.data();
}

void DrawStrips(const TBlitter& blit, const TSpriteTarget& target, const TSpritePerson& p, const TSpriteScale& s,
                int64_t X, int64_t Y, int64_t w, int64_t h, uint8_t mode, uint32_t colour) {
  const int64_t n = p.StripCount, o = p.StripOffset, d = p.StripDirection;
  if (n == 0 || p.StripStyle > 1) return;
  const bool vertical = FrameRenderBetween(d, 89, 103);
  if (!vertical && !FrameRenderBetween(d, 104, 111)) return;
  const int64_t size = (vertical ? w : h) / (n + 1);
  for (int64_t j = 1; j <= n + 1; ++j) {
    const int64_t k = (j + 1) / 2;
    const bool odd = j % 2 == 1;
    const int64_t across = p.StripStyle == 0 ? (odd ? o : -o) : 0;
    const int64_t along = p.StripStyle == 1 ? (odd ? -(o * k / n) : o * k / n) : 0;
    TRect src, dst;
    if (vertical) {
      src = {To32((j - 1) * size), 0, To32(j * size), To32(h)};
      dst = {To32(X + (j - 1) * size + along), To32(Y + across), To32(X + j * size + s.Snum / s.Sden + along),
             To32(Y + across + s.XY(h))};
    } else {
      src = {0, To32((j - 1) * size), To32(w), To32(j * size)};
      dst = {To32(X + across), To32(Y + (j - 1) * size + along), To32(X + across + s.X(w)),
             To32(Y + j * size + (s.Snum / s.Sden) * s.Vnum / s.Vden + along)};
    }
    blit(target, dst, src, mode, colour);
  }
}

// RenderFrame's body; Plain: for a figure whose rare looks are all 0.
template <bool Plain = false>
[[gnu::always_inline]] inline uint8_t RenderFrameInline(Trole_show& set, int32_t shapeId, TSpritePerson* person,
                                                        uint8_t sceneFlag, uint8_t mode, uint8_t alpha,
                                                        uint32_t overlayColour, uint8_t blueBand, int32_t dx,
                                                        int32_t dy, const THashedColourKey* early) {
  const TSpriteFrameRef& current = set.Current();
  if (!current.Valid || current.IndexRow.NameLength == 0 || current.FrameHeader.Present == 0 || !person ||
      shapeId < 1000) {
    return 0;
  }
  TSpritePerson& p = *person;
  const TView v;
  TSpriteWorld& w = v.World;

  TDrawnFrame drawn(set);
  const TAt base = BasePoint<Plain>(v, drawn, p);
  const int64_t x = base.X;
  int64_t y = base.Y;
  const TSpriteFrameRef& f = *drawn.Frame;
  const TSpriteScale s = ScaleFor(v, p, sceneFlag);
  if (!LiftBySet(v, set, shapeId, p, s, y)) return 0;

  const JmaFrameHeader& fh = f.FrameHeader;
  std::span<const uint8_t> block = set.BlockOfRow(f.ShapeRow);
  // Worked out with the pixels' size, and kept for the blit.
  const uint64_t frameStride = FrameStride(fh.Width);
  std::span<const uint8_t> pixels = FramePixels(block, fh);
  std::span<const uint8_t> palette = PaletteOf(block);
  if (fh.Width > 65535 || fh.Height > 65000 || pixels.empty() || palette.empty()) {
    set.LogBadFrame("shape row " + std::to_string(f.ShapeRow) + " frame " + std::to_string(f.FrameIndex) +
                    ": pixels or palette outside the block");
    return 0;
  }
  TRare<THashedColourKey> own;
  if (!early || early->Key.ShapeRow != f.ShapeRow) {
    const TColourKey key{f.ShapeRow, PaletteDyeFor(set, shapeId, p, blueBand), steady::DisplayIs555()};
    early = std::construct_at(&own.Value, THashedColourKey{key, TColourTables::Hash(key)});
  }
  const THashedColourKey* key = early;
  // Read while the pointer test runs; a highlight below makes another key.
  const std::size_t likelyWay = set.ColourTables().PrefetchMatch(key->Hash);

  // Both under 2^16, checked above.
  const int64_t W = fh.CanvasWidth, H = fh.CanvasHeight, IX = fh.ImageX, IY = fh.ImageY;
  const int32_t width = static_cast<int32_t>(fh.Width), height = static_cast<int32_t>(fh.Height);
  // The canvas corner, for the pointer test and the placement alike.
  const TFrameScale fs(s);
  const int64_t left = x - fs.X(W / 2 - IX), top = y - fs.XY(H - IY - 32);
  const Trole_show* leaderRead = nullptr;
  uint8_t result = PointerTest<Plain>(v, set, fh, pixels, shapeId, p, s, left, top, leaderRead);
  if (TFigureDraw* figure = ActiveFigureDraw()) {
    const TRect tested{Clamped32(left), Clamped32(top), Clamped32(left + s.X(fh.Width)),
                       Clamped32(top + s.XY(fh.Height))};
    figure->Tested(set, tested, result != 0 || set.FigureHit != 0, leaderRead);
  }
  if (p.NpcKind == 23) {
    const TPoint ptr = steady::MainPointer();
    if (x - 10 < ptr.X && ptr.X < x + 10 && y - 10 < ptr.Y && ptr.Y < y + 10) result = 1;
    return result;
  }
  TRare<THashedColourKey> highlighted;
  if ((v.LocalFight() && (result || set.FigureHit)) || Rare<Plain>(p.FigureFlag)) {
    key = std::construct_at(&highlighted.Value, *key);
    highlighted.Value.Key.Dye.Steps |= TPaletteDye::kHighlight;
    highlighted.Value.Hash = TColourTables::Hash(highlighted.Value.Key);
  }
  int64_t X = x, Y = y;
  if (Rare<Plain>(p.FlipVertical)) {
    X = left;
    Y = y - fs.XY(H - 32) + fs.XY(H - IY - height);
  } else if (set.AnchorToCanvas == 1) {
    X = left;
    Y = top;
  }
  X += dx, Y += dy;
  const TRect dst{To32(X), To32(Y), To32(X + fs.X(width)), To32(Y + fs.XY(height))};
  const TRect src{0, 0, width, height};

  const bool windowFigure = sceneFlag == 0;
  const bool fighter = !Plain && p.IsFighter();
  const bool localFight = v.LocalFight();
  const uint32_t mainColour = White(alpha);
  TSpriteTarget main = steady::MainSurface();
  // A figure being drawn takes the layer's keyed blit when that is all the
  // layer puts on the screen; held, it needs no table.
  if (TFigureDraw* figure = ActiveFigureDraw()) {
    const bool pointed = result || set.FigureHit;
    const bool lit = pointed && p.SlotCode != -2 && !IsSkippedShape(shapeId) && !localFight;
    // A fighter's marks and lights are passes of their own over the layer.
    const bool fighterPass = fighter && ((Rare<Plain>(p.DisplayByte3) && p.GuardByte1() == 0 && p.GuardByte2() == 0) ||
                                         p.SilhouetteByte() || Rare<Plain>(p.DisplayByte1) ||
                                         (pointed && p.SlotCode != -2 && !IsSkippedShape(shapeId) &&
                                          (Rare<Plain>(p.DisplayByte2) || w.FightAwaitsCommand())));
    // The fight draws its fighters as window figures; only the role window's mark is a pass of its own.
    const bool fightFigure = fighter && localFight && !(Rare<Plain>(p.DisplayByte4) && w.RoleWindowShown());
    const bool plain = (!windowFigure || fightFigure) && mode == 1 && overlayColour == 0 && !fighterPass &&
                       !Rare<Plain>(p.DisplayByte5) && !Rare<Plain>(p.SideWindow) &&
                       !(Rare<Plain>(p.DisplayByte4) && Rare<Plain>(p.DisplayByte1) != 0) && !lit &&
                       !Rare<Plain>(p.FlipVertical) && !Rare<Plain>(p.MirrorHorizontal) &&
                       dst.Right - dst.Left == width && dst.Bottom - dst.Top == height;
    const TFigureTaken taken = figure->Take(set, f.ShapeRow, f.FrameIndex, fh, key->Key, dst, src, plain);
    if (taken.Take == TFigureTake::Skip) return result;
    if (taken.BlocksRead) {
      block = set.BlockOfRow(f.ShapeRow);
      pixels = FramePixels(block, fh);
      palette = PaletteOf(block);
      if (pixels.empty() || palette.empty()) {
        figure->Incomplete();
        return 0;
      }
    }
  }
  // Held by the set until its next Find; nothing below looks a table up.
  const TColourTable& table = set.ColourTables().Find(*key, palette, likelyWay);

  const int32_t stride = static_cast<int32_t>(frameStride);
  const uint8_t* const source = Rare<Plain>(p.FlipVertical) || Rare<Plain>(p.MirrorHorizontal)
                                    ? Flipped(set, pixels, p, stride, height)
                                    : pixels.data();
  const TPicture pic{source, stride, width, height};
  const TBlitter blit{pic, table};

  bool marked = false, markedWindow = false;
  if (Rare<Plain>(p.DisplayByte5)) {
    DrawStrips(blit, main, p, s, X, Y, width, height, mode, mainColour);
  } else {
    marked =
        fighter && ((Rare<Plain>(p.DisplayByte3) && p.GuardByte1() == 0 && p.GuardByte2() == 0) || p.SilhouetteByte());
    if (windowFigure && Rare<Plain>(p.DisplayByte4) && w.RoleWindowShown()) {
      marked = markedWindow = true;
      result = 1;
    }
    if (!Rare<Plain>(p.SideWindow) && !marked && !(Rare<Plain>(p.DisplayByte4) && Rare<Plain>(p.DisplayByte1) != 0))
      blit(main, dst, src, mode, mainColour);
  }
  if (overlayColour != 0) blit(main, dst, src, 4, overlayColour);
  const bool pointed = result || set.FigureHit;
  const bool highlightable = p.SlotCode != -2 && !IsSkippedShape(shapeId);
  const bool personHighlight = pointed && highlightable && (!localFight || markedWindow);
  if (!fighter && personHighlight && !Rare<Plain>(p.SideWindow)) blit(main, dst, src, 3, White(140));
  if (fighter) {
    if (marked) {
      blit(main, dst, src, 3, White(100));
    } else if (Rare<Plain>(p.DisplayByte1) ||
               (pointed && highlightable && (Rare<Plain>(p.DisplayByte2) || w.FightAwaitsCommand()))) {
      const bool blended = Rare<Plain>(p.DisplayByte4) && shapeId != 9071 && shapeId != 9072;
      blit(main, dst, src, blended ? 2 : 3, White(blended ? 170 : 140));
    }
  }
  if (Rare<Plain>(p.SideWindow) && windowFigure) {
    const TSpriteTarget side = w.SideSurface();
    blit(side, dst, src, mode, mainColour);
    if (!fighter && personHighlight) blit(side, dst, src, 3, White(140));
  }
  if (markedWindow) result = 0;
  return result;
}

}  // namespace

}  // namespace actors::frame_draw
