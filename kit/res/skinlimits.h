// What a skin document or picture may ask of the program. A copy past a bound is rejected
// and the next provider's copy (in the end the embedded one) is used instead. Each bound is
// far above what the embedded resources reach and well below what breaks the program.
#pragma once

#include <cstddef>
#include <cstdint>

namespace SOUI {

// ---- skin documents and layouts ----

// Element nesting, includes expanded. Building, laying out, painting and destroying a
// window tree each recurse once per level: 3,500 levels still work on the main thread's
// stack, 10,000 overflow it. The embedded layouts reach 10.
constexpr int kMaxXmlDepth = 256;
// Layouts included within included layouts. Every level is one more document held open;
// a layout that includes itself would never end. The embedded layouts reach 2.
constexpr int kMaxIncludeDepth = 8;
// Elements of one document, includes expanded. Every element of a layout is a window:
// 200,000 take seconds to start, and includes that include others multiply. The embedded
// main window reaches 413.
constexpr int kMaxXmlElements = 20000;

// ---- window and widget sizes, in pixels ----

// A host window's width and height from its layout. Its picture is a 32-bit surface of that
// size (64 MiB at the largest); 20,000 a side takes seconds to appear and 65,536 is clipped
// by the system. Below the smallest, a caption button does not fit and a width of 0 leaves
// nothing to see. The embedded hosts reach 800 by 450 (776 by 344 the smallest).
constexpr int kMinHostExtent = 32;
constexpr int kMaxHostExtent = 4096;
// A number in a widget's "pos", "size", "width" or "height": twice the largest host, since
// no part of a widget beyond it can show. The embedded layouts reach 800.
constexpr int kMaxWidgetExtent = 8192;

// ---- pictures ----

// A picture's width or height, and the pixels its decoding allocates (4 bytes each, so
// 64 MiB at most): 16,000 by 16,000 takes a gigabyte and seconds. The embedded pictures
// reach 800 by 450.
constexpr int kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = int64_t{4096} * 4096;
// An icon's width or height: icons are drawn at 16 to 256 pixels, and the system decodes
// every image of the file; 8,000 a side takes seconds. The embedded icon reaches 256.
constexpr int kMaxIconSide = 1024;
// A picture's file, read whole before anything else: its pixels at the bound above compress
// to a few MiB as PNG or JPEG. The embedded pictures reach 88 KiB.
constexpr size_t kMaxPictureFileBytes = size_t{16} << 20;
// Chunks of a PNG, segments of a JPEG, blocks of a GIF. Encoders split the pixel data into
// chunks of 8 KiB or more, 2,048 at the file bound; a million empty chunks keep the decoder busy
// past 20 s. The embedded pictures reach 13. A 4,096 by 4,096 PNG in 16,266 chunks, 256 of them
// text of 1 MiB in all, decodes as fast as in one chunk (1.9 s under Wine).
constexpr int kMaxPictureParts = 16384;
// Chunks, segments and extensions that carry no pixels (text, colour profiles, comments), and
// their bytes: the decoder keeps each, and 100,000 text chunks keep it busy past 20 s. A colour
// profile or camera data take a few and up to a few hundred KiB. The embedded pictures
// have none.
constexpr int kMaxPictureMetadataParts = 256;
constexpr size_t kMaxPictureMetadataBytes = size_t{1} << 20;
// Scans of a JPEG: each scan of a progressive JPEG passes over the whole picture again, and
// 20,000 keep the decoder busy past 20 s. Encoders write up to about 10.
constexpr int kMaxJpegScans = 64;
// Frames of a GIF: each is walked, though only the first is shown and given to the decoder.
// An animated skin picture has a few dozen.
constexpr int kMaxPictureFrames = 256;
// Images of an icon or cursor file: every one is decoded when it is loaded. An icon holds
// one per size and colour depth, some 20 at most. The embedded icon holds 4.
constexpr int kMaxIconEntries = 64;

// ---- menus ----

// Every element under a menu's root becomes a window, and all are built and laid out
// before the menu shows: 100,000 items took seconds, and a menu taller than a screen
// cannot be used anyway. The embedded menus reach 1 (the tray menu's one entry).
constexpr int kMaxMenuElements = 128;
// A menu entry's height in pixels at scale 100. Zero or less gave a 1x1 popup; a few
// hundred pixels is already a screen's worth of one entry. The embedded menus reach 26.
constexpr int kMaxMenuItemHeight = 256;
// Every other size of a menu and its entries in pixels (minWidth, maxWidth, iconBarWidth,
// widths, margins; textOffset, subMenuOffset and iconPos either way): every entry is a window
// of that size, and margins of 100,000 took 3 GB on a right click. A menu wider than a
// screen cannot be used. The embedded menus reach 101 (20 the offsets).
constexpr int kMaxMenuExtent = 1024;

// ---- the whole skin folder ----
// Each item within its bound, a folder can still ask too much in all. SSkinAudit sums what
// the folder's index lists (includes expanded, menus included) before any window is built,
// and a folder past any of these is not used at all. A folder at every one of them starts
// in about 2.2 s on a quiet machine (tools/bench skin, x86_64 under wine64; the embedded
// skin 0.33 s), most of it decoding the pictures.

// Entries of "uires.idx": every lookup of a name tries its entries in turn, and 200,000
// behind missing files stalled every load. The embedded skin has 310 resources.
constexpr int kMaxIndexEntries = 4096;
// Bytes: every listed file, and every document again with its includes expanded (the names,
// attribute values and texts it holds). 19,000 includes of a 100 KB layout took 3 GB. The
// embedded skin reaches 1.5 MB.
constexpr int64_t kMaxSkinBytes = int64_t{8} << 20;
// Decoded picture pixels of all listed pictures and icons, whatever their type, 4 bytes each
// (64 MiB), counted at what decoding holds (twice for 16 bits a channel, more for a JPEG kept
// as coefficients): 32 pictures each at the picture bound took 1.5 GB, and decoding is the
// slowest part of a start (about a second for every 8 million shown). The embedded pictures
// reach 7.3 million.
constexpr int64_t kMaxSkinPixels = kMaxPicturePixels;
// Elements of all listed documents, includes expanded: each is a window built, laid out and
// painted at start. The embedded skin reaches 1,669.
constexpr int kMaxSkinElements = 4000;
// Distinct fonts (face, size, weight and style): each is a GDI font kept for the run, and
// 19,000 of them exhausted the program. The embedded skin has 7. Fonts are inherited and
// combined down a window tree (56 values made 784), so the render factory makes no more than
// this many in a run either; the embedded main window makes 5.
constexpr int kMaxSkinFonts = 64;
// A font's size in pixels: glyphs are drawn at that size. The embedded fonts reach 15.
constexpr int kMaxFontSize = 256;
// Characters of one attribute value or text (window title, texts, menu texts): 1 MB texts
// on 127 menu entries took 10 s, and a 50 MB title ended the program. The embedded skin
// reaches 34.
constexpr int kMaxSkinText = 4096;
// Characters of all texts, translations and string tables included: each is laid out and
// drawn at start. 1,800 texts of 4,096 characters at 201 to 256 pixels (7.4 million) took
// 11 s to the first frame. The embedded skin reaches 766.
constexpr int64_t kMaxSkinCharactersDrawn = 65536;
// Pixels covered by the widgets of all layouts and menus, each widget counted inside the
// others (kit/res/drawncost.h): each is painted at start. 3,450 widgets the size of the
// window tiling a 1 by 1 picture (1.24 billion) took 8.7 s to the first frame. The embedded
// skin reaches 248 million, every page counted in the window and again on its own.
constexpr int64_t kMaxSkinPixelsDrawn = int64_t{512} << 20;

// ---- the resource library's built-in skins ----
// Past one, the library ("soui-sys-resource.dll") gives no built-in skins, with a line to the
// debugger.

// Decoded pixels of the pictures the library's skins load, each skin its own picture, all
// at start: 20 skins over one 4096 by 4096 GIF took 16 to 18 s and 1.4 GB. The same budget
// as a skin folder's pictures; the test library's two skins reach 200.
constexpr int64_t kMaxSystemSkinPixels = kMaxSkinPixels;
// Elements of the library's definition and skin tables, each a skin made at start: the same
// budget as a skin folder's documents.
constexpr int kMaxSystemSkinElements = kMaxSkinElements;

} // namespace SOUI
