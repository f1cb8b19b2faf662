// A picture's structure walked before anything is decoded: the system's decoders allocate
// what a header declares and follow every chunk, segment and frame a file holds, so only a
// picture the program has measured within the bounds of skinlimits.h goes to them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace SOUI {

enum class PictureFormat { Png, Jpeg, Bmp, Gif, Ico, Cur };

struct PictureFacts {
    PictureFormat format = PictureFormat::Png;
    // The picture's width and height; for an icon or cursor file, its largest image's, and
    // for a GIF, the extent of its screen and every frame.
    SIZE size = {0, 0};
    // GIF frames, or the images of an icon or cursor file; 1 for the other formats.
    int frames = 0;
};

// Walks a PNG, JPEG, BMP, GIF, ICO or CUR file within the structure bounds (file bytes,
// chunks, segments, scans, frames, metadata, icon images) without decoding it. False, with
// the reason, for any other format, a structure the walk cannot follow or a bound passed.
// The size is measured, not checked against the pixel bounds.
bool MeasurePicture(const void* pBuf, size_t size, PictureFacts& facts, std::string& why);

} // namespace SOUI
