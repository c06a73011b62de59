#pragma once
// TVX_ExpressForm: express delivery "Form_Express_1". The player sends one of
// his partners with up to five one-cell items of the carried bag to another
// player online: the bag on the left, five target cells, the receiver's name
// with a pop-up name list, send (25/20) and stop (25/21). The role window
// opens it and takes the server's answers.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "items/windows/item_grid_form.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"
#include "widgets/windows/panel.h"

namespace actors {
class THuman;
}

namespace items {

inline constexpr uint8_t kExpressBusy = 6;
inline constexpr int32_t kExpressTargets = 5;

class TVX_ExpressForm final : public TWy_ItemGridForm {
 public:
  TVX_ExpressForm();
  ~TVX_ExpressForm() override;

  void Paint() override;
  void Show() override;
  void CopyFromRoleWindow() override;

  // The partner to send: its NPC id and name (the figure's); the preview
  // figure takes the partner's NPC data without its equipment.
  void SetPartner(uint32_t partnerId, const std::string& name);
  void MarkSentItems();   // the express started
  void ClearEntries();    // the express ended, or the window closed
  void ClearSelection();  // the main control's reset
  void Stop();
  void Send();
  void Close();

  void PressCell(int32_t n) { PressedCell = static_cast<uint8_t>(n); }
  void SelectItem(int32_t n);
  void UnselectItem(int32_t n);
  void UnselectEntry(int32_t j);
  // The server took items of a sent bag cell: no target holds it any longer.
  void DropSentCell(int32_t n);

  // ---- the name list
  void RebuildNames();
  void ListButton(int32_t mode);  // 1 friends, 2 organisation, 3 by sources
  void ToggleSource(int32_t j);
  void PickName(int32_t index);
  void ShowNamePanel(bool shown);
  void DrawPartnerFigure();

  widgets::TQo_FixedButton* CloseSmallButton = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* SendButton = nullptr;
  widgets::TQo_FixedButton* StopButton = nullptr;
  std::array<uint8_t, 51> SelectedCells{};
  std::array<TNB_EquipImage*, kExpressTargets + 1> TargetCells{};  // 0 spare
  std::array<int32_t, kExpressTargets + 1> EntryCells{};
  widgets::TQo_Editor* NameEditor = nullptr;
  uint32_t PartnerId = 0;  // the figure's id
  std::string PartnerName;
  // The preview of the partner to send, at (240, 127) of the window.
  std::unique_ptr<actors::THuman> PartnerFigure;
  std::string RequestText;
  widgets::TQo_panel* NamePanel = nullptr;
  widgets::TQo_FixedButton* FriendsButton = nullptr;
  widgets::TQo_FixedButton* OrganButton = nullptr;
  widgets::TQo_ScrollButton* NameScroll = nullptr;
  widgets::TQo_SelectText* NameList = nullptr;
  widgets::TQo_FixedButton* ListUpButton = nullptr;
  widgets::TQo_FixedButton* ListDownButton = nullptr;
  int32_t ListMode = 0;
  widgets::TQo_FixedButton* NameListButton = nullptr;
  std::array<widgets::TQo_FixedButton*, 4> SourceChecks{};
  std::array<uint8_t, 4> SourceOn{0, 1, 1, 1};
  widgets::TQo_FixedButton* PanelCloseButton = nullptr;
  widgets::TQo_FixedButton* PanelCloseSmallButton = nullptr;
  uint8_t PressedCell = 0;
  bool StopRequested = false;  // also known as the send-pending flag
  widgets::TQo_panel* NameRail = nullptr;

 private:
  void FreeTarget(int32_t j);
  void AppendNames(int32_t source);
};

// The one express window the window loading made; none before.
TVX_ExpressForm* CurrentExpressWindow();

}  // namespace items
