#include "actors/sprites/person_sprite.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include <emmintrin.h>

#include "actors/sprite_world.h"
#include "actors/sprites/figure_cache.h"
#include "actors/sprites/frame_draw.h"
#include "actors/sprites/frame_render.h"
#include "actors/sprites/person_dye.h"
#include "actors/sprites/steady_world.h"
#include "base/semantics.h"
#include "base/vehicles.h"
#include "platform/system/log.h"

namespace actors {
namespace {

bool PersonSpriteIn(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
bool PersonSpriteBetween(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool PersonSpriteIsPlayer(const TSpritePerson& p) { return p.Kind == 1 || p.Kind == 2; }

uint8_t PersonSpriteRecByte(std::span<const uint8_t> r, std::size_t at) { return at < r.size() ? r[at] : 0; }
uint16_t PersonSpriteRecWord(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}
constexpr std::size_t kNpcIdWord = 12, kNpcShape = 14, kNpcShadow = 80, kNpcRowStyle = 89;

// The NPC record of the person: by ShapeId for players (none without one), by Id otherwise.
std::span<const uint8_t> PersonRecord(const TSpritePerson& p) {
  if (PersonSpriteIsPlayer(p)) return p.ShapeId != 0 ? SpriteWorld().NpcRecord(p.ShapeId) : std::span<const uint8_t>{};
  return SpriteWorld().NpcRecord(p.Id);
}

bool BelongsTo(std::span<const uint8_t> rec, const TSpritePerson& p) {
  return !rec.empty() && PersonSpriteRecWord(rec, kNpcIdWord) == p.Id;
}

bool HasFrames(Trole_show& set, const TSpritePerson& p, int32_t row) {
  return row >= 0 && row <= 255 && set.RowFrameCount(p.LookNo + 1000, row, 1, 0) != 0;
}

// A row of the 8..15 block that has frames and equals the person's row is taken.
uint8_t TakeOwnRow(Trole_show& set, const TSpritePerson& p, uint8_t result) {
  return PersonSpriteBetween(p.ActionRow, 8, 15) && HasFrames(set, p, p.ActionRow) ? p.ActionRow : result;
}

uint8_t RowStyle(Trole_show& set, TSpritePerson& p, std::span<const uint8_t> rec, uint8_t result) {
  const bool fight = steady::LocalFights();
  switch (PersonSpriteRecByte(rec, kNpcRowStyle)) {
    case 2:
      if (fight && !p.ActionGroup(p.ActionBase(result))) {
        if (PersonSpriteBetween(p.FightRow, 0, 3)) return p.ActionBase(p.ActionRow);
        if (PersonSpriteBetween(p.FightRow, 4, 7)) return static_cast<uint8_t>(p.ActionBase(p.ActionRow) + 1);
      }
      return result;
    case 3:
      if (PersonSpriteBetween(result, 8, 11)) result = 8;
      if (PersonSpriteBetween(result, 12, 15)) result = 12;
      return TakeOwnRow(set, p, result);
    case 5:
      return PersonSpriteBetween(result, 8, 15) ? static_cast<uint8_t>(result | 1) : result;
    case 6:
      return TakeOwnRow(set, p, 12);
    case 9:
      if (fight && (PersonSpriteRecWord(rec, kNpcShape) == 1437 || PersonSpriteRecWord(rec, kNpcShape) == 1443))
        return 11;
      if (PersonSpriteBetween(result, 8, 11)) return 11;
      if (PersonSpriteBetween(result, 12, 15)) return 13;
      return result;
    default:
      return result;
  }
}

// Rows of the action that have frames stand in for a row that has none.
uint8_t FallbackRow(Trole_show& set, const TSpritePerson& p, uint8_t result) {
  const int32_t a = p.Action, n = ActionFacingCount(p.Action);
  int32_t k = 0, only = -1;
  for (int32_t r = a; r < a + n; ++r) {
    if (HasFrames(set, p, r)) ++k, only = r;
  }
  const int32_t d = int32_t{p.ActionRow} - a;
  if (k == 1) return static_cast<uint8_t>(only);
  if (k == 2) {
    if (PersonSpriteBetween(d, 0, 3)) return static_cast<uint8_t>(a + 4);
    if (PersonSpriteBetween(d, 4, 7)) return static_cast<uint8_t>(a + 8);
  }
  if (k == 4 && PersonSpriteBetween(d, 0, 7)) return static_cast<uint8_t>(a + (d | 1));
  return result;
}

// ---- Shadows

bool IsLayerSet(Trole_show& set) {
  return set.CutSceneSet == 0 && !set.AboutName(TSetNameQuestion::LayerSet, [](std::string_view n) -> uint8_t {
    return PersonSpriteIn(n, {"001", "001_1", "001_01", "001_a01", "001_b01", "002", "002_a01", "003", "004", "005",
                              "006", "006_a01", "009_1"});
  });
}

bool ShadowWanted(Trole_show& set, int32_t shapeId, uint8_t row, TSpritePerson& p) {
  TSpriteWorld& w = SpriteWorld();
  const bool noShadow =
      set.AboutName(TSetNameQuestion::NoShadow, [](std::string_view n) -> uint8_t { return n == "005f"; });
  bool wanted = !IsLayerSet(set) && w.MiniGame() != 4 && !noShadow && !PersonSpriteBetween(row, 66, 73);
  if (p.PlateLift != 0) wanted = true;
  if (p.Swimming) wanted = true, p.ShadowOn = 1;
  const bool listed = w.ListedScene(false, false);
  if (p.IsPlayerObject() && p.IsOnWater() && listed) wanted = true, p.ShadowOn = 1;
  if (listed && (p.Digging || p.Kind == 19)) wanted = false;
  if (w.LocalScene() == 11132 && p.Kind == 19 && base::VehicleKindClass(base::ItemToVehicleKind(p.Id)) == 3 &&
      p.UpdateTerrain() != 0) {
    wanted = false;
  }
  if (PersonSpriteBetween(shapeId, 9071, 9074)) wanted = false;
  return wanted;
}

// Under an open figure draw, so that a replay of the figure puts it again.
void PutShadow(TShadowSize size, int32_t x, int32_t y) {
  if (TFigureDraw* figure = ActiveFigureDraw()) return figure->Shadow(size, x, y);
  SpriteWorld().DrawShadow(size, x, y);
}

void SmallShadow(const TSpritePerson& p, bool listed) {
  TSpriteWorld& w = SpriteWorld();
  const TSpritePerson* local = w.LocalPlayer();
  const int32_t lift = listed && local && local->IsSwimming() ? 80 - p.FloatOffset : 0;
  PutShadow(TShadowSize::Small, p.ScreenX - 15, p.ScreenY - 4 + lift);
}

void DrawShadowOf(TSpritePerson& p) {
  static constexpr uint8_t kVehicleShadowClass[19] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0};
  TSpriteWorld& w = SpriteWorld();
  const bool listed = w.ListedScene(false, false);
  if (PersonSpriteIsPlayer(p)) {
    SmallShadow(p, listed);
  } else if (p.Kind == 19) {
    const uint8_t kind = base::ItemToVehicleKind(p.Id);
    if (kind > 18 || kVehicleShadowClass[kind] == 0) {
      SmallShadow(p, listed);
    } else {
      const int32_t lift = p.VehicleKind == 17 && p.VehicleState == 1 ? 60 : 18;
      PutShadow(TShadowSize::Medium, p.ScreenX - 47, p.ScreenY - lift);
    }
  } else if (!p.DrawFightMark()) {
    switch (PersonSpriteRecByte(w.NpcRecord(p.Id), kNpcShadow)) {
      case 0:
        SmallShadow(p, listed);
        break;
      case 1:
        PutShadow(TShadowSize::Medium, p.ScreenX - 47, p.ScreenY - 18 - (listed ? p.FloatOffset - 80 : 0));
        break;
      case 3:
        PutShadow(TShadowSize::Large, p.ScreenX - 47, p.ScreenY + 42);
        break;
      default:
        break;
    }
  }
}

bool ShadowDrawn(TSpritePerson& p) {
  TSpriteWorld& w = SpriteWorld();
  const int32_t scene = w.LocalScene();
  if (scene == 11099 || !p.ShadowOn || p.AfterImageMode == 7 || p.AfterImageMode == 9) return false;
  return steady::LocalFights() || !(w.SceneHasEffect(3, scene) || w.SceneHasEffect(4, scene));
}

// A shadow is drawn only with ShadowOn, which the shadow rules turn on only
// for a swimming person or a player object on water, and only a vehicle's
// rule asks anything of the person's own code: any other person without
// ShadowOn gets no shadow, and skips the rules' questions to the world.
bool MayDrawShadow(TSpritePerson& p) {
  return p.ShadowOn != 0 || p.Swimming != 0 || p.Kind == 19 || (p.IsPlayerObject() && p.IsOnWater());
}

bool AfterImageAllows(const TSpritePerson& p) {
  const uint8_t m = p.AfterImageMode, s = p.AfterImageStep;
  if (p.AfterImagePass != 0 || m == 0) return true;  // most figures have no after-images
  return !((m == 4 && s < 20) || (m == 5 && s < 3) || m == 6 || m == 7 || m == 9);
}

// A person keeps its last good frame of each set and shape it is drawn
// with: a look-up that fails brings it back.
// The byte of a kept frame's key among the person's drawn fields; that of the
// empty key {0, 0} is 0, as the bytes start.
uint8_t KeptFrameTag(uint32_t setSerial, int32_t shapeId) {
  return static_cast<uint8_t>(((static_cast<uint32_t>(shapeId) + (setSerial << 16)) * 0x9E3779B1u) >> 24);
}

// The person's kept frame of this set and shape, whose tag is given;
// kKeptFrames for none. A key is added only when absent, so the first match
// is the only one.
std::size_t KeptFrameOf(const Trole_show& set, int32_t shapeId, const TSpritePerson& p, uint8_t keyTag) {
  const __m128i tags = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.KeptFrameTags.data()));
  const __m128i tag = _mm_set1_epi8(static_cast<char>(keyTag));
  unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(tags, tag))) & ((1u << kKeptFrames) - 1);
  for (; same != 0; same &= same - 1) {
    const auto k = static_cast<std::size_t>(std::countr_zero(same));
    const TKeptFrameKey& key = p.KeptFrames[k].Key;
    if (key.ShapeId == shapeId && key.SetSerial == set.Serial()) return k;
  }
  return kKeptFrames;
}

