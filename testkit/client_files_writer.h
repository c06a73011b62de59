#pragma once
// Small files of the client's folders, written for tests and the fuzz corpus:
// the agreement file, text files of CR LF lines (the login setting, the music
// list, the skills' sound list, the server list), the announcement page and
// the emblem cache.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// "txt\Agree.dat": each line a length byte, then its bytes XORed with 0x5A.
// Lines longer than 255 bytes are cut.
std::vector<uint8_t> AgreementDat(const std::vector<std::string>& lines);

// Every line followed by CR LF.
std::string CrLfLines(const std::vector<std::string>& lines);

// A line of "Data\FixSkillSound.txt" by its columns: the skill in 1..5, the
// wave file's name in 7..13 (its sound number in 8..11), the value in 15..19
// and the byte in 21..23.
std::string SkillSoundLine(std::string_view skill, std::string_view wave, std::string_view value,
                           std::string_view byte);

// An HTML page of paragraphs, each of lines: a paragraph is one <p>, its
// lines apart by <br>, the text escaped. Head, script, style and comment are
// written only when asked for, so a page can be given what a reader must not
// show.
struct HtmlPageParts {
  std::vector<std::vector<std::string>> Paragraphs;
  std::string Title, Script, Style, Comment;
};
std::string HtmlPage(const HtmlPageParts& parts);
// '&', '<', '>' and '"' as entities.
std::string HtmlEscaped(std::string_view text);

// "user\Server<n>\AllOrgEnsign.dat": 296 bytes a record.
struct EmblemCacheRecord {
  uint32_t OrgId = 0;
  std::array<uint8_t, 288> Emblem{};
  uint8_t Version = 0;
};
// `cutLast` bytes come off the end of the last record (a short last record).
std::vector<uint8_t> EmblemCache(const std::vector<EmblemCacheRecord>& records, std::size_t cutLast = 0);

}  // namespace testkit
