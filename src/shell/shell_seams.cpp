/*
 * Registers the objects through which other code reaches the main form, which must outlive their
 * use.
 */
#include "shell/shell_seams.h"

#include <memory>

#include "seams/shell.h"
#include "seams/shell_login.h"
#include "shell/change_password_form.h"
#include "shell/main_form.h"
#include "widgets/talk_msg_form.h"

namespace shell {

void InstallShellSeams(base::ServiceSet& seams, TForm1& form) {
  seams.Own<seams::MainForm, seams::RoadShell>(std::make_unique<TMainFormSeam>(form));
  // The box is looked up at each call; the cast gives null for another type.
  seams.Own<seams::TChangePasswordLinks>(std::make_unique<TAskBoxLinks>(
      [&form] { return dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(form.Windows().AskBox()); }));
}

}  // namespace shell
