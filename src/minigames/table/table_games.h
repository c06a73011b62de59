#pragma once
// The games the server paces join the manager: gomoku (18), dodging
// missiles (27) and shooting birds (28) by their ids, the quiz contest and
// the watermelon event as its two side games, which hand 57/8 and 57/10 to
// their windows.
namespace minigames {

class TSportManage;

void RegisterServerGames(TSportManage& manager);

}  // namespace minigames
