#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/SpriteSource.h"

namespace teavora::engine {
class WorkerPool;
}

namespace teavora::desktop {

// PNG files of our pictures: 8-bit RGBA, non-interlaced, zlib-compressed. Images are
// premultiplied in memory (see Pixel) and straight in the file, as PNG wants.
class PngFile {
  public:
    // The whole file in memory. A large picture is packed in bands of rows on `workers` (an
    // idle pool the caller has, say the renderer's), or on helper threads of its own.
    static std::vector<std::uint8_t> Encode(const Image& image,
                                            engine::WorkerPool* workers = nullptr);
    // Writes the file (to a temporary name first, so a failed write leaves no half file).
    static bool Write(const std::filesystem::path& path, const Image& image, std::string& error,
                      engine::WorkerPool* workers = nullptr);

    // Reads an 8-bit RGBA or RGB PNG (any filter, no interlace) back into a premultiplied
    // image; checks the signature, every chunk's CRC and the zlib stream. nullopt says why.
    static std::optional<Image> Decode(const std::vector<std::uint8_t>& bytes, std::string& error);
    static std::optional<Image> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace teavora::desktop
