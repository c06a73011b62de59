/*
 * Builds a fixture that drives the emotion window from both ends: server bodies go in through a
 * real connection and its registered handlers, and mouse input goes in through a widget harness.
 * Small fakes stand in for the shell, road and guild services, and scoped registrations publish
 * them for the life of one test. What the code under test does is then read back from the recorded
 * bodies, the recorded notices and the hot-key file under temporary roots.
 */
#pragma once
// The community window on a headless surface as its tests meet it: the
// friends window beside it, the outgoing bodies, the notices and questions,
// the hot-key file's roots and the local player.
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "base/big5_text.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "community/community_seams.h"
#include "community/friends/icq_list.h"
#include "community/letters/mail_forms.h"
#include "community/window/animate_image.h"
#include "community/window/emotion_form.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "net/message_groups.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "seams/community_window.h"
#include "seams/guild.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/hot_key_writer.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"

namespace community::emotion_test {

// The constructor gives the local player this id, and HotKeys() builds its path from it, so both
// must use the same value.
constexpr uint32_t kMe = 4321;

struct Sink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

struct Notices {
  std::vector<std::string> Shown;
  void ShowText(const std::string& big5, int32_t) { Shown.push_back(big5); }
};

struct Road : seams::RoadShell {
  platform::FileSystem* Files() override { return files; }
  net::LoginGate KeptLoginGate() override { return {20, shared, ""}; }
  // Null until the fixture's constructor points it at the temporary roots.
  platform::FileSystem* files = nullptr;
  uint8_t shared = 1;
};

struct Shell : testkit::FakeShell {
  // Refuses a name holding the lowercase text "bad" anywhere, so "xbady" fails while "Bad" passes.
  bool NameAcceptable(const std::string& big5) override { return big5.find("bad") == std::string::npos; }
  uint8_t Control = 0;  // the control block's state: 1, 3 and 4 a cut-scene plays
  uint8_t ControlState() override { return Control; }
};

inline net::FriendRecord Friend(uint32_t id) {
  net::FriendRecord r;
  r.Id = id;
  r.Name = "f" + std::to_string(id);
  return r;
}

// The organisation manager's member table as the window reads it; its
// requests go out as the manager sends them.
struct FakeGuild : seams::Guild {
  // Valid indices run from 0 to 100, and an Id of 0 marks an empty record.
  std::array<net::OrganMember, 101> Records{};
  int32_t Count = 0;
  uint8_t Deputies = 0;
  std::string OrgName = "org", Castle;
  media::TEnsign OwnEmblem{};
  // The counts come from Count and Deputies, not from scanning Records, so a test that needs
  // deputies must set Deputies itself.
  OrgRoster Roster() override {
    OrgRoster roster;
    roster.Name = OrgName;
    roster.MemberCount = Count;
    roster.DeputyCount = Deputies;
    roster.Officers[1] = Records[1].Id;
    return roster;
  }
  const net::OrganMember* MemberRecord(int32_t m) override {
    return m >= 0 && m <= 100 ? &Records[static_cast<size_t>(m)] : nullptr;
  }
  // Empties the records but leaves Count as it was.
  void ClearMemberRecords() override { Records = {}; }
  // Gives the lowest index holding the id, or -1. Id 0 is refused because it would match the first
  // empty record.
  int32_t MemberSlotOf(uint32_t id) override {
    for (size_t m = 0; m < Records.size(); ++m)
      if (id != 0 && Records[m].Id == id) return static_cast<int32_t>(m);
    return -1;
  }
  // This and the two requests below only send; the record stays in the table until a test changes
  // it.
  void ExpelMember(uint32_t id) override { net::SendOrganId(7, id); }
  void RequestHandOver(uint32_t id) override { net::SendOrganId(12, id); }
  void RequestDismissDeputy(uint32_t id) override { net::SendOrganId(11, id); }
  std::string CastleHolderName() override { return Castle; }
  const media::TEnsign* OrgEmblem(int32_t index) override { return index == 0 ? &OwnEmblem : nullptr; }
  // Record m holds the member; the count grows to it.
  void Put(int32_t m, uint32_t id, std::array<uint8_t, 5> rights = {}) {
    // The index is not checked here, so m must lie in 0 to 100.
    net::OrganMember& r = Records[static_cast<size_t>(m)];
    r = {};
    r.Id = id;
    r.Name = "m" + std::to_string(id);
    r.Values = {20, 0, 0, 2, 3, 1};  // level 20, element 2, body kind 3, look 1
    r.Rights = rights;
    // Count follows the highest index, not the number filled: Put(5, id) on an empty table gives 5
    // with records 1 to 4 still blank.
    Count = std::max(Count, m);
  }
};

class EmotionWindowTest : public ::testing::Test {
 protected:
  EmotionWindowTest() {
    // The shell registered as the main form must carry the same Main as the harness's own shell.
    shell.Main = h.Shell.Main;
    for (int i = 1; i <= 24; ++i) {
      h.AddSolid("E" + std::to_string(100 + i), 32, 128, 0x1111);
      h.AddSolid("btn_Action_" + std::to_string(i), 32, 128, 0x2222);
    }
    road.files = &roots.Files();
    net::ServerChosen = true;
    net::SetFConnect(&connect);
    connect.SetOutgoingSink(&sink);
    community::RegisterCommunityMessages(connect);
    me.Player().Id = kMe;
    items::SetDragItem(&drag);
    list = new TQD_ICQList;
    form = new TQo_EmotiomForm;
    h.UI.Register(list);
    h.UI.Register(form);
  }
  // This body runs before the members are destroyed, so the global pointers to drag and connect
  // are cleared while both objects still exist.
  ~EmotionWindowTest() override {
    items::SetDragItem(nullptr);
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  // Empties the sink as it reads, so each call returns only the bodies sent since the previous
  // one.
  std::vector<std::string> Taken() { return std::exchange(sink.Bodies, {}); }
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  // Sends ids 501 up to 500 + count as an encoded list through the connection. A failed assertion
  // leaves only this helper, not the calling test.
  void Friends(uint32_t count) {
    net::FriendList friends;
    for (uint32_t i = 1; i <= count; ++i) friends.Friends.push_back(Friend(500 + i));
    ASSERT_TRUE(Receive(friends.Encode()));
  }
  // A file that can't be read gives an empty vector, the same as an empty file.
  std::vector<uint8_t> HotKeys() { return roots.Files().ReadAll(HotKeyPath(kMe)).value_or(std::vector<uint8_t>{}); }
  // Slots 1 to 8 form a row 35 pixels apart, and slot 9 sits 59 pixels above slot 1. With the
  // default offsets, slot 3 gives x = 32 + 70 + 17 = 119 and y = 337 + 17 = 354 from the form's
  // corner; slot 9 gives 49 and 295.
  TPoint SlotPoint(int32_t i, int32_t dx = 17, int32_t dy = 17) {
    const TPoint at = form->GetScreenPos();
    const int32_t x = i == 9 ? 32 : 32 + 35 * (i - 1);
    return {at.X + x + dx, at.Y + 337 - 59 * (i / 9) + dy};
  }
  // The frame between press and release lets the window and the drag item handle the held button
  // before it goes up.
  void Click(TPoint p) {
    h.Move(p.X, p.Y);
    h.Frame();
    drag.FramePass(h.Device);
    h.Press(p.X, p.Y);
    h.Frame();
    drag.FramePass(h.Device);
    h.Release(p.X, p.Y);
    form->EmotionRelease();
  }
  void Drag(TPoint from, TPoint to) {
    h.Move(from.X, from.Y);
    h.Frame();
    h.Press(from.X, from.Y);
    h.Frame();
    drag.FramePass(h.Device);
    // The button is still down here, so the frame and drag pass that follow see the pointer at the
    // target before the release.
    h.Move(to.X, to.Y);
    h.Frame();
    drag.FramePass(h.Device);
    h.Release(to.X, to.Y);
    form->EmotionRelease();
  }

  // Members are destroyed in reverse order, so this order matters: each service precedes the scope
  // that refers to it, and the harness precedes drag, which keeps its device's address.
  testkit::WidgetHarness h{800, 600};
  Shell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  testkit::TempRoots roots;
  Road road;
  base::ScopedService<seams::RoadShell> roadScope{road};
  Sink sink;
  net::TFConnect connect;
  testkit::LocalPlayerMaker me;
  FakeGuild guild;
  base::ScopedService<seams::Guild> guildScope{guild};
  std::unique_ptr<seams::CommunityWindow> windowSeams = MakeEmotionWindowSeams();
  base::ScopedService<seams::CommunityWindow> windowScope{*windowSeams};
  Notices notices;
  testkit::NoticeBoxes noticeScope{notices};
  testkit::TalkBoxes talk;
  items::TQo_DragItem drag{&h.Device};
  TQD_ICQList* list = nullptr;
  TQo_EmotiomForm* form = nullptr;
};

}  // namespace community::emotion_test
