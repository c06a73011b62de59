#pragma once
// The timed single-player games, each joined to the manager by its id.
namespace minigames {

class TSportManage;

void RegisterActionGames(TSportManage& manager);

}  // namespace minigames
