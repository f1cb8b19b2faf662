#include "kit/res/iconfilebytes.h"

#include "kit/render/picturewalks.h"

#include <cstdint>

namespace SOUI {

namespace {

// The file's header and its 16-byte directory entries; the resource form the system picks
// from has 14-byte entries with an id in place of the offset.
constexpr size_t kHeaderBytes = 6;
constexpr size_t kFileEntryBytes = 16;

using picturewalk::Le16;
using picturewalk::Le32;

void PutLe16(std::vector<BYTE>& b, uint32_t v) {
    b.push_back(static_cast<BYTE>(v & 0xFF));
    b.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}
void PutLe32(std::vector<BYTE>& b, uint32_t v) {
    PutLe16(b, v & 0xFFFF);
    PutLe16(b, v >> 16);
}

struct Image {
    const BYTE* bytes = nullptr;
    DWORD size = 0;
    uint16_t hotX = 0, hotY = 0; // a cursor's hot spot
};

// The entry of the file the system would pick for cx by cy, its bytes inside the file.
bool PickImage(const std::vector<BYTE>& file, uint16_t type, int cx, int cy, Image& image) {
    if (file.size() < kHeaderBytes || Le16(&file[0]) != 0 || Le16(&file[2]) != type)
        return false;
    const size_t count = Le16(&file[4]);
    if (count == 0 || file.size() < kHeaderBytes + count * kFileEntryBytes)
        return false;
    std::vector<BYTE> group;
    PutLe16(group, 0);
    PutLe16(group, 1); // picked as icons: the cursor's planes and bits hold its hot spot
    PutLe16(group, static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const BYTE* e = &file[kHeaderBytes + i * kFileEntryBytes];
        group.insert(group.end(), e, e + 4); // width, height, colours, reserved
        PutLe16(group, type == 1 ? Le16(e + 4) : 1);
        PutLe16(group, type == 1 ? Le16(e + 6) : 32);
        PutLe32(group, Le32(e + 8));
        PutLe16(group, static_cast<uint32_t>(i + 1));
    }
    const int id = ::LookupIconIdFromDirectoryEx(group.data(), TRUE, cx, cy, LR_DEFAULTCOLOR);
    if (id < 1 || static_cast<size_t>(id) > count)
        return false;
    const BYTE* e = &file[kHeaderBytes + (id - 1) * kFileEntryBytes];
    const uint64_t size = Le32(e + 8), offset = Le32(e + 12);
    if (size == 0 || offset + size > file.size())
        return false;
    image.bytes = &file[static_cast<size_t>(offset)];
    image.size = static_cast<DWORD>(size);
    image.hotX = static_cast<uint16_t>(Le16(e + 4));
    image.hotY = static_cast<uint16_t>(Le16(e + 6));
    return true;
}

} // namespace

HICON IconFromFileBytes(const std::vector<BYTE>& file, int cx, int cy) {
    const bool systemSize = cx == 0 && cy == 0;
    Image image;
    if (!PickImage(file, 1, systemSize ? ::GetSystemMetrics(SM_CXICON) : cx,
                   systemSize ? ::GetSystemMetrics(SM_CYICON) : cy, image))
        return nullptr;
    return ::CreateIconFromResourceEx(const_cast<BYTE*>(image.bytes), image.size, TRUE, 0x00030000,
                                      cx, cy, systemSize ? LR_DEFAULTSIZE : LR_DEFAULTCOLOR);
}

HCURSOR CursorFromFileBytes(const std::vector<BYTE>& file) {
    Image image;
    if (!PickImage(file, 2, ::GetSystemMetrics(SM_CXCURSOR), ::GetSystemMetrics(SM_CYCURSOR),
                   image))
        return nullptr;
    // A cursor resource is its hot spot followed by the image.
    std::vector<BYTE> resource;
    PutLe16(resource, image.hotX);
    PutLe16(resource, image.hotY);
    resource.insert(resource.end(), image.bytes, image.bytes + image.size);
    return static_cast<HCURSOR>(
        ::CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()), FALSE,
                                   0x00030000, 0, 0, LR_DEFAULTSIZE));
}

} // namespace SOUI
