// Skin folders that parse but ask more than the program can give: each is shown within the
// bounds or rejected for the embedded copy, with a debugger line saying why; never a crash,
// a hang or an unusable window. The main window is built as the program builds it, one
// skin folder after another in this process.
#include "app/namedids.h"
#include "app/registercontrols.h"
#include "app/sskinloader.h"
#include "controls/smenuex2.h"
#include "device/langfile.h"
#include "kit/core/strconv.h"
#include "kit/host/shostwnd.h"
#include "kit/render/picturesize.h"
#include "kit/res/resproviderfiles.h"
#include "kit/res/skinaudit.h"
#include "kit/res/skinlimits.h"
#include "kit/widgets/smenuex.h"
#include "kit/widgets/stabctrl.h"
#include "tests/kit/support/kittestapp.h"
#include "tests/support/messagepump.h"
#include "tests/support/picturefiles.h"
#include "tests/support/pngfile.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace SOUI;

namespace {

// The most a folder may take from its start to its first picture, on a loaded machine; the
// embedded main window takes a fraction of a second.
constexpr DWORD kShowOrRejectMs = 20000;

struct SkinFile {
    std::wstring path; // in the skin folder
    std::string bytes;
};

std::string EmbeddedResource(const wchar_t* type, const wchar_t* name) {
    HRSRC res = ::FindResourceW(nullptr, name, type);
    HGLOBAL data = res ? ::LoadResource(nullptr, res) : nullptr;
    const char* bytes = data ? static_cast<const char*>(::LockResource(data)) : nullptr;
    return bytes ? std::string(bytes, ::SizeofResource(nullptr, res)) : std::string();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// ---- pictures, written field by field ----

void Le16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Le32(std::string& s, uint32_t v) {
    Le16(s, v & 0xFFFF);
    Le16(s, v >> 16);
}

using testpng::BlankPng;

// An icon file holding one PNG image.
std::string PngIcon(const std::string& png) {
    std::string ico;
    Le16(ico, 0);
    Le16(ico, 1);
    Le16(ico, 1);
    ico += std::string(4, '\0'); // 256 by 256 in the directory, no palette
    Le16(ico, 1);
    Le16(ico, 32);
    Le32(ico, static_cast<uint32_t>(png.size()));
    Le32(ico, 22);
    return ico + png;
}

// ---- the skin folder beside the test program, and the main window built over it ----

struct Built {
    bool host = false;
    std::string hostName;
    SIZE client = {0, 0};
    bool devicePages = false; // the device tabs with a model page and the joystick picture
    SIZE picture = {0, 0};    // the picture of the page without a joystick
    bool icon = false;
    std::vector<std::string> lines;
    DWORD ms = 0;
    bool Rejected() const {
        for (const std::string& line : lines)
            if (line.find("is rejected") != std::string::npos)
                return true;
        return false;
    }
    bool Has(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

std::wstring SkinFolder() {
    return std::wstring(GetAppDir().c_str()) + L"skin";
}

// The skin folder beside the program holds these files and nothing else (none: no folder).
void WriteSkinFolder(const std::vector<SkinFile>& files) {
    testfiles::RemoveTree(SkinFolder());
    if (files.empty())
        return;
    testfiles::MakeFolder(SkinFolder());
    for (const SkinFile& f : files)
        testfiles::WriteAll(SkinFolder() + L"\\" + f.path, testfiles::TextBytes(f.bytes));
}

// The kit as the program sets it up, with the skin folder loaded.
std::unique_ptr<SSkinLoader> LoadSkinFolder(KitTestApp& kit) {
    RegisterZuvControls(*kit.app());
    kit.app()->InitNamedIDs(g_namedIds, g_namedIdCount, TRUE);
    auto loader = std::make_unique<SSkinLoader>(kit.app());
    loader->LoadSkin(L"skin", L"LoadSkinXml");
    return loader;
}

// betweenLoadAndUse runs after the skin folder is loaded, before any window is built from it.
Built BuildMainWindow(const std::vector<SkinFile>& files,
                      const std::function<void()>& betweenLoadAndUse = nullptr) {
    WriteSkinFolder(files);
    Built built;
    const DWORD start = ::GetTickCount();
    {
        LogCapture log;
        KitTestApp kit;
        const std::unique_ptr<SSkinLoader> loader = LoadSkinFolder(kit);
        if (betweenLoadAndUse)
            betweenLoadAndUse();
        {
            SHostWnd host(L"LAYOUT:XML_MAINWND");
            built.host = host.CreateHost() != nullptr;
            if (built.host) {
                host.ShowWindow(SW_SHOWNOACTIVATE);
                host.UpdateWindow();
                RECT rc = {};
                host.GetClientRect(&rc);
                built.client = {rc.right, rc.bottom};
                wchar_t title[64] = {};
                ::GetWindowTextW(host.m_hWnd, title, 64);
                built.hostName = WideToUtf8(title);
                auto* tabs = host.GetRoot()->FindChildByName2<STabCtrl>(L"tabctrl_devices");
                built.devicePages = tabs && tabs->GetPageCount() == 5 &&
                                    tabs->GetPage(1)->FindChildByName(L"tabctrl_funPages");
                built.icon = ::SendMessageW(host.m_hWnd, WM_GETICON, ICON_BIG, 0) != 0;
                if (ISkinObj* skin = GETSKIN(L"skin_Noinserted_png", 100))
                    built.picture = skin->GetSkinSize();
                host.DestroyWindow();
            }
            zuvtest::PumpFor(20);
        }
        built.lines = LogCapture::Lines();
    }
    built.ms = ::GetTickCount() - start;
    testfiles::RemoveTree(SkinFolder());
    return built;
}

std::string Index(const std::string& entries) {
    return "<resource>" + entries + "</resource>";
}
std::string LayoutEntries(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string entries = "<LAYOUT>";
    for (const auto& [name, path] : files)
        entries += "<file name=\"" + name + "\" path=\"" + path + "\"/>";
    return entries + "</LAYOUT>";
}
const std::string kMainEntry = LayoutEntries({{"XML_MAINWND", "main.xml"}});
const std::string kPageEntry = LayoutEntries({{"device8342", "page.xml"}});

std::string MainLayout() {
    return EmbeddedResource(L"LAYOUT", L"XML_MAINWND");
}
// The embedded main window with more inside its root, before what it holds.
std::string MainWithMore(const std::string& more) {
    return Replaced(MainLayout(), "size:14\">", "size:14\">" + more);
}
std::string MainOfSize(const std::string& width, const std::string& height) {
    return Replaced(MainLayout(), "width=\"800\" height=\"450\"",
                    "width=\"" + width + "\" height=\"" + height + "\"");
}
std::string MainWithRoot(const std::string& inner) {
    return "<SOUI name=\"fromTheFolder\" width=\"800\" height=\"450\" wndType=\"appMain\">"
           "<root>" +
           inner + "</root></SOUI>";
}
std::string Nested(int depth, const std::string& inner = "") {
    return Repeat("<window>", depth) + inner + Repeat("</window>", depth);
}

// Elements of the embedded main window with its includes expanded, as its windows are built.
int ElementsWithIncludes(pugi::xml_node node) {
    int count = 1;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const std::string src = c.attribute("src").value();
        if (std::string(c.name()) != "include" || src.find(':') == std::string::npos) {
            count += ElementsWithIncludes(c);
            continue;
        }
        const std::string name = src.substr(src.find(':') + 1);
        pugi::xml_document doc;
        doc.load_string(EmbeddedResource(L"LAYOUT", Utf8ToWide(name.c_str()).c_str()).c_str());
        count += ElementsWithIncludes(doc.document_element()) - 1; // its root is the include
    }
    return count;
}
int EmbeddedMainElements() {
    pugi::xml_document doc;
    doc.load_string(MainLayout().c_str());
    return ElementsWithIncludes(doc.document_element());
}

struct UnsafeCase {
    std::string name;
    std::vector<SkinFile> files;
    std::string line; // what the debugger output says
};

// ---- folders each item of which is within its bound, too much in all ----

// A folder's index by type, and its files.
class Folder {
public:
    Folder& Add(const std::string& type, const std::string& name, const std::string& path,
                std::string bytes) {
        Entry(type, name, path);
        m_files.push_back({std::wstring(path.begin(), path.end()), std::move(bytes)});
        return *this;
    }
    // An entry alone: its file may be missing or shared with another entry.
    Folder& Entry(const std::string& type, const std::string& name, const std::string& path) {
        m_index +=
            "<" + type + "><file name=\"" + name + "\" path=\"" + path + "\"/></" + type + ">";
        return *this;
    }
    std::vector<SkinFile> Files() const {
        std::vector<SkinFile> files = m_files;
        files.push_back({L"uires.idx", Index(m_index)});
        return files;
    }

private:
    std::string m_index;
    std::vector<SkinFile> m_files;
};

std::string Layout(const std::string& inner) {
    return "<include>" + inner + "</include>";
}
std::string Windows(int count, const std::string& attributes = "") {
    return Repeat("<window" + attributes + "/>", count);
}
// Windows each with a font of its own, its sizes within the font size bound.
std::string FontWindows(int count) {
    std::string windows;
    for (int i = 0; i < count; ++i)
        windows += "<text font=\"face:f" + std::to_string(i / kMaxFontSize) +
                   ",size:" + std::to_string(1 + i % kMaxFontSize) + "\">t</text>";
    return windows;
}
std::string TrayMenu(const std::string& items) {
    return "<menuRoot itemHeight=\"26\">" + items + "</menuRoot>";
}

const char* const kFolderRejected = "skin folder [";

std::vector<UnsafeCase> HeavyFolderCases() {
    std::vector<UnsafeCase> cases;
    {
        Folder f;
        f.Add("IMG", "p0", "p.png", BlankPng(4096, 4096));
        for (int i = 1; i < 16; ++i)
            f.Entry("IMG", "p" + std::to_string(i), "p.png");
        cases.push_back(
            {"SixteenPicturesAtThePixelBound", f.Files(), "its pictures decode to more than"});
    }
    {
        Folder f;
        f.Add("IMG", "w0", "w.png", BlankPng(256, 256));
        for (int i = 1; i < 600; ++i)
            f.Entry("IMG", "w" + std::to_string(i), "w.png");
        std::string widgets;
        for (int i = 0; i < 600; ++i)
            widgets += "<img pos=\"0,0,256,256\" skin=\"IMG:w" + std::to_string(i) + "\"/>";
        f.Add("LAYOUT", "XML_MAINWND", "main.xml", MainWithMore(widgets));
        cases.push_back({"SixHundredWidgetsEachWithItsOwnPicture", f.Files(),
                         "its pictures decode to more than"});
    }
    {
        Folder f;
        f.Add("LAYOUT", "big", "big.xml", Layout("<text>" + std::string(4000, 'b') + "</text>"));
        f.Add("LAYOUT", "XML_MAINWND", "main.xml",
              MainWithMore(Repeat("<include src=\"layout:big\"/>", 19000)));
        cases.push_back({"NineteenThousandIncludesOfALargeText", f.Files(),
                         "[LAYOUT:XML_MAINWND] is rejected: more than " +
                             std::to_string(kMaxSkinBytes) + " bytes with its includes"});
    }
    {
        Folder f;
        for (int i = 0; i < 200000; ++i)
            f.Entry("IMG", "Noinserted_png", "gone" + std::to_string(i) + ".png");
        cases.push_back(
            {"APictureListedTwoHundredThousandTimes", f.Files(), "uires.idx lists more than"});
    }
    {
        Folder f;
        f.Add("LAYOUT", "many", "many.xml", Layout(Windows(19990)));
        f.Add("SMENUEX", "menuex_tray", "tray.xml",
              TrayMenu("<menuItem id=\"9999\">Exit<include src=\"layout:many\"/></menuItem>"));
        cases.push_back({"ATrayMenuItemIncludingNineteenThousandWidgets", f.Files(),
                         "elements with their includes"});
    }
    {
        Folder f;
        f.Add("LAYOUT", "XML_MAINWND", "main.xml", MainWithMore(FontWindows(3000)));
        cases.push_back({"ThreeThousandTextsEachWithItsOwnFontSize", f.Files(), "distinct fonts"});
    }
    {
        Folder f;
        f.Add("LAYOUT", "XML_MAINWND", "main.xml",
              Replaced(MainLayout(), "title=\"@string/title\"",
                       "title=\"" + std::string(5 << 20, 't') + "\""));
        cases.push_back({"AFiveMegabyteTitle", f.Files(), "longer than 4096 characters"});
    }
    {
        Folder f;
        std::string items;
        for (int i = 0; i < 127; ++i)
            items += "<menuItem id=\"9999\">" + std::string(10000, 'm') + "</menuItem>";
        f.Add("SMENUEX", "menuex_tray", "tray.xml", TrayMenu(items));
        cases.push_back(
            {"TenThousandCharacterTextsOn127MenuItems", f.Files(), "longer than 4096 characters"});
    }
    return cases;
}

std::vector<UnsafeCase> UnsafeCases() {
    std::vector<UnsafeCase> cases = {
        {"TenThousandNestedWindows",
         {{L"uires.idx", Index(kMainEntry)}, {L"main.xml", MainWithRoot(Nested(10000))}},
         "[LAYOUT:XML_MAINWND] is rejected: elements nest deeper than 256"},
        {"LayoutIncludingItself",
         {{L"uires.idx", Index(kPageEntry)},
          {L"page.xml", "<include><include src=\"layout:device8342\"/></include>"}},
         "[layout:device8342] is rejected: include [layout:device8342] includes a layout that "
         "includes it"},
        {"LayoutIncludingItselfInsideAWindow",
         {{L"uires.idx", Index(kPageEntry)},
          {L"page.xml",
           "<include><window><include src=\"layout:device8342\"/></window></include>"}},
         "[layout:device8342] is rejected: include [layout:device8342]"},
        {"TwoLayoutsIncludingEachOther",
         {{L"uires.idx",
           Index(LayoutEntries({{"device8342", "page.xml"}, {"other", "other.xml"}}))},
          {L"page.xml", "<include><include src=\"layout:other\"/></include>"},
          {L"other.xml", "<include><include src=\"layout:device8342\"/></include>"}},
         "[layout:device8342] is rejected: include [layout:other] has no usable copy"},
        {"FiveLayoutsEachIncludingTheNextTwentyTimes",
         {{L"uires.idx", Index(LayoutEntries({{"device8342", "l1.xml"},
                                              {"l2", "l2.xml"},
                                              {"l3", "l3.xml"},
                                              {"l4", "l4.xml"},
                                              {"l5", "l5.xml"}}))},
          {L"l1.xml", "<include>" + Repeat("<include src=\"layout:l2\"/>", 20) + "</include>"},
          {L"l2.xml", "<include>" + Repeat("<include src=\"layout:l3\"/>", 20) + "</include>"},
          {L"l3.xml", "<include>" + Repeat("<include src=\"layout:l4\"/>", 20) + "</include>"},
          {L"l4.xml", "<include>" + Repeat("<include src=\"layout:l5\"/>", 20) + "</include>"},
          {L"l5.xml", "<include>" + Repeat("<window pos=\"0,0,10,10\"/>", 20) + "</include>"}},
         "is rejected: more than 20000 elements with its includes"},
        {"MainWindowWithoutAnything",
         {{L"uires.idx", Index(kMainEntry)}, {L"main.xml", "<SOUI/>"}},
         "[LAYOUT:XML_MAINWND] is rejected: the window's width of 0 is outside 32 to 4096"},
        {"MainWindowEmpty",
         {{L"uires.idx", Index(kMainEntry)},
          {L"main.xml", "<SOUI name=\"fromTheFolder\" wndType=\"appMain\"></SOUI>"}},
         "[LAYOUT:XML_MAINWND] is rejected: the window's width of 0 is outside 32 to 4096"},
        {"MainWindowWidthZero",
         {{L"uires.idx", Index(kMainEntry)}, {L"main.xml", MainOfSize("0", "450")}},
         "[LAYOUT:XML_MAINWND] is rejected: the window's width of 0 is outside 32 to 4096"},
        {"TiledSkinOnAWidgetTooWide",
         {{L"uires.idx", Index(kMainEntry + "<IMG><file name=\"dot\" path=\"dot.png\"/></IMG>"
                                            "<SkinXml><file name=\"LoadSkinXml\" "
                                            "path=\"skins.xml\"/></SkinXml>")},
          {L"skins.xml", "<skin><imglist name=\"skin_dot\" src=\"IMG:dot\" tile=\"1\"/></skin>"},
          {L"dot.png", BlankPng(1, 1)},
          {L"main.xml",
           MainWithMore("<window pos=\"0,0\" size=\"100000,450\" skin=\"skin_dot\"/>")}},
         "[LAYOUT:XML_MAINWND] is rejected: a widget's size of \"100000,450\" is not from 0 to "
         "8192"},
        {"PictureOf16000By16000",
         {{L"uires.idx", Index("<IMG><file name=\"Noinserted_png\" path=\"n.png\"/></IMG>")},
          {L"n.png", BlankPng(16000, 16000)}},
         "image [IMG:Noinserted_png] is rejected: a picture of 16000x16000 pixels"},
        {"IconOf8000By8000",
         {{L"uires.idx", Index("<ICON><file name=\"ICON_LOGO\" path=\"logo.ico\"/></ICON>")},
          {L"logo.ico", PngIcon(BlankPng(8000, 8000))}},
         "icon [ICON:ICON_LOGO] is rejected: an icon of 8000x8000 pixels"},
        {"TiffPicture",
         {{L"uires.idx", Index("<IMG><file name=\"Noinserted_png\" path=\"n.tif\"/></IMG>")},
          {L"n.tif", testpictures::Tiff()}},
         "image [IMG:Noinserted_png] is rejected: not a picture the program can measure"},
        {"JpegFrameHeaderAfterTwoStrayBytes",
         {{L"uires.idx", Index("<IMG><file name=\"Noinserted_png\" path=\"n.jpg\"/></IMG>")},
          {L"n.jpg", testpictures::Jpeg(1, std::string(2, '\0'))}},
         "image [IMG:Noinserted_png] is rejected: a JPEG with stray bytes between its segments"},
        {"IconWithABadEntryOffset",
         {{L"uires.idx", Index("<ICON><file name=\"ICON_LOGO\" path=\"logo.ico\"/></ICON>")},
          {L"logo.ico", testpictures::IconFile(1, {testpictures::DibImage(16)}, true)}},
         "icon [ICON:ICON_LOGO] is rejected: an icon or cursor image outside the file"},
        // Counted and used through one loader: a table that loader refuses is not used either.
        {"SkinTableTheLayoutLoaderRefuses",
         {{L"uires.idx",
           Index("<IMG><file name=\"dot\" path=\"dot.png\"/></IMG>"
                 "<SkinXml><file name=\"LoadSkinXml\" path=\"skins.xml\"/></SkinXml>")},
          {L"dot.png", BlankPng(1, 1)},
          {L"skins.xml", "<skin><imglist name=\"skin_Noinserted_png\" src=\"IMG:dot\"/>" +
                             Repeat("<colorrect name=\"c\" normal=\"#000000\"/>", 5000) +
                             "<colorrect name=\"wide\" normal=\"#000000\" width=\"100000\"/>"
                             "</skin>"}},
         "is rejected: a widget's width of \"100000\" is not from 0 to 8192"},
        {"TwoHundredThousandSiblings",
         {{L"uires.idx", Index(kMainEntry)},
          {L"main.xml", MainWithRoot(Repeat("<window pos=\"0,0,10,10\"/>", 200000))}},
         "[LAYOUT:XML_MAINWND] is rejected: more than 20000 elements"},
    };
    for (UnsafeCase& c : HeavyFolderCases())
        cases.push_back(std::move(c));
    for (const char* size : {"20000", "30000", "65536", "100000", "2147483647"}) {
        cases.push_back({std::string("MainWindowOf") + size,
                         {{L"uires.idx", Index(kMainEntry)}, {L"main.xml", MainOfSize(size, size)}},
                         std::string("[LAYOUT:XML_MAINWND] is rejected: the window's width of ") +
                             size + " is outside"});
    }
    return cases;
}

class SkinLimits : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_embedded = new Built(BuildMainWindow({})); }
    static void TearDownTestSuite() {
        delete s_embedded;
        s_embedded = nullptr;
    }
    static Built* s_embedded;
};
Built* SkinLimits::s_embedded = nullptr;

TEST_F(SkinLimits, EmbeddedMainWindowIsWhatTheRowsExpect) {
    ASSERT_TRUE(s_embedded->host);
    EXPECT_EQ(800, s_embedded->client.cx);
    EXPECT_EQ(450, s_embedded->client.cy);
    EXPECT_TRUE(s_embedded->devicePages);
    EXPECT_GT(s_embedded->picture.cx, 0);
    EXPECT_TRUE(s_embedded->icon);
    EXPECT_FALSE(s_embedded->Rejected());
}

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
    reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(name);
    return TRUE;
}

