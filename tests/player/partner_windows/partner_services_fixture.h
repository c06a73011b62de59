/*
 * Sets up a small game around the partner windows and records what they do. The constructor writes
 * and loads the NPC and item tables, installs the world, the seams and the connection as globals,
 * and starts the widget clock; the destructor takes the globals back. A server message goes in
 * through Receive and its registered handler to a window, whose requests end in queue_ and whose
 * calls to other parts of the program end in n_. Derived fixtures create their window after this
 * constructor has run, pass it to Show once, and move time with At.
 */
#pragma once
// The partner service windows over the real local player and its seams: the
// game tables written by the test kit, a headless 800 x 600 surface with named
// solid pictures, the program's senders writing to a recording queue, and
// recording stand-ins for the notices, the main panels, the events and the
// dialogue boxes.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/people_seam.h"
#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/progress_messages.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "player/local_player_seam.h"
#include "player/partner_windows/partner_services.h"
#include "player/player.h"
#include "seams/events.h"
#include "seams/events_item_windows.h"
#include "seams/hud.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "testkit/big5.h"
#include "testkit/bytes.h"
#include "testkit/golden_image.h"
#include "testkit/item_rows.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"
#include "world/world_objects.h"

namespace player::test {

using testkit::B5;
using testkit::Bytes;

// Hands out the address of its own tables, so a test may reload one of them later and the windows
// see the new rows through the same pointer.
class PartnerTablesWorld final : public actors::TSpriteWorld {
 public:
  const gamedb::TGameTables* Tables() override { return &tables; }
  // No sprite sets here: the figures asked for are noted.
  actors::Trole_show* SelectRoleShow(int32_t shape) override {
    // Callers get no figure to draw; the number they asked for stays readable in ShapesAsked.
    ShapesAsked.push_back(shape);
    return nullptr;
  }
  gamedb::TGameTables tables;
  std::vector<int32_t> ShapesAsked;
};

struct PartnerQueue final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  // Returns the bodies sent since the last call, in sending order, and empties the list, so that
  // two checks in a row never see the same request twice.
  std::vector<std::string> Take() { return std::exchange(Bodies, {}); }
  std::vector<std::string> Bodies;
};

// Everything the windows tell their neighbours, in the order told.
struct PartnerNeighbours final : seams::Hud,
                                 seams::Navigation,
                                 seams::Events,
                                 seams::EventsItemWindows,
                                 seams::MainForm {
  // Text and duration become one string, as in "text/2000" for two seconds, so a test compares
  // both at once. The text stays in Big5, hence B5 around the expected words.
  void ShowText(const std::string& big5, int32_t ms) { Notices.push_back(big5 + "/" + std::to_string(ms)); }
  void ShowMainHud(uint8_t state) override { Log.push_back("hud " + std::to_string(state)); }
  // Counted instead of logged, as is HideForCharacterWindows, so that these calls do not get into
  // the exact log comparisons.
  void HideMapFrame() override { ++MapFrameHides; }
  void SetWaitingWindow(bool on) override { Log.push_back(on ? "wait" : "no wait"); }
  void OpenPictureStory(uint16_t scene, uint8_t mode) override {
    Log.push_back("story " + std::to_string(scene) + " " + std::to_string(mode));
  }
  void EndPictureStory() override { Log.push_back("story end"); }
  void SetStepDone(bool on) override { Log.push_back(on ? "step done" : "step not done"); }
  void ContinueScript() override { Log.push_back("continue"); }
  void HideForCharacterWindows() override { ++CoveredHides; }
  // Empties the log as it returns it; the notices and the two counters are kept apart and stay as
  // they are.
  std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }

  std::vector<std::string> Notices, Log;
  int MapFrameHides = 0, CoveredHides = 0;
};

// A partner NPC row: id, name, GrowKey, the course byte, the reborn form's
// attribute words and the first skill; its figure, first three look codes
// and portrait number.
struct NpcSpec {
  // The tests fill this by position, so the order of the fields matters: in {kTiger, "虎", 4} the
  // third value is the GrowKey, and a skill has to come fifth. Fields left out are zero.
  uint16_t Id;
  const char* Name;
  uint8_t GrowKey = 0;
  uint8_t CourseByte = 0;
  uint16_t Skill = 0;
  uint16_t Figure = 0;
  std::array<int32_t, 3> Looks{};
  uint16_t Portrait = 0;
};

