#include <exception>

#include "chat/chat_calls.h"
#include "community/community_calls.h"
#include "events/event_entry.h"
#include "media/frame/frame_loop.h"
#include "platform/devices/side_window.h"
#include "platform/system/log.h"
#include "shell/frame/main_form.h"

namespace shell {

void TForm1::MakeSideWindow() {
  if (platform::SideWindow* window = platform::CurrentSideWindow()) window->SetTitle(kGameTitle);
  chat::SideWindowHooks hooks;
  // Only in window mode; full screen keeps the chat on the main surface.
  hooks.FullScreen = [this] { return Modes.DisplayMode != 2 || loop_.Display().IsFullScreen(); };
  // The release that started an NPC talk leaves a double click the side window drops.
  hooks.TakeIgnoredDblClick = [] { return events::TakeSwallowedRelease(); };
  // A speaker's name opens the side surface's player menu (kind 4).
  hooks.OpenPlayerMenu = [](uint32_t id, int32_t x, int32_t y) {
    community::OpenPlayerMenu(id, 4, TPoint{x, y}, true);
  };
  hooks.HidePlayerMenu = [] { community::CloseSidePlayerMenu(); };
  chat::MakeSideWindow(platform::CurrentSideWindow(), windows_.ChatUIHandler.get(), windows_.ChatInputDevice.get(),
                       std::move(hooks));
}

void TForm1::SideInput(const platform::InputEvent& input) {
  if (!chat::SideWindowMade() || !WindowsLoaded) return;
  // A message box takes every input while it is shown, the side window's too.
  if (messageBoxes_ && messageBoxes_->Shown()) return;
  try {
    chat::RouteSideInput(input);
  } catch (const std::exception& e) {
    platform::LogError(std::string("side window input: ") + e.what());
  }
}

}  // namespace shell
