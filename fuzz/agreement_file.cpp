// The agreement file from untrusted bytes. The first byte picks: the ".dat"
// file (lines of a length byte and scrambled bytes) or the ".txt" file read
// through the form's own look-up, or a round trip where the input's bytes
// make the lines the test kit writes and the reader must give them back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "scratch_files.h"
#include "shell/startup/startup_forms.h"
#include "testkit/client_files_writer.h"

namespace {

// A text file's lines hold no line end; neither file gives more bytes than it has.
void ReadFile(const char* name, bool text, const uint8_t* data, size_t size) {
  fuzz::ScratchFiles& scratch = fuzz::Scratch();
  scratch.Remove("txt/Agree.dat");
  scratch.Remove("txt/Agree.txt");
  scratch.Write(name, data, size);
  const auto lines = shell::ReadAgreementLines(scratch.Files(), "txt\\Agree");
  if (!lines) return;
  size_t bytes = 0;
  for (const std::string& line : *lines) {
    if (text && line.find_first_of("\r\n") != std::string::npos) std::abort();
    bytes += line.size();
  }
  if (bytes > size) std::abort();
}

void RoundTrip(fuzz::Input in) {
  std::vector<std::string> lines(in.Byte() % 8);
  for (std::string& line : lines) {
    const std::vector<uint8_t> bytes = in.Bytes(in.Byte());
    line.assign(bytes.begin(), bytes.end());
  }
  // A record is read only while two bytes remain: a last empty line, one
  // zero byte, is not read back.
  std::vector<std::string> expected = lines;
  if (!expected.empty() && expected.back().empty()) expected.pop_back();
  if (shell::DecodeAgreementLines(testkit::AgreementDat(lines)) != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0] % 3;
  ++data, --size;
  if (which == 0) ReadFile("txt/Agree.dat", false, data, size);
  if (which == 1) ReadFile("txt/Agree.txt", true, data, size);
  if (which == 2) RoundTrip({data, size});
  return 0;
}
