// The hot-key tips' two text files from untrusted bytes: the input up to its
// first zero byte is the topic file, the rest the explanation file. Every
// topic's lines are lines of the explanation file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hud/info_boxes/tips_form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t cut = std::min(all.find('\0'), all.size());
  const std::string_view topics = all.substr(0, cut);
  const std::string_view explanations = cut < all.size() ? all.substr(cut + 1) : std::string_view();
  const hud::TTips tips = hud::ReadTips(topics, explanations);
  if (tips.FirstLines.size() != tips.Titles.size()) std::abort();
  const auto topicCount = static_cast<int32_t>(tips.FirstLines.size());
  for (int32_t i = -1; i <= topicCount; ++i) {
    const auto lines = hud::TopicLines(tips, i);
    if (lines.size() > tips.Lines.size()) std::abort();
    if ((i < 0 || i == topicCount) && !lines.empty()) std::abort();
  }
  return 0;
}
