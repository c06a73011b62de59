#pragma once
// The main form's side of the exit window and of the game connection's
// socket events: which login windows are up, hiding them, the exit window
// with its line and buttons (for the socket events and for the server's
// disconnect notice), the way back to the server list and the program's end.
// Installed for the life of the main form's login wiring.
#include <memory>

namespace shell {

class TForm1;

class TExitWiring {
 public:
  explicit TExitWiring(TForm1& form);
  ~TExitWiring();
  TExitWiring(const TExitWiring&) = delete;
  TExitWiring& operator=(const TExitWiring&) = delete;

 private:
  class Connection;
  class Host;

  std::unique_ptr<Connection> connection_;
  std::unique_ptr<Host> host_;
};

}  // namespace shell
