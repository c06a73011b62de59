/*
 * Maps a locale name to a language id; an override, when set, wins over the environment.
 */
#include "platform/system/locale.h"

#include <atomic>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// 0 means no override: no Windows language id is 0.
std::atomic<uint16_t> g_override{0};

}  // namespace

uint16_t LanguageIdOfLocale(std::string_view locale) {
  // Drops the encoding and modifier, so "zh-TW.UTF-8" is compared as "zh_tw".
  std::string name(locale.substr(0, locale.find_first_of(".@")));
  for (char& c : name) {
    if (c == '-') c = '_';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (name == "zh_cn") return kLangChineseSimplified;
  if (name == "zh_sg") return kLangChineseSingapore;
  if (name == "zh_tw") return kLangChineseTraditional;
  if (name == "zh_hk") return kLangChineseHongKong;
  return kLangEnglishUS;
}

uint16_t SystemLanguageId() {
  if (uint16_t id = g_override.load()) return id;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // An empty variable counts as unset. The first non-empty one decides alone: LC_ALL=C gives
    // English even if LANG is zh_CN.
    if (value && *value) return LanguageIdOfLocale(value);
  }
  return kLangEnglishUS;
}

void SetSystemLanguageOverride(std::optional<uint16_t> id) { g_override.store(id.value_or(0)); }

}  // namespace platform
