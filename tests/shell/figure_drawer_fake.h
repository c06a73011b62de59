#pragma once
// A figure drawer that records each layer as "set shape row frame @x,y".
#include <string>
#include <vector>

#include "actors/sprites/sprite_set.h"
#include "shell/roles/role_preview.h"

namespace shell {

class RecordingDrawer : public TFigureDrawer {
 public:
  void DrawLayer(actors::Trole_show& set, int32_t shape, uint8_t row, uint8_t frame, actors::THuman& p) override {
    Calls.push_back(set.Name() + " " + std::to_string(shape) + " " + std::to_string(row) + " " + std::to_string(frame) +
                    " @" + std::to_string(p.ScreenX) + "," + std::to_string(p.ScreenY));
  }
  std::vector<std::string> Calls;
};

}  // namespace shell
