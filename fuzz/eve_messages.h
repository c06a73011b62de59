#pragma once
// The message boxes the event readers show, kept quiet and counted for the
// event fuzz targets.
#include <string>
#include <string_view>

#include "base/service.h"
#include "seams/shell.h"

namespace fuzz {

class CountedBoxes : public seams::MessageBox {
 public:
  void ShowMessage(std::string_view text) override {
    ++Count;
    Last = text;
  }
  int Count = 0;
  std::string Last;
};

inline CountedBoxes& EventBoxes() {
  static CountedBoxes boxes;
  base::SetService<seams::MessageBox>(&boxes);
  return boxes;
}

}  // namespace fuzz
