/*
 * A test drives the mini-games by handing a server body to Receive, which dispatches it through
 * the connection, and then reads the records in services_, the notices and chat lines, or the
 * bodies collected in sent_. The constructor connects the outgoing sink and registers the play
 * messages, so it has to run before the first body. The services are the last member because they
 * are built from the seams and the connection declared above them.
 */
#pragma once
// The table games and the games the server paces on their own: the
// mini-games owner, a local player, a recording shell, chat, notices and
// sounds, the bodies the client sends, and one virtual clock for ticks and
// date-times alike.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "game_fixture.h"
#include "minigames/minigame_seams.h"
#include "net/field_codec.h"
#include "net/messages/play_messages.h"
#include "net/protocol.h"
#include "seams/chat.h"
#include "testkit/heard_sounds.h"
#include "testkit/notice_boxes.h"

namespace minigames {

struct ChatLines final : seams::Chat {
  struct Line {
    int32_t Speaker;
    std::string Text;
    int Kind;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> Lines;
  void AddTalkLine(int32_t speaker, const std::string& big5, int kind, int) override {
    Lines.push_back({speaker, big5, kind});
  }
};

struct NoticeLog {
  std::vector<std::string> Shown;
  void ShowText(const std::string& big5, int32_t) { Shown.push_back(big5); }
  bool Saw(std::string_view utf8) const {
    for (const std::string& s : Shown)
      if (s == base::Big5Text(utf8)) return true;
    return false;
  }
};

class TableFixture : public ::testing::Test {
 protected:
  TableFixture() {
    net::ServerChosen = true;
    net::SetFConnect(&connect_);
    connect_.SetOutgoingSink(&sent_);
    net::RegisterPlayMessages(connect_);
    platform::Randomize(1);
    me().Id = kOwnId;
    me().Name = base::Big5Text("小明");
    me().Gold = 5000;
    me().BodyKind = 3;
  }
  // The game ends while the members are still alive. The server flag, the connection pointer and
  // the random script are reached through free functions and would outlive the fixture, so they
  // are put back for the next test.
  ~TableFixture() override {
    services_.Manager.EndGame();
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    platform::ScriptRandom({});
  }

  static constexpr uint32_t kOwnId = 9001;
  player::TPlayer& me() { return player_.Me(); }
  // Leaves the list empty, so a second call sees only what was sent after the first.
  std::vector<std::string> Taken() { return std::exchange(sent_.Bodies, {}); }
  void Receive(const std::string& body) { connect_.DispatchMsg(body); }
  // Frames of 30 ms on one clock: the manager's passes.
  void Frames(int n, uint32_t ms = 30) {
    // The clock moves before Update, so Frames(10) makes ten passes 30 ms apart.
    for (int i = 0; i < n; ++i) {
      clock_.Advance(ms);
      services_.Manager.Update();
      services_.Manager.Draw();
    }
  }
  static std::string Big5(std::string_view utf8) { return base::Big5Text(utf8); }

  platform::TestClock clock_{100000};
  platform::ScopedClock clockScope_{clock_};
  GameShell shell_;
  base::ScopedService<seams::MainForm> shellScope_{shell_};
  ChatLines chat_;
  base::ScopedService<seams::Chat> chatScope_{chat_};
  NoticeLog notices_;
  testkit::NoticeBoxes noticeBoxes_{notices_};
  LocalPlayerScope player_;
  SentBodies sent_;
  net::TFConnect connect_;
  KP_GameStartForm start_;
  KP_GameExplain explain_;
  base::ServiceSet seams_;
  // The callbacks return constants: a test that changes me().Gold does not change the 5000 given
  // here.
  TMiniGameServices& services_ = InstallMiniGamesSeams(seams_, connect_,
                                                       {[] { return kOwnId; }, [] { return base::Big5Text("小明"); },
                                                        [] { return 5000; }, [](uint32_t) { return std::string(); }});
};

}  // namespace minigames
