#pragma once
// The weapon-information window (TQo_ArmyWeaponInfo): one of the eleven army
// kinds with its name, level, picture and six values from the NPC table,
// stepped through with two arrows that stop at kinds 1 and 11.
#include <array>
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace guild {

// The NPC shown for each army kind 1..11 (also known as WeaponNpcIds): kind k
// is NPC 14047 + k, the NPC the bases of the world map name for their army
// kinds 1..10, and 14058 for kind 11. An id without an NPC record shows an
// empty name, level 0, zero values and no picture.
inline constexpr std::array<uint16_t, 12> kWeaponNpcIds = {0,     14048, 14049, 14050, 14051, 14052,
                                                           14053, 14054, 14055, 14056, 14057, 14058};
// The icon of NPC N is named "icon_" + (N xor this key).
inline constexpr uint16_t kWeaponIconKey = 0;

class TQo_ArmyWeaponInfo : public widgets::TQo_Form {
 public:
  static constexpr int32_t kLeft = 572, kTop = 0, kWidth = 228, kHeight = 363;
  static constexpr uint8_t kLastKind = 11;

  TQo_ArmyWeaponInfo();
  ~TQo_ArmyWeaponInfo() override;

  void OpenKind(uint8_t kind);
  void NextKind();
  void PreviousKind();
  void LoadKind();
  void Paint() override;

  uint8_t Kind = 1;
  int32_t KindPicture = -1;
  std::string KindName;
  uint8_t KindLevel = 0;
  std::array<uint32_t, 7> KindValues{};  // [1..6]
  widgets::TQo_FixedButton* LeftArrow = nullptr;
  widgets::TQo_FixedButton* RightArrow = nullptr;
};

TQo_ArmyWeaponInfo* ArmyWeaponInfo();

}  // namespace guild