// The walk takes every picture the program embeds, so none gives way to a copy that is not
// there.
TEST_F(SkinLimits, EveryEmbeddedPictureIsMeasuredWithinTheBounds) {
    std::vector<std::wstring> names;
    ::EnumResourceNamesW(nullptr, L"IMG", AddName, reinterpret_cast<LONG_PTR>(&names));
    ASSERT_GT(names.size(), 20u);
    for (const std::wstring& name : names) {
        const std::string bytes = EmbeddedResource(L"IMG", name.c_str());
        PictureFacts facts;
        std::string why;
        EXPECT_TRUE(
            PictureMayBeDecoded(bytes.data(), bytes.size(), PictureUse::Picture, facts, why))
            << WideToUtf8(name.c_str()) << ": " << why;
    }
}

// Every case the fuzzing of the skin folder found ends with the embedded main window.
TEST_F(SkinLimits, UnsafeSkinFilesGiveWayToTheEmbeddedCopies) {
    for (const UnsafeCase& c : UnsafeCases()) {
        const std::string& name = c.name;
        const Built built = BuildMainWindow(c.files);
        ASSERT_TRUE(built.host) << name;
        EXPECT_EQ(s_embedded->hostName, built.hostName) << name;
        EXPECT_EQ(800, built.client.cx) << name;
        EXPECT_EQ(450, built.client.cy) << name;
        EXPECT_TRUE(built.devicePages) << name;
        EXPECT_EQ(s_embedded->picture.cx, built.picture.cx) << name;
        EXPECT_EQ(s_embedded->picture.cy, built.picture.cy) << name;
        EXPECT_TRUE(built.icon) << name;
        EXPECT_TRUE(built.Has(c.line)) << name << ": no debugger line says " << c.line;
        EXPECT_LT(built.ms, kShowOrRejectMs) << name;
    }
}

