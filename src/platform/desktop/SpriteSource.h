#pragma once
#include "platform/ui/SpriteSource.h"

namespace teavora::desktop {

// The renderer's pixels, pictures and sprite source are the UI layer's (the game's art paints
// them without knowing the renderer).
using ui::PackPixel;
using ui::Pixel;
using ui::PixelA;
using ui::PixelB;
using ui::PixelG;
using ui::PixelR;
using ui::PremultipliedPixel;
using Image = ui::Bitmap;
using ui::SpriteSource;

}  // namespace teavora::desktop
