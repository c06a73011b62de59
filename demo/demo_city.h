#pragma once
// The demo role's own city in the demo conversation: the city button's
// entry request (92/1) moves the role into the city scene, whose ready answer
// brings the city; the server's answers to the city's requests; and, behind
// an option, the founding and wave questions of the world map.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/types.h"
#include "testkit/city_records.h"
#include "testkit/loopback_server.h"

namespace testkit {

inline constexpr uint16_t kDemoCityScene = 61001;
// Where the role arrives: the middle of the city's entrance cell (21, 46).
inline constexpr uint16_t kDemoCityArrivalX = 299, kDemoCityArrivalY = 752;
inline constexpr uint8_t kDemoCityZone = 1;

// The records of the demo city, by record number: the handcart, the fortress,
// the market, a burning house, the barracks, the repair yard, three walls and
// a corner piece, the gate between two soldier units, two farm clusters, and
// up in the free corner the school, the airport and the radar.
inline constexpr uint8_t kDemoHandcartRecord = 1, kDemoFortressRecord = 2, kDemoMarketRecord = 3,
                         kDemoBurningRecord = 4, kDemoBarracksRecord = 5, kDemoRepairYardRecord = 6,
                         kDemoGateRecord = 11, kDemoSchoolRecord = 25, kDemoAirportRecord = 26, kDemoRadarRecord = 27;
std::vector<std::pair<uint8_t, CityBuilding>> DemoCityBuildings();
// The stocks (92/10) and the figures (92/21) the city comes with.
inline constexpr float kDemoCityGold = 1800, kDemoCityOre = 800, kDemoCityFood = 900, kDemoCityPopulation = 200;
inline constexpr uint16_t kDemoCityStorageCap = 1000, kDemoCityProsperity = 25, kDemoCityMilitary = 40;
// The city's road net (92/13): ends, corners, a crossing and straights.
std::vector<TPoint> DemoRoadCells();
std::string DemoRoadListBody();
// The bodies after the ready answer: 92/1, 92/8, 92/10, 92/21, 92/5, the
// tax report 92/51, a town event 92/61, 92/53 and the road net.
std::vector<std::string> DemoCityBodies(uint32_t ownId);

// Where the role is, shared by the answers that move it between scenes.
struct DemoWhereabouts {
  uint16_t Scene = 0;
  uint8_t Zone = 0;  // the house's special floor while in its zone
  TPoint Arrival;    // where the last move between scenes put the role
  bool LitArrival = false;
  bool CityEntered = false;
  bool CityQuestions = false;
  bool SiegeOrders = false;
  // The role moved to a point of that scene (and zone): the change of scene
  // (group 12) that tells the client, nothing when the point lies off the
  // wire's range.
  std::vector<std::string> Move(uint32_t ownId, uint16_t scene, TPoint at, uint8_t zone = 0);
};
// What the ready answer sends on arriving in the city: DemoCityBodies, the
// founding site (90/40) with the city questions, and the second-level zone
// with the siege orders.
std::vector<std::string> DemoCityArrival(uint32_t ownId, bool questions, bool siegeOrders = false);

// The city's standing answers: the entry (92/1 with the role's id) moves the
// role into the city scene (group 12) and marks the city as entered, so that
// the ready answer brings DemoCityBodies; leaving (92/2) moves it back to the
// first scene. A building placed (92/3) is answered with it under
// construction (92/2) and its job (92/4) in the first free slot; an upgrade,
// a repair or a search (92/5, 92/6, 92/16) of an idle building with its state
// (92/34) and its job; a cancel (92/7) with the building as it was (92/6,
// aborted) or, under construction, its removal (92/9), and the slot cleared
// (92/7); finishing a job with points (23/147) with the building done (92/6:
// a level up, or whole again) and the job's end (92/7), a search with
// nothing found (92/27); a delete (92/4) with its removal (92/9) and its
// job's slot cleared; a trade (93/1, 93/2) with its result (92/33 selectors 2 and 3); the
// founding of a city (90/5) with the new city (90/2). With the city
// questions, the server offers a site (90/40) once the city is entered, and
// after the founding grants wave slot 1 (90/20) and asks to enter it (90/18).
inline constexpr uint8_t kDemoSiteX = 12, kDemoSiteY = 14;
inline constexpr uint8_t kDemoWaveSlot = 1, kDemoWaveForce = 8;
inline constexpr uint16_t kDemoFoundedCity = 40;
LoopbackScript& AnswerCity(LoopbackScript& script, const std::shared_ptr<DemoWhereabouts>& where, uint32_t ownId);

}  // namespace testkit