// The main layout is read once: the windows are built from the bytes the audit measured, not
// from a copy rewritten in between.
TEST_F(SkinLimits, ALayoutRewrittenAfterTheAuditIsNotReadAgain) {
    const std::string audited =
        Replaced(MainLayout(), "title=\"@string/title\"", "title=\"audited\"");
    const Built built =
        BuildMainWindow({{L"uires.idx", Index(kMainEntry)}, {L"main.xml", audited}}, [] {
            const std::string rewritten = MainWithRoot(FontWindows(3000));
            testfiles::WriteAll(SkinFolder() + L"\\main.xml", testfiles::TextBytes(rewritten));
        });
    ASSERT_TRUE(built.host);
    EXPECT_EQ("audited", built.hostName);
    EXPECT_TRUE(built.devicePages);
}

// The resource library beside the program loads its skins' pictures at start, each skin its
// own: past their budget, or past the documents' bounds, the library gives no skin at all.
TEST_F(SkinLimits, ALibraryPastItsBudgetGivesNoBuiltInSkin) {
    std::string fourOverOnePicture = "<uidef><skin>";
    for (const char* name : {"_skin.sys.menu.skin", "a", "b", "c"})
        fourOverOnePicture +=
            "<imglist name=\"" + std::string(name) + "\" src=\"IMG:big\" states=\"1\"/>";
    fourOverOnePicture += "</skin></uidef>";
    const struct {
        const char* name;
        std::string uidef;
        std::string line;
    } rows[] = {
        {"FourSkinsOverOnePictureAtThePixelBound", fourOverOnePicture,
         "system resources are rejected: its skins' pictures decode to more than " +
             std::to_string(kMaxSkinPixels) + " pixels"},
        {"FiveThousandSkins",
         "<uidef><skin><colorrect name=\"_skin.sys.menu.skin\" normal=\"#010203\"/>" +
             Repeat("<colorrect name=\"c\" normal=\"#010203\"/>", 5000) + "</skin></uidef>",
         "system resources are rejected: its documents hold more than " +
             std::to_string(kMaxSkinElements) + " elements"},
    };
    const std::wstring folder = testfiles::FreshTempFolder(L"zuv_sysres");
    const std::string big = BlankPng(4096, 4096);
    testfiles::WriteAll(folder + L"\\big.png", testfiles::TextBytes(big));
    const std::string index = Index("<uidef><file name=\"xml_init\" path=\"uidef.xml\"/></uidef>"
                                    "<IMG><file name=\"big\" path=\"big.png\"/></IMG>");
    testfiles::WriteAll(folder + L"\\uires.idx", testfiles::TextBytes(index));
    for (const auto& row : rows) {
        testfiles::WriteAll(folder + L"\\uidef.xml", testfiles::TextBytes(row.uidef));
        KitTestApp kit;
        LogCapture log;
        SAutoRefPtr<IResProvider> sys;
        ASSERT_TRUE(CreateResProvider(RES_FILE, &sys));
        ASSERT_TRUE(static_cast<SResProviderFiles*>(sys.get())->Init(folder.c_str()));
        EXPECT_EQ(0u, kit.app()->LoadSystemResources(sys)) << row.name;
        EXPECT_EQ(nullptr, GETBUILTINSKIN(SKIN_SYS_MENU_SKIN)) << row.name;
        EXPECT_TRUE(log.Contains(row.line)) << row.name << ": no debugger line says " << row.line;
    }
    testfiles::RemoveTree(folder);
}

