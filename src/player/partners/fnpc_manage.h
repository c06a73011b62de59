#pragma once
// The partner requests of the server (TFNpcManage): partners joining and
// leaving, the local player's partner list, other players' partners and main
// partners, riding, names, the main partner and the fight line-up; and the
// three helpers that give a partner its starting values, derived values and
// default equipment. It keeps no state: the rows are the players'.
#include <cstdint>

namespace actors {
class TFollowNpc;
}
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace player {

class TFNpcManage {
 public:
  // ---- helpers on a partner row's follower
  // NpcClassByte from the NPC record (an index above 3500 faults) and the
  // per-row values 2, 9, 10 and 11 cleared.
  static void ResetPartnerExtras(actors::TFollowNpc& partner);
  // Level 1, its experience, the record's attribute words, friendliness 60,
  // the record's skills at level 1 and no main items.
  static void InitNewPartner(actors::TFollowNpc& partner);
  // The derived values 41..45 applied again, MaxHp and MaxSp from the
  // formulas; a value beyond 16 bits faults.
  static void RecalcPartnerStats(actors::TFollowNpc& partner);
  // The class's default main items, the linked or standard extra item and
  // the special partners' items.
  static void PutOnDefaultEquip(actors::TFollowNpc& partner, uint32_t npcId);

  // ---- received (the body starts at the group byte)
  static void RevPartnerJoin(const net::BodyReader& body);   // 15/1
  static void RevPartnerLeave(const net::BodyReader& body);  // 15/2
  static void RevMainPartners(const net::BodyReader& body);  // 15/4
  // 15/5 (also known as RevPartnerPose) and 15/6.
  static void RevRidePartner(const net::BodyReader& body);
  static void RevDismountPartner(const net::BodyReader& body);
  static void RevOtherPartners(const net::BodyReader& body);        // 15/7
  static void RevInitFNpc(const net::BodyReader& body);             // 15/8
  static void RevPartnerName(const net::BodyReader& body);          // 15/9
  static void RevWorldPartnerPattern(const net::BodyReader& body);  // 15/32, 15/33
  // 19/1 (also known as RevPartnerRefresh) after the turn hand-on of a
  // partner fighter.
  static void RevMainPartner(const net::BodyReader& body);
  static void RevOtherMainPartnerOff(const net::BodyReader& body);  // 19/7
  // 19/8 (also known as RevPartnerToFight) and 19/10 (RevPartnerCheck, after
  // the turn hand-on of a player fighter).
  static void RevLineupJoin(const net::BodyReader& body);
  static void RevLineupLeave(const net::BodyReader& body);
  // 23/170: one special partner's look pattern; 23/171: all nine. A row
  // outside 1..10 stops 23/170 before anything changes. Also known as
  // THumManage.RevPetLook and RevPetLook2.
  static void RevPetLook(const net::BodyReader& body);
  static void RevPetPatterns(const net::BodyReader& body);
};

// 15/1, 2, 4–9, 32, 33, 19/1, 7, 8, 10 and 100/1, 2 on the local player.
void RegisterPartnerListMessages(net::TFConnect& connect);
// 23/170 and 23/171: the special partners' looks.
void RegisterPetLookMessages(net::TFConnect& connect);

}  // namespace player
