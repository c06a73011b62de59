#pragma once
// Cabins pitched on field maps (TWy_Camp), held by the cabin manager
// (TWy_CampManage): added and removed by the server's group-65 answers,
// drawn bobbing among the scene's persons and entered with a click.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "actors/persons/human.h"

namespace net {
class BodyReader;
}

namespace housing {

class THousing;

inline constexpr int32_t kCampSlots = 300;
// A cabin's person number is this plus its slot (4960..5259).
inline constexpr int32_t kCampCodeBase = 4959;
inline constexpr uint16_t kCabinItem = 36002, kHomeItem = 36003;
inline constexpr uint32_t kBobStepMs = 100;
inline constexpr int32_t kBobRange = 10;

// The scale percent of a cabin at unprojected screen y in a tilted scene.
int32_t CampPerspectiveScale(int32_t y);

// A figure drawn by look id from the shared sprite family, in one pose.
class TCampFigure : public actors::THuman {
 public:
  explicit TCampFigure(int32_t slotCode) : actors::THuman(slotCode) {}
  // The height of the look's first frame; 0 without a figure.
  int32_t FigureHeightOf(int32_t look);
  void DrawLook(int32_t look, uint8_t pose);
};

class TWy_Camp : public TCampFigure {
 public:
  explicit TWy_Camp(int32_t slot) : TCampFigure(kCampCodeBase + slot) {}

  uint16_t ItemId = 0;  // the person record's NPC id
  uint8_t StyleA = 0, StyleB = 0;
  int32_t FigureId = 0;  // the item record's link word
  int32_t FigureHeight = 0;
  int32_t BobDirection = 1;  // 1 down the screen, 2 up
  int32_t BobOffset = 0;
  double BobTime = 0;
  int32_t ScalePercent = 100;

  // The look of the cabin's styles: set 2's when StyleB is set, else set 1's.
  int32_t Look() const;
  // One pixel every 100 ms, down to 10 below the pitch and back.
  void StepBob(uint32_t now);
};

class TWy_CampManage {
 public:
  explicit TWy_CampManage(THousing& house) : house_(house) {}

  // The slot taken (0 = the first free), or 0 when that slot is occupied or
  // none is free.
  int32_t AddCamp(uint32_t ownerId, uint16_t itemId, int32_t slot, uint8_t styleA, uint8_t styleB, int32_t y,
                  int32_t x);
  void RemoveSlot(int32_t slot);
  int32_t FirstFree(int32_t start) const;
  int32_t FindByOwner(uint32_t ownerId) const;
  int32_t FindByOwnerItem(uint32_t ownerId, uint16_t itemId) const;
  void Clear();
  // The click's entry: refused while fishing, gathering or digging, else 65/1.
  void RequestEnter(uint32_t ownerId, uint16_t itemId);
  // The player's own use of a cabin item: 65/2 with the removal's notice.
  void UseCampItem(uint8_t bagSlot);
  // The map's right click on the own tent: 65/2, the removal without notice.
  void TakeBackTent(uint8_t bagSlot);

  // 65/1 (also known as RevCampAppear), 65/3, 65/4 (RemoveCamp, also known as
  // RevCampTaken) and 65/14.
  void AddFromMessage(const net::BodyReader& body);
  void AddList(const net::BodyReader& body);
  void RemoveCamp(uint32_t ownerId, uint16_t itemId);
  void SetStyles(const net::BodyReader& body);

  TWy_Camp* Camp(int32_t slot) const;
  // The highest slot holding a cabin; 0 when none does.
  int32_t HighestSlot() const { return highest_; }
  void Draw(int32_t slot);
  void DrawLabel(int32_t slot);

  int16_t Count = 0;
  uint8_t ItemAction = 0;
  uint32_t EnterOwner = 0;
  uint16_t EnterItem = 0;
  uint8_t ItemSlot = 0;
  std::function<void(const std::string&)> Send;

 private:
  uint32_t LocalId() const;
  bool Owned(const TWy_Camp& camp) const;
  bool Hidden(const TWy_Camp& camp) const;
  void Notice(const std::string& big5, int32_t ms) const;
  void HideBagWindows() const;

  void LowerHighest();

  THousing& house_;
  std::array<std::unique_ptr<TWy_Camp>, kCampSlots + 1> camps_{};
  int32_t highest_ = 0;
};

}  // namespace housing