// ---- every bound and budget, at it and one past it ----

// A row builds a folder at its bound or one past it. Every folder holds a 1 by 1 picture for
// the page without a joystick, so whether the folder is used at all shows on that page.
struct BoundRow {
    std::string name;
    std::function<Folder(bool past)> folder;
    std::string line;         // what the debugger output says of the folder one past
    bool wholeFolder = false; // past, the folder is not used at all (a budget)
    SIZE client = {800, 450}; // of the main window at the bound
};

Folder Marked() {
    Folder f;
    f.Add("IMG", "Noinserted_png", "marker.png", BlankPng(1, 1));
    return f;
}
Folder MainOf(const std::string& main) {
    return Marked().Add("LAYOUT", "XML_MAINWND", "main.xml", main);
}
BoundRow HostRow(const std::string& name, std::pair<std::string, std::string> at,
                 std::pair<std::string, std::string> past, const std::string& line, SIZE client) {
    return {name,
            [=](bool p) {
                const auto& size = p ? past : at;
                return MainOf(MainOfSize(size.first, size.second));
            },
            "[LAYOUT:XML_MAINWND] is rejected: the window's " + line, false, client};
}
BoundRow WidgetRow(const std::string& name, const std::string& attribute, const std::string& at,
                   const std::string& past) {
    return {name,
            [=](bool p) {
                const std::string pos = attribute == "pos" ? "" : "pos=\"0,0,10,10\" ";
                return MainOf(
                    MainWithMore("<window " + pos + attribute + "=\"" + (p ? past : at) + "\"/>"));
            },
            "[LAYOUT:XML_MAINWND] is rejected: a widget's " + attribute + " of \"" + past + "\""};
}

