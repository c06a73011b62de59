#pragma once
// The own city's one public structure (TPubStruct): a building of kind 98
// the client places itself at a fixed cell while the city has a fortress.
// It takes the pointer like the buildings, shows its name while hovered and
// opens the town log when pressed.
#include <cstdint>
#include <functional>
#include <optional>

#include "base/types.h"
#include "city/structures/struct_manage.h"

namespace city {

class TPubStruct : public TGdStruct {
 public:
  static constexpr uint16_t kKind = 98;
  static constexpr uint8_t kOccupant = 202;
  explicit TPubStruct(TStructManage& city);
  // After the city's data: at (21, 32), else (21, 33); nothing when both are
  // blocked or the kind or its element is unknown.
  void Place();
  // Present while a fortress stands that is not being built.
  bool Present() const;
  std::optional<TPoint> GetPoint() const;
  void DrawLayer(uint8_t layer, TPoint screen);
  // The kind's name centred over the structure, while hovered.
  void DrawName(TPoint screen);
  // Hovered from its last draw position.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  // Also known as OpenFirstPage: the town log from its first page.
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void RightMouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) override {}
  bool Placed = false;
  TPoint Cell{};
  // Whether the scene-element list holds a number, where no world holds it.
  std::function<bool(int32_t number)> ElementExists;

 private:
  TStructManage& city_;
};

}  // namespace city
