// The announcement page from untrusted bytes. The first byte picks a raw page
// read as Big5 or as GB2312, whose lines must hold whole characters, no line
// end, and no blank line first, last or twice in a row (the spaces of a <pre>
// are kept, so a line may begin with one); or a round trip: paragraphs of words from the input, written by the
// test kit with a title, a style, a script and a comment, must come back as
// their lines alone, a blank line between paragraphs.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "big5_kept.h"
#include "fuzz_input.h"
#include "shell/web/page_text.h"
#include "testkit/client_files_writer.h"

namespace {

void Raw(std::string_view page, shell::TPageCode code) {
  const std::vector<std::string> lines = shell::PageText(page, code);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) {
      if (i == 0 || i + 1 == lines.size() || lines[i - 1].empty()) std::abort();
      continue;
    }
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
    if (!fuzz::KeptBig5(line, line.size())) std::abort();
  }
}

// A word of printable ASCII (markup characters too: the writer escapes them)
// and Big5 characters whose code round-trips.
std::string Word(fuzz::Input& in) {
  std::string word;
  for (uint8_t n = 1 + in.Byte() % 6; n > 0; --n) {
    const uint8_t c = in.Byte();
    if (c >= 0xA4 && c <= 0xC5) {
      const uint8_t trail = in.Byte() % (0x3F + 0x5E);
      word += static_cast<char>(c);
      word += static_cast<char>(trail < 0x3F ? 0x40 + trail : 0xA1 + trail - 0x3F);
    } else {
      word += static_cast<char>(0x21 + c % 0x5E);
    }
  }
  return word;
}

std::string Letters(fuzz::Input& in) {
  std::string text;
  for (uint8_t n = in.Byte() % 8; n > 0; --n) text += static_cast<char>('a' + in.Byte() % 26);
  return text;
}

void RoundTrip(fuzz::Input in) {
  testkit::HtmlPageParts parts;
  parts.Title = Letters(in);
  parts.Style = "p { " + Letters(in) + " }";
  parts.Script = "document.write('<p>" + Letters(in) + "</p>');";
  parts.Comment = " <p>" + Letters(in) + "</p> ";
  std::vector<std::string> expected;
  for (uint8_t p = in.Byte() % 5; p > 0; --p) {
    std::vector<std::string>& paragraph = parts.Paragraphs.emplace_back(1 + in.Byte() % 3);
    for (std::string& line : paragraph) {
      line = Word(in);
      for (uint8_t w = in.Byte() % 4; w > 0; --w) line += " " + Word(in);
    }
    if (!expected.empty()) expected.emplace_back();
    expected.insert(expected.end(), paragraph.begin(), paragraph.end());
  }
  if (shell::PageText(testkit::HtmlPage(parts)) != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t which = data[0] % 3;
  const std::string_view page(reinterpret_cast<const char*>(data + 1), size - 1);
  if (which == 0) Raw(page, shell::TPageCode::Big5);
  if (which == 1) Raw(page, shell::TPageCode::Gb2312);
  if (which == 2) RoundTrip({data + 1, size - 1});
  return 0;
}
