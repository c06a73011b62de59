/*
 * Builds a fixed chart window once, in its constructor, from a constant table of places. MarkerAt
 * scales each table entry down to a pixel, and the constructor puts a hinted button there. Table,
 * button array and button tags share one index that starts at 1.
 */
#include "navigation/globe_form.h"

#include <string>

#include "base/big5_text.h"
#include "base/time_utils.h"
#include "widgets/buttons/button.h"

namespace navigation {

namespace {

constexpr int32_t kChartSize = 526;
constexpr double kChartScale = 24.0;  // 12000 / (526 - 26)

}  // namespace

const std::array<TGlobePlace, TGlobaForm::kPlaces + 1>& TGlobaForm::Places() {
  // Slot 0 is a filler that lets indexes run from 1. kPlaces must match the list: a missing entry
  // would be zero-filled and leave a null Name for the constructor to convert.
  static const std::array<TGlobePlace, kPlaces + 1> places{{
      {"", 0, 0},
      {"中國漁村", 6900, 3050},
      {"加爾喀達", 4842, 4000},
      {"澳斯利亞", 6782, 8555},
      {"瑪雅叢林", 11722, 5955},
      {"rera", 4950, 6650},
      {"復活島", 10662, 9700},
      {"夏威夷大島", 9000, 4000},
      {"南極", 6460, 11195},
      {"朝鮮", 6960, 2255},
      {"冰山", 11482, 10675},
      {"關西", 7692, 2235},
      {"台灣", 7200, 3600},
      {"南島", 7500, 9700},
      {"北島", 7450, 8460},
      {"司徒華島", 7100, 10200},
      {"麥哲倫船隊", 8869, 10580},
      {"埃及", 1300, 3135},
      {"馬達加斯加", 2002, 6765},
      {"鄭和船隊", 5920, 5000},
      {"婆羅島", 6012, 5675},
      {"雷龍島", 6682, 6675},
      {"庫克船隊", 7802, 10015},
      {"雪島", 2202, 10975},
      {"印加", 11462, 7895},
      {"鬼島", 9162, 1335},
      {"蝦夷", 8422, 1635},
      {"崖州", 6350, 3900},
      {"曼谷", 5882, 4435},
      {"獅子島", 4382, 4875},
      {"半獸人島", 3902, 6215},
      {"天空之城", 4402, 10275},
      {"非洲村落", 1422, 5415},
      {"邪馬台", 7750, 2570},
  }};
  return places;
}

TPoint TGlobaForm::MarkerAt(const TGlobePlace& place) {
  // The entry 6900,3050 gives 287.5 and 127.08, rounded to 288 and 127, so its marker is at
  // 293,132.
  return {base::RoundHalfUp(place.X / kChartScale) + 5, base::RoundHalfUp(place.Y / kChartScale) + 5};
}

TGlobaForm::TGlobaForm() {
  SetPicture("GlobaMap", 30, 30, kChartSize, kChartSize, 1, 0, 0, kChartSize, kChartSize);
  EscClosable = 0;
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_3", kChartSize - 20, 3, 18, 18);
  CloseButton->OnClick = [this] { Hide(); };
  for (size_t i = 1; i <= kPlaces; ++i) {
    const TGlobePlace& p = Places()[i];
    const TPoint at = MarkerAt(p);
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, "GlobaBtn", at.X, at.Y, 18, 17);
    b->Tag = static_cast<int32_t>(i);
    // The hint shows the table's own coordinates, not the marker's pixels.
    b->SetHint(base::Big5Text(p.Name) + " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")");
    PlaceButtons[i] = b;
  }
}

}  // namespace navigation
