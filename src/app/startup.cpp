#include "app/startup.h"

#include <exception>
#include <string>

#include "app/frame_loop.h"
#include "base/text/text_writer.h"
#include "base/time_utils.h"
#include "platform/log.h"

namespace app {

namespace {

// The folders the program writes into; a failure here is not fatal.
void MakeProgramFolders(platform::FileSystem& files) {
  for (const char* folder : {"\\Photo", "\\User", "\\Mp3s"}) {
    if (!base::DirExists(files, folder) && !files.MakeDir(folder))
      platform::LogWarning(std::string("could not make the folder ") + folder);
  }
}

}  // namespace

Program::Program(platform::FileSystem& files, FrameLoop& loop) : files_(files), loop_(loop) {
  MakeProgramFolders(files_);
  base::InitCursorTable();
  base::InitTextOutput(nullptr);
  // Text is drawn without fonts rather than not starting at all.
  try {
    drawFont_ = std::make_unique<base::TDrawFont>(files_, "Font");
    platform::Surface& back = loop_.BackBuffer();
    drawFont_->SetTarget(back.Width(), back.Height(), back.Pixels());
    base::DrawFont = drawFont_.get();
  } catch (const std::exception& e) {
    platform::LogError(std::string("text renderer: ") + e.what());
  }
}

Program::~Program() {
  if (base::DrawFont == drawFont_.get()) base::DrawFont = nullptr;
}

bool Program::SetScreenSize(int32_t width, int32_t height) {
  if (!loop_.SetScreenSize(width, height)) return false;
  platform::Surface& back = loop_.BackBuffer();
  if (drawFont_) drawFont_->SetTarget(back.Width(), back.Height(), back.Pixels());
  return true;
}

}  // namespace app
