// The fight start holds the receive queue: a body queued behind 11/250 is
// dispatched only after the entry fade completes; a spectator's leave holds
// it until the field is freed with the fade back.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "connection_fixture.h"
#include "fight/field/fight_manage.h"
#include "fight/fight_seams.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_messages.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "testkit/notice_boxes.h"
#include "testkit/own_fight_start.h"
#include "world/world_objects.h"

namespace shell {
namespace {

constexpr int32_t kOwnId = 5001;

// A screen fade without a clock: it ends when the test calls Complete. A callback set before
// StartTransition runs at once inside it, so only one set after the start waits for Complete.
struct Transitions final : seams::RoadShell {
  void StartTransition(uint8_t) override {
    // The callback is moved out and the member emptied before the call, so a callback that sets a
    // new one while it runs does not lose it, and none runs twice. The explicit null is needed
    // because a moved-from std::function has an unspecified value.
    auto pending = std::move(done);
    done = nullptr;
    if (pending) pending();
  }
  void SetTransitionDone(std::function<void()> d) override { done = std::move(d); }
  void ClearTransitionDone() override { done = nullptr; }
  void Complete() {
    auto pending = std::move(done);
    done = nullptr;
    if (pending) pending();
  }
  std::function<void()> done;
};

class FightHold : public ConnectionFixture {
 protected:
  FightHold() {
    people_.LocalPlayer().Id = kOwnId;
    people_.LocalPlayer().Kind = 1;
    fight::RegisterFightMessages(protocol_, manager_);
  }
  std::string StartBody(uint8_t state) { return testkit::OwnFightStartBody(kOwnId, state); }

  Transitions transitions_;
  base::ScopedService<seams::RoadShell> road_{transitions_};
  actors::THumManage people_;
  // The lambda reaches people_ through this, so people_ is declared first and outlives the
  // manager.
  fight::TFightManage manager_{fight::TFightContext{{}, [this] { return &people_; }, &conn_, {}, {}}};
};

TEST_F(FightHold, ABodyBehindTheFightStartWaitsForTheEntryFade) {
  conn_.NB_AddRevQueue(StartBody(1));
  conn_.NB_AddRevQueue(Body(7));
  // One call can handle up to fifty bodies, so it is the hold set by the first body, not the
  // frame's limit, that leaves Body(7) queued.
  conn_.NB_DelRevQueue();
  ASSERT_NE(manager_.Field(), nullptr);
  EXPECT_EQ(ctrl_.RecvHold, fight::kHoldFightEntry);
  EXPECT_TRUE(handled_.empty());
  conn_.NB_DelRevQueue();
  EXPECT_TRUE(handled_.empty()) << "held while the fade runs";
  // The callback left by the fight start clears the hold; the waiting body is then taken by a
  // further NB_DelRevQueue call, as in a later frame.
  transitions_.Complete();
  EXPECT_EQ(ctrl_.RecvHold, 0);
  conn_.NB_DelRevQueue();
  ASSERT_EQ(handled_.size(), 1u);
  EXPECT_EQ(handled_[0], Body(7));
}

TEST_F(FightHold, ASpectatorsLeaveHoldsTheQueueUntilTheFieldIsFreed) {
  conn_.NB_AddRevQueue(StartBody(4));
  conn_.NB_DelRevQueue();
  // The entry fade has to end first: its hold would keep the leave body queued, and the check
  // below would find kHoldFightEntry instead.
  transitions_.Complete();
  conn_.NB_AddRevQueue(net::FightLeave{kOwnId, 0}.Encode());
  conn_.NB_AddRevQueue(Body(8));
  conn_.NB_DelRevQueue();
  EXPECT_EQ(ctrl_.RecvHold, fight::kHoldSpectatorLeave);
  EXPECT_TRUE(handled_.empty());
  EXPECT_NE(manager_.Field(), nullptr);
  transitions_.Complete();
  EXPECT_EQ(manager_.Field(), nullptr);
  EXPECT_EQ(manager_.FightEndCount, 1u);
  conn_.NB_DelRevQueue();
  EXPECT_EQ(handled_.size(), 1u);
}

// 11/9 keeps the auto-heal pills left on the local player; only a body whose
// next byte is 1 shows how many were used.
TEST_F(FightHold, TheHealPillsLeftReachTheRoleAndTheNoticeOnlyWhenAsked) {
  platform::Surface surface{64, 64};
  world::TWorld world{surface};
  base::ServiceSet seams;
  actors::InstallPeopleSeams(seams, world, [] { return nullptr; });
  player::InstallPlayerSeams(seams, *actors::HumManage());
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  struct Notices {
    void ShowText(const std::string& big5, int32_t ms) { shown.emplace_back(big5, ms); }
    std::vector<std::pair<std::string, int32_t>> shown;
  } notices;
  testkit::NoticeBoxes noticeScope{notices};
  struct Case {
    std::string Body;
    uint8_t Count;
    size_t Notices;
  } cases[] = {
      {net::AutoHealCount{3, false}.Encode(), 3, 0},
      {net::BodyWriter(net::MsgFight, 9).U8(7).U8(2).Take(), 7, 0},
      {net::AutoHealCount{2, true}.Encode(), 2, 1},
      // Cut before the show byte: the count is kept, the fault drops the rest.
      {net::BodyWriter(net::MsgFight, 9).U8(5).Take(), 5, 1},
  };
  // The rows share one player and one notice list, so their order matters: the notice totals run
  // 0, 0, 1, 1, the last row adding none. Neighbouring counts differ (3, 7, 2, 5), so a count left
  // over from the row before fails.
  for (const Case& c : cases) {
    conn_.NB_AddRevQueue(c.Body);
    conn_.NB_DelRevQueue();
    EXPECT_EQ(me.AutoHealCount, c.Count);
    EXPECT_EQ(notices.shown.size(), c.Notices);
  }
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(notices.shown[0], std::make_pair(base::Big5Text("使用自動補血丸2次"), 2000));
}

}  // namespace
}  // namespace shell
