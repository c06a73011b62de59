#pragma once
// The community's installer: the friends, player menu and item-window seams
// over the community windows, and the receivers of the lines it owns.
#include <memory>

#include "base/service.h"

namespace net {
class TFConnect;
}
namespace seams {
class CommunityWindow;
}

namespace media {
class TFrameSteps;
}

namespace community {

void InstallCommunitySeams(base::ServiceSet& seams, net::TFConnect& connect);
// The receivers alone.
void RegisterFriendMessages(net::TFConnect& connect);
void RegisterCommunityMessages(net::TFConnect& connect);
std::unique_ptr<seams::CommunityWindow> MakeEmotionWindowSeams();

// The frame steps and answers this folder does.
void AddCommunityFrameSteps(media::TFrameSteps& steps);

}  // namespace community
