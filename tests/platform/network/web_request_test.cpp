// A web-service call against a responder on the loopback address: the answer,
// a failing server, the size and time limits, refused addresses.
#include "platform/network/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "testkit/http_responder.h"

namespace platform {
namespace {

// Polls as the frame would until the call ends (or 10 s of real time pass).
WebRequest::State Finish(WebRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (request.Poll() == WebRequest::State::Running && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return request.GetState();
}

TEST(WebRequest, PostsAndHandsOverTheAnswer) {
  testkit::HttpResponder server(200, "<answer/>");
  WebRequest request(server.Url("/service.asmx"), "<question/>", {"Content-Type: text/xml", "SOAPAction: \"a\""});
  EXPECT_EQ(request.GetState(), WebRequest::State::Running);
  ASSERT_EQ(Finish(request), WebRequest::State::Done) << request.Fault();
  EXPECT_EQ(request.Answer(), "<answer/>");
  ASSERT_EQ(server.Requests().size(), 1u);
  const std::string sent = server.Requests()[0];
  EXPECT_EQ(sent.rfind("POST /service.asmx HTTP/1.1\r\n", 0), 0u) << sent;
  EXPECT_NE(sent.find("\r\nSOAPAction: \"a\"\r\n"), std::string::npos);
  EXPECT_NE(sent.find("\r\nContent-Type: text/xml\r\n"), std::string::npos);
  EXPECT_EQ(sent.substr(sent.size() - 11), "<question/>");
}

TEST(WebRequest, FailuresEndEmpty) {
  struct Case {
    const char* name;
    int status;
    size_t body;
    WebRequestLimits limits;
  };
  const Case cases[] = {
      {"a server error", 500, 10, {}},
      {"an answer over the size limit", 200, 5000, {15000, 4096}},
      {"a server that never answers", 0, 0, {300, 4096}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::HttpResponder server(c.status, std::string(c.body, 'x'));
    WebRequest request(server.Url(), "q", {}, c.limits);
    EXPECT_EQ(Finish(request), WebRequest::State::Failed);
    EXPECT_TRUE(request.Answer().empty());
    EXPECT_FALSE(request.Fault().empty());
  }
}

TEST(WebRequest, OnlyWebAddressesAreCalled) {
  for (const char* url : {"ftp://127.0.0.1/", "file:///etc/passwd", "", "http://", "gopher://x/"}) {
    SCOPED_TRACE(url);
    WebRequest request(url, "q", {});
    EXPECT_EQ(request.GetState(), WebRequest::State::Failed);
    EXPECT_EQ(request.Poll(), WebRequest::State::Failed);
  }
  // Nothing listens on a port just closed: the call fails, it does not hang.
  uint16_t port = 0;
  { port = testkit::HttpResponder(200, "").Port(); }
  WebRequest request("http://127.0.0.1:" + std::to_string(port) + "/", "q", {});
  EXPECT_EQ(Finish(request), WebRequest::State::Failed);
}

// Without its library a call fails at once with its own fault and sends
// nothing; the library named again serves the next call.
TEST(WebRequest, AMissingLibraryFailsTheCall) {
  testkit::HttpResponder server(200, "<answer/>");
  SetWebLibrary("libno-such-web-library.so.0");
  WebRequest request(server.Url(), "q", {});
  EXPECT_EQ(request.GetState(), WebRequest::State::Failed);
  EXPECT_EQ(request.Fault(), "the web library could not be loaded");
  SetWebLibrary("libcurl.so.4");
  WebRequest next(server.Url(), "q", {});
  EXPECT_EQ(Finish(next), WebRequest::State::Done) << next.Fault();
  EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace platform
