// Groups 20 and 22: event triggers and script steps, the end of an event,
// the activity notices, and the map NPCs the server moves and times.
#include <functional>

#include "base/big5_text.h"
#include "messages_fakes.h"
#include "net/messages/events/event_messages.h"
#include "net/messages/scene/npc_state_messages.h"
#include "seams/events.h"
#include "seams/hud_settings.h"
#include "seams/shops.h"
#include "testkit/heard_sounds.h"

namespace net::testing {
namespace {

// One object stands in for the event manager, the local player, the map NPCs and the panels.
// Setters write a line into the shared Calls list, so a test can compare the order of steps across
// services; the plain fields are what the code under test reads back. SetTriggerKind is an
// exception: it changes Trigger and notes nothing, so tests look at the field.
class EventFakes : public RoadFakes, public seams::Events, public seams::HudSettings {
 public:
  // Event manager.
  uint8_t Trigger = 1;
  uint16_t TriggerSlot = 0, Object = 0;
  int Choices = 0, Npcs = 0;
  ScriptStep Stored;
  // Starts at -1 so that a step stored with no fields, which gives 0, differs from no step stored
  // at all.
  int StoredFields = -1;
  void StoreStep(const ScriptStep& step, int fields) override {
    Stored = step;
    StoredFields = fields;
    Note("step stored " + std::to_string(fields));
  }
  void RunScriptStep() override { Note("step runs"); }
  void SetAwaitingAnswer(bool on) override { Note(std::string("awaiting ") + (on ? "1" : "0")); }
  void SetStepDone(bool on) override { Note(std::string("step done ") + (on ? "1" : "0")); }
  void SetStepHold(bool on) override { Note(std::string("step hold ") + (on ? "1" : "0")); }
  void SetAreaTriggerPause(bool on) override { Note(std::string("area pause ") + (on ? "1" : "0")); }
  void SetPictureEvent(bool on) override { Note(std::string("picture event ") + (on ? "1" : "0")); }
  uint8_t TriggerKind() override { return Trigger; }
  void SetTriggerKind(uint8_t kind) override { Trigger = kind; }
  uint16_t TriggerIndex() override { return TriggerSlot; }
  uint16_t ObjectIndex() override { return Object; }
  void StampTriggerNpc() override { Note("trigger NPC stamped"); }
  void ClearTalkState() override { Note("talk state cleared"); }
  int ChoiceCount() override { return Choices; }
  void ClearTalkChoices() override { Note("choices cleared"); }
  void PlaySceneMusic() override { Note("scene music"); }
  int NpcCount() override { return Npcs; }
  // Local player.
  bool PendingTalk = false;
  uint16_t EventScene = 0;
  void ClearEventLock() override { Note("event lock cleared"); }
  uint16_t EventSceneValue() override { return EventScene; }
  void ClearTalkByte() override { Note("talk byte cleared"); }
  void ShowLevelUp() override { Note("level up"); }
  bool HasPendingNpcTalk() override { return PendingTalk; }
  void ResumeNpcTalk() override { Note("talk resumed"); }
  void SetEventFlag(bool on) override { Note(std::string("event flag ") + (on ? "1" : "0")); }
  void SetSecondSceneValue(uint16_t v) override { Note("second scene " + std::to_string(v)); }
  void SetFestivalFlag(bool on) override { Note(std::string("festival ") + (on ? "1" : "0")); }
  void SetEightTwelveFlag(bool on) override { Note(std::string("8/12 flag ") + (on ? "1" : "0")); }
  void StartCountdown(int count) override { Note("countdown " + std::to_string(count)); }
  void SetPartnerFollowing() override { Note("partner follows"); }
  uint32_t PartnerNpc = 0;
  uint16_t Stored_ = 0;
  int Clicked = 0;
  // The current partner is fixed in slot 1, and PartnerId answers 0 for any other slot, so a test
  // sets up its partner through PartnerNpc alone.
  uint8_t CurrentPartnerSlot() override { return 1; }
  uint32_t PartnerId(int slot) override { return slot == 1 ? PartnerNpc : 0; }
  uint16_t StoredPartnerId() override { return Stored_; }
  int ClickedNpcSlot() override { return Clicked; }
  void ClearClickedNpcSlot() override { Note("click cleared"); }
  // Hands the id back as its own key, so two NPCs share a key here only when their ids are equal.
  int32_t NpcEntryKey(uint16_t npc) override { return npc; }
  // Map NPCs.
  std::map<int, uint16_t> NpcIds;
  // An empty slot answers 0. The count check comes first because operator[] would add an entry for
  // a slot that was only asked about.
  uint16_t MapNpcId(int slot) override { return NpcIds.count(slot) ? NpcIds[slot] : 0; }
  void SetNpcMoveTarget(int slot, int32_t x, int32_t y) override {
    Note("npc " + std::to_string(slot) + " walks " + std::to_string(x) + "," + std::to_string(y));
  }
  void SetNpcSpeed(int slot, double speed) override {
    // Notes the speed in hundredths as a whole number, so 0.10 reads "10". The added 0.5 rounds;
    // without it a product just below a whole number would lose one.
    Note("npc " + std::to_string(slot) + " speed " + std::to_string(static_cast<int>(speed * 100 + 0.5)));
  }
  void SetNpcPosition(int slot, int32_t x, int32_t y) override {
    Note("npc " + std::to_string(slot) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  void SetNpcDisplayState(int slot, uint8_t s) override {
    Note("npc " + std::to_string(slot) + " shows " + std::to_string(s));
  }
  void SetFollowNpcTimedState(int slot, uint32_t ms) override {
    Note("follow npc " + std::to_string(slot) + " timed " + std::to_string(ms));
  }
  void SetNpcTimedState(int slot, uint32_t ms) override {
    Note("npc " + std::to_string(slot) + " timed " + std::to_string(ms));
  }
  void StartSpotLight(int slot) override { Note("spot light " + std::to_string(slot)); }
  // Panels.
  void RestoreMessageDialog() override { Note("message dialog restored"); }
  void RevClaimResult(uint8_t r) override { Note("claim result " + std::to_string(r)); }
};

// Keeps a list of its own, so shop calls never show up in the event fake's Calls. Of an answer it
// notes only the size.
class ShopWindow : public seams::Shops {
 public:
  std::vector<std::string> Calls;
  void AskPointCost() override { Calls.push_back("point cost"); }
  void AskPartnerPointCost() override { Calls.push_back("partner point cost"); }
  void RevEventAnswer(std::string_view body) override { Calls.push_back("answer " + std::to_string(body.size())); }
};

// Fixture that registers one EventFakes for eleven services and the shop window for the twelfth.
// Both fakes are declared before the registrations, so they outlive them.
class EventMessagesTest : public RoadTest {
 protected:
  EventMessagesTest()
      : events_(ev),
        player_(ev),
        partners_(ev),
        skills_(ev),
        playerEvents_(ev),
        people_(ev),
        hud_(ev),
        settings_(ev),
        chat_(ev),
        notices_(ev),
        tables_(ev),
        shops_(shop) {}

  // Sends through the plain SendMsg road with no extra value and returns only what this call put
  // into the sink.
  std::vector<std::string> Sent(uint8_t sub) {
    sink.Bodies.clear();
    connect.SendMsg(MsgEvent, sub, 0);
    return sink.Bodies;
  }

  EventFakes ev;
  ShopWindow shop;
  testkit::HeardSounds sound{{"sound\\wav0152.wav"}};

 private:
  base::ScopedService<seams::Events> events_;
  base::ScopedService<seams::PlayerValues> player_;
  base::ScopedService<seams::PlayerPartners> partners_;
  base::ScopedService<seams::PlayerSkills> skills_;
  base::ScopedService<seams::PlayerEvents> playerEvents_;
  base::ScopedService<seams::People> people_;
  base::ScopedService<seams::Hud> hud_;
  base::ScopedService<seams::HudSettings> settings_;
  base::ScopedService<seams::Chat> chat_;
  base::ScopedService<seams::Notices> notices_;
  base::ScopedService<seams::TableLookups> tables_;
  base::ScopedService<seams::Shops> shops_;
};

TEST_F(EventMessagesTest, TriggersCarryTheStoredKindAndSetTheAwaitingFlag) {
  // Runs one of the typed senders against an emptied sink. The Calls list is not emptied here, so
  // a test that checks for a missing call clears it first.
  const auto sent = [this](const std::function<void()>& send) {
    sink.Bodies.clear();
    send();
    return sink.Bodies;
  };
  // The kind stands as the second byte, and the index follows low byte first: 0x0102 goes out as
  // 02 01.
  EXPECT_EQ(sent([] {
              SendEventTrigger({3, 0x0102});
            }),
            std::vector<std::string>{Bytes({20, 3, 2, 1})});  // the kind, not a sub-code of its own
  EXPECT_TRUE(ev.Called("awaiting 1"));
  EXPECT_EQ(sent([] { SendEventTrigger({4, 300}); }), std::vector<std::string>{Bytes({20, 4, 0x2C, 1})});
  ev.Calls.clear();
  // A door walked into carries 8 where the sub-code would stand.
  EXPECT_EQ(sent([] { SendEventTrigger({8, 300}); }), std::vector<std::string>{Bytes({20, 8, 0x2C, 1})});
  ev.Calls.clear();
  EXPECT_TRUE(sent([] { SendEventTrigger({7, 300}); }).empty()) << "a kind without a line";
  EXPECT_EQ(Sent(6), std::vector<std::string>{Bytes({20, 6})});
  EXPECT_TRUE(ev.Called("awaiting 1"));
  ev.Calls.clear();
  // A store request carries its number in one byte and, unlike a trigger, leaves the awaiting flag
  // alone.
  EXPECT_EQ(sent([] { SendStoreRequest(20); }), std::vector<std::string>{Bytes({20, 9, 20})});
  EXPECT_FALSE(ev.Called("awaiting 1"));
  // Kinds 1, 4 and 8 do go out through SendEventTrigger, and 9 through SendStoreRequest, but the
  // plain road has no body for them.
  for (uint8_t sub : {1, 4, 5, 7, 8, 9, 10}) EXPECT_TRUE(Sent(sub).empty()) << int(sub);
  // Nothing from a game master's character (staff kinds 105..107).
  for (uint8_t kind : {105, 107}) {
    ev.Calls.clear();
    EXPECT_TRUE(sent([kind] { SendEventTrigger({1, 0}, kind); }).empty());
    // A refused trigger must not raise the flag, since no body went out that could bring an answer
    // to lower it.
    EXPECT_FALSE(ev.Called("awaiting 1"));
  }
  // 108 is the first kind past the staff range, so the trigger goes out again.
  EXPECT_EQ(sent([] { SendEventTrigger({1, 0}, 108); }).size(), 1u);
}

TEST_F(EventMessagesTest, ScriptStepsAreStoredFieldByFieldBeforeAFault) {
  const std::string whole = ScriptStepBody{3, {1, 0x0203, 4, 5, 6, 0x0708, 9, 0x0A0B0C0D, 0x0E0F}}.Encode();
  // Two header bytes and nine fields of 1, 2, 1, 1, 1, 2, 1, 4 and 2 bytes make 17.
  ASSERT_EQ(whole.size(), 17u);
  EXPECT_TRUE(Receive(whole));
  // The step is stored before it runs, and the awaiting flag drops in between. Dropped after the
  // run, it would wipe out a flag that the step itself had raised.
  EXPECT_EQ(ev.Calls, (std::vector<std::string>{"step stored 9", "awaiting 0", "step runs"}));
  EXPECT_EQ(ev.Stored.Operand4, 0x0A0B0C0Du);
  EXPECT_EQ(ScriptStepBody::Decode(BodyReader(whole)).Encode(), whole);
  // Cut inside a byte field: the fields before it are stored, the step never
  // runs; cut inside the last wide fields: they read 0 and the step runs.
  const struct {
    std::size_t size;
    int fields;
    bool runs;
  } cuts[] = {{2, 0, false},  {4, 2, false}, {5, 2, false}, {6, 3, false}, {8, 6, false},
              {10, 6, false}, {11, 9, true}, {14, 9, true}, {16, 9, true}};
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.size);
    ev.Calls.clear();
    EXPECT_EQ(Receive(whole.substr(0, c.size)), c.runs);
    // StoredFields still holds 9 from the whole body when the first cut arrives, so reading 0
    // shows that a step is stored even when no field could be read.
    EXPECT_EQ(ev.StoredFields, c.fields);
    EXPECT_EQ(ev.Called("step runs"), c.runs);
  }
}

TEST_F(EventMessagesTest, FlagsOfWaitsStepsAndPictureEvents) {
  control.SceneState = 2;
  EXPECT_TRUE(Receive(Bytes({20, 7})));
  EXPECT_EQ(ev.Calls, (std::vector<std::string>{"area pause 1", "awaiting 0", "step done 1"}));
  // 20/7 leaves the busy byte set after its own handling; it stays so until another body of the
  // group arrives.
  EXPECT_EQ(control.EventBusy, 1);
  // The next body of the group clears the busy byte first.
  ev.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({20, 13})));
  EXPECT_EQ(control.EventBusy, 0);
  EXPECT_EQ(ev.Calls, (std::vector<std::string>{"step done 1", "awaiting 0"}));
  ev.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({20, 12})));
  EXPECT_TRUE(Receive(Bytes({20, 9})));
  // The list was not cleared between the two bodies, so it holds the calls of both in the order
  // they came.
  EXPECT_EQ(ev.Calls, (std::vector<std::string>{"picture event 1", "awaiting 1", "awaiting 0"}));
  // Sub-codes without a meaning still take the busy check.
  control.EventBusy = 1;
  EXPECT_TRUE(Receive(Bytes({20, 62})));
  EXPECT_EQ(control.EventBusy, 0);
}

