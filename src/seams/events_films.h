#pragma once
// The films and the photo book of the events as the folders below them call in.
#include <string_view>

#include "base/service.h"

namespace seams {

class EventsFilms {
 public:
  static constexpr std::string_view kOwner = "events";
  virtual ~EventsFilms() = default;
  // The photo book opened by using its item (TThingManage.UseItem, 30222):
  // the pages counted afresh and the first photo click swallowed
  // (SkipNextClick, TPotoBookForm.CountPages, TPotoBookForm.Open).
  virtual void UsePhotoBook() {}
};

using EventsFilmSeams = base::ServiceList<EventsFilms>;

}  // namespace seams
