#include "base/big5_text.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <unordered_map>

#include "platform/system/text_codec.h"

namespace base {
namespace {

// Not noexcept, so that the map keeps each text's hash.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Source texts only, so a few thousand at most; the bound keeps a caller
// that passes made-up text from growing it.
constexpr std::size_t kKeptTexts = 4096;

}  // namespace

std::string Big5Text(std::string_view utf8) {
  // The windows made at the start convert the same captions and hints again
  // and again (half of them are repeats); a conversion costs an iconv pass.
  thread_local std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> kept = [] {
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> texts;
    texts.reserve(1024);  // the start's texts without a rehash
    return texts;
  }();
  if (const auto it = kept.find(utf8); it != kept.end()) return it->second;
  std::optional<std::string> big5 = platform::Utf8ToBig5(utf8);
  if (!big5) throw std::logic_error("text has a character without a Big5 form: \"" + std::string(utf8) + "\"");
  if (kept.size() < kKeptTexts) kept.emplace(std::string(utf8), *big5);
  return *std::move(big5);
}

}  // namespace base
