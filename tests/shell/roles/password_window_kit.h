#pragma once
// What the tests of the creation and password windows share: notices of both
// boxes in one list, the bodies the protocol queues, the log, and scripted
// clicks and typing on a full-size harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/widgets.h"
#include "testkit/bytes.h"
#include "testkit/notice_boxes.h"
#include "testkit/widget_harness.h"

namespace shell::testing {

using testkit::Bytes;

struct Notice {
  std::string Text;  // Big5
  int32_t Ms;
  bool operator==(const Notice&) const = default;
};

inline Notice NoticeOf(const char* utf8, int32_t ms = 2000) { return {base::Big5Text(utf8), ms}; }

class RecordingNotices {
 public:
  void ShowText(const std::string& big5, int32_t ms) { Shown.push_back({big5, ms}); }
  std::vector<Notice> Shown;
};

class BodySink : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// A harness the size of the screen, a protocol object with a server chosen,
// the notice boxes and the log captured.
class PasswordWindowTest : public ::testing::Test {
 protected:
  PasswordWindowTest() {
    protocol.SetOutgoingSink(&sink);
    net::SetFConnect(&protocol);
    net::ServerChosen = true;
    platform::SetLogSink([this](platform::LogLevel, const std::string& line) { Log.push_back(line); });
  }
  ~PasswordWindowTest() override {
    platform::SetLogSink({});
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    EXPECT_TRUE(h.Faults.empty());
  }

  void ClickOn(const widgets::TQo_GrBasic& w) {
    const TRect r = w.GetScreenRect();
    h.ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void Type(const std::string& bytes) {
    for (char c : bytes) h.Char(static_cast<uint8_t>(c));
  }
  void ExpectNotLogged(const std::vector<std::string>& secrets) const {
    for (const std::string& line : Log)
      for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }

  testkit::WidgetHarness h{800, 600};
  RecordingNotices notices;
  BodySink sink;
  net::TFConnect protocol;
  std::vector<std::string> Log;
  testkit::NoticeBoxes noticeBoxes_{notices};
};

}  // namespace shell::testing
