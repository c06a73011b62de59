#pragma once
// The usage agreement inside the game: a skinned window with the agreement
// text from "txt\Agree1.dat" (or ".txt"), a scroll bar, a close box and a
// close button. Created hidden by the window set-up; shown and hidden by
// toggling its visibility.
#include <cstdint>
#include <string>

#include "widgets/button.h"
#include "widgets/form.h"
#include "widgets/panel.h"
#include "widgets/scroll_button.h"
#include "widgets/select_text.h"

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
  // One line of the agreement, wrapped to the body's width without cutting a
  // double-byte character.
  void AddBodyLine(const std::string& line);

  // The panel is the body's frame, so it is made first and drawn beneath.
  widgets::TQo_panel* Panel = nullptr;
  // Read-only text boxes: one row each of plain text.
  widgets::TQo_SelectText* Title = nullptr;
  widgets::TQo_SelectText* Body = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;
  widgets::TQo_FixedButton* CloseBox = nullptr;
  widgets::TQo_Button* CloseButton = nullptr;
};

Twv_Agree* AgreeWindow();
void SetAgreeWindow(Twv_Agree* window);
widgets::TQo_GrBasic* MakeAgreeWindow(const TWindowEntry& entry, const TMakerContext& context);

}  // namespace shell
