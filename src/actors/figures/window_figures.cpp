/*
 * Turns a person into one shape of a window sprite set and draws it at the person's place.
 * HumanWindowShape and PortraitShape only choose set, shape, row and frame, so the draws and the
 * frame-header queries built on them cannot disagree. The other portraits choose directly by body
 * kind. Nearly all drawing ends in DrawWindowShape, which passes on the person's own frame
 * counters; the talk portrait calls Draw itself to shield FrameNo.
 */
#include "actors/figures/window_figures.h"

#include <span>
#include <string_view>

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/person_sprite.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/staff_rights.h"
#include "seams/player_values.h"
#include "seams/shell.h"

namespace actors {
namespace {

constexpr int32_t kStandInFigure = 8099;
constexpr int32_t kPlainNpcFigure = 8001, kPlainNpcReplacement = 8172;

// Reads a little-endian word: bytes 34 12 (hex) give 0x1234. A record too short for it gives 0,
// which the draws treat as no figure.
uint16_t WindowFiguresRecWord(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}

bool SceneClassPerson(int32_t id) {
  const uint8_t kind = gamedb::StaffKindOf(id);
  return kind >= 105 && kind <= 107;
}

// Mode 1, alpha 255, no overlay, no offsets, the person's frame counters.
void DrawWindowShape(Trole_show* set, int32_t shape, uint8_t row, THuman& p, uint8_t sceneFlag, uint8_t frame) {
  // Callers pass the results of set and record lookups unchecked and rely on this test to draw
  // nothing.
  if (set == nullptr || shape <= 0) return;
  actors::Draw(*set, shape, row, p.FrameCount, p.FrameNo, p, sceneFlag, frame, 1, 255, 0, 0, 0, 0);
}

// The NPC record's window figure (word 94), 8001 shown as 8172.
int32_t WindowFigureWord(int32_t npcId) {
  // Only HumanWindowShape goes through this replacement; the portrait draws read word 94 directly
  // and keep 8001.
  const int32_t word = WindowFiguresRecWord(SpriteWorld().NpcRecord(npcId), 94);
  return word == kPlainNpcFigure ? kPlainNpcReplacement : word;
}

// The item figure of body kind 250: 9054 for code 3, 9053 for code 4, else 9011.
int32_t ItemFigure(int32_t itemId) {
  const gamedb::TGameTables* tables = SpriteWorld().Tables();
  // The upper bound guards the cast: without it id 65537 would be looked up as item 1. Ids out of
  // range, or absent tables, give code 0 and so 9011.
  const uint8_t code =
      tables && itemId > 0 && itemId <= 0xFFFF ? tables->Item.CodeOfId39066Group(static_cast<uint16_t>(itemId)) : 0;
  return code == 3 ? 9054 : code == 4 ? 9053 : 9011;
}

// The player portrait of a body kind (3: 4621, 4: 5621) in its set.
void DrawPlayerPortrait(THuman& p, uint8_t row, uint8_t sceneFlag) {
  const bool three = p.BodyKind == 3;
  DrawWindowShape(SpriteWorld().SetNamed(three ? "004f" : "005f"), (three ? 4621 : 5621) + p.SecondLookNo, row, p,
                  sceneFlag, p.FrameNo);
}

}  // namespace

namespace {

// The window shape a figure draws: its set, shape and row, and the frame
// (255: the person's frame counter).
struct TFigureWindowShape {
  Trole_show* Set = nullptr;
  int32_t Shape = 0;
  uint8_t Row = 0;
  uint8_t Frame = 255;
  bool StandIn = false;  // drawn with the plain look pattern
};

TFigureWindowShape HumanWindowShape(const THuman& p, bool useActionRow) {
  TSpriteWorld& w = SpriteWorld();
  // A nonzero ShapeId overrides the person's own id, as item id for kind 250 and as NPC id for
  // kind 0.
  const int32_t id = p.ShapeId != 0 ? p.ShapeId : p.Id;
  const uint8_t row = useActionRow ? p.ActionRow : p.FacedAction(0);
  switch (p.BodyKind) {
    case 3:
    case 4: {
      const bool three = p.BodyKind == 3;
      return {w.SetNamed(three ? "004f" : "005f"), (three ? 4601 : 5601) + p.SecondLookNo, row};
    }
    case 250: {
      const int32_t shape = ItemFigure(id);
      return {w.SetNamed(shape == 9011 ? "009" : "009_b01"), shape, 0};
    }
    case 0: {
      const bool outside = !base::Service<seams::MainForm>().InWorld() &&
                           SceneClassPerson(static_cast<int32_t>(base::Service<seams::PlayerValues>().Id()));
      if (SceneClassPerson(id) || outside) return {w.SetNamed("008"), kStandInFigure, 0, 0, true};
      const int32_t shape = WindowFigureWord(id);
      return {w.SelectRoleShowOf(shape, "008"), shape, row};
    }
    default:
      return {};
  }
}

// The NPC record's portrait word for part which (1..13), in row 2 for 13
// and frames 0..2 otherwise.
TFigureWindowShape PortraitShape(const THuman& p, uint8_t which) {
  if (p.BodyKind != 0 || which == 0 || which > 13) return {};
  const std::span<const uint8_t> record = SpriteWorld().NpcRecord(p.Id);
  if (record.empty()) return {};
  // Parts go in threes, one word per three and one frame per part: part 5 gives index 4 / 3 = 1,
  // word 83, and frame 4 % 3 = 1. Part 13 reaches the last entry, word 118 again, told apart from
  // parts 1..3 by its row. A part above 15 would index past the table, hence the bound above.
  static constexpr std::size_t kWordAt[] = {118, 83, 85, 87, 118};
  const int32_t shape = WindowFiguresRecWord(record, kWordAt[(which - 1) / 3]);
  if (shape == 0) return {};
  return {SpriteWorld().SelectRoleShowOf(shape, "008un"), shape, static_cast<uint8_t>(which == 13 ? 2 : 0),
          static_cast<uint8_t>(which == 13 ? 0 : (which - 1) % 3)};
}

std::optional<JmaFrameHeader> FrameOf(const TFigureWindowShape& s, uint8_t counter) {
  if (s.Set == nullptr || s.Shape <= 0) return std::nullopt;
  // The load leaves its result in the set's Current, so it must come right before the reads below;
  // the header is handed out as a copy.
  s.Set->LoadFrameInfo(s.Shape, s.Frame == 255 ? counter : s.Frame, s.Row);
  if (!s.Set->Current().Valid) return std::nullopt;
  return s.Set->Current().FrameHeader;
}

}  // namespace

void DrawHumanFigure(THuman& p, uint8_t sceneFlag, bool useActionRow) {
  const TFigureWindowShape s = HumanWindowShape(p, useActionRow);
  // This overwrites the person's own LookPattern and is not undone after the draw.
  if (s.StandIn) p.LookPattern.fill(4);
  DrawWindowShape(s.Set, s.Shape, s.Row, p, sceneFlag, s.Frame == 255 ? p.FrameNo : s.Frame);
}

void DrawNpcTalkPortrait(THuman& p, uint8_t which, uint8_t sceneFlag) {
  const TFigureWindowShape s = PortraitShape(p, which);
  if (s.Set == nullptr) return;
  // The frame counter is a copy: the person's FrameNo stays.
  uint8_t counter = s.Frame;
  // FrameCount, unlike the frame number, goes in as the person's own.
  actors::Draw(*s.Set, s.Shape, s.Row, p.FrameCount, counter, p, sceneFlag, s.Frame, 1, 255, 0, 0, 0, 0);
}

std::optional<JmaFrameHeader> HumanFigureFrame(const THuman& p, bool useActionRow) {
  return FrameOf(HumanWindowShape(p, useActionRow), p.FrameNo);
}

std::optional<JmaFrameHeader> NpcTalkPortraitFrame(const THuman& p, uint8_t which) {
  // The 0 is never used as a frame: a portrait that has a set carries its own frame 0..2.
  return FrameOf(PortraitShape(p, which), 0);
}

void DrawNpcLookFigure(THuman& p) {
  // PosePhase stays 255 on the person after the draw.
  p.PosePhase = 255;
  DrawWindowShape(SpriteWorld().SetNamed("001"), 1000 + p.LookNo, p.FacedAction(p.ActionBase(p.ActionRow)), p, 0, 255);
}

void DrawRolePortrait(THuman& p) {
  switch (p.BodyKind) {
    case 3:
      return DrawPlayerPortrait(p, p.FacedAction(0), 1);
    case 4:
      // Row 3 is used as it stands, without regard to the facing that kind 3 follows.
      return DrawPlayerPortrait(p, 3, 1);
    case 0:
      return DrawWindowShape(SpriteWorld().SetNamed("008"), WindowFiguresRecWord(SpriteWorld().NpcRecord(p.Id), 94),
                             p.FacedAction(0), p, 0, p.FrameNo);
    default:
      return;
  }
}

void DrawListFigure(THuman& p) {
  if (p.BodyKind != 3 && p.BodyKind != 4) return;
  const bool three = p.BodyKind == 3;
  // Same shape bases as HumanWindowShape but offset by LookNo, not SecondLookNo: kind 3 with
  // LookNo 2 gives 4603.
  DrawWindowShape(SpriteWorld().SetNamed(three ? "004f" : "005f"), (three ? 4601 : 5601) + p.LookNo, p.FacedAction(0),
                  p, 0, 255);
}

void DrawHumanPortrait(THuman& p) {
  switch (p.BodyKind) {
    case 3:
    case 4:
      // ActionRow is taken without applying the facing, so the caller must have set the exact row
      // it wants.
      return DrawPlayerPortrait(p, p.ActionRow, 0);
    case 0:
      return DrawWindowShape(SpriteWorld().SetNamed("008"), WindowFiguresRecWord(SpriteWorld().NpcRecord(p.Id), 94),
                             p.ActionRow, p, 0, p.FrameNo);
    default:
      return;
  }
}

void DrawChatPortrait(THuman& p) {
  switch (p.BodyKind) {
    case 3:
    case 4:
      // Unlike DrawRolePortrait, kind 4 follows its facing here too.
      return DrawPlayerPortrait(p, p.FacedAction(0), 0);
    case 0:
      return DrawWindowShape(SpriteWorld().SetNamed("008"), WindowFiguresRecWord(SpriteWorld().NpcRecord(p.Id), 94),
                             p.FacedAction(0), p, 0, p.FrameNo);
    default:
      return;
  }
}

}  // namespace actors
