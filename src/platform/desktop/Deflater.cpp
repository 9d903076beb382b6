#include "platform/desktop/Deflater.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace teavora::desktop {

namespace {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kMaxRepeatDistance = 4;  // distance codes 0-3 carry no extra bits
constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
constexpr int kLiteralSymbols = 286;
constexpr int kDistanceSymbols = 30;
constexpr int kLengthCodes = 29;
constexpr int kCodeLengthSymbols = 19;
constexpr int kMaxCodeBits = 15;
constexpr int kMaxCodeLengthBits = 7;
constexpr int kBlockDynamic = 2;
constexpr int kBlockStored = 0;
// The order the code-length code's own lengths are sent in (RFC 1951, 3.2.7).
constexpr std::array<int, kCodeLengthSymbols> kCodeLengthOrder = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr int kRepeatPrevious = 16, kRepeatZeros = 17, kRepeatManyZeros = 18;
// A token: a literal byte, or kMatch | length << kLengthShift | distance code.
constexpr std::uint32_t kMatch = 0x80000000u;
constexpr int kLengthShift = 8;

struct LengthTable {
    // For each match length: its symbol, the number of extra bits and their value.
    std::array<std::uint16_t, kMaxMatch + 1> symbol{};
    std::array<std::uint8_t, kMaxMatch + 1> extraBits{};
    std::array<std::uint8_t, kMaxMatch + 1> extra{};
    LengthTable() {
        constexpr std::array<int, kLengthCodes> base = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                        15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                        67, 83, 99, 115, 131, 163, 195, 227, 258};
        constexpr std::array<int, kLengthCodes> bits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        for (int code = 0; code < kLengthCodes; ++code) {
            for (int k = 0; k < (1 << bits[code]) && base[code] + k <= kMaxMatch; ++k) {
                const int length = base[code] + k;
                symbol[length] = std::uint16_t(kFirstLengthSymbol + code);
                extraBits[length] = std::uint8_t(bits[code]);
                extra[length] = std::uint8_t(k);
            }
        }
        // 258 has a symbol of its own (the last code with five extra bits stops at 257).
        symbol[kMaxMatch] = kFirstLengthSymbol + kLengthCodes - 1;
        extraBits[kMaxMatch] = 0;
        extra[kMaxMatch] = 0;
    }
};

const LengthTable& Lengths() {
    static const LengthTable table;
    return table;
}

// Bits go out least significant first; whole 32-bit words at a time.
class BitWriter {
  public:
    explicit BitWriter(std::uint8_t* at) : at_(at) {}
    void Put(std::uint32_t value, int bits) {
        acc_ |= std::uint64_t(value) << count_;
        count_ += bits;
        if (count_ >= 32) {
            for (int k = 0; k < 4; ++k) at_[k] = std::uint8_t(acc_ >> (8 * k));
            at_ += 4;
            acc_ >>= 32;
            count_ -= 32;
        }
    }
    // Pads with zero bits to the next byte.
    void Align() {
        while (count_ > 0) {
            *at_++ = std::uint8_t(acc_);
            acc_ >>= 8;
            count_ -= 8;
        }
        acc_ = 0;
        count_ = 0;
    }
    void Byte(std::uint8_t b) { *at_++ = b; }  // only when aligned
    std::uint8_t* at() const { return at_; }

  private:
    std::uint8_t* at_;
    std::uint64_t acc_ = 0;
    int count_ = 0;
};

std::uint32_t Reversed(std::uint32_t code, int bits) {
    std::uint32_t out = 0;
    for (int k = 0; k < bits; ++k, code >>= 1) out = (out << 1) | (code & 1);
    return out;
}

// A Huffman code with none longer than maxBits, complete (every decoder takes it): at least
// two symbols are given a code, so a lone symbol still gets a two-leaf tree.
struct Code {
    std::vector<std::uint8_t> length;
    std::vector<std::uint16_t> bits;  // bit-reversed, ready for the LSB-first stream
};

