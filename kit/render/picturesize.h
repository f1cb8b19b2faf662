// A picture's size read from its header, before anything is decoded, and whether the
// program may decode it (the bounds of skinlimits.h).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace SOUI {

// Width and height from a PNG's header, without decoding it; false for anything else.
bool PeekPngSize(const void* pBuf, size_t size, SIZE& sz);
// Width and height of a PNG, BMP, GIF or JPEG picture; false for anything else or a header
// cut short.
bool PeekPictureSize(const void* pBuf, size_t size, SIZE& sz);
// The largest image of an icon file (".ico"); false when it is not one.
bool PeekIconSize(const void* pBuf, size_t size, SIZE& sz);

// False, with the reason, for a picture larger than a picture may be.
bool PictureWithinBounds(const SIZE& sz, std::string& why);
bool IconWithinBounds(const SIZE& sz, std::string& why);

} // namespace SOUI
