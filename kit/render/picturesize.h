// Whether the program may decode a picture: its structure walked (picturewalk.h) and its size
// within the bounds of skinlimits.h, before anything is decoded.
#pragma once

#include "kit/render/picturewalk.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace SOUI {

// What the bytes are to become: a picture goes to the image decoder, an icon or a cursor to
// the system's loader, which takes only icon and cursor files.
enum class PictureUse { Picture, Icon, Cursor };

// True when the bytes may be decoded for that use: measured (MeasurePicture) and within the
// size bounds, the icon bound for icon and cursor files whatever their use, as the system
// decodes every image of them. False, with the reason, otherwise.
bool PictureMayBeDecoded(const void* pBuf, size_t size, PictureUse use, PictureFacts& facts,
                         std::string& why);

// The bytes the image decoder is given of a picture PictureMayBeDecoded took: the parts of
// the file its walk counted (PictureFacts::decoderParts), a valid file of the same format.
std::vector<BYTE> PictureForDecoder(const void* pBuf, size_t size, const PictureFacts& facts);

// False, with the reason, for a picture larger than a picture may be.
bool PictureWithinBounds(const SIZE& sz, std::string& why);
bool IconWithinBounds(const SIZE& sz, std::string& why);

} // namespace SOUI
