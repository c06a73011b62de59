#pragma once
// The navigator's two tabs on one spot of the screen: TGPSForm keeps the GPS
// point the server holds for the player (record it, teleport there for a mall
// point, walk there through the doors); TGPS2Form pages through the
// destinations the server lists, five a page, each walked to scene by scene,
// the house row taking the player home instead.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace widgets {
class TQo_FixedButton;
class TQo_SelectText;
}  // namespace widgets

namespace navigation {

class TNavigation;

class TGPS2Form : public widgets::TQo_Form {
 public:
  static constexpr int32_t kRows = 5;
  static constexpr size_t kDropRaisedEntry = 1;  // among the windows a slot drag raises
  static constexpr size_t kNameBytes = 29;

  explicit TGPS2Form(TNavigation& owner);
  ~TGPS2Form() override;
  void Paint() override;

  // TGPSForm.OpenTeleportTab: the navigator item opens this tab on page 1.
  void OpenFromItem();
  // 88/12 (also known as RevDestinations).
  void RevPoints(const net::BodyReader& body);
  void Refresh();
  void PrevPage();
  void NextPage();
  void GotoClick(int32_t row);  // row 1..5
  void GoHomeClick();

  widgets::TQo_FixedButton *TeleportTabButton = nullptr, *GpsTabButton = nullptr;
  widgets::TQo_FixedButton *CloseButton2 = nullptr, *CloseButton = nullptr;
  widgets::TQo_FixedButton *PrevButton = nullptr, *NextButton = nullptr;
  std::array<widgets::TQo_FixedButton*, kRows + 1> RowTeleportButtons{}, RowGotoButtons{};  // 1..5
  widgets::TQo_SelectText* List = nullptr;
  std::vector<std::string> Names;  // 1..Count; slot 0 empty
  std::vector<uint16_t> Ids;
  int32_t ChosenEntry = 0, Count = 0, PageCount = 0, Page = 1;

 private:
  // The rows of the current page: names, Go-to buttons (on named rows only
  // when namedOnly, else on every entry of the page) and, unless houseRule
  // is off, the house row's button.
  void ShowPage(bool houseRule, bool namedOnly);
  TNavigation& owner_;
};

class TGPSForm : public widgets::TQo_Form {
 public:
  explicit TGPSForm(TNavigation& owner);
  ~TGPSForm() override;
  void Paint() override;

  void RecordClick();
  void TeleportClick();
  void TeleportOk();
  void GotoClick();

  widgets::TQo_FixedButton *TeleportTabButton = nullptr, *GpsTabButton = nullptr, *OrderButton = nullptr,
                           *TeleportButton = nullptr, *GotoButton = nullptr, *CloseButton2 = nullptr,
                           *CloseButton = nullptr;
  // "Btn_Teleport2", "Btn_Order2", "paymoney" (loaded from "Pic\" when the
  // database lacks them) and "Icon_Goto_Gray", looked up once.
  int32_t Teleport2Pic = -1, Order2Pic = -1, PayMoneyPic = -1, GotoGrayPic = -1;
  uint8_t TeleportHold = 0;

 private:
  TNavigation& owner_;
};

// 88/12 on the navigator's destination tab.
void RegisterDestinationMessages(net::TFConnect& connect);

}  // namespace navigation