std::vector<BoundRow> BoundRows() {
    const std::string wide = std::to_string(kMaxWidgetExtent);
    std::vector<BoundRow> rows = {
        HostRow("HostWidth", {"4096", "450"}, {"4097", "450"}, "width of 4097 is outside",
                {4096, 450}),
        HostRow("HostSmallest", {"32", "32"}, {"31", "32"}, "width of 31 is outside", {32, 32}),
        HostRow("HostNegative", {"32", "450"}, {"-800", "-450"}, "width of -800 is outside",
                {32, 450}),
        HostRow("HostNegativeHex", {"0x20", "450"}, {"-0x40", "450"}, "width of -64 is outside",
                {32, 450}),
        HostRow("HostHex", {"0x1000", "450"}, {"800", "0x40FFFF"}, "height of 4259839 is outside",
                {4096, 450}),
        // The host reads the digits before a point or an exponent.
        HostRow("HostFraction", {"4096.9", "450"}, {"4097.0", "450"}, "width of 4097 is outside",
                {4096, 450}),
        HostRow("HostExponent", {"4096e9", "450"}, {"1e9", "450"}, "width of 1 is outside",
                {4096, 450}),
        HostRow("HostPastAnInt", {"800", "450"}, {"4294967328", "450"}, "width of 0 is outside",
                {800, 450}),
        WidgetRow("WidgetPosExponent", "pos", "0,0," + wide + "," + wide, "0,0,1e9,1e9"),
        WidgetRow("WidgetPosFromTheEnd", "pos", "-" + wide + ",0", "--1,0"),
        WidgetRow("WidgetPosBackFromThePrevious", "pos", "[-" + wide + ",0",
                  "[-" + std::to_string(kMaxWidgetExtent + 1) + ",0"),
        WidgetRow("WidgetSizeHex", "size", "0x2000,1", "0x2001,1"),
        WidgetRow("WidgetSizeFraction", "size", wide + ".0,1", wide + ".5,1"),
        WidgetRow("WidgetWidthNotANumber", "width", wide, "nan"),
        WidgetRow("WidgetMargin", "margin", wide, "8,8,8,-8"),
        {"IndexEntries",
         [](bool past) {
             Folder f = Marked();
             for (int i = past ? 0 : 1; i < kMaxIndexEntries; ++i)
                 f.Entry("IMG", "gone", "gone" + std::to_string(i) + ".png");
             return f;
         },
         "uires.idx lists more than 4096 entries", true},
        {"Bytes",
         [](bool past) {
             Folder f = Marked();
             const int64_t marker = static_cast<int64_t>(BlankPng(1, 1).size());
             return f.Add("RAW", "pad", "pad.bin",
                          std::string(static_cast<size_t>(kMaxSkinBytes - marker + past), 'x'));
         },
         "its files hold more than " + std::to_string(kMaxSkinBytes) + " bytes", true},
        {"Pixels",
         [](bool past) {
             // The marker's pixel and a picture of 4095 by 4097, one pixel less than 4096 by 4096.
             static_assert(kMaxSkinPixels == 4096 * 4096, "the rows' pictures fill the budget");
             return Marked().Add("IMG", "p", "p.png",
                                 past ? BlankPng(4096, 4096) : BlankPng(4095, 4097));
         },
         "its pictures decode to more than " + std::to_string(kMaxSkinPixels) + " pixels", true},
        {"PixelsOfAPictureListedUnderAnotherType",
         [](bool past) {
             return Marked().Add("PNG", "p", "p.png",
                                 past ? BlankPng(4096, 4096) : BlankPng(4095, 4097));
         },
         "its pictures decode to more than " + std::to_string(kMaxSkinPixels) + " pixels", true},
        {"PixelsOfA16BitPicture",
         [](bool past) {
             // Held at 8 bytes a pixel: twice its pixels, beside the marker's one.
             return Marked().Add("IMG", "p", "p.png",
                                 past ? BlankPng(2048, 4096, 16) : BlankPng(2047, 4097, 16));
         },
         "its pictures decode to more than " + std::to_string(kMaxSkinPixels) + " pixels", true},
        {"Elements",
         [](bool past) {
             return Marked().Add("LAYOUT", "fill", "fill.xml",
                                 Layout(Windows(kMaxSkinElements - 1 + past)));
         },
         "its documents hold more than " + std::to_string(kMaxSkinElements) + " elements", true},
        {"Fonts",
         [](bool past) {
             return Marked().Add("LAYOUT", "fonts", "fonts.xml",
                                 Layout(FontWindows(kMaxSkinFonts + past)));
         },
         "more than 64 distinct fonts", true},
        {"FontSize",
         [](bool past) {
             return Marked().Add(
                 "LAYOUT", "font", "font.xml",
                 Layout(std::string("<text font=\"size:") + (past ? "0x101" : "256") + "\"/>"));
         },
         "is 257 pixels, more than 256", true},
        {"Text",
         [](bool past) {
             // At the bound in characters of two bytes each.
             std::string text;
             for (int i = 0; i < kMaxSkinText; ++i)
                 text += past ? "e" : "\xC3\xA9";
             return Marked().Add("LAYOUT", "text", "text.xml",
                                 Layout("<text>" + text + (past ? "e" : "") + "</text>"));
         },
         "longer than 4096 characters", true},
        {"CharactersDrawn",
         [](bool past) {
             // Texts of the longest length, small enough to cover few pixels.
             static_assert(kMaxSkinCharactersDrawn % kMaxSkinText == 0, "whole texts fill it");
             const std::string text =
                 "<text pos=\"0,0,10,10\">" + std::string(kMaxSkinText, 'c') + "</text>";
             return Marked().Add(
                 "LAYOUT", "texts", "texts.xml",
                 Layout(Repeat(text, static_cast<int>(kMaxSkinCharactersDrawn / kMaxSkinText)) +
                        (past ? "<text pos=\"0,0,10,10\">c</text>" : "")));
         },
         "its texts hold more than " + std::to_string(kMaxSkinCharactersDrawn) +
             " characters in all",
         true},
        {"PixelsDrawn",
         [](bool past) {
             // Widgets the size of the largest window, one inside the other.
             const int64_t side = kMaxHostExtent, area = side * side;
             static_assert(kMaxSkinPixelsDrawn % (int64_t{kMaxHostExtent} * kMaxHostExtent) == 0,
                           "whole widgets fill it");
             const int count = static_cast<int>(kMaxSkinPixelsDrawn / area);
             const std::string size = std::to_string(side) + "," + std::to_string(side);
             return Marked().Add(
                 "LAYOUT", "cover", "cover.xml",
                 "<include width=\"" + std::to_string(side) + "\" height=\"" +
                     std::to_string(side) + "\">" +
                     Nested(1, Repeat("<window size=\"" + size + "\"/>", count - 1) +
                                   (past ? "<window size=\"1,1\"/>" : "")) +
                     "</include>");
         },
         "its widgets cover more than " + std::to_string(kMaxSkinPixelsDrawn) + " pixels in all",
         true},
        {"MenuElementsWithIncludes",
         [](bool past) {
             return Marked()
                 .Add("LAYOUT", "items", "items.xml", Layout(Windows(kMaxMenuElements - 1 + past)))
                 .Add("SMENUEX", "menuex_tray", "tray.xml",
                      TrayMenu("<menuItem id=\"9999\">Exit<include src=\"layout:items\"/>"
                               "</menuItem>"));
         },
         "has more than 128 elements with its includes", true},
    };
    return rows;
}

// At its bound a folder is shown; one past it is rejected, for the embedded copy of the item
// or, past a budget, for the whole embedded skin, with a debugger line saying why.
TEST_F(SkinLimits, EveryBoundShowsTheFolderAtItAndRejectsItOnePast) {
    for (const BoundRow& row : BoundRows()) {
        const Built at = BuildMainWindow(row.folder(false).Files());
        ASSERT_TRUE(at.host) << row.name;
        EXPECT_FALSE(at.Has("is rejected:")) << row.name;
        EXPECT_EQ(1, at.picture.cx) << row.name << ": the folder is not used";
        EXPECT_EQ(row.client.cx, at.client.cx) << row.name;
        EXPECT_EQ(row.client.cy, at.client.cy) << row.name;
        EXPECT_LT(at.ms, kShowOrRejectMs) << row.name;

        const Built past = BuildMainWindow(row.folder(true).Files());
        ASSERT_TRUE(past.host) << row.name;
        EXPECT_TRUE(past.Has(row.line)) << row.name << ": no debugger line says " << row.line;
        EXPECT_EQ(row.wholeFolder, past.Has(kFolderRejected)) << row.name;
        EXPECT_EQ(800, past.client.cx) << row.name;
        EXPECT_EQ(450, past.client.cy) << row.name;
        EXPECT_EQ(s_embedded->hostName, past.hostName) << row.name;
        if (row.wholeFolder) {
            EXPECT_EQ(s_embedded->picture.cx, past.picture.cx) << row.name;
        }
        EXPECT_LT(past.ms, kShowOrRejectMs) << row.name;
    }
}

// ---- bounds where things are built: what the program makes is what was measured ----

