// An icon (ICO) or cursor (CUR) file: its directory, then every image it lists, walked as a
// PNG or as a DIB with its real size, for the system decodes every one of them.
#include "kit/render/picturewalks.h"
#include "kit/res/skinlimits.h"

#include <algorithm>

namespace SOUI {
namespace picturewalk {

bool WalkIcon(const BYTE* p, size_t n, PictureFacts& facts, std::string& why) {
    // Reserved 0, type (1 icon, 2 cursor), count; then 16-byte entries with the image's
    // length at 8 and its offset at 12.
    if (n < 6 || Le16(p) != 0 || (Le16(p + 2) != 1 && Le16(p + 2) != 2))
        return Fail(why, "an icon or cursor file without its directory");
    facts.format = Le16(p + 2) == 1 ? PictureFormat::Ico : PictureFormat::Cur;
    const uint32_t count = Le16(p + 4);
    if (count == 0)
        return Fail(why, "an icon or cursor file without an image");
    if (count > uint32_t(kMaxIconEntries))
        return Fail(why, "an icon or cursor file of more than " + std::to_string(kMaxIconEntries) +
                             " images");
    const size_t directoryEnd = 6 + size_t{count} * 16;
    if (directoryEnd > n)
        return Fail(why, "an icon or cursor directory that runs past the end of the file");
    SIZE largest = {0, 0};
    for (uint32_t i = 0; i < count; ++i) {
        const BYTE* entry = p + 6 + i * 16;
        const size_t length = Le32(entry + 8), offset = Le32(entry + 12);
        if (offset < directoryEnd || offset >= n || length > n - offset)
            return Fail(why, "an icon or cursor image outside the file");
        SIZE image = {0, 0};
        if (IsPng(p + offset, length)) {
            PictureFacts png;
            if (!WalkPng(p + offset, length, png, why))
                return false;
            image = png.size;
        } else if (!WalkDib(p + offset, length, true, image, why)) {
            return false;
        }
        largest.cx = std::max(largest.cx, image.cx);
        largest.cy = std::max(largest.cy, image.cy);
    }
    facts.size = largest;
    facts.frames = static_cast<int>(count);
    return true;
}

} // namespace picturewalk
} // namespace SOUI
