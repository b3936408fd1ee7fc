// The one seam between the game and the machine. Only src/platform includes SDL, SDL_mixer,
// libpng, libjpeg, zlib, minizip or libxml2.
#pragma once

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/xml.h"