// Windows of a tree, the window itself included.
int64_t WindowsIn(SWindow* wnd) {
    int64_t n = 1;
    for (SWindow* c = wnd->GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING))
        n += WindowsIn(c);
    return n;
}
// The fonts the windows of a tree draw with, each window asked as a paint would ask it.
void FontsIn(SWindow* wnd, std::set<IFont*>& fonts) {
    fonts.insert(wnd->GetStateFont());
    for (SWindow* c = wnd->GetWindow(GSW_FIRSTCHILD); c; c = c->GetWindow(GSW_NEXTSIBLING))
        FontsIn(c, fonts);
}

// A menu item holding 127 includes (the menu's bound of elements, the item counted) of a
// layout, which on its own is far within every bound.
std::string MenuOfIncludes(const std::string& root) {
    return "<" + root + " itemHeight=\"26\"><menuItem id=\"9999\">Exit" +
           Repeat("<include src=\"layout:items\"/>", kMaxMenuElements - 1) + "</menuItem></" +
           root + ">";
}
Folder MenuFolder(const std::string& type, const std::string& name, int windows) {
    return Marked()
        .Add("LAYOUT", "items", "items.xml", Layout(Windows(windows)))
        .Add(type, name, name + ".xml", MenuOfIncludes("menuRoot"));
}

// Fonts named by face on some windows and by size on the windows inside them: each text
// draws with a font of both.
std::string InheritedFonts(int faces, int sizes) {
    std::string windows;
    for (int f = 0; f < faces; ++f) {
        windows += "<window pos=\"0,0,10,10\" font=\"face:f" + std::to_string(f) + "\">";
        for (int s = 0; s < sizes; ++s)
            windows +=
                "<text pos=\"0,0,10,10\" font=\"size:" + std::to_string(s + 1) + "\">t</text>";
        windows += "</window>";
    }
    return windows;
}

// A translator turning the main window's title into a long text. Its context carries a
// widget size no layout may hold, which the program's own reading of a translator ignores.
std::string LongTitleTranslator(int length) {
    return "<language name=\"cn\"><context name=\"dlg_main\" width=\"99999\"><message>"
           "<source>\xE8\xBD\xAF\xE4\xBB\xB6</source><translation>" +
           std::string(length, 't') + "</translation></message></context></language>";
}

// What a row makes, from a folder taken by the skin loader as the program takes it.
struct PointOfUseRow {
    std::string name;
    Folder folder;
    std::function<int64_t(SApplication&)> made; // how many things the use made
    int64_t most;                               // what the budget lets it make
    std::string line;                           // the debugger line saying what gave way
};

std::vector<PointOfUseRow> PointOfUseRows() {
    const int includedWindows = kMaxXmlElements / (kMaxMenuElements - 1) + 10;
    return {
        {"PopupMenuIncludesAtARightClick", MenuFolder("SMENUEX", "menuex_Fun", includedWindows),
         [](SApplication&) -> int64_t {
             SMenuEx2 menu;
             return menu.LoadMenu(L"smenuex:menuex_Fun") ? WindowsIn(menu.GetRoot()) : 0;
         },
         kMaxMenuElements + 2, "[smenuex:menuex_Fun] is rejected: more than"},
        {"TrayMenuIncludesAtARightClick", MenuFolder("SMENUEX", "menuex_tray", includedWindows),
         [](SApplication&) -> int64_t {
             SMenuEx menu;
             return menu.LoadMenuRes(L"SMENUEX:menuex_tray") ? WindowsIn(menu.GetRoot()) : 0;
         },
         kMaxMenuElements + 2, "[SMENUEX:menuex_tray] is rejected: more than"},
        {"FontsInheritedDownTheTree", MainOf(MainWithMore(InheritedFonts(28, 28))),
         [](SApplication&) -> int64_t {
             SHostWnd host(L"LAYOUT:XML_MAINWND");
             if (!host.CreateHost())
                 return 0;
             std::set<IFont*> fonts;
             FontsIn(host.GetRoot(), fonts);
             host.DestroyWindow();
             return static_cast<int64_t>(fonts.size());
         },
         kMaxSkinFonts, "fonts are made already"},
        {"TitleAfterTranslation",
         Marked().Add("translator", "lang_cn", "lang_cn.xml", LongTitleTranslator(100000)),
         [](SApplication& app) -> int64_t {
             // A translator read whole, past what the audit and the layout loader would let
             // through: the translator itself still drops the over-long translation.
             SAutoRefPtr<ITranslatorMgr> trMgr;
             trMgr.Attach(new ITranslatorMgr());
             app.SetTranslator(trMgr);
             pugi::xml_document doc;
             SAutoRefPtr<ITranslator> tr;
             if (app.LoadXmlDocument(doc, L"lang_cn", L"translator") &&
                 trMgr->CreateTranslator(&tr) && tr->Load(doc.child("language")))
                 trMgr->InstallTranslator(tr);
             int64_t length = 0;
             {
                 SHostWnd host(L"LAYOUT:XML_MAINWND");
                 if (host.CreateHost()) {
                     length = ::GetWindowTextLengthW(host.m_hWnd);
                     host.DestroyWindow();
                 }
             }
             app.SetTranslator(nullptr);
             return length;
         },
         kMaxSkinText, "is longer than 4096 characters; the text is used as written"},
    };
}

// Each row's folder passes the audit, and what its use then builds stays within the budget:
// past a bound the folder's document gives way to the embedded one, or the thing made to one
// already made, with a debugger line.
TEST_F(SkinLimits, WhatIsBuiltStaysWithinTheBudget) {
    for (const PointOfUseRow& row : PointOfUseRows()) {
        WriteSkinFolder(row.folder.Files());
        int64_t made = 0;
        bool said = false, folderRejected = false;
        const DWORD start = ::GetTickCount();
        {
            LogCapture log;
            KitTestApp kit;
            const std::unique_ptr<SSkinLoader> loader = LoadSkinFolder(kit);
            made = row.made(*kit.app());
            zuvtest::PumpFor(20);
            said = log.Contains(row.line);
            folderRejected = log.Contains(kFolderRejected);
        }
        const DWORD ms = ::GetTickCount() - start;
        testfiles::RemoveTree(SkinFolder());
        EXPECT_FALSE(folderRejected) << row.name << ": the audit passed the folder over";
        EXPECT_GT(made, 0) << row.name;
        EXPECT_LE(made, row.most) << row.name;
        EXPECT_TRUE(said) << row.name << ": no debugger line says " << row.line;
        EXPECT_LT(ms, kShowOrRejectMs) << row.name;
    }
}

// Every resource of a named type the program embeds (layouts, menus, pictures, skins,
// strings), written to a folder listing each under its own type and name.
BOOL CALLBACK AddEmbeddedName(HMODULE, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    if (IS_INTRESOURCE(name))
        return TRUE;
    Folder& folder = *reinterpret_cast<Folder*>(param);
    const std::string t = WideToUtf8(type), n = WideToUtf8(name);
    folder.Add(t, n, t + "_" + n, EmbeddedResource(type, name));
    return TRUE;
}
BOOL CALLBACK AddEmbeddedType(HMODULE module, LPWSTR type, LONG_PTR param) {
    if (!IS_INTRESOURCE(type))
        ::EnumResourceNamesW(module, type, AddEmbeddedName, param);
    return TRUE;
}
Folder EmbeddedAsAFolder() {
    Folder f;
    ::EnumResourceTypesW(nullptr, AddEmbeddedType, reinterpret_cast<LONG_PTR>(&f));
    return f;
}

