#include "hud/system_settings.h"

#include "base/semantics.h"
#include "base/user_settings.h"

namespace hud {

namespace {

constexpr const char* kSection = "System";
constexpr const char* kKey = "AutoReConnect";

}  // namespace

bool SaveAutoReconnect(platform::FileSystem& files, uint32_t playerId, bool on) {
  if (playerId == 0) return false;
  base::TUserSettings settings;
  settings.Load(files, playerId);
  settings.SetValue(kSection, kKey, on ? "1" : "0");
  return settings.Save(files, playerId);
}

std::optional<bool> ReadAutoReconnect(const platform::FileSystem& files, uint32_t playerId) {
  base::TUserSettings settings;
  if (playerId == 0 || !settings.Load(files, playerId)) return std::nullopt;
  const std::optional<std::string> value = settings.Value(kSection, kKey);
  if (!value || value->empty()) return std::nullopt;
  return base::StrToIntDef(*value, 0) > 0;
}

}  // namespace hud
