#include "actors/figures/talk_figures.h"

#include <algorithm>

#include "actors/dress/look_pattern.h"
#include "actors/figures/window_figures.h"
#include "actors/hum_manage.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/skills/skill_checks.h"

namespace actors {
namespace {

constexpr uint8_t kLyingRow = 26;
// The speaker beside a box's text stands in a still pose, an NPC turned one
// way and a player the other.
constexpr uint8_t kNpcSpeakerRow = 11, kPlayerSpeakerRow = 13;

}  // namespace

const THuman* TTalkFigures::Source(const seams::TTalkPerson& t) const {
  if (t.Id == 0) return nullptr;
  if (t.PersonKind == 1) return &manager_.LocalPlayer();
  if (t.PersonKind == 2) return manager_.Player(manager_.FindPlayerSlot(static_cast<int32_t>(t.Id)));
  return nullptr;
}

THuman& TTalkFigures::Preview(const seams::TTalkPerson& t, THuman& into) {
  if (const THuman* source = Source(t)) {
    if (t.BasicLook)
      into.AssignBasic(*source);
    else
      into.Assign(*source);
    into.ActionRow = into.Action = kPlayerSpeakerRow;
    return into;
  }
  // An NPC (or a player no table holds): its record.
  into.Assign(THuman(-2));
  const bool player = t.PersonKind == 1 || t.PersonKind == 2;
  into.Kind = t.PersonKind == 0 ? 3 : t.PersonKind;
  into.LookPattern.fill(4);
  if (player && t.Look) {
    std::copy(t.Look->begin(), t.Look->end(), into.LookPattern.begin());
    into.LookNo = into.SecondLookNo = t.LookNo;
  }
  into.ExtraEquip[0].ItemId = 0;  // the one slot Assign leaves, which the NPC's dress may fill
  if (!player) into.SetNpcData(t.NpcId);
  into.Id = player ? static_cast<int32_t>(t.Id) : t.NpcId;
  into.ShapeId = t.DisguiseId;
  into.BodyKind = t.BodyKind;
  into.Name = t.Name;
  into.ActionRow = into.Action = player ? kPlayerSpeakerRow : kNpcSpeakerRow;
  return into;
}

bool TTalkFigures::WearsStartGarment(const seams::TTalkPerson& t) {
  const THuman* source = Source(t);
  const uint16_t garment = gamedb::RoleWeaponOf(gamedb::RoleKindOf(t.BodyKind, t.SubKind));
  return source && garment != 0 && source->MainEquip[1].ItemId == garment;
}

int32_t TTalkFigures::FigureWidth(const seams::TTalkPerson& t) { return Preview(t, first_).FigureWidth(); }
int32_t TTalkFigures::FigureHeight(const seams::TTalkPerson& t) { return Preview(t, first_).FigureHeight(); }

void TTalkFigures::DrawFigure(const seams::TTalkPerson& t, int32_t x, int32_t y) {
  THuman& p = Preview(t, first_);
  // The preview stands where the box puts it, on the map as on the screen.
  p.MapX = p.ScreenX = x;
  p.MapY = p.ScreenY = y;
  p.Draw(0, 1, 0, 255);
}

void TTalkFigures::DrawPortrait(const seams::TTalkPerson& t, int32_t x, int32_t y, uint8_t face, uint8_t blinkFrame,
                                bool second) {
  static constexpr uint8_t kSmileFrames[] = {3, 2, 4};
  THuman& p = Preview(t, second ? second_ : first_);
  if (face == 0) {
    if (second) return;  // the second person shows expressions only
    // The portrait pose, not the row the copied person stands in.
    p.ActionRow = 2;
    p.FrameNo = blinkFrame;
  } else if (face <= 3) {
    p.ActionRow = second ? 3 : 2;
    p.FrameNo = kSmileFrames[face - 1];
  } else if (face <= 16) {
    p.ActionRow = static_cast<uint8_t>((second ? 20 : 5) + face - 4);
    p.FrameNo = 0;
  } else {
    return;
  }
  p.ScreenX = x, p.ScreenY = y;
  DrawHumanFigure(p, 0, true);
}

void TTalkFigures::DrawSelfPortrait(const seams::TTalkPerson& t, int32_t x, int32_t y) {
  THuman& p = Preview(t, first_);
  p.ActionRow = 2;
  p.FrameNo = 0;
  p.ScreenX = x, p.ScreenY = y;
  DrawHumanPortrait(p);
}

void TTalkFigures::DrawRestingPlayer(int32_t x, int32_t y) {
  const THuman& local = manager_.LocalPlayer();
  spare_.Assign(local);
  spare_.ActionRow = spare_.Action = kLyingRow;
  spare_.MapX = spare_.ScreenX = x;
  spare_.MapY = spare_.ScreenY = y;
  spare_.Draw(1, 1, 0, 255);
}

void TTalkFigures::DrawListFigure(uint8_t bodyKind, uint8_t lookNumber, uint32_t lookA, uint32_t lookB, int32_t x,
                                  int32_t y) {
  list_.Id = -2;
  list_.BodyKind = bodyKind;
  list_.LookNo = lookNumber;
  SeparatePatt(list_.LookPattern, static_cast<int32_t>(lookA), 1, 255);
  SeparatePatt(list_.LookPattern, static_cast<int32_t>(lookB), 5, 255);
  list_.ScreenX = x, list_.ScreenY = y;
  actors::DrawListFigure(list_);
}

}  // namespace actors