TEST_F(EventMessagesTest, TheEndOfAnEventClearsEverything) {
  // These values switch on the steps that depend on state: trigger kind 2 gets the NPC stamped, a
  // choice count above 0 gets the choices cleared, and a pending talk with team role 1 is resumed.
  ev.Trigger = 2;
  ev.Choices = 2;
  ev.PendingTalk = true;
  ev.TeamRoleByte = 1;
  control.EventBusy = 1;
  control.SceneState = 3;
  EXPECT_TRUE(Receive(Bytes({20, 8})));
  const std::vector<std::string> expected = {
      "step hold 0",         "hide window 0",      "picture event 0", "event lock cleared", "click cleared",
      "area pause 0",        "step done 0",        "awaiting 0",      "talk byte cleared",  "message dialog restored",
      "trigger NPC stamped", "talk state cleared", "choices cleared", "level up",           "talk resumed"};
  // The full order is compared, so moving a step in the handler fails here even if no step is
  // lost.
  EXPECT_EQ(ev.Calls, expected);
  // The end puts the trigger kind back to 1, which is why the second end below does not stamp the
  // NPC again.
  EXPECT_EQ(ev.Trigger, 1);
  EXPECT_EQ(control.EventBusy, 0);
  EXPECT_EQ(control.SceneState, 0);
  // Twice in a row: nothing left to stamp, clear or resume for a member.
  ev.Calls.clear();
  ev.Choices = 0;
  // The pending talk is still set in the fake, so the role alone keeps it from being resumed.
  ev.TeamRoleByte = 2;
  EXPECT_TRUE(Receive(Bytes({20, 8})));
  EXPECT_FALSE(ev.Called("trigger NPC stamped"));
  EXPECT_FALSE(ev.Called("choices cleared"));
  EXPECT_FALSE(ev.Called("talk resumed"));
  EXPECT_TRUE(ev.Called("level up"));
}

