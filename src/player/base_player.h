#pragma once
// The base of every player-like person (TBasePlayer): the local player, the
// other players in view and the vehicles. It adds the partner followers, the
// party list, the trail its followers walk, the stall sign, the signs and
// effect lights over the person, the ride and seat figures and the bubble.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"

namespace media {
class TLight;
class TQo_CachePicDB;
}  // namespace media

namespace player {

class THorse;

inline constexpr int32_t kFollowerRows = 11;  // rows 0..10; 1..10 are partners
inline constexpr int32_t kTrailPoints = 11;
inline constexpr int32_t kFireworkPlaces = 3;  // places 1..3

struct TTeamMember {
  uint32_t Id = 0;
  uint32_t Slot = 0;  // 1..1500 in the other-players table
};

// An object made with `new T` (its exact type) whose storage is reused for a new T: the old
// one is destroyed and a new one made in the same place.
template <class T, class... Args>
void RemakeInPlace(T& object, Args&&... args) {
  std::destroy_at(&object);
  std::construct_at(&object, std::forward<Args>(args)...);
}

// What a table player made again for its slot's next occupant keeps: its
// followers, its seat figure and its appear light, each made anew in place
// rather than allocated again.
struct TKeptParts {
  std::array<std::unique_ptr<actors::TFollowNpc>, kFollowerRows> Followers;
  std::unique_ptr<actors::THuman> SeatFigure;
  std::unique_ptr<media::TLight> AppearLight;
  actors::TEffectSlots Lights;  // the player's own five effect slots
};

// A person made anew in place keeps its five effect slots.
template <class T, class... Args>
void RemakeKeepingLights(T& person, Args&&... args) {
  actors::TEffectSlots lights = person.TakeEffectSlots();
  RemakeInPlace(person, std::forward<Args>(args)..., &lights);
}

class TBasePlayer : public actors::THuman {
 public:
  // pickKey: the key pointer picking finds the person by. Without a picture
  // database no light is made.
  explicit TBasePlayer(int32_t pickKey, media::TQo_CachePicDB* pictures = nullptr, TKeptParts* kept = nullptr);
  ~TBasePlayer() override;

  // (Re)starts AppearLight, making it when absent.
  void StartAppearLight();
  // The light of a person placed into view: started again and not yet
  // shown, or, for a person who was there already, marked as shown.
  void ArmAppearLight(bool shownAlready);
  // Clears FireworkState and FireworkColour of places 1..3 and frees their lights.
  void FreeFireworkLights();

  // One movement step (player_move.cpp): the trail, the party or the main
  // partner following, then the person's own move.
  void UpdateMove() override;
  // Places the person and scatters its followers within 30 px of the point.
  void PlaceWithPartners(int32_t x, int32_t y);
  // The follower of row 0..10, made when a person that makes its rows as
  // needed first needs it; null outside the rows or where none is made.
  actors::TFollowNpc* FollowerRow(int32_t row);

