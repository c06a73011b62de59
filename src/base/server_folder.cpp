/*
 * Builds the folder name; integer division makes a shared 7 Server0.
 */
#include "base/server_folder.h"

namespace base {

std::string ServerFolder(uint16_t server, bool shared) {
  const uint32_t n = shared ? server / 10u * 10u : server;
  return "user\\Server" + std::to_string(n);
}

}  // namespace base
