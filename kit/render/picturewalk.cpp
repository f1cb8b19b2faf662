/*
 * Holds the helpers the format walkers share and the entry point that picks a walker.
 * MeasurePicture checks the file-size bound and resets the facts. It then names the format by its
 * signature and hands the bytes to that format's walker. Afterwards it fills in held pixels and
 * drops a single part that covers the whole file. Walkers report failure through Fail and count
 * metadata through one MetadataTally per walk.
 */
#include "kit/render/picturewalk.h"

#include "kit/render/picturewalks.h"
#include "kit/res/skinlimits.h"

#include <cstring>

namespace SOUI {

namespace picturewalk {

// Sets the reason and returns false, so a walker can fail in one statement.
bool Fail(std::string& why, const std::string& reason) {
    why = reason;
    return false;
}

bool MetadataTally::Add(uint64_t bytes, std::string& why) {
    // The bytes are added before either test. The count is tested first, so a part over both
    // bounds reports the count.
    m_bytes += bytes;
    if (++m_count > kMaxPictureMetadataParts)
        return Fail(why, std::string("a ") + m_format + " of more than " +
                             std::to_string(kMaxPictureMetadataParts) + " " + m_parts);
    if (m_bytes > kMaxPictureMetadataBytes)
        return Fail(why, std::string("a ") + m_format + " of more than " +
                             std::to_string(kMaxPictureMetadataBytes) + " bytes in " + m_parts);
    return true;
}

bool StoreSize(uint64_t width, uint64_t height, const char* format, SIZE& sz, std::string& why) {
    // Sides of zero or past 0x7FFFFFFF, the largest LONG, fail, so the casts below keep the value.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return Fail(why, std::string("a ") + format + " of " + std::to_string(width) + "x" +
                             std::to_string(height) + " pixels cannot be measured");
    sz = {static_cast<LONG>(width), static_cast<LONG>(height)};
    return true;
}

} // namespace picturewalk

bool RecognisePicture(const void* pBuf, size_t size, PictureFormat& format) {
    using namespace picturewalk;
    const auto* p = static_cast<const BYTE*>(pBuf);
    // Each test below reads only as many bytes as the size has been checked for.
    if (!p)
        return false;
    // For example, 00 00 01 00 names an ICO file and 00 00 02 00 a CUR file.
    if (IsPng(p, size))
        format = PictureFormat::Png;
    else if (size >= 2 && p[0] == 0xFF && p[1] == 0xD8)
        format = PictureFormat::Jpeg;
    else if (size >= 2 && p[0] == 'B' && p[1] == 'M')
        format = PictureFormat::Bmp;
    else if (size >= 4 && std::memcmp(p, "GIF8", 4) == 0)
        format = PictureFormat::Gif;
    else if (size >= 4 && Le16(p) == 0 && (Le16(p + 2) == 1 || Le16(p + 2) == 2))
        format = Le16(p + 2) == 1 ? PictureFormat::Ico : PictureFormat::Cur;
    else
        return false;
    return true;
}

bool MeasurePicture(const void* pBuf, size_t size, PictureFacts& facts, std::string& why) {
    using namespace picturewalk;
    const auto* p = static_cast<const BYTE*>(pBuf);
    // This bound is checked before facts is reset, so an oversized file leaves the caller's facts
    // untouched.
    if (size > kMaxPictureFileBytes)
        return Fail(why, "a picture file of " + std::to_string(size) +
                             " bytes is over the bound of " + std::to_string(kMaxPictureFileBytes));
    facts = PictureFacts();
    PictureFormat format = PictureFormat::Png;
    if (!RecognisePicture(p, size, format))
        return Fail(why, "not a picture the program can measure (PNG, JPEG, BMP, GIF, ICO or CUR)");
    // The last branch takes ICO and CUR, the only formats RecognisePicture names besides those
    // before it.
    const bool walked = format == PictureFormat::Png    ? WalkPng(p, size, facts, why)
                        : format == PictureFormat::Jpeg ? WalkJpeg(p, size, facts, why)
                        : format == PictureFormat::Bmp  ? WalkBmp(p, size, facts, why)
                        : format == PictureFormat::Gif  ? WalkGif(p, size, facts, why)
                                                        : WalkIcon(p, size, facts, why);
    if (!walked)
        return false;
    // A walker that sets no heldPixels, unlike JPEG, gets width times height.
    if (facts.heldPixels == 0)
        facts.heldPixels = int64_t{facts.size.cx} * facts.size.cy;
    // Parts that are the whole file are no parts.
    if (facts.decoderParts.size() == 1 && facts.decoderParts[0].offset == 0 &&
        facts.decoderParts[0].length == size)
        facts.decoderParts.clear();
    return true;
}

} // namespace SOUI
