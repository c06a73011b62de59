#pragma once
// The own city's one public structure (TPubStruct): a building of kind 98
// the client places itself at a fixed cell while the city has a fortress.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/types.h"
#include "world/set_scene_element.h"

namespace city {

class TStructManage;

class TPubStruct {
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
  bool Placed = false;
  TPoint Cell{};
  std::unique_ptr<world::TSetSceElement> Element;
  // Whether the scene-element list holds a number, where no world holds it.
  std::function<bool(int32_t number)> ElementExists;

 private:
  TStructManage& city_;
};

}  // namespace city
