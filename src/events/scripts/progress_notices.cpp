// 20/42: progress and contest words from the server, shown as floating
// notices, a word rising over the player or his partner, and a sound.
#include <algorithm>
#include <iterator>

#include "actors/persons/follow_npc.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/text_cut.h"
#include "events/event_manage.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/player.h"
#include "player/values/state_records.h"
#include "widgets/boxes/notice_box.h"

namespace events {

namespace {

constexpr int32_t kNoticeMs = 2000;
constexpr int kLevelTextBytes = 28;
constexpr int kPartnerMeritBytes = 25;
constexpr const char* kLevelUpSound = "sound\\wav0153.wav";
// The kinds whose u32 value ends at byte 6.
constexpr uint8_t kValueKinds[] = {1, 5, 7, 8, 9};
// The kind is at byte 2 and the value fills bytes 3 to 6, so the body needs at least 7 bytes.
constexpr std::size_t kValueEnd = 7;

// Converts before joining and cutting, so the byte limits above count Big5 bytes, two for a
// Chinese character, and not UTF-8 bytes.
std::string B(const char* utf8) { return base::Big5Text(utf8); }

// The sign-up (kind 2) and its cancellation (kind 3) by result code.
std::string SignUpText(uint8_t code) {
  switch (code) {
    case 0:
      return B("報名成功");
    case 1:
      return B("隊伍中已有成員報名過比賽, 報名失敗");
    case 2:
      return B("人數不足, 請四人組隊後再前來辦理");
    case 5:
      return B("伺服器忙碌中, 請稍後再試");
    // Codes 3 and 4 have no text of their own here, unlike in CancelText, and give the general
    // failure.
    default:
      return B("報名失敗");
  }
}

std::string CancelText(uint8_t code) {
  switch (code) {
    case 0:
      return B("取消成功");
    case 1:
      return B("隊伍中有成員尚未報名比賽, 取消失敗");
    case 2:
      return B("人數不足, 請四人組隊後再前來辦理");
    case 3:
      return B("與之前報名的成員不同, 無法取消");
    case 4:
      return B("伺服器忙碌中, 請稍後再試");
    default:
      return B("取消失敗");
  }
}

// Only the name and the words are cut; the level is added afterwards, so a long name cannot push
// the number out of the notice.
std::string LevelText(const std::string& name, uint32_t level) {
  return base::CutForWire(name + B(" 等級升到第"), kLevelTextBytes) + std::to_string(level) + B("級");
}

using widgets::Notice;

}  // namespace

// Bytes 0 and 1 are not looked at; the kind at byte 2 decides what follows it. Kinds 2 and 3 carry
// a one-byte result code, kinds 4 and 6 need nothing more, and the kinds in kValueKinds carry a
// number. An unknown kind is ignored.
void TEventManage::ShowProgressNotice(const net::BodyReader& body) {
  const uint8_t kind = body.U8(2);
  // The length is checked before the player is looked up, so a short message throws even when
  // there is no local player.
  if (std::find(std::begin(kValueKinds), std::end(kValueKinds), kind) != std::end(kValueKinds) &&
      body.Size() < kValueEnd)
    throw RangeFault("progress notice of kind " + std::to_string(kind) + " without its value");
  player::TPlayer* me = LocalPlayer();
  if (!me) return;
  switch (kind) {
    case 1:
      Notice(B("經驗值上升 ") + std::to_string(body.U32(3)) + B("點"), kNoticeMs);
      player::StartFloatWord(*me, "ExpUP");
      return;
    case 2:
      // A result code needs just one byte, which is why kinds 2 and 3 are not in kValueKinds.
      return Notice(SignUpText(body.U8(3)), kNoticeMs);
    case 3:
      return Notice(CancelText(body.U8(3)), kNoticeMs);
    case 4:
      return Notice(B("比賽報名已經截止"), kNoticeMs);
    case 5:
      Notice(LevelText(me->Name, body.U32(3)), kNoticeMs);
      player::StartFloatWord(*me, "LevelUP");
      return media::PlaySoundEffect(kLevelUpSound);
    case 6:
      return Notice(B("等級已達上限"), kNoticeMs);
    case 7: {
      // Without an active partner the word has nobody to name.
      actors::TFollowNpc* partner = me->ActivePartner();
      if (!partner) return;
      Notice(LevelText(partner->Name, body.U32(3)), kNoticeMs);
      // The word rises over the partner, while the notice and the sound are the same as for the
      // player's own level.
      player::StartFloatWord(*partner, "LevelUP");
      return media::PlaySoundEffect(kLevelUpSound);
    }
    case 8:
      Notice(B("功勳上升 ") + std::to_string(body.U32(3)) + B("點"), kNoticeMs);
      player::StartFloatWord(*me, "ExploitUP");
      return;
    case 9: {
      actors::TFollowNpc* partner = me->ActivePartner();
      if (!partner) return;
      // As in LevelText, the cut comes before the number is added, so the amount stays whole
      // however long the partner's name is.
      Notice(base::CutForWire(partner->Name + B("功勳上升"), kPartnerMeritBytes) + B(" ") +
                 std::to_string(body.U32(3)) + B("點"),
             kNoticeMs);
      // The notice names the partner, but the word rises over the player.
      player::StartFloatWord(*me, "ExploitUP");
      return;
    }
    default:
      return;
  }
}

void RegisterProgressNotices(net::TFConnect& connect, TEventManage& events) {
  // The receiver keeps a reference to the event manager, so the manager must outlive the
  // registration.
  connect.RegisterReceiver(net::MsgEvent, 42,
                           [&events](const net::BodyReader& body) { events.ShowProgressNotice(body); });
}

}  // namespace events
