// The player state records: the local player's status (5/3), players shown
// in an NPC's figure (5/5), level-ups (5/10), others' levels (5/18), the
// alternative-figure and castle flags (5/19, 5/20), careers (5/23), others'
// poses (32/2), the chat ban (16/7) and the recovery line (23/37).
#include "player/values/state_records.h"

#include <string>
#include <utility>

#include "actors/dress/look_pattern.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/player/player_status_messages.h"
#include "net/messages/road/small_group_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/base_player.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/community.h"
#include "seams/community_mail.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/items_role_window.h"
#include "widgets/boxes/notice_box.h"

namespace player {
namespace {

// Last index a skill record may use in the player's Skills array.
constexpr uint16_t kLastSkill = 500;
constexpr uint8_t kFigureAction = 8;
constexpr uint8_t kLookReset = 4;
constexpr int32_t kFigureModulus = 1000;
constexpr uint8_t kLookCodeKind = 255;
// Offsets of the look codes in the NPC record, in part order; NpcLookOf reads the entry at part -
// 1.
constexpr uint16_t kLookCodes[] = {gamedb::NpcOffset::Int18, gamedb::NpcOffset::Int22, gamedb::NpcOffset::Int26,
                                   gamedb::NpcOffset::Int30};  // parts 1..4
constexpr uint8_t kStartLevel = 1;
constexpr int kChannels = 7;
// In the order of the ban mask's bits: bit 0 closes the first channel and bit 6 the last.
constexpr const char* kChannelNames[kChannels] = {"全頻", "輕頻", "密頻", "隊頻", "組頻", "盟頻", "GM頻"};
constexpr int32_t kBanColour = 255, kRecoveryColour = 255, kRecoveryChannel = 10;
constexpr uint8_t kAltFigureSub = 19, kCareerAttr = 31;
// Length limits for the recovery line. The last three apply to the line as it grows, so each one
// includes the limit before it.
constexpr int kNameWithVerb = 24, kHealerWithHelp = 19, kWithTarget = 36, kWithVerb = 43;
const char* const kLevelUpWord = "LevelUP";
const char* const kStateRecordsLevelUpSound = "Sound\\Wav0153.wav";

actors::THuman* TablePerson(actors::THumManage& m, uint32_t id) {
  return m.Player(m.FindPlayerSlot(static_cast<int32_t>(id)));
}
// The local player (its own id) or a player in view; none for anyone else.
actors::THuman* StateRecordsPersonOf(actors::THumManage& m, uint32_t id) {
  // The local player is compared by id first, so its own records are found without going through
  // the player table.
  actors::THuman& local = m.LocalPlayer();
  return static_cast<uint32_t>(local.Id) == id ? &local : TablePerson(m, id);
}

// The level the experience reaches; without the tables, the level received.
int32_t LevelFromExp(uint32_t exp, uint8_t secondLevel, uint8_t received) {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables) return received;
  return tables->Calculator.LevelFromExp(static_cast<int32_t>(exp), secondLevel, kStartLevel);
}

void CopySkills(TPlayer& p, const net::OwnStatus& s) {
  for (const net::OwnStatus::Skill& skill : s.Skills) {
    // An index past the array stops the record with a fault; skills copied before it keep their
    // new values.
    if (skill.Index > kLastSkill) throw RangeFault("5/3: skill index " + std::to_string(skill.Index));
    TSkillRecord& to = p.Skills[skill.Index];
    to.Level = skill.Bytes[0];
    // The four bytes are a little-endian number: 0x10, 0x27, 0, 0 gives 10000. The top byte is
    // shifted as unsigned, since a value of 128 or more would not fit a signed int after the
    // shift.
    to.Proficiency = static_cast<int32_t>(skill.Bytes[1] | skill.Bytes[2] << 8 | skill.Bytes[3] << 16 |
                                          uint32_t{skill.Bytes[4]} << 24);
  }
}

// What filling a person from the NPC's record gives its look: the figure
// number and the four look parts of the record's look codes; an NPC the table
// lacks gives figure 0 and the empty look.
struct TNpcLook {
  int32_t Figure = 0;
  actors::TLookPattern Pattern{};
};
TNpcLook NpcLookOf(uint16_t npcId) {
  TNpcLook look;
  // The empty look is filled in before the table is consulted, so the early return for an unknown
  // NPC already hands back a complete result.
  look.Pattern.fill(kLookReset);
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  const uint16_t row = tables ? tables->Npc.IndexOf(npcId) : 0;
  if (row == 0) return look;
  const gamedb::TTableFile& rows = tables->Npc.Rows();
  // Only the last three decimal digits are the figure number: 12045 gives 45.
  look.Figure = rows.U16(row, gamedb::NpcOffset::Figure) % kFigureModulus;
  for (uint8_t part = 1; part <= 4; ++part)
    actors::SeparatePatt(look.Pattern, rows.I32(row, kLookCodes[part - 1]), part, kLookCodeKind);
  return look;
}

}  // namespace