  // Virtual slots 6..9. Slot 7 clears UtensilStallOpen, slots 8 and 9
  // ItemStallOpen; each also empties the sign: its name, picture and kind,
  // and frees StallGoods (the items' sign of this keeper).
  virtual void FollowMainPartner();
  virtual void CloseUtensilStall();
  virtual void CloseItemStall();
  virtual void ClearStallSign();
  // Empties the speech bubble (BubbleKind, BubbleArg, BubbleTime, BubbleText, BubbleColour).
  void ClearBubble();
  // ---- the speech bubble (speech_bubble.cpp)
  // Outside a fight a text the word list refuses shows no bubble; the
  // bubble lives 5000 ms from now.
  void SetBubbleText(const std::string& text, uint16_t colour);
  // Once per frame from the labels pass: the skin's pieces, the emote icons
  // and the lines. BubbleValue (BubbleLeft) is the text's x.
  void DrawBubble() override;
  // The organisation emblem left of the name (person_overlay.cpp): the
  // information window's organisation boxes, the name mode and the rules that
  // hide it; raised over a vehicle seat or a ridden partner.
  void DrawEmblem() override;
  // The name plate and its lines, hidden when the figure is (person_overlay.cpp).
  void DrawInfo(int32_t dx, int32_t dy, uint8_t side) override;
  // Quiet: out of view with no sign, word, stall, light, emotion, bubble or
  // emblem over him, in a scene that neither tilts nor shades the figure.
  bool QuietOffView(const actors::TQuietView& view) const override;
  void KeepQuietOverhead(bool nameShown) override;
  void DrawBubbleTop(int32_t picture, int32_t x0, int32_t y0);
  void DrawBubbleRightCorners(int32_t picture, int32_t x0, int32_t y0);
  void DrawBubbleLeft(int32_t picture, int32_t x0, int32_t y0);
  void DrawBubbleMiddle(int32_t picture, int32_t x0, int32_t y0);
  void DrawBubbleRight(int32_t picture, int32_t x0, int32_t y0);
  void DrawBubbleBottom(int32_t picture, int32_t x0, int32_t y0);
  void DrawBubbleTail(int32_t picture, int32_t x0, int32_t y0);

  media::TQo_CachePicDB* Pictures() const { return pictures_; }

  // ---- fields, in declaration order. The party leader's id is THuman's
  // LeaderId (also known as TeamLeaderId); HouseMode is THuman's RoomByte.
  std::unique_ptr<media::TLight> AppearLight;
  bool AppearDone = false;
  bool CloverOn = false;
  uint8_t ExpPotionKind = 0;
  uint32_t TeamLinkId = 0;
  std::array<TTeamMember, 4> TeamMembers{};  // 1..TeamMemberCount
  uint8_t TeamMemberCount = 0;
  std::array<std::unique_ptr<actors::TFollowNpc>, kFollowerRows> Followers;
  std::array<TPoint, kTrailPoints> Trail{};  // newest first
  uint8_t LeaderSignFrame = 0;
  uint32_t LeaderSignTick = 0;
  uint32_t MainPartnerId = 0;
  uint8_t MainPartnerRow = 0;
  // The row hidden while an event with an NPC of its family runs (0 none).
  uint8_t EventHiddenPartnerRow = 0;
  bool ItemStallOpen = false, PartnerStallOpen = false, UtensilStallOpen = false;
  bool StallOpen() const { return ItemStallOpen || PartnerStallOpen || UtensilStallOpen; }
  // Garrisoned: the team requests refuse such a player. No message of the
  // protocol sets it yet.
  bool Garrisoned = false;
  std::string StallName;  // Big5, at most 14 bytes
  int32_t StallSignPic = -1;
  uint8_t StallSignKind = 0;
  // StallGoods (TVenderItem) is the items' sign list's, reached by keeper id.
  bool TeamSignOn = false;
  bool WaitSignOn = false;
  int32_t WaitSignPic = -1;
  uint8_t WaitSignFrame = 0;  // 1..3
  double WaitSignTime = 0;
  bool RocketBurstShown = false;
  std::array<uint8_t, kFireworkPlaces + 1> FireworkState{};   // 1..3
  std::array<uint8_t, kFireworkPlaces + 1> FireworkColour{};  // 1..3
  std::unique_ptr<media::TLight> SparkLight;
  std::array<std::unique_ptr<media::TLight>, 5> FireworkLights;  // 1..3 used
  std::unique_ptr<actors::TFollowNpc> RideFigure;
  bool RocketOn = false;
  std::unique_ptr<media::TLight> RocketLight, RocketTrailLight, RocketBurstLight;
  int32_t RocketBurstOffset = 0;  // the burst drawn this far below the rocket: 0 or 100
  bool FireworkInUse = false;
  double RocketStartTime = 0;
  int32_t RocketX = 0, RocketY = 0;
  std::unique_ptr<actors::THuman> SeatFigure;
  uint8_t SpecialFloorFlag = 0;
  uint16_t BubbleKind = 0, BubbleArg = 0;
  double BubbleTime = 0;
  std::string BubbleText;
  uint16_t BubbleColour = 0;
  int32_t BubbleFrameCount = 0, BubbleIconFrame = 0;
  // The person's stand action byte. (The second name-plate height is the
  // person's PlateOffset.)
  uint8_t StandAction = 0;
  // The mech form the server last told for the person (23/239): 0 human,
  // 1 mech (THuman.InMechForm); and, on the local player, the mech style
  // window was opened by a script step that waits for it to close
  // (THuman.OpenedByScript).
  uint8_t InMechForm = 0;
  uint8_t OpenedByScript = 0;

