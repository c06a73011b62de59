#pragma once
// Who makes the persons the actor manager holds: the local player and the
// players of the table are the player subsystem's classes, which the actors
// do not know; that subsystem installs its maker at start-up.
#include <cstdint>
#include <memory>

namespace media {
class TQo_CachePicDB;
}

namespace actors {

class THuman;

class TPersonMaker {
 public:
  virtual ~TPersonMaker() = default;
  // The local player (TPlayer with pick key 0).
  virtual std::unique_ptr<THuman> MakeLocal(media::TQo_CachePicDB* pictures) = 0;
  // Another player for a table slot 1..1500 (TPlayers).
  virtual std::unique_ptr<THuman> MakePlayer(int32_t slot, media::TQo_CachePicDB* pictures) = 0;
  // A table player the manager lets go of; the maker may keep it for the
  // slot's next player. By default it is freed.
  virtual void Recycle(int32_t /*slot*/, std::unique_ptr<THuman> /*person*/) {}
};

}  // namespace actors
