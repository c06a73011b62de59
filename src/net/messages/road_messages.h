#pragma once
// The messages of the road from connecting into the world: the greeting and
// disconnect notices, login and role selection, role creation and profiles,
// scene entry, walking, teleports and scene changes, and the small groups
// that come with them.
#include <string_view>

namespace net {

class TFConnect;

// Registers every body builder and receive handler of those messages with the
// protocol object; the app calls it once at start-up. The handlers share the
// walk memory they keep for as long as they are registered.
void RegisterRoadMessages(TFConnect& connect);

// Whether an outgoing body carries a password (the logins 63/1 and 63/4, the
// test-account password 63/101, the role creations 9/1 and 9/3). Such bodies
// must never be logged, captured by a developer aid or written anywhere.
bool BodyCarriesPassword(std::string_view body);

}  // namespace net
