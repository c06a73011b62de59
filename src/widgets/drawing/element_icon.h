#pragma once
// A small panel showing the icon of one of the nine elements, naming the
// element in its hint.
#include <cstdint>
#include <string>

#include "widgets/windows/panel.h"

namespace widgets {

class TWy_ElementIconPanel : public TQo_panel {
 public:
  explicit TWy_ElementIconPanel(TQo_GrBasic* AParent = nullptr) : TQo_panel(AParent) {}

  // -1 for X, Y, W or H keeps the current value. An empty Hint names the
  // element; an element above 8 has no name.
  void SetElement(uint8_t Element, int32_t AX, int32_t AY, int32_t AW, int32_t AH, const std::string& AHint,
                  int8_t ACursorKind, uint8_t AHoverHighlight);
};

// The element's name in Big5, "" above 8.
std::string ElementName(uint8_t Element);

}  // namespace widgets
