#pragma once
// The widget framework's two talk boxes, as the scene entry resets them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/service.h"

namespace seams {

class TalkBoxes {
 public:
  static constexpr std::string_view kOwner = "widgets";
  virtual ~TalkBoxes() = default;
  virtual void ResetTalkBoxes() {}
  // TQo_TalkMsgFormPlus.Ask: the yes/no question with its two answers.
  virtual void Ask(const std::string& /*big5*/, std::function<void()> /*onOk*/, std::function<void()> /*onCancel*/) {}
  // The adventure message window's notice slot (TAvgMsgForm).
  virtual void ShowAdventureNotice(const std::string& /*big5*/, int32_t /*milliseconds*/) {}
  // TQo_TalkMsgFormPlus.AskTimed with the NPC as the speaker (modes 0, 0):
  // not modal; after the time the box closes and onHide runs unless a button ran.
  virtual void AskTimed(const std::string& /*big5*/, int32_t /*milliseconds*/, uint16_t /*speakerNpcId*/,
                        std::function<void()> /*onOk*/, std::function<void()> /*onCancel*/,
                        std::function<void()> /*onHide*/) {}
};

using WidgetsTalkBoxSeams = base::ServiceList<TalkBoxes>;

}  // namespace seams
