/*
 * Holds the staff tools together and connects them to the rest of the program. The constructor
 * records the object in `current`, and frame steps, shortcuts and windows reach it through
 * GameMasterTools(), which gives null when no tools are alive. InstallToolsSeams makes the object
 * and registers its receivers; it has to run before MakeStaffWindows, which makes nothing without
 * tools. The window pointers in Windows may be null, so they are tested before use.
 */
#include "tools/tools_seams.h"

#include <memory>

#include "actors/sprite_world.h"
#include "base/service.h"
#include "base/user_settings.h"
#include "events/event_entry.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/staff_rights.h"
#include "items/windows/item_grid_form.h"
#include "media/sound/sound_system.h"
#include "net/control_fields.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "tools/dev/item_debug.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_base.h"

namespace tools {

namespace {

// The tools made last and still alive.
TGameMasterTools* current = nullptr;

// A script's name: one component of letters, digits and "_", so that the
// file stays in the film folder.
bool ScriptName(const std::string& text) {
  // Between 1 and 32 bytes. Dots and backslashes fail the test below, so "..\x" cannot form a
  // path, and neither can a Big5 name.
  if (text.empty() || text.size() > 32) return false;
  for (char c : text) {
    const bool letter = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter) return false;
  }
  return true;
}

}  // namespace

// Console is built from Manager and Record, which the class declares before it and which therefore
// exist by then. Manager gets its pointer back to Console in the body, once both are made; keep
// the declaration order.
TGameMasterTools::TGameMasterTools(platform::FileSystem* files, ConfirmFn confirm)
    : Manager(files), Console(Manager, Record, confirm), Monitor(files, confirm), files_(files) {
  Manager.SetForm(&Console);
  current = this;
}

TGameMasterTools::~TGameMasterTools() {
  // A newer object may have taken over `current`, and destroying an older one must not unset it.
  if (current == this) current = nullptr;
}

TGameMasterTools* GameMasterTools() { return current; }

void AskThroughMessageBox(const std::string& big5, std::function<void()> onYes) {
  // The callback is moved into the answer's closure because the question returns before the player
  // replies. A No drops it, and an empty function is tolerated.
  base::Service<seams::MessageBox>().AskYesNo(big5, [onYes = std::move(onYes)](bool yes) {
    if (yes && onYes) onYes();
  });
}

bool TGameMasterTools::Allowed(uint8_t right) const {
  const uint32_t id = player::LocalPlayerId();
  // Without a file system the switch cannot be read, so the answer is no.
  if (!files_ || !base::DeveloperMode(*files_, id)) return false;
  return right == 0 || gamedb::HasStaffRight(static_cast<int32_t>(id), right);
}

void TGameMasterTools::PlayScript() {
  if (!Allowed(105)) return;
  seams::MainForm& main = base::Service<seams::MainForm>();
  net::ControlFields* control = main.Control();
  // The control block's state is preferred; the main form's own value stands in when there is no
  // block.
  const uint8_t state = control ? control->SceneState : main.ControlState();
  if (state == 1 || state == 3 || state == 4) return;  // TFCtrl.IsStateBusy
  if (!ScriptName(DebugMenu.ScriptEdit)) {
    platform::LogWarning("no cut-scene script of that name: \"" + DebugMenu.ScriptEdit + "\"");
    return;
  }
  if (!events::EventsMade()) return;
  // State 3 is set before the film starts, so another call meanwhile stops at the busy test above.
  // A film that fails to start puts it back to 0, or the scene would stay busy.
  if (control) control->SceneState = 3;
  if (!events::PlayFilm("\\sty\\" + DebugMenu.ScriptEdit + ".sty") && control) control->SceneState = 0;
  if (Windows.DebugMenu) Windows.DebugMenu->SetVisible(0);
}

void PlayTestScript() {
  if (TGameMasterTools* tools = GameMasterTools()) tools->PlayScript();
}

