#pragma once
// A list that shows messages rather than items: each message is wrapped into
// rows of the list's width and keeps its colour and tag; the last 100 are
// remembered so that the rows can be rebuilt when the width changes. Drawn
// without highlights, frames or pictures; clicks normally pass through it.
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/lists/select_text.h"

namespace widgets {

class TQo_SelectTextPlus : public TQo_SelectText {
 public:
  explicit TQo_SelectTextPlus(TQo_GrBasic* AParent = nullptr);

  void Paint() override;
  bool HitTest(int32_t PX, int32_t PY) override;
  void SetBounds(int32_t AX, int32_t AY, int32_t AW, int32_t AH) override;
  void DeleteLine(int32_t Index) override;
  void Clear() override;

  // Wrapped at CharsPerRow bytes (at least 2: a narrower list takes no
  // message); Indent puts four blanks before every continuation row.
  void AddMessage(const std::string& Text, uint16_t Colour, int32_t Tag, bool Indent);
  void AddRow(const std::string& Text, uint16_t Colour, int32_t Tag);
  // Clear, then the history too.
  void ClearAll();

  struct TMessageInfo {
    uint16_t Rows = 0;
    uint16_t Colour = 0;
    int32_t Tag = 0;
  };

  // ---- fields, in declaration order
  int32_t CharsPerRow = 0;
  std::vector<std::string> Messages;
  std::vector<TMessageInfo> MessageInfo;
  std::vector<int32_t> RowTags;
  uint8_t TopAligned = 1;

  static constexpr size_t kHistory = 100;
};

}  // namespace widgets
