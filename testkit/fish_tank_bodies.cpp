/*
 * Encodes fish tank replies for twelve actions through net::FishTankReport. Most pass an action
 * number and up to two bytes to one helper; the fish list fills the report's trailing string
 * instead.
 */
#include "testkit/fish_tank_bodies.h"

#include <algorithm>

#include "net/messages/housing/furniture_messages.h"

namespace testkit {
namespace {

// Arguments an action does not use are handed over as 0.
std::string FishTankBodiesReply(uint8_t action, uint8_t first = 0, uint8_t second = 0) {
  return net::FishTankReport{action, first, second, {}}.Encode();
}

}  // namespace

std::string FishTankBodies::FeedingOn() { return FishTankBodiesReply(1); }
std::string FishTankBodies::FoodDropped(uint8_t foodCount) { return FishTankBodiesReply(2, foodCount); }
std::string FishTankBodies::FeedingOff() { return FishTankBodiesReply(3); }
std::string FishTankBodies::FoodRefused() { return FishTankBodiesReply(4); }
std::string FishTankBodies::FoodPlaced(uint8_t foodCount) { return FishTankBodiesReply(5, foodCount); }
std::string FishTankBodies::FishBought(uint8_t kind, uint8_t money) { return FishTankBodiesReply(6, kind, money); }
std::string FishTankBodies::Money(uint8_t money) { return FishTankBodiesReply(7, money); }
std::string FishTankBodies::OpenBuy() { return FishTankBodiesReply(8); }

std::string FishTankBodies::FishList(const std::array<uint8_t, 8>& kinds, size_t keep) {
  // The clamp keeps the end iterator inside the array: keep = 3 takes the first three kinds, keep
  // = 20 still takes eight.
  return net::FishTankReport{9, 0, 0, std::string(kinds.begin(), kinds.begin() + std::min(keep, kinds.size()))}
      .Encode();
}

std::string FishTankBodies::OpenRemove() { return FishTankBodiesReply(10); }
std::string FishTankBodies::Opened(uint8_t money, uint8_t foodCount) {
  // Money goes first here, so the food count is the second byte, unlike in actions 2 and 5.
  return FishTankBodiesReply(11, money, foodCount);
}
std::string FishTankBodies::TankFull() { return FishTankBodiesReply(12); }

}  // namespace testkit
