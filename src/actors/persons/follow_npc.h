#pragma once
// A partner, pet or mount that follows a player (TFollowNpc): its own
// attribute, its six skills and its leaving walk.
#include <array>
#include <cstdint>

#include "actors/persons/map_npc.h"

namespace actors {

inline constexpr uint8_t kFollowerKind = 4;

struct TFollowerSkill {
  uint8_t Level = 0;
  uint32_t Value = 0;
};

class TFollowNpc : public TBaseNpc {
 public:
  // ownerSlot 0: the local player's; 1..1500 the owner's table slot.
  TFollowNpc(int32_t slotCode, int32_t ownerSlot, media::TQo_CachePicDB* pictures = nullptr,
             TEffectSlots* kept = nullptr);

  int32_t OwnerSlot = 0;
  uint8_t Attr64 = 0;                      // attribute 64
  std::array<TFollowerSkill, 7> Skills{};  // 1..6 the record's six skill words; 0 unused
  // Set by the partner recall: on reaching its target the follower hides.
  uint8_t Leaving = 0;

  // 1..6: the first of the record's six skill words equal to the id; 0 when
  // none or the NPC is unknown.
  uint8_t SkillSlotOf(uint16_t skillId) const;

  // The base movement; a leaving follower that stands on its target hides
  // first. The player's partner at work in his house only shows in its room
  // and holds the work pose on its place.
  void UpdateMove() override;
  // No overhead information while it is ridden, while its owner fights, uses
  // a utensil or stands in deep water without swimming, nor on water unless
  // the owner swims, nor for another player's partner in the arena scene;
  // otherwise the person's own. The owner's stall, work utensil and the
  // settings window's boxes are asked by the owner's code before it calls
  // this (FollowerInfoHidden).
  void DrawInfo(int32_t dx, int32_t dy, uint8_t side) override;

  // Set while the owner rides this follower (also known as Ridden): no
  // overhead information.
  uint8_t Mounted = 0;
  // The order number the partner got when it joined, 1..10; the numbers of
  // the present rows stay dense.
  uint8_t PartnerNo = 0;
  // A released main partner stays where it is.
  uint8_t LeftBehind = 0;
  // The rider's id while ridden.
  uint32_t RiderId = 0;

  // ---- the partner record: the experience is Attr36, the five attribute
  // words Stat27, Stat28, Stat29, Stat30 and Stat33, the Npc.Dat class byte
  // (NpcClassByte) is Element.
  uint8_t PartnerKind = 0;   // 0 task partner, 1 ordinary, 2 a further kind
  uint8_t Friendliness = 0;  // 0..100
  // Stored as received and handed on.
  uint8_t PartnerValue1 = 0, PartnerValue3 = 0, PartnerValue6 = 0, PartnerValue7 = 0, PartnerValue8 = 0;
  uint16_t PartnerValue2 = 0, PartnerValue4 = 0;
  uint32_t PartnerValue5 = 0, PartnerValue9 = 0, PartnerValue10 = 0, PartnerValue11 = 0;
  // Sublimation pills used on the partner (23/66).
  uint8_t SublimationCount = 0;
  bool AttributeFlag = false;  // with an attribute value the server sends
  // Offered in the owner's partner stall, at that price.
  uint8_t ForSale = 0;
  int32_t StallPrice = 0;
  // Fell in the castle war: it neither fights, is ridden nor is expelled.
  // No message of the protocol sets it.
  uint8_t CastleWarDead = 0;
};

// The person as a follower, by its class tag; null for any other.
inline TFollowNpc* AsFollower(TSpritePerson* p) {
  return p && p->Class() == TPersonClass::Follower ? static_cast<TFollowNpc*>(p) : nullptr;
}
inline const TFollowNpc* AsFollower(const TSpritePerson* p) {
  return p && p->Class() == TPersonClass::Follower ? static_cast<const TFollowNpc*>(p) : nullptr;
}

}  // namespace actors
