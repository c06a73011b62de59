// "SERVER.INI" as the game-master console reads it (16/22 names the server a
// player is on) from untrusted bytes. The first byte picks the raw file with
// a server code from the input, or a round trip: the input's bytes make the
// groups and server lines the test kit writes, and each code asked for must
// be named by its line's text before the '*' mark.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "fuzz_input.h"
#include "net/protocol.h"
#include "scratch_files.h"
#include "testkit/client_files_writer.h"
#include "tools/gm/gm_form.h"
#include "tools/gm/gm_manage.h"
#include "widgets/plain/plain_draw.h"

namespace {

// The console's line for a code, after the answer's fixed text.
std::string Answer(uint16_t code) {
  tools::TGmManage manager(&fuzz::Scratch().Files());
  tools::TQD_GMForm record;
  tools::TGmForm console(manager, record, [](const std::string&, std::function<void()> onYes) { onYes(); });
  manager.SetForm(&console);
  const std::string body = std::string("\x10\x16", 2) + std::string("\x01\x00\x00\x00", 4) +
                           std::string{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
  manager.RevServerOfPlayer(net::BodyReader(body));
  if (console.Memo5.size() != 1) std::abort();
  const std::string& line = console.Memo5[0];
  static const std::string marker = base::Big5Text("玩家所在的分流: ");
  const std::string::size_type at = line.find(marker);
  if (at == std::string::npos) std::abort();
  return line.substr(at + marker.size());
}

void Raw(fuzz::Input in) {
  const uint16_t code = in.Word();
  const std::vector<uint8_t> file = in.Bytes(in.size);
  fuzz::Scratch().Write("SERVER.INI", file.data(), file.size());
  if (code == 0) return;  // "not on line": no server asked for
  const std::string name = Answer(code);
  // A name is the start of one of the file's lines, before its mark; the
  // console shows control bytes as blanks.
  const std::string text = widgets::PrintableLine(std::string(file.begin(), file.end()));
  if (name != std::to_string(code) &&
      (name.find('\n') != std::string::npos || text.find(name + "*") == std::string::npos))
    std::abort();
}

// A name of letters and Big5 characters, never a digit, bracket, '(' or '*'.
std::string Name(fuzz::Input& in) {
  std::string name;
  for (uint8_t n = in.Byte() % 5; n > 0; --n) {
    const uint8_t c = in.Byte();
    if (c >= 0xA4 && c <= 0xFE) {
      name += static_cast<char>(c);
      name += static_cast<char>(0x40 + in.Byte() % 0x3F);
    } else {
      name += static_cast<char>('a' + c % 26);
    }
  }
  return name;
}

void RoundTrip(fuzz::Input in) {
  std::vector<std::string> lines;
  std::string expected[10][10];  // by group and server, 1..9
  for (uint8_t groups = in.Byte() % 4; groups > 0; --groups) {
    const int group = 1 + in.Byte() % 9;
    const bool first = lines.end() == std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                         return l == "[G]" + std::to_string(group);
                       });
    lines.push_back("[G]" + std::to_string(group));
    for (uint8_t servers = in.Byte() % 5; servers > 0; --servers) {
      const int server = 1 + in.Byte() % 9;
      const std::string shown = Name(in) + std::to_string(server) + "(" + Name(in) + ")";
      lines.push_back(shown + "*127.0.0." + std::to_string(server));
      // The first section of the group and its first line of the server count.
      if (first && expected[group][server].empty()) expected[group][server] = shown;
    }
  }
  const std::string text = testkit::CrLfLines(lines);
  fuzz::Scratch().Write("SERVER.INI", reinterpret_cast<const uint8_t*>(text.data()), text.size());
  for (uint8_t asks = 3; asks > 0; --asks) {
    const int group = 1 + in.Byte() % 9, server = 1 + in.Byte() % 9;
    const uint16_t code = static_cast<uint16_t>(group * 100 + server);
    const std::string& want = expected[group][server];
    if (Answer(code) != (want.empty() ? std::to_string(code) : want)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EitherCase(data, size, Raw, RoundTrip);
  return 0;
}
