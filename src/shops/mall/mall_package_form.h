#pragma once
// What a mall package contains (TEggInfoForm): the server's answer 75/10
// lists the items and counts, shown in columns of ten with their names.
#include <array>
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace shops {

class TEggInfoForm : public widgets::TQo_Form {
 public:
  static constexpr int32_t kSlots = 50, kHeight = 427;

  struct TSlot {
    uint16_t ItemId = 0;
    uint8_t Count = 0;
    bool Shown = false;
    int32_t Picture = -1;
  };

  TEggInfoForm();
  ~TEggInfoForm() override;

  void Paint() override;
  void ReceiveContents(const net::BodyReader& body);
  void ShowContents(uint16_t itemId);
  void AddItem(uint16_t itemId, uint8_t count, int32_t position);
  void ClearSlots();
  int32_t FreeSlot() const;
  void Layout(int32_t items);
  void ShowCentred();
  static int32_t WidthFor(int32_t items) { return 223 + 130 * ((items - 1) / 10); }

  std::array<TSlot, kSlots + 1> Slots{};
  std::string Title;
  int32_t ItemCount = 0;
  uint8_t DisplayMode = 0;
  widgets::TQo_FixedButton *CloseSmall = nullptr, *CloseButton = nullptr;
};

TEggInfoForm* PackageForm();

// 75/10 received.
void RegisterPackageMessages(net::TFConnect& connect);

}  // namespace shops
