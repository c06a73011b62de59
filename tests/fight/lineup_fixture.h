/*
 * Sets up a player, a connection and the line-up window with fakes around it, so that a test can
 * drive the window and read back what it did. Incoming bodies pass through Dispatch to the message
 * handlers registered on the connection, and outgoing ones end in a list of sent bodies. Organ
 * builds the window on its first call and wires it to the player, the files, the music and the
 * fake fight. The fakes hold plain fields that tests set as answers, and lists or counters to read
 * afterwards. On teardown a test fails if the harness has noted faults.
 */
#pragma once
// The battle line-up window on the widget harness: a player with partners,
// recording fakes of the team window, the utensil manager, the event
// manager, the question box and the running fight with its battle bar, the
// send queue and a pair of program roots for the settings file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/partner_team_links.h"
#include "fight/windows/battle_organ.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/partners/partner_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/housing_utensils.h"
#include "seams/hud_settings.h"
#include "seams/widgets.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace fight_tests {

inline constexpr int32_t kLineupPlayerId = 7001;

struct SentBodies final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

struct NoticeLog final {
  void ShowText(const std::string& big5, int32_t ms) { Shown.push_back({big5, ms}); }
  std::vector<std::pair<std::string, int32_t>> Shown;
};

// The partner team window's duties, linked in for the fixture's life.
struct TeamWindow final {
  TeamWindow() {
    fight::TPartnerTeamLinks& links = fight::PartnerTeamLinks();
    // A number past the table reads as duty 0: with 11 entries, 10 is the last that has a place.
    links.PartnerDuty = [this](uint8_t number) { return number < Duties.size() ? Duties[number] : uint8_t{0}; };
    links.SetPartnerDuty = [this](uint8_t number, uint8_t duty) {
      if (number < Duties.size()) Duties[number] = duty;
    };
    links.ClickPartnerSlot = [this](uint8_t number) { Calls.push_back("duty " + std::to_string(number)); };
    links.ToggleRide = [this](uint8_t row) { Calls.push_back("ride " + std::to_string(row)); };
  }
  // Resets the whole set of links, since the lambdas point into this object. Copying is barred
  // because a copy's destructor would unlink the original.
  ~TeamWindow() { fight::PartnerTeamLinks() = {}; }
  TeamWindow(const TeamWindow&) = delete;
  TeamWindow& operator=(const TeamWindow&) = delete;
  std::array<uint8_t, 11> Duties{};
  std::vector<std::string> Calls;
};

struct UtensilManager final : seams::HousingUtensils {
  uint32_t HouseOwnerId() override { return Owner; }
  uint16_t UsedUtensilKind() override { return Kind; }
  void AskPauseMaking() override { ++Asked; }
  uint32_t Owner = 0;
  uint16_t Kind = 0;
  int Asked = 0;
};

struct SoundSwitch final : seams::HudSettings {
  bool SoundOn() override { return On; }
  bool On = true;
};

// The fight as the line-up sees it, noting what the battle bar's rows are told.
struct TestFight final : fight::TOrganFight {
  bool FieldExists() const override { return Exists; }
  bool CurrentIsPlayerKind() const override { return PlayerKindCurrent; }
  // Ignores the id: whoever is asked about is current while PlayerKindCurrent is set.
  bool PlayerIsCurrent(uint32_t) const override { return PlayerKindCurrent; }
  bool CommandPhaseRunning() const override { return Phase; }
  void AdvanceToNextFighter() override { ++Advanced; }
  // Derives the slot from the id's last two digits, so id 20305 sits in slot 5 and a search never
  // fails.
  int32_t FindPartnerSlot(uint32_t npcId, uint32_t) const override { return static_cast<int32_t>(npcId % 100); }
  void RefreshFighterRow(uint8_t kind, uint8_t row) override {
    BarCalls.push_back("row " + std::to_string(kind) + " " + std::to_string(row));
  }
  void ClearPartnerRow(uint8_t row) override { BarCalls.push_back("clear " + std::to_string(row)); }
  uint8_t FighterPresetFlag(int32_t slot) const override { return slot == PresetSlot ? 1 : 0; }
  bool Exists = false, PlayerKindCurrent = true, Phase = false;
  int Advanced = 0;
  // Matches none of the slots FindPartnerSlot gives for ordinary ids, which run from 0 to 99.
  int32_t PresetSlot = -1;
  std::vector<std::string> BarCalls;
};

