/*
 * Decides whether bytes may be decoded. MeasurePicture walks and sizes them first. Then the use is
 * checked, followed by the icon or picture bounds and, for pictures, what decoding holds.
 * PictureForDecoder then joins the parts that walk kept.
 */
#include "kit/render/picturesize.h"

#include "kit/res/skinlimits.h"

#include <cstdint>

namespace SOUI {

namespace {

bool Within(const SIZE& sz, int64_t side, int64_t pixels, const char* what, std::string& why) {
    // The area is multiplied in 64 bits, so two LONG sides cannot overflow it.
    if (sz.cx <= side && sz.cy <= side && int64_t{sz.cx} * sz.cy <= pixels)
        return true;
    why = std::string(what) + " of " + std::to_string(sz.cx) + "x" + std::to_string(sz.cy) +
          " pixels is over the bound of " + std::to_string(side) + " a side and " +
          std::to_string(pixels) + " pixels";
    return false;
}

} // namespace

bool PictureMayBeDecoded(const void* pBuf, size_t size, PictureUse use, PictureFacts& facts,
                         std::string& why) {
    if (!MeasurePicture(pBuf, size, facts, why))
        return false;
    const bool iconFile = facts.format == PictureFormat::Ico || facts.format == PictureFormat::Cur;
    // Icon and cursor uses take only ICO or CUR files; the picture use takes any measured format.
    if (use != PictureUse::Picture && !iconFile) {
        why = use == PictureUse::Icon ? "an icon that is not an icon or cursor file"
                                      : "a cursor that is not an icon or cursor file";
        return false;
    }
    // ICO and CUR files get the icon bound even for the picture use.
    if (iconFile)
        return IconWithinBounds(facts.size, why);
    if (!PictureWithinBounds(facts.size, why))
        return false;
    // Decoded at more than 4 bytes a pixel, it holds more than its size says.
    if (facts.heldPixels <= kMaxPicturePixels)
        return true;
    // heldPixels counts 4-byte pixels, hence the factor of 4 in bytes.
    why = "a picture of " + std::to_string(facts.size.cx) + "x" + std::to_string(facts.size.cy) +
          " pixels holds " + std::to_string(facts.heldPixels * 4) +
          " bytes while it is decoded, over the bound of " + std::to_string(kMaxPicturePixels * 4);
    return false;
}

std::vector<BYTE> PictureForDecoder(const void* pBuf, size_t size, const PictureFacts& facts) {
    const auto* p = static_cast<const BYTE*>(pBuf);
    // Empty means the whole file, since MeasurePicture clears parts that cover all of it.
    if (facts.decoderParts.empty())
        return std::vector<BYTE>(p, p + size);
    std::vector<BYTE> bytes;
    // Parts are joined end to end in their order.
    for (const FilePart& part : facts.decoderParts)
        bytes.insert(bytes.end(), p + part.offset, p + part.offset + part.length);
    return bytes;
}

bool PictureWithinBounds(const SIZE& sz, std::string& why) {
    return Within(sz, kMaxPictureSide, kMaxPicturePixels, "a picture", why);
}

bool IconWithinBounds(const SIZE& sz, std::string& why) {
    return Within(sz, kMaxIconSide, int64_t{kMaxIconSide} * kMaxIconSide, "an icon", why);
}

} // namespace SOUI
