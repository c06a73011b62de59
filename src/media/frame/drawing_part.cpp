/*
 * Defines the pointer that TDrawingPart copies when constructed; null until set.
 */
#include "media/frame/drawing_part.h"

namespace media {

TDrawingPartWatch* DrawingPartWatch = nullptr;

}  // namespace media
