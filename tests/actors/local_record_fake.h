#pragma once
// The local player as the actors' tests see it: the seam answered over the
// manager's own record of the local player, the way the player subsystem
// answers it in the program (the actors do not link that subsystem).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/scene/move_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/player_scene.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"

namespace actors {

class TLocalRecordFake final : public seams::PlayerValues, public seams::PlayerSkills, public seams::PlayerScene {
 public:
  explicit TLocalRecordFake(THumManage& manager) : manager_(manager) {}

  uint32_t Id() override { return static_cast<uint32_t>(P().Id); }
  std::string PlayerName() override { return P().Name; }
  uint8_t BodyKind() override { return P().BodyKind; }
  uint8_t FightState() override { return P().FightState; }
  bool IsSwimming() override { return P().IsSwimming(); }
  int32_t GetAttr(int32_t code) override {
    return code >= 0 && code <= 255 ? P().GetAttr(static_cast<uint8_t>(code)) : 0;
  }
  uint8_t LearnedSkillLevel(int position) override { return InLearned(position) ? learned_[position].Level : 0; }
  void SetLearnedSkillLevel(int position, uint8_t level) override {
    if (InLearned(position)) learned_[position].Level = level;
  }
  void SetLearnedSkillValue(int position, uint32_t value) override {
    if (InLearned(position)) learned_[position].Value = value;
  }
  uint16_t Scene() override { return scene_; }
  void SetScene(uint16_t scene) override { scene_ = scene; }
  uint8_t HouseMode() override { return P().RoomByte; }
  TPoint MapPosition() override { return {P().MapX, P().MapY}; }
  TPoint ScreenPoint() override { return {P().ScreenX, P().ScreenY}; }
  void ShiftScreenPoint(int32_t dx, int32_t dy) override { P().ScreenX += dx, P().ScreenY += dy; }
  TPoint LastStep() override { return {P().StepX, P().StepY}; }
  void SetLastStep(TPoint step) override { P().StepX = step.X, P().StepY = step.Y; }

  // A walk in progress stops where the player stands and the server hears of it.
  void HaltWalk(uint8_t) override {
    THuman& p = P();
    if (p.Standing) return;
    p.TargetX = p.MapX;
    p.TargetY = p.MapY;
    p.PathLen = p.PathPos = 0;
    p.Standing = 1;
    p.StepX = p.StepY = 0;
    net::SendWalkReport(2, p.WalkFacing, {p.TargetX, p.TargetY}, static_cast<uint32_t>(p.Id));
  }
  bool Standing() override { return P().Standing != 0; }
  bool AtLastWaypoint() override { return P().PathPos >= P().PathLen; }
  uint16_t ClickTarget() override { return clickTarget_; }
  void SetClickTarget(uint16_t slot) override { clickTarget_ = slot; }

 private:
  THuman& P() { return manager_.LocalPlayer(); }
  static bool InLearned(int position) { return position >= 1 && position <= kLearnedSkills; }
  // The learned-skill table, entries 1..500: level byte, second value.
  static constexpr int kLearnedSkills = 500;
  struct TLearnedSkill {
    uint8_t Level = 0;
    uint32_t Value = 0;
  };
  THumManage& manager_;
  std::array<TLearnedSkill, kLearnedSkills + 1> learned_{};
  uint16_t scene_ = 0;
  uint16_t clickTarget_ = 0;
};

// The people seams, and the local player's fake over their manager.
inline void InstallPeopleWithLocalRecord(base::ServiceSet& seams, world::TWorld& world,
                                         std::function<media::TQo_CachePicDB*()> pictures) {
  InstallPeopleSeams(seams, world, std::move(pictures));
  seams.Own<seams::PlayerValues, seams::PlayerSkills, seams::PlayerScene>(
      std::make_unique<TLocalRecordFake>(*HumManage()));
}

}  // namespace actors