  // ---- the per-frame draw and the rocket firework (rocket_firework.cpp)
  // TBasePlayer.UpdateOverlay: the figure, then the lights over the person.
  void UpdateOverlay() override;
  // Kind 1 bursts by the burst byte 1..4 (another byte: no burst); any other
  // kind bursts "S40001" 100 px lower.
  void StartRocketFirework(uint8_t kind, uint8_t burst);
  // Once per frame over the person: the rise, then the burst.
  void DrawRocketFirework();
  // The follower of MainPartnerRow (also known as ActivePartnerNo); none
  // while it is 0.
  actors::TFollowNpc* ActivePartner() const;
  // Every partner row 1..10 hidden; outside a fight (or only watching one)
  // and outside a party the main partner is shown again.
  void ShowMainPartnerOnly();

  // ---- signs and lights over the person (person_overlay.cpp)
  // Light 10247 over the person (45/14), made when absent.
  void StartSparkLight();
  // Places 1..3 (23/55); refused unless the place is idle (state 0 or 5).
  void StartFirework(uint8_t place, uint8_t colour);
  void ShowWaitSign();
  void HideWaitSign() { WaitSignOn = false; }
  void ShowTeamSign() { TeamSignOn = true; }
  void HideTeamSign() { TeamSignOn = false; }

 protected:
  // A follower that stays where it works when the person is placed.
  virtual bool IsWorkingPartner(int32_t /*row*/) const { return false; }
  // The local player parked this partner in the scene: it is not shown behind him.
  virtual bool ParkedHere(uint32_t /*npcId*/) const { return false; }
  // The local player's seat figure copies a new main partner.
  virtual void SeatMainPartner(const actors::TFollowNpc& /*partner*/) {}
  // A follower for a row not made yet; none where the rows are all made up
  // front, or never.
  virtual std::unique_ptr<actors::TFollowNpc> NewFollower() { return nullptr; }
  // Whether NewFollower makes rows: a row not made yet is then a free one.
  virtual bool FollowersMadeAsNeeded() const { return false; }

 private:
  void EmptyStallSign();
  bool BubbleHidden();
  void TrailStep();
  void MoveFollowers();
  bool OverlayHidden() const;
  // Another player past the screen's edge with no sign, word, stall or light
  // over him: his overlay would only clear DeepWater. OverlayStill: the
  // player and the overlays of the test.
  bool OverlayOffView() const;
  bool OverlayStill() const;
  void DrawStallSign(bool beforeFigure);
  void DrawInWaterScene(bool listed);
  void DrawSigns();
  void DrawLights();
  void DrawFireworkLights();
  void PlaceFollower(actors::TFollowNpc& f, std::size_t row) const;
  media::TQo_CachePicDB* pictures_;
  // What every row not made yet would have been through, so that a row made
  // later starts as it would have been kept: the last placement of the
  // followers and the hiding of rows 1..10.
  struct TFollowerPlacement {
    std::array<TPoint, kTrailPoints> At{};
    uint8_t WalkFacing = 0, Action = 0, ActionRow = 0;
  };
  std::optional<TFollowerPlacement> placed_;
  bool unmadeHidden_ = false;

