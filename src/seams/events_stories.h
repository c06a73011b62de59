#pragma once
// Picture stories, the star sky and the books of the events as the folders
// below them call in.
#include <cstdint>
#include <string_view>

#include "base/service.h"

namespace seams {

class EventsStories {
 public:
  static constexpr std::string_view kOwner = "events";
  virtual ~EventsStories() = default;
  // ---- the guide book (TfirstBookForm)
  // Opened by the server (23/236, slot 0) or by a teleport item in a carried
  // bag slot 1..50 (TfirstBookForm.Open after ItemSlot is set).
  virtual void OpenGuideBook(uint8_t /*itemSlot*/) {}
};

using EventsStorySeams = base::ServiceList<EventsStories>;

}  // namespace seams
