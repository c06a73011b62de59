#pragma once
// The local player as the actors' tests see it: the seam answered over the
// manager's own record of the local player, the way the player subsystem
// answers it in the program (the actors do not link that subsystem).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "actors/hum_manage.h"
#include "actors/look_pattern.h"
#include "actors/people_seam.h"
#include "base/service.h"
#include "net/message_groups.h"
#include "net/messages/move_messages.h"
#include "net/protocol.h"
#include "platform/log.h"
#include "seams/player.h"
#include "seams/player_scene.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"

namespace actors {

class TLocalRecordFake final : public seams::PlayerValues,
                               public seams::PlayerSkills,
                               public seams::PlayerScene,
                               public seams::LocalPlayer {
 public:
  explicit TLocalRecordFake(THumManage& manager) : manager_(manager) {}

  uint32_t Id() override { return static_cast<uint32_t>(P().Id); }
  void SetId(uint32_t id) override { P().Id = static_cast<int32_t>(id); }
  int32_t AccountNo() override { return accountNo_; }
  void SetAccountNo(int32_t no) override { accountNo_ = no; }
  std::string PlayerName() override { return P().Name; }
  void SetName(const std::string& big5) override { P().Name = big5; }
  uint8_t BodyKind() override { return P().BodyKind; }
  // Look values A, B and C are the look number, the second look (hair and
  // window figures) and the extra look.
  void SetLooks(const net::PlayerLooks& looks) override {
    P().BodyKind = looks.BodyKind;
    P().LookNo = looks.LookA;
    P().SecondLookNo = looks.LookB;
    P().ExtraLookNo = static_cast<int16_t>(looks.LookC);
  }
  void SetLookCodes(uint32_t first, uint32_t second) override {
    actors::SeparatePatt(P().LookPattern, static_cast<int32_t>(first), 1, 255);
    actors::SeparatePatt(P().LookPattern, static_cast<int32_t>(second), 5, 255);
  }
  // The item's kind names its equipment position 1..6.
  void SetEquip(uint8_t kind, uint16_t itemId, int32_t icon) override {
    if (kind < 1 || kind >= P().MainEquip.size()) {
      platform::LogWarning("equipment item " + std::to_string(itemId) + " of kind " + std::to_string(kind) +
                           " has no position; skipped");
      return;
    }
    P().MainEquip[kind].ItemId = itemId;
    P().MainEquip[kind].PicIndex = icon;
  }
  void SetSecondEquip(uint8_t position, uint16_t itemId, uint8_t /*kind*/, int32_t icon) override {
    if (position < 1 || position >= P().ExtraEquip.size()) {
      platform::LogWarning("second equipment position " + std::to_string(position) + " outside 1..12; skipped");
      return;
    }
    P().ExtraEquip[position].ItemId = itemId;
    P().ExtraEquip[position].PicIndex = icon;
  }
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
  void SetHouseMode(uint8_t mode) override { P().RoomByte = mode; }

  void SetPosition(int32_t x, int32_t y) override { P().SetPosition(x, y); }
  void SetMapPosition(int32_t x, int32_t y) override { P().MapX = x, P().MapY = y; }
  void SetMoveTarget(int32_t x, int32_t y) override { P().TargetX = x, P().TargetY = y; }
  void InitSpeed() override { P().InitSpeed(); }
  bool Moving() override { return P().Standing == 0; }
  void ClearPath() override { P().PathLen = P().PathPos = 0; }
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
  bool InPose() override { return P().PoseOn != 0; }
  void EndPose() override { P().EndPose(); }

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
  int32_t accountNo_ = 0;
  uint16_t scene_ = 0;
  uint16_t clickTarget_ = 0;
};

// The people seams, and the local player's fake over their manager.
inline void InstallPeopleWithLocalRecord(base::ServiceSet& seams, world::TWorld& world,
                                         std::function<media::TQo_CachePicDB*()> pictures) {
  InstallPeopleSeams(seams, world, std::move(pictures));
  seams.Own<seams::PlayerValues, seams::PlayerSkills, seams::PlayerScene, seams::LocalPlayer>(
      std::make_unique<TLocalRecordFake>(*HumManage()));
}

}  // namespace actors