// The embedded skin, given as a folder, is within every budget with room to grow: at least
// twice over. The figures go into skinlimits.h.
TEST_F(SkinLimits, TheEmbeddedSkinIsFarWithinTheBudget) {
    const std::vector<SkinFile> files = EmbeddedAsAFolder().Files();
    ASSERT_GT(files.size(), 50u);
    WriteSkinFolder(files);
    SkinTotals totals;
    bool within = false;
    {
        KitTestApp kit;
        SAutoRefPtr<IResProvider> folder;
        ASSERT_TRUE(CreateResProvider(RES_FILE, &folder));
        kit.app()->AddResProvider(folder);
        folder->Init(reinterpret_cast<WPARAM>(SkinFolder().c_str()), 0);
        SSkinAudit audit(*kit.app(), static_cast<SResProviderFiles&>(*folder));
        std::string why;
        within = audit.WithinBudget(why);
        EXPECT_TRUE(within) << why;
        totals = audit.Totals();
    }
    testfiles::RemoveTree(SkinFolder());
    std::printf("embedded skin: %d index entries, %lld bytes, %lld pixels, %d elements, %d "
                "fonts, %lld characters the longest text, %lld characters drawn, %lld pixels "
                "drawn\n",
                totals.indexEntries, static_cast<long long>(totals.bytes),
                static_cast<long long>(totals.pixels), totals.elements, totals.fonts,
                static_cast<long long>(totals.longestText),
                static_cast<long long>(totals.charactersDrawn),
                static_cast<long long>(totals.pixelsDrawn));
    EXPECT_LE(totals.indexEntries * 2, kMaxIndexEntries);
    EXPECT_LE(totals.bytes * 2, kMaxSkinBytes);
    EXPECT_LE(totals.pixels * 2, kMaxSkinPixels);
    EXPECT_LE(totals.elements * 2, kMaxSkinElements);
    EXPECT_LE(totals.fonts * 2, kMaxSkinFonts);
    EXPECT_LE(totals.longestText * 2, kMaxSkinText);
    EXPECT_LE(totals.charactersDrawn * 2, kMaxSkinCharactersDrawn);
    EXPECT_LE(totals.pixelsDrawn * 2, kMaxSkinPixelsDrawn);
}

// Of an index listing a name more than once, the first entry whose file reads is taken.
TEST_F(SkinLimits, FirstUsableEntryOfTheIndexWins) {
    const std::string seed = Replaced(MainLayout(), "title=\"@string/title\"", "title=\"seed\"");
    const Built built =
        BuildMainWindow({{L"uires.idx", Index(LayoutEntries({{"XML_MAINWND", "missing.xml"},
                                                             {"XML_MAINWND", "seed.xml"},
                                                             {"XML_MAINWND", "missing.xml"},
                                                             {"XML_MAINWND", "empty.xml"}}))},
                         {L"seed.xml", seed},
                         {L"empty.xml", ""}});
    ASSERT_TRUE(built.host);
    EXPECT_EQ("seed", built.hostName);
    EXPECT_TRUE(built.devicePages);
    EXPECT_FALSE(built.Rejected());
}

// Everything at its bound at once is still shown from the folder.
TEST_F(SkinLimits, AFolderAtTheBoundsIsShown) {
    std::vector<std::pair<std::string, std::string>> layouts = {{"XML_MAINWND", "main.xml"}};
    std::vector<SkinFile> files;
    // Includes within includes to the bound, the innermost holding one window.
    for (int i = 1; i <= kMaxIncludeDepth; ++i) {
        const std::string n = "c" + std::to_string(i);
        layouts.push_back({n, n + ".xml"});
        files.push_back(
            {std::wstring(n.begin(), n.end()) + L".xml",
             "<include>" +
                 (i < kMaxIncludeDepth ? "<include src=\"layout:c" + std::to_string(i + 1) + "\"/>"
                                       : std::string("<window/>")) +
                 "</include>"});
    }
    // "SOUI" and "root" are the first two levels; hidden windows fill up the elements of the
    // whole folder: the included layouts count two each on their own, the skin table two.
    const std::string wide = std::to_string(kMaxWidgetExtent);
    const int more = 1 + (kMaxXmlDepth - 2) + 1 + 1;
    const int others = 2 * kMaxIncludeDepth + 2;
    const std::string main = Replaced(
        MainWithMore(
            "<window pos=\"0,0\" size=\"" + wide + "," + wide + "\" skin=\"skin_dot\"/>" +
            Nested(kMaxXmlDepth - 2) + "<include src=\"layout:c1\"/><window visible=\"0\">" +
            Repeat("<window/>", kMaxSkinElements - EmbeddedMainElements() - more - others) +
            "</window>"),
        "width=\"800\" height=\"450\"",
        "width=\"" + std::to_string(kMaxHostExtent) + "\" height=\"" +
            std::to_string(kMinHostExtent) + "\"");
    files.push_back({L"main.xml", main});
    files.push_back({L"dot.png", BlankPng(1, 1)});
    // The widest picture, as high as the pixel budget leaves room for beside the icon and dot.
    const int64_t pictureRows =
        (kMaxSkinPixels - int64_t{kMaxIconSide} * kMaxIconSide - 1) / kMaxPictureSide;
    files.push_back({L"n.png", BlankPng(kMaxPictureSide, static_cast<uint32_t>(pictureRows))});
    files.push_back({L"logo.ico", PngIcon(BlankPng(kMaxIconSide, kMaxIconSide))});
    files.push_back({L"skins.xml", "<skin><imglist name=\"skin_dot\" src=\"IMG:dot\" "
                                   "tile=\"1\"/></skin>"});
    files.push_back({L"uires.idx",
                     Index(LayoutEntries(layouts) +
                           "<IMG><file name=\"dot\" path=\"dot.png\"/>"
                           "<file name=\"Noinserted_png\" path=\"n.png\"/></IMG>"
                           "<ICON><file name=\"ICON_LOGO\" path=\"logo.ico\"/></ICON>"
                           "<SkinXml><file name=\"LoadSkinXml\" path=\"skins.xml\"/></SkinXml>")});
    const Built built = BuildMainWindow(files);
    ASSERT_TRUE(built.host);
    for (const std::string& line : built.lines)
        EXPECT_EQ(std::string::npos, line.find("is rejected")) << line;
    EXPECT_EQ(kMaxHostExtent, built.client.cx);
    EXPECT_EQ(kMinHostExtent, built.client.cy);
    EXPECT_TRUE(built.devicePages);
    EXPECT_EQ(kMaxPictureSide, built.picture.cx);
    EXPECT_TRUE(built.icon);
    EXPECT_LT(built.ms, kShowOrRejectMs);
}

// A seeded generator of its own, so the fuzz is the same on every build.
class Random {
public:
    explicit Random(uint32_t seed) : m_state(seed) {}
    uint32_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    // Spread over the orders of magnitude up to max.
    int UpTo(int max) {
        const int digits = 1 + Below(static_cast<int>(std::to_string(max).size()));
        int value = 1 + Below(9);
        for (int i = 1; i < digits; ++i)
            value = value * 10 + Below(10);
        return value > max ? max : value;
    }

private:
    uint32_t m_state;
};

std::string SizeValue(Random& r) {
    static const char* const kEdges[] = {"0",     "-1",         "1",          "63",   "64",
                                         "4096",  "4097",       "8192",       "8193", "65535",
                                         "65536", "2147483647", "99999999999"};
    return r.Below(2) ? kEdges[r.Below(13)] : std::to_string(r.UpTo(200000));
}

