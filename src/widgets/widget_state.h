#pragma once
// The state every widget reads: the picture database it draws and hit-tests
// with, and the frame clock.
#include <cstdint>
#include <string_view>

namespace media {
class TQo_CachePicDB;
}

namespace widgets {

// The picture database every widget draws and hit-tests with; none until the
// shell sets it (widgets then draw nothing and find no picture).
media::TQo_CachePicDB* PictureDatabase();
void SetPictureDatabase(media::TQo_CachePicDB* Database);
// The named picture of that database; -1 without a database or the picture.
int32_t PictureOf(std::string_view Name);
// As PictureOf, first loading the picture file FileName (the name itself
// when empty) from the archives when the name is not registered yet.
int32_t LoadedPicture(std::string_view Name, std::string_view FileName = {});

// ---- the frame clock (FrameTime): the main form stores the tick count here
// once per frame, before the widgets' pass; carets, repeat timers and the boxes'
// animations read it. 32-bit milliseconds that wrap: compare by subtraction.
inline uint32_t& FrameTimeSlot() {
  static uint32_t ms = 0;
  return ms;
}
inline uint32_t FrameTime() { return FrameTimeSlot(); }
inline void SetFrameTime(uint32_t Ms) { FrameTimeSlot() = Ms; }

}  // namespace widgets
