// Scrambled byte streams from an untrusted server, through the game
// connection's receive path (unscrambling, cutting frames, the receive queue
// and its hold) into the dispatcher of the program's own main form. The form
// has every owner's handlers as the program registers them: its seams come
// from the program's installer and its protocol is started as creation starts
// it, but it is neither created nor connected. Some windows the handlers
// reach are made, one dungeon kind is registered and the house grid is laid
// as the scene entry lays it. The first input byte chooses the size of each
// read; after each read runs what a frame does for the messages, the receive
// queue and the screen transition's step. The hold is the program's own and
// only the handlers and their transitions release it: a hold still set some
// frames after the stream has ended is a finding. A stepped clock keeps the
// handlers' waits short; every input starts on an empty user folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/install_seams.h"
#include "base/service.h"
#include "community/friends/icq_list.h"
#include "community/team/affection_forms.h"
#include "community/window/emotion_form.h"
#include "housing/fish_tank/fish_forms.h"
#include "hud/hot_keys/hot_key_bar.h"
#include "hud/rankings/chart_order_form.h"
#include "hud/rankings/top100_form.h"
#include "media/frame/frame_loop.h"
#include "minigames/action/server_joined/dodge_missile_game.h"
#include "minigames/action/server_joined/shoot_bird_game.h"
#include "minigames/table/board_windows.h"
#include "minigames/table/conundrum_game.h"
#include "minigames/table/gobang_game.h"
#include "minigames/table/water_melon_game.h"
#include "missions/dup_detail_form.h"
#include "missions/dup_mis_form.h"
#include "net/protocol.h"
#include "platform/devices/side_window.h"
#include "platform/files/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/network/web_page.h"
#include "platform/system/clock.h"
#include "player/partner_windows/npc_upgrade_form.h"
#include "player/partner_windows/pet_chose_form.h"
#include "player/partner_windows/pet_cls_menu.h"
#include "player/partner_windows/reborn_form.h"
#include "seams/housing.h"
#include "seams/missions.h"
#include "shell/connection/game_connection.h"
#include "shell/frame/control_block.h"
#include "shell/frame/main_form.h"
#include "shell/scene/scene_entry.h"
#include "shell/scene/transitions.h"
#include "trade/item_stall_form.h"
#include "trade/stall_buy_form.h"
#include "trade/trade_item_form.h"

namespace {

// Frames after the stream has ended, by which every hold must be released.
constexpr int kLaterFrames = 64;

// The windows the handlers reach, which the program's window set-up would
// make: the partner courses, revival and rebirth, the table and action games,
// the fish tank, the dungeon windows, the hot-key bar, the rankings, the
// trade windows and the community's.
struct DispatcherWindows {
  player::TQK_PetClsMenu Courses;
  player::TQK_PetChoseForm Chooser;
  player::TWy_RebornForm Revival;
  player::TQo_NPCUpgradeForm Rebirth;
  minigames::TConundrumGame Quiz;
  minigames::TWaterMelonGame Melon;
  minigames::gobang::TGobangForm GomokuHall;
  minigames::dodge::TSport_DodgeMissile_Form DodgeList;
  minigames::birds::TShootBirdForm BirdWindow;
  minigames::TWY_ZMChessBackGrd Board;
  minigames::TWY_ZMChessResult BoardResult;
  housing::TFishBoxForm FishTank;
  housing::TFishBuyForm FishChoice;
  missions::TDupMisForm DungeonWindow;
  missions::TDupDetailForm DungeonDetails;
  hud::TQo_HotKeyForm HotKeyBar;
  hud::TQK_Top100Form_IV RankingEquipment;
  hud::TQK_Top100Form Ranking;
  hud::TVH_ChartOrderForm Chart;
  trade::TWy_TradeItemForm TradeWindow;
  trade::TWy_ItemStallForm OwnStall;
  trade::TWy_BuyItemStallForm StallPurchase;
  community::TQD_ICQList Friends;
  community::TSightSeeForm Sightsee;
  community::TQo_EmotiomForm Emotions;
};

// The fuzzing process's folders, in memory where the system has a memory file
// system: the program syncs every file it saves, and a stream may have it save
// many. Removed when the process ends.
class DispatcherFolders {
 public:
  DispatcherFolders() : root_(Base() / ("game-fuzz-dispatcher-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "data");
  }
  ~DispatcherFolders() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  DispatcherFolders(const DispatcherFolders&) = delete;
  DispatcherFolders& operator=(const DispatcherFolders&) = delete;

  // The empty data folder and a user folder emptied for this input, so that
  // nothing one stream saved is read by the next.
  platform::FileSystem Fresh() const {
    std::error_code ec;
    std::filesystem::remove_all(root_ / "user", ec);
    std::filesystem::create_directories(root_ / "user", ec);
    return platform::FileSystem(root_ / "data", root_ / "user");
  }

 private:
  static std::filesystem::path Base() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }
  std::filesystem::path root_;
};

// The screens, made once: nothing is drawn on them, and clearing two frames
// for every input would take longer than many a stream.
platform::HeadlessBackend& DispatcherScreens() {
  static platform::HeadlessBackend backend(800, 600);
  return backend;
}

void RunStream(std::size_t readSize, std::string_view stream) {
  platform::TestClock clock;
  platform::ScopedClock useClock(clock);
  platform::HeadlessBackend& backend = DispatcherScreens();
  const platform::ScopedSideWindow side(backend.SideDisplay());
  media::FrameLoop loop(backend.MainDisplay());
  static const DispatcherFolders folders;
  platform::FileSystem files = folders.Fresh();
  // The program's order: the seams before creation, the protocol's own
  // handlers at its protocol step.
  shell::TForm1 form(files, loop);
  form.AdoptSeams(app::InstallSeams(form));
  form.StartProtocol();
  // What the scene table and the scene entry would have done.
  base::Service<seams::Missions>().AddDungeon(12001, 1);
  base::Service<seams::Housing>().RenewFurnitureGrid(shell::kHouseGridPlan);
  DispatcherWindows windows;
  net::ServerChosen = true;  // handlers' answers are built and queued; no socket sends them

  shell::GameConnection& connection = form.Connection();
  shell::TScreenTransitions& transitions = form.Transitions();
  // Of a frame, what the messages wait for: the receive queue, and the screen
  // transition whose end releases the hold of a fight's entry.
  const auto frame = [&] {
    connection.NB_DelRevQueue();
    if (transitions.TransitionKind != 0) transitions.Transition();
    clock.Advance(30);
  };
  for (std::size_t pos = 0; pos < stream.size(); pos += readSize) {
    connection.ClientSocket1Read(shell::TFCtrl::UnscrambleReceived(stream.substr(pos, readSize), 0));
    frame();
  }
  for (int later = 0; later < kLaterFrames && (!connection.ReceiveQueue().empty() || transitions.TransitionKind != 0);
       ++later)
    frame();
  if (form.Ctrl().RecvHold != 0) {
    std::fprintf(stderr, "receive hold %u still set %d frames after the stream, %zu bodies waiting\n",
                 unsigned(form.Ctrl().RecvHold), kLaterFrames, connection.ReceiveQueue().size());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // A stream that asks for the vote page starts no browser.
  platform::SetProgramStarter([](const std::vector<std::string>&) { return false; });
  const std::size_t readSize = std::size_t(data[0]) + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  RunStream(readSize, stream);
  return 0;
}
