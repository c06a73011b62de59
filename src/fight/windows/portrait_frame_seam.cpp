/*
 * Passes the portrait frame's calls on to the battle head form. The form is looked up again on
 * each call and no pointer is kept, so the seam may be installed before the form exists.
 */
#include "fight/windows/portrait_frame_seam.h"

#include <memory>

#include "fight/windows/battle_head_form.h"
#include "seams/fight_portrait.h"

namespace fight {

namespace {

class TPortraitFrameSeam final : public seams::PortraitFrame {
 public:
  bool SetHead(int32_t shape, int32_t frameKind, const std::string& name, const std::array<uint8_t, 45>& looks,
               bool isPlayer) override {
    THJ_BattleHeadForm* head = BattleHeadForm();
    // False stands both for a missing form and for a head the form refused.
    return head && head->SetHead(shape, frameKind, name, looks, isPlayer);
  }
  void SetPos(TPoint at) override {
    if (THJ_BattleHeadForm* head = BattleHeadForm()) head->SetPos(at.X, at.Y);
  }
  int32_t Width() override {
    const THJ_BattleHeadForm* head = BattleHeadForm();
    return head ? head->W : 0;
  }
  void DrawHead(bool dark) override {
    if (THJ_BattleHeadForm* head = BattleHeadForm()) head->DrawHead(dark);
  }
};

}  // namespace

// The service set takes ownership of the seam.
void InstallPortraitFrameSeam(base::ServiceSet& seams) {
  seams.Own<seams::PortraitFrame>(std::make_unique<TPortraitFrameSeam>());
}

}  // namespace fight
