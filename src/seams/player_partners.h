#pragma once
// The local player's partner rows, and the shown partners of the other
// players, as the scene list, the scene draw, the person clicks and the
// partner messages read and set them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"
#include "seams/actors_people.h"

namespace seams {

class PlayerPartners {
 public:
  static constexpr std::string_view kOwner = "player";
  virtual ~PlayerPartners() = default;

  // The partner table, slots 0..10 (slot 0 holds no partner).
  virtual uint32_t PartnerId(int /*slot*/) { return 0; }
  virtual std::string PartnerName(int /*slot*/) { return {}; }
  virtual uint8_t PartnerCount() { return 0; }
  // The main fighting partner's NPC id (ActivePartnerId); 0 none.
  virtual uint32_t MainPartnerId() { return 0; }
  virtual void SetMercenary(bool /*on*/) {}
  // PartnerBusy of a slot 1..10.
  virtual void SetPartnerBusy(int /*slot*/, bool /*busy*/) {}

  // ---- what the scene draw reads
  // A partner row 1..10 in use (Present): where it stands and its NPC id.
  struct PartnerPlace {
    int32_t ScreenY = 0;
    uint16_t NpcId = 0;
    bool Shown = false;
    uint8_t Terrain = 0;
    bool UnderPointer = false;
    TPoint Ground{};          // its map point
    uint8_t WorkPercent = 0;  // how far its work at an exhibit stand has come
  };
  virtual std::optional<PartnerPlace> Partner(int /*row*/) { return std::nullopt; }
  // The shown partner of the other player in a table slot (its partner row
  // named by the player's shown-partner row byte); none when it has none.
  virtual std::optional<PartnerPlace> ShownPartnerOf(int /*slot*/) { return std::nullopt; }
  // DrawFollowNpc of a partner row, and its THuman.DrawInfo; above 10 the
  // shown partner of the player in table slot row - 10.
  virtual void DrawPartner(int /*row*/) {}
  virtual void DrawPartnerInfo(int /*row*/) {}
  // The three state flags that keep the partners' labels off.
  virtual bool PartnerLabelsOff() { return false; }
  // The local player's partner at work in his own house (the follower of
  // that owner and NPC id): whether it shows, which it does while the player
  // is in the room it works in; none for any other follower.
  virtual std::optional<bool> HouseWorkShown(uint32_t /*ownerId*/, int32_t /*npcId*/) { return std::nullopt; }

  // ---- what a click on a person reads and starts (HumanClicked)
  // A partner row's person as the menu reads it, and the active partner of
  // the other player in a table slot 1..1500.
  struct MenuPerson {
    uint32_t Id = 0, OwnerId = 0;
    uint8_t FightState = 0;
    uint8_t NpcKind = 0;   // 9: a partner that can be ridden
    bool Mounted = false;  // someone rides it already
  };
  virtual std::optional<MenuPerson> PartnerMenuPerson(int /*row*/) { return std::nullopt; }
  virtual std::optional<MenuPerson> ActivePartnerOf(int /*slot*/) { return std::nullopt; }
  // Picked := 1 on a partner row 1..10, on the active partner of a table
  // slot; the right click's Picked := 0 on the partner rows and the standing
  // vehicles.
  virtual void MarkPartnerPicked(int /*row*/) {}
  virtual void MarkOtherPartnerPicked(int /*slot*/) {}
  virtual void ClearPartnerAndVehiclePicks() {}
  // The first-talk flag: the partner greets its leader once.
  virtual bool FirstTalkDone() { return false; }
  virtual void SetFirstTalkDone() {}
  // The player and its active partner turn towards each other.
  virtual void FaceActivePartner() {}
  // A partner row as the talk and question boxes show their speaker.
  virtual std::optional<TTalkPerson> PartnerSpeaker(int /*row*/) { return std::nullopt; }
};

using PlayerPartnerSeams = base::ServiceList<PlayerPartners>;

}  // namespace seams
