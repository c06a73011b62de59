#pragma once
// The demo server's event scripts: a click on the first scene's guard (20/1
// with its slot) is answered step by step, each next step when the client
// asks for it (20/6): the guard's greeting, a two-answer question, the music
// change, the patrol's walk along its route, the film (a kind-5 step whose
// last picture stays), the server going on (20/10), then the end of the
// event (20/8); his later clicks open his picture story. Every other trigger
// is answered with the end at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_city.h"
#include "testkit/loopback_server.h"

namespace testkit {

// The first scene's guard stands in map NPC slot 1, the trader in slot 2.
inline constexpr uint16_t kDemoGuardSlot = 1, kDemoTraderSlot = 2;

// A step body (20/1) of the given instruction.
std::string ScriptStepOf(uint8_t kind, uint8_t sub, uint16_t op, uint8_t type, uint32_t value, uint16_t extra);

// The guard's script, in order.
std::string DemoGreetingStep();
std::string DemoQuestionStep();
// The trader's store (the shop surface), the answer to a click on him.
std::string DemoStoreStep();
std::string DemoMusicStep();
std::string DemoWalkStep();
// The guard's later clicks: his picture story opens over "bgp1" (25/1), its
// scene runs (31), then the story closes (25/2).
std::vector<std::string> DemoStorySteps();
std::string DemoFilmStep();
inline constexpr uint32_t kDemoScriptMusic = 7;
inline constexpr uint16_t kDemoWalkingNpc = 3;
inline constexpr uint32_t kDemoWalkRoute = 1;

// In the second scene (as `where` follows the role) a click on a keeper of
// the market row opens his window (DemoMarketKeeperBodies); the window's
// close asks for the next step, and the event ends. The ATM's clerk there
// asks first, and the answer opens its window (DemoAtmChoiceOf);
// `atm` is the account his greeting names.
struct DemoAtmAccount;
LoopbackScript& AnswerNpcTalk(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where = nullptr,
                              std::shared_ptr<const DemoAtmAccount> atm = nullptr);

}  // namespace testkit
