#pragma once
// The item mall's bodies (group 75) as the server writes them: the
// catalogue's 13-byte rows, the purchase answers, the gift notices, the
// forge results and a package's contents. Cut and grown variants come from
// CutBody and OversizeBody (item_rows.h).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct MallRow {
  uint16_t ItemId = 0;
  uint8_t Pack = 1;
  uint16_t PointsPrice = 0;
  uint8_t Percent = 100;
  uint8_t Featured = 0;
  uint8_t Category = 1;
  uint16_t BonusPrice = 0;
  uint16_t GoldPrice = 0;
  uint8_t Tag = 0;
};

// 75/1 (or 75/2) with the rows; `count` overrides the announced row count.
std::string MallCatalogueBody(uint8_t sub, const std::vector<MallRow>& rows, int32_t count = -1);
// 75/3: the balance, the points deducted, the item and its count.
std::string MallPurchaseDoneBody(int32_t balance, int32_t deducted, uint16_t itemId, uint8_t count);
// 75/4: one cart entry's result.
std::string MallEntryResultBody(uint16_t itemId, uint8_t category, uint8_t quantity, uint8_t result);
// 75/5: the refusal's reason.
std::string MallRefusalBody(uint8_t reason);
// 75/6: the forge result; code 1 carries the bag slot and the new level.
std::string MallForgeResultBody(uint8_t code, uint8_t slot = 0, uint8_t level = 0);
// 75/7: the game corner open (1) or not.
std::string MallGameCornerBody(uint8_t open);
// 75/8 and 75/9: a name after its length byte (then the item for 75/8).
std::string MallGiftNoticeBody(const std::string& senderBig5, uint16_t itemId);
std::string MallGiftNoRoomBody(const std::string& nameBig5);
// 75/10: (item, count) records after their count byte.
std::string MallPackageBody(const std::vector<std::pair<uint16_t, uint8_t>>& contents);

}  // namespace testkit
