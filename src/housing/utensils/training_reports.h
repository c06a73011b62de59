#pragma once
// The server's reports on training with the home's utensils (23/162): the
// end of a training, the player's and his partners' training bytes, which
// the training machine's bar draws, with the floating word of a gain, the
// player's training table, and the refusal while a partner trains.
namespace net {
class TFConnect;
struct TrainingReport;
}  // namespace net
namespace player {
class TPlayer;
}

namespace housing {

void ApplyTrainingReport(player::TPlayer& me, const net::TrainingReport& report);
void RegisterTrainingReports(net::TFConnect& connect);

}  // namespace housing