// Where a good frame of the look-up goes: the kept frame of this set and
// shape (same), else the next in turn.
std::size_t KeepSlot(const TSpritePerson& p, std::size_t same) {
  return same != kKeptFrames ? same : std::min<std::size_t>(p.NextKeptFrame, kKeptFrames - 1);
}

// The person's kept frame of this set and shape (Same, kKeptFrames for
// none) and the one a good frame of the look-up goes to (Slot).
struct TKeptPlace {
  std::size_t Same, Slot;
};

// Starts reading the person's fields and the kept frame the draw will write;
// answers where the draw's frame is kept. Nothing before the look-up moves
// the person's next kept frame.
TKeptPlace PrefetchPerson(const Trole_show& set, int32_t shapeId, const TSpritePerson& p, uint8_t keyTag) {
  p.PrefetchDrawFields();
  const std::size_t same = KeptFrameOf(set, shapeId, p, keyTag);
  const std::size_t slot = KeepSlot(p, same);
  __builtin_prefetch(&p.KeptFrames[slot], 1);
  return {same, slot};
}

// The look-up of the frame, which keeps a good frame in the person's slot
// for it or brings back the person's own last good frame of this set and
// shape when it fails. kept: where, as PrefetchPerson answered it; keyTag:
// the tag of the set and shape.
[[gnu::always_inline]] inline void LookUpFrame(Trole_show& set, const TShapeRef& shape, uint8_t frame, uint8_t row,
                                               TSpritePerson& p, TKeptPlace kept, uint8_t keyTag) {
  const std::size_t same = kept.Same, slot = kept.Slot;
  // Written only when the look-up finds a frame, so a failed one leaves the
  // kept frame to bring back.
  set.LoadFrameInfoInline(shape, frame, row, &p.KeptFrames[slot].Frame);
  if (set.Current().Valid) {
    if (same == kKeptFrames) {
      p.NextKeptFrame = slot + 1 == kKeptFrames ? 0 : static_cast<uint8_t>(slot + 1);
      p.KeptFrames[slot].Key = {set.Serial(), shape.Id};
      p.KeptFrameTags[slot] = keyTag;
    }
  } else if (set.LookupFailed() && same != kKeptFrames) {
    set.UseFrame(p.KeptFrames[same].Frame);
  }
}

}  // namespace

