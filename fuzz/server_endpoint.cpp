// The --server option's endpoint from untrusted text. An endpoint has a host
// (bracketed when it holds a ':', never empty) and a port from 1 up; written
// back as "host:port" (or "[host]:port") it reads as the same endpoint.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "shell/connection/game_connection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<shell::Endpoint> endpoint = shell::ParseEndpoint(text);
  if (!endpoint) return 0;
  if (endpoint->Host.empty() || endpoint->Port == 0 || endpoint->Host.size() > text.size()) std::abort();
  const bool bracketed = endpoint->Host.find(':') != std::string::npos || endpoint->Host.front() == '[';
  const std::string written =
      (bracketed ? "[" + endpoint->Host + "]" : endpoint->Host) + ":" + std::to_string(endpoint->Port);
  const std::optional<shell::Endpoint> again = shell::ParseEndpoint(written);
  if (!again || again->Host != endpoint->Host || again->Port != endpoint->Port) std::abort();
  return 0;
}
