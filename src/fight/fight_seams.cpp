#include "fight/fight_seams.h"

#include <array>
#include <memory>
#include <string>

#include "actors/human.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "fight/fight_field.h"
#include "fight/floating_number.h"
#include "fight/skill_motion.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_format.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/clock.h"
#include "seams/fight.h"

namespace fight {

namespace {

// A floating number queued by a fight obstacle: text, style, the two points,
// the camera, then the speed (0 keeps 0.24) and the digit kind; the last value
// is not read.
class TFloatingNumberSeam final : public seams::FloatingNumber {
 public:
  explicit TFloatingNumberSeam(media::TDrawNumber* numbers) : numbers_(numbers) {}
  void Start(const std::string& text, int32_t style, TPoint from, TPoint to, TPoint camera, int32_t e, int32_t f,
             int32_t /*g*/) override {
    number_.Start(text, static_cast<uint8_t>(style), from.X, from.Y, to.X, to.Y, camera.X, camera.Y,
                  e != 0 ? e : kNumberSpeed, static_cast<uint8_t>(f));
  }
  void SetPause(uint16_t ms) override { number_.PauseMs = ms; }
  void Update(TPoint camera) override { number_.Update(camera.X, camera.Y); }
  bool Finished() const override { return number_.Finished != 0; }
  void Draw() override {
    if (numbers_) number_.Draw(*numbers_);
  }

 private:
  media::TDrawNumber* numbers_;
  TNumber number_;
};

// The fight field as the lower subsystems and the main frame reach it.
class TFightSeam final : public seams::Fight {
 public:
  explicit TFightSeam(std::unique_ptr<TFightManage> manager) : manager_(std::move(manager)) {
    SetFightManage(manager_.get());
  }
  ~TFightSeam() override {
    if (FightManage() == manager_.get()) SetFightManage(nullptr);
  }
  TFightManage& Manager() { return *manager_; }

  bool FightFieldExists() override { return Field() != nullptr; }
  bool BattleGroundExists() override { return manager_->Ground() != nullptr; }
  bool InFight() override {
    const actors::THuman* local = manager_->LocalPlayer();
    return local && local->FightState != 0;
  }
  void FreeFightField() override {
    if (Field()) manager_->FightEnd();
  }
  void ResetFightManager() override { manager_->Reset(); }
  std::optional<uint8_t> CurrentFighterKind() override {
    const TFightField* field = Field();
    const TFightHum* f = field && field->CurrentSlot >= 1 ? field->Fighter(field->CurrentSlot) : nullptr;
    if (!f) return std::nullopt;
    return f->Kind;
  }
  bool ShapeWalkHits(uint8_t areaKind, TPoint user, int32_t range, TPoint target) override {
    TFightField* field = Field();
    return field && field->RangeShape(areaKind, 1, user, range, target);
  }
  TPoint ShakeOffset() override {
    const TFightField* field = Field();
    return field && field->ShakingOn ? field->ShakeOffset : TPoint{};
  }
  TPoint FieldCamera() override {
    const TFightField* field = Field();
    return field ? TPoint{field->CameraX, field->CameraY} : TPoint{};
  }
  int32_t CellHeightOffset(int32_t column, int32_t row) override {
    const TFightField* field = Field();
    return field ? field->CellHeightOffset(column, row) : 0;
  }
  int32_t BattleGroundOriginX() override {
    const TFightField* field = Field();
    return field ? field->GroundOrigin().X : 0;
  }
  bool IsSiegeFight() override {
    const TFightField* field = Field();
    return field && field->IsSiegeFight();
  }
  bool NamePlatesOff() override {
    const TFightField* field = Field();
    return field && field->NoPlate != 0;
  }
  bool IsSiegeFightEx() override {
    const TFightField* field = Field();
    return field && field->IsSiegeFightEx();
  }
  void FieldArrowKeyDown(uint16_t key) override {
    if (TFightField* field = Field()) field->KeyDown(key);
  }
  void FieldArrowKeyUp(uint16_t key) override {
    if (TFightField* field = Field()) field->KeyUp(key);
  }
  void DrawBattleGround() override { manager_->DrawGround(); }
  void FieldFrame() override {
    manager_->FrameTicks = platform::GetClock().TickCount();
    if (TFightField* field = Field()) {
      field->TickFighters();
      field->Frame();
    }
  }
  void FieldOverlays() override {
    if (TFightField* field = Field()) field->DrawLateOverlays();
  }
  void StartFightEndTransition() override { manager_->StartEndTransition(); }
  void ClearPendingSlot() override { manager_->SetPendingSlot(0); }
  // ---- the skill motion table and the floating numbers
  uint16_t SkillMotionCount() override { return MotionSkill() ? MotionSkill()->Count() : 0; }
  uint16_t SkillMotionIndex(uint16_t motionId) override {
    return MotionSkill() ? MotionSkill()->IndexOfMotion(motionId) : 0;
  }
  std::array<uint8_t, 5> MotionWeaponGroups(uint16_t index) override {
    if (!MotionSkill()) return {};
    const auto& classes = MotionSkill()->Motion(index).WeaponClasses;
    return {classes[1], classes[2], classes[3], classes[4], classes[5]};
  }
  int32_t MotionHitTime(int32_t slot) override {
    const KP_TMotionSkill* motions = MotionSkill();
    if (!motions) return 0;
    return motions->Motion(ChosenSkillMotion(slot)).ImpactTime;
  }
  std::unique_ptr<seams::FloatingNumber> NewFloatingNumber() override {
    const TFightField* field = Field();
    return std::make_unique<TFloatingNumberSeam>(field ? field->Context().Numbers : nullptr);
  }