// Googletest makes a new object of this class for each test, so tables, queue and log start afresh
// every time.
class PartnerServicesTest : public ::testing::Test {
 protected:
  explicit PartnerServicesTest(const std::vector<NpcSpec>& npcs, const std::vector<testkit::ItemSpec>& items = {}) {
    namespace NpcOff = gamedb::NpcOffset;
    std::vector<testkit::TableRow> rows;
    // Every row gets kind 1 and the same attribute words, 11 to 15 at offsets 46 to 54. They
    // differ from one another so that a test can tell which word landed in which attribute: the
    // rebirth preview expects 13, 11, 12 from 50, 46, 48.
    for (const NpcSpec& n : npcs) {
      testkit::TableRow row(gamedb::kNpcFormat, {{NpcOff::Id, n.Id},
                                                 {NpcOff::Kind, 1},
                                                 {NpcOff::GrowKey, n.GrowKey},
                                                 {NpcOff::Byte148, n.CourseByte},
                                                 {NpcOff::Skills, n.Skill},
                                                 {NpcOff::Word46, 11},
                                                 {NpcOff::Word48, 12},
                                                 {NpcOff::Word50, 13},
                                                 {NpcOff::Word52, 14},
                                                 {NpcOff::Word54, 15},
                                                 {NpcOff::Figure, n.Figure},
                                                 {NpcOff::Int18, n.Looks[0]},
                                                 {NpcOff::Int22, n.Looks[1]},
                                                 {NpcOff::Int26, n.Looks[2]},
                                                 {NpcOff::Word94, n.Portrait}});
      row.Text(NpcOff::Name, B5(n.Name));
      rows.push_back(row);
    }
    // Both files must be in the temporary root before they are loaded, and the tables are filled
    // before the world holding them is made known.
    roots_.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat, rows));
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(items));
    world_.tables.Npc.LoadFromFile(roots_.Files());
    world_.tables.Item.LoadFromFile(roots_.Files());
    actors::SetSpriteWorld(&world_);
    actors::InstallPeopleSeams(seams_, scene_, [] { return nullptr; });
    InstallPlayerSeams(seams_, *actors::HumManage());
    // From here on whatever the senders queue lands in queue_ instead of going to a server.
    connect_.SetOutgoingSink(&queue_);
    net::RegisterProgressMessages(connect_);
    net::RegisterAllianceMarriageMessages(connect_);
    RegisterPartnerServiceMessages(connect_);
    // The senders find their connection through this global, so it has to be set before a window
    // sends anything.
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    widgets::SetFrameTime(kStart);
  }
  // Runs before the members are destroyed, so the globals let go of world_ and connect_ while both
  // still exist, and the next test does not find the flag or the clock of this one.
  ~PartnerServicesTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    actors::SetSpriteWorld(nullptr);
    widgets::SetFrameTime(0);
  }
  TPlayer& Me() { return LocalPlayerOf(*actors::HumManage()); }
  // A partner joins the next free row under the next number.
  uint8_t Join(uint16_t npcId, const char* name, uint8_t level = 1, uint8_t friendliness = 0) {
    // Needs a free row, because the follower of the returned row is used without a check. The row
    // returned is the number by which messages and candidate lists name the partner.
    const uint8_t row = Me().AddPartner(npcId);
    actors::TFollowNpc& f = *Me().PartnerFollower(row);
    f.Name = B5(name);
    f.Level = level;
    f.Friendliness = friendliness;
    f.PartnerKind = 1;
    // This drops earlier notices as well, so partners should join before the step whose notices
    // are checked.
    n_.Notices.clear();  // the joining notice
    return row;
  }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect_, body); }
  // Registers the window as well as showing it, so it is meant for a window's first showing; later
  // the tests call the window's own Show.
  void Show(widgets::TQo_GrBasic* window) {
    h.UI.Register(window);
    window->Show();
  }
  // Compares the whole surface as last drawn, so a frame has to be drawn first.
  std::string Golden(const char* name) {
    return testkit::CompareWithGolden(name, h.Main.Target().Pixels, h.Main.Width(), h.Main.Height());
  }
  // Counts from kStart and not from the last call: At(1000) sets 501000 however often it is
  // called.
  void At(uint32_t ms) { widgets::SetFrameTime(kStart + ms); }

  static constexpr uint32_t kStart = 500000;
  testkit::WidgetHarness h{800, 600};
  testkit::TempRoots roots_;
  PartnerTablesWorld world_;
  platform::Surface surface_{16, 16};
  world::TWorld scene_{surface_};
  base::ServiceSet seams_;
  // Declared before the services that refer to it, so it is destroyed after them. One object
  // stands behind all of them, which is why Log shows the order of calls across the different
  // interfaces.
  PartnerNeighbours n_;
  testkit::NoticeBoxes s1_{n_};
  base::ScopedService<seams::Hud> s2_{n_};
  base::ScopedService<seams::Navigation> s3_{n_};
  base::ScopedService<seams::Events> s4_{n_};
  base::ScopedService<seams::EventsItemWindows> s5_{n_};
  base::ScopedService<seams::MainForm> s6_{n_};
  // The conversation's questions and texts on the real boxes.
  testkit::TalkBoxes boxes_;
  // Declared before connect_, which holds its address as the sink, and therefore destroyed after
  // it.
  PartnerQueue queue_;
  net::TFConnect connect_;
};

}  // namespace player::test
