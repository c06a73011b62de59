#pragma once
// A main form that holds nothing but a control block's fields, installed for
// a scope: what the messages and the game connection need of the shell.
#include "base/service.h"
#include "net/control_fields.h"
#include "seams/shell.h"

namespace testkit {

class ControlForm : public seams::MainForm {
 public:
  explicit ControlForm(net::ControlFields& fields) : fields_(fields) {}
  net::ControlFields* Control() override { return &fields_; }
  bool RoleEntered() override { return fields_.RoleEntered != 0; }
  bool InWorld() override { return fields_.InWorld != 0; }
  uint8_t ControlState() override { return fields_.SceneState; }

 private:
  net::ControlFields& fields_;
};

class ScopedControl {
 public:
  explicit ScopedControl(net::ControlFields& fields) : form_(fields), scope_(form_) {}

 private:
  ControlForm form_;
  base::ScopedService<seams::MainForm> scope_;
};

}  // namespace testkit
