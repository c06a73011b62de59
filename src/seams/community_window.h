#pragma once
// The community (emotion) window: the friend states of the shared servers,
// emotions and phrases, the known players and the organisation page.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class CommunityWindow {
 public:
  static constexpr std::string_view kOwner = "community";
  virtual ~CommunityWindow() = default;
  // While the friend flag is set a player's state byte (5/8) is the friend
  // entry's (FriendStates), not the world-player cache's.
  virtual bool FriendStateFlag() { return false; }
  virtual void SetFriendStateByte(uint32_t /*id*/, uint8_t /*value*/) {}
  // The organisation page's post number of a member slot (1..5 may delete
  // any organisation notice); 0 for none.
  virtual uint8_t OrgPostNumber(int32_t /*slot*/) { return 0; }
  virtual void PutPhraseInInputBar(int /*index*/) {}
  // Performs the emotion and clears the pending one.
  virtual void PerformEmotion(int /*index*/) {}
  // The known-player table of the community window, entries 1..100.
  struct KnownPlayer {
    int32_t Id = 0;
    std::string Name;  // Big5
  };
  virtual KnownPlayer KnownPlayerAt(int /*entry*/) { return {}; }
  // TQo_EmotiomForm.EquipChanged: a person's worn equipment changed.
  virtual void EquipChanged() {}
  // The community window's ten riding marks cleared (a dismount or a vehicle ride).
  virtual void ClearRidingMarks() {}
};

using CommunityWindowSeams = base::ServiceList<CommunityWindow>;

}  // namespace seams
