/*
 * Keeps one process-wide services pointer; while it is null, the inert defaults answer.
 */
#include "media/sound/sound_services.h"

namespace media {

namespace {
TSoundServices inertServices;
TSoundServices* installed = nullptr;
}  // namespace

TSoundServices& SoundServices() { return installed ? *installed : inertServices; }

void SetSoundServices(TSoundServices* services) { installed = services; }

}  // namespace media
