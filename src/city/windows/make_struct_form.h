#pragma once
// The structure tree window: an empty folding tree of structures with its
// scroll bar and close buttons, created hidden once; nothing shows it or
// fills its tree.
#include <cstdint>
#include <memory>

#include "widgets/windows/form.h"
#include "world/set_scene_element.h"

namespace widgets {
class TWy_TreeList;
class TQo_ScrollButton;
}  // namespace widgets

namespace city {

class TMakeStructForm : public widgets::TQo_Form {
 public:
  TMakeStructForm();
  ~TMakeStructForm() override;
  void Show() override;
  void Hide() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }
  std::unique_ptr<world::TSetSceElement> Element;
  int32_t MinutePicture = -1;
  widgets::TWy_TreeList* TreeList = nullptr;
  widgets::TQo_ScrollButton* Scroll = nullptr;
};

TMakeStructForm* MakeStructForm();

}  // namespace city
