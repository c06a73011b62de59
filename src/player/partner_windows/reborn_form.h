#pragma once
// Partner revival at the priest (TWy_RebornForm): the server drives the
// conversation with group 66; the object keeps its lists, asks through the
// dialogue boxes with the priest beside the text, checks the stars or the
// prayer item in the bag and answers. It draws nothing of its own and is
// shown while a conversation runs, so that the event script waits for it;
// every ending releases the script.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "seams/actors_people.h"
#include "widgets/windows/form.h"

namespace media {
class TMLight;
}
namespace net {
class BodyReader;
class TFConnect;
}  // namespace net

namespace player {

class TWy_MiniPetInfo;

inline constexpr int32_t kRevivalEntries = 50, kPrayerEntries = 10;
inline constexpr uint16_t kPriestNpcId = 13022;
inline constexpr uint16_t kStarItemId = 30025, kPrayerItemId = 34203;
inline constexpr uint16_t kPrayerScene = 10146, kReviveStoryScene = 10091;
// The pause before a box asks again, so that the box that answered has closed.
inline constexpr uint32_t kRevivalPauseMs = 50;

// Stars a revival costs by the GrowKey of the partner's NPC record; 0: none.
uint8_t RebornStarPrice(uint8_t growKey);

class TWy_RebornForm : public widgets::TQo_FixedForm {
 public:
  struct TEntry {
    uint16_t NpcId = 0;     // 0: empty
    uint32_t X = 0, Y = 0;  // HP and SP
    uint8_t A = 0, B = 0;   // level, and a value kept as sent
    bool operator==(const TEntry&) const = default;
  };
  enum TPrayerState : uint8_t { kIdle = 0, kPraying = 2, kPrayed = 3 };

  TWy_RebornForm();
  ~TWy_RebornForm() override;

  // Hiding lets the waiting event script go on.
  void Hide() override;
  // Nothing of its own; the covered windows hide.
  void Paint() override;
  // The pause of a box asking again runs out here.
  void FramePass(widgets::TQo_HInputDevice& device) override;

  // ---- received (the body starts at the group byte)
  void RevPartnerList(const net::BodyReader& body);  // 66/11
  void RevPartnerGone(const net::BodyReader& body);  // 66/13
  void RevPartnerIds(const net::BodyReader& body);   // 66/14
  void RevAskPartner();                              // 66/15
  void RevPrayerText();                              // 66/16
  void RevPrayerList(const net::BodyReader& body);   // 66/21
  void RevAskPrayer();                               // 66/22
  void RevConfirmRevive();                           // 66/23

  // ---- the answers of the boxes
  void ChoosePartner(int32_t line);
  void AnswerStarPrice(int32_t choice);
  void ChoosePrayerPartner(int32_t line);
  void AnswerRevive(int32_t choice);
  void EndScene();
  // Every path ends here: the waiting flags cleared, the object hidden.
  void Close();
  // Every scene draw: in the prayer scene, while praying, the effect plays
  // over the priest (map NPC 1); when it has played 66/23 goes.
  void PrayerTick();

  std::array<TEntry, kRevivalEntries + 1> PartnerList{};  // 1..50
  std::array<TEntry, kPrayerEntries + 1> PrayerList{};    // 1..10
  uint8_t ChosenLine = 0;
  uint16_t ChosenPartnerId = 0;
  uint8_t PrayerState = kIdle;
  uint16_t PrayerPartnerId = 0;
  uint8_t PrayerLine = 0;
  std::unique_ptr<media::TMLight> PrayerEffect;
  // The priest beside every text.
  seams::TTalkPerson SpeakerFigure;
  // Small partner panels for the carried rows 0..10, made with the object
  // and kept hidden: it draws nothing of its own.
  std::array<TWy_MiniPetInfo*, 11> PartnerPanels{};

 private:
  void FillSpeaker();
  // The entries behind the lines of the last question asked.
  std::vector<uint8_t> choiceEntries_;
  // A step waiting for the pause; run once by the frame pass.
  std::function<void()> pending_;
  uint32_t pendingSince_ = 0;
  void After(std::function<void()> step);
};

// The program's one revival object; none before the windows are made.
TWy_RebornForm* RebornForm();

// 66/11..16 and 66/21..23 to the revival object.
void RegisterRevivalMessages(net::TFConnect& connect);

}  // namespace player
