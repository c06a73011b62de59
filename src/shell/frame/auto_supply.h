#pragma once
// The automatic-play supply tick: once per frame, while the player lets the
// game play by itself, a healing item for the player or the current partner,
// worn-out equipment taken off, listed items thrown away, and the stop when a
// supply is missing or a stop limit is reached.
namespace gamedb {
class TFItem;
}

namespace shell {

// TForm1.AutoSupplyTick: reads and writes the local player's automatic-play
// record; nothing until its settings are applied.
void AutoSupplyTick(const gamedb::TFItem& Items);

}  // namespace shell
