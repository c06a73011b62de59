#pragma once
// The game connection below the message bodies: frames (F4 44, 16-bit
// little-endian body length, body) scrambled byte by byte with the stream key,
// the receive buffer and the cutting of frames out of it, the receive queue
// drained into the protocol object a frame at a time, and the send queue sent
// paced. Everything runs on the main thread; the frame calls FrameStep.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "net/protocol.h"
#include "platform/network/tcp_client.h"
#include "shell/frame/control_block.h"

namespace shell {

constexpr uint16_t kGamePort = 6414;
constexpr uint8_t kFrameMarker0 = 0xF4;
constexpr uint8_t kFrameMarker1 = 0x44;
constexpr size_t kFrameHeader = 4;
constexpr size_t kMaxBody = 65535;
// Bodies handed to the protocol object per frame at most.
constexpr size_t kBodiesPerFrame = 50;
// Milliseconds between two send attempts at least.
constexpr uint32_t kSendInterval = 100;
// Passes over the receive buffer per cutting at most.
constexpr uint32_t kCutPasses = 65536;
// Received bytes held at most (buffer and queue together); beyond it the
// socket is left unread and the server waits.
constexpr size_t kReceiveBacklog = 4u << 20;

// A host and port given as "host:port" or "[v6-address]:port".
struct Endpoint {
  std::string Host;
  uint16_t Port = kGamePort;
};
std::optional<Endpoint> ParseEndpoint(std::string_view text);

class GameConnection : public net::OutgoingSink {
 public:
  // Both outlive the connection.
  GameConnection(TFCtrl& ctrl, net::TFConnect& protocol);

  // A key of 0 selects the built-in stream key.
  void SetStreamKey(uint8_t key) { key_ = key == 0 ? kStreamKey : key; }
  uint8_t StreamKey() const { return key_; }
  // When set, every Open goes there instead (tests, a local server).
  void SetEndpointOverride(std::optional<Endpoint> endpoint) { override_ = std::move(endpoint); }
  // When on, every body queued for sending and every body received is one log
  // line ("send: " or "recv: ", bounded like the fault line), so a person can
  // watch the exchange. A body that carries a password shows its group and
  // sub-code only.
  void SetTraceLog(bool on) { trace_ = on; }

  // Opens the game socket. The receive buffer and both queues start empty, so
  // nothing left from an earlier connection reaches the new one.
  void Open(const std::string& host, uint16_t port = kGamePort);
  // Closes the socket and empties the receive buffer and both queues; no
  // socket event follows.
  void Close();
  bool IsOpen() const { return socket_.GetState() != platform::TcpClient::State::Closed; }
  bool IsConnected() const { return socket_.IsConnected(); }

  // One frame's share: the socket's events, the send step, the receive step.
  void FrameStep();
  // Collects the socket's events and runs their handlers.
  void PollSocket();
  // Sends the head of the send queue, at most one frame and paced.
  void NB_DelSedQueue();
  // Sends the whole send queue at once, unpaced, as far as the socket takes
  // it: a leaving player's last bodies go out before the close.
  void SendQueuedNow();
  // Hands queued bodies to the protocol object.
  void NB_DelRevQueue();

  // Frames one body and appends it to the send queue.
  void NB_AddSedQueue(std::string body) override;
  // Appends one received body to the receive queue.
  void NB_AddRevQueue(std::string body);

  // Socket events.
  void ClientSocket1Read(std::string_view scrambled);
  void ClientSocket1Connect();
  void ClientSocket1Disconnect();
  void ClientSocket1Error(int errorCode);

  const std::deque<std::string>& ReceiveQueue() const { return receiveQueue_; }
  // Unscrambled frames; the head may be the unsent rest of one.
  const std::deque<std::string>& SendQueue() const { return sendQueue_; }

  // The dotted IPv4 address of this host, or empty.
  static std::string GetIP();

  // The developers' protocol copy: while armed (the panel's WyChk_Protocol),
  // the next body queued is kept and the box unticked. A body of a group
  // that carries a password on any of its lines is never kept; the box stays
  // ticked for the next one.
  void SetProtocolCopyArmed(bool armed) { copyArmed_ = armed; }
  bool ProtocolCopyArmed() const { return copyArmed_; }
  const std::string& ProtocolCopy() const { return protocolCopy_; }

 private:
  void CutFrames();
  void ClearReceive();
  void ClearAll();
  size_t ReceiveRoom() const;
  void KeepProtocolCopy(const std::string& body);
  // A fight's leave hold (3, 4) that no transition is running to release is
  // logged and released after kLeaveHoldMs, so the game does not freeze.
  void WatchLeaveHold();

  TFCtrl& ctrl_;
  net::TFConnect& protocol_;
  platform::TcpClient socket_;  // also known as ClientSocket1
  uint8_t key_ = kStreamKey;
  std::optional<Endpoint> override_;
  bool trace_ = false;
  std::deque<std::string> receiveQueue_;
  size_t receiveQueueBytes_ = 0;
  // Raised whenever the receive queue is emptied, so a drain notices that a
  // handler emptied it under its feet.
  uint64_t receiveEpoch_ = 0;
  std::deque<std::string> sendQueue_;
  // The last cutting stopped at its pass limit with frames left.
  bool cutPending_ = false;
  bool copyArmed_ = false;
  std::string protocolCopy_;
  bool leaveHeld_ = false;
  uint32_t leaveHeldSince_ = 0;  // tick count
};

}  // namespace shell
