// Partner revival at the priest: the server's lists (with their caps), the
// star price counted over the bag, the prayer that plays only in the prayer
// scene, the story question and its answers, and the event script released
// on every way out of the conversation.
#include <gtest/gtest.h>

#include <algorithm>

#include "media/effects/frame_clock.h"
#include "media/effects/frame_lights.h"
#include "partner_services_fixture.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/partner_windows/reborn_form.h"
#include "seams/player_scene.h"

namespace player::test {
namespace {

// Messages carry these ids low byte first: 12101 is 0x2F45 and appears in the tests as 0x45, 0x2F;
// the crane is 0x46, 0x2F and the snake 0x47, 0x2F.
constexpr uint16_t kTiger = 12101, kCrane = 12102, kSnake = 12103, kMonk = 12104;
constexpr uint16_t kStars = kStarItemId, kPrayerItem = kPrayerItemId;

// Builds a list body of count and GrowKeys: Ask({4, 3}) gives 66, 14, 2, 4, 3. The values are
// GrowKeys and not NPC ids, and each is cut to one byte, so they must stay below 256.
std::string Ask(std::initializer_list<uint16_t> ids, uint8_t sub = 14) {
  std::string body = Bytes({66, sub, static_cast<int>(ids.size())});
  for (uint16_t growKey : ids) body.push_back(static_cast<char>(growKey));
  return body;
}

class RevivalTest : public PartnerServicesTest {
 protected:
  // The GrowKeys 4, 3 and 9 are what the server's lists use to name the tiger, the crane and the
  // snake. WalkLocked is set so that ExpectReleased can see the conversation clear it.
  RevivalTest()
      : PartnerServicesTest(
            {{kPriestNpcId, "神父"}, {kTiger, "虎", 4}, {kCrane, "鶴", 3}, {kSnake, "蛇", 9}, {kMonk, "僧", 0}},
            {{.Id = kStars, .NameUtf8 = "星星"}, {.Id = kPrayerItem, .NameUtf8 = "祈禱書"}}) {
    Show(form);
    form->Hide();
    n_.TakeLog();
    Me().WalkLocked = 1;
  }
  // Adds to what the bag holds; a test that runs several cases has to empty the bag itself.
  void Hold(int32_t slot, uint16_t item, uint8_t count) {
    Me().Bag[static_cast<size_t>(slot)].ItemId = item;
    Me().Bag[static_cast<size_t>(slot)].Count = count;
  }
  // The revival list by GrowKeys (66/14), then the question (66/15).
  void AskStars(std::initializer_list<uint16_t> growKeys) {
    ASSERT_TRUE(Receive(Ask(growKeys)));
    ASSERT_TRUE(Receive(Bytes({66, 15})));
  }
  testkit::TalkBoxes::Box& Last() { return boxes_.Last(); }
  // The box's pause before asking again runs out.
  void Pause() {
    // Each call moves the widget clock on by another second, to 501000, 502000 and so on, and the
    // frame then lets the waiting box act. The prayer animation runs on the separate media clock
    // and is not moved by this.
    At(1000 + paused_);
    paused_ += 1000;
    h.Frame();
  }
  // The conversation ended and let the script go on.
  void ExpectReleased() {
    EXPECT_EQ(form->Visible, 0);
    EXPECT_EQ(Me().WalkLocked, 0);
    // Taking the log empties it, so a later call judges the next conversation alone. The script
    // must be continued exactly once, and the waiting window must be switched off just before the
    // last entry.
    const std::vector<std::string> log = n_.TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "continue"), 1);
    EXPECT_EQ(log.empty() ? "" : log[log.size() - 2], "no wait");
  }

  uint32_t paused_ = 0;
  TWy_RebornForm* form = new TWy_RebornForm();
};