// Fields are written in the order of the body, with a length check before each further section.
// Moving an assignment across a check changes what a short record leaves behind.
void RevOwnStatus(TPlayer& p, const net::OwnStatus& s) {
  // A byte the body lacks stops the record there; what came before stays.
  const auto need = [&](std::size_t at) {
    // CutAt has to lie beyond the asked offset, so a record cut at 17 fails need(17). The fault
    // also keeps the receiver's closing steps from running.
    if (s.CutAt <= at) throw RangeFault("5/3 ends before its byte at " + std::to_string(at));
  };
  need(2);
  p.Attr24 = s.PatronKind;
  p.Hp = s.Hp, p.Sp = s.Sp;
  p.Stat28 = s.Attr2, p.Stat29 = s.Attr3, p.Stat27 = s.Attr1, p.Stat33 = s.Attr5, p.Stat30 = s.Attr4;
  need(17);
  // First takes the level as received. The last line replaces it with the level worked out from
  // the experience, which needs the rebirths from the end of the record; a record cut short keeps
  // this one.
  p.Level = s.Level;
  p.Attr36 = static_cast<int32_t>(s.Exp);
  p.Attr37 = s.Attr37, p.Attr38 = s.Attr38, p.MaxHp = s.MaxHp, p.MaxSp = s.MaxSp;
  p.Equip210 = s.AttackBonus, p.Equip211 = s.DefenseBonus, p.Equip215 = s.MagicAttackBonus;
  p.Equip214 = s.DexterityBonus, p.HpBase = s.MaxHpBonus, p.SpBase = s.MaxSpBonus;
  need(54);
  p.StatusByte54 = s.StatusByte;
  need(55);
  p.Attr67 = s.Attr67, p.Attr66 = s.Attr66;
  need(58);
  p.Lives = s.Lives;
  p.StatusValue59 = s.Value59;
  p.OrganId = static_cast<uint32_t>(s.OrganId);
  // The emblem is looked up from the organisation id, so it has to be refreshed whenever that id
  // changes.
  p.EmblemIndex = base::Service<seams::Guild>().IndexOfOrg(s.OrganId);
  CopySkills(p, s);
  p.Bonus48 = static_cast<int16_t>(s.HpBonus), p.Bonus49 = static_cast<int16_t>(s.SpBonus);
  // The ending has no fixed place: it follows a variable number of skills, so its offset is the
  // skill start plus size times count.
  const std::size_t tail = net::OwnStatus::kSkillsAt + net::OwnStatus::kSkillSize * s.SkillCount;
  const net::OwnStatus::Tail ending = s.Ending.value_or(net::OwnStatus::Tail{});
  need(tail + 4);
  p.Rebirths = ending.SecondLevel;
  need(tail + 5);
  p.Attr31 = ending.Career;
  need(tail + 6);
  p.StatusByteTail = ending.StatusByte;
  p.StatusWordTail = ending.Word;
  p.StatusValueTail = ending.Value;
  p.StatusCleared.fill(0);
  // Has to stay after Rebirths is set, since the same experience is converted with the new rebirth
  // value and not the previous one.
  p.Level = static_cast<uint8_t>(LevelFromExp(s.Exp, p.Rebirths, s.Level));
}