uint8_t ActionFacingCount(uint8_t action) {
  switch (action) {
    case 0:
    case 8:
    case 18:
    case 46:
    case 54:
      return 8;
    case 16:
    case 26:
    case 28:
    case 30:
    case 32:
    case 34:
    case 36:
    case 38:
    case 40:
    case 42:
    case 44:
    case 62:
    case 64:
      return 2;
    default:
      return 0;
  }
}

namespace {

// 1: the 009 set, 2: a body set of the 001 family, 0: neither.
uint8_t BodyRowKind(const Trole_show& set) {
  return set.AboutName(TSetNameQuestion::BodyRowStyle, [](std::string_view n) -> uint8_t {
    if (n == "009") return 1;
    return PersonSpriteIn(n, {"001", "001_1", "001_01", "001_a01", "001_b01"}) ? 2 : 0;
  });
}

[[gnu::noinline]] uint8_t ChooseBodyRow(Trole_show& set, int32_t shapeId, TSpritePerson& p, uint8_t kind) {
  const bool fight = steady::LocalFights();
  if (kind == 1) {
    const bool drawn = (p.Kind == 3 && !fight) || (fight && (!p.IsFighter() || p.Kind != 0));
    if (!drawn || shapeId == 9056 || PersonSpriteBetween(shapeId, 9061, 9070)) return 255;
  } else if (kind != 2) {
    return 255;
  }
  const std::span<const uint8_t> rec = PersonRecord(p);
  if (fight && !HasFrames(set, p, p.ActionRow)) p.ActionRow = static_cast<uint8_t>(p.FightRow + 8);
  uint8_t result = p.ActionRow;
  if (BelongsTo(rec, p)) result = RowStyle(set, p, rec, result);
  if (result == 255 || HasFrames(set, p, result)) return result;
  return FallbackRow(set, p, result);
}

// The refusals that most figures meet inline, the rest out of line.
[[gnu::always_inline]] inline uint8_t ChooseRow(Trole_show& set, int32_t shapeId, TSpritePerson& p) {
  if (p.ActionRow == 94) return 255;
  const uint8_t kind = BodyRowKind(set);
  return kind == 0 ? 255 : ChooseBodyRow(set, shapeId, p, kind);
}

}  // namespace

