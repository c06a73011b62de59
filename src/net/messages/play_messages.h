#pragma once
// The messages of play: chat, player state and attributes, fights, the
// server question, friends, marks, the prize claim, the cross-server move,
// and the two map-object messages the game tables answer.
namespace net {

class TFConnect;

// Registers their body builders and the dispatcher's own handlers; the app
// calls it once at start-up, after RegisterRoadMessages.
void RegisterPlayMessages(TFConnect& connect);

}  // namespace net
