#pragma once
// TAnimateImage: the icon widget of the community window's action tab. It is
// dragged like an item, plays its frame strip (square frames stacked
// downward) while the pointer rests on it, and its release carries out the
// window's shortcut drops onto the nine slots.
#include <cstdint>

#include "items/slots/item_image.h"

namespace community {

class TQo_EmotiomForm;

class TAnimateImage : public items::TQo_ItemImage {
 public:
  TAnimateImage(widgets::TQo_GrBasic* parent, TQo_EmotiomForm* owner);

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  // Picture height div width; 0 without a picture.
  int32_t FrameCount() const;
  // The frame step of a hovered widget at the frame clock `now`.
  void StepFrame(double now);

  uint8_t Frame = 1;
  double LastFrameTime = 0;
  double FrameInterval = 200;
  uint8_t Pressed = 0;
  int32_t Id = -1;

 private:
  bool Empty() const { return PicIndex == -1 && Id == -1; }
  bool UnderPointer() const;
  TQo_EmotiomForm* owner_;
};

class TEmotionImage : public TAnimateImage {
 public:
  using TAnimateImage::TAnimateImage;
  int32_t Field1 = 0;
  int32_t SlotId = 0;  // the slot's shortcut number
};

class TActionImage : public TAnimateImage {
 public:
  using TAnimateImage::TAnimateImage;
  int32_t Field1 = 0, Field2 = 0;
};

class TShortCutImage : public TAnimateImage {
 public:
  using TAnimateImage::TAnimateImage;
  int32_t Field1 = 0;
};

}  // namespace community
