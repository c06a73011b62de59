#pragma once
// What the main form sets up at start-up, in its order, for the services that
// exist so far: the program folders, the cursor table, the picture database
// and the text renderer. Later services join here in the same order.
#include <memory>

#include "base/text/draw_font.h"
#include "media/pictures/pack_directory.h"
#include "media/pictures/picture_database.h"
#include "media/pictures/pixel_masks.h"
#include "platform/files.h"

namespace app {

class FrameLoop;

class Program {
 public:
  // Runs the start-up steps against the loop's back buffer.
  Program(platform::FileSystem& files, FrameLoop& loop);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The screen-size switch: back buffer, display and text target together.
  bool SetScreenSize(int32_t width, int32_t height);

  media::TQo_CachePicDB& Pictures() { return *pictures_; }

 private:
  void StartPictures();
  void OpenPacks();
  // Points the picture database and the text renderer at the back buffer.
  void TargetBackBuffer();

  platform::FileSystem& files_;
  FrameLoop& loop_;
  std::unique_ptr<media::TQo_CachePicDB> pictures_;
  std::unique_ptr<base::TDrawFont> drawFont_;
  // The pack directories, each kept for the life of the program.
  std::unique_ptr<media::TNB_WmgData> groundPack_, sceneElementPack_, groundObjectPack_;
  std::unique_ptr<media::TNB_WmgData> oddVoices_, oddVoicesA01_, oddVoicesA02_;
  std::unique_ptr<media::TNB_WmgData> voices_, voicesA01_, voicesA02_;
  media::TPixelMasks pixelMasks_;
};

}  // namespace app
