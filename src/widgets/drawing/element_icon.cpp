/*
 * Turns an element number into a panel's icon and hint, with the element's own name as the hint
 * when the caller gives none.
 */
#include "widgets/drawing/element_icon.h"

#include <array>

#include <exception>

#include "base/big5_text.h"
#include "platform/system/log.h"

namespace widgets {

std::string ElementName(uint8_t Element) {
  // Indexed by element number, so the order of the entries matters: 3 gives 火. The table is built
  // once, on the first call.
  static const std::array<std::string, 9> kNames = {
      base::Big5Text("無"),   base::Big5Text("地"),       base::Big5Text("水"),
      base::Big5Text("火"),   base::Big5Text("風"),       base::Big5Text("光明"),
      base::Big5Text("黑暗"), base::Big5Text("黑帝斯軍"), base::Big5Text("動物")};
  return Element < kNames.size() ? kNames[Element] : std::string();
}

void TWy_ElementIconPanel::SetElement(uint8_t Element, int32_t AX, int32_t AY, int32_t AW, int32_t AH,
                                      const std::string& AHint, int8_t ACursorKind, uint8_t AHoverHighlight) {
  // A fault leaves the panel as far as it got.
  try {
    const int32_t x = AX == -1 ? X : AX, y = AY == -1 ? Y : AY;
    const int32_t w = AW == -1 ? W : AW, h = AH == -1 ? H : AH;
    // Element 3 asks for "Icon_Element_3_1". The cursor, highlight and hint are set after this
    // call, so a throw here leaves their old values in place.
    SetPicture("Icon_Element_" + std::to_string(Element) + "_1", x, y, w, h, 0, 0, 0, 0, 0);
    CursorKind = ACursorKind;
    HoverHighlight = AHoverHighlight;
    SetHint(AHint.empty() ? ElementName(Element) : AHint);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("element icon: ") + e.what());
  }
}

}  // namespace widgets
