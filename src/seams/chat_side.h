#pragma once
// The chat side window, its newer input bar and the boards.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace widgets {
class TQo_GrBasic;
}

namespace seams {

class ChatSide {
 public:
  static constexpr std::string_view kOwner = "chat";
  virtual ~ChatSide() = default;
  virtual void SetNewerWhisperTarget(uint32_t /*id*/) {}  // THJ_InputBar.SetWhisperTarget
  // The newer input bar's editor while that bar is shown, the notice
  // window's memo while it is shown; nullptr otherwise.
  virtual widgets::TQo_GrBasic* NewerInputEditor() { return nullptr; }
  virtual widgets::TQo_GrBasic* NoticeMemo() { return nullptr; }
  virtual void ResetOrganisationNotice() {}
};

using ChatSideSeams = base::ServiceList<ChatSide>;

}  // namespace seams
