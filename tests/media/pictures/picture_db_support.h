#pragma once
// A picture database over fresh program roots, the test-kit writers to fill
// its archives and folders, a guarded drawing target and a memory-use counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_log.h"
#include "media/pictures/database/picture_record.h"
#include "picture_files_support.h"
#include "testkit/bmp_writer.h"
#include "testkit/picture_archive_writer.h"

namespace media_pictures_test {

// The program's memory-in-use figure as the database reports it.
class MemoryCounter final : public media::MemoryUseTracker {
 public:
  MemoryCounter() { media::SetMemoryUseTracker(this); }
  ~MemoryCounter() override { media::SetMemoryUseTracker(nullptr); }
  void TrackMemoryUse(int32_t operation, uint32_t bytes) override {
    total += operation == media::kMemoryAdd ? int64_t{bytes} : -int64_t{bytes};
  }
  int64_t total = 0;
};

// A W x H target with guard pixels around it and padding at the end of each
// row; Intact() tells whether anything outside the picture area was written.
class Canvas {
 public:
  static constexpr uint16_t kGuard = 0xBEEF;
  Canvas(int32_t w, int32_t h, uint16_t fill = 0x1234, int32_t padPixels = 3)
      : w_(w), h_(h), stride_(w + padPixels), store_(static_cast<size_t>(stride_) * h + 2 * kGuardCount, kGuard) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) At(x, y) = fill;
  }
  media::TDrawTarget Target() { return {Pixels(), w_, h_, stride_ * 2, {}}; }
  uint16_t* Pixels() { return store_.data() + kGuardCount; }
  uint16_t& At(int32_t x, int32_t y) { return Pixels()[static_cast<size_t>(y) * stride_ + x]; }
  bool Intact() const {
    for (size_t i = 0; i < store_.size(); ++i) {
      const int64_t p = static_cast<int64_t>(i) - kGuardCount;
      const bool inside = p >= 0 && p < int64_t{stride_} * h_ && p % stride_ < w_;
      if (!inside && store_[i] != kGuard) return false;
    }
    return true;
  }
  // Rows top-down, the picture area only.
  std::vector<std::vector<uint16_t>> Rows() {
    std::vector<std::vector<uint16_t>> rows;
    for (int32_t y = 0; y < h_; ++y) rows.emplace_back(&At(0, y), &At(0, y) + w_);
    return rows;
  }

 private:
  static constexpr int32_t kGuardCount = 16;
  int32_t w_, h_, stride_;
  std::vector<uint16_t> store_;
};

inline testkit::BmpColor Rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b}; }

// A BMP picture whose pixels are given row by row.
inline std::vector<uint8_t> BmpOf(int32_t w, int32_t h, const std::vector<testkit::BmpColor>& pixels,
                                  testkit::BmpLayout layout = testkit::BmpLayout::Rgb24) {
  testkit::BmpOptions options;
  options.Layout = layout;
  return testkit::WriteBmp({w, h, pixels}, options);
}

inline std::vector<uint8_t> SolidBmpFile(int32_t w, int32_t h, testkit::BmpColor colour) {
  return testkit::WriteBmp(testkit::SolidBmp(w, h, colour));
}

// RGB565 of a colour that the decoder leaves as it is (no lift, no key, no tint).
inline uint16_t Pack(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// A database over fresh roots with the log captured, in a run of the log of
// its own.
class DatabaseTest : public ::testing::Test {
 protected:
  explicit DatabaseTest(uint8_t memoryMode = media::FullMemory)
      : db_(std::make_unique<media::TQo_CachePicDB>(roots_.Files(), memoryMode)) {
    media::ForgetSaidPictureNames();
  }

  void WriteArchive(const std::string& path, const std::vector<testkit::ArchiveMember>& members) {
    roots_.Write(path, testkit::WritePictureArchive(members));
    media::RegisterArchive(db_->Archives, roots_.Files(), path);
  }
  media::TQo_CachePicDB& Db() { return *db_; }
  const media::Tqo_BmpMem& Pic(int32_t index) { return db_->Pics.at(static_cast<size_t>(index)); }
  // A fresh database of another memory mode over the same roots.
  void Reopen(uint8_t memoryMode) { db_ = std::make_unique<media::TQo_CachePicDB>(roots_.Files(), memoryMode); }

  MemoryCounter memory_;  // installed first, so it outlives the database
  TempRoots roots_;
  LogCapture log_;
  std::unique_ptr<media::TQo_CachePicDB> db_;
};

}  // namespace media_pictures_test