void RevNpcFigure(actors::THumManage& m, const net::NpcFigures& figures) {
  for (const net::NpcFigures::Record& r : figures.Records) {
    actors::THuman* p = StateRecordsPersonOf(m, r.PlayerId);
    if (!p) continue;
    // NPC id 0 takes the figure off again and brings back the person's own look.
    if (r.NpcId == 0) {
      RestoreOwnFigure(*p);
      continue;
    }
    const TNpcLook npc = NpcLookOf(r.NpcId);
    // The own look is saved just when no NPC figure is worn yet. Going from one NPC straight to
    // another keeps the first saved look; saving again would store the previous NPC's look as the
    // person's own.
    if (p->ShapeId == 0) {
      p->ShapeBodyKind = p->BodyKind;
      p->ShapeLookNo = static_cast<uint8_t>(p->LookNo);
      p->ShapePattern = p->LookPattern;
    }
    // Set after the test on ShapeId above; setting it earlier would make that test fail and the
    // own look would be lost.
    p->ShapeId = r.NpcId;
    p->BodyKind = 0;
    p->LookNo = npc.Figure;
    p->LookPattern = npc.Pattern;
    p->SetAction(kFigureAction);
    // Read back after SetAction, so the standing pose matches the action the figure really took.
    if (auto* player = AsBasePlayer(p)) player->StandAction = p->Action;
    // The windows are redrawn for the local player alone; a change on somebody else does not touch
    // them.
    if (p == &m.LocalPlayer()) {
      seams::RoleWindow& windows = base::Service<seams::RoleWindow>();
      windows.RefreshStatusInfoWindow();
      windows.RefreshRoleWindow();
    }
  }
}

void RestoreOwnFigure(actors::THuman& p) {
  // Without an NPC figure there is no saved look, and copying the empty fields would wipe the
  // person's real one. Calling this on such a person changes nothing visible.
  if (p.ShapeId != 0) {
    p.LookPattern = p.ShapePattern;
    p.BodyKind = p.ShapeBodyKind;
    p.LookNo = p.ShapeLookNo;
  }
  p.ShapeId = 0;
  p.ShapePattern.fill(kLookReset);
  p.ShapeBodyKind = p.ShapeLookNo = 0;
}

// Restarts the effect from its first step, so a word still floating over the person is replaced.
// The number is cleared because a word is shown here, not an amount.
void StartFloatWord(actors::THuman& p, const char* word) {
  p.FloatWord = word;
  p.FloatNumber = 0;
  p.FloatStart = platform::GetClock().Now();
  p.FloatStep = 0;
}

void RevLevelUp(actors::THumManage& m, uint32_t id) {
  actors::THuman* p = StateRecordsPersonOf(m, id);
  if (!p) return;
  // Other players get the floating word without the sound.
  if (p == &m.LocalPlayer()) media::PlaySoundEffect(kStateRecordsLevelUpSound);
  StartFloatWord(*p, kLevelUpWord);
}

void RevPlayerLevel(actors::THumManage& m, uint32_t id, uint8_t level) {
  // Searches the player table directly, without the check for the local player's own id that the
  // neighbouring handlers make first. An id that is not found is ignored.
  if (actors::THuman* p = TablePerson(m, id)) p->Level = level;
}

// One routine serves both messages: sub 19 writes FigureFlag, the other sub CastleFlag. Any
// nonzero value is stored as 1, and people not in view are skipped without ending the list.
void RevPlayerFlags(actors::THumManage& m, const net::PlayerFlags& flags) {
  for (const net::PlayerFlags::Record& r : flags.Records) {
    actors::THuman* p = StateRecordsPersonOf(m, r.PlayerId);
    if (!p) continue;
    // The alternative figure layers are the person's FigureFlag (also known as AltFigureOn).
    (flags.Sub == kAltFigureSub ? p->FigureFlag : p->CastleFlag) = r.Flag != 0 ? 1 : 0;
  }
}

// The career is kept in three places, the person in view, the world-player cache and the
// community's member list. They are updated independently, so a member who is out of view still
// gets the new career in the lists.
void RevPlayerCareer(actors::THumManage& m, uint32_t id, uint8_t career) {
  if (actors::THuman* p = StateRecordsPersonOf(m, id)) p->Attr31 = career;
  if (actors::TWHumManage* cache = actors::WHumManage())
    if (actors::TWorldPlayer* e = cache->FindPlayer(static_cast<int32_t>(id))) e->SetAttr(kCareerAttr, career);
  base::Service<seams::Community>().SetMemberCareer(id, career);
}

