#pragma once
// The organisations and the castles as the folders above them call them:
// the castle rules the hot keys and the sprites ask, the army recruit window
// a scene change names, and the organisation manager's resets. Each call
// does nothing (or answers "none") before its manager or window is made.
#include <cstdint>
#include <string>

namespace widgets {
class TQo_GrBasic;
}

namespace guild {

// ---- the castles
bool IsCastleScene(uint16_t scene);
bool CastleCanAttackPlayer(int32_t playerId);

// ---- the organisations
// What hiding a person from the world asks that does not depend on the person, for a pass over
// the people to ask once: a siege scene hides every other player, a running
// battle royale asks of each one (RoyaleHidesPerson).
struct TAttackScene {
  bool Siege = false;
  bool Royale = false;
};
TAttackScene AttackScene();
bool RoyaleHidesPerson(int32_t id);
void OrganisationsLogoutReset();

// A player came into view or went offline: the member list and the alliance
// list, while shown, refreshed when they name him (a member, an allied
// organisation's leader).
void RefreshListsNaming(uint32_t playerId);
// 10/1: a member's profile text (its first 14 bytes) kept in his record.
void StoreMemberText(uint32_t playerId, const std::string& big5);

// ---- the windows
widgets::TQo_GrBasic* ArmyRecruitWindow();

}  // namespace guild