TEST_F(EventMessagesTest, ThePartnerFollowsAgainAfterAnEvent) {
  ev.PlayerScene = 5;
  ev.NpcIds[3] = 20500;
  ev.Clicked = 3;
  // The player is in scene 5. Event scene 7 therefore counts as away, where the NPC in clicked
  // slot 3, id 20500, is compared with the partner. Event scene 5 counts as here, where the
  // partner follows only if its id differs from the stored one and the team role is 0: 20500
  // against 20501 follows, 20500 against 20500 does not.
  const struct {
    uint16_t eventScene;
    uint32_t partner;
    uint16_t stored;
    uint8_t teamRole;
    bool follows;
  } cases[] = {
      {7, 20500, 0, 0, true},      // away: the clicked NPC is the partner's kind
      {7, 20501, 0, 0, false},     // away: another kind
      {5, 20500, 20501, 0, true},  // here, no team, another partner
      {5, 20500, 20501, 1, false}, {5, 20500, 20500, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.partner);
    ev.Calls.clear();
    ev.EventScene = c.eventScene;
    ev.PartnerNpc = c.partner;
    ev.Stored_ = c.stored;
    ev.TeamRoleByte = c.teamRole;
    EXPECT_TRUE(Receive(Bytes({20, 8})));
    EXPECT_EQ(ev.Called("partner follows"), c.follows);
    EXPECT_TRUE(ev.Called("click cleared")) << "the clicked NPC is forgotten at every end, here or away";
  }
}