namespace {
// The line of a chat ban; the closed channels marked on the way.
std::string ChatBanLine(TPlayer& p, const net::ChatBan& ban) {
  // The old marks are wiped first, so each ban message replaces the set of closed channels and
  // does not add to it.
  p.ChatChannelsClosed.fill(0);
  std::string names;
  for (int i = 1; i <= kChannels; ++i) {
    // Bit i - 1 stands for channel i: mask 9 has bits 0 and 3 set, which closes channels 1 and 4
    // and lists their names with a comma between them.
    if ((ban.Channels >> (i - 1) & 1) == 0) continue;
    p.ChatChannelsClosed[static_cast<size_t>(i)] = 1;
    if (!names.empty()) names += ",";
    names += kChannelNames[i - 1];
  }
  const char* who = ban.Mode == 1 ? "洗頻,系統禁言" : "洗頻,GM禁言";
  // The channel names are gathered as UTF-8 and converted once with the text around them, so names
  // must not be turned into Big5 earlier.
  return base::Big5Text(who) + std::to_string(ban.Minutes) + base::Big5Text("分鐘 (禁言頻道:" + names + ")");
}
}  // namespace

void RevChatBan(TPlayer& p, const net::ChatBan& ban) {
  // Built before the mode is tested because building it also marks the closed channels. A message
  // with another mode and an empty mask thus reopens all the channels without a chat line or a
  // mail mute.
  const std::string line = ChatBanLine(p, ban);
  if (ban.Mode != 1 && ban.Mode != 2) return;
  base::Service<seams::Chat>().AddTalkLine(0, line, 0, kBanColour);
  base::Service<seams::CommunityMail>().SetMailMute();
}

void RevRecovery(actors::THumManage& m, const net::RecoveryReport& r) {
  actors::THuman* healer = StateRecordsPersonOf(m, r.HealerId);
  actors::THuman* target = StateRecordsPersonOf(m, r.TargetId);
  // Both people have to be known, as the line uses the healer's name and the target's id.
  if (!healer || !target) return;
  seams::Chat& chat = base::Service<seams::Chat>();
  const auto line = [&](const char* what, uint16_t amount) {
    // HP and SP get separate lines, and an amount of 0 gives none, so a pure HP recovery writes a
    // single line.
    if (amount == 0) return;
    std::string text;
    // Both lookups return the same object when someone heals themselves; the name then appears
    // once and without the helping word.
    if (healer == target) {
      text = base::CutForWire(healer->Name + base::Big5Text(what), kNameWithVerb);
    } else {
      // The limits 19, 36 and 43 bound the text so far, which leaves at least 17 for the target's
      // name and 7 for the closing words, however long the healer's name is. The amount is added
      // after the last cut and stays whole.
      text = base::CutForWire(healer->Name + base::Big5Text("幫"), kHealerWithHelp);
      text = base::CutForWire(text + target->Name, kWithTarget);
      text = base::CutForWire(text + base::Big5Text(what), kWithVerb);
    }
    chat.AddTalkLine(target->Id, text + std::to_string(amount), kRecoveryChannel, kRecoveryColour);
  };
  line("回復HP:", r.Hp);
  line("回復SP:", r.Sp);
}

void RevMemberRecovery(TPlayer& p, const net::MemberRecovery& r) {
  // The member number is a row in the follower array, with 0 for the player, so it is checked
  // before PartnerFollower gets it.
  if (r.Member >= kFollowerRows) throw RangeFault("23/40: partner row " + std::to_string(r.Member));
  const actors::THuman* member = r.Member == 0 ? static_cast<const actors::THuman*>(&p) : p.PartnerFollower(r.Member);
  if (!member) return;
  seams::Chat& chat = base::Service<seams::Chat>();
  // Handles HP and SP alike. The line goes out under the player's id even for a partner, whose
  // name in the text tells them apart.
  for (const auto& [what, amount] : {std::pair{"回復HP:", r.Hp}, std::pair{"回復SP:", r.Sp}})
    if (amount != 0)
      chat.AddTalkLine(p.Id, member->Name + base::Big5Text(what) + std::to_string(amount), kRecoveryChannel,
                       kRecoveryColour);
}

