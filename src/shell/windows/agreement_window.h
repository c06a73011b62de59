#pragma once
// The usage agreement inside the game: a skinned window with the agreement
// text from "txt\Agree1.dat" (or ".txt"), a scroll bar, a close box and a
// close button. Created hidden by the window set-up; shown and hidden by
// toggling its visibility.
#include <cstdint>
#include <string>

#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace platform {
class FileSystem;
}

namespace shell {

struct TWindowEntry;
struct TMakerContext;

class Twv_Agree : public widgets::TQo_Form {
 public:
  explicit Twv_Agree(const platform::FileSystem& files);
  // Leaves AgreeWindow when it is this one.
  ~Twv_Agree() override;

  // Hides the window.
  void Close();

  // The panel is the body's frame, so it is made first and drawn beneath.
  widgets::TQo_panel* Panel = nullptr;
  // Read-only memos in plain text; the body wraps the agreement's lines.
  widgets::TQo_Memo* Title = nullptr;
  widgets::TQo_Memo* Body = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton* CloseBox = nullptr;
  widgets::TQo_Button* CloseButton = nullptr;
};

Twv_Agree* AgreeWindow();
void SetAgreeWindow(Twv_Agree* window);
widgets::TQo_GrBasic* MakeAgreeWindow(const TWindowEntry& entry, const TMakerContext& context);

}  // namespace shell
