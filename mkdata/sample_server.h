#pragma once
// The server list "SERVER.INI" of the sample data: one group whose one server
// is this machine, where the loopback test server listens.
#include <filesystem>
#include <string>

namespace mkdata {

// The file's text (Big5).
std::string SampleServerList();
// Writes DIR\SERVER.INI; returns the number of files written.
int WriteSampleServerList(const std::filesystem::path& dataDir);

}  // namespace mkdata
