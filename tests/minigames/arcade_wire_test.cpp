// A machine over the loopback server: the balance handshake at its start,
// a paid play, a refused one and the end that follows the result.
#include <gtest/gtest.h>

#include "items/items.h"
#include "minigame_fixture.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/arcade/card_flip_machine.h"
#include "net/messages/account/account_messages.h"
#include "net/messages/minigames/minigame_messages.h"
#include "net/messages/road/road_messages.h"
#include "testkit/arcade_bodies.h"
#include "testkit/talk_boxes.h"

namespace minigames {
namespace {

class ArcadeWireTest : public MiniGameFixture {
 protected:
  // The points query's sender, and the balance handed to the running machine
  // as the shell's account handler hands it.
  ArcadeWireTest() {
    net::RegisterRoadMessages(protocol_);
    protocol_.RegisterReceiver(net::MsgAccount, 4, [this](const net::BodyReader& body) {
      games_->SetGamePoints(net::AccountPoints::Decode(body).Balance());
    });
  }
  arcade::TPoke* Poke() const { return dynamic_cast<arcade::TPoke*>(games_->Manager.Game(arcade::kPokeId)); }
  // An empty bag: every cell free.
  items::TItems bag_{{}};
  testkit::TalkBoxes boxes_;
};

TEST_F(ArcadeWireTest, TheBalanceComesThePlayIsPaidThenRefusedAndTheResultEndsTheGame) {
  testkit::LoopbackScript script;
  script.Send(net::MiniGameStart{arcade::kPokeId, 0, 0, 0}.Encode());
  testkit::BalanceHandshake(script, 700);
  testkit::PaidPlay(script, arcade::kPokeId, arcade::kPayPoints, {testkit::ArcadePaidBody(arcade::kPokeId)});
  testkit::RefusedPlay(script, arcade::kPokeId);
  testkit::EndOnResult(script);
  Start(std::move(script));
  ASSERT_TRUE(RunFrames([&] { return Poke() && Poke()->Points == 700; })) << Transcript();
  arcade::TPoke& poke = *Poke();
  // Two plays paid on the client: the first is charged, the second refused.
  poke.PayByPoints();
  poke.PayByPoints();
  EXPECT_EQ(poke.Playing, 1);
  ASSERT_TRUE(RunFrames([&] { return poke.Playing == 0; })) << "refused: " << Transcript();
  poke.Finish();
  ASSERT_TRUE(RunFrames([&] { return Poke() == nullptr; })) << Transcript();
  EXPECT_TRUE(server_->Passed()) << Transcript();
}

}  // namespace
}  // namespace minigames
