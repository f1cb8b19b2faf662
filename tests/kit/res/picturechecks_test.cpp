// A picture, icon or cursor from a folder reaches the system's decoders only when the program
// has walked its structure within the bounds: otherwise it is rejected, with a debugger line
// saying why, and the next provider's copy (here the test executable's) is used. Each bound
// has a row at it (taken) and one past it (rejected).
#include "kit/core/scoped.h"
#include "kit/render/picturesize.h"
#include "kit/res/resproviderfiles.h"
#include "kit/res/skinaudit.h"
#include "kit/res/skinlimits.h"
#include "support/kittestapp.h"
#include "tests/support/picturefiles.h"
#include "tests/support/pngfile.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <objidl.h>
#include <shlwapi.h>
#include <gdiplus.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace SOUI;
using namespace testpictures;

namespace {

// ---- PNG ----

// A header of that size, chunks of pixel data and metadata, the end. The data is not a
// picture's: the walk reads no pixels, and a row is judged by its debugger line.
std::string Png(uint32_t side, int dataChunks = 1, int textChunks = 0, size_t textBytes = 0) {
    std::string png = testpng::PngHead(side, side);
    for (int i = 0; i < textChunks; ++i)
        testpng::Chunk(png, "tEXt", "k");
    if (textBytes)
        testpng::Chunk(png, "iTXt", std::string(textBytes, 'x'));
    for (int i = 0; i < dataChunks; ++i)
        testpng::Chunk(png, "IDAT", "z");
    testpng::Chunk(png, "IEND", "");
    return png;
}
// A PNG of exactly that many bytes, its one data chunk filling it up.
std::string PngOfBytes(size_t bytes) {
    const size_t around = Png(16, 0).size() + 12;
    std::string png = testpng::PngHead(16, 16);
    testpng::Chunk(png, "IDAT", std::string(bytes - around, 'z'));
    testpng::Chunk(png, "IEND", "");
    return png;
}

// ---- the rows ----

enum class Use { Picture, Icon, Cursor };

struct PictureRow {
    std::string name;
    Use use;
    std::string bytes;
    std::string rejection; // what the debugger line gives as the reason; empty: taken
};

std::vector<PictureRow> PictureRows() {
    const std::string side = std::to_string(kMaxIconSide + 1);
    return {
        {"Png", Use::Picture, Png(64), ""},
        {"TiffDeclaringItsTiles", Use::Picture, Tiff(), "not a picture the program can measure"},
        {"JpegScansAtTheBound", Use::Picture, Jpeg(kMaxJpegScans), ""},
        {"JpegScansPastTheBound", Use::Picture, Jpeg(kMaxJpegScans + 1),
         "a JPEG of more than " + std::to_string(kMaxJpegScans) + " scans"},
        {"JpegFrameHeaderAfterTwoStrayBytes", Use::Picture, Jpeg(1, std::string(2, '\0')),
         "a JPEG with stray bytes between its segments"},
        {"PngChunksAtTheBound", Use::Picture, Png(64, kMaxPictureParts - 2), ""},
        {"PngChunksPastTheBound", Use::Picture, Png(64, kMaxPictureParts - 1),
         "a PNG of more than " + std::to_string(kMaxPictureParts) + " chunks"},
        {"PngTextChunksAtTheBound", Use::Picture, Png(64, 1, kMaxPictureMetadataParts), ""},
        {"PngTextChunksPastTheBound", Use::Picture, Png(64, 1, kMaxPictureMetadataParts + 1),
         "a PNG of more than " + std::to_string(kMaxPictureMetadataParts) + " ancillary chunks"},
        {"PngTextBytesAtTheBound", Use::Picture, Png(64, 1, 0, kMaxPictureMetadataBytes), ""},
        {"PngTextBytesPastTheBound", Use::Picture, Png(64, 1, 0, kMaxPictureMetadataBytes + 1),
         "a PNG of more than " + std::to_string(kMaxPictureMetadataBytes) +
             " bytes in ancillary chunks"},
        {"PngWithoutItsEnd", Use::Picture, Png(64).substr(0, Png(64).size() - 12),
         "a PNG that ends before its IEND chunk"},
        {"GifFramesAtTheBound", Use::Picture, Gif(kMaxPictureFrames), ""},
        {"GifFramesPastTheBound", Use::Picture, Gif(kMaxPictureFrames + 1),
         "a GIF of more than " + std::to_string(kMaxPictureFrames) + " frames"},
        {"GifCommentAtTheBound", Use::Picture, Gif(1, kMaxPictureMetadataBytes), ""},
        {"GifCommentPastTheBound", Use::Picture, Gif(1, kMaxPictureMetadataBytes + 1),
         "a GIF of more than " + std::to_string(kMaxPictureMetadataBytes) +
             " bytes in comment, text and application extensions"},
        {"Bmp", Use::Picture, Bmp(4, 4, 64), ""},
        {"BmpPixelsPastTheEndOfTheFile", Use::Picture, Bmp(4096, 4096, 64),
         "a BMP whose pixels run past the end of the file"},
        {"FileAtTheBound", Use::Picture, PngOfBytes(kMaxPictureFileBytes), ""},
        {"FilePastTheBound", Use::Picture, PngOfBytes(kMaxPictureFileBytes + 1),
         "a picture file of " + std::to_string(kMaxPictureFileBytes + 1) + " bytes"},
        {"IconOfDibImages", Use::Icon, IconFile(1, {DibImage(16), DibImage(32)}), ""},
        {"IconWithABadEntryOffset", Use::Icon, IconFile(1, {DibImage(16)}, true),
         "an icon or cursor image outside the file"},
        {"IconPngEntryAtTheBound", Use::Icon, IconFile(1, {Png(kMaxIconSide)}), ""},
        {"IconPngEntryPastTheBound", Use::Icon, IconFile(1, {Png(kMaxIconSide + 1)}),
         "an icon of " + side + "x" + side + " pixels"},
        {"IconPngEntryCutShort", Use::Icon, IconFile(1, {Png(kMaxIconSide + 1).substr(0, 20)}),
         "a PNG chunk that runs past the end of the file"},
        {"IconEntriesAtTheBound", Use::Icon, IconFile(1, Copies(DibImage(16), kMaxIconEntries)),
         ""},
        {"IconEntriesPastTheBound", Use::Icon,
         IconFile(1, Copies(DibImage(16), kMaxIconEntries + 1)),
         "an icon or cursor file of more than " + std::to_string(kMaxIconEntries) + " images"},
        {"CursorFileAsAnIconPastTheBound", Use::Icon, IconFile(2, {Png(kMaxIconSide + 1)}),
         "an icon of " + side + "x" + side + " pixels"},
        {"PngAsAnIcon", Use::Icon, Png(32), "an icon that is not an icon or cursor file"},
        {"CursorAtTheBound", Use::Cursor, IconFile(2, {Png(kMaxIconSide)}), ""},
        {"CursorPastTheBound", Use::Cursor, IconFile(2, {Png(kMaxIconSide + 1)}),
         "an icon of " + side + "x" + side + " pixels"},
        {"CursorOfAnUnknownFormat", Use::Cursor, "RIFF\x10\0\0\0ACONanih",
         "not a picture the program can measure"},
    };
}

// The folder provider over one file, listed as the picture, the icon and the cursor the test
// executable has too; what loading it through the kit logs.
struct Loaded {
    bool fromSomewhere = false; // the folder's copy or, after a rejection, the executable's
    std::vector<std::string> lines;
};

// A fresh folder holding the bytes as "p.bin" and an index of these entries, which list it.
std::wstring FolderOfOneFile(const wchar_t* name, const std::string& bytes,
                             const std::string& entries) {
    const std::wstring folder = testfiles::FreshTempFolder(name);
    testfiles::WriteAll(folder + L"\\p.bin", testfiles::TextBytes(bytes));
    testfiles::WriteAll(folder + L"\\uires.idx",
                        testfiles::TextBytes("<resource>" + entries + "</resource>"));
    return folder;
}

// The folder provider over the folder, added to the application's providers.
SAutoRefPtr<IResProvider> AddFolderProvider(SApplication& app, const std::wstring& folder) {
    SAutoRefPtr<IResProvider> provider;
    EXPECT_TRUE(CreateResProvider(RES_FILE, &provider));
    EXPECT_TRUE(static_cast<SResProviderFiles*>(provider.get())->Init(folder.c_str()));
    app.AddResProvider(provider);
    return provider;
}

Loaded LoadFromFolder(const std::string& bytes, Use use) {
    const std::wstring folder =
        FolderOfOneFile(L"picturechecks", bytes,
                        "<IMG><file name=\"frames2\" path=\"p.bin\"/></IMG>"
                        "<ICON><file name=\"ICON_LOGO\" path=\"p.bin\"/></ICON>"
                        "<CURSOR><file name=\"cur_test\" path=\"p.bin\"/></CURSOR>");
    Loaded loaded;
    {
        KitTestApp kit;
        const SAutoRefPtr<IResProvider> provider = AddFolderProvider(*kit.app(), folder);
        LogCapture log;
        if (use == Use::Picture) {
            SAutoRefPtr<IBitmap> bitmap;
            bitmap.Attach(kit.app()->LoadImageById(L"IMG:frames2"));
            loaded.fromSomewhere = bitmap != nullptr;
        } else if (use == Use::Icon) {
            HICON icon = kit.app()->LoadIconById(L"ICON_LOGO:16");
            loaded.fromSomewhere = icon != nullptr;
            if (icon)
                ::DestroyIcon(icon);
        } else {
            loaded.fromSomewhere = kit.app()->LoadCursor(L"cur_test") != nullptr;
        }
        loaded.lines = LogCapture::Lines();
    }
    testfiles::RemoveTree(folder);
    return loaded;
}

bool HasLine(const Loaded& loaded, const std::string& text) {
    for (const std::string& line : loaded.lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(PictureChecksTest, OnlyPicturesWalkedWithinTheBoundsReachTheDecoders) {
    for (const PictureRow& row : PictureRows()) {
        const Loaded loaded = LoadFromFolder(row.bytes, row.use);
        const std::string what = row.use == Use::Picture ? "image [IMG:frames2]"
                                 : row.use == Use::Icon  ? "icon [ICON:ICON_LOGO]"
                                                         : "cursor [CURSOR:cur_test]";
        if (row.rejection.empty()) {
            EXPECT_FALSE(HasLine(loaded, "is rejected")) << row.name;
            continue;
        }
        EXPECT_TRUE(HasLine(loaded, what + " is rejected: " + row.rejection))
            << row.name << ": no debugger line says " << row.rejection;
        EXPECT_TRUE(loaded.fromSomewhere) << row.name << ": the executable's copy is not used";
    }
}

namespace {

// ---- the picture gate: what the skin budget counts and what the decoder is given ----

// A 16 by 16 RGBA PNG with one more chunk before its pixels.
std::string PngWith(const char* type, const std::string& data) {
    std::string png = testpng::PngHead(16, 16);
    testpng::Chunk(png, type, data);
    testpng::Chunk(png, "IDAT", testpng::StoredZlib(std::string(16 * (1 + 16 * 4), '\0')));
    testpng::Chunk(png, "IEND", "");
    return png;
}
// A compressed text whose keyword is "Comment": zTXt, or iTXt without language or translation.
std::string CompressedText(const char* type, uint64_t inflatedBytes) {
    std::string data("Comment\0", 8);
    if (std::string(type) == "iTXt")
        data += std::string("\x01\x00\x00\x00", 4); // compressed, deflate, no language
    else
        data += '\0'; // deflate
    return data + testpng::ZlibOfZeros(inflatedBytes);
}
// A colour profile whose own header declares that many bytes; it holds only the header.
std::string ColourProfile(uint32_t declared) {
    std::string profile;
    testpng::Be32(profile, declared);
    profile += std::string(128, '\0'); // the rest of the header, and no tags
    return std::string("icc\0\0", 5) + testpng::StoredZlib(profile);
}

struct GateRow {
    std::string name;
    std::string type; // the index's type for the picture
    std::string bytes;
    int64_t counted;                     // the skin budget's pixels of 4 bytes
    std::vector<std::string> notDecoded; // PNG chunks the decoder never gets
    UINT frames = 1;                     // GDI+ finds in what the decoder is given
};

std::vector<GateRow> GateRows() {
    std::vector<std::pair<uint32_t, uint32_t>> sixtyFour(64, {0, 0});
    return {
        {"GifOfSixtyFourFrames", "IMG", AnimatedGif(16, 16, sixtyFour), 256, {}},
        {"GifFrameBeyondItsScreen", "IMG", AnimatedGif(16, 16, {{0, 0}, {4095, 4095}}), 256, {}},
        {"PngZtxtOf16MiB", "IMG", PngWith("zTXt", CompressedText("zTXt", 16 << 20)), 256, {"zTXt"}},
        {"PngItxtOf16MiB", "IMG", PngWith("iTXt", CompressedText("iTXt", 16 << 20)), 256, {"iTXt"}},
        {"PngProfileDeclaring1GiB", "IMG", PngWith("iCCP", ColourProfile(1u << 30)), 256, {"iCCP"}},
        {"PngListedAsPng", "PNG", testpng::BlankPng(64, 64), 64 * 64, {}},
        {"PngOf16Bits", "IMG", testpng::BlankPng(64, 64, 16), 64 * 64 * 2, {}},
        // One block of 64 coefficients of 2 bytes kept besides the 64 pixels. Its scans code
        // no real picture, and GDI+ does not open it.
        {"ProgressiveJpeg", "IMG", Jpeg(2), 64 + 128 / 4, {}, 0},
    };
}

// The pixels the skin audit counts for a folder listing the bytes under that type.
int64_t CountedPixels(const std::string& type, const std::string& bytes) {
    const std::wstring folder = FolderOfOneFile(
        L"picturegate", bytes, "<" + type + "><file name=\"p\" path=\"p.bin\"/></" + type + ">");
    int64_t pixels = -1;
    {
        KitTestApp kit;
        const SAutoRefPtr<IResProvider> provider = AddFolderProvider(*kit.app(), folder);
        SSkinAudit audit(*kit.app(), static_cast<SResProviderFiles&>(*provider));
        std::string why;
        EXPECT_TRUE(audit.WithinBudget(why)) << why;
        pixels = audit.Totals().pixels;
    }
    testfiles::RemoveTree(folder);
    return pixels;
}

std::vector<std::string> PngChunkTypes(const std::vector<BYTE>& png) {
    std::vector<std::string> types;
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 |
                              size_t{png[at + 2]} << 8 | png[at + 3];
        types.emplace_back(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        at += 12 + length;
    }
    return types;
}

// Frames of every dimension (time for a GIF, pages for others) GDI+ finds in the bytes;
// 0 when it does not open them.
UINT DecodedFrames(const std::vector<BYTE>& bytes) {
    using namespace Gdiplus::DllExports;
    ComPtr<IStream> stream;
    stream.Attach(::SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size())));
    Gdiplus::GpBitmap* bitmap = nullptr;
    UINT frames = 0;
    if (stream && GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok) {
        auto* image = reinterpret_cast<Gdiplus::GpImage*>(bitmap);
        UINT dimensions = 0;
        GdipImageGetFrameDimensionsCount(image, &dimensions);
        std::vector<GUID> ids(dimensions);
        if (dimensions)
            GdipImageGetFrameDimensionsList(image, ids.data(), dimensions);
        for (const GUID& id : ids) {
            UINT count = 0;
            GdipImageGetFrameCount(image, &id, &count);
            frames += count;
        }
        GdipDisposeImage(image);
    }
    return frames;
}

} // namespace

// What the budget counts is what the decoder holds: a picture under any type, a GIF's first
// frame only (all the program shows), 16-bit channels and a progressive JPEG's coefficients;
// and the decoder is given only what was counted, never text or a profile that inflates or
// declares its own size.
TEST(PictureChecksTest, TheDecoderHoldsWhatTheBudgetCounts) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR gdiplus = 0;
    ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&gdiplus, &input, nullptr));
    for (const GateRow& row : GateRows()) {
        EXPECT_EQ(row.counted, CountedPixels(row.type, row.bytes)) << row.name;
        PictureFacts facts;
        std::string why;
        ASSERT_TRUE(PictureMayBeDecoded(row.bytes.data(), row.bytes.size(), PictureUse::Picture,
                                        facts, why))
            << row.name << ": " << why;
        const std::vector<BYTE> given =
            PictureForDecoder(row.bytes.data(), row.bytes.size(), facts);
        EXPECT_EQ(row.frames, DecodedFrames(given)) << row.name;
        for (const std::string& type : PngChunkTypes(given))
            for (const std::string& dropped : row.notDecoded)
                EXPECT_NE(dropped, type) << row.name;
    }
    Gdiplus::GdiplusShutdown(gdiplus);
}
