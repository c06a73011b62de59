#pragma once
// Shared by the renderer and text-writer tests: a small packed RGB565 target
// with guard rows around it, expected pictures painted from rectangles, and a
// data folder holding synthetic font files.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "media/text/draw_font.h"
#include "platform/files/files.h"
#include "platform/system/locale.h"
#include "testkit/font_writer.h"

namespace texttest {

constexpr uint16_t kGuard = 0xDEAD;

// A packed W x H target. Rows of guard pixels lie before and after it in the
// same allocation, so a write above, below, left of the first row or right of
// the last row lands in a guard; a write left or right of another row lands in
// a neighbouring row, where the exact picture comparison catches it.
class Canvas {
 public:
  Canvas(int w, int h, uint16_t background = 0) : w_(w), h_(h), mem_(size_t(w) * size_t(h + 2 * kGuardRows), kGuard) {
    std::fill(Pixels(), Pixels() + size_t(w) * size_t(h), background);
  }
  int W() const { return w_; }
  int H() const { return h_; }
  uint16_t* Pixels() { return mem_.data() + size_t(w_) * kGuardRows; }
  const uint16_t* Pixels() const { return mem_.data() + size_t(w_) * kGuardRows; }
  uint16_t At(int x, int y) const { return Pixels()[size_t(y) * size_t(w_) + size_t(x)]; }
  void Set(int x, int y, uint16_t v) { Pixels()[size_t(y) * size_t(w_) + size_t(x)] = v; }

  bool GuardsIntact() const {
    const size_t guard = size_t(w_) * kGuardRows;
    for (size_t i = 0; i < guard; ++i) {
      if (mem_[i] != kGuard || mem_[mem_.size() - 1 - i] != kGuard) return false;
    }
    return true;
  }

  Canvas Crop(int x0, int y0, int w, int h) const {
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.Set(x, y, At(x0 + x, y0 + y));
    return out;
  }

  // One character per pixel: the legend's letter for known values, '?' else.
  std::string Art(const std::map<uint16_t, char>& legend) const {
    std::string art = "\n";
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        auto it = legend.find(At(x, y));
        art += it == legend.end() ? '?' : it->second;
      }
      art += '\n';
    }
    return art;
  }

  bool operator==(const Canvas& o) const {
    return w_ == o.w_ && h_ == o.h_ && std::equal(Pixels(), Pixels() + size_t(w_) * size_t(h_), o.Pixels());
  }

 private:
  static constexpr int kGuardRows = 3;
  int w_, h_;
  std::vector<uint16_t> mem_;
};

// An inclusive rectangle painted in the legend colour of `c`; a dot is x0,y0 alone.
struct Paint {
  char c;
  int x0, y0, x1 = -1, y1 = -1;
};

inline Canvas Painted(int w, int h, const std::map<uint16_t, char>& legend, std::initializer_list<Paint> paints) {
  std::map<char, uint16_t> value;
  for (const auto& [v, c] : legend) value[c] = v;
  Canvas out(w, h, value.at('.'));
  for (const Paint& p : paints) {
    const int x1 = p.x1 < 0 ? p.x0 : p.x1, y1 = p.y1 < 0 ? p.y0 : p.y1;
    for (int y = p.y0; y <= y1; ++y)
      for (int x = p.x0; x <= x1; ++x) out.Set(x, y, value.at(p.c));
  }
  return out;
}

// A glyph picture of w x h with ink `ink` at the given points.
inline std::vector<std::string> DotPicture(int w, int h, std::initializer_list<std::pair<int, int>> dots,
                                           char ink = '#') {
  std::vector<std::string> rows(size_t(h), std::string(size_t(w), '.'));
  for (auto [x, y] : dots) rows[size_t(y)][size_t(x)] = ink;
  return rows;
}

// 'a' and 'b' as w x h glyphs, each a bar at its own place: enough for a kept
// line to show whether it followed its text.
inline std::pair<std::vector<std::string>, std::vector<std::string>> TwoBars(int w, int h) {
  std::vector<std::string> a(size_t(h), std::string(size_t(w), '.')), b = a;
  for (int y = 1; y < h - 1; ++y) a[size_t(y)][1] = '#', b[size_t(y)][size_t(w * 2 / 3)] = '#';
  return {a, b};
}

// A fresh data folder with a "Font" sub-folder, removed afterwards.
class FontFolder {
 public:
  FontFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fonts_test_XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    files_ = std::make_unique<platform::FileSystem>(root_, root_ / "user");
  }
  ~FontFolder() { std::filesystem::remove_all(root_); }
  FontFolder(const FontFolder&) = delete;
  FontFolder& operator=(const FontFolder&) = delete;

  void Save(const testkit::FontFileWriter& font, std::string_view name = {}) { font.SaveTo(root_ / "Font", name); }
  std::filesystem::path File(std::string_view name) const { return root_ / "Font" / name; }
  std::unique_ptr<media::TDrawFont> Load(const std::string& dir = "Font") const {
    return std::make_unique<media::TDrawFont>(*files_, dir);
  }

 private:
  std::filesystem::path root_;
  std::unique_ptr<platform::FileSystem> files_;
};

// Both faces saved, 'a' and 'b' as TwoBars in the small (6 x 12) or the large
// (8 x 16) one, each of `alike` drawn as the bar of the letter it names;
// loaded under the language that shows them.
inline std::unique_ptr<media::TDrawFont> LoadTwoBarFont(FontFolder& folder, bool large,
                                                        std::initializer_list<std::pair<char, char>> alike = {}) {
  const auto [a, b] = large ? TwoBars(8, 16) : TwoBars(6, 12);
  platform::SetSystemLanguageOverride(platform::kLangChineseTraditional);
  testkit::FontFileWriter bars(large ? testkit::kEM0816 : testkit::kEM0612);
  bars.Glyph('a', a).Glyph('b', b);
  for (const auto [code, letter] : alike) bars.Glyph(uint8_t(code), letter == 'a' ? a : b);
  folder.Save(bars);
  folder.Save(testkit::FontFileWriter(large ? testkit::kEM0612 : testkit::kEM0816));
  return folder.Load();
}

// Each change, made in turn by `apply`, is drawn through the kept font as a
// font loaded afresh draws it, and shows: its frame differs from the one
// before (`last`, the frame before the first change).
template <class Change, std::size_t N, class Apply, class Frame>
void ExpectEachChangeShows(const FontFolder& folder, media::TDrawFont& kept, std::vector<uint16_t> last,
                           const Change (&changes)[N], const Apply& apply, const Frame& frame) {
  for (const Change& c : changes) {
    apply(c);
    const std::vector<uint16_t> next = frame(kept);
    const std::unique_ptr<media::TDrawFont> fresh = folder.Load();
    EXPECT_EQ(next, frame(*fresh)) << c.what;
    EXPECT_NE(next, last) << c.what;
    last = next;
  }
}

}  // namespace texttest