TEST_F(EventMessagesTest, ActivityNotices) {
  ev.PlayerId = 9;
  ev.NpcIds[4] = 15162;
  // Slot 4 holds NPC 15162, and that id picks the first notice. Once the ids are cleared the slot
  // has no NPC, so the slot number 4 picks the other one.
  ev.TriggerSlot = 4;
  EXPECT_TRUE(Receive(Bytes({20, 20})));  // the NPC's id wins over the slot number
  EXPECT_TRUE(ev.Called("notice " + Big5("每週日/週三/週五晚間7:00至9:00舉辦比武擂台哦!") + " 2000"));
  ev.NpcIds.clear();
  ev.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({20, 20})));
  EXPECT_TRUE(ev.Called("notice " + Big5("每週日晚間7:00至9:00進行團P擂台賽哦!") + " 2000"));

  ev.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({20, 31, 0})));
  // The value says how many places are taken: 0 gives the opening line, and 2 names the first and
  // second place.
  EXPECT_TRUE(Receive(Bytes({20, 31, 2})));
  EXPECT_EQ(ev.Calls,
            (std::vector<std::string>{"talk 9 " + Big5("尋找惡魔巴豆妖活動:已經產生了!") + " 0 255",
                                      "talk 9 " + Big5("尋找惡魔巴豆妖活動:第1名 第2名 已經產生了!") + " 0 255"}));
  ev.Calls.clear();
  EXPECT_TRUE(Receive(HuntWinner{3, 10, "Al"}.Encode()));
  EXPECT_EQ(ev.Calls, std::vector<std::string>{"talk 9 " + Big5("恭喜!! 尋找惡魔巴豆妖活動:第3名") + "Al 0 255"});
  // Winner 9 is the local player, who gets a notice of their own. Winner 10 above was somebody
  // else and became a line of talk with the name in it.
  EXPECT_TRUE(Receive(HuntWinner{1, 9, "Me"}.Encode()));
  EXPECT_TRUE(ev.Called("notice " + Big5("恭喜您獲得第1名") + " 2000"));

  ev.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({20, 22, 7})));
  EXPECT_EQ(ev.Calls, std::vector<std::string>{"notice " + Big5("獲得能力點數") + "7" + Big5("點") + " 2000"});
  // Nothing was cleared since the test began, so a single entry also shows that the notices before
  // this one did not play the sound.
  EXPECT_EQ(sound.Heard(), std::vector<std::string>{"sound\\wav0152.wav"});

  // Most rows pick their line by the third byte. Under 20/55 a 4 takes the rest of the body as
  // names and a 7 takes one more byte as the result. 20/34 carries two words, and the second is
  // the one that is set.
  const struct {
    std::string body;
    std::string call;
  } rows[] = {
      {Bytes({20, 45}), "notice " + Big5("畢業闖關任務的報名時間為: \r12月4日0:00至12月5日22:00") + " 5000"},
      {Bytes({20, 50}), "notice " + Big5("您或隊員尚未報名") + " 3000"},
      {Bytes({20, 41, 1}), "notice " + Big5("今天的試煉已經結束囉!") + " 2000"},
      {Bytes({20, 40, 2}), "talk 9 " + Big5("擂台賽已經結束了!") + " 0 255"},
      {Bytes({20, 55, 3}), "notice " + Big5("勇闖12關活動時間為: \r每週五晚間7:00至9:00") + " 4000"},
      {Bytes({20, 55, 4}) + "A,B",
       "talk 0 " + Big5("恭喜") + "A,B" + Big5("以上幾名玩家順利通過12關的測驗") + " 11 255"},
      {Bytes({20, 55, 6}), "talk 0 " + Big5("恭喜您完成CB網咖練等活動") + " 0 255"},
      {Bytes({20, 55, 7, 2}), "claim result 2"},
      {Bytes({20, 57, 5}), "countdown 10"},
      {Bytes({20, 54, 1}), "festival 1"},
      {Bytes({20, 54, 2}), "scene music"},
      {Bytes({20, 58, 2}), "awaiting 0"},
      {Bytes({20, 47, 2}), "notice " + Big5("沒有水中交通工具") + " 2000"},
      {Bytes({20, 47, 9}), "notice " + Big5("沒有適當的交通工具") + " 2000"},
      {Bytes({20, 33, 1}), "event flag 1"},
      {Bytes({20, 34, 1, 0, 2, 0}), "second scene 2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.call);
    ev.Calls.clear();
    EXPECT_TRUE(Receive(row.body));
    // Only the presence of the call is checked, so a body may cause further calls without failing
    // its row.
    EXPECT_TRUE(ev.Called(row.call));
  }
  EXPECT_TRUE(Receive(Bytes({20, 58, 3})));
  EXPECT_TRUE(Receive(Bytes({20, 58, 6, 1, 2})));
  // The answer is handed on with its header: 20, 58, 6, 1 and 2 are the 5 bytes noted.
  EXPECT_EQ(shop.Calls, (std::vector<std::string>{"point cost", "answer 5"}));
  // 20/57/1 is two lines, the second from speaker 0.
  ev.Calls.clear();
  EXPECT_TRUE(Receive(Bytes({20, 57, 1})));
  EXPECT_EQ(ev.Calls.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(ev.Calls[1].rfind("talk 0 ", 0), 0u);
  // A sub-sub byte that is missing faults, except under 20/47's guard.
  EXPECT_FALSE(Receive(Bytes({20, 40})));
  EXPECT_TRUE(Receive(Bytes({20, 47})));
  // One error line in total: 20/40 wrote it, while 20/47 and the bodies before them wrote none.
  EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(EventMessagesTest, MapNpcsMovedTimedAndShown) {
  ev.NpcIds = {{1, 20001}, {2, 38010}, {3, 20500}, {4, 21000}};
  // The slot and the coordinates are words, low byte first. Times arrive in seconds and are passed
  // on in milliseconds, so 3 becomes 3000 and the largest word, 65535, becomes 65535000, which
  // still fits 32 bits. NPC 38010 in slot 2 also gets the spot light, while 20001 in slot 1 does
  // not, and the two extra bytes behind that body are ignored.
  const struct {
    std::string body;
    std::vector<std::string> calls;
  } cases[] = {
      {Bytes({22, 2, 1, 0, 10, 0, 20, 0, 5}), {"npc 1 walks 10,20", "npc 1 speed 10"}},
      {Bytes({22, 2, 1, 0, 10, 0, 20, 0, 0}), {"npc 1 walks 10,20"}},  // factor 0 keeps the speed
      {Bytes({22, 3, 2, 0, 3, 0, 9, 9}), {"follow npc 2 timed 3000", "spot light 2"}},
      {Bytes({22, 3, 1, 0, 3, 0}), {"follow npc 1 timed 3000"}},
      {Bytes({22, 5, 1, 0, 1, 0, 2, 0}), {"npc 1 at 1,2"}},
      {Bytes({22, 6, 1, 0, 7}), {"npc 1 shows 7"}},
      {Bytes({22, 10, 1, 0, 2, 0}), {"follow npc 1 timed 2000"}},
      {Bytes({22, 11, 1, 0, 0xFF, 0xFF}), {"npc 1 timed 65535000"}},
      {Bytes({22, 6, 9, 0, 7}), {}},  // no NPC in slot 9
      {Bytes({22, 6, 0, 0, 7}), {}},
      {Bytes({22, 5, 1}), {}},  // the slot reads 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.size());
    ev.Calls.clear();
    // An empty slot or slot 0 is no fault: the body is accepted and simply does nothing.
    EXPECT_TRUE(Receive(c.body));
    EXPECT_EQ(ev.Calls, c.calls);
  }
  EXPECT_FALSE(Receive(Bytes({22, 6, 101, 0, 1})));           // past the table
  EXPECT_FALSE(Receive(Bytes({22, 2, 1, 0, 10, 0, 20, 0})));  // the speed byte is missing
  // Only the slot past the table and the missing speed byte are logged; the ignored bodies above
  // left no line.
  EXPECT_EQ(ErrorLines(), 2);
  // The developer question: one body per event NPC of state 1, by slot.
  std::vector<MapNpcState> npcs{{20001, 1}, {38010, 1}, {20500, 1}, {21000, 1}};
  sink.Bodies.clear();
  SendEventNpcQuestions(npcs);
  EXPECT_EQ(sink.Bodies, (std::vector<std::string>{Bytes({22, 1, 1, 0, 0}), Bytes({22, 1, 3, 0, 0})}));
  npcs[0].State = 0;
  // States 0 and 2 are both passed over, so the state must be exactly 1.
  npcs[2].State = 2;
  sink.Bodies.clear();
  SendEventNpcQuestions(npcs);
  EXPECT_TRUE(sink.Bodies.empty());
  // Only the map's hundred slots are asked about.
  npcs.resize(kLastMapNpcSlot, MapNpcState{38010, 1});
  npcs.push_back({20001, 1});
  SendEventNpcQuestions(npcs);
  EXPECT_TRUE(sink.Bodies.empty());
}

}  // namespace
}  // namespace net::testing
