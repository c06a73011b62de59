#pragma once
// The chat's installer: the chat seam over the program's chat windows and
// the receivers of the chat lines the chat owns.
#include <cstdint>
#include <functional>

#include "base/service.h"

namespace net {
class TFConnect;
}
namespace platform {
class FileSystem;
}
namespace widgets {
class TQo_TalkMsgFormPlus;
}

namespace media {
class TFrameSteps;
}

namespace chat {

struct TChatContext {
  std::function<platform::FileSystem*()> Files;
  std::function<widgets::TQo_TalkMsgFormPlus*()> TalkBox;
};

void InstallChatSeams(base::ServiceSet& seams, net::TFConnect& connect, TChatContext context);
// The receivers alone (group 2 lines that the chat owns).
void RegisterChatMessages(net::TFConnect& connect);

// The frame steps and answers this folder does.
void AddChatFrameSteps(media::TFrameSteps& steps);

}  // namespace chat
