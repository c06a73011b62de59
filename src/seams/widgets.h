#pragma once
// The widget objects the main form owns, as the message handlers below the
// widgets reach them: the pointer and the floating notice box.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

// The pointer (TMouseInfo).
class Pointer {
 public:
  static constexpr std::string_view kOwner = "widgets";
  virtual ~Pointer() = default;
  // -1 keeps the primary kind and ends the alternate one.
  virtual void SetCursor(int32_t /*kind*/) {}
};

// The floating notice box (NoticeBox.ShowText).
class Notices {
 public:
  static constexpr std::string_view kOwner = "widgets";
  virtual ~Notices() = default;
  virtual void ShowText(const std::string& /*big5*/, int32_t /*milliseconds*/) {}
  // The same box, modal (NoticeBox.ShowText with the modal argument 1); until
  // the box takes it, the notice shows as an ordinary one.
  virtual void ShowModalText(const std::string& big5, int32_t milliseconds) { ShowText(big5, milliseconds); }
};

using WidgetsSeams = base::ServiceList<Pointer, Notices>;

}  // namespace seams
