#pragma once
// The inn (TINNManage): the partners lodged there, moved between the player's
// carried rows and his table of lodged partners as the server's group 31
// names slots and rows, and the inn's answers to the night's rest.
#include <array>
#include <cstdint>

#include "housing/inns/stored_partner.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace player {
class TPlayer;
}

namespace housing {

class THousing;

inline constexpr uint8_t kInnSlots = 10;

class TINNManage {
 public:
  explicit TINNManage(THousing& owner) : owner_(owner) {}

  // 31/3: the carried partner of the row into the inn slot (both 0..10).
  void StorePartner(uint8_t slot, uint8_t row);
  // 31/4
  void ClearSlot(uint8_t slot);
  // 31/5: the inn slot back into the carried partner of the row.
  void TakePartner(uint8_t slot, uint8_t row);
  // 31/6: the lodged partners; a bad record is logged and ends the list,
  // the records before it kept.
  void RevInitINNFNpc(const net::BodyReader& body);
  // 31/11: the snapshot's slot into the carried partner, its training kept.
  void TakeFromSnapshot(uint8_t slot, uint8_t row);
  // 31/15: the carried partner of the row and the inn slot exchanged.
  void SwapPartner(uint8_t row, uint8_t slot);
  // When the player object goes.
  void ClearAll();
  // The inn window's arrows: InnPartners as they stood.
  void TakeSnapshot();

  uint8_t CurrentRow = 0;
  std::array<TStoredPartnerBytes, kInnSlots + 1> Snapshot{};

 private:
  player::TPlayer* Player() const;
  // The row's carried partner, found in the NPC table; none otherwise.
  actors::TFollowNpc* CarriedPartner(player::TPlayer& me, uint8_t row) const;
  bool KnownNpc(uint32_t npcId) const;
  void Checked(uint8_t slot, uint8_t row) const;
  void Recalc(actors::TFollowNpc& partner) const;
  void Refresh() const;

  THousing& owner_;
};

// The handlers of group 31 that the housing owns (the rest, 31/10, 13 and
// 14 are the protocol's).
void RegisterInnMessages(net::TFConnect& connect, THousing& house);

}  // namespace housing