TEST_F(RevivalTest, AGrowKeyFourCostsFiveStarsCountedOverTheBag) {
  EXPECT_EQ(RebornStarPrice(4), 5);
  EXPECT_EQ(RebornStarPrice(7), 0);
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, uint8_t>> stacks;
    bool sent;
  };
  // The price is 5: stacks of 3 and 2 in different slots reach it exactly, and a single stack of 4
  // is one short.
  const Case cases[] = {
      {"3 and 2", {{4, 3}, {20, 2}}, true},
      {"one stack of 4", {{4, 4}}, false},
      {"none", {}, false},
  };
  Join(kMonk, "僧");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stars left from the case before would be counted too, so the bag is emptied first.
    for (auto& t : Me().Bag) t = {};
    for (auto [slot, count] : c.stacks) Hold(slot, kStars, count);
    boxes_.Clear();
    AskStars({4});
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(&Last(), &boxes_.Ask);
    EXPECT_EQ(Last().Speaker.Name, B5("神父"));
    EXPECT_EQ(Last().Choices(), B5("虎") + "\r");
    // The first click picks the partner, and the price box appears only once the pause has run
    // out. The second click accepts the price and again acts only after a pause, which is why the
    // queue is checked on both sides of it.
    Last().ChoiceClick(0);
    Pause();
    ASSERT_EQ(boxes_.Count(), 2u);
    EXPECT_EQ(Last().Text(), B5("為這位夥伴祈禱讓他復活需要花費5顆星星，請問是否願意？"));
    Last().ChoiceClick(0);
    EXPECT_TRUE(queue_.Take().empty()) << "not before the pause";
    Pause();
    EXPECT_EQ(queue_.Take(),
              c.sent ? std::vector<std::string>{Bytes({66, 11, 0x45, 0x2F})} : std::vector<std::string>{});
    if (!c.sent) {
      EXPECT_EQ(Last().Text(), B5("抱歉，你的星星數不足"));
    }
    // The chosen partner is kept when the request went out and is 0 when the stars did not
    // suffice; the script is released either way.
    EXPECT_EQ(form->ChosenPartnerId, c.sent ? kTiger : 0);
    ExpectReleased();
  }
}

