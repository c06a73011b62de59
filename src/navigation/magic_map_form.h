#pragma once
// TMagicMap: the sea chart that a magic map item opens, a button for each
// place; picking one and confirming asks the server to move the player there
// and use the item up. The item's bag slot stays busy while the chart waits.
#include <array>
#include <cstdint>
#include <string>

#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace widgets {
class TQo_FixedButton;
}

namespace navigation {

class TNavigation;

struct TMagicPlace {
  const char* Name;  // UTF-8 here, Big5 on the screen
  int32_t ChartX, ChartY;
  uint16_t Scene;
  int32_t X, Y;
};

class TMagicMap : public widgets::TQo_FixedForm {
 public:
  static constexpr size_t kPlaces = 32;
  static constexpr uint8_t kBusy = 16;
  static const std::array<TMagicPlace, kPlaces + 1>& Places();  // 1..32

  explicit TMagicMap(TNavigation& owner);
  ~TMagicMap() override;

  void Hide() override;
  // Items 34163 (kind 1) and 34169 (kind 2).
  void UseItem(uint8_t slot, uint8_t kind);
  void PlaceClick(int32_t tag);
  void SendMove();
  // 23/169: the slot the server released (23/168, the item's wear, is the
  // item manager's SetDurability).
  void RevRelease(const net::BodyReader& body);

  std::array<widgets::TQo_FixedButton*, kPlaces + 1> PlaceButtons{};
  widgets::TQo_FixedButton* CloseButton = nullptr;
  int32_t Place = 0;
  uint8_t ItemSlot = 0;
  uint8_t UseKind = 0;

 private:
  // The refusals both the use and the pick make, in their order; true when
  // one refused (its notice shown).
  bool StateRefuses() const;

  TNavigation& owner_;
};

void RegisterMagicMapMessages(net::TFConnect& connect);

}  // namespace navigation
