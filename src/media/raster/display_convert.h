#pragma once
// Conversion of the RGB565 back buffer to the display's format (15, 16, 24 or
// 32 bits per pixel).
#include <cstdint>

namespace media {

void ConvertFrame16(int32_t DstW, int32_t DstH, void* Dst, const uint16_t* Src, int32_t DstBits, int32_t DstPitch,
                    int32_t SrcPitch, int32_t X, int32_t Y, int32_t SrcW, int32_t SrcH);
void ConvertPixels16(int32_t W, int32_t H, void* Dst, const uint16_t* Src, int32_t DstBits, int32_t DstPitch,
                     int32_t SrcPitch);
void RasterShutdown16();

}  // namespace media
