/*
 * Connects a client protocol to a scripted server and lets tests drive the mini-games through real
 * message bodies. Play feeds server bodies and returns once a closing marker notice has been
 * handled, while ExpectSent waits for the server's script to finish. Results are then read from
 * the recorded notices and the log.
 */
#pragma once
// The mini-games owner installed on a protocol object that talks to the
// loopback server, with recording notices and sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../shell/connection/connection_fixture.h"
#include "../shell/connection/wire_body.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "minigames/minigame_seams.h"
#include "net/messages/play_messages.h"
#include "seams/widgets.h"
#include "testkit/heard_sounds.h"
#include "testkit/notice_boxes.h"

namespace minigames {

class RecordingNotices {
 public:
  void ShowText(const std::string& big5, int32_t ms) { Shown.push_back({big5, ms}); }
  std::vector<std::pair<std::string, int32_t>> Shown;
};

class MiniGameFixture : public shell::ConnectionFixture {
 protected:
  MiniGameFixture() {
    protocol_.SetOutgoingSink(&conn_);
    net::RegisterPlayMessages(protocol_);
    net::SetFConnect(&protocol_);
    net::ServerChosen = true;
    // The returned object is kept as a plain pointer and not freed here. The last callback knows
    // one id: 7002 gives "Bo", others an empty name.
    games_ = &InstallMiniGamesSeams(seams_, protocol_,
                                    {[] { return 9001u; }, [] { return std::string("Me"); }, [] { return 5000; },
                                     [](uint32_t id) { return id == 7002 ? std::string("Bo") : std::string(); }});
  }
  ~MiniGameFixture() override {
    // These are globals that outlive the fixture, so they are reset before protocol_ is destroyed.
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }

  // The server sends the bodies, then a ban notice that marks the end; the
  // client runs until it has handled them all.
  void Play(const std::vector<std::string>& bodies, testkit::LoopbackScript script = {}) {
    for (const std::string& body : bodies) script.Send(body);
    // Bodies are handled in order, so this notice comes last. A tested body that raises the same
    // text could end the wait early.
    script.Send(shell::Wire(57, 3).U8(2).Body());
    Start(std::move(script));
    ASSERT_TRUE(RunFrames([&] { return Noticed(kMarker); })) << Transcript();
    // Removes the marker, leaving only the test's own notices.
    notices_.Shown.pop_back();
  }
  // Only the client's bodies are awaited.
  void ExpectSent(testkit::LoopbackScript script) {
    Start(std::move(script));
    ASSERT_TRUE(RunFrames([&] { return server_->Done(); })) << Transcript();
    EXPECT_TRUE(server_->Passed()) << Transcript();
  }
  bool Noticed(std::string_view utf8) const {
    return !notices_.Shown.empty() && notices_.Shown.back().first == base::Big5Text(utf8);
  }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> texts;
    for (const auto& [text, ms] : notices_.Shown) texts.push_back(text);
    return texts;
  }
  size_t DroppedLines() const {
    return static_cast<size_t>(std::count_if(log_.begin(), log_.end(), [](const std::string& line) {
      // Matches the log wording exactly; rewording that line makes the count 0.
      return line.find("dropped: its game object does not exist") != std::string::npos;
    }));
  }

  static constexpr std::string_view kMarker = "該玩家目前禁止此功能";
  base::ServiceSet seams_;
  RecordingNotices notices_;
  testkit::NoticeBoxes noticeBoxes_{notices_};
  testkit::HeardSounds sound_{{"Sound\\SEB0010.wav"}};
  TMiniGameServices* games_ = nullptr;
};

}  // namespace minigames