// A number as a skin may spell it: signed, hexadecimal, with a fraction or an exponent.
std::string SpelledNumber(Random& r) {
    const int v = r.UpTo(r.Below(2) ? 9000 : 2000000000);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", static_cast<unsigned>(v));
    switch (r.Below(6)) {
    case 0:
        return std::to_string(v);
    case 1:
        return "-" + std::to_string(v);
    case 2:
        return hex;
    case 3:
        return std::string("-") + hex;
    case 4:
        return std::to_string(v) + "." + std::to_string(r.Below(10));
    default:
        return std::to_string(1 + r.Below(9)) + "e" + std::to_string(r.Below(12));
    }
}

// A folder with one total of the skin somewhere around its budget.
std::vector<SkinFile> AroundABudget(Random& r) {
    Folder f;
    switch (r.Below(5)) {
    case 0: { // one picture under many names
        static const uint32_t kSides[] = {64, 256, 512, 4096};
        const uint32_t side = kSides[r.Below(4)];
        f.Add("IMG", "Noinserted_png", "p.png", BlankPng(side, side));
        for (int i = r.UpTo(4000); i > 0; --i)
            f.Entry("IMG", "p" + std::to_string(i), "p.png");
        break;
    }
    case 1:
        f.Add("LAYOUT", "XML_MAINWND", "main.xml", MainWithMore(FontWindows(r.UpTo(200))));
        break;
    case 2:
        f.Add("LAYOUT", "XML_MAINWND", "main.xml", MainWithMore(Windows(r.UpTo(20000))));
        break;
    case 3:
        for (int i = r.UpTo(10000); i > 0; --i)
            f.Entry("IMG", "Noinserted_png", "gone" + std::to_string(i) + ".png");
        break;
    default:
        f.Add("LAYOUT", "big", "big.xml", Layout("<text>" + std::string(4000, 'b') + "</text>"));
        f.Add("LAYOUT", "XML_MAINWND", "main.xml",
              MainWithMore(Repeat("<include src=\"layout:big\"/>", r.UpTo(20000))));
        break;
    }
    return f.Files();
}

// One skin folder changed from a working one in one way.
std::vector<SkinFile> Mutation(Random& r) {
    const std::string skinsEntry =
        "<SkinXml><file name=\"LoadSkinXml\" path=\"skins.xml\"/></SkinXml>";
    const std::string layouts =
        LayoutEntries({{"XML_MAINWND", "main.xml"}, {"device8342", "page.xml"}, {"fz", "fz.xml"}});
    const char* const kNames[] = {"XML_MAINWND", "device8342", "fz", "device8368", "none"};
    auto include = [&] {
        return "<include src=\"layout:" + std::string(kNames[r.Below(5)]) + "\"/>";
    };
    switch (r.Below(10)) {
    case 0: // nesting
        return {{L"uires.idx", Index(kMainEntry)},
                {L"main.xml", MainWithMore(Nested(r.UpTo(12000)))}};
    case 1: // siblings
        return {{L"uires.idx", Index(kMainEntry)},
                {L"main.xml", MainWithMore(Repeat("<window pos=\"0,0,4,4\"/>", r.UpTo(60000)))}};
    case 2: // the window's size
        return {{L"uires.idx", Index(kMainEntry)},
                {L"main.xml", MainOfSize(SizeValue(r), SizeValue(r))}};
    case 3: { // includes, of themselves and of each other
        std::string page = "<include>", fz = "<include>";
        for (int i = r.Below(30); i >= 0; --i)
            (r.Below(2) ? page : fz) +=
                r.Below(3) ? include() : "<window>" + include() + "</window>";
        return {{L"uires.idx", Index(layouts)},
                {L"main.xml", MainWithMore(Repeat(include(), 1 + r.Below(3)))},
                {L"page.xml", page + "</include>"},
                {L"fz.xml", fz + "</include>"}};
    }
    case 4: { // a picture of any size, whole or cut short
        std::string png = BlankPng(static_cast<uint32_t>(r.UpTo(r.Below(4) ? 3000 : 20000)),
                                   static_cast<uint32_t>(r.UpTo(r.Below(4) ? 3000 : 20000)));
        if (r.Below(3) == 0)
            png.resize(r.Below(static_cast<int>(png.size())));
        return {{L"uires.idx", Index("<IMG><file name=\"Noinserted_png\" path=\"n.png\"/></IMG>")},
                {L"n.png", png}};
    }
    case 5: { // an icon of any size
        const uint32_t side = static_cast<uint32_t>(r.UpTo(r.Below(3) ? 1500 : 9000));
        return {{L"uires.idx", Index("<ICON><file name=\"ICON_LOGO\" path=\"i.ico\"/></ICON>")},
                {L"i.ico", PngIcon(BlankPng(side, side))}};
    }
    case 6: { // a tiled skin on a widget of any size
        const std::string size = SizeValue(r) + "," + SizeValue(r);
        return {{L"uires.idx",
                 Index(kMainEntry + skinsEntry + "<IMG><file name=\"t\" path=\"t.png\"/></IMG>")},
                {L"skins.xml", "<skin><imglist name=\"skin_t\" src=\"IMG:t\" tile=\"1\"/></skin>"},
                {L"t.png", BlankPng(1 + r.Below(3), 1 + r.Below(3))},
                {L"main.xml",
                 MainWithMore("<window pos=\"0,0\" size=\"" + size + "\" skin=\"skin_t\"/>")}};
    }
    case 7: { // the window's or a widget's size spelled in any way
        if (r.Below(2))
            return {{L"uires.idx", Index(kMainEntry)},
                    {L"main.xml", MainOfSize(SpelledNumber(r), SpelledNumber(r))}};
        static const char* const kAttributes[] = {"pos", "size", "width", "margin"};
        const char* attribute = kAttributes[r.Below(4)];
        std::string value = SpelledNumber(r);
        for (int i = r.Below(4); i > 0; --i)
            value += "," + SpelledNumber(r);
        return {{L"uires.idx", Index(kMainEntry)},
                {L"main.xml", MainWithMore("<window pos=\"0,0,10,10\" " + std::string(attribute) +
                                           "=\"" + value + "\"/>")}};
    }
    case 8: // the totals of the whole folder
        return AroundABudget(r);
    default: { // the layout cut short or with a byte changed
        std::string main = MainLayout();
        if (r.Below(2))
            main.resize(r.Below(static_cast<int>(main.size())));
        else
            main[r.Below(static_cast<int>(main.size()))] = static_cast<char>(r.Below(256));
        return {{L"uires.idx", Index(kMainEntry)}, {L"main.xml", main}};
    }
    }
}

// A few hundred seeded mutations: each is shown, or rejected with a debugger line, in time.
TEST_F(SkinLimits, FuzzedSkinFoldersAreShownOrRejectedInTime) {
    constexpr int kMutations = 300;
    Random r(20261215);
    int shown = 0, rejected = 0;
    for (int i = 0; i < kMutations; ++i) {
        const std::vector<SkinFile> files = Mutation(r);
        const Built built = BuildMainWindow(files);
        ASSERT_TRUE(built.host) << "mutation " << i;
        EXPECT_GE(built.client.cx, kMinHostExtent) << "mutation " << i;
        EXPECT_LE(built.client.cx, kMaxHostExtent) << "mutation " << i;
        EXPECT_GE(built.client.cy, kMinHostExtent) << "mutation " << i;
        EXPECT_LE(built.client.cy, kMaxHostExtent) << "mutation " << i;
        EXPECT_LT(built.ms, kShowOrRejectMs) << "mutation " << i;
        if (built.Rejected() || built.Has("parse xml error"))
            ++rejected;
        else
            ++shown;
    }
    std::printf("fuzz: %d mutations, %d shown, %d rejected for the embedded copy\n", kMutations,
                shown, rejected);
}

} // namespace
