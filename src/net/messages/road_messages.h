#pragma once
// The messages of the road from connecting into the world: the greeting and
// disconnect notices, login and role selection, role creation and profiles,
// scene entry, walking, teleports and scene changes, and the small groups
// that come with them.
namespace net {

class TFConnect;

// Registers every body builder and receive handler of those messages with the
// protocol object; the app calls it once at start-up. The handlers share the
// walk memory they keep for as long as they are registered.
void RegisterRoadMessages(TFConnect& connect);

}  // namespace net