Code MakeCode(std::vector<std::uint32_t> counts, int maxBits) {
    const int n = int(counts.size());
    for (int s = 0, used = int(std::count_if(counts.begin(), counts.end(),
                                             [](std::uint32_t c) { return c > 0; }));
         used < 2 && s < n; ++s) {
        if (counts[s] == 0) {
            counts[s] = 1;
            ++used;
        }
    }
    std::vector<int> order;  // the used symbols by count, rarest first
    for (int s = 0; s < n; ++s)
        if (counts[s] > 0) order.push_back(s);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return counts[a] < counts[b]; });
    // The tree by the two-queue method: leaves in count order, inner nodes made in weight
    // order; then each leaf's depth.
    const int m = int(order.size());
    std::vector<std::uint64_t> weight(std::size_t(2 * m - 1));
    std::vector<int> parent(std::size_t(2 * m - 1), 0);
    for (int i = 0; i < m; ++i) weight[i] = counts[order[i]];
    int leaf = 0, inner = m;
    auto take = [&](int made) {
        if (leaf < m && (inner >= made || weight[leaf] <= weight[inner])) return leaf++;
        return inner++;
    };
    for (int made = m; made < 2 * m - 1; ++made) {
        const int a = take(made), b = take(made);
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = made;
    }
    std::vector<int> depth(std::size_t(2 * m - 1), 0);
    for (int i = 2 * m - 3; i >= 0; --i) depth[i] = depth[parent[i]] + 1;
    // Codes per length, the too long ones folded to maxBits and the sum mended (one leaf at a
    // time moved down from a shorter length), then handed out again: the commonest symbols
    // get the shortest codes.
    std::vector<int> perLength(std::size_t(std::max(maxBits, m) + 1), 0);
    for (int i = 0; i < m; ++i) ++perLength[std::min(depth[i], maxBits)];
    std::uint32_t total = 0;
    for (int len = 1; len <= maxBits; ++len)
        total += std::uint32_t(perLength[len]) << (maxBits - len);
    while (total != (1u << maxBits)) {
        --perLength[maxBits];
        for (int len = maxBits - 1; len > 0; --len) {
            if (perLength[len] > 0) {
                --perLength[len];
                perLength[len + 1] += 2;
                break;
            }
        }
        --total;
    }
    Code code;
    code.length.assign(std::size_t(n), 0);
    code.bits.assign(std::size_t(n), 0);
    int next = m - 1;
    for (int len = 1; len <= maxBits; ++len)
        for (int k = 0; k < perLength[len]; ++k) code.length[order[next--]] = std::uint8_t(len);
    // Canonical codes (RFC 1951, 3.2.2), reversed.
    std::array<int, kMaxCodeBits + 2> count{}, first{};
    for (int s = 0; s < n; ++s) ++count[code.length[s]];
    count[0] = 0;
    for (int len = 1, c = 0; len <= maxBits; ++len) {
        c = (c + count[len - 1]) << 1;
        first[len] = c;
    }
    for (int s = 0; s < n; ++s) {
        const int len = code.length[s];
        if (len == 0) continue;
        const std::uint32_t c = std::uint32_t(first[len]++);
        code.bits[s] = std::uint16_t(Reversed(c, len));
    }
    return code;
}

// How many bytes from `at` on repeat the bytes `distance` before them (the first kMinMatch
// are known to), at most `room`.
std::size_t RunLength(const std::uint8_t* at, std::size_t distance, std::size_t room) {
    // The earlier copy by its own pointer: `at[k - distance]` would wrap the unsigned index.
    const std::uint8_t* from = at - distance;
    std::size_t k = kMinMatch;
    if constexpr (std::endian::native == std::endian::little) {
        for (; k + 8 <= room; k += 8) {
            std::uint64_t a, b;
            std::memcpy(&a, at + k, 8);
            std::memcpy(&b, from + k, 8);
            if (const std::uint64_t x = a ^ b) return k + std::size_t(std::countr_zero(x) / 8);
        }
    }
    while (k < room && at[k] == from[k]) ++k;
    return k;
}

bool Repeats(const std::uint8_t* at, std::size_t distance) {
    return at[0] == at[-std::ptrdiff_t(distance)] && at[1] == at[1 - std::ptrdiff_t(distance)] &&
           at[2] == at[2 - std::ptrdiff_t(distance)];
}

struct CodeLengthToken {
    std::uint8_t symbol, extra, extraBits;
};

// The literal and distance codes' lengths as the block header sends them: one sequence, runs
// of zeros and of repeated lengths shortened.
std::vector<CodeLengthToken> RunsOf(const std::vector<std::uint8_t>& lengths) {
    std::vector<CodeLengthToken> out;
    for (std::size_t i = 0; i < lengths.size();) {
        const std::uint8_t len = lengths[i];
        std::size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == len) ++run;
        i += run;
        if (len == 0) {
            while (run >= 3) {
                if (run >= 11) {
                    const std::size_t r = std::min<std::size_t>(run, 138);
                    out.push_back({kRepeatManyZeros, std::uint8_t(r - 11), 7});
                    run -= r;
                } else {
                    const std::size_t r = std::min<std::size_t>(run, 10);
                    out.push_back({kRepeatZeros, std::uint8_t(r - 3), 3});
                    run -= r;
                }
            }
        } else {
            out.push_back({len, 0, 0});
            --run;
            while (run >= 3) {
                const std::size_t r = std::min<std::size_t>(run, 6);
                out.push_back({kRepeatPrevious, std::uint8_t(r - 3), 2});
                run -= r;
            }
        }
        for (; run > 0; --run) out.push_back({len, 0, 0});
    }
    return out;
}

}  // namespace

