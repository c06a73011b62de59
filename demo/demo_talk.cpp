#include "demo/demo_talk.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "demo/demo_inn.h"
#include "demo/demo_service_row.h"
#include "demo/demo_shops.h"
#include "demo/demo_town_hall.h"
#include "demo/demo_town_services.h"
#include "mkdata/sample_events.h"
#include "mkdata/sample_films.h"
#include "mkdata/sample_inn.h"
#include "mkdata/sample_stories.h"
#include "mkdata/sample_tables.h"
#include "mkdata/sample_town_services.h"
#include "net/message_groups.h"
#include "net/messages/events/event_messages.h"
#include "net/messages/simple_records.h"

namespace testkit {

namespace {

std::string EndOfEvent() { return net::BareBody{net::MsgEvent, 8}.Encode(); }

}  // namespace

std::string ScriptStepOf(uint8_t kind, uint8_t sub, uint16_t op, uint8_t type, uint32_t value, uint16_t extra) {
  net::ScriptStepBody body;
  body.Sub = 1;
  body.Step.Kind = kind;
  body.Step.Operand1 = sub;
  body.Step.Operand2 = op;
  body.Step.Operand3 = type;
  body.Step.Operand4 = value;
  body.Step.Operand5 = extra;
  return body.Encode();
}

// The guard speaks (talk line of NPC 1, held while it speaks).
std::string DemoGreetingStep() { return ScriptStepOf(1, 3, kDemoGuardSlot, 1, 0, mkdata::kTalkGreeting); }
// Its question with two answers; the next step is asked for once answered.
std::string DemoQuestionStep() { return ScriptStepOf(6, 3, kDemoGuardSlot, 0, 0, mkdata::kQuestionSurface); }
// The trader's store of the first scene's shop surface.
std::string DemoStoreStep() { return ScriptStepOf(6, 3, kDemoTraderSlot, 0, 0, mkdata::kShopSurface); }
std::string DemoMusicStep() { return ScriptStepOf(15, 1, 0, 0, kDemoScriptMusic, 0); }
std::string DemoWalkStep() { return ScriptStepOf(4, 3, kDemoWalkingNpc, 1, kDemoWalkRoute, 0); }
// Type 2: the film's last picture stays until the server goes on.
std::string DemoFilmStep() { return ScriptStepOf(5, 0, 0, 2, mkdata::kDemoFilm, 0); }

std::vector<std::string> DemoStorySteps() {
  return {ScriptStepOf(25, 0, 1, 0, mkdata::kStoryBackground, 0), ScriptStepOf(31, 0, 0, 1, mkdata::kStoryScene, 0),
          ScriptStepOf(25, 0, 2, 1, 0, 0)};
}

LoopbackScript& AnswerNpcTalk(LoopbackScript& script, std::shared_ptr<const DemoWhereabouts> where,
                              std::shared_ptr<const DemoAtmAccount> atm) {
  // Each conversation keeps its own place in its script; none running while
  // `steps` is empty. The guard's first click talks, every later one opens
  // his picture story.
  struct Conversation {
    std::vector<std::string> Steps;
    size_t Next = 0;
    int Clicks = 0;
    bool BankShown = false;
    bool AtmAsked = false;  // the ATM clerk's question waits for its answer
  };
  auto talk = std::make_shared<Conversation>();
  const std::vector<std::string> greeting = {DemoGreetingStep(), DemoQuestionStep(),
                                             DemoMusicStep(),    DemoWalkStep(),
                                             DemoFilmStep(),     net::BareBody{net::MsgEvent, 10}.Encode()};
  script.AnswerWith(BodyPattern(net::MsgEvent, 1).Size(4), [talk, greeting, where, atm](const std::string& body) {
    const uint16_t npc = static_cast<uint16_t>(uint8_t(body[2]) | (uint8_t(body[3]) << 8));
    talk->AtmAsked = false;
    if (where && where->Scene == mkdata::kSecondSceneId && npc == mkdata::SecondSceneNpcSlot(mkdata::kAtmClerkIndex) &&
        atm) {
      talk->Steps.clear();
      talk->AtmAsked = true;
      return DemoAtmGreeting(*atm);
    }
    // The game hall answers its own places (demo_game_hall.h).
    if (where && where->Scene == mkdata::kGameHallSceneId) {
      talk->Steps.clear();
      return std::vector<std::string>{};
    }
    if (where && where->Scene == mkdata::kSecondSceneId) {
      // The keeper's window holds the event until it closes.
      talk->Steps.clear();
      // AnswerTownHall and AnswerServiceRow answer their own people.
      if (IsTownHallSlot(npc) || IsServiceRowSlot(npc)) return std::vector<std::string>{};
      std::optional<int32_t> amount;
      if (!talk->BankShown) amount = atm && atm->Role ? atm->Role->BankGold : kDemoBankGold;
      std::vector<std::string> window = DemoMarketKeeperBodies(npc, amount);
      talk->BankShown = talk->BankShown || npc == mkdata::kBankerIndex;
      return window.empty() ? std::vector<std::string>{EndOfEvent()} : window;
    }
    if (npc == kDemoTraderSlot) {
      talk->Steps = {DemoStoreStep()};
      talk->Next = 1;
      return talk->Steps;
    }
    if (npc == mkdata::kInnKeeperIndex || npc == mkdata::kRestKeeperIndex) {
      // The inn's windows mark the step done when they close, which asks for
      // the next step only once the server has stopped waiting (20/9); the
      // event ends then.
      talk->Steps.clear();
      std::vector<std::string> bodies =
          npc == mkdata::kInnKeeperIndex ? DemoInnKeeperBodies() : std::vector<std::string>{DemoRestPriceBody()};
      bodies.push_back(net::BareBody{net::MsgEvent, 9}.Encode());
      return bodies;
    }
    if (npc != kDemoGuardSlot) return std::vector<std::string>{EndOfEvent()};
    talk->Steps = talk->Clicks++ == 0 ? greeting : DemoStorySteps();
    talk->Next = 1;
    return std::vector<std::string>{talk->Steps[0]};
  });
  script.AnswerWith(BodyPattern::Exact(std::string{char(net::MsgEvent), 6}), [talk](const std::string&) {
    if (talk->Steps.empty() || talk->Next >= talk->Steps.size()) {
      talk->Steps.clear();
      return std::vector<std::string>{EndOfEvent()};
    }
    return std::vector<std::string>{talk->Steps[talk->Next++]};
  });
  // The clerk's question answered: its window opens now or as the step
  // asked for next.
  script.AnswerWith(BodyPattern(net::MsgEvent, 9).Size(3), [talk, atm](const std::string& body) {
    if (!std::exchange(talk->AtmAsked, false) || !atm) return std::vector<std::string>{};
    DemoAtmChoice choice = DemoAtmChoiceOf(*atm, static_cast<uint8_t>(body[2]));
    talk->Steps = std::move(choice.Steps);
    talk->Next = 0;
    return choice.Now;
  });
  for (uint8_t kind : {2, 8}) script.Answer(BodyPattern(net::MsgEvent, kind).Size(4), {EndOfEvent()});
  return script;
}

}  // namespace testkit
