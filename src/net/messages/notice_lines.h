#pragma once
// What the dispatcher shows itself for the lines it handles inline: a fixed
// notice, a modal one, a system chat line.
#include <optional>
#include <string>

#include "net/messages/plain_bodies.h"

namespace net {

// Nothing for nullopt.
void ShowNotice(const std::optional<TimedNotice>& notice);
void ShowModalNotice(const std::optional<TimedNotice>& notice);
// A chat line of speaker 0, channel kind 0, colour 255.
void SystemChatLine(const std::string& big5);

}  // namespace net
