#include "widgets/component.h"

#include <exception>
#include <string>

#include "media/sound/sound_system.h"
#include "platform/system/log.h"
#include "seams/shell.h"
#include "seams/trade.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"

namespace widgets {

void PlayClickSound(std::string_view RelativePath) {
  media::PlaySoundEffect(base::Service<seams::MainForm>().ProgramDir() + std::string(RelativePath));
}

TQo_Component::TQo_Component(TQo_GrBasic* AParent) : TQo_GrBasic(AParent) {
  Name = "TQo_Component";
  // A child made after its window was registered joins the manager too. The
  // kind test is a virtual call: thousands of widgets are made at the start,
  // and a cast that fails walks the parent's whole class tree.
  if (AParent && AParent->IsComponent()) Handler = static_cast<const TQo_Component*>(AParent)->Handler;
}

bool TQo_Component::IsBlockedByModal() const {
  if (!Handler || !Handler->ModalPanel) return false;
  return TopForm() != Handler->ModalPanel;
}

void TQo_Component::SetHandler(TQo_UIHandler* AHandler) {
  Handler = AHandler;
  TQo_GrBasic::SetHandler(AHandler);  // the children
}

TQo_GrBasic* TQo_Component::FocusChild() {
  auto eligible = [](const TQo_GrBasic* child) {
    const auto* component = dynamic_cast<const TQo_Component*>(child);
    return component && component->Visible && component->CanBeDefault;
  };
  if (Children.empty()) return this;
  // A remembered index outside the list is passed over like an unfit child.
  if (DefaultChild >= 0 && DefaultChild < static_cast<int32_t>(Children.size()) &&
      eligible(Children[static_cast<size_t>(DefaultChild)]))
    return Children[static_cast<size_t>(DefaultChild)];
  for (size_t i = 0; i < Children.size(); ++i) {
    if (eligible(Children[i])) {
      DefaultChild = static_cast<int32_t>(i);
      return Children[i];
    }
  }
  return this;
}

void TQo_Component::FramePass(TQo_HInputDevice& Device) {
  if (!Visible) return;
  ComponentPass(Device);
}

void TQo_Component::ComponentPass(TQo_HInputDevice& Device) {
  HitAndFocus(Device, false, !IsBlockedByModal());
  Paint();
  GuardedChildPasses(Device);
}

void TQo_Component::GuardedChildPasses(TQo_HInputDevice& Device) {
  // Index by index: a child's pass may not change this list, but a fault must
  // not leave a stale iterator behind either.
  for (size_t i = Children.size(); i-- > 0;) {
    if (i >= Children.size()) continue;
    try {
      Children[i]->FramePass(Device);
    } catch (const std::exception& fault) {
      const std::string what = Children[i]->Name + ": " + fault.what();
      if (Handler) {
        Handler->ReportFault(*TopForm(), what);
      } else {
        platform::LogError("widget " + what);
      }
    }
  }
}

void TQo_Component::DrawHint() {
  if (base::Service<seams::Trade>().IsStallSpecialItem(*this)) return;
  TQo_GrBasic::DrawHint();
}

void TQo_Component::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_GrBasic::MouseDown(Shift, AX, AY);
  if (!EventsLive()) return;
  if (!IsBlockedByModal()) TopForm()->SetActive(true);
  if (PressSound != 255 && !SoundOnRelease) PlayClickSound(kPressSound);
}

void TQo_Component::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_GrBasic::MouseUp(Shift, AX, AY);
  if (SoundOnRelease) PlayClickSound(kReleaseSound);
}

void TQo_Component::RightMouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_GrBasic::RightMouseDown(Shift, AX, AY);
  if (!EventsLive()) return;
  if (!IsBlockedByModal()) TopForm()->SetActive(true);
  if (RightPressSound && !RightSoundOnRelease) PlayClickSound(kPressSound);
}

void TQo_Component::RightMouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_GrBasic::RightMouseUp(Shift, AX, AY);
  if (RightReleaseSound && RightSoundOnRelease) PlayClickSound(kReleaseSound);
}

}  // namespace widgets