namespace {

TPlayer* LocalOf(actors::THumManage& m) { return AsPlayer(&m.LocalPlayer()); }

// A handler over the installed actor manager; none installed: nothing.
template <class Handle>
net::TFConnect::Receiver OnManager(Handle handle) {
  // The manager is fetched when a message arrives and not at registration, so handlers may be
  // registered before it is installed.
  return [handle](const net::BodyReader& body) {
    if (actors::THumManage* m = actors::HumManage()) handle(*m, body);
  };
}

}  // namespace

void RegisterStateRecords(net::TFConnect& connect) {
  using net::BodyReader;
  using Manager = actors::THumManage;
  // After a whole record the dispatcher's own steps.
  connect.RegisterReceiver(net::MsgPlayerState, 3, OnManager([](Manager& m, const BodyReader& body) {
                             TPlayer* p = LocalOf(m);
                             if (!p) return;
                             // A record that ends early throws here, so the status element, the
                             // chat button and StatusFlag change after a complete record only.
                             RevOwnStatus(*p, net::OwnStatus::Decode(body));
                             base::Service<seams::Hud>().SetStatusElement(p->Attr24);
                             base::Service<seams::Chat>().SetInputButton5Shown(1);
                             p->StatusFlag = 0;
                           }));
  connect.RegisterReceiver(net::MsgPlayerState, 5, OnManager([](Manager& m, const BodyReader& body) {
                             RevNpcFigure(m, net::NpcFigures::Decode(body));
                           }));
  connect.RegisterReceiver(net::MsgPlayerState, 10, OnManager([](Manager& m, const BodyReader& body) {
                             RevLevelUp(m, net::IdBody::Decode(body).Id);
                           }));
  connect.RegisterReceiver(net::MsgPlayerState, 18, OnManager([](Manager& m, const BodyReader& body) {
                             const net::IdByteBody level = net::IdByteBody::Decode(body);
                             RevPlayerLevel(m, level.Id, level.Value);
                           }));
  // Both messages share one handler; the decoded record carries the sub number by which
  // RevPlayerFlags chooses the field.
  for (int sub : {19, 20})
    connect.RegisterReceiver(net::MsgPlayerState, sub, OnManager([](Manager& m, const BodyReader& body) {
                               RevPlayerFlags(m, net::PlayerFlags::Decode(body));
                             }));
  connect.RegisterReceiver(net::MsgPlayerState, 23, OnManager([](Manager& m, const BodyReader& body) {
                             const net::IdByteBody career = net::IdByteBody::Decode(body);
                             RevPlayerCareer(m, career.Id, career.Value);
                           }));
  connect.RegisterReceiver(net::MsgGameMaster, 7, OnManager([](Manager& m, const BodyReader& body) {
                             if (TPlayer* p = LocalOf(m)) RevChatBan(*p, net::ChatBan::Decode(body));
                           }));
  connect.RegisterReceiver(net::MsgItem, 37, OnManager([](Manager& m, const BodyReader& body) {
                             RevRecovery(m, net::RecoveryReport::Decode(body));
                           }));
  connect.RegisterReceiver(net::MsgItem, 40, OnManager([](Manager& m, const BodyReader& body) {
                             if (TPlayer* p = LocalOf(m)) RevMemberRecovery(*p, net::MemberRecovery::Decode(body));
                           }));
  // Teleported into the playground, the local player cannot form a team.
  for (int sub : {26, 27})
    connect.RegisterReceiver(
        net::MsgPlayerState, sub, OnManager([](Manager& m, const BodyReader& body) {
          const TPlayer* p = LocalOf(m);
          // The refusal names a player, and the notice is shown just when that is the local
          // player.
          if (!p || net::PlaygroundTeamRefusal::Decode(body).PlayerId != static_cast<uint32_t>(p->Id)) return;
          widgets::NoticeBoxes().ShowText(base::Big5Text("使用傳送功能進入遊樂場者無法組隊"), 4000);
        }));
  // TPlayer.RevPlayerCounter: the army experience.
  connect.RegisterReceiver(net::MsgPlayerCounter, 1, OnManager([](Manager& m, const BodyReader& body) {
                             if (TPlayer* p = LocalOf(m)) p->ArmyExp = net::PlayerCounter::Decode(body).Value;
                           }));
}

}  // namespace player
