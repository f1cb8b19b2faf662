// Image decoding through GDI+ (PNG and the other formats it reads), into kit bitmaps
// with premultiplied alpha. GDI+ is started while the factory lives.
#pragma once

#include "kit/core/sobjref.h"
#include "kit/render/ibitmap.h"

#include <windows.h>

namespace SOUI {

class IImgDecoderFactory : public TObjRefImpl<IObjRef> {
public:
    IImgDecoderFactory();
    bool IsReady() const { return m_token != 0; }
    // A new bitmap (one reference for the caller) or null when the data is not a picture
    // the program can measure or is past the bounds of skinlimits.h.
    IBitmap* DecodeFromMemory(const void* pBuf, size_t size);

protected:
    ~IImgDecoderFactory() override;

private:
    ULONG_PTR m_token = 0;
};

} // namespace SOUI
