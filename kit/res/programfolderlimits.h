// What the files beside the program (its language files, "background.png" and the resource
// library "soui-sys-resource.dll") may ask of it, each bound with its own. Past one, the file
// is not used (the built-in texts stay, no background, no built-in skins from the library),
// with a line to the debugger.
#pragma once

#include "kit/res/skinlimits.h"

#include <cstddef>
#include <cstdint>

namespace SOUI {

// ---- the language files ("mainlang.xml" and the model files) ----

// A language file's bytes, checked before it is read: a 1 GiB comment took 18.5 s and
// 1.06 GB. The sample files are 460 and 2,894 bytes.
constexpr size_t kMaxLangFileBytes = size_t{1} << 20;
// Elements of a language file: 10 million empty ones took 683 MB. A model file needs 59, the
// sample files hold 6 and 59.
constexpr int kMaxLangElements = 1024;
// Characters of one attribute value or text of a language file: every one may become a
// title, a menu entry or a message, and a 50 MB title ended the program (the X server
// refused it). The sample files reach 12.
constexpr int kMaxLangText = 1024;

// ---- "background.png" ----

// Its bytes, checked before it is read: a 250 MB file was read whole first (283 MB).
constexpr size_t kMaxBackgroundFileBytes = kMaxPictureFileBytes;
// Its decoded pixels: it is drawn behind the main window, which is no larger than a host
// window may be (kMaxHostExtent a side, 64 MiB at 4 bytes a pixel).
constexpr int64_t kMaxBackgroundPixels = int64_t{kMaxHostExtent} * kMaxHostExtent;

// ---- the resource library's built-in skins ----

// Decoded pixels of the pictures the library's skins load, each skin its own picture, all
// at start: 20 skins over one 4096 by 4096 GIF took 16 to 18 s and 1.4 GB. The same budget
// as a skin folder's pictures; the test library's two skins reach 200.
constexpr int64_t kMaxSystemSkinPixels = kMaxSkinPixels;
// Elements of the library's definition and skin tables, each a skin made at start: the same
// budget as a skin folder's documents.
constexpr int kMaxSystemSkinElements = kMaxSkinElements;

} // namespace SOUI
