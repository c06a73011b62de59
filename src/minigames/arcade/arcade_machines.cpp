/*
 * Registers with the game manager one maker per arcade machine, keyed by game id. A maker builds a
 * fresh machine when it is called; Quiet also runs a set-up step on it and stops the music, while
 * Plain leaves both to the machine's own class.
 */
#include <memory>

#include "media/sound/music.h"
#include "minigames/arcade/arcade_common.h"
#include "minigames/arcade/boxing_machine.h"
#include "minigames/arcade/capsule_machine.h"
#include "minigames/arcade/card_flip_machine.h"
#include "minigames/arcade/claw_machine.h"
#include "minigames/arcade/dig_machine.h"
#include "minigames/arcade/reel_machines.h"
#include "minigames/arcade/slot_machines.h"

namespace minigames::arcade {

namespace {

// A machine made, its set-up run, and the music stopped.
template <class Machine, class SetUp>
GameMaker Quiet(SetUp setUp) {
  // The set-up is captured by value because the maker outlives this call and may run once per
  // game. It runs on the finished object, after the constructor.
  return [setUp](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> {
    auto machine = std::make_unique<Machine>();
    setUp(*machine);
    media::StopMusic();
    return machine;
  };
}

template <class Machine>
GameMaker Plain() {
  return [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> { return std::make_unique<Machine>(); };
}

}  // namespace

void RegisterArcadeMachines(TSportManage& manager) {
  // Plain is enough for the capsule machine, since its constructor stops the music itself.
  manager.SetMaker(kCapsuleId, Plain<TTrunEggGame>());
  manager.SetMaker(kClawId, Quiet<TSportCatchDoll>([](TSportCatchDoll& m) { m.Start(); }));
  manager.SetMaker(8, Plain<TSlotmachGame>());
  // Boxing's question handlers look up game kBoxingId and cast it to TSportBoxing, so another
  // class under this id would make its answers do nothing.
  manager.SetMaker(kBoxingId, Quiet<TSportBoxing>([](TSportBoxing& m) { m.NewTry(); }));
  manager.SetMaker(10, Plain<TSlotmach2Game>());
  manager.SetMaker(11, Quiet<TSportMario>([](TSportMario& m) { m.NewTry(); }));
  manager.SetMaker(12, Quiet<TSportMarioSec>([](TSportMario& m) { m.NewTry(); }));
  manager.SetMaker(14, Quiet<TSportMarioThird>([](TSportMario& m) { m.NewTry(); }));
  manager.SetMaker(kPokeId, Quiet<TPoke>([](TPoke& m) { m.ResetPlay(); }));
  manager.SetMaker(19, Plain<TSlotmach3Game>());
  // The set-up is empty: Quiet is used here for the music stop alone.
  manager.SetMaker(kDigId, Quiet<TDigHole>([](TDigHole&) {}));
}

}  // namespace minigames::arcade
