#pragma once
// The film as the main form's frame and the shell's film stop drive it.
#include <cstdint>
#include <functional>
#include <string>

namespace base {
class ServiceSet;
}
namespace world {
class TMap;
}

namespace events {

// What the film reads of the program beside the event manager's neighbours:
// entry 1..1000 of the sound-name table, and the game's map (whose surface
// and resources a film's own map shares).
void SetFilmNeighbours(std::function<std::string(int32_t)> soundNames, std::function<world::TMap*()> gameMap);
void UpdateFilm();  // TMovie.Update
void DrawFilm();    // TMovie.Draw
void LayoutFilm();  // TMovie.Layout
// The music of before the film again from where it was, after 100 ms.
void ResumeFilmMusic();
void FreeFilm();
// The kept ground of the last film stands in for the map's background while
// an event runs (its drawing and the queued films are in event_entry.h).
bool FilmBackdrop();
// The films' seam (seams/events_films.h).
void InstallFilmSeams(base::ServiceSet& seams);

}  // namespace events
