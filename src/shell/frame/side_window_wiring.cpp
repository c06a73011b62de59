#include <exception>

#include "chat/side_window.h"
#include "community/player_menu.h"
#include "events/event_entry.h"
#include "media/frame/frame_loop.h"
#include "platform/devices/side_window.h"
#include "platform/system/log.h"
#include "shell/frame/main_form.h"

namespace shell {

void TForm1::MakeSideWindow() {
  if (platform::SideWindow* window = platform::CurrentSideWindow()) window->SetTitle(kGameTitle);
  chat::CreateSideForm(platform::CurrentSideWindow());
  chat::TForm6* side = chat::SideForm();
  side->Attach(windows_.ChatUIHandler.get(), windows_.ChatInputDevice.get());
  // Only in window mode; full screen keeps the chat on the main surface.
  side->FullScreen = [this] { return Modes.DisplayMode != 2 || loop_.Display().IsFullScreen(); };
  // The release that started an NPC talk leaves a double click the side window drops.
  side->TakeIgnoredDblClick = [] { return events::TakeSwallowedRelease(); };
  // A speaker's name opens the side surface's player menu (kind 4).
  side->OpenPlayerMenu = [](uint32_t id, int32_t x, int32_t y) {
    community::OpenPlayerMenu(id, 4, TPoint{x, y}, true);
  };
  side->HidePlayerMenu = [] {
    if (community::TPlayerRBForm* menu = community::SidePlayerMenu(); menu && menu->Visible) menu->Close();
  };
}

void TForm1::SideInput(const platform::InputEvent& input) {
  chat::TForm6* side = chat::SideForm();
  if (!side || !WindowsLoaded) return;
  // A message box takes every input while it is shown, the side window's too.
  if (messageBoxes_ && messageBoxes_->Shown()) return;
  try {
    side->Route(input);
  } catch (const std::exception& e) {
    platform::LogError(std::string("side window input: ") + e.what());
  }
}

}  // namespace shell
