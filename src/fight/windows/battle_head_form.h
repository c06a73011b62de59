#pragma once
// The portrait frame (THJ_BattleHeadForm): a drawing service, not a window
// of its own. One instance is made hidden and never shown; a caller loads a
// portrait with SetHead, moves the frame with SetPos and calls DrawHead from
// its own painting. The fight's hover portrait, the role window and the
// partner menus use it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/windows/form.h"

namespace actors {
class THuman;
class Trole_show;
}  // namespace actors

namespace fight {

class THJ_BattleHeadForm final : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kLooks = 45;
  using TLooks = std::array<uint8_t, kLooks>;

  THJ_BattleHeadForm();
  ~THJ_BattleHeadForm() override;

  // Stores a portrait; false (and the old one kept) for a shape of 0 or
  // below, without a sprite set, or when its portrait frame is not the
  // framed kind ("35-1.bmp"), which alone resizes the window.
  bool SetHead(int32_t shape, int32_t frameKind, const std::string& name, const TLooks& looks, bool isPlayer);
  // The portrait at X, Y, W, H; nothing while no shape is stored.
  void DrawHead(bool dark);
  // The tiled border of frame kind 3.
  void DrawBorder();

  // ---- fields, in declaration order
  int32_t Shape = 0;
  int32_t UpBound = -1, LowBound = -1, LeftBound = -1, RightBound = -1;
  int32_t LeftUp = -1, LeftDown = -1, RightUp = -1, RightDown = -1;
  int32_t BlackPicture = -1;  // looked up, not drawn
  std::unique_ptr<actors::THuman> Puppet;
  std::string HeadName;
  uint8_t IsPlayer = 0;
  std::array<int32_t, 4> Backgrounds{-1, -1, -1, -1};  // 1..3
  int32_t FrameKind = 0;
  TLooks Looks{};
  std::array<int32_t, 3> FramePictures{-1, -1, -1};  // 1..2

 private:
  actors::Trole_show* SetOf(int32_t shape, bool isPlayer) const;
};

// The one instance while it exists; nullptr otherwise.
THJ_BattleHeadForm* BattleHeadForm();

}  // namespace fight
