#pragma once
// Points exchanged for gold at the ATM (TExchange): 23/200 gives the rate and
// shows the window; OK asks and sends the points (23/109). A visitor pays the
// house owner a fee of 1000 gold, shown beside the total. 23/201 reports the
// exchange, 23/202 the fee and the ATM's refusals.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace shops {

class TExchange : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kWidth = 190, kHeight = 243;
  static constexpr int32_t kFee = 1000;

  TExchange();
  ~TExchange() override;

  // Also known as RevRate.
  void RevOpen(int32_t rate);
  void Hide() override;
  void Paint() override;
  // The total for the entry as the frame computes it; false with an empty entry.
  bool RecomputeTotal();
  bool FeeApplies() const;
  void OkClick();
  void ConfirmYes();
  void ConfirmNo();
  // Also known as RevExchanged.
  void RevDone(const net::BodyReader& body);
  // Also known as RevAtmFee.
  void RevMachineFee(const net::BodyReader& body);
  // The confirmation's text for the entry and total.
  std::string QuestionText(int64_t entry, int64_t total) const;

  widgets::TQo_Editor* PointsEditor = nullptr;
  widgets::TQo_FixedButton *CloseSmallButton = nullptr, *CancelButton = nullptr, *OkButton = nullptr;
  int32_t Rate = 0;
  int64_t Total = 0;
  int32_t FeePicture = -1;
};

TExchange* ExchangeForm();

// 23/200, 23/201, 23/202 received.
void RegisterExchangeMessages(net::TFConnect& connect);

}  // namespace shops
