// Scrambled byte streams from an untrusted server: cut into frames by the game
// connection, in reads of a size the first input byte chooses, and drained into
// the dispatcher frame by frame. Every received group gets a handler that reads
// fields wherever the body points, so short and hostile bodies meet the reader.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/message_groups.h"
#include "net/protocol.h"
#include "net/routes.h"
#include "shell/control_block.h"
#include "shell/game_connection.h"

namespace {

void ReadAround(const net::BodyReader& body) {
  const std::size_t at = body.Size() > 2 ? body.U8(2) : 0;
  body.U16(at);
  body.I32(at + 1);
  body.Double(at + 2);
  body.Text(at, body.U8(body.Size() - 1));
  body.LenText(at);
}

void RegisterReaders(net::TFConnect& connect) {
  for (int group = 0; group <= net::kLastGroup; ++group)
    if (net::GroupRouted(net::Direction::ToClient, group)) connect.RegisterReceiver(static_cast<uint8_t>(group), ReadAround);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t readSize = std::size_t(data[0]) + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);

  shell::TFCtrl ctrl;
  net::TFConnect connect;
  shell::GameConnection connection(ctrl, connect);
  connect.SetOutgoingSink(&connection);
  RegisterReaders(connect);

  for (std::size_t pos = 0; pos < stream.size(); pos += readSize) {
    connection.ClientSocket1Read(shell::TFCtrl::UnscrambleReceived(stream.substr(pos, readSize), 0));
    connection.NB_DelRevQueue();
  }
  // Later frames; a hold is released the way a finished transition would.
  for (int frame = 0; frame < 64 && !connection.ReceiveQueue().empty(); ++frame) {
    ctrl.ReceiveHold = 0;
    connection.NB_DelRevQueue();
  }
  return 0;
}
