#pragma once
// The fish tank's 23/160 replies, by action, for the tests and the demo.
#include <array>
#include <cstdint>
#include <string>

namespace testkit {

struct FishTankBodies {
  static std::string FeedingOn();                              // 1
  static std::string FoodDropped(uint8_t foodCount);           // 2
  static std::string FeedingOff();                             // 3
  static std::string FoodRefused();                            // 4
  static std::string FoodPlaced(uint8_t foodCount);            // 5
  static std::string FishBought(uint8_t kind, uint8_t money);  // 6
  static std::string Money(uint8_t money);                     // 7
  static std::string OpenBuy();                                // 8
  // 9: the kinds of fish 3..10; keep fewer than 8 to cut the body short.
  static std::string FishList(const std::array<uint8_t, 8>& kinds, size_t keep = 8);
  static std::string OpenRemove();                              // 10
  static std::string Opened(uint8_t money, uint8_t foodCount);  // 11
  static std::string TankFull();                                // 12
};

}  // namespace testkit
