#pragma once
// Character-set conversion at the edges of the program (typed text, the
// system's own texts written in UTF-8, logs). Inside, every text is Big5 bytes.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// nullopt when a character has no Big5 (or GB2312) form or the input is malformed.
std::optional<std::string> Utf8ToBig5(std::string_view utf8);
std::optional<std::string> Utf8ToGb2312(std::string_view utf8);
// Undecodable bytes become U+FFFD; never fails.
std::string Big5ToUtf8(std::string_view big5);
std::string Gb2312ToUtf8(std::string_view gb);

}  // namespace platform

namespace platform {

// Typed or pasted text as the system hands it on: GB2312 under a
// simplified-Chinese system locale (the edit boxes convert it to Big5 there),
// Big5 otherwise. nullopt when a character has no form in that code.
std::optional<std::string> TypedTextFromUtf8(std::string_view utf8);

}  // namespace platform
