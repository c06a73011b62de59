#pragma once
// A fight manager over recording fakes: the main form's control block and
// transitions, the pointer, notices and chat, the send queue, the persons (the
// local player has id kOwnId) and a test clock; the fight's sounds are heard
// on the sound system.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/service.h"
#include "fight/field/fight_manage.h"
#include "fight/fight_seams.h"
#include "fight/presentation/battle_ground.h"
#include "net/control_fields.h"
#include "net/messages/fight/fight_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "seams/chat.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/heard_sounds.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"
#include "widgets/pointer/pointer.h"
#include "world/map_object.h"

namespace fight_tests {

inline constexpr int32_t kOwnId = 5001;

struct FakeForm final : seams::MainForm, seams::RoadShell {
  net::ControlFields* Control() override { return &Fields; }
  void StartTransition(uint8_t kind) override {
    // A pending completion runs first, as the main form's does.
    RunDone();
    Transitions.push_back(kind);
    Kind = kind;
  }
  void SetTransitionDone(std::function<void()> done) override { Done = std::move(done); }
  void ClearTransitionDone() override { Done = nullptr; }
  uint8_t TransitionKind() override { return Kind; }
  bool ReconnectRequested() override { return Reconnecting; }
  void ResetDrawClip() override { ++ClipResets; }
  void HideWindow(std::string_view className) override {
    Hidden.emplace_back(className);
    HiddenAt.push_back(platform::GetClock().TickCount());
  }
  // The running transition completes.
  void Complete() {
    Kind = 0;
    RunDone();
  }
  void RunDone() {
    auto done = std::move(Done);
    Done = nullptr;
    if (done) done();
  }
  net::ControlFields Fields;
  std::vector<uint8_t> Transitions;
  std::function<void()> Done;
  uint8_t Kind = 0;
  bool Reconnecting = false;
  int ClipResets = 0;
  std::vector<std::string> Hidden;
  std::vector<uint32_t> HiddenAt;
};

struct Recorder final : seams::Chat, net::OutgoingSink {
  void ShowText(const std::string& big5, int32_t ms) { Notices.push_back({big5, ms}); }
  void ShowSecondText(const std::string& big5, int32_t ms) { SecondNotices.push_back({big5, ms}); }
  void AddTalkLine(int32_t speaker, const std::string& big5, int kind, int colour) override {
    Lines.push_back(big5);
    LineStyles.push_back({speaker, kind, colour});
  }
  void NB_AddSedQueue(std::string body) override { Sent.push_back(std::move(body)); }
  std::vector<std::string> Lines, Sent;
  // Per line: the speaker, the channel kind and the colour.
  std::vector<std::array<int32_t, 3>> LineStyles;
  std::vector<std::pair<std::string, int32_t>> Notices, SecondNotices;
};

// A fighter record of the fight start.
inline net::FighterRecord Record(uint8_t kind, uint32_t id, uint8_t col, uint8_t row, uint8_t side = 1,
                                 uint8_t state = 1) {
  net::FighterRecord r;
  r.Setup = state;
  r.Kind = kind;
  r.Id = id;
  r.Column = col;
  r.Row = row;
  r.Attributes[12] = side;
  r.Attributes[4] = 100;  // HP
  return r;
}

inline net::FightStart StartBody(std::vector<net::FighterRecord> fighters = {}) {
  net::FightStart start;
  start.Variant = 1;
  start.Kind = 1;
  start.Fighters = std::move(fighters);
  return start;
}

class FightFixture : public ::testing::Test {
 protected:
  FightFixture() {
    actors::THuman& me = people.LocalPlayer();
    me.Id = kOwnId;
    me.Kind = 1;
    me.Name = "me";
    me.Hp = 50;
  }
  // The manager is made here, where the fixtures' own context is seen.
  void SetUp() override {
    TFightContextOverride(context);
    manager = std::make_unique<fight::TFightManage>(context);
    ManagerMade(*manager);
  }
  // Before the fixtures start a fight.
  virtual void ManagerMade(fight::TFightManage&) {}
  virtual void TFightContextOverride(fight::TFightContext& c) {
    c.People = [this] { return &people; };
    c.Sink = &recorder;
    c.PlayMusic = [this](const std::string& path) { Music.push_back(path); };
    c.MakeGround = [this] {
      auto ground = std::make_unique<fight::KP_TBattleGround>(groundSurface, "", world::TMapResources{});
      ground->Loaded = 1;
      return ground;
    };
  }
  void Start(const net::FightStart& start) {
    const std::string body = start.Encode();
    manager->StartFight(net::BodyReader(body));
  }
  void Leave(uint32_t id, uint16_t result = 0) {
    const std::string body = net::FightLeave{id, result}.Encode();
    manager->RevLeaveFight(net::BodyReader(body));
  }
  actors::THuman& Me() { return people.LocalPlayer(); }
  player::TPlayer& Player() { return localPlayer.Player(); }
  fight::TFightField& Field() { return *manager->Field(); }

  platform::Surface groundSurface{800, 600};
  platform::TestClock clock{1000};
  platform::ScopedClock clockScope{clock};
  FakeForm form;
  Recorder recorder;
  base::ScopedService<seams::MainForm> mainForm_{form};
  base::ScopedService<seams::RoadShell> road_{form};
  // The fight's own sound files; a test adds its voice clips.
  testkit::HeardSounds sounds{{"sound\\wav0145.wav", "sound\\wav0151.wav", "sound\\wav0153.wav", "sound\\SEB0304.wav",
                               "sound\\test_battleend_2.wav"}};
  testkit::NoticeBoxes notices_{recorder};
  base::ScopedService<seams::Chat> chat_{recorder};
  // The program's pointer, noting the last primary kind it was given.
  struct Mouse final : widgets::TMouseInfo {
    void SetCursor(int32_t kind) override {
      Cursor = kind;
      widgets::TMouseInfo::SetCursor(kind);
    }
    int32_t Cursor = -1;
  } mouse;
  testkit::UsePointer pointer_{mouse};
  // The persons' pictures (overhead bars), for fixtures that load some.
  media::TQo_CachePicDB* peoplePictures = nullptr;
  actors::THumManage people{[this] { return peoplePictures; }};
  // The own player is the player subsystem's, as in the program.
  testkit::LocalPlayerMaker localPlayer{people};
  fight::TFightContext context;
  std::vector<std::string> Music;
  std::unique_ptr<fight::TFightManage> manager;
};

}  // namespace fight_tests
