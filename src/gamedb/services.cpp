/*
 * Holds the current message box as a pointer that is never null and not owned, so an installed
 * service must stay alive until it is replaced.
 */
#include "gamedb/services.h"

#include "platform/log.h"

namespace gamedb {
namespace {

class TLoggedMessageBox final : public TMessageBoxService {
 public:
  void ShowMessage(std::string_view Text) override { platform::LogWarning(Text); }
};

TLoggedMessageBox defaultMessageBox;
TMessageBoxService* messageBox = &defaultMessageBox;

}  // namespace

TMessageBoxService& MessageBox() { return *messageBox; }
void SetMessageBox(TMessageBoxService* Service) { messageBox = Service ? Service : &defaultMessageBox; }

}  // namespace gamedb
