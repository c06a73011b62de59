#pragma once
// The widget objects the main form owns, as code below it and beside it
// reaches them: the pointer and the floating notice box.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

// The pointer (TMouseInfo): the window manager chooses the kind.
class Pointer {
 public:
  static constexpr std::string_view kOwner = "widgets";
  virtual ~Pointer() = default;
  // -1 keeps the primary kind and ends the alternate one.
  virtual void SetCursor(int32_t /*kind*/) {}
  virtual void SetAltCursor(int32_t /*kind*/) {}
  // TfMouse.RepeatDue: true at most once per interval while the button (or
  // the hold-to-walk flag) is held.
  virtual bool RepeatDue(int32_t /*intervalMs*/) { return false; }
  // A click on a person ends the hold-to-walk.
  virtual void ReleaseHoldToWalk() {}
  // Set while a fight field exists: a press then keeps the fight's pointer.
  virtual void SetInFight(uint8_t /*on*/) {}
};

// The floating notice box (NoticeBox.ShowText).
class Notices {
 public:
  static constexpr std::string_view kOwner = "widgets";
  virtual ~Notices() = default;
  virtual void ShowText(const std::string& /*big5*/, int32_t /*milliseconds*/) {}
  // The second floating notice box of the same kind (TWy_TalkMsgFormPlus_2):
  // gained items and the city-attack notices.
  virtual void ShowSecondText(const std::string& /*big5*/, int32_t /*milliseconds*/) {}
  // The same box, modal (NoticeBox.ShowText with the modal argument 1); until
  // the box takes it, the notice shows as an ordinary one.
  virtual void ShowModalText(const std::string& big5, int32_t milliseconds) { ShowText(big5, milliseconds); }
};

using WidgetsSeams = base::ServiceList<Pointer, Notices>;

}  // namespace seams
