#pragma once
// The game-master monitor drawn on the main surface (TForm5): the server,
// player and support pages over the monitor's state (TMonitorManager), the
// three trace pages inside the player page. The fields write the state as
// they are typed; every frame the window takes what the answers wrote.
#include <array>
#include <cstdint>
#include <string>

#include "tools/gm/console_window.h"
#include "widgets/plain/tab_pages.h"
#include "widgets/windows/form.h"

namespace tools {

class TMonitorManager;

class TMonitorWindow : public widgets::TQo_Form {
 public:
  static constexpr int32_t kW = 640, kH = 470;
  explicit TMonitorWindow(TMonitorManager& monitor);
  ~TMonitorWindow() override;

  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  void Show() override;
  void Hide() override;

  TMonitorManager& Monitor;
  widgets::TQo_TabPages* Pages = nullptr;
  widgets::TQo_TabPages* PageControl2 = nullptr;  // "監控1".."監控3"
  std::array<widgets::TQo_Button*, 3> SetButtons{}, SaveProtocolButtons{}, SaveChatButtons{};

 private:
  void MakeServerPage(widgets::TQo_GrBasic* page);
  void MakePlayerPage(widgets::TQo_GrBasic* page);
  void MakeSupportPage(widgets::TQo_GrBasic* page);
  TFieldBindings fields_;
  // The "v" marks as drawn: the server watch's, then protocol and chat per slot.
  std::array<std::string, 7> marks_;
};

}  // namespace tools