class LineupFixture : public ::testing::Test {
 public:
  void TearDown() override {
    std::string all;
    for (const std::string& f : h.Faults) all += f + "\n";
    EXPECT_TRUE(h.Faults.empty()) << all;
  }
  LineupFixture() {
    me.Id = kLineupPlayerId;
    me.Hp = me.MaxHp = 100;
    me.Sp = me.MaxSp = 50;
    h.Shell.Width = 800;
    h.Shell.Height = 600;
    net::RegisterActivityMessages(connect);
    net::RegisterPartnerMessages(connect);
    connect.SetOutgoingSink(&sent);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
  }
  // The connection is a member about to be destroyed, so the global pointer to it is cleared
  // first.
  ~LineupFixture() override { net::SetFConnect(nullptr); }

  // The window, made once the test has set its pictures.
  fight::TBattleOrganForm& Organ() {
    // Built once: later calls return the same window, and the fight pointer is null until the
    // first call.
    if (!organ) {
      organ = new fight::TBattleOrganForm();
      h.UI.Register(organ);
      organ->PlayerSource = [this] { return &me; };
      organ->FilesSource = [this] { return &roots.Files(); };
      organ->KnownNpc = [](uint16_t id) { return id != kUnknownNpc; };
      auto f = std::make_unique<TestFight>();
      // The pointer is taken before the move, because the window then owns the fight; it is good
      // only while the window keeps it.
      fight = f.get();
      organ->Fight = std::move(f);
      organ->Music.Current = [this] { return CurrentMusic; };
      organ->Music.Stop = [this] { MusicCalls.push_back("stop"); };
      organ->Music.Play = [this](const std::string& path) { MusicCalls.push_back("play " + path); };
      organ->Music.SceneMusic = [this] { MusicCalls.push_back("scene"); };
      // Both status windows take a reference to the main one, so that has to exist first.
      organ->PetStatus = new fight::TBattlePetStatusForm(*organ);
      organ->HelpStatus = new fight::TBattleHelpStatusForm(*organ);
      h.UI.Register(organ->PetStatus);
      h.UI.Register(organ->HelpStatus);
    }
    return *organ;
  }

  // A partner in row `row` under its number, with an NPC id and a name.
  actors::TFollowNpc& AddPartner(uint8_t row, uint32_t id, uint8_t number = 0, const char* name = "pal") {
    auto f = std::make_unique<actors::TFollowNpc>(row, 0);
    f->Present = 1;
    f->Id = static_cast<int32_t>(id);
    // Number 0 stands for the row itself: row 3 with the default gets PartnerNo 3.
    f->PartnerNo = number != 0 ? number : row;
    f->Name = name;
    f->Lives = 1;
    f->Element = 1;
    f->Hp = f->MaxHp = 10;
    f->Sp = f->MaxSp = 10;
    me.Followers[row] = std::move(f);
    // Grows on every call, so each partner needs a row of its own for the count to match.
    me.PartnerCount = static_cast<uint8_t>(me.PartnerCount + 1);
    return *me.Followers[row];
  }

  void Dispatch(const std::string& body) { testkit::Receive(connect, body); }

  static constexpr uint16_t kUnknownNpc = 999;
  // The whole screen, so that the frames show the windows where they stand.
  testkit::WidgetHarness h{800, 600};
  platform::TestClock clock{1000};
  platform::ScopedClock clockScope{clock};
  player::TPlayer me{-1};
  testkit::TempRoots roots;
  net::TFConnect connect;
  SentBodies sent;
  NoticeLog notices;
  TeamWindow team;
  UtensilManager utensils;
  testkit::TalkBoxes questions;
  SoundSwitch sound;
  // The scopes refer to the fakes, so they are declared after them and are undone before those are
  // destroyed.
  testkit::NoticeBoxes noticeScope{notices};
  base::ScopedService<seams::HousingUtensils> housingScope{utensils};
  base::ScopedService<seams::HudSettings> hudScope{sound};
  fight::TBattleOrganForm* organ = nullptr;
  TestFight* fight = nullptr;
  std::string CurrentMusic = "Sound\\scene.wav";
  std::vector<std::string> MusicCalls;
};

// Turns a UTF-8 literal into the encoding that the notice log's text is in, so the two can be
// compared.
inline std::string Big5(const char* utf8) { return base::Big5Text(utf8); }

}  // namespace fight_tests
