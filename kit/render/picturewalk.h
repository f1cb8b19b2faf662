// A picture's structure walked before anything is decoded: the system's decoders allocate
// what a header declares and follow every chunk, segment and frame a file holds, so only a
// picture the program has measured within the bounds of skinlimits.h goes to them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace SOUI {

enum class PictureFormat { Png, Jpeg, Bmp, Gif, Ico, Cur };

// Bytes of a file, from an offset.
struct FilePart {
    size_t offset = 0;
    size_t length = 0;
};

struct PictureFacts {
    PictureFormat format = PictureFormat::Png;
    // The picture's width and height; for an icon or cursor file, its largest image's, and
    // for a GIF, the extent of its screen and first frame.
    SIZE size = {0, 0};
    // GIF frames, or the images of an icon or cursor file; 1 for the other formats.
    int frames = 0;
    // What decoding holds, in pixels of 4 bytes: more than the size for pictures decoded at
    // 16 bits a channel or from coefficients kept for the whole picture.
    int64_t heldPixels = 0;
    // The parts of the file the decoder is given, in order; empty for the whole file. The
    // rest (a GIF's frames after the first, a PNG's text, profiles and other metadata) would
    // cost the decoder what the walk does not count, and nothing of it is shown.
    std::vector<FilePart> decoderParts;
};

// The format a file's signature names, whatever the file or its entry is called; false for
// any format but those MeasurePicture walks.
bool RecognisePicture(const void* pBuf, size_t size, PictureFormat& format);

// Walks a PNG, JPEG, BMP, GIF, ICO or CUR file within the structure bounds (file bytes,
// chunks, segments, scans, frames, metadata, icon images) without decoding it. False, with
// the reason, for any other format, a structure the walk cannot follow or a bound passed.
// The size is measured, not checked against the pixel bounds.
bool MeasurePicture(const void* pBuf, size_t size, PictureFacts& facts, std::string& why);

} // namespace SOUI