TEST_F(RevivalTest, EveryWayOutOfTheConversationReleasesTheScript) {
  struct Case {
    const char* what;
    std::function<void()> steps;
  };
  Join(kMonk, "僧");
  // In the price box answer 0 accepts and answer 1 refuses. An empty list ends the conversation
  // without a click, and closing a box ends it without a pause.
  const Case cases[] = {
      {"no partner to offer", [&] { AskStars({}); }},
      {"the question closed", [&] { AskStars({4}), Last().Close(); }},
      {"a partner that costs no stars",
       [&] { AskStars({9}), Last().ChoiceClick(0), Pause(), Last().ChoiceClick(0), Pause(); }},
      {"the price refused", [&] { AskStars({3}), Last().ChoiceClick(0), Pause(), Last().ChoiceClick(1), Pause(); }},
      {"the price box closed", [&] { AskStars({3}), Last().ChoiceClick(0), Pause(), Last().Close(); }},
      {"no prayer partner",
       [&] {
         EXPECT_TRUE(Receive(Bytes({66, 21, 0})));
         EXPECT_TRUE(Receive(Bytes({66, 22})));
       }},
      {"the prayer question closed",
       [&] {
         EXPECT_TRUE(Receive(Bytes({66, 21, 1, 0x45, 0x2F})));
         EXPECT_TRUE(Receive(Bytes({66, 22})));
         Last().Close();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    n_.TakeLog();
    // The case before has cleared the lock, so it is set again; otherwise the check for its
    // release would prove nothing.
    Me().WalkLocked = 1;
    c.steps();
    ExpectReleased();
  }
  // No free partner row: the notice, and the end.
  for (uint16_t id = 12001; Me().FreePartnerRow() != 0; ++id) Me().AddPartner(id);
  // Filling the rows leaves joining notices behind, which would spoil the exact comparison below.
  // FreePartnerRow gives 0 once no row is free, and the choice then ends the conversation at once,
  // with no pause and no price box.
  n_.Notices.clear();
  AskStars({4});
  Last().ChoiceClick(0);
  EXPECT_EQ(n_.Notices, (std::vector<std::string>{B5("夥伴NPC已滿") + "/2000"}));
  ExpectReleased();
}

TEST_F(RevivalTest, APartnerGoneShiftsTheListOnlyWhileTheObjectIsShown) {
  ASSERT_TRUE(Receive(Ask({4, 3, 9})));
  // Entries are counted from 1, and an NpcId of 0 marks an empty one.
  const auto ids = [this] {
    return std::vector<uint16_t>{form->PartnerList[1].NpcId, form->PartnerList[2].NpcId, form->PartnerList[3].NpcId};
  };
  ASSERT_TRUE(Receive(Bytes({66, 13, 0x45, 0x2F})));
  EXPECT_EQ(ids(), (std::vector<uint16_t>{kTiger, kCrane, kSnake})) << "ignored while hidden";
  // 66/12 shows the window, and from then on removals are obeyed. The id sent next, 0x39, 0x30, is
  // 12345, which is not in the list.
  ASSERT_TRUE(Receive(Bytes({66, 12})));
  ASSERT_TRUE(Receive(Bytes({66, 13, 0x39, 0x30})));
  EXPECT_EQ(ids(), (std::vector<uint16_t>{kTiger, kCrane, kSnake})) << "an id not in the list";
  // Removing entry 1 moves the crane and the snake up one place each and empties entry 3.
  ASSERT_TRUE(Receive(Bytes({66, 13, 0x45, 0x2F})));
  EXPECT_EQ(ids(), (std::vector<uint16_t>{kCrane, kSnake, 0}));
}

TEST_F(RevivalTest, TheServersListsKeepAtMostTheirEntries) {
  // 66/11: 60 records of GrowKey 3 with their values; 50 kept.
  std::string records = Bytes({66, 11, 60});
  // A record has 11 bytes: the GrowKey, two single bytes (31 and 7) and two four-byte numbers, low
  // byte first (100 and 40). The entry compared below holds the numbers before the single bytes.
  for (int k = 0; k < 60; ++k) records += Bytes({3, 31, 7, 100, 0, 0, 0, 40, 0, 0, 0});
  ASSERT_TRUE(Receive(records));
  EXPECT_EQ(form->PartnerList[50], (TWy_RebornForm::TEntry{kCrane, 100, 40, 31, 7}));
  ASSERT_TRUE(Receive(Ask({3, 4})));
  EXPECT_EQ(form->PartnerList[2].NpcId, kTiger);
  EXPECT_EQ(form->PartnerList[3].NpcId, 0) << "the list is replaced";
  // 255 is the largest count one byte can carry, so this is the longest list the message can
  // announce.
  std::string many = Bytes({66, 14, 255});
  for (int k = 0; k < 255; ++k) many.push_back(4);
  ASSERT_TRUE(Receive(many));
  EXPECT_EQ(form->PartnerList[50].NpcId, kTiger);
  std::string prayers = Bytes({66, 21, 12});
  for (int k = 0; k < 12; ++k) prayers += Bytes({0x46, 0x2F});
  // Set to a finished prayer beforehand, so that the reset to idle by a new prayer list can be
  // seen.
  form->PrayerState = TWy_RebornForm::kPrayed;
  ASSERT_TRUE(Receive(prayers));
  EXPECT_EQ(form->PrayerList[10].NpcId, kCrane);
  EXPECT_EQ(form->PrayerState, TWy_RebornForm::kIdle);
  // Two records are announced but 3 bytes follow, less than the 11 of one record; the old list is
  // still replaced, by an empty one.
  ASSERT_TRUE(Receive(Bytes({66, 11, 2, 3, 1, 1}))) << "a count beyond the body keeps its whole records";
  EXPECT_EQ(form->PartnerList[1].NpcId, 0);
}

TEST_F(RevivalTest, ThePrayerPlaysOnlyInThePrayerSceneThenAsks) {
  media::SetFrameClock(1000);
  ASSERT_TRUE(Receive(Bytes({66, 21, 2, 0x47, 0x2F, 0x45, 0x2F})));
  ASSERT_TRUE(Receive(Bytes({66, 22})));
  EXPECT_EQ(&Last(), &boxes_.Story);
  EXPECT_EQ(Last().Choices(), B5("蛇") + "\r" + B5("虎") + "\r");
  // The choices keep the order of the message, so the second one is the tiger.
  Last().ChoiceClick(1);
  EXPECT_EQ(form->PrayerState, TWy_RebornForm::kPraying);
  EXPECT_EQ(form->PrayerPartnerId, kTiger);
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  uint32_t clock = 1000;
  const auto draw = [&] {
    // 151 ms is just over one animation frame of 150 ms, so each draw can move the prayer on by
    // one frame.
    media::SetFrameClock(clock += 151);
    playerScene.DrawPrayerEffect();
  };
  Me().SceneNo = 10001;
  // 30 draws take 4530 ms, longer than the whole prayer, yet outside the prayer scene none of that
  // time counts.
  for (int k = 0; k < 30; ++k) draw();
  EXPECT_EQ(form->PrayerState, TWy_RebornForm::kPraying);
  EXPECT_TRUE(queue_.Take().empty());
  Me().SceneNo = kPrayerScene;
  // Going from frame 1 to frame 12 takes 11 steps. The limit of 40 draws turns a prayer that never
  // ends into a failed check instead of an endless loop.
  int draws = 0;
  while (form->PrayerState == TWy_RebornForm::kPraying && draws < 40) draw(), ++draws;
  EXPECT_EQ(draws, 11) << "frames 1 to 12 of 150 ms";
  EXPECT_EQ(form->PrayerState, TWy_RebornForm::kPrayed);
  // The request goes out by itself when the last frame is reached, without another click.
  EXPECT_EQ(queue_.Take(), (std::vector<std::string>{Bytes({66, 23, 0x45, 0x2F})}));
  ExpectReleased();
}

TEST_F(RevivalTest, TheStoryQuestionSendsTheRevivalOnlyWithThePrayerItem) {
  // Set directly in place of playing the prayer; the question and both later rounds take their
  // partner from it.
  form->PrayerPartnerId = kTiger;
  ASSERT_TRUE(Receive(Bytes({66, 23})));
  EXPECT_EQ(n_.TakeLog(), (std::vector<std::string>{"story 10091 2"}));
  EXPECT_EQ(Last().Text(), B5("你要復活虎嗎?"));
  Last().ChoiceClick(0);
  EXPECT_TRUE(queue_.Take().empty());
  EXPECT_EQ(&Last(), &boxes_.Adventure);
  EXPECT_EQ(Last().Text(), B5("抱歉，你的祈禱書數不足"));
  EXPECT_TRUE(n_.Log.empty()) << "the scene waits for the box";
  Last().Close();
  // Read without taking the log, because ExpectReleased needs the same entries afterwards.
  EXPECT_EQ(n_.Log.front(), "story end");
  ExpectReleased();

  // A single item is enough. It stays in the bag for the last round, so there the missing request
  // is due to answer 1 and not to a missing item.
  Hold(30, kPrayerItem, 1);
  ASSERT_TRUE(Receive(Bytes({66, 23})));
  Last().ChoiceClick(0);
  EXPECT_EQ(queue_.Take(), (std::vector<std::string>{Bytes({66, 24, 0x45, 0x2F})}));
  ExpectReleased();
  ASSERT_TRUE(Receive(Bytes({66, 23})));
  Last().ChoiceClick(1);
  EXPECT_TRUE(queue_.Take().empty());
  ExpectReleased();
}

TEST_F(RevivalTest, ThePrayerTextAndTheCoveredWindows) {
  ASSERT_TRUE(Receive(Bytes({66, 16})));
  EXPECT_EQ(&Last(), &boxes_.Talk);
  EXPECT_EQ(Last().Text(), B5("萬能的父啊，在#n/#n的祈禱下，請展現神蹟吧！"));
  ASSERT_TRUE(Receive(Bytes({66, 12})));
  h.Frame();
  // One drawn frame of the shown window asks the main form once to hide what it covers.
  EXPECT_EQ(n_.CoveredHides, 1);
  // Shown, it still keeps its small partner panels hidden.
  ASSERT_EQ(form->Visible, 1);
  for (const TWy_MiniPetInfo* panel : form->PartnerPanels) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->InfoOffset, (TPoint{153, 2}));
    EXPECT_FALSE(panel->Visible);
  }
}

}  // namespace
}  // namespace player::test
