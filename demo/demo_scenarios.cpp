/*
 * Holds the demo server's scenarios as one constant table and looks rows up by name. Each row ties
 * a name and two descriptions to a flag of DemoOptions through a pointer to member, so a caller
 * can switch it on with options.*row.Field and needs no branch per scenario. Nothing here changes
 * at run time, so what the two functions return stays valid for the whole program.
 */
#include "demo/demo_scenarios.h"

#include <algorithm>
#include <iterator>

namespace testkit {
namespace {

using O = DemoOptions;

// A new scenario needs a bool in DemoOptions and a row here. A row that ends at its flag keeps
// InAll at its default, true, and belongs to `all`; a closing false keeps it out, so it has to be
// asked for by name. "letters" is thus part of `all`, while "web-sale" is not. Names must stay
// unique, because the search stops at the first match.
constexpr DemoScenario kDemoScenarioRows[] = {
    {"letters", "the second player's two letters, a house mailbox letter, the marriage and the partner's record",
     "the letter window's reads and deletions", &O::Letters},
    {"bag-tools", "the item pack's rows, the dog's bone, the potential pills and the item-use tools in the bag",
     "the pack's moves, the partner's search, the enhancement and the tools", &O::BagTools},
    {"lineup", "the battle line-up opens after the world, then the arena ranking and a strategy description",
     "the heal-all request", &O::Lineup},
    {"guide-and-fish", "a fishing rod in the bag and a two-step guided walk", "the route's second step",
     &O::GuideAndFish},
    {"item-windows", "the extra bags' items, the item bank and the withdrawal area; the bank window opens",
     "the windows' moves", &O::ItemWindows},
    {"career-and-courses", "the first-career question and the partner course chooser open",
     "the course request with its results", &O::CareerAndCourses},
    {"organisation", "the second player invites the role into his organisation",
     "the acceptance: the organisation, its welcome and member list", &O::Organisation},
    {"black-list", "the role's black list of two players", "its changes", &O::BlackList},
    {"team-fight", "a team member stands by the role; he and the second player fight fight 1 on its side",
     "fight 1 with both", &O::TeamFight},
    {"drop-after-autoplay", "the connection drops a little after fight 2",
     "the next connection as its reconnection: fight 2 comes back with automatic play", &O::DropAfterAutoFight},
    {"partner-stalls", "the second player lays his partner or utensil down instead of his item stall",
     "partner and utensil trades", &O::PartnerStalls},
    {"web-sale", "the web consignment sale's window opens", "its site list", &O::WebSale, false},
    {"disconnect", "the server's disconnect notice after the world: the exit window shows", "nothing", &O::Disconnect,
     false},
    {"server-question", "the server puts a question after the world", "the reply's verdict", &O::ServerQuestion, false},
    {"prize-claim", "the prize claim opens after the world", "a claim closes it", &O::PrizeClaim, false},
    {"guide-book", "the guide book opens after the world", "nothing", &O::GuideBook, false},
    {"team-question", "the second player asks the role into his team, ten seconds after the world",
     "the acceptance with the team", &O::TeamQuestion, false},
    {"muted", "the second player, a game master here, mutes the role", "nothing", &O::Muted, false},
    {"city-questions", "in the role's city the world map offers a site for a new city",
     "the founding, then the question to enter a siege wave", &O::CityQuestions, false},
    {"siege-orders", "the role's fortress counts as second level", "siege orders go through, the army marches",
     &O::SiegeOrders, false},
    {"scripted-fight", "fight 1 plays the fixed rounds of the program tests", "the think time's rounds",
     &O::ScriptedFight, false},
    {"busy-fight", "for measuring: fight 1 is ten against ten, with skills, lights and statuses every round",
     "every round", &O::BusyFight, false},
    {"vehicle-repair", "the vehicle repair window opens after the world", "the repair", &O::VehicleRepair, false},
    {"role-passwords", "the role creation ends with the new role's password and second password",
     "the creation with them: the role enters", &O::RolePasswords, false},
    {"second-password", "the role creation ends with a second password in the account password window",
     "the creation with it: the role enters", &O::SecondPassword, false},
};

}  // namespace

// The span views the table itself without copying, in the order of the rows above.
std::span<const DemoScenario> DemoScenarios() { return kDemoScenarioRows; }

const DemoScenario* FindDemoScenario(std::string_view name) {
  // Names are compared whole and with their case: "web-sale" finds its row, "Web-Sale" and "web"
  // find none. `all` is not a row either, so a caller has to handle that word before or after
  // asking here.
  const auto row = std::find_if(std::begin(kDemoScenarioRows), std::end(kDemoScenarioRows),
                                [&](const DemoScenario& s) { return s.Name == name; });
  // The result points into the table, so the caller must not free it, but has to test it for null
  // before reading Field.
  return row == std::end(kDemoScenarioRows) ? nullptr : &*row;
}

}  // namespace testkit