uint8_t ChooseNpcRow(Trole_show& set, int32_t shapeId, TSpritePerson& p) { return ChooseRow(set, shapeId, p); }

uint8_t Draw(Trole_show& set, int32_t shapeId, uint8_t row, uint8_t& frameCountOut, uint8_t& frameCounter,
             TSpritePerson& p, uint8_t sceneFlag, uint8_t frameOverride, uint8_t mode, uint8_t alpha,
             uint32_t overlayColour, uint8_t blueBand, int32_t dx, int32_t dy) {
  TSpriteWorld& w = SpriteWorld();
  const TShapeRef shape = set.Shape(shapeId);
  // Nothing before the first keeping changes the person's kept-frame keys.
  const uint8_t keyTag = KeptFrameTag(set.Serial(), shapeId);
  const TKeptPlace kept = PrefetchPerson(set, shapeId, p, keyTag);
  const uint8_t chosen = ChooseRow(set, shapeId, p);
  if (chosen != 255 && !PersonSpriteBetween(row, 66, 73) && shapeId != 9059) {
    row = chosen;
    const std::span<const uint8_t> rec = PersonRecord(p);
    const uint8_t style = PersonSpriteRecByte(rec, kNpcRowStyle);
    if (steady::LocalFights() && BelongsTo(rec, p) && (style == 3 || style == 9)) frameOverride = 0;
  }
  if (set.LastActionRow(shape) < row) return 0;
  // Nothing below changes what the person's colours depend on.
  THashedColourKey early = dye_detail::MakeEarlyKey(set, shapeId, shape.Row, p, blueBand);
  if (MayDrawShadow(p) && ShadowWanted(set, shapeId, row, p) && ShadowDrawn(p)) DrawShadowOf(p);

  if (p.FightSavedRow != row) p.FightRowFlag = p.FightSavedRow = p.FrameRange = 0;
  frameCountOut = set.RowFrameCount(shape, row, p.FightRowFlag, 0);
  if (p.FightRowFlag && IsReducedShape(shapeId) && p.FightSavedRow == row) {
    frameCountOut = std::min(frameCountOut, RangeFrameCount(row, p.FrameRange));
  }
  uint8_t frame = frameCounter;
  if (frameCountOut > 0) {
    if (frameOverride != 255) {
      frame = p.NextFrame(frameCounter, frameOverride, shapeId);
    } else if (p.StillMode == 1 || p.StillMode == 3) {
      frame = p.NextFrame(frameCounter, 0, 0);
    } else {
      try {
        frame = p.NextFrame(frameCounter, 255, shapeId);
      } catch (const std::exception&) {
      }
    }
    LookUpFrame(set, shape, frame, row, p, kept, keyTag);
    dye_detail::HashEarlyKey(set, early);  // the buckets' reading still overlaps the copies and the placing
  }
  const bool copies = p.AfterImagePass == 0 && p.AfterImageMode != 0;
  p.DrawAfterImages(true);
  // The copies drew the whole person again and left the set on their frames.
  if (copies && frameCountOut > 0) {
    const std::size_t same = KeptFrameOf(set, shapeId, p, keyTag);
    LookUpFrame(set, shape, frame, row, p, {same, KeepSlot(p, same)}, keyTag);
  }
  uint8_t result = 0;
  if (frameCountOut >= 1 && frameCountOut <= 86) {
    try {
      // Most figures show none of the rare looks, and have no lift and no
      // after-image to refuse them: theirs is the render that never asks them.
      if (p.PlainLooks()) [[likely]] {
        result = frame_draw::RenderFrameInline<true>(set, shapeId, &p, sceneFlag, mode, alpha, overlayColour, blueBand,
                                                     dx, dy, &early);
      } else if (AfterImageAllows(p)) {
        result = RenderFrame(set, shapeId, &p, sceneFlag, mode, alpha, overlayColour, blueBand, dx,
                             base::CheckedSub(dy, p.PlateLift), &early);
      }
    } catch (const std::exception& e) {
      set.LogBadFrame(std::string("frame not drawn: ") + e.what());
      result = 0;
    }
  }
  p.DrawAfterImages(false);
  if (result) {
    if (steady::LocalFights()) {
      w.SetPendingSlot(p.SlotCode);
    } else {
      w.SetHovered(p.SlotCode);
    }
  }
  p.UnderPointer = set.FigureHit;
  if (TFigureDraw* figure = ActiveFigureDraw()) figure->Drawn(set);
  return result;
}

}  // namespace actors
