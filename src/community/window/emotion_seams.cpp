// The community window as the folders below the community reach it: the
// side window's phrase and slot keys, the shared servers' friend states and
// the riding marks a ride's end clears.
#include <memory>

#include "base/service.h"
#include "community/community_seams.h"
#include "community/team/team_form.h"
#include "community/window/emotion_form.h"
#include "seams/community_window.h"
#include "seams/shell.h"

namespace community {
namespace {

class TEmotionWindowSeams final : public seams::CommunityWindow {
 public:
  bool FriendStateFlag() override { return base::Service<seams::RoadShell>().KeptLoginGate().Flag == 1; }
  void SetFriendStateByte(uint32_t id, uint8_t value) override {
    TQo_EmotiomForm* form = EmotiomForm();
    if (!form) return;
    if (const int32_t i = form->FriendIndexOf(id); i != 0) form->FriendStates[static_cast<size_t>(i)] = value;
  }
  void PutPhraseInInputBar(int index) override {
    if (TQo_EmotiomForm* form = EmotiomForm()) form->PutPhraseInInputBar(index);
  }
  uint8_t OrgPostNumber(int32_t slot) override {
    const TQo_EmotiomForm* form = EmotiomForm();
    return form ? form->OrgPostNumber(slot) : uint8_t{0};
  }
  void PerformEmotion(int index) override {
    TQo_EmotiomForm* form = EmotiomForm();
    if (!form) return;
    form->PerformEmotion(index);
    form->SlotUsed = 0;
  }
  // The ten riding marks are the partner team window's, one per partner row.
  void ClearRidingMarks() override {
    if (THJ_TeamForm* team = TeamForm()) team->RideFlag.fill(0);
  }
};

}  // namespace

std::unique_ptr<seams::CommunityWindow> MakeEmotionWindowSeams() { return std::make_unique<TEmotionWindowSeams>(); }

}  // namespace community
