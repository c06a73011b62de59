#pragma once
// The road the shell runs, over the program's own persons, local player,
// event manager, item table and world. Recording fakes stand in for the
// shell's login windows and road part, for the owners not built yet, and for
// the steps the built owners do not answer themselves yet; each call that
// changes something is noted in order as a short line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../navigation_calls.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/people_seam.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "gamedb/items/item_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/clouds.h"
#include "media/effects/effect_objects.h"
#include "media/pictures/database/picture_database.h"
#include "net/control_fields.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/play_messages.h"
#include "net/messages/road/road_messages.h"
#include "net/messages/road/road_records.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/community_mail.h"
#include "seams/community_team.h"
#include "seams/housing.h"
#include "seams/housing_goods.h"
#include "seams/housing_leisure.h"
#include "seams/shell.h"
#include "seams/shops.h"
#include "seams/widgets.h"
#include "shell/road/login_windows.h"
#include "shell/road/road.h"
#include "shell/road/road_form.h"
#include "testkit/bytes.h"
#include "testkit/community_fakes.h"
#include "testkit/control_form.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"
#include "world/map_object.h"
#include "world/world_objects.h"
#include "world/world_seams.h"

namespace shell::roadtest {

// A UTF-8 text as the Big5 bytes the wire carries.
inline std::string Big5(const char* utf8) { return base::Big5Text(utf8); }

using testkit::Bytes;

// A record decoded from the whole body.
template <class Record>
Record Dec(std::string_view body) {
  return Record::Decode(net::BodyReader(body));
}

// The calls noted in order, shared by every fake of a fixture.
struct CallLog {
  std::vector<std::string> Calls;
  void Note(std::string line) { Calls.push_back(std::move(line)); }
  bool Called(const std::string& line) const { return std::find(Calls.begin(), Calls.end(), line) != Calls.end(); }
  // Index of the first call with this line; -1 when absent.
  int IndexOf(const std::string& line) const {
    auto it = std::find(Calls.begin(), Calls.end(), line);
    return it == Calls.end() ? -1 : static_cast<int>(it - Calls.begin());
  }
};

// Keeps the queued bodies and notes "queued <group>/<sub>" among the calls.
class SinkRecorder : public net::OutgoingSink {
 public:
  explicit SinkRecorder(CallLog& log) : log_(log) {}
  void NB_AddSedQueue(std::string body) override {
    if (body.size() >= 2)
      log_.Note("queued " + std::to_string(static_cast<uint8_t>(body[0])) + "/" +
                std::to_string(static_cast<uint8_t>(body[1])));
    Bodies.push_back(std::move(body));
  }
  std::vector<std::string> Bodies;

 private:
  CallLog& log_;
};

// The event manager of the program with the scene change's share recorded.
class RecordingEvents : public events::TEventManage {
 public:
  explicit RecordingEvents(CallLog& log) : TEventManage({}), log_(log) {}
  bool ThrowOnLoad = false;
  void ClearSceneValues() override { log_.Note("scene values cleared"); }
  void SetSceneValue(int i, uint8_t v) override {
    log_.Note("scene value " + std::to_string(i) + "=" + std::to_string(v));
  }
  uint8_t SceneModeOfRow(int row) override { return static_cast<uint8_t>(row + 1); }
  // The change as the manager reads it, then the manager's own load.
  void LoadNewScene() override {
    log_.Note("scene entry " + PendingSceneName + " " + std::to_string(PendingScene) + " " + std::to_string(PendingX) +
              "," + std::to_string(PendingY) + " mode " + std::to_string(PendingMode));
    if (OnLoad) OnLoad();
    if (ThrowOnLoad) throw RangeFault("map missing");
    TEventManage::LoadNewScene();
    if (PendingScene > 9999) log_.Note("scene loaded");
  }
  std::function<void()> OnLoad;

