#pragma once
// Group 12: a human moves to another scene. For the local player the change
// holds the receive queue until the new scene is installed and 12/1 has told
// the server the client is ready.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/field_codec.h"

namespace net {

class TFConnect;
class WalkMemory;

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

void RegisterSceneChangeMessages(TFConnect& connect, std::shared_ptr<WalkMemory> memory);

}  // namespace net
