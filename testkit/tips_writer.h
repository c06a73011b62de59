#pragma once
// The help window's two text files: topic lines "nnn title" (nnn the topic's
// first explanation line) and explanation lines after a four-byte lead.
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct TipTopic {
  uint16_t FirstLine = 1;
  std::string Title;
};
std::string TipTopicsFile(const std::vector<TipTopic>& topics, const std::string& ending = "\r\n");
std::string TipExplanationsFile(const std::vector<std::string>& lines, const std::string& ending = "\r\n");

}  // namespace testkit
