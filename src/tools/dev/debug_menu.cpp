/*
 * Builds the launcher and the debug menu and handles their clicks. A handler usually asks Gate
 * first, then drives other windows through the main form, changes the pointer or sends a message;
 * plain buttons hand over to the free DebugClick. Both windows register themselves in the tools'
 * Windows, which is how the launcher finds the menu. Text kept between clicks lives in the tools'
 * DebugMenu, and the edit field is held in step with it from both sides.
 */
#include "tools/dev/debug_menu.h"

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "fight/fight_calls.h"
#include "gamedb/game_tables.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/community/team_messages.h"
#include "net/messages/scene/npc_state_messages.h"
#include "net/messages/simple_records.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "seams/shell_developer.h"
#include "tools/dev/battle_panels.h"
#include "tools/dev/debug_actions.h"
#include "tools/gm/console_text.h"
#include "tools/tool_widgets.h"
#include "tools/tools_seams.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"

namespace tools {

namespace {

constexpr int32_t kMenuW = 220, kMenuH = 510;
constexpr const char* kPickSound = "sound\\wav0151.wav";

seams::MainForm& DebugMenuShell() { return base::Service<seams::MainForm>(); }

// Joins the permission check and the lookup: null means no tools or a refusal by Allowed, so a
// non-null result can be used without another check. Right 0 asks for the developer switch alone.
TGameMasterTools* Gate(uint8_t right) {
  TGameMasterTools* tools = GameMasterTools();
  return tools && tools->Allowed(right) ? tools : nullptr;
}

using widgets::Notice;

// The path is appended as it stands, so ProgramDir has to end in a separator: kPickSound begins
// with a folder name, not a backslash.
void PlaySound(const char* relative) { media::PlaySoundEffect(DebugMenuShell().ProgramDir() + relative); }

// Shown with its Show, which brings it to the front, or hidden; a toggle
// only flips its visible flag.
void ShowOrHide(std::string_view window) {
  if (DebugMenuShell().WindowShown(window))
    DebugMenuShell().HideWindow(window);
  else
    DebugMenuShell().ShowWindow(window);
}

}  // namespace

// ---- the launcher

TYV_TestForm1::TYV_TestForm1() {
  Name = "TYV_TestForm1";
  SetPos(730, 10);
  SetSize(56, 100);
  Visible = 0;
  TestButton = TextButton(this, "測試", 0, 0);
  TestButton->OnClick = [this] { TestClick(); };
  DebugButton = TextButton(this, "除錯", 0, 40);
  DebugButton->OnClick = [this] { DebugClick(); };
  PictureButton = TextButton(this, "看圖", 0, 80);
  PictureButton->OnClick = [this] { PictureClick(); };
  if (TGameMasterTools* tools = GameMasterTools()) tools->Windows.Launcher = this;
}

// Clears the registration only while it still names this window. Without the comparison, an old
// launcher destroyed after a new one was built would wipe the new entry; without the clearing, the
// tools would keep a dangling pointer.
TYV_TestForm1::~TYV_TestForm1() {
  if (TGameMasterTools* tools = GameMasterTools(); tools && tools->Windows.Launcher == this)
    tools->Windows.Launcher = nullptr;
}

void TYV_TestForm1::TestClick() {
  if (Gate(50)) base::Service<seams::DeveloperSwitches>().ToggleDebugPanel();
}

// The menu pointer is null before a menu is built and after it is destroyed, hence the second
// check. In this class the name means this method; TYV_DebugMenu declares no such member, so its
// plain buttons reach the free function.
void TYV_TestForm1::DebugClick() {
  TGameMasterTools* tools = Gate(51);
  if (!tools || !tools->Windows.DebugMenu) return;
  widgets::TQo_GrBasic& menu = *tools->Windows.DebugMenu;
  menu.Visible ? menu.Hide() : menu.Show();
}

void TYV_TestForm1::PictureClick() {
  if (Gate(0) && fight::InFight()) SkillListClick(46);
}

// ---- the menu

widgets::TQo_Button* TYV_DebugMenu::Add(const char* utf8, int32_t x, int32_t y, std::function<void()> click) {
  // An empty click leaves OnClick unset, so such a button has no handler from here. Every button
  // made here also enters buttons_, the list Button searches.
  widgets::TQo_Button* button = TextButton(this, utf8, x, y);
  if (click) button->OnClick = std::move(click);
  buttons_.push_back(button);
  return button;
}

// Compares Big5 bytes and returns the first match in order of adding. The corner buttons and
// DisbandButton are created without Add, so they are not found here.
widgets::TQo_Button* TYV_DebugMenu::Button(const std::string& big5Caption) const {
  for (widgets::TQo_Button* button : buttons_)
    if (button->Caption == big5Caption) return button;
  return nullptr;
}

TYV_DebugMenu::TYV_DebugMenu() {
  Name = "TYV_DebugMenu";
  // The top edge is measured from the bottom of the screen: at a height of 768 it lies at 768 -
  // 570 = 198, and the 510 high menu ends at 708.
  SetPicture("form_module_1", 0, DebugMenuShell().ScreenHeight() - 570, kMenuW, kMenuH, 1, 0, 0, 218, 218);
  Visible = 0;
  CloseButton(this, W - 25, 5);
  widgets::TQo_FixedButton* skins = widgets::PictureButton(this, "btn_SwitchForm", 2, H - 19, 17, 17);
  skins->OnClick = [] {
    if (Gate(0)) base::Service<seams::DeveloperSwitches>().ShowSkinChooser();
  };
  // Looks the tools up at click time, so no button holds a pointer to them. There is no Gate here
  // because DebugClick checks the button's right itself.
  const auto plain = [](TDebugButton button) {
    return [button] {
      if (TGameMasterTools* tools = GameMasterTools()) DebugClick(button, tools->DebugMenu);
    };
  };
  // Captures the window name as a bare pointer, so the name must outlive the button; the string
  // literals passed below do.
  const auto toggle = [this](const char* window, uint8_t right) {
    return [this, window, right] { ToggleWindow(window, right); };
  };
  const auto none = std::function<void()>();
  Add("關寶箱", 10, 30, [this] { ChestClick(); });
  Add("Mp3", 80, 30, none);
  Add("音量", 150, 30, [this] { VolumeClick(); });
  Add("播放", 10, 60, [] {
    if (TGameMasterTools* tools = GameMasterTools()) tools->PlayScript();
  });
  Add("得物品", 80, 60, [] {
    if (Gate(70)) DebugMenuShell().ShowWindow("TNB_DebugGetItem");
  });
  Add("加入隊", 150, 60, [this] { PickModeClick(2); });
  Add("離隊", 10, 90, [this] { LeaveTeamClick(); });
  Add("Pk", 80, 90, [this] { PickModeClick(1); });
  Add("標記", 150, 90, toggle("TMissionForm", 105));
  Add("觀戰", 10, 120, [this] { PickModeClick(3); });
  Add("參戰", 80, 120, [this] { PickModeClick(4); });
  Add("增FNpc", 150, 120, [this] { PartnerClick(); });
  Add("Pose", 10, 150, toggle("TNB_PoseListMenu", 105));
  Add("Action", 80, 150, toggle("TNB_ActionListMenu", 0));
  Add("得技能", 150, 150, none);  // 28/3 and 28/4 have no body: nothing is sent
  Add("物品", 10, 180, toggle("TNB_ThingMenu", 105));
  Add("ICQ", 80, 180, none);
  Add("部分技能", 150, 180, none);  // 28/6 has no body: nothing is sent
  Add("裝備", 10, 210, plain(TDebugButton::Equip));
  Add("Skin", 80, 210, plain(TDebugButton::Skin));
  Add("戰音", 150, 210, plain(TDebugButton::FightSound));
  Add("強斷線", 10, 240, plain(TDebugButton::ForceDisconnect));
  Add("錢莊物", 80, 240, plain(TDebugButton::BankItem));
  Add("錢莊金", 150, 240, plain(TDebugButton::BankGold));
  Add("金錢", 10, 270, plain(TDebugButton::Gold));
  Add("任務", 80, 270, [this] { TaskClick(); });
  Add("得任務", 150, 270, toggle("Txw_GetTask", 105));
  Add("GM", 10, 300, none);
  Add("交易", 80, 300, plain(TDebugButton::Trade));
  Add("易將", 150, 300, plain(TDebugButton::PartnerTrade));
  Add("挖礦", 10, 330, plain(TDebugButton::Mining));
  Add("合成", 80, 330, toggle("Txw_MixItem", 0));
  Add("刪除", 150, 330, plain(TDebugButton::Delete));
  Add("加血", 10, 355, plain(TDebugButton::Restore));
  Add("線上說明", 80, 355, toggle("Txw_OnLineTip", 105));
  Add("使用合約", 150, 355, plain(TDebugButton::Agreement));
  Add("測混p", 0, 380, plain(TDebugButton::TestMix));
  Add("汽車", 50, 380, plain(TDebugButton::Car));
  Add("飛毯", 100, 380, plain(TDebugButton::Carpet));
  Add("得經驗值", 150, 380, plain(TDebugButton::GainExp));
  Add("登出", 10, 400, [this] { LogoutClick(); });
  Add("離開", 80, 400, [this] { QuitClick(); });
  Add("星座開", 150, 400, plain(TDebugButton::StarsOpen));
  ScriptEdit = TextEditor(this, 10, 430, 84, 25, "001", 0, 32);
  ScriptEdit->OnChange = [this] {
    if (TGameMasterTools* tools = GameMasterTools()) tools->DebugMenu.ScriptEdit = ScriptEdit->Text;
  };
  ScriptEdit->OnEnter = [] {
    if (TGameMasterTools* tools = GameMasterTools()) tools->PlayScript();
  };
  Add("KV", 80, 430, [] {
    if (Gate(51)) ShowOrHide("TKV_TestForm1");
  });
  Add("測戰鬥", 150, 430, plain(TDebugButton::TestFight));
  Add("技能加1", 10, 460, none);  // 28/5 has no body: nothing is sent
  Add("關閉", kMenuW / 2 - 28, 460, plain(TDebugButton::Close));
  Add("測功能", 150, 460, [] {
    if (Gate(105)) DebugMenuShell().ShowWindow("TKX_TestForm1");
  });
  // Shares its position with "離隊", so the two would overlap if it were shown.
  DisbandButton = TextButton(this, "解散", 10, 90);
  DisbandButton->SetVisible(0);
  if (TGameMasterTools* tools = GameMasterTools()) tools->Windows.DebugMenu = this;
}

TYV_DebugMenu::~TYV_DebugMenu() {
  if (TGameMasterTools* tools = GameMasterTools(); tools && tools->Windows.DebugMenu == this)
    tools->Windows.DebugMenu = nullptr;
}

// Works in the opposite direction to OnChange. The comparison limits SetText to real differences,
// and the copy comes before the base pass so that this frame already has the new text. Passing
// while hidden keeps the field current for the next showing.
void TYV_DebugMenu::FramePass(widgets::TQo_HInputDevice& Device) {
  if (const TGameMasterTools* tools = GameMasterTools(); tools && tools->DebugMenu.ScriptEdit != ScriptEdit->Text)
    ScriptEdit->SetText(tools->DebugMenu.ScriptEdit);
  TQo_Form::FramePass(Device);
}

void TYV_DebugMenu::ToggleWindow(const char* className, uint8_t right) {
  if (Gate(right)) DebugMenuShell().SetWindowVisible(className, !DebugMenuShell().WindowShown(className));
}

void TYV_DebugMenu::ChestClick() {
  actors::THumManage* people = actors::HumManage();
  if (!Gate(105) || !people) return;
  // The opened chests: event NPCs 20000..20999 in their first state.
  std::vector<net::MapNpcState> npcs(static_cast<std::size_t>(net::kLastMapNpcSlot));
  // Slots count from 1 and the vector from 0, so slot 3 fills entry 2. An empty slot keeps its
  // default entry, which preserves the positions after it.
  for (int32_t slot = 1; slot <= net::kLastMapNpcSlot; ++slot) {
    if (const actors::THuman* npc = people->EventNpc(slot))
      npcs[static_cast<std::size_t>(slot - 1)] = {static_cast<uint16_t>(npc->Id), npc->TimedState};
  }
  net::SendEventNpcQuestions(npcs);
}

void TYV_DebugMenu::VolumeClick() {
  if (!Gate(0)) return;
  PlaySound(kPickSound);
  ShowOrHide("TZJ_sound_vol_Form");
}

// A team member (TeamState 2) is refused in every mode and gets a notice, with the pointer left as
// it was; default serves mode 4. For anyone else the mode goes to the main form and doubles as the
// cursor number.
void TYV_DebugMenu::PickModeClick(uint8_t mode) {
  const player::TPlayer* me = player::LocalPlayer();
  if (!Gate(105) || !me) return;
  if (me->TeamState == 2) {
    switch (mode) {
      case 2:
        return Notice("請先離隊,才能加入其他人的隊伍", 1000);
      case 1:
        return Notice("隊員不可以pk,只有隊長才可以PK", 2000);
      case 3:
        return Notice("隊員不可以觀戰", 1000);
      default:
        return Notice("隊員不可以參戰", 1000);
    }
  }
  DebugMenuShell().SetupMouse(mode);
  if (widgets::TMouseInfo* pointer = widgets::MouseInfo()) pointer->SetCursor(mode);
  if (mode == 2) PlaySound(kPickSound);
}

// With any TeamState other than 2 nothing is sent. The team to leave is named by its leader's id.
void TYV_DebugMenu::LeaveTeamClick() {
  const player::TPlayer* me = player::LocalPlayer();
  if (Gate(105) && me && me->TeamState == 2) net::SendTeamId(4, static_cast<uint32_t>(me->LeaderId));
}

void TYV_DebugMenu::PartnerClick() {
  TGameMasterTools* tools = Gate(105);
  if (!tools) return;
  // Reads the shared text, not the editor. The untouched "001" is below 10000 and stops here; the
  // upper bound keeps the narrowing casts below exact.
  const std::optional<int64_t> npc = WholeNumber(tools->DebugMenu.ScriptEdit);
  if (!npc || *npc < 10000 || *npc > 65535) return;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  // An index of 0 means the table has no such NPC, so an unknown number builds no command.
  if (!tables || tables->Npc.IndexOf(static_cast<int32_t>(*npc)) == 0) return;
  // 15/1 has no body (this field serves only 8/2): the command is kept and
  // nothing goes out.
  tools->DebugMenu.AttrCommand = net::IdBody{net::MsgPartner, 1, static_cast<uint32_t>(*npc)}.Encode();
}

void TYV_DebugMenu::TaskClick() {
  if (!Gate(105)) return;
  events::FlipTaskView();
}

void TYV_DebugMenu::LogoutClick() {
  if (Gate(105)) base::Service<seams::RoadShell>().ResetSession();
}

// Hides the menu before the main form is told to close; LogoutClick only resets the session.
void TYV_DebugMenu::QuitClick() {
  if (!Gate(105)) return;
  Hide();
  base::Service<seams::RoadShell>().CloseMainForm();
}

}  // namespace tools
