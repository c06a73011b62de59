#pragma once
// The main form's side of the login road's seams: what the server list, the
// account windows, the role selection and creation, the road messages and the
// window set-up ask of the main form and of each other, and what the scene
// entry asks of the main form. Installed in two steps: the set-up's, the
// messages' and the scene entry's seams before the windows are made, the
// windows' links once they exist; everything is taken out again before the
// windows are freed.
#include <cstdint>
#include <memory>
#include <string>

#include "net/messages/road/road_records.h"
#include "seams/widgets.h"
#include "shell/login/server_select_form.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_create_form.h"
#include "shell/roles/role_select_form.h"
#include "shell/startup/window_setup.h"

namespace shell {

class TExitWiring;
class TForm1;
class TLoginWindowsLink;

class TLoginWiring {
 public:
  explicit TLoginWiring(TForm1& form);
  ~TLoginWiring();
  TLoginWiring(const TLoginWiring&) = delete;
  TLoginWiring& operator=(const TLoginWiring&) = delete;

  // Once the window set-up has made the windows: chains the login-window
  // seam (account windows, then role selection, then creation, one way) and
  // installs the hosts. A window the set-up did not make
  // leaves its link out.
  void BindWindows(const TGameWindows& windows);

  // The main form's record of the connect answer.
  net::LoginGate Gate;
  uint8_t WelcomeMark = 0;

 private:
  class SetUp;
  class LoginHost;
  class ServerHost;
  class RoleHost;
  class CreateHost;
  class NetNotices;

  static void ForgetWindows(const TGameWindows& windows);

  TForm1& form_;
  const TGameWindows* windows_ = nullptr;
  std::unique_ptr<SetUp> setUp_;
  std::unique_ptr<LoginHost> loginHost_;
  std::unique_ptr<ServerHost> serverHost_;
  std::unique_ptr<RoleHost> roleHost_;
  std::unique_ptr<CreateHost> createHost_;
  shell::LoginWindows tail_;
  std::unique_ptr<TCreationWindowsBinding> creation_;
  std::unique_ptr<TRoleSelectionBinding> selection_;
  std::unique_ptr<TLoginWindowsLink> link_;
  // The head of the chain, installed as the login-window seam.
  shell::LoginWindows* chain_ = nullptr;
  std::unique_ptr<shell::AccountWindows> accounts_;
  std::unique_ptr<TExitWiring> exits_;
};

}  // namespace shell
