#pragma once
// Group 12: a human moves to another scene, and the client's 12/1 once it
// has installed the new scene.
#include <cstdint>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;

// Server to client (no sub-code).
struct SceneChange {
  struct SceneValue {
    uint8_t Value = 0;
    uint8_t Index = 0;
    bool operator==(const SceneValue&) const = default;
  };
  uint32_t Id = 0;
  uint16_t Scene = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  uint16_t HouseMode = 0;
  // Up to 8 pairs; a pair without its index byte ends the list as truncated.
  std::vector<SceneValue> Values;
  bool Truncated = false;
  static SceneChange Decode(const BodyReader& body);
  std::string Encode() const;
};

// Client to server: [12, 1], the new scene is loaded.
std::string SceneReadyBody();

// The sender of 12/1.
void RegisterSceneChangeMessages(TFConnect& connect);

}  // namespace net
