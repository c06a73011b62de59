#pragma once
// The user's language as a Windows language id, from the POSIX locale
// variables (LC_ALL, then LC_MESSAGES, then LANG).
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

constexpr uint16_t kLangChineseSimplified = 0x0804;   // zh_CN
constexpr uint16_t kLangChineseSingapore = 0x1004;    // zh_SG
constexpr uint16_t kLangChineseTraditional = 0x0404;  // zh_TW
constexpr uint16_t kLangChineseHongKong = 0x0C04;     // zh_HK
constexpr uint16_t kLangEnglishUS = 0x0409;           // everything else

uint16_t SystemLanguageId();
// The id of one locale name ("zh_TW.UTF-8", "zh-hk", "C").
uint16_t LanguageIdOfLocale(std::string_view locale);
// Replaces what the environment says (tests, the command line); nullopt removes it.
void SetSystemLanguageOverride(std::optional<uint16_t> id);

}  // namespace platform
