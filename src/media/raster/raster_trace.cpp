#include "media/raster/raster_trace.h"

namespace media {

TRasterTrace* RasterTrace = nullptr;

}  // namespace media
