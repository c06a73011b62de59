#pragma once
// World notices and announcements (TWHumManage's notice handlers): codes and
// lists from the server turned into fixed texts, printed as system lines in
// the chat window or shown in the floating notice box.
#include <cstdint>

#include "net/messages/road/road_records.h"

namespace net {
class TFConnect;
}

namespace actors {

// 37/3 and 37/5 decoded; `speakerId` is the local player's id, the speaker of
// the team-place lines.
void RevArenaNotice(uint8_t code);
void RevTeamPlaces(const net::ArenaRanks& places, uint32_t speakerId);

// Group 37, and 23/57, 25/31, 25/32, 61/10, 69/1, 69/2 and 69/3.
void RegisterWorldNotices(net::TFConnect& connect);

}  // namespace actors
