#include "sample_bubbles.h"

#include <string>
#include <utility>

#include "sample_canvas.h"
#include "testkit/bmp_writer.h"

namespace mkdata {

namespace {

const Rgb kPaper{252, 250, 236}, kSampleBubblesInk{70, 60, 50}, kSampleBubblesEye{30, 30, 40};

// 324 x 185: the frame of rows 0..168 (edges 15 px on the sides, 10 px at
// top and bottom) and the tail under it at (188, 168)..(233, 185).
Canvas BubbleForm() {
  Canvas c(324, 185);
  c.Fill(1, 1, 322, 166, kPaper);
  c.Outline(0, 0, 324, 168, kSampleBubblesInk);
  for (const auto& [x, y] : {std::pair{0, 0}, {323, 0}, {0, 167}, {323, 167}}) c.Clear(x, y, 1, 1);
  c.Triangle(196, 167, 30, 17, Arrow::Down, kSampleBubblesInk);
  c.Triangle(199, 167, 24, 13, Arrow::Down, kPaper);
  return c;
}

// Icon n: a face in a colour of its own; the second frame blinks.
Canvas EmoteIcon(int32_t n) {
  const Rgb face{static_cast<uint8_t>(120 + (n * 37) % 130), static_cast<uint8_t>(100 + (n * 53) % 150),
                 static_cast<uint8_t>(60 + (n * 71) % 180)};
  Canvas c(16, 32);
  for (int32_t frame = 0; frame < 2; ++frame) {
    const int32_t top = 16 * frame;
    c.Disc(8, top + 8, 7, face);
    if (frame == 0) {
      c.Fill(5, top + 5, 2, 2, kSampleBubblesEye);
      c.Fill(10, top + 5, 2, 2, kSampleBubblesEye);
    } else {
      c.Fill(4, top + 6, 3, 1, kSampleBubblesEye);
      c.Fill(9, top + 6, 3, 1, kSampleBubblesEye);
    }
    c.Fill(5, top + 10 + n % 2, 7, 1, kSampleBubblesEye);
  }
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> BubblePictures() {
  std::vector<testkit::ArchiveMember> members;
  members.emplace_back("Bubble_Form.bmp", testkit::WriteBmp(BubbleForm().Bmp()));
  for (int32_t n = 1; n <= 30; ++n)
    members.emplace_back("icon_expre_" + std::to_string(n) + ".bmp", testkit::WriteBmp(EmoteIcon(n).Bmp()));
  return members;
}

}  // namespace mkdata
