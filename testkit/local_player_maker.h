#pragma once
// One real local player for the tests that need one: the player subsystem's
// maker and seams installed on an actor manager as the program installs them,
// the manager being the program's (actors::HumManage()) while the helper
// lives. A test sets the values its case needs on Player().
#include <memory>

#include "actors/hum_manage.h"
#include "base/service.h"
#include "player/local_player_seam.h"
#include "player/player.h"

namespace platform {
class FileSystem;
}

namespace testkit {

class LocalPlayerMaker {
 public:
  // On the manager already installed, or on a manager of its own.
  explicit LocalPlayerMaker(platform::FileSystem* files = nullptr) {
    if (!actors::HumManage()) own_ = std::make_unique<actors::THumManage>([] { return nullptr; });
    Install(own_ ? *own_ : *actors::HumManage(), files);
  }
  // On the test's own manager.
  explicit LocalPlayerMaker(actors::THumManage& manager, platform::FileSystem* files = nullptr) {
    Install(manager, files);
  }
  ~LocalPlayerMaker() {
    seams_.reset();
    actors::SetHumManage(previous_);
  }
  LocalPlayerMaker(const LocalPlayerMaker&) = delete;
  LocalPlayerMaker& operator=(const LocalPlayerMaker&) = delete;

  player::TPlayer& Player() { return player::LocalPlayerOf(*manager_); }
  actors::THumManage& Manager() { return *manager_; }

 private:
  void Install(actors::THumManage& manager, platform::FileSystem* files) {
    manager_ = &manager;
    previous_ = actors::HumManage();
    actors::SetHumManage(manager_);
    seams_ = std::make_unique<base::ServiceSet>();
    player::InstallPlayerSeams(*seams_, manager, files);
  }

  std::unique_ptr<actors::THumManage> own_;
  actors::THumManage* manager_ = nullptr;
  actors::THumManage* previous_ = nullptr;
  std::unique_ptr<base::ServiceSet> seams_;
};

}  // namespace testkit