 private:
  // The motion slot of the chosen skill of the fighter in the slot; 0 none.
  uint16_t ChosenSkillMotion(int32_t slot) const {
    const TFightField* field = Field();
    const TFightHum* f = field ? field->Fighter(slot) : nullptr;
    const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
    if (!f || !tables) return 0;
    const uint16_t row = tables->Skill.IndexOf(f->ChosenSkill);
    if (row == 0) return 0;
    return MotionSkill()->IndexOfMotion(tables->Skill.Rows().U16(row, gamedb::SkillOffset::Word120));
  }

  TFightField* Field() const { return manager_->Field(); }
  std::unique_ptr<TFightManage> manager_;
};

}  // namespace

void RegisterFightMessages(net::TFConnect& connect, TFightManage& manager) {
  connect.RegisterReceiver(net::MsgFight, 250, [&manager](const net::BodyReader& body) { manager.StartFight(body); });
  connect.RegisterReceiver(net::MsgFight, 0, [&manager](const net::BodyReader& body) { manager.RevLeaveFight(body); });
  auto on = [&connect, &manager](uint8_t group, uint8_t sub, void (TFightManage::*handler)(const net::BodyReader&)) {
    connect.RegisterReceiver(group, sub, [&manager, handler](const net::BodyReader& body) { (manager.*handler)(body); });
  };
  // The round's results and the events of a running fight.
  on(net::MsgFightAction, 1, &TFightManage::RevAttackSkill);
  on(net::MsgFightAction, 2, &TFightManage::RevRoundReset);
  for (uint8_t sub = 3; sub <= 10; ++sub) on(net::MsgFightAction, sub, &TFightManage::RevRoundValue);
  on(net::MsgFightSkill, 1, &TFightManage::RevAttrValues);
  on(net::MsgFightCount, 1, &TFightManage::RevRoundNumber);
  for (uint8_t sub : {1, 3, 4, 5, 7, 8, 15, 16}) on(net::MsgFightEvent, sub, &TFightManage::RevFightEvent);
  on(net::MsgFightEvent, 6, &TFightManage::RevSupporter);
  on(net::MsgFightEvent, 14, &TFightManage::RevSupporter);
  on(net::MsgFight, 1, &TFightManage::RevFighterLeaves);
  on(net::MsgFight, 3, &TFightManage::RevJoinResult);
  on(net::MsgFight, 11, &TFightManage::RevEscape);
  on(net::MsgFight, 16, &TFightManage::RevFormChange);
  on(net::MsgFight, 17, &TFightManage::RevFighterVanish);
  on(net::MsgFight, 18, &TFightManage::RevFighterExp);
  on(net::MsgFight, 251, &TFightManage::RevStructures);
  on(net::MsgFight, 252, &TFightManage::RevStructureUnit);
  on(net::MsgFight, 253, &TFightManage::RevUpdateStructure);
}

TFightManage& InstallFightSeams(base::ServiceSet& seams, net::TFConnect& connect, TFightContext context) {
  TFightSeam& seam = seams.Own<seams::Fight>(std::make_unique<TFightSeam>(std::make_unique<TFightManage>(std::move(context))));
  RegisterFightMessages(connect, seam.Manager());
  return seam.Manager();
}

}  // namespace fight
