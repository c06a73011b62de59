#pragma once
// The world-village manager: the world's cities and NPC bases as the server
// reports them in group 90, kept for the strategic map, and the outgoing text
// of the world-village requests. The map's markers and waves are reached
// through TVillageMapView, which the map installs once it exists; until then
// the handlers change the tables alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace widgets {
class TQo_TalkMsgFormPlus;
}

namespace city {

// What the world-village handlers ask of the strategic map and the city windows.
class TVillageMapView {
 public:
  virtual ~TVillageMapView() = default;
  // Every city with an owner placed at its cell (also known as PlaceAllCities).
  virtual void PlaceAllCities() = 0;
  // One city placed at its cell, its under-attack mark cleared.
  virtual void PlaceCity(uint16_t city) = 0;
  // A base marker's picture, asked by name, and its cell.
  virtual void PlaceNpcBase(uint8_t base, std::string_view picture, uint8_t x, uint8_t y) = 0;
  // Sets or clears a base marker's under-attack mark and restarts its blink.
  virtual void SetBaseAttacked(uint8_t base, uint8_t on) = 0;
  // The three incoming attack-wave figures of a city stop.
  virtual void StopCityWaves(uint16_t city) = 0;
  // A city's wave 1..3 ended: the player's own army of that slot is gone
  // from the map, another city's wave figure stops.
  virtual void EndWave(uint16_t city, uint8_t wave) = 0;
  // The player's own new city: the change-info window takes the change
  // window's record and shows, the production and change windows and the
  // strategic map hide.
  virtual void OwnCityFounded() = 0;
  // Sets or clears a city marker's under-attack mark and restarts its blink.
  virtual void SetCityAttacked(uint16_t city, uint8_t on) = 0;
  // City source sends wave 1..3 to a city or an NPC base.
  virtual void StartCityWave(uint16_t source, uint16_t target, bool toBase, uint8_t kind, uint8_t wave) = 0;
  // The server accepted the player's march of a slot 1..3 on a city or an
  // NPC base.
  virtual void BeginCityMarch(uint16_t ownCity, uint16_t target, uint8_t troops, uint8_t kind, uint8_t slot) = 0;
  virtual void BeginBaseMarch(uint16_t ownCity, uint16_t target, uint8_t troops, uint8_t kind, uint8_t slot) = 0;
  // NPC base 1..10 sends its army to a city.
  virtual void StartBaseWave(uint8_t base, uint16_t targetCity) = 0;
  // A wave already on its way, at map position (x, y); note the server's
  // order, y before x. The player's own march resumes its slot instead.
  virtual void ResumeCityWave(uint16_t source, uint16_t target, bool toBase, uint8_t troops, uint8_t wave, int32_t y,
                              int32_t x) = 0;
  virtual void ResumeBaseWave(uint8_t base, uint16_t targetCity, uint8_t wave, int32_t y, int32_t x) = 0;
  // The founding request went out: the map stops waiting for a site.
  virtual void LeaveSiteChoosing() = 0;
  // The three wave markers of an NPC base 1..10 stop.
  virtual void StopBaseWaves(uint8_t base) = 0;
  // The player's own army of slot 1..3 is taken off the map.
  virtual void ClearAttackSlot(uint8_t slot) = 0;
};

class TWorldVillageManage {
 public:
  static constexpr uint16_t kMaxCity = 2000;
  static constexpr uint8_t kMapCells = 50;
  static constexpr uint8_t kMaxBase = 10;
  static constexpr std::size_t kBaseRecordBytes = 520;
  // Bytes of a base record that the client reads.
  static constexpr std::size_t kBaseArmyKind = 1, kBaseX = 2, kBaseY = 3, kBaseDestroyed = 6;
  // An army kind k names the NPC kFirstBaseNpc + k.
  static constexpr uint16_t kFirstBaseNpc = 14047;
  static constexpr const char* kBaseIcon = "Icon_NpcTownBase";
  static constexpr const char* kBrokenBaseIcon = "Icon_NpcBaseBroken";

  struct City {
    uint16_t X = 0, Y = 0;  // CityX, CityY
    uint32_t Owner = 0;     // CityOwner: the owner's player id; 0: no city
    uint16_t Value = 0;     // CityValue (also known as the city's level)
    uint16_t Prosperity = 0;
    uint16_t Military = 0;
    std::string Name;  // the owner's player name
    std::string OrgName;
    uint32_t OrgId = 0;
    // The city's mark (also known as CityMarks): 1 draws the city itself, 0
    // its construction site; the own city's follows the level-two flag.
    uint8_t Fortified = 0;
  };
  using BaseRecord = std::array<uint8_t, kBaseRecordBytes>;
  // A colony (kind 2) or a site reserved for a new city (other kinds).
  struct Site {
    uint32_t Owner = 0;
    std::string Name;  // at most 17 bytes
    uint8_t Kind = 0;
  };
  // A siege slot 1..3 (0 exists, never a real slot): what the attack-wave
  // question and the entry read.
  struct SiegeSlot {
    uint16_t Target = 0;
    bool Reserved = false, Entered = false, NpcTarget = false;
    uint8_t Kind = 0;   // also known as SiegeSlotKind
    uint8_t Force = 0;  // also known as SiegeSlotForce
  };
  // One line of the troop selection menu.
  struct TroopGroup {
    bool Selected = false;
    uint16_t Kind = 0;
    uint8_t Count = 0;
  };
  static constexpr uint8_t kSiegeSlots = 3;