 public:
  // ---- furniture and sport equipment (furniture_seats.cpp). The utensil in
  // use (UtensilInUse) is THuman's WorkUtensilNo.
  // Starts using a placed utensil; true when one of its kinds applied.
  bool UseFurniture(uint16_t utensilId);
  // Ends the use: the local player's 23/72, the piano stopped.
  void LeaveFurniture();
  bool PlayingPiano = false;
  // Sessions on the training utensils: the person's own and each partner row's.
  uint8_t TrainCount = 0;
  std::array<uint8_t, kFollowerRows> PartnerTrainCounts{};

  // ---- the person's hooks for the riding and partner messages
  actors::TFollowNpc* RideFollower(bool make, int32_t slotCode) override;
  void FreeRideFollower() override;
  actors::TFollowNpc* PartnerFollower(int32_t row) override;
  // The active partner (ActivePartner).
  actors::THuman* MainPartnerFollower() override;
  actors::THuman* UtensilFigure() override { return SeatFigure.get(); }

  // ---- partner rows 1..10 (partner_rows.cpp); 0 answers none
  // The first row without a present partner.
  uint8_t FreePartnerRow() const;
  // The row whose present partner has this NPC id.
  uint8_t FindPartnerById(uint32_t npcId) const;
  // The NPC id of the present partner in row 1..10; 0 for none.
  uint32_t PartnerId(int32_t row) const;
  // The row whose present partner joined under this number (PartnerNo).
  uint8_t FindPartnerByNo(uint8_t number) const;
  // The first row whose present partner is ridden.
  uint8_t RiddenPartnerRow() const;
  // A partner joins the first free row (other players only show row 1):
  // the row, or 0 when it is a partner already or no row takes it.
  uint8_t AddPartner(uint32_t npcId);
  // The partner list's own rows 1..10; false for a partner already held or
  // another row.
  bool SetPartnerRow(uint8_t row, uint32_t npcId);
  // Cut to 17 bytes on a character boundary.
  void SetPartnerName(uint8_t row, const std::string& big5);
  // The partner leaves; the row gets a fresh follower and the numbers above
  // its own move down.
  void RemovePartner(uint8_t row);
  void RenumberPartners(uint8_t number);
  void RecreatePartnerRow(uint8_t row);
  // The mount's RideByte, or 0 when the NPC is no partner.
  uint8_t MountPartner(uint32_t npcId);  // also known as RidePartner
  void DismountPartner();
  // 0 releases the main partner, which stays behind.
  void SetMainPartner(uint32_t npcId);
  // A partner back from its work at home walks behind the person again.
  void ShowPartnerBack(uint32_t npcId);
  // The ridden partner's mount link while the person rides (Riding).
  std::unique_ptr<THorse> Horse;
  void DrawMount() override;
  // Seats 1..3 of the leader's vehicle are taken by these members.
  uint32_t TeamMemberId(uint8_t m) const override { return m >= 1 && m <= 3 ? TeamMembers[m].Id : 0; }
};

// A person of the players' table placed with its partners, as a scene entry,
// a teleport or a scene change of another player places him; a person that is
// no player-like one is only placed.
void PlaceInTableWithPartners(actors::THuman& person, int32_t x, int32_t y);

// The person as a player-like one (the local player included), by its class
// tag; null for any other.
inline TBasePlayer* AsBasePlayer(actors::TSpritePerson* p) {
  if (!p) return nullptr;
  const actors::TPersonClass c = p->Class();
  return c == actors::TPersonClass::Player || c == actors::TPersonClass::OtherPlayer ? static_cast<TBasePlayer*>(p)
                                                                                     : nullptr;
}
inline const TBasePlayer* AsBasePlayer(const actors::TSpritePerson* p) {
  return AsBasePlayer(const_cast<actors::TSpritePerson*>(p));
}

}  // namespace player
