#pragma once
// TSkillTreeForm: the skill learning window. The server opens it (23/244);
// it shows the tree of the player's own element on two pages and asks the
// server to learn or raise a clicked skill (23/139). It changes no skill
// data: every paint it follows the player's learned-skill table, so an
// update from the server shows at once.
//   TSkillTreeButton: a picture button with a level number and a light.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/types.h"
#include "net/messages/player/feature_messages.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace media {
class TMLight;
}
namespace player {
class TPlayer;
}

namespace fight {

class TSkillTreeButton : public widgets::TQo_FixedButton {
 public:
  explicit TSkillTreeButton(widgets::TQo_GrBasic* parent = nullptr);
  ~TSkillTreeButton() override;

  // The picture or the animation frame, the caption, the level, the light.
  void Paint() override;
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::SkillTreeButton; }
  // Starts the light with the frame prefix; it loops while painted.
  void StartLight(const std::string& prefix, uint8_t frames, uint16_t intervalMs);

  uint8_t Level = 0;                      // drawn when not 0
  std::unique_ptr<media::TMLight> Light;  // none before a picture database exists
};

// The level number of a tree or study icon at (x, y): one digit 17 pixels
// right, more 12, 15 pixels down, outlined in the icon's colour.
void DrawIconLevel(int32_t x, int32_t y, uint8_t level, int32_t wrapWidth, TColor colour);

class TSkillTreeForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kSlots = 38;

  TSkillTreeForm();
  ~TSkillTreeForm() override;

  // The window picture, the states of the slots, the page text.
  void Paint() override;

  // 23/244 (also known as Open): shown on page 1.
  void ShowTree();
  void PageUp();
  void PageDown();
  void FillPage();
  void UpdateStates();
  void SkillClick(int32_t k);

  widgets::TQo_FixedButton* CloseSmall = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* PageUpButton = nullptr;
  widgets::TQo_FixedButton* PageDownButton = nullptr;
  // Slots 1..38 of the page; index 0 unused.
  std::array<TSkillTreeButton*, kSlots + 1> Coloured{}, Grey{}, Rings{}, Glows{};
  uint8_t Page = 1;

 private:
  void SetWindowPicture(const player::TPlayer& p, int32_t page);
};

// The window the window set-up made; none before.
TSkillTreeForm* SkillTreeWindow();

}  // namespace fight
