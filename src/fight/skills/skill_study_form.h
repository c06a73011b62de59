#pragma once
// TSkillStudyForm: the skills the server offers the player for study (23/251)
// side by side, each with his level and its name; a click asks to study it
// (23/146). Every frame each offered skill steps back along its chain of first
// prerequisites to the one he can study now, so the offer follows his
// progress while the window is open. While it shows, presses on the game
// surface stay with the windows.
//   TSkillStudy: one icon, a panel with a level number and the name under it.
#include <array>
#include <cstdint>
#include <string>

#include "base/types.h"
#include "net/messages/player/feature_messages.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace player {
class TPlayer;
}

namespace fight {

inline constexpr int32_t kStudySlots = 5;
inline constexpr int32_t kStudyIconY = 95;

// Slot s (1..n) of n offered skills in a window of the given width. The step
// is 90 pixels while the centring counts 80, so four or five icons reach out
// of the window.
inline int32_t StudyIconX(int32_t s, int32_t n, int32_t windowWidth) {
  return (s - 1) * 90 + windowWidth / 2 - ((n - 1) * 80) / 2 - 14;
}
// The name under a study icon at (x, y), centred by its byte length.
void DrawStudyName(int32_t x, int32_t y, const std::string& name, int32_t wrapWidth, TColor colour);
// The bag grid has no free cell (the items are not made yet: none either).
bool StudyBagFull();

class TSkillStudy : public widgets::TQo_panel {
 public:
  explicit TSkillStudy(widgets::TQo_GrBasic* parent = nullptr);

  void Paint() override;
  widgets::THoverInfo HoverInfo() const override { return widgets::THoverInfo::SkillStudy; }

  uint8_t Level = 0;
};

class TSkillStudyForm : public widgets::TQo_FixedForm {
 public:
  TSkillStudyForm();
  ~TSkillStudyForm() override;

  // The window picture, then the slots follow the player.
  void Paint() override;

  // 23/251 (also known as RevSkills).
  void Fill(const net::OfferedSkills& offered);
  void Clear();
  void UpdateSlots();
  void SkillClick(int32_t k);
  // Also known as TreeIndexOf of the window.
  static int32_t TreeIndexOf(uint16_t skill);

  widgets::TQo_FixedButton* CloseSmall = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  std::array<TSkillStudy*, kStudySlots + 1> Coloured{}, Grey{};  // 1..5
  std::array<uint16_t, kStudySlots + 1> ShownSkill{}, OfferedSkill{};

 private:
  // The slot drawn for the skill: pictures, hint, tags, the grey icon shown.
  void Redraw(size_t slot, uint16_t skill, const player::TPlayer& p);
};

// The window the window set-up made; none before.
TSkillStudyForm* SkillStudyWindow();

}  // namespace fight
