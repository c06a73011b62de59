#pragma once
// TVH_ChartOrderForm: a scrolling list of ranked players, each line with the
// name, the level and the player's figure, numbered down the list. The
// server's 36/8 replaces the list whether the window is shown or not; nothing
// in the game opens it.
#include <cstdint>

#include "widgets/windows/form.h"

namespace net {
class TFConnect;
struct ChartRows;
}  // namespace net
namespace widgets {
class TQo_FixedButton;
class TQo_ScrollButton;
class TVH_RoleImgList;
}  // namespace widgets

namespace hud {

class TVH_ChartOrderForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kFormW = 389, kFormH = 400;

  TVH_ChartOrderForm();
  ~TVH_ChartOrderForm() override;

  // Every line takes colour c; a non-zero c outlines the text, and the list's
  // own colour (the one new lines start with) is light grey, else mid grey.
  void SetColor(TColor c) override;
  void Paint() override;
  // From the top of the list.
  void Show() override;
  // 36/8 (also known as RevAllChartOrder): the rows as read, in order.
  void RevAllChartOrder(const net::ChartRows& rows);

  widgets::TVH_RoleImgList* List = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton *SmallClose = nullptr, *Close = nullptr;
};

// The window, while it exists.
TVH_ChartOrderForm* ChartOrderForm();
void RegisterChartOrderMessages(net::TFConnect& connect);

}  // namespace hud
