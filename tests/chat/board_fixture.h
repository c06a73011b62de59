#pragma once
// What the black list and board tests share: a harness with the windows'
// pictures, the notices and sent bodies recorded, the board lines registered
// on a protocol object of their own, a local player and the known players.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "chat/board_messages.h"
#include "net/protocol.h"
#include "seams/events_item_windows.h"
#include "testkit/big5.h"
#include "testkit/cached_players.h"
#include "testkit/local_player_maker.h"
#include "testkit/notice_boxes.h"
#include "testkit/receive.h"
#include "testkit/widget_harness.h"

namespace chat {

using testkit::B5;

struct BoardNotices {
  void ShowText(const std::string& big5, int32_t ms) { Shown.emplace_back(big5, ms); }
  std::vector<std::pair<std::string, int32_t>> Shown;
};

struct SentBodies : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// The word filters answer per test; the rest is the harness's shell.
struct WordShell : testkit::FakeShell {
  bool Passes = true, Acceptable = true;
  bool PassesWordList(std::string_view) override { return Passes; }
  bool NameAcceptable(const std::string&) override { return Acceptable; }
};

struct Scripts : seams::EventsItemWindows {
  int Continued = 0;
  void ContinueScript() override { ++Continued; }
};

class BoardFixture : public ::testing::Test {
 protected:
  static constexpr uint32_t kMe = 4242;

  BoardFixture() {
    connect.SetOutgoingSink(&sent);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterBoardMessages(connect);
    me.Player().Id = kMe;
    me.Player().Name = "Me";
  }
  ~BoardFixture() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  ::testing::AssertionResult Receive(const std::string& body) { return testkit::Receive(connect, body); }
  std::vector<std::string> TakeSent() { return std::exchange(sent.Bodies, {}); }
  std::vector<std::pair<std::string, int32_t>> TakeNotices() { return std::exchange(notices.Shown, {}); }

  testkit::WidgetHarness h{800, 600};
  WordShell shell;
  base::ScopedService<seams::MainForm> shellScope{shell};
  Scripts scripts;
  base::ScopedService<seams::EventsItemWindows> scriptScope{scripts};
  testkit::LocalPlayerMaker me;
  testkit::CachedPlayers players;
  BoardNotices notices;
  testkit::NoticeBoxes noticeScope{notices};
  SentBodies sent;
  net::TFConnect connect;
};

}  // namespace chat
