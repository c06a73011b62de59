#pragma once
// The messages of the road from connecting into the world: the greeting,
// login and role selection, role creation and profiles, scene entry, walking,
// teleports and scene changes, and the small groups that come with them. The
// shell and the player handle what the server sends on this road.
namespace net {

class TFConnect;

// Registers the body builders of those messages with the protocol object and
// gives it the walk memory of its walk reports; the app calls it once at
// start-up. Group 56 is received and ignored here.
void RegisterRoadMessages(TFConnect& connect);

}  // namespace net
