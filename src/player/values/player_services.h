#pragma once
// The local player's small services reached by messages: the marriage
// question and wedding lines (45/7, 45/11, 45/15), the sublimation answers
// (23/56, 23/66), the sale money (26/5..7), the collection book (53/9,
// 53/10) and the teleport answers (88/23, 88/24).
namespace net {
class TFConnect;
}

namespace player {

void RegisterServiceMessages(net::TFConnect& connect);

}  // namespace player
