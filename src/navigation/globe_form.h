#pragma once
// TGlobaForm: the sea chart with a marker for each of 33 places, whose hint
// gives the place's name and chart coordinates. The globe furnishing opens
// it; the markers do nothing when clicked.
#include <array>
#include <cstdint>

#include "widgets/windows/form.h"

namespace widgets {
class TQo_FixedButton;
}

namespace navigation {

struct TGlobePlace {
  const char* Name;  // UTF-8 here, Big5 on the screen
  int32_t X, Y;      // sea-chart units, the chart being 12000 x 12000
};

class TGlobaForm : public widgets::TQo_FixedForm {
 public:
  static constexpr size_t kPlaces = 33;
  static const std::array<TGlobePlace, kPlaces + 1>& Places();  // 1..33
  // A marker's place on the chart picture, 24 units a pixel rounded half up.
  static TPoint MarkerAt(const TGlobePlace& place);

  TGlobaForm();

  widgets::TQo_FixedButton* CloseButton = nullptr;
  std::array<widgets::TQo_FixedButton*, kPlaces + 1> PlaceButtons{};
};

}  // namespace navigation
