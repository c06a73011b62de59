#pragma once
// The telescope (game 24, THJ_Telescope): no game but a spyglass over a large
// picture. A cover with a round opening follows the pointer, so only the part
// under the opening shows. The exit button leaves with result 0.
#include <cstdint>
#include <string>

#include "base/types.h"
#include "minigames/sport_manage.h"

namespace minigames::telescope {

inline constexpr uint8_t kGameId = 24;
// Where the cover's opening sits from its top-left corner.
inline constexpr TPoint kOpening{1060, 990};
inline constexpr TPoint kViewAt{-32, -40};

// The view picture's name by the view type: "bgp" + number for 0 and 1,
// "JRole" + number for 2, the number alone for 3, else "ScopeSky". Only
// digits come from the server.
std::string ViewPictureName(uint16_t pictureNumber, int32_t viewType);

class THJ_Telescope : public TSportGame {
 public:
  THJ_Telescope(uint16_t pictureNumber, uint16_t viewType);
  ~THJ_Telescope() override;

  void Draw() override;
  void Leave() override { Quit(); }

  // The exit button: the view goes dark and 0 goes out.
  void Quit();

  int32_t ViewPicture = -1;
  int32_t ViewType = 0;
  int32_t Cover = -1;
  uint8_t Active = 0;
};

void Register(TSportManage& manager);

}  // namespace minigames::telescope
