#pragma once
// The partner rebirth window (TQo_NPCUpgradeForm): for each partner of level
// 30 or more and friendliness 60 or more whose rebirth item the bag holds,
// the partner as it is (left) and the NPC it becomes (right); OK asks the
// server with 44/1. The server opens it with 44/2 and answers with 44/1.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/persons/human.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}

namespace player {

inline constexpr uint8_t kRebirthLevel = 30, kRebirthFriendliness = 60;
// Item.Dat: the class byte and the two effect words of a rebirth item.
inline constexpr uint8_t kRebirthItemClass = 37;
inline constexpr uint16_t kRebirthEffect = 65;

class TQo_NPCUpgradeForm : public widgets::TQo_FixedForm {
 public:
  // What a figure shows beside itself.
  struct TShownValues {
    uint16_t NpcId = 0;
    uint8_t Level = 0;
    int32_t MaxHp = 0, MaxSp = 0;
    std::array<int32_t, 6> Attr{};  // Attr1..Attr5
    uint8_t Friendliness = 0;
    uint8_t Element = 0;  // 1..4; 0 none
  };

  TQo_NPCUpgradeForm();
  ~TQo_NPCUpgradeForm() override;

  void Show() override;
  // Hiding lets the waiting event script ask for its next step.
  void Hide() override;
  void SetColor(TColor colour) override;
  void Paint() override;
  // The skill name over the skill picture under the pointer.
  void FramePass(widgets::TQo_HInputDevice& device) override;

  void BuildCandidates();
  void SetupFigures();
  void LoadSkills();
  void PrevClick();
  void NextClick();
  // One 44/1 per bag slot whose rebirth item fits the shown candidate.
  void OkClick();

  widgets::TQo_FixedButton *CloseButton = nullptr, *OkButton = nullptr, *CancelButton = nullptr;
  widgets::TQo_FixedButton *LeftArrow = nullptr, *RightArrow = nullptr;
  std::array<std::unique_ptr<actors::THuman>, 2> Figures;  // 0 left, 1 right
  std::array<TShownValues, 2> Shown{};
  uint8_t Index = 0;                    // the candidate shown, 0-based
  std::vector<uint8_t> Candidates;      // partner rows
  std::vector<uint8_t> CandidateItems;  // bag slots, in the same order
  std::array<std::array<int32_t, 3>, 2> SkillPictures{};
  std::array<std::array<std::string, 3>, 2> SkillNames{};
  std::array<int32_t, 5> ElementPictures{};  // 1..4
  uint8_t RebirthRow = 0;                    // what 44/1 carries
  uint8_t TextEffect = 0;                    // 2 on a white window

 private:
  // The NPC id a bag slot's rebirth item turns a partner of that id into;
  // 0 when the slot holds no rebirth item for it.
  static uint16_t RebornFormOf(int32_t slot, uint16_t partnerId);
};

// The program's one rebirth window; none before the windows are made.
TQo_NPCUpgradeForm* NpcUpgradeForm();

// 44/2 opens the window; 44/1 shows the server's result.
void RegisterRebirthMessages(net::TFConnect& connect);

}  // namespace player
