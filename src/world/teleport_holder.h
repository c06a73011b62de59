#pragma once
// The holder a teleport request (group 7) is built from: whoever teleports the
// local player fills it, then asks the protocol object to send group 7.
#include <cstdint>
#include <string>

#include "net/messages/road/road_records.h"
#include "widgets/windows/form.h"

namespace world {

class TQD_Twinkle : public widgets::TQo_Form {
 public:
  TQD_Twinkle() = default;

  // The request carries each value as its low 16 bits.
  net::TeleportTarget Target() const {
    return {Scene, static_cast<uint16_t>(X & 0xFFFF), static_cast<uint16_t>(Y & 0xFFFF)};
  }

  // The developer teleport panel's "Go" (btTwinkleClick) over its three edit
  // boxes: true when the panel hides, false when it refuses with a notice.
  bool PanelGo(const std::string& scene, const std::string& x, const std::string& y);

  int32_t X = 0;
  int32_t Y = 0;
  uint16_t Scene = 0;
};

}  // namespace world
