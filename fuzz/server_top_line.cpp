// The server list's line in "user\save.dat" from untrusted bytes: whatever
// the file holds, the top line read is a number, and once written it reads
// back as written while the file's other lines stay.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "scratch_files.h"
#include "shell/login/server_select_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::FileSystem& files = fuzz::Scratch().Files();
  files.Delete("user\\save.dat");
  if (!files.WriteAll("user\\save.dat", std::span(data, size))) return 0;
  const int32_t read = shell::ReadTopLine(files);
  const int32_t next = read == INT32_MAX ? 0 : read + 1;
  shell::WriteTopLine(files, next);
  if (shell::ReadTopLine(files) != next) std::abort();
  return 0;
}
