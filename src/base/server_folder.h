#pragma once
// The per-server folder of the user directory, where the files that belong
// to one game server are kept (the blocked list, the emblem cache, the
// letter and town logs).
#include <cstdint>
#include <string>

namespace base {

// "user\Server<n>": n is the server number of the login answer. While that
// answer's shared-server flag is set, servers that share their players keep
// one folder: the number rounded down to a multiple of 10 (23 -> Server20).
// An older reading divided the number by 10 instead (23 -> Server2); the
// folder is named by the rounded number only.
std::string ServerFolder(uint16_t server, bool shared);

}  // namespace base
