/*
 * Turns world messages from the server into Chinese system lines and notice boxes. Most bodies
 * carry a single code byte at offset 2, which ShowCode looks up in one of the constant tables; the
 * others carry names or team numbers from which a handler builds its line. Text is converted to
 * Big5 before Show hands it to the chat window or the notice box. RegisterWorldNotices binds the
 * handlers to the connection and has to run before messages can reach them. The handlers keep
 * nothing between messages, so each one depends only on its body and on the services and player
 * data it looks up.
 */
#include "actors/messages/world_notices.h"

#include <string>
#include <string_view>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/messages/actor_messages.h"
#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/road/small_group_messages.h"
#include "net/protocol.h"
#include "seams/chat.h"
#include "seams/events.h"
#include "seams/player_values.h"
#include "widgets/boxes/notice_box.h"

namespace actors {
namespace {

constexpr int kSystemColour = 255;
// Chat notices are added with 0 and Plain ones with 10; the colour is the same for both.
constexpr int kSystemChannel = 0, kPlainChannel = 10;

enum class TForm : uint8_t { Chat, Plain, Notice };

// Utf8 points at a string literal, so a row owns no text. Chat and Plain rows leave Ms out because
// Show passes it on for Notice only.
struct TNotice {
  uint8_t Code;
  TForm Form;
  const char* Utf8;
  int32_t Ms = 0;  // notices only; 0 keeps the box's own life time
};

// Expects text that is already Big5. Chat and Plain lines go out with speaker 0.
void Show(TForm form, const std::string& big5, int32_t ms) {
  if (form == TForm::Notice)
    widgets::NoticeBoxes().ShowText(big5, ms);
  else
    base::Service<seams::Chat>().AddTalkLine(0, big5, form == TForm::Chat ? kSystemChannel : kPlainChannel,
                                             kSystemColour);
}

// Codes not in the table print nothing.
template <std::size_t N>
void ShowCode(const TNotice (&table)[N], uint8_t code) {
  // The first row with the code wins, so a duplicate further down would never show. Only the
  // matching text is converted.
  for (const TNotice& n : table)
    if (n.Code == code) return Show(n.Form, base::Big5Text(n.Utf8), n.Ms);
}

constexpr TForm C = TForm::Chat, P = TForm::Plain, N = TForm::Notice;

// The numbering has gaps: 13, 14, 19 and 20 have no row, so these codes print nothing. Adjacent
// literals in a row join into one string, so a missing comma between two rows would not split
// them.
const TNotice kEventNotices[] = {
    {1, C, "各位親愛的玩家,喜從天降的活動開始了,要拿要快,慢了就來不及了"},
    {2, C, "各位親愛的玩家,喜從天降的活動已經結束了"},
    {3, C, "各位親愛的玩家,歡樂慶端午吃肉粽,集靈珠活動開始了"},
    {4, C, "各位親愛的玩家,歡樂慶端午吃肉粽,集靈珠活動已經結束了"},
    {5, C,
     "Happy New "
     "Year！請各位玩家一起來參加跨年活動唷！在克蘭村、威靈村、基督村外，將隨機飄落糖果袋可以自由拾取，打開以後會有意想"
     "不到的獎品喔！"},
    {6, C, "跨年活動結束囉！手快的玩家們，別忘記將拾取的糖果袋換成禮品喔！"},
    {7, C,
     "福袋活動開始了！於19:00~20:"
     "00期間，在米爾村活動中心與基督村大教堂附近，會有從天而降的禮品福袋，歡迎各位玩家踴躍參與！"},
    {8, C, "今天的福袋活動結束了，不知道各位玩家是否拿到喜歡的禮物了呢？敬祝各位玩家新年快樂唷！"},
    {9, C,
     "各位親愛的玩家，守歲經驗值雙倍的活動已經開始囉！從現在起到大年初一(2/"
     "18)晚上24:00為止，打怪獲得經驗值皆為兩倍，請各位玩家千萬不要錯過了喔。"},
    {10, C, "守歲經驗值雙倍活動結束了，祝福各位玩家新年快樂喔。"},
    {11, C, "親愛的玩家們，元宵節特別活動開始囉，打怪就有機會得到猜燈謎的籤紙，答出謎題獎品送給你！"},
    {12, C, "元宵節的燈謎大考驗結束囉！！"},
    {15, C, "親愛的玩家們，歡樂慶端午活動已經開始了，歡迎各位玩家踴躍參與！"},
    {16, C, "歡樂慶端午活動結束了，感謝各位玩家對Orrinvale的支持唷！"},
    {17, C,
     "機智問答活動已經開始囉，讓我們在休閒之餘來個腦力激盪吧，在第一分流米爾村活動中心四樓, "
     "點選闖關報名員即可進行活動！"},
    {18, C, "機智問答活動已經結束囉，歡迎下次再來挑戰，感謝各位玩家的熱情支持參與！"},
    {21, C,
     "各位親愛的玩家，新年禮盒活動開始囉！從現在起到大年初五(2/"
     "22)晚上24:"
     "00為止，只要打10級以上的怪就有機會獲得新年禮盒﹔雙點禮盒就能夠換得各式各樣的獎品，敬請各位親愛的玩家千萬不要錯過"
     "囉。"},
    {22, C, "各位親愛的玩家，新年禮盒活動已經結束了，各位玩家是否得到喜歡的獎品了呢，在此祝福您新年快樂，吉祥如意喔！"},
    {23, C,
     "全民大風吹活動已經開始囉，讓我們在閒暇之餘來訓練一下反應吧，在第一分流米爾村活動中心四樓, "
     "點選闖關報名員即可進行活動！"},
    {24, C, "全民大風吹活動已經結束囉，歡迎下次再來挑戰，感謝各位玩家的熱情支持參與！"},
    {25, C,
     "即日起到12月25日23:"
     "59止，玩家若能幫助米爾村噴泉旁的老人找回帽子、腰帶、鞋子、褲子以及衣服，便可得到一份神秘大禮，詳情請見官網。"},
    {26, C, "聖誕節活動已經到此告一段落，感謝玩家熱情參與。"},
};

// Reached through sub-code 3 of the world-player group, by way of RevArenaNotice.
const TNotice kArenaNotices[] = {
    {1, C, "各位親愛的玩家,擂台比武已經開始了,請大家踴越前往擂台場喔!"},
    {2, C, "各位親愛的玩家,今日擂台比武時間己經結束,請於下次再一決高下吧"},
    {3, C, "各位親愛的玩家,今日擂台比武時間己經結束,別忘了跟兌獎姑娘換獎品喔!"},
    {4, C, "今天鬥陣擂台場的活動已經結束了,歡迎下次大家再來挑戰"},
    {5, C, "今天鬥陣擂台場的活動開始囉,請大家由涿郡進入比賽場地"},
    {6, C, "--鬥陣擂台 團P-- 開始比賽了,請大家踴越前往喔!"},
    {7, C, "--鬥陣擂台 亂鬥-- 開始比賽了,請大家踴越前往喔!"},
};

// 69/1 (also known as TWHumManage.RevTeamContestNotice).
const TNotice kTeamContestNotices[] = {
    {1, C, "每週的團P大賽再過五分鐘就要開始了，請十級以上的玩家踴躍前往米爾村活動中心二樓"},
    {2, C,
     "團P活動開始了！請各位十級以上有興趣的玩家前往米爾村活動中心二樓，找團P服務員報名，前十名優勝者可以獲得各種不同的"
     "紀念獎品，前三名還有好用的特殊道具等著你喔！"},
    {3, C, "每週的團P大賽再過五分鐘就要結束了，請參賽的玩家把握機會爭取佳績"},
    {4, C, "團P活動結束了！敬請各位玩家參與下次的團P活動唷"},
    {5, N, "團p活動時間內，未滿10級無法參加", 2000},
    {6, N, "你的隊員有未滿10級的，無法參賽", 2000},
    {7, N, "場景擁塞中, 請稍候或至其他分流", 2000},
    {8, N, "團P大賽準備中", 2000},
    {9, N, "團P場地清潔中，於21:30開放練習使用", 2000},
    {10, N, "對方比賽撮合中，不得加入", 2000},
    {11, N, "比賽撮合中，不得加入", 2000},
    {12, C, "本週團P大賽取消進行"},
    {13, C, "本週團P大賽恢復進行"},
    {14, N, "團P活動暫停一次，順延至下週開放", 2000},
    {15, C, "您的物品欄已滿，請於下次維護前空出足夠物品空間，維護後將會補發"},
    {16, N, "夥伴友好度低於40無法出賽", 2000},
    {17, N, "Orrinvale4P挑戰賽還沒開始，請稍後再點選", 2000},
    {18, N, "Orrinvale4P挑戰賽臨時取消，下次比賽時間，請等官網公佈", 2000},
    {19, N, "請至分流一進行團P擂台賽活動", 2000},
    {20, N, "單P自動配對撮合中.....", 0},
    {21, N, "團p自動配對撮合中.....", 0},
    {22, N, "重裝團P自動配對撮合中.....", 0},
    {23, N, "城戰團P自動配對撮合中.....", 0},
    {24, C, "您的共同提領區已滿，請於下次維護前空出足夠提領空間，維護後將會補發"},
};

// 69/3 (also known as TWHumManage.RevChallengeNotice and
// RevFourContestNotice).
const TNotice kFourContestNotices[] = {
    {1, C, "Orrinvale4P挑戰賽，再過五分鐘就要開打了，各位參賽玩家可以開始往比賽場地移動，準備大顯身手了"},
    {2, C, "Orrinvale4P挑戰賽開始囉，祝大家都能有個好名次"},
    {3, C, "Orrinvale4P挑戰賽再過五分鐘就要結束囉，請參加的玩家們加緊努力"},
    {4, C, "Orrinvale4P挑戰賽已經結束囉，敬請等待名次另行公告"},
    {5, N, "Orrinvale4P挑戰賽專用伺服器，無法使用第二隻角色", 2000},
    {6, N, "對方並非您比賽登記中的隊長", 2000},
    {7, N, "對方並非您登記中的隊員", 2000},
    {8, N, "您並未登記報名比賽", 2000},
    {9, N, "Orrinvale4P挑戰賽專用伺服器，無法刪除角色", 2000},
};

// 25/31 (also known as TWHumManage.RevFlowerResult).
const TNotice kFlowerResults[] = {
    {1, P, "您的花束已順利送達"},
    {2, P, "對方物品欄己滿"},
    {3, N, "金錢不足", 1500},
};

// Both are codes of kEventNotices, where they print their line as well; renumbering those rows
// means changing these constants too.
constexpr uint8_t kChristmasStarts = 25, kChristmasEnds = 26;
// The flower line's head (prefix and sender) and the whole line are cut.
constexpr int kFlowerHeadBytes = 23, kFlowerLineBytes = 33;
// Besides limiting a name, this bound is tested before the length is added to the position, so a
// huge 32-bit length cannot wrap the sum.
constexpr uint32_t kMaxNameBytes = 255;

// 23/57: code at offset 2 of the body.
void RevEventNotice(const net::BodyReader& body) {
  const uint8_t code = body.U8(2);
  ShowCode(kEventNotices, code);
  // Other event codes end with the printed line. Code 25 goes on to set the festival flag and 26
  // to clear it.
  if (code != kChristmasStarts && code != kChristmasEnds) return;
  base::Service<seams::PlayerValues>().SetFestivalFlag(code == kChristmasStarts);
  // Called after the flag has changed, so whatever it reads of the flag is the new state.
  base::Service<seams::Events>().PlaySceneMusic();
}

// 69/2: three lists of names, each a 32-bit count and names of a 32-bit
// length. A count or a name the body does not hold is a malformed body.
void RevContestWinners(const net::BodyReader& body) {
  // One list is read for each head, so the body must hold three counts even when a place has no
  // winners; a missing one throws.
  static const char* const kHeads[] = {"第一名名單為:", "第二名名單為:", "第三名名單為:"};
  // Lines are collected here and shown after all three lists have been read, so a malformed third
  // list does not leave the first two printed.
  std::vector<std::string> lines;
  std::size_t pos = 2;
  for (const char* head : kHeads) {
    // Written as a sum because sizes are unsigned: with a body shorter than the position, a
    // subtraction would wrap to a huge number and pass.
    if (pos + 4 > body.Size()) throw RangeFault("contest winners cut before a count");
    const uint32_t count = body.U32(pos);
    pos += 4;
    std::string line = base::Big5Text(head);
    // The count needs no limit of its own. Each round uses up at least four bytes, so an
    // exaggerated count ends in the throw below once the body runs out.
    for (uint32_t i = 0; i < count; ++i) {
      if (pos + 4 > body.Size()) throw RangeFault("contest winners: more names than the body holds");
      const uint32_t length = body.U32(pos);
      pos += 4;
      if (length > kMaxNameBytes || pos + length > body.Size())
        throw RangeFault("contest winners: a name past the body");
      // Names are appended as received, without conversion, and the last one gets a comma too. Two
      // names A and B for the first place give 第一名名單為:A,B,共2名, and an empty list gives 第一名名單為:共0名.
      line += body.Text(pos, length) + ",";
      pos += length;
    }
    lines.push_back(line + base::Big5Text("共") + std::to_string(count) + base::Big5Text("名"));
  }
  for (const std::string& line : lines) Show(TForm::Chat, line, 0);
}

// Prints nothing when the player cache is not installed or does not hold the sender, as the body
// supplies an id and the name comes from the cache.
void RevFlowerReceived(const net::BodyReader& body) {
  const TWHumManage* cache = WHumManage();
  const TWorldPlayer* sender = cache ? cache->FindPlayer(body.I32(2)) : nullptr;
  if (!sender) return;
  // The prefix takes 6 bytes in Big5, which leaves 17 of the 23 for the name. The ending takes 10,
  // so a full head and the ending come to exactly 33 and a long name never costs the ending its
  // room.
  const std::string head = base::CutForWire(base::Big5Text("您收到") + sender->Name, kFlowerHeadBytes);
  Show(TForm::Plain, base::CutForWire(head + base::Big5Text("寄送的花束"), kFlowerLineBytes), 0);
}

}  // namespace

void RevArenaNotice(uint8_t code) { ShowCode(kArenaNotices, code); }

// Index 0 is the first place. Teams 3 and 7 at index 0 give the line 第1名:  第3組 第7組, with a space
// after each team.
void RevTeamPlaces(const net::ArenaRanks& places, uint32_t speakerId) {
  for (std::size_t place = 0; place < places.size(); ++place) {
    // The place number comes from the index, so skipping an empty second place still leaves the
    // next line numbered 3.
    if (places[place].empty()) continue;
    std::string teams;
    for (uint32_t team : places[place])
      teams += base::Big5Text("第") + std::to_string(team) + base::Big5Text("組") + " ";
    const std::string line = base::Big5Text("第") + std::to_string(place + 1) + base::Big5Text("名") + ":  " + teams;
    // Goes to the chat service directly because Show fixes the speaker at 0, while these lines
    // carry the given speaker.
    base::Service<seams::Chat>().AddTalkLine(static_cast<int32_t>(speakerId), line, kSystemChannel, kSystemColour);
  }
}

namespace {

// Receives the whole group and picks the action by sub-code; unknown sub-codes are ignored.
void RevWorldPlayer(const net::BodyReader& body) {
  switch (body.Sub()) {
    case 1: {
      const net::HumanValue value = net::HumanValue::Decode(body);
      return RevTeamPkScore(value.Id, static_cast<uint16_t>(value.Value));
    }
    case 2:
    case 6: {
      const net::HumanValue value = net::HumanValue::Decode(body);
      // Sub-codes 2 and 6 share one body layout, and the decoded Sub tells a rank from a win
      // count. Both are narrowed to 8 bits, so 300 would arrive as 44.
      if (value.Sub == 2) return RevTeamPkRank(value.Id, static_cast<uint8_t>(value.Value));
      return RevChallengeWins(value.Id, static_cast<uint8_t>(value.Value));
    }
    case 3:
      return RevArenaNotice(net::ArenaNotice::Decode(body).Code);
    case 4:
      return;  // 37/4 changes nothing (RevArenaNothing)
    case 5: {
      // A count past the body is a malformed body: nothing is printed.
      const net::ArenaRank rank = net::ArenaRank::Decode(body);
      if (rank.Truncated) throw RangeFault("team places past the body");
      // Without an actor manager there is no local player to act as speaker, so the list is
      // dropped.
      if (THumManage* people = HumManage()) RevTeamPlaces(rank.Places, static_cast<uint32_t>(people->LocalPlayer().Id));
      return;
    }
    default:
      return;
  }
}

}  // namespace

void RegisterWorldNotices(net::TFConnect& connect) {
  // Registered without a sub-code, unlike the others, because RevWorldPlayer does its own switch.
  connect.RegisterReceiver(net::MsgWorldPlayer, RevWorldPlayer);
  connect.RegisterReceiver(net::MsgItem, 57, RevEventNotice);
  connect.RegisterReceiver(net::MsgTrade, 31,
                           [](const net::BodyReader& body) { ShowCode(kFlowerResults, body.U8(2)); });
  connect.RegisterReceiver(net::MsgTrade, 32, RevFlowerReceived);
  connect.RegisterReceiver(net::MsgLotto, 10, [](const net::BodyReader& body) {
    Show(TForm::Chat, base::Big5Text("恭喜本期樂透頭獎得獎人:") + body.Text(2), 0);
  });
  connect.RegisterReceiver(net::MsgContest, 1,
                           [](const net::BodyReader& body) { ShowCode(kTeamContestNotices, body.U8(2)); });
  connect.RegisterReceiver(net::MsgContest, 2, RevContestWinners);
  connect.RegisterReceiver(net::MsgContest, 3,
                           [](const net::BodyReader& body) { ShowCode(kFourContestNotices, body.U8(2)); });
}

}  // namespace actors
