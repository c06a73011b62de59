/*
 * Shows a still picture through a cover that is redrawn at the pointer on each Draw. The
 * constructor loads both pictures and sets Active last, so a load that throws is logged and leaves
 * a view that draws nothing. Quit clears Active before it reports, which stops the drawing at
 * once.
 */
#include "minigames/action/telescope_view.h"

#include <exception>

#include "base/service.h"
#include "minigames/action/action_common.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_explain.h"
#include "platform/system/log.h"
#include "seams/shell.h"
#include "widgets/pointer/pointer.h"

namespace minigames::telescope {

std::string ViewPictureName(uint16_t pictureNumber, int32_t viewType) {
  const std::string number = std::to_string(pictureNumber);
  switch (viewType) {
    case 0:
    case 1:
      return "bgp" + number;
    case 2:
      return "JRole" + number;
    case 3:
      return number;
    default:
      return "ScopeSky";
  }
}

THJ_Telescope::THJ_Telescope(uint16_t pictureNumber, uint16_t viewType) : ViewType(viewType) {
  try {
    ViewPicture = action::GridFromPicFolder(ViewPictureName(pictureNumber, ViewType));
    Cover = action::PictureFromPicFolder("ScopeCover");
    PrepareExitButton(kGameId);
    Active = 1;
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("telescope view: ") + e.what());
  }
}

THJ_Telescope::~THJ_Telescope() = default;

void THJ_Telescope::Quit() {
  Active = 0;
  if (KP_GameExplain* explain = GameExplain()) explain->SetVisible(0);
  if (TSportManage* manager = SportManage()) manager->ReportResult(0);
}

void THJ_Telescope::Draw() {
  if (!Active) return;
  try {
    DrawGameGrid(ViewPicture, kViewAt.X, kViewAt.Y);
    const widgets::TMouseInfo* mouse = widgets::MouseInfo();
    // Shifting by kOpening puts the opening under the pointer: at (400, 300) the cover's corner
    // goes to (-660, -690).
    if (mouse) DrawPicture(Cover, mouse->X - kOpening.X, mouse->Y - kOpening.Y);
    seams::MainForm& form = base::Service<seams::MainForm>();
    const media::TDrawTarget back = form.MainSurface();
    const int32_t w = form.ScreenWidth(), h = form.ScreenHeight();
    // Runs after both pictures are drawn, so the copy holds the view with its cover.
    if (back.Usable()) form.BlitToStillBuf(back.Pixels, back.Pitch, back.Width, back.Height, {0, 0, w, h}, 0, 0);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("telescope view: ") + e.what());
  }
  // Outside the try block, so the way out is still shown when the drawing throws.
  ShowExitButton();
}

void Register(TSportManage& manager) {
  manager.SetMaker(kGameId, [](const net::MiniGameStart& start) -> std::unique_ptr<TSportGame> {
    return std::make_unique<THJ_Telescope>(start.First, start.Second);
  });
}

}  // namespace minigames::telescope
