/*
 * Lets a test drive the real message handlers and see what they did without a running client. A
 * test fills in the answer fields of the fakes, passes a body to Receive or calls a message
 * directly, then checks the recorded lines, the queued bodies and the captured log. Queries return
 * what the test stored, while commands mostly append a line and leave the stored answers alone.
 * The sink writes into the same list of lines as the fakes, so the order of outgoing bodies and
 * other calls can be compared. The fixture publishes global pointers and flags when it is built
 * and takes them back when it is destroyed, so each test starts from the same state.
 */
#pragma once
// Recording fakes of the seams the road messages call, and a fixture that
// wires a fresh protocol object to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/fault.h"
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
#include "platform/files/files.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "seams/actors_people.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/community_mail.h"
#include "seams/community_team.h"
#include "seams/gamedb.h"
#include "seams/gamedb_tables.h"
#include "seams/housing.h"
#include "seams/housing_goods.h"
#include "seams/housing_leisure.h"
#include "seams/hud.h"
#include "seams/items.h"
#include "seams/navigation.h"
#include "seams/player_events.h"
#include "seams/player_partners.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "seams/world.h"
#include "shell/road/login_windows.h"
#include "shell/road/road_form.h"
#include "testkit/bytes.h"
#include "testkit/community_fakes.h"
#include "testkit/control_form.h"
#include "testkit/receive.h"

namespace net::testing {

// A UTF-8 text as the Big5 bytes the wire carries.
inline std::string Big5(const char* utf8) { return base::Big5Text(utf8); }

// A record decoded from the whole body.
template <class Record>
Record Dec(std::string_view body) {
  // The view carries its own length, so a body with zero bytes inside must come as a std::string
  // or a sized view; a plain literal would be cut at its first zero.
  return Record::Decode(BodyReader(body));
}

using testkit::Bytes;

// Keeps the queued bodies; with a notes list, also notes "queued <group>/<sub>"
// there so tests can see when a body went out among the other calls.
class SinkRecorder : public OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override {
    // The note is written before the move below, which may leave body empty. Bodies shorter than
    // two bytes have no group and sub to show, so they are kept without a note.
    if (Notes && body.size() >= 2)
      Notes->push_back("queued " + std::to_string(static_cast<uint8_t>(body[0])) + "/" +
                       std::to_string(static_cast<uint8_t>(body[1])));
    Bodies.push_back(std::move(body));
  }
  std::vector<std::string> Bodies;
  // Not owned and null by default, which turns the notes off; the list must outlive the recorder's
  // use of it.
  std::vector<std::string>* Notes = nullptr;
};

