/*
 * Writes the header and then the samples straight through, without seeking back: the sizes the
 * header needs are worked out from the sample count beforehand. Every number goes out through the
 * two little-endian helpers, so the bytes don't depend on the machine's own order.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace teavora::audio {

namespace {
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kMono = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFmtChunkSize = 16;
// 4 + (8 + 16) + 8 bytes.
constexpr std::uint32_t kHeaderBytesAfterSize = 36;  // "WAVE" + fmt chunk + data chunk header
// The same scale both ways: -1 becomes -32767, and -32768 is never written.
constexpr float kFullScale = 32767.0f;

void Put16(std::ofstream& out, std::uint16_t v) {
    // Low byte first: 0x1234 goes out as 34 12.
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::filesystem::path& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    const std::uint32_t blockAlign = kMono * kBitsPerSample / 8;
    // Three samples make 6 data bytes, and the RIFF size is then 42.
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * blockAlign);
    out.write("RIFF", 4);
    Put32(out, kHeaderBytesAfterSize + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, kFmtChunkSize);
    Put16(out, kPcmFormat);
    Put16(out, kMono);
    Put32(out, rate);
    Put32(out, rate * blockAlign);
    Put16(out, static_cast<std::uint16_t>(blockAlign));
    Put16(out, kBitsPerSample);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : clip.samples) {
        // Clamped before scaling, since 1.5 would give about 49150, which 16 signed bits can't
        // hold.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        const auto pcm = static_cast<std::int16_t>(std::lround(clamped * kFullScale));
        Put16(out, static_cast<std::uint16_t>(pcm));
    }
    if (!out) {
        error = "failed while writing " + path.string();
        return false;
    }
    return true;
}

}  // namespace teavora::audio
