/*
 * Packs consent fields into one run of bits and writes it as text, six bits to a character. Encode
 * puts the fields in order and BitWriter collects their bits. A reader finds each field by its
 * position, so a changed width or order shifts everything after it. With both vendor strings empty
 * the result is 259 bits, which gives 44 characters.
 */
#include "platform/services/TcString.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace teavora::platform {
namespace {

constexpr int kVersion = 2;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kBitsPerChar = 6;

// Field widths of the core segment.
constexpr int kVersionBits = 6;
constexpr int kTimeBits = 36;
constexpr int kCmpBits = 12;
constexpr int kScreenBits = 6;
constexpr int kLetterBits = 6;
constexpr int kLastLetter = 'Z' - 'A';  // a letter is written as its place in the alphabet
constexpr int kListVersionBits = 12;
constexpr int kPolicyBits = 6;
constexpr int kSpecialFeatureBits = 12;
constexpr int kPurposeBits = 24;
constexpr int kVendorIdBits = 16;
constexpr int kRestrictionCountBits = 12;

class BitWriter {
  public:
    void Put(std::uint64_t value, int bits) {
        // Highest bit first: 5 in six bits becomes 000101. Bits above the width are dropped, so a
        // value must fit its field.
        for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1U) != 0);
    }
    void Flag(bool value) { bits_.push_back(value); }
    // A "0"/"1" string as exactly `width` bits (missing characters are 0).
    void Field(const std::string& flags, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i)
            bits_.push_back(i < flags.size() && flags[i] == '1');
    }
    void Letters(const std::string& two) {
        for (std::size_t i = 0; i < 2; ++i) {
            // A missing letter counts as A, and clamp keeps anything outside A-Z within 0 to 25: a
            // lowercase e becomes Z.
            const char c = i < two.size() ? two[i] : 'A';
            Put(static_cast<std::uint64_t>(std::clamp(c - 'A', 0, kLastLetter)), kLetterBits);
        }
    }
    // A vendor section: the highest id, bit-field encoding, one bit per vendor.
    void Vendors(const std::string& flags) {
        // Zeros after the last 1 are not written: "0100100" gives maxId 5 and the bits 01001. With
        // no 1 at all, maxId is 0 and the section is 17 bits long.
        const std::size_t last = flags.find_last_of('1');
        const std::size_t maxId = last == std::string::npos ? 0 : last + 1;
        Put(maxId, kVendorIdBits);
        Flag(false);  // not range-encoded
        Field(flags, maxId);
    }
    std::string Base64Url() const {
        std::string out;
        for (std::size_t i = 0; i < bits_.size(); i += kBitsPerChar) {
            int index = 0;
            for (std::size_t b = 0; b < kBitsPerChar; ++b) {
                // Positions past the end read as 0, which fills out the last character: 259 bits
                // leave one bit over, and five zeros follow it.
                index = index * 2 + (i + b < bits_.size() && bits_[i + b] ? 1 : 0);
            }
            out.push_back(kAlphabet[index]);
        }
        return out;
    }

  private:
    std::vector<bool> bits_;
};

}  // namespace

std::string TcString::Encode(const Content& c) {
    BitWriter w;
    // 2 in six bits is index 2 of the alphabet, so the text starts with C.
    w.Put(kVersion, kVersionBits);
    w.Put(static_cast<std::uint64_t>(c.createdDeciseconds), kTimeBits);  // created
    w.Put(static_cast<std::uint64_t>(c.createdDeciseconds), kTimeBits);  // last updated
    w.Put(static_cast<std::uint64_t>(c.cmpId), kCmpBits);
    w.Put(static_cast<std::uint64_t>(c.cmpVersion), kCmpBits);
    w.Put(static_cast<std::uint64_t>(c.consentScreen), kScreenBits);
    w.Letters(c.consentLanguage);
    w.Put(static_cast<std::uint64_t>(c.vendorListVersion), kListVersionBits);
    w.Put(static_cast<std::uint64_t>(c.policyVersion), kPolicyBits);
    w.Flag(c.isServiceSpecific);
    w.Flag(false);  // no non-standard texts
    w.Field(c.specialFeatureOptIns, kSpecialFeatureBits);
    w.Field(c.purposeConsents, kPurposeBits);
    w.Field(c.purposeLegitimateInterests, kPurposeBits);
    w.Flag(false);  // purpose one treatment
    w.Letters(c.publisherCountryCode);
    w.Vendors(c.vendorConsents);
    w.Vendors(c.vendorLegitimateInterests);
    w.Put(0, kRestrictionCountBits);  // no publisher restrictions
    return w.Base64Url();
}

}  // namespace teavora::platform
