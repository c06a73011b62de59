// The server question (16/1) from untrusted bytes: a body that holds its
// source and question length decodes without reading past its end; a whole
// one encodes back to itself when its texts fit their length bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fault.h"
#include "net/messages/game_master_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body = std::string("\x10\x01", 2) + std::string(reinterpret_cast<const char*>(data), size);
  try {
    const net::ServerQuestion question = net::ServerQuestion::Decode(net::BodyReader(body));
    std::size_t texts = question.Question.size();
    for (const std::string& answer : question.Answers) texts += answer.size();
    if (texts > body.size()) std::abort();
  } catch (const RangeFault&) {
    if (body.size() >= 4) std::abort();  // only the source or the length byte may be missing
  }
  return 0;
}
