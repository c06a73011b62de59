// The server question (16/1) from untrusted bytes: a body that holds its
// source and question length decodes without reading past its end, and the
// question window makes its answers into a choice list of exactly four lines
// without a control byte, whatever the answers hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fault.h"
#include "hud/server_requests/question_form.h"
#include "net/messages/tools/game_master_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x10\x01", 2) + std::string(reinterpret_cast<const char*>(data), size);
  try {
    const net::ServerQuestion question = net::ServerQuestion::Decode(net::BodyReader(body));
    std::size_t texts = question.Question.size();
    for (const std::string& answer : question.Answers) texts += answer.size();
    if (texts > body.size()) std::abort();
    std::size_t breaks = 0;
    for (char c : hud::ChoiceLines(question.Answers)) {
      if (c == '\r') ++breaks;
      if (static_cast<unsigned char>(c) < 0x20 && c != '\r') std::abort();
    }
    if (breaks != 4) std::abort();
  } catch (const RangeFault&) {
    if (body.size() >= 4) std::abort();  // only the source or the length byte may be missing
  }
  return 0;
}
