/*
 * Produces the contents of several small client files as strings or byte vectors. The functions
 * are independent of each other, except that HtmlPage passes its title and paragraph text through
 * HtmlEscaped. Nothing touches the disk, so the caller decides where the result goes.
 */
#include "testkit/client_files_writer.h"

#include <algorithm>
#include <cstdio>

#include "testkit/little_endian.h"

namespace testkit {

std::vector<uint8_t> AgreementDat(const std::vector<std::string>& lines) {
  std::vector<uint8_t> file;
  for (const std::string& line : lines) {
    // The length must fit its byte, and it is stored plain; just the characters are XORed. "A"
    // becomes 0x01, 0x1B.
    const size_t n = std::min<size_t>(line.size(), 255);
    file.push_back(static_cast<uint8_t>(n));
    for (size_t i = 0; i < n; ++i) file.push_back(static_cast<uint8_t>(line[i]) ^ 0x5A);
  }
  return file;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string SkillSoundLine(std::string_view skill, std::string_view wave, std::string_view value,
                           std::string_view byte) {
  char line[80];
  // The widths are minimums that pad short texts, so a skill longer than 5 characters pushes every
  // later column to the right. The precisions bound each read, because a string_view need not end
  // in a zero byte.
  std::snprintf(line, sizeof line, "%5.*s %-7.*s %5.*s %3.*s", int(skill.size()), skill.data(), int(wave.size()),
                wave.data(), int(value.size()), value.data(), int(byte.size()), byte.data());
  return line;
}

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string HtmlPage(const HtmlPageParts& parts) {
  std::string page = "<html><head>";
  if (!parts.Title.empty()) page += "<title>" + HtmlEscaped(parts.Title) + "</title>";
  // Style, script and comment go in unescaped, unlike the title and the paragraphs, so their text
  // must not contain its own closing mark.
  if (!parts.Style.empty()) page += "<style>" + parts.Style + "</style>";
  if (!parts.Script.empty()) page += "<script>" + parts.Script + "</script>";
  page += "</head>\r\n<body>\r\n";
  if (!parts.Comment.empty()) page += "<!--" + parts.Comment + "-->\r\n";
  for (const std::vector<std::string>& paragraph : parts.Paragraphs) {
    page += "<p>";
    for (size_t i = 0; i < paragraph.size(); ++i) page += (i ? "<br>\r\n" : "") + HtmlEscaped(paragraph[i]);
    page += "</p>\r\n";
  }
  return page + "</body></html>\r\n";
}

std::vector<uint8_t> EmblemCache(const std::vector<EmblemCacheRecord>& records, std::size_t cutLast) {
  std::vector<uint8_t> file;
  for (const EmblemCacheRecord& r : records) {
    PutLe32(file, r.OrgId);
    file.insert(file.end(), r.Emblem.begin(), r.Emblem.end());
    file.push_back(r.Version);
    file.insert(file.end(), 3, 0);
  }
  // A record is 4 + 288 + 1 + 3 = 296 bytes. The cut stops there, so earlier records stay whole:
  // two records with a cut of 10 leave 582 bytes, and a cut of 1000 leaves 296.
  if (!records.empty()) file.resize(file.size() - std::min<std::size_t>(cutLast, 296));
  return file;
}

}  // namespace testkit
