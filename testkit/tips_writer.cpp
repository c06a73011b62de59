/*
 * Builds both files in memory as lines of a zero-padded three-digit number, a space, the text and
 * the chosen ending.
 */
#include "testkit/tips_writer.h"

#include <cstdio>

namespace testkit {

std::string TipTopicsFile(const std::vector<TipTopic>& topics, const std::string& ending) {
  std::string text;
  for (const TipTopic& t : topics) {
    char number[8];
    // The remainder keeps the number at three digits: 1005 is written as "005".
    std::snprintf(number, sizeof number, "%03u", static_cast<unsigned>(t.FirstLine % 1000));
    text += std::string(number) + " " + t.Title + ending;
  }
  return text;
}

std::string TipExplanationsFile(const std::vector<std::string>& lines, const std::string& ending) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    char lead[8];
    // Lines count from 1, so index 0 gets "001 ".
    std::snprintf(lead, sizeof lead, "%03u ", static_cast<unsigned>((i + 1) % 1000));
    text += std::string(lead) + lines[i] + ending;
  }
  return text;
}

}  // namespace testkit
