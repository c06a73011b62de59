#pragma once
// The game-master tools on the program's dispatcher and senders, with a game
// connection to the loopback server on a stepped clock, and recording fakes
// of the seams they call. Server bodies are written field by field here,
// apart from the records' Encode.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../shell/connection/connection_fixture.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "net/control_fields.h"
#include "net/messages/play_messages.h"
#include "seams/chat.h"
#include "seams/shell.h"
#include "testkit/big5.h"
#include "testkit/bytes.h"
#include "testkit/cached_players.h"
#include "testkit/little_endian.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/test_roots.h"
#include "tools/tools_seams.h"

namespace tools::testing {

using testkit::B5;

using testkit::Bytes;

// A server body put together field by field.
class Body {
 public:
  Body(uint8_t group, uint8_t sub) : bytes_{group, sub} {}
  Body& U8(uint8_t v) { return bytes_.push_back(v), *this; }
  Body& U16(uint16_t v) { return testkit::PutLe16(bytes_, v), *this; }
  Body& U32(uint32_t v) { return testkit::PutLe32(bytes_, v), *this; }
  Body& Text(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  Body& Name(const std::string& text) { return U8(static_cast<uint8_t>(text.size())).Text(text); }
  Body& Address(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { return U8(a).U8(b).U8(c).U8(d); }
  operator std::string() const { return {bytes_.begin(), bytes_.end()}; }

 private:
  std::vector<uint8_t> bytes_;
};

struct ChatLine {
  int32_t Speaker;
  std::string Text;
  int Channel;
  bool operator==(const ChatLine&) const = default;
};

inline void PrintTo(const ChatLine& line, std::ostream* out) {
  *out << "{" << line.Speaker << ", \"" << line.Text << "\", " << line.Channel << "}";
}

struct Fakes : seams::Chat, seams::MessageBox, seams::MainForm, seams::RoadShell {
  platform::FileSystem* Roots = nullptr;
  platform::FileSystem* Files() override { return Roots; }
  std::vector<ChatLine> Lines;
  void AddTalkLine(int32_t speaker, const std::string& big5, int channel, int) override {
    Lines.push_back({speaker, big5, channel});
  }
  std::vector<std::string> Boxes;
  void ShowMessage(std::string_view text) override { Boxes.emplace_back(text); }
  uint8_t Pointer = 0;
  bool Entered = true;
  uint8_t PointerMode() override { return Pointer; }
  void SetupMouse(uint8_t mode) override { Pointer = mode; }
  bool RoleEntered() override { return Entered; }
  // The windows of other folders by class, as the tools show and hide them.
  std::vector<std::string> Windows;
  std::set<std::string, std::less<>> Shown;
  bool WindowShown(std::string_view name) override { return Shown.count(name) != 0; }
  // The windows shown with their Show, which brings them to the front; a
  // visible flag set leaves the order alone.
  std::vector<std::string> Raised;
  void ShowWindow(std::string_view name) override {
    Raised.emplace_back(name);
    Flag(name, true);
  }
  void HideWindow(std::string_view name) override { Flag(name, false); }
  void SetWindowVisible(std::string_view name, bool visible) override { Flag(name, visible); }
  void Flag(std::string_view name, bool visible) {
    Windows.push_back(std::string(name) + (visible ? " shown" : " hidden"));
    if (visible)
      Shown.emplace(name);
    else
      Shown.erase(std::string(name));
  }
  net::ControlFields Control_;
  net::ControlFields* Control() override { return &Control_; }
  // The floating notices.
  std::vector<std::string> Notices;
  void ShowText(const std::string& big5, int32_t) { Notices.push_back(big5); }
};

struct Sink : net::OutgoingSink {
  std::vector<std::string> Bodies;
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
};

// The senders queue into a recording sink; a test on the wire points them
// at the game connection.
class ToolsFixture : public shell::ConnectionFixture {
 protected:
  ToolsFixture() {
    net::RegisterPlayMessages(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    RegisterGmManageHandlers(protocol_, tools_.Manager);
    RegisterMonitorHandlers(protocol_, tools_.Monitor);
    protocol_.RegisterReceiver(net::MsgItem, 82, [this](const net::BodyReader& body) { tools_.RevItemCode(body); });
    protocol_.SetOutgoingSink(&sink_);
    fakes_.Roots = &roots_.Files();
    Me().Id = 7000;
    Me().Name = B5("GM小明");
  }
  ~ToolsFixture() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  player::TPlayer& Me() { return player_.Player(); }
  // The own character becomes this id, with the developer switch on or off.
  void Be(uint32_t id, bool developer = true) {
    Me().Id = static_cast<int32_t>(id);
    base::TUserSettings settings;
    if (developer) settings.SetValue("Developer", "DeveloperMode", "1");
    ASSERT_TRUE(settings.Save(roots_.Files(), id));
  }

  // A body through the real dispatcher; false when it faulted.
  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(protocol_, body); }
  // The bodies the senders queued since the last call.
  std::vector<std::string> Sent() { return std::exchange(sink_.Bodies, {}); }
  // The server has run its whole script and seen what it expected.
  void ExpectScriptPassed() {
    ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
    EXPECT_TRUE(server_->Passed()) << Transcript();
  }

  Fakes fakes_;
  testkit::NoticeBoxes notices_{fakes_};
  base::ScopedService<seams::Chat> chat_{fakes_};
  testkit::CachedPlayers people_;
  testkit::LocalPlayerMaker player_;
  base::ScopedService<seams::MessageBox> box_{fakes_};
  base::ScopedService<seams::MainForm> main_{fakes_};
  base::ScopedService<seams::RoadShell> road_{fakes_};
  std::vector<std::string> asked_;  // the yes/no questions, in order
  bool answer_ = true;
  Sink sink_;
  testkit::TempRoots roots_;
  TGameMasterTools tools_{&roots_.Files(), [this](const std::string& text, std::function<void()> onYes) {
                            asked_.push_back(text);
                            if (answer_ && onYes) onYes();
                          }};
  base::ScopedService<seams::Tools> toolsScope_{tools_};
  TGmForm& console_ = tools_.Console;
  TMonitorManager& monitor_ = tools_.Monitor;
};

}  // namespace tools::testing
