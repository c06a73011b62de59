#include "shell/connection/game_connection.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "base/big5_text.h"
#include "base/service.h"
#include "net/messages/road/road_messages.h"
#include "net/routes.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "seams/shell.h"
#include "shell/connection/connection_windows.h"
#include "widgets/boxes/notice_box.h"

namespace shell {

namespace {

// One body of the exchange as the trace shows it; a password never reaches it.
std::string TraceLine(net::Direction dir, std::string_view body) {
  std::string line = dir == net::Direction::ToServer ? "send: " : "recv: ";
  if (net::CarriesPassword(body, dir)) {
    line += std::to_string(static_cast<uint8_t>(body[0])) + "/" + std::to_string(static_cast<uint8_t>(body[1])) +
            " (carries a password; withheld)";
    return line;
  }
  line.append(body.substr(0, net::kLoggedBodyBytes));
  if (body.size() > net::kLoggedBodyBytes) line += "...(" + std::to_string(body.size()) + " bytes)";
  return line;
}

// Decided by group, not by line: a capture is for resending, and a group
// that sends a password on one line is kept out whole.
bool GroupCarriesPassword(uint8_t group) {
  for (const net::Route& route : net::AllRoutes()) {
    if (route.Dir == net::Direction::ToServer && route.Group == group && route.CarriesPassword) return true;
  }
  return false;
}

std::optional<uint16_t> ParsePort(std::string_view text) {
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace

std::optional<Endpoint> ParseEndpoint(std::string_view text) {
  Endpoint endpoint;
  std::string_view port;
  if (!text.empty() && text.front() == '[') {
    size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    endpoint.Host = std::string(text.substr(1, close - 1));
    std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      if (port.empty()) return std::nullopt;
    }
  } else {
    size_t colon = text.find(':');
    if (colon != std::string_view::npos && text.find(':', colon + 1) != std::string_view::npos) {
      return std::nullopt;  // a bare IPv6 address needs its brackets
    }
    endpoint.Host = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) {
      port = text.substr(colon + 1);
      if (port.empty()) return std::nullopt;
    }
  }
  if (endpoint.Host.empty()) return std::nullopt;
  if (!port.empty()) {
    auto value = ParsePort(port);
    if (!value) return std::nullopt;
    endpoint.Port = *value;
  }
  return endpoint;
}

GameConnection::GameConnection(TFCtrl& ctrl, net::TFConnect& protocol) : ctrl_(ctrl), protocol_(protocol) {}

void GameConnection::Open(const std::string& host, uint16_t port) {
  socket_.Close();
  ClearAll();
  Endpoint target = override_ ? *override_ : Endpoint{host, port};
  socket_.Open(target.Host, target.Port);
}

void GameConnection::Close() {
  socket_.Close();
  ClearAll();
}

void GameConnection::ClearReceive() {
  // The hold paced the bodies of this connection; whatever was to release it
  // will not come, and the next connection must not start held.
  ctrl_.RecvHold = 0;
  ctrl_.RecvBuffer.clear();
  receiveQueue_.clear();
  receiveQueueBytes_ = 0;
  cutPending_ = false;
  ++receiveEpoch_;
}

void GameConnection::ClearAll() {
  ClearReceive();
  sendQueue_.clear();
}

size_t GameConnection::ReceiveRoom() const {
  size_t held = ctrl_.RecvBuffer.size() + receiveQueueBytes_;
  return held >= kReceiveBacklog ? 0 : kReceiveBacklog - held;
}

void GameConnection::FrameStep() {
  PollSocket();
  NB_DelSedQueue();
  NB_DelRevQueue();
}

void GameConnection::PollSocket() {
  if (cutPending_) CutFrames();
  if (!IsOpen()) return;
  for (platform::TcpEvent& event : socket_.Poll(ReceiveRoom())) {
    switch (event.Kind) {
      case platform::TcpEventKind::Connected:
        ClientSocket1Connect();
        break;
      case platform::TcpEventKind::Data:
        ClientSocket1Read(TFCtrl::UnscrambleReceived(event.Data, key_));
        break;
      case platform::TcpEventKind::Closed:
        ClientSocket1Disconnect();
        break;
      case platform::TcpEventKind::ConnectFailed:
      case platform::TcpEventKind::Error:
        ClientSocket1Error(event.ErrorCode);
        break;
    }
  }
}

void GameConnection::ClientSocket1Read(std::string_view unscrambled) {
  ctrl_.RecvBuffer.append(unscrambled);
  CutFrames();
}

// Cuts whole frames off the front of the receive buffer. Bytes that do not
// start with the marker go two at a time until one does.
void GameConnection::CutFrames() {
  const std::string& buffer = ctrl_.RecvBuffer;
  auto byte = [&buffer](size_t i) { return static_cast<uint8_t>(buffer[i]); };
  size_t pos = 0;
  uint32_t passes = 0;
  cutPending_ = false;
  while (buffer.size() - pos >= kFrameHeader) {
    if (passes == kCutPasses) {
      cutPending_ = true;  // the rest waits for the next poll
      break;
    }
    ++passes;
    if (byte(pos) != kFrameMarker0 || byte(pos + 1) != kFrameMarker1) {
      pos += 2;
      continue;
    }
    size_t length = byte(pos + 2) | static_cast<size_t>(byte(pos + 3)) << 8;
    if (buffer.size() - pos - kFrameHeader < length) break;  // incomplete
    // A frame of length 0 has no group byte to dispatch: it is dropped here.
    if (length > 0) NB_AddRevQueue(buffer.substr(pos + kFrameHeader, length));
    pos += kFrameHeader + length;
  }
  ctrl_.RecvBuffer.erase(0, pos);
}

void GameConnection::NB_AddRevQueue(std::string body) {
  if (trace_) platform::LogInfo(TraceLine(net::Direction::ToClient, body));
  receiveQueueBytes_ += body.size();
  receiveQueue_.push_back(std::move(body));
}

void GameConnection::WatchLeaveHold() {
  constexpr uint8_t kPlayerLeaveHold = 3, kRiseHold = 4;
  constexpr uint32_t kLeaveHoldMs = 5000;
  const uint8_t hold = ctrl_.RecvHold;
  if ((hold != kPlayerLeaveHold && hold != kRiseHold) || base::Service<seams::RoadShell>().TransitionKind() != 0) {
    leaveHeld_ = false;
    return;
  }
  const uint32_t now = platform::GetClock().TickCount();
  if (!leaveHeld_) {
    leaveHeld_ = true;
    leaveHeldSince_ = now;
    return;
  }
  if (now - leaveHeldSince_ < kLeaveHoldMs) return;
  platform::LogWarning("receive hold " + std::to_string(hold) + " released: no transition came to end it");
  ctrl_.RecvHold = 0;
  leaveHeld_ = false;
}

void GameConnection::NB_DelRevQueue() {
  WatchLeaveHold();
  if (receiveQueue_.empty() || ctrl_.RecvHold != 0) return;
  size_t count = std::min(kBodiesPerFrame, receiveQueue_.size());
  for (size_t i = 0; i < count; ++i) {
    uint64_t epoch = receiveEpoch_;
    size_t size = receiveQueue_.front().size();
    std::string body = std::move(receiveQueue_.front());  // a handler may touch the queue
    try {
      protocol_.DispatchMsg(body);
    } catch (...) {
      // The dispatcher guards its own handlers; this only catches what escapes it.
      platform::LogError(net::ErrorLine(body));
    }
    if (receiveEpoch_ != epoch) return;  // a handler emptied the queue
    receiveQueue_.pop_front();
    receiveQueueBytes_ -= size;
    if (ctrl_.RecvHold != 0) return;
  }
}

void GameConnection::NB_AddSedQueue(std::string body) {
  if (body.size() > kMaxBody) {
    // The length field cannot say it; the server would misread the stream.
    platform::LogError("send body of " + std::to_string(body.size()) + " bytes dropped, group " +
                       std::to_string(static_cast<uint8_t>(body[0])));
    return;
  }
  if (trace_) platform::LogInfo(TraceLine(net::Direction::ToServer, body));
  std::string frame;
  frame.reserve(kFrameHeader + body.size());
  frame += static_cast<char>(kFrameMarker0);
  frame += static_cast<char>(kFrameMarker1);
  frame += static_cast<char>(body.size() & 0xFF);
  frame += static_cast<char>(body.size() >> 8);
  frame += body;
  sendQueue_.push_back(std::move(frame));
  if (copyArmed_) KeepProtocolCopy(body);
}

void GameConnection::KeepProtocolCopy(const std::string& body) {
  if (body.empty()) return;
  const uint8_t group = static_cast<uint8_t>(body[0]);
  if (GroupCarriesPassword(group)) {
    platform::LogInfo("protocol copy: group " + std::to_string(group) + " carries a password; not kept");
    return;
  }
  protocolCopy_ = body;
  copyArmed_ = false;
}

void GameConnection::NB_DelSedQueue() {
  if (sendQueue_.empty()) return;
  uint32_t now = platform::GetClock().TickCount();
  if (static_cast<uint32_t>(now - ctrl_.LastSendTick) < kSendInterval) return;
  std::string& head = sendQueue_.front();
  int64_t taken = socket_.Send(TFCtrl::ScrambleForSend(head, key_));
  if (taken >= static_cast<int64_t>(head.size())) {
    sendQueue_.pop_front();
  } else if (taken > 0) {
    head.erase(0, static_cast<size_t>(taken));  // the rest goes at the next attempt
  }
  ctrl_.LastSendTick = now;
}

void GameConnection::SendQueuedNow() {
  while (!sendQueue_.empty() && socket_.IsConnected()) {
    std::string& head = sendQueue_.front();
    const int64_t taken = socket_.Send(TFCtrl::ScrambleForSend(head, key_));
    if (taken < static_cast<int64_t>(head.size())) {
      if (taken > 0) head.erase(0, static_cast<size_t>(taken));
      break;
    }
    sendQueue_.pop_front();
  }
}

void GameConnection::ClientSocket1Connect() {
  ctrl_.PeerAddress = socket_.PeerAddress();
  ctrl_.LocalAddress = socket_.LocalAddress();
  base::Service<ConnectionWindows>().AppendMemo(base::Big5Text("連入Server Port") + ctrl_.LocalAddress);
}

void GameConnection::ClientSocket1Disconnect() {
  // Bodies that came in with the close are handled first, so a disconnect
  // notice among them leaves its reason for the exit window.
  NB_DelRevQueue();
  ConnectionWindows& windows = base::Service<ConnectionWindows>();
  windows.ClearMemo();
  ctrl_.RoleEntered = 0;
  // Told too while a chosen role's world is awaited, or the picked server's
  // first answer: no window would say it, and the screen would stay bare.
  const bool awaited = ctrl_.InWorld != 0 || windows.RoleEntryAwaited() || !windows.ServerListShown();
  bool tell = windows.LoginWindowVisible() || (!windows.ExitWindowShown() && awaited);
  windows.ForgetRoleEntry();
  if (tell) {
    bool accountWindow = windows.AccountPasswordWindowVisible();
    windows.HideLoginWindows();
    if (accountWindow) {
      windows.CancelAccountApplication();
      widgets::NoticeBoxes().ShowText(base::Big5Text("取消帳號申請"), 2000);
    }
    if (ctrl_.ExitReason.empty()) ctrl_.ExitReason = base::Big5Text("與Server連線中斷");
    windows.ShowExitWindow(ctrl_.ExitReason, true);
    ctrl_.Disconnected = 1;
    windows.StartTransition(1);
  }
  // Only what was still to be sent is dropped; bodies already received wait
  // in their queue (and under their hold) for the frames to come. The stale
  // rest of a frame can never complete.
  sendQueue_.clear();
  ctrl_.RecvBuffer.clear();
  cutPending_ = false;
}

// Only the socket closes: both queues keep what they hold, the received
// bodies for the frames to come, until the next server is picked.
void GameConnection::ClientSocket1Error(int errorCode) {
  platform::LogWarning("game connection error " + std::to_string(errorCode));
  socket_.Close();
  if (!base::Service<ConnectionWindows>().ServerListShown())
    base::Service<ConnectionWindows>().ShowExitWindow(base::Big5Text("無法與Server取得連繫"), false);
}

std::string GameConnection::GetIP() { return platform::LocalHostAddress(); }

}  // namespace shell
