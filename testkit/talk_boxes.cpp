/*
 * Six real boxes log the texts they are given and stamp them from one file-wide counter, which
 * lets Last compare boxes that know nothing of each other.
 */
#include "testkit/talk_boxes.h"

#include "widgets/lists/select_text.h"

namespace testkit {
namespace {

uint64_t shown = 0;

}  // namespace

void TalkBoxes::Box::ShowText(const std::string& Text, int32_t TimeMs, uint8_t AModal, uint8_t Indent) {
  Shown.push_back(Text);
  // Counted up before use, so the first text gets 1 and 0 stays the mark of a box that was given
  // none.
  ShownAt = ++shown;
  widgets::TQo_TalkMsgFormPlus::ShowText(Text, TimeMs, AModal, Indent);
}

std::string TalkBoxes::Box::Choices() const {
  std::string lines;
  if (ChoiceMode && ChoiceList)
    for (const std::string& item : ChoiceList->Items) lines += item + "\r";
  return lines;
}

void TalkBoxes::Box::Close() {
  if (OnCloseClick) {
    CloseClick();
  } else {
    CloseText();
  }
}

TalkBoxes::TalkBoxes()
    : service_({[this] { return &Ask; }, [this] { return &Talk; }, [this] { return &Adventure; },
                [this] { return &Story; }, [this] { return &Maid; }, [this] { return &StoryChoice; }}),
      previous_(widgets::SetTalkBoxes(&service_)) {}

TalkBoxes::~TalkBoxes() { widgets::SetTalkBoxes(previous_); }

TalkBoxes::Box& TalkBoxes::Last() {
  Box* last = &Ask;
  // Ask wins while all stamps are 0, and Clear leaves the stamps alone, so Last still finds the
  // latest box after it.
  for (Box* box : {&Talk, &Adventure, &Story, &Maid, &StoryChoice})
    if (box->ShownAt > last->ShownAt) last = box;
  return *last;
}

size_t TalkBoxes::Count() const {
  return Ask.Shown.size() + Talk.Shown.size() + Adventure.Shown.size() + Story.Shown.size() + Maid.Shown.size() +
         StoryChoice.Shown.size();
}

void TalkBoxes::Clear() {
  for (Box* box : {&Ask, &Talk, &Adventure, &Story, &Maid, &StoryChoice}) box->Shown.clear();
}

}  // namespace testkit
