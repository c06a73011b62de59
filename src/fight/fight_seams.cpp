#include "fight/fight_seams.h"

#include <memory>

#include "actors/human.h"
#include "base/service.h"
#include "fight/fight_field.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/clock.h"
#include "seams/fight.h"

namespace fight {

namespace {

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

 private:
  TFightField* Field() const { return manager_->Field(); }
  std::unique_ptr<TFightManage> manager_;
};

}  // namespace

void RegisterFightMessages(net::TFConnect& connect, TFightManage& manager) {
  connect.RegisterReceiver(net::MsgFight, 250, [&manager](const net::BodyReader& body) { manager.StartFight(body); });
  connect.RegisterReceiver(net::MsgFight, 0, [&manager](const net::BodyReader& body) { manager.RevLeaveFight(body); });
}

TFightManage& InstallFightSeams(base::ServiceSet& seams, net::TFConnect& connect, TFightContext context) {
  TFightSeam& seam = seams.Own<seams::Fight>(std::make_unique<TFightSeam>(std::make_unique<TFightManage>(std::move(context))));
  RegisterFightMessages(connect, seam.Manager());
  return seam.Manager();
}

}  // namespace fight
