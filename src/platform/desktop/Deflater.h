#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace teavora::desktop {

// A fast deflate packer (RFC 1951) for a picture's filtered rows. The only repeats it looks
// for are runs: a byte repeated, or a pixel repeated (`repeatDistance` bytes back), which is
// what the flat colours and smooth gradients of a game's screen leave after filtering. Each
// call writes one block with Huffman codes made for its own bytes, and ends on a byte
// boundary, so pieces packed on their own (on separate threads) join into one stream: all but
// the last end with an empty stored block, as zlib's sync flush does.
class Deflater {
  public:
    // Appends the blocks for `size` bytes at `data` to `out`; `last` marks the stream's end.
    static void Pack(const std::uint8_t* data, std::size_t size, int repeatDistance, bool last,
                     std::vector<std::uint8_t>& out);
};

}  // namespace teavora::desktop