// Every seam in one object; each call that changes something is recorded in
// order as a short line.
class RoadFakes : public seams::PlayerValues,
                  public seams::PlayerPartners,
                  public seams::PlayerSkills,
                  public seams::PlayerEvents,
                  public seams::People,
                  public seams::TableLookups,
                  public seams::World,
                  public seams::RoadShell,
                  public shell::RoadForm,
                  public shell::LoginWindows,
                  public seams::Hud,
                  public testkit::CommunityFakes,
                  public seams::Notices,
                  public seams::Navigation,
                  public seams::Housing,
                  public seams::HousingGoods,
                  public seams::HousingLeisure,
                  public seams::Items,
                  public seams::GameRules {
 public:
  std::vector<std::string> Calls;
  // This overrides a virtual of a base, so lines noted through that base land in the same list, in
  // order with the ones noted here.
  void Note(std::string line) override { Calls.push_back(std::move(line)); }
  bool Called(const std::string& line) const { return std::find(Calls.begin(), Calls.end(), line) != Calls.end(); }
  // Index of the first call with this line; -1 when absent.
  int IndexOf(const std::string& line) const {
    // Only the first match counts, so a later repeat of the line cannot be located this way. Since
    // -1 sorts before every real index, a test that compares two positions should also check that
    // the earlier line is present.
    auto it = std::find(Calls.begin(), Calls.end(), line);
    return it == Calls.end() ? -1 : static_cast<int>(it - Calls.begin());
  }

  // Local player.
  uint32_t PlayerId = 0;
  uint16_t PlayerScene = 0;
  MapPoint Target;
  uint8_t PlayerWalkFacing = 0;
  uint8_t TeamRoleByte = 0;

  uint32_t Id() override { return PlayerId; }
  uint16_t Scene() override { return PlayerScene; }
  void SetPreviousScene(uint16_t s) override { Note("previous scene " + std::to_string(s)); }
  uint8_t TeamRole() override { return TeamRoleByte; }
  void ClearMute() override { Note("clear mute"); }
  // Items.
  void SetTradePermission(bool allowed) override { Note(allowed ? "may trade" : "may not trade"); }
  void ClearWebSaleState() override { Note("web sale idle"); }

  // Other players.
  std::map<uint32_t, int> Slots;  // id -> slot
  // Names by player id. An entry also decides whether SetCachedProfileText accepts that id.
  std::map<uint32_t, std::string> Cached;
  std::optional<std::string> CachedName(uint32_t id) override {
    auto it = Cached.find(id);
    return it == Cached.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool SetCachedProfileText(uint32_t id, const std::string& t) override {
    // An unknown id is refused and leaves no line. For a known id only the line is recorded: the
    // text is not stored, and CachedName still returns the name.
    if (!Cached.count(id)) return false;
    Note("cached profile " + t);
    return true;
  }
  int FindPlayerSlot(uint32_t id) override {
    auto it = Slots.find(id);
    // Slot 0 stands for "not found", so a test that maps an id to 0 gets the same answer as for an
    // id it never added.
    return it == Slots.end() ? 0 : it->second;
  }
  void CopyLook(uint32_t id, int slot) override {
    Note("look copied " + std::to_string(id) + " " + std::to_string(slot));
  }

  // Game data.
  std::set<uint16_t> HomeScenes;
  std::map<uint16_t, std::string> ItemNames;
  std::string ItemName(uint16_t id) override {
    // Uses find and not operator[], so asking for an unknown id does not add an entry; it gets an
    // empty name.
    auto it = ItemNames.find(id);
    return it == ItemNames.end() ? std::string() : it->second;
  }
  bool IsHomeScene(uint16_t scene) override { return HomeScenes.count(scene) > 0; }

  // World.
  // The clouds read the map's size when they are laid out.
  int32_t MapWidth() override {
    // The fixture installs a real cloud manager, which records nothing itself, so this read is
    // what makes a cloud layout visible in Calls. Each read adds one line.
    Note("clouds");
    return 0;
  }

  // Shell.
  platform::FileSystem* FilesRoot = nullptr;
  bool Suspended = false;
  bool SmallMap = false;
  platform::FileSystem* Files() override { return FilesRoot; }
  void EnterScene() override { Note("enter scene"); }
  void StartTransition(uint8_t kind) override { Note("transition " + std::to_string(kind)); }
  bool DrawingSuspended() override { return Suspended; }
  // Records the request only. Suspended keeps its value, so DrawingSuspended answers the same
  // afterwards unless the test changes the field.
  void ClearDrawingSuspended() override { Note("drawing resumed"); }
  bool SmallMapChecked() override { return SmallMap; }
  void RevLoginGate(uint16_t value, uint8_t flag, const std::string& text) override {
    Note("login gate " + std::to_string(value) + " " + std::to_string(flag) + " " + text);
  }
  void CountGroundStep() override { Note("ground step"); }

  // Login windows.
  std::string Account, Password, KeptPassword, NameText;
  bool NoPassword = false;
  bool TestShown = false;
  bool PhoneShown = false;
  CreationValues CreationFields;
  std::string CreationPw, CreationPw2;
  std::vector<RoleRecord> Roles;
  std::string AccountText() override { return Account; }
  std::string PasswordText() override { return Password; }
  void ClearPasswordBox() override {
    // Unlike most commands here this one changes a stored answer: PasswordText returns an empty
    // text from now on. KeptPassword is separate and stays.
    Password.clear();
    Note("password box cleared");
  }
  std::string KeptLoginPassword() override { return KeptPassword; }
  void ShowLogin() override { Note("login shown"); }
  void ClearLoginEditors() override { Note("login editors cleared"); }
  void HideRoleSelection() override { Note("role selection hidden"); }
  // Fixed at 2, so code that uses the current role can be checked against a known index.
  uint8_t CurrentRoleIndex() override { return 2; }
  // Leaves Roles as it is; records gathered before a clear are still in the list after it.
  void ClearRoleSlots() override { Note("role slots cleared"); }
  // Records are kept whole for field checks, but no line is noted, so Calls does not show when a
  // slot was filled.
  void SetRoleSlot(const RoleRecord& r) override { Roles.push_back(r); }
  void ShowRoleList() override { Note("role list shown"); }
  uint8_t DeletingSlot = 0;
  uint8_t PendingDeletionSlot() override { return DeletingSlot; }
  void RemoveRole(uint8_t slot) override { Note("role removed " + std::to_string(slot)); }
  CreationValues Creation() override { return CreationFields; }
  bool NoPasswordFlag() override { return NoPassword; }
  // The optional part appears only when a value is given: true with 3 notes "no password 1 second
  // 3", and true without one notes "no password 1". NoPassword itself is not changed.
  void SetNoPassword(bool f, std::optional<uint8_t> second) override {
    Note(std::string("no password ") + (f ? "1" : "0") + (second ? " second " + std::to_string(*second) : ""));
  }
  std::string CreationName() override { return NameText; }
  std::string CreationPassword() override { return CreationPw; }
  std::string CreationSecondPassword() override { return CreationPw2; }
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
  // PhoneShown is not updated, so a test that needs the new state reported by PhoneLockShown sets
  // the field itself.
  void SetPhoneLockShown(bool s) override { Note(s ? "phone lock shown" : "phone lock hidden"); }

  // Panels.
  std::optional<uint32_t> Camp;
  bool OwnHome = false;
  int32_t FuelKind = 0;
  int32_t TeleporterFuelKind() override { return FuelKind; }
  void SetTeleporterUsed() override { Note("teleporter used"); }
  void LoadSmallMap() override { Note("small map"); }
  std::optional<uint32_t> CampRecordId() override { return Camp; }
  void PlaceFurnitureGrid(bool second) override { Note(second ? "grid second" : "grid first"); }
  bool HomeOwnedByLocalPlayer() override { return OwnHome; }
  void HideFurnitureButton() override { Note("furniture button hidden"); }
  // The answer of StartInnRest. The line "inn rest" is noted in either case, so it shows an
  // attempt and not a success.
  bool RestRuns = true;
  bool StartInnRest() override {
    Note("inn rest");
    return RestRuns;
  }
  // Windows are noted by the number of their enum value, so reordering SceneWindow changes the
  // expected lines.
  void HideIfShown(SceneWindow w) override { Note("hide window " + std::to_string(static_cast<int>(w))); }

  // Notice output.
  void ShowText(const std::string& text, int ms) override { Note("notice " + text + " " + std::to_string(ms)); }
  // The "modal" prefix keeps these lines apart from those of ShowText, which have the same text
  // and duration layout.
  void ShowModalText(const std::string& text, int32_t ms) override {
    Note("modal notice " + text + " " + std::to_string(ms));
  }
  std::map<uint16_t, std::string> BuildingNames;
  std::string BuildingName(uint16_t id) override {
    auto it = BuildingNames.find(id);
    return it == BuildingNames.end() ? std::string() : it->second;
  }
  void ClearMailMute() override { Note("clear mail mute"); }
};

// A fresh protocol object with the road messages registered, a server chosen,
// the fakes installed, a test clock and the log captured.
class RoadTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, not in the order of this list. The fakes and
  // the clock come first in the class, so they exist before the scopes that refer to them.
  RoadTest()
      : values_(fakes),
        partners_(fakes),
        skills_(fakes),
        playerEvents_(fakes),
        others_(fakes),
        data_(fakes),
        world_(fakes),
        shell_(fakes),
        login_(fakes),
        panels_(fakes),
        community_(fakes),
        communityTeam_(fakes),
        communityMail_(fakes),
        notice_(fakes),
        chat_(fakes),
        clockScope_(clock) {
    media::EffectObjects().Clouds = &clouds_;
    connect.SetOutgoingSink(&sink);
    // Queued bodies now appear among the fakes' lines: a body that starts with bytes 5 and 12 adds
    // "queued 5/12" at the point it was sent.
    sink.Notes = &fakes.Calls;
    RegisterRoadMessages(connect);
    RegisterPlayMessages(connect);
    SetFConnect(&connect);
    ServerChosen = true;
    // Set after the registrations, so Log holds nothing they may have written. The lambda captures
    // this, which is why the destructor must remove it.
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { Log.push_back(line); });
    // A fixed seed gives every test the same random sequence, so results that depend on it can be
    // repeated.
    platform::Randomize(1);
  }
  ~RoadTest() override {
    // This body runs before any member is destroyed, so the global pointers to clouds_ and connect
    // and the log callback are gone before their targets. The scoped members then end in reverse
    // order of declaration, while the fakes and the clock still exist.
    media::EffectObjects().Clouds = nullptr;
    platform::SetLogSink(nullptr);
    ServerChosen = false;
    SetFConnect(nullptr);
  }

  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  int ErrorLines() const {
    // Counts lines and not occurrences: a line that holds "error: " twice adds one.
    return static_cast<int>(std::count_if(Log.begin(), Log.end(),
                                          [](const std::string& l) { return l.find("error: ") != std::string::npos; }));
  }

  // Declared ahead of the scopes below, and must stay there, since they hold references to it
  // until they are destroyed.
  RoadFakes fakes;
  SinkRecorder sink;
  TFConnect connect;
  ControlFields control;
  platform::TestClock clock;
  std::vector<std::string> Log;

 private:
  base::ScopedService<seams::PlayerValues> values_;
  base::ScopedService<seams::PlayerPartners> partners_;
  base::ScopedService<seams::PlayerSkills> skills_;
  base::ScopedService<seams::PlayerEvents> playerEvents_;
  base::ScopedService<seams::People> others_;
  base::ScopedService<seams::TableLookups> data_;
  base::ScopedService<seams::World> world_;
  base::ScopedService<seams::RoadShell> shell_;
  base::ScopedService<shell::RoadForm> roadForm_{fakes};
  testkit::ScopedControl control_{control};
  base::ScopedService<shell::LoginWindows> login_;
  base::ScopedService<seams::Navigation> navigation_{fakes};
  base::ScopedService<seams::Housing> housing_{fakes};
  base::ScopedService<seams::HousingGoods> housingGoods_{fakes};
  base::ScopedService<seams::HousingLeisure> housingLeisure_{fakes};
  base::ScopedService<seams::Items> items_{fakes};
  base::ScopedService<seams::GameRules> rules_{fakes};
  base::ScopedService<seams::Hud> panels_;
  base::ScopedService<seams::Community> community_;
  base::ScopedService<seams::CommunityTeam> communityTeam_;
  base::ScopedService<seams::CommunityMail> communityMail_;
  base::ScopedService<seams::Notices> notice_;
  base::ScopedService<seams::Chat> chat_;
  // The next three members form a chain: the clouds take the pictures, and the pictures take this
  // file system. Their order must be kept so that each is built after what it refers to.
  platform::FileSystem noFiles_{"", ""};
  media::TQo_CachePicDB pictures_{noFiles_};
  media::TQo_CloudManage clouds_{pictures_};
  platform::ScopedClock clockScope_;
};

}  // namespace net::testing