 private:
  CallLog& log_;
};

// The seams the road still calls: the shell's own login windows and road
// part and the owners not built yet.
class RoadFakes : public shell::LoginWindows,
                  public shell::AccountWindows,
                  public seams::RoadShell,
                  public shell::RoadForm,
                  public testkit::CommunityFakes,
                  public seams::Housing,
                  public seams::HousingGoods,
                  public seams::HousingLeisure,
                  public seams::Shops,
                  public seams::Notices {
 public:
  explicit RoadFakes(CallLog& log) : log_(log) {}
  void Note(std::string line) override { log_.Note(std::move(line)); }

  // Login windows.
  std::vector<net::RoleRecord> Roles;
  bool TestShown = false, PhoneShown = false;
  uint8_t DeletingSlot = 0;
  uint8_t CurrentRoleIndex() override { return 2; }
  void ShowLogin() override { Note("login shown"); }
  void ClearLoginEditors() override { Note("login editors cleared"); }
  void HideRoleSelection() override { Note("role selection hidden"); }
  void ClearRoleSlots() override { Note("role slots cleared"); }
  void SetRoleSlot(const net::RoleRecord& r) override { Roles.push_back(r); }
  void ShowRoleList() override { Note("role list shown"); }
  uint8_t PendingDeletionSlot() override { return DeletingSlot; }
  void RemoveRole(uint8_t slot) override { Note("role removed " + std::to_string(slot)); }
  void SetNoPassword(bool f, std::optional<uint8_t> second) override {
    Note(std::string("no password ") + (f ? "1" : "0") + (second ? " second " + std::to_string(*second) : ""));
  }
  void SetWaitingForAnswer(bool w) override { Note(w ? "waiting" : "not waiting"); }
  void SetNameAccepted(bool a) override { Note(a ? "name accepted" : "name refused"); }
  void GoToStep(int s) override { Note("step " + std::to_string(s)); }
  void ShowCreation() override { Note("creation shown"); }
  void StartOpening() override { Note("opening"); }
  bool TestAccountShown() override { return TestShown; }
  void HideTestAccount() override { Note("test account hidden"); }
  void RevAccountName(const std::string& id) override { Note("offered " + id); }
  void RevAccountCreated(int32_t no) override { Note("created " + std::to_string(no)); }
  void RevCancelled() override { Note("cancelled"); }
  bool PhoneLockShown() override { return PhoneShown; }
  void SetPhoneLockShown(bool s) override { Note(s ? "phone lock shown" : "phone lock hidden"); }
  // The change-password window.
  std::string NewPassword() override { return "new-pw"; }

  // The main form's road part.
  platform::FileSystem* FilesRoot = nullptr;
  bool Suspended = false, SmallMap = false;
  std::function<void()> OnEnterScene;
  platform::FileSystem* Files() override { return FilesRoot; }
  void EnterScene() override {
    Note("enter scene");
    if (OnEnterScene) OnEnterScene();
  }
  void StartTransition(uint8_t kind) override { Note("transition " + std::to_string(kind)); }
  bool DrawingSuspended() override { return Suspended; }
  void ClearDrawingSuspended() override { Note("drawing resumed"); }
  bool SmallMapChecked() override { return SmallMap; }
  void RevLoginGate(uint16_t value, uint8_t flag, const std::string& text) override {
    Note("login gate " + std::to_string(value) + " " + std::to_string(flag) + " " + text);
  }
  void CountGroundStep() override { Note("ground step"); }

  // The notice box.
  void ShowText(const std::string& text, int ms) override { Note("notice " + text + " " + std::to_string(ms)); }

  // Housing and navigation.
  std::optional<uint32_t> Camp;
  bool OwnHome = false;
  std::optional<uint32_t> CampRecordId() override { return Camp; }
  void PlaceFurnitureGrid(bool second) override { Note(second ? "grid second" : "grid first"); }
  bool HomeOwnedByLocalPlayer() override { return OwnHome; }
  void HideFurnitureButton() override { Note("furniture button hidden"); }

  // Shops.
  bool EightTwelve = false, Quiet = false, MallWaiting = false, Mall = false;
  int32_t EightTwelveValue = 0;
  bool EightTwelveShown() override { return EightTwelve; }
  int32_t EightTwelveBalance() override { return EightTwelveValue; }
  void SetEightTwelveBalance(int32_t p) override { Note("8/12 points " + std::to_string(p)); }
  bool TakeEightTwelveQuiet() override { return std::exchange(Quiet, false); }
  bool MallWaitingForBalance() override { return MallWaiting; }
  void ContinuePurchase(int32_t p) override { Note("purchase goes on " + std::to_string(p)); }
  bool MallShown() override { return Mall; }
  void SetMallBalance(int32_t p) override { Note("mall points " + std::to_string(p)); }

 private:
  CallLog& log_;
};

// A fresh protocol object with net's senders and the shell's road
// registered, a server chosen, the fakes installed, a test clock and the log
// captured. The map is 2000 pixels square; the item table holds the kinds
// item % 7 of the items the cases use.
class RoadFixture : public ::testing::Test {
 protected:
  RoadFixture() : sink(calls), fakes(calls), events(calls), clockScope_(clock) {
    world.CreateMap("", {});
    world.Map()->Width = world.Map()->Height = 2000;
    world::InstallWorldSeams(seams_, world);
    actors::InstallPeopleSeams(seams_, world, [] { return nullptr; });
    player::InstallPlayerSeams(seams_, *actors::HumManage());
    media::EffectObjects().Clouds = &clouds_;
    std::vector<testkit::TableRow> rows;
    for (uint16_t item : {21001, 300, 500})
      rows.push_back(testkit::TableRow(gamedb::kItemFormat,
                                       {{gamedb::ItemOffset::Id, item}, {gamedb::ItemOffset::Kind, item % 7}}));
    roots_.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, rows));
    items.LoadFromFile(roots_.Files());
    connect.SetOutgoingSink(&sink);
    net::RegisterRoadMessages(connect);
    net::RegisterPlayMessages(connect);
    road.Register(connect);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { Log.push_back(line); });
    platform::Randomize(1);
  }
  ~RoadFixture() override {
    media::EffectObjects().Clouds = nullptr;
    platform::SetLogSink(nullptr);
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  int ErrorLines() const {
    return static_cast<int>(std::count_if(Log.begin(), Log.end(),
                                          [](const std::string& l) { return l.find("error: ") != std::string::npos; }));
  }
  player::TPlayer& Me() { return player::LocalPlayerOf(*actors::HumManage()); }
  actors::THumManage& People() { return *actors::HumManage(); }
  actors::TWHumManage& Cache() { return *actors::WHumManage(); }
  // A cached player with its name, in the table's slot when one is given.
  void CachePlayer(uint32_t id, const std::string& name, std::optional<int32_t> slot = std::nullopt) {
    net::BodyWriter record(net::MsgHumanAppear);
    // Id, body kind, attribute, level, scene, place, looks, no items, then
    // the contest values, state, wins, rebirths, record byte and the texts.
    record.U32(id).U8(3).U8(0).U8(1).U16(0).U16(0).U16(0).U8(0).U8(0).U8(0).U32(0).U32(0).U8(0).U8(0);
    record.U16(0).U8(0).U8(0).U8(0).U8(0).U8(0).LenText(name).LenText("").U32(0).U32(0);
    const std::string body = record.Take();
    Cache().AddFromRecord(std::string_view(body).substr(1));
    if (!slot) return;
    People().EnsurePlayer(*slot);
    People().SetPlayerId(*slot, static_cast<int32_t>(id));
    People().UpdateCount();
  }

  CallLog calls;
  SinkRecorder sink;
  RoadFakes fakes;
  net::TFConnect connect;
  net::ControlFields control;
  platform::TestClock clock;
  std::vector<std::string> Log;
  platform::Surface surface{800, 600};
  world::TWorld world{surface};
  gamedb::TFItem items;
  RecordingEvents events;
  // Navigation is called directly: its owner notes the calls in the same log.
  navtest::NavigationCalls navigation_{[this](const std::string& call) {
    if (call == "SetTeleporterUsed") calls.Note("teleporter used");
    if (call == "ShowSmallMap") calls.Note("small map");
  }};

 private:
  testkit::TempRoots roots_;
  base::ServiceSet seams_;
  platform::ScopedClock clockScope_;
  testkit::ScopedControl control_{control};
  base::ScopedService<shell::LoginWindows> login_{fakes};
  base::ScopedService<shell::AccountWindows> account_{fakes};
  base::ScopedService<seams::RoadShell> shell_{fakes};
  base::ScopedService<shell::RoadForm> roadForm_{fakes};
  base::ScopedService<seams::Community> community_{fakes};
  base::ScopedService<seams::CommunityTeam> communityTeam_{fakes};
  base::ScopedService<seams::CommunityMail> communityMail_{fakes};
  base::ScopedService<seams::Chat> chat_{fakes};
  base::ScopedService<seams::Housing> housing_{fakes};
  base::ScopedService<seams::HousingGoods> housingGoods_{fakes};
  base::ScopedService<seams::HousingLeisure> housingLeisure_{fakes};
  base::ScopedService<seams::Shops> shops_{fakes};
  testkit::NoticeBoxes notices_{fakes};
  platform::FileSystem noFiles_{"", ""};
  media::TQo_CachePicDB pictures_{noFiles_};
  media::TQo_CloudManage clouds_{pictures_};

 protected:
  TRoad road{{&world, &items}};
};

}  // namespace shell::roadtest