  // Records 0..2000; numbers 1..2000 are used.
  std::array<City, kMaxCity + 1> Cities{};
  // The occupancy grid, [x][y] for cells 0..50; 1 where a city stands.
  std::array<std::array<uint8_t, kMapCells + 1>, kMapCells + 1> CityCells{};
  uint32_t OwnedCityCount = 0;  // also known as CityCount
  // Bases 1..10 as received; record 0 is never written.
  std::array<BaseRecord, kMaxBase + 1> Bases{};
  uint8_t BaseCount = 0;  // also known as NpcBaseCount
  // The payload the sender appends to the world-village requests (also known as ReqText).
  std::string OutBody;
  // The strategic map, once it exists; not owned.
  TVillageMapView* Map = nullptr;
  // Sites by cell, [x][y] for cells 0..50.
  std::array<std::array<Site, kMapCells + 1>, kMapCells + 1> Sites{};
  std::array<SiegeSlot, kSiegeSlots + 1> SiegeSlots{};
  uint8_t CurrentSiegeSlot = 0;
  uint8_t ColonyX = 0, ColonyY = 0;
  // The player's siege-entry flag: some wave may be entered now.
  uint8_t SiegeEntryFlag = 0;
  void SetSiegeEntry(bool on);
  // The player's reserved site (a flag and its cell).
  bool ReservedSite = false;
  uint8_t ReservedX = 0, ReservedY = 0;
  bool RansomPending = false;
  // The question box the ransom was asked on and its reset count then: a
  // later question on the box leaves it alone when the ransom is withdrawn.
  widgets::TQo_TalkMsgFormPlus* RansomBox = nullptr;
  uint32_t RansomAskedAt = 0;
  // What the requests reach: a prepared request whole, a bare one with its
  // extra byte, the city manager's fortress level and level-two flag, the
  // map's obstacle cells.
  std::function<void(const std::string& body)> Send;
  std::function<void(uint8_t sub, int32_t extra)> SendBare;
  std::function<uint8_t()> FortressLevel;
  std::function<uint8_t()> FortressRecord;
  std::function<bool()> LevelTwo;
  std::function<bool(uint8_t x, uint8_t y)> IsObstacle;

  // The owner of a city 1..2000; 0 for other numbers and cities without
  // owner. Also known as CityOwner.
  uint32_t OwnerOf(uint32_t city) const;
  // 1 when a city stands on the cell; a cell outside 1..50 counts as taken.
  // Also known as IsCellTaken.
  uint8_t IsCityAt(uint16_t x, uint16_t y) const;
  static bool IsMapCell(int32_t x, int32_t y) { return x >= 1 && x <= kMapCells && y >= 1 && y <= kMapCells; }
  static bool IsCityIndex(uint32_t city) { return city >= 1 && city <= kMaxCity; }
  uint16_t CityLevel(uint32_t city) const { return OwnerOf(city) != 0 ? Cities[city].Value : 0; }
  std::string CityNameOfOwner(uint32_t owner) const;
  void ClearCities();
  void SetSite(uint8_t x, uint8_t y, uint32_t owner, uint8_t kind, const std::string& name);

  // ---- requests (world_village_requests.cpp)
  // The founding question for a cell; the answer founds.
  void OfferNewCityAt(uint8_t x, uint8_t y);
  // Also known as RequestNewCity.
  void FoundCity(uint8_t x, uint8_t y, uint16_t kind, uint8_t fortressRecord);
  void OfferColonyAt(uint8_t x, uint8_t y);
  void RequestColony();
  // Also known as RequestAttack.
  void SendMarchOrder(uint16_t ownCity, uint16_t targetCity, uint8_t kind, uint8_t slot, bool defend,
                      const std::array<TroopGroup, 5>& groups);
  void RequestColonyAttack(uint16_t ownCity, uint8_t x, uint8_t y, uint8_t kind, uint8_t slot,
                           const std::array<TroopGroup, 5>& groups);
  void RequestVisitCity(uint16_t city);
  void RequestCancelAttack(uint8_t slot);
  void RequestRemoveCity(uint16_t city);
  void UpdateSiegeFlag();
  // The attack-wave question of a slot; OK enters the siege war.
  void AskAttackWave(uint8_t slot);
  std::string AttackWaveText(uint8_t slot) const;
  void EnterSiegeWar();
  void PayRansom();
  void RefuseRansom();
  void ClearAttackSlot(uint8_t slot);
  // The base's name: its army's NPC name followed by "軍基地".
  std::string BaseName(uint8_t base) const;
  // The NPC name of the base's army kind alone.
  std::string ArmyName(uint8_t base) const;
  bool BaseDestroyed(uint8_t base) const { return base >= 1 && base <= kMaxBase && Bases[base][kBaseDestroyed] == 1; }