void Deflater::Pack(const std::uint8_t* data, std::size_t size, int repeatDistance, bool last,
                    std::vector<std::uint8_t>& out) {
    const LengthTable& lengths = Lengths();
    const std::size_t far = std::size_t(std::clamp(repeatDistance, 1, kMaxRepeatDistance));
    // The tokens, greedy: at each byte the longer of the two runs, if any.
    std::vector<std::uint32_t> tokens;
    tokens.reserve(size / 4 + 16);
    std::vector<std::uint32_t> literalCounts(kLiteralSymbols, 0),
        distanceCounts(kDistanceSymbols, 0);
    std::uint64_t extraBitsTotal = 0;
    for (std::size_t i = 0; i < size;) {
        const std::size_t room = std::min<std::size_t>(kMaxMatch, size - i);
        std::size_t length = 0, distance = 0;
        if (room >= std::size_t(kMinMatch)) {
            if (i >= 1 && Repeats(data + i, 1)) {
                length = RunLength(data + i, 1, room);
                distance = 1;
            }
            if (far > 1 && length < room && i >= far && Repeats(data + i, far)) {
                if (const std::size_t l = RunLength(data + i, far, room); l > length) {
                    length = l;
                    distance = far;
                }
            }
        }
        if (length >= std::size_t(kMinMatch)) {
            tokens.push_back(kMatch | std::uint32_t(length) << kLengthShift |
                             std::uint32_t(distance - 1));
            ++literalCounts[lengths.symbol[length]];
            ++distanceCounts[distance - 1];
            extraBitsTotal += lengths.extraBits[length];
            i += length;
        } else {
            tokens.push_back(data[i]);
            ++literalCounts[data[i]];
            ++i;
        }
    }
    literalCounts[kEndOfBlock] = 1;
    const Code literal = MakeCode(literalCounts, kMaxCodeBits);
    const Code distanceCode = MakeCode(distanceCounts, kMaxCodeBits);

    int literalsSent = kLiteralSymbols, distancesSent = kDistanceSymbols;
    while (literalsSent > kFirstLengthSymbol && literal.length[literalsSent - 1] == 0)
        --literalsSent;
    while (distancesSent > 1 && distanceCode.length[distancesSent - 1] == 0) --distancesSent;
    std::vector<std::uint8_t> sent(literal.length.begin(), literal.length.begin() + literalsSent);
    sent.insert(sent.end(), distanceCode.length.begin(),
                distanceCode.length.begin() + distancesSent);
    const std::vector<CodeLengthToken> runs = RunsOf(sent);
    std::vector<std::uint32_t> runCounts(kCodeLengthSymbols, 0);
    for (const CodeLengthToken& t : runs) ++runCounts[t.symbol];
    const Code runCode = MakeCode(runCounts, kMaxCodeLengthBits);
    int runLengthsSent = kCodeLengthSymbols;
    while (runLengthsSent > 4 && runCode.length[kCodeLengthOrder[runLengthsSent - 1]] == 0)
        --runLengthsSent;

    // Room for every bit: the header, the tokens, the end, a trailing empty stored block.
    std::uint64_t bits = extraBitsTotal;
    for (int s = 0; s < kLiteralSymbols; ++s)
        bits += std::uint64_t(literalCounts[s]) * literal.length[s];
    for (int s = 0; s < kDistanceSymbols; ++s)
        bits += std::uint64_t(distanceCounts[s]) * distanceCode.length[s];
    constexpr std::size_t kHeaderRoom = 1024;  // 17 + 19 * 3 + 316 * 14 bits at most, and more
    const std::size_t start = out.size();
    out.resize(start + std::size_t(bits / 8) + kHeaderRoom);
    BitWriter w(out.data() + start);

    w.Put(last ? 1 : 0, 1);
    w.Put(kBlockDynamic, 2);
    w.Put(std::uint32_t(literalsSent - kFirstLengthSymbol), 5);
    w.Put(std::uint32_t(distancesSent - 1), 5);
    w.Put(std::uint32_t(runLengthsSent - 4), 4);
    for (int k = 0; k < runLengthsSent; ++k) w.Put(runCode.length[kCodeLengthOrder[k]], 3);
    for (const CodeLengthToken& t : runs) {
        w.Put(runCode.bits[t.symbol], runCode.length[t.symbol]);
        if (t.extraBits > 0) w.Put(t.extra, t.extraBits);
    }
    for (const std::uint32_t t : tokens) {
        if (!(t & kMatch)) {
            w.Put(literal.bits[t], literal.length[t]);
            continue;
        }
        const std::uint32_t length = (t & ~kMatch) >> kLengthShift, d = t & 0xFF;
        const int symbol = lengths.symbol[length];
        w.Put(literal.bits[symbol], literal.length[symbol]);
        if (lengths.extraBits[length] > 0) w.Put(lengths.extra[length], lengths.extraBits[length]);
        w.Put(distanceCode.bits[d], distanceCode.length[d]);
    }
    w.Put(literal.bits[kEndOfBlock], literal.length[kEndOfBlock]);
    if (!last) {
        // An empty stored block: its header, padding to the byte, then LEN 0 and NLEN ~0.
        w.Put(kBlockStored, 3);
        w.Align();
        for (const std::uint8_t b : {0x00, 0x00, 0xFF, 0xFF}) w.Byte(b);
    }
    w.Align();
    out.resize(std::size_t(w.at() - out.data()));
}

}  // namespace teavora::desktop