void TGameMasterTools::EnteredWorld() {
  const uint32_t id = player::LocalPlayerId();
  // Scene changes call this again with the same id, which shownFor_ stops; LeftWorld() resets it
  // to 0, so the same character gets the windows again after a new login.
  if (id == 0 || id == shownFor_ || !files_ || !base::DeveloperMode(*files_, id)) return;
  shownFor_ = id;
  if (Windows.Launcher) Windows.Launcher->Show();
  Monitor.Visible = true;
  if (Windows.Monitor) Windows.Monitor->Show();
  // A console the server brought up already stays in front.
  if (Console.Visible && Windows.Console) Windows.Console->Show();
}

void TGameMasterTools::RevItemCode(const net::BodyReader& body) {
  const uint8_t slot = body.U8(2);
  const uint8_t code = body.U8(3);
  // The slot comes from the message and indexes the bag below, so it is checked first.
  if (slot < 1 || slot > player::kBagSlots) {
    platform::LogWarning("23/82: bag slot " + std::to_string(slot) + " is no carried slot");
    return;
  }
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  actors::TThing& thing = me->Bag[slot];
  thing.ExtByteA = code;
  // The role window keeps its own copy of the bag, which its hints read.
  if (items::TWy_ItemGridForm* role = items::RoleGridWindow()) role->Slot(slot).ExtByteA = code;
  const auto [a, b] = DecodeTwoValueCode(code);
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  const std::string name = tables ? tables->Item.NameOf(thing.ItemId) : std::string();
  widgets::NoticeBoxes().ShowText("[ " + name + " ]  " + std::to_string(a) + "  " + std::to_string(b), 1000);
  media::PlaySoundEffect(base::Service<seams::MainForm>().ProgramDir() + "sound\\SEB0300.wav");
}

// Cursor kinds 6 ask, 7 mute, 8 unmute: the target, then 16/2, 16/3 or 16/4.
void TGameMasterTools::OfferGmPick(uint32_t playerId) {
  seams::MainForm& main = base::Service<seams::MainForm>();
  const uint8_t kind = main.PointerMode();
  if (kind < 6 || kind > 8) return;
  // The cursor goes back to normal before anything else, so one pick uses up the mode.
  main.SetupMouse(0);
  const std::string id = std::to_string(playerId);
  std::string line;
  if (kind == 6) {
    Record.Targets.A = playerId;
    line = B5("對玩家 ") + id + B5(" 問問題");
  } else if (kind == 7) {
    Record.Targets.B = playerId;
    line = B5("玩家 ") + id + B5(" 被禁言");
  } else {
    Record.Targets.C = playerId;
    line = B5("玩家 ") + id + B5(" 被解言");
  }
  // The target is already stored by now; outside the world it stays recorded, but nothing is sent
  // and no line is added.
  if (!main.RoleEntered()) return;
  // Kinds 6, 7 and 8 become sub-messages 2, 3 and 4.
  net::SendGmConsole(static_cast<uint8_t>(kind - 4), Console.ConsoleValues());
  Console.Memo5.push_back(line);
}

bool TGameMasterTools::AllAreaLineShown() {
  const uint8_t kind = gamedb::StaffKindOf(static_cast<int32_t>(player::LocalPlayerId()));
  // Kinds outside the game-master range see the line regardless; those inside it need the
  // console's headset on.
  return kind < gamedb::kStaffGmFirst || kind > gamedb::kStaffGmLast || Console.Headset;
}

TGameMasterTools& InstallToolsSeams(base::ServiceSet& seams, net::TFConnect& connect, platform::FileSystem* files,
                                    ConfirmFn confirm) {
  TGameMasterTools& tools = seams.Own<seams::Tools>(std::make_unique<TGameMasterTools>(files, std::move(confirm)));
  RegisterGmManageHandlers(connect, tools.Manager);
  RegisterMonitorHandlers(connect, tools.Monitor);
  // The receiver keeps a reference to the tools owned by the service set, so they must live as
  // long as the connection can deliver messages.
  connect.RegisterReceiver(net::MsgItem, 82, [&tools](const net::BodyReader& body) { tools.RevItemCode(body); });
  return tools;
}

}  // namespace tools
