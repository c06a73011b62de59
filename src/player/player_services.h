#pragma once
// The player's service seams (seams/player_services.h) and the windows of the
// partner services made by the window set-up.
#include <functional>
#include <string_view>

#include "base/service.h"

namespace widgets {
class TQo_GrBasic;
}
namespace net {
class TFConnect;
}

namespace player {

// The windows by their class name, as the window set-up made them; none for
// a class it did not make.
using TWindowByClass = std::function<widgets::TQo_GrBasic*(std::string_view className)>;
void InstallPlayerServiceSeams(base::ServiceSet& seams, TWindowByClass windows);

// The handlers of the partner course, revival and rebirth windows.
void RegisterPartnerServiceMessages(net::TFConnect& connect);

}  // namespace player
