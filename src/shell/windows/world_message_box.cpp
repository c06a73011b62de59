/*
 * Keeps the raised boxes in a queue, where only the front one is drawn and given input. TakeInput
 * hands an event to the front form, then FinishIfAnswered removes that form once it has a modal
 * result, which brings the next one up.
 */
#include "shell/windows/world_message_box.h"

#include <utility>

#include "platform/system/log.h"

namespace shell {

void TWorldMessageBox::ShowMessage(std::string_view text) {
  // The empty answer marks a plain message: closing it calls nothing.
  Add(std::make_unique<TMessageForm>(std::string(text), screen_.Width(), screen_.Height()), {});
}

void TWorldMessageBox::AskYesNo(std::string_view text, std::function<void(bool yes)> answer) {
  Add(std::make_unique<TQuestionForm>(std::string(text), screen_.Width(), screen_.Height()), std::move(answer));
}

void TWorldMessageBox::Add(std::unique_ptr<TStartupForm> form, std::function<void(bool yes)> answer) {
  platform::LogInfo("message box: " + form->Caption);
  pending_.push_back({std::move(form), std::move(answer)});
}

bool TWorldMessageBox::TakeInput(const platform::InputEvent& input) {
  if (pending_.empty()) return false;
  using platform::InputKind;
  if (input.Kind == InputKind::FocusGained || input.Kind == InputKind::FocusLost ||
      input.Kind == InputKind::CloseRequest)
    return false;
  // This reference dies once FinishIfAnswered drops the box, so it must not be used after that
  // call.
  TStartupForm& form = *pending_.front().Form;
  if (input.Kind == InputKind::MouseUp && input.Button == platform::MouseButton::Left) form.Click(input.X, input.Y);
  if (input.Kind == InputKind::KeyDown && input.Key == platform::VK_RETURN) form.Act(TFormAction::Accept);
  if (input.Kind == InputKind::KeyDown && input.Key == platform::VK_ESCAPE) form.Act(TFormAction::CloseBox);
  FinishIfAnswered();
  return true;
}

void TWorldMessageBox::FinishIfAnswered() {
  // Deliberately one box per call, so a single key press cannot answer two queued boxes.
  if (pending_.empty() || pending_.front().Form->ModalResult == TModalResult::None) return;
  // Out of the queue before the answer runs: the answer may raise the next box.
  TPending done = std::move(pending_.front());
  pending_.pop_front();
  // Calling an empty std::function would throw, hence the test. Any result other than OK counts as
  // no.
  if (done.Answer) done.Answer(done.Form->ModalResult == TModalResult::OK);
}

void TWorldMessageBox::Draw(platform::Surface& surface) {
  if (!pending_.empty()) pending_.front().Form->Draw(surface);
}

}  // namespace shell
