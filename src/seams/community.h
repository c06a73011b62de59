#pragma once
// Friends and the player menu as the folders below them reach them. The mail
// is in community_mail.h, the community window in community_window.h, the
// team and its partners in community_team.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class Community {
 public:
  static constexpr std::string_view kOwner = "community";
  virtual ~Community() = default;
  // A player's level (attribute 35) in the friends list.
  virtual void SetFriendLevel(uint32_t /*id*/, uint8_t /*level*/) {}
  // A player's career in its friend-list entry.
  virtual void SetMemberCareer(uint32_t /*id*/, uint8_t /*career*/) {}
  // A player's look code of part kind 1 or 5 in his friend entry and his
  // organisation member record.
  virtual void SetLookCode(uint32_t /*id*/, uint8_t /*part*/, uint32_t /*code*/) {}
  // NameOfWorldPlayerById: empty when the person is not in the world-player table.
  virtual std::string WorldPlayerName(uint32_t /*id*/) { return {}; }
  // The friends list's entry of an id (FindFriendIndex) by its name, and of
  // a name (FindFriendIndexByName) by its id; empty or 0 when none.
  virtual std::string FriendName(uint32_t /*id*/) { return {}; }
  virtual uint32_t FriendIdByName(const std::string& /*big5*/) { return 0; }
  // What a friend's entry keeps of his look, for a small figure of him.
  struct FriendLook {
    uint8_t BodyKind = 0;
    uint8_t Look = 0;
    uint32_t LookCode1 = 0;
  };
  // False when the id is no friend, or while the community window shows his
  // state as 3 (offline).
  virtual bool FriendFigureLook(uint32_t /*id*/, FriendLook& /*out*/) { return false; }

  // ---- the player menu (TPlayerRBForm)
  virtual void HidePlayerMenu() {}
  // The menu for a person id: SetMenuKind, the opened flag, PlaceAt the
  // point, shown. A chat name's menu is kind 4.
  virtual void OpenPersonMenu(uint32_t /*personId*/, uint8_t /*menuKind*/, TPoint /*pointer*/) {}
  // ---- what a click on another player offers (HumanClicked); nothing
  // unless the friend choice (cursor kind 5) is pending
  virtual void OfferFriendTarget(uint32_t /*playerId*/) {}
  // The team choices (cursor kinds 2 and 16) on the clicked player.
  virtual void OfferTeamTarget(uint32_t /*playerId*/) {}

  // ---- the team manager's map-NPC pose (22/1's body [1, u16 slot, byte
  // pose]), which a script step also sets
  virtual void RevMapNpcState(uint16_t /*slot*/, uint8_t /*pose*/) {}
};

using CommunitySeams = base::ServiceList<Community>;

}  // namespace seams