  // Table operations of the world-village handlers.
  void ClearCity(uint16_t city);
  // The owner's city takes the mark and is redrawn (also known as MarkCityOfOwner).
  void SetFortifiedByOwner(uint32_t owner, uint8_t flag);
  void ClearNpcBases();
  void UpdateNpcBaseMarker(uint8_t base);

  // The handlers, each with the whole body. A fault ends the handling: what
  // was stored before it stays, and the dispatcher logs it.
  void RevCityList(const net::BodyReader& body);         // 90/1
  void RevNewCity(const net::BodyReader& body);          // 90/2, 90/100
  void RevCityRemoved(const net::BodyReader& body);      // 90/3, 90/101
  void RevNpcBases(const net::BodyReader& body);         // 90/10
  void RevNpcBaseState(const net::BodyReader& body);     // 90/11
  void RevNpcBaseBattle(const net::BodyReader& body);    // 90/14
  void RevCityMarkByOwner(const net::BodyReader& body);  // 90/19
  void RevRemoveCities(const net::BodyReader& body);     // 90/99
  // 90/6 changes nothing the player sees.
  void RevWorldFlag(const net::BodyReader& /*body*/) {}
  void RevCityMarkersReset(const net::BodyReader& body);    // 90/9
  void RevCitiesBattleMark(const net::BodyReader& body);    // 90/105: marks set, none cleared
  void RevNpcBasesBattleMark(const net::BodyReader& body);  // 90/106
  // 90/13: an attack ended; the player's own siege slot keeps its
  // reservation and force.
  void RevAttackEnded(const net::BodyReader& body);
  // (strategic_map.cpp)
  void RevCityBattleMark(const net::BodyReader& body);    // 90/12
  void RevCityAttackWave(const net::BodyReader& body);    // 90/102; 90/103 without the notice
  void RevOwnAttack(const net::BodyReader& body);         // 90/4 on a city, 90/15 on an NPC base
  void RevBaseAttackWave(const net::BodyReader& body);    // 90/16: a city's wave on an NPC base
  void RevWavesUnderway(const net::BodyReader& body);     // 90/104 on cities, 90/107 on NPC bases
  void RevNpcAttackWave(const net::BodyReader& body);     // 90/108
  void RevNpcWaves(const net::BodyReader& body);          // 90/110
  void RevNpcBasesRestored(const net::BodyReader& body);  // 90/111
  // A base lord's ransom: asked, withdrawn, his waves ended, or his march
  // announced (90/109).
  void RevRansom(const net::BodyReader& body);
  // (world_village_requests.cpp)
  void RevAttackRefused(const net::BodyReader& body);            // 90/5
  void RevSiegeEntryAnswer(const net::BodyReader& body);         // 90/17
  void RevSiegeReservations(const net::BodyReader& body);        // 90/18
  void RevSiegeEntry(const net::BodyReader& body);               // 90/20
  void RevCityStrength(const net::BodyReader& body);             // 90/21
  void RevSiegeSlotReleased(const net::BodyReader& body);        // 90/22
  void RevCityDestroyedNews(const net::BodyReader& body);        // 90/23
  void RevCityOrganization(const net::BodyReader& body);         // 90/24
  void RevCityOrganizationCleared(const net::BodyReader& body);  // 90/25
  void RevSiegeCrowded(const net::BodyReader& body);             // 90/30
  void RevNewCitySite(const net::BodyReader& body);              // 90/40
  void RevSiteList(const net::BodyReader& body);                 // 90/41
  void RevSite(const net::BodyReader& body);                     // 90/42
  void RevSiteCleared(const net::BodyReader& body);              // 90/43
  void RevSiteRefused(const net::BodyReader& body);              // 90/45
  void RevColonySite(const net::BodyReader& body);               // 90/46
  void RevFeatureClosed(const net::BodyReader& body);            // 90/112

 private:
  // Clears the grid cell a city stands on, when it lies on the grid.
  void ClearCityCell(uint16_t city);
};

// The handlers of the world-village lines the manager owns. An NPC lord's
// ransom (90/109) has no handler: it is noted once as unhandled and dropped,
// like the sub-codes the client ignores.
void RegisterVillageMessages(net::TFConnect& connect, TWorldVillageManage& village);

}  // namespace city
