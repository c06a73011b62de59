#pragma once
// TQo_StatusInfoForm: the values of the player or one of his partners, with
// six buttons that spend ability points, the arrows that step through the
// partners and the figure a waiting item or skill can be applied to;
// TQo_MoralForm: the camp window, a pentagon chart of five camp values that
// nothing in the game fills.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace widgets {
class TQo_FixedButton;
class TQo_HInputDevice;
}  // namespace widgets

namespace hud {

// The experience line: progress "/" need, the progress padded to ten
// characters when the whole is longer, so the need stands on a second line.
std::string ExperienceText(int64_t progress, int64_t need);
// A value followed by its bonus: "+3", "-2", or nothing for 0.
std::string WithBonus(int32_t value, int32_t bonus);
// The star pictures of a star count: full stars, then one for the rest
// ("icon_HOR3" 0, "icon_HOR1" 1, "icon_HOR2" 2, none -1).
std::vector<int> StarPictures(int32_t stars);

class TQo_MoralForm : public widgets::TQo_FixedForm {
 public:
  TQo_MoralForm();
  ~TQo_MoralForm() override;
  void Paint() override;

  std::array<TPoint, 5> Points{};
  std::array<int32_t, 5> Values{};
  int32_t Emblem = -1;
};

class TQo_StatusInfoForm : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kFormW = 228, kFormH = 480;
  // The attribute of ability row 1..6.
  static constexpr std::array<uint8_t, 7> kRowAttributes{0, 27, 28, 29, 29, 33, 30};

  TQo_StatusInfoForm();
  ~TQo_StatusInfoForm() override;

  void Show() override;
  // The camp and spouse windows hide with it.
  void Hide() override;
  void Paint() override;
  void Click() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  bool PassesWhileHidden() const override { return true; }

  void SetPartner(uint8_t n);
  // The preview figure copies the local player or his partner of that pick
  // code and id, in the window's own pose.
  void CopyFigure(int32_t pickCode, int32_t personId);
  void NextCharacter();
  void PrevCharacter();
  void RaiseAttribute(int32_t row);
  // The shown character: the player, or the partner of the shown number.
  actors::THuman* Shown() const;

  uint8_t ShownNumber = 0;
  std::unique_ptr<actors::THuman> Figure;
  // The whole body in the window set, dressed in the shown character's look
  // each paint (the course window keeps its own the same way).
  std::unique_ptr<actors::THuman> BodyFigure;
  std::array<int32_t, 20> Values{};
  int32_t ElementPicture = -1;
  std::array<int32_t, 6> Pictures{};  // HP, SP, experience bars; three stars
  uint8_t AbilityButtonsHidden = 0;
  TPoint Mouse{};
  widgets::TQo_FixedButton *SmallClose = nullptr, *Close = nullptr, *Skill = nullptr, *Moral = nullptr, *Job = nullptr,
                           *PrevArrow = nullptr, *NextArrow = nullptr, *Spouse = nullptr;
  std::array<widgets::TQo_FixedButton*, 7> AbilityButtons{};  // 1..6

 private:
  void Refresh(const actors::THuman& who, bool player);
  void SetElement(int32_t element);
};

// The windows, while they exist.
TQo_StatusInfoForm* StatusInfoForm();
TQo_MoralForm* MoralForm();

}  // namespace hud
