// The "skin" folder beside the program over the program's embedded resources.
#include "app/sskinloader.h"

#include "device/langfile.h"
#include "kit/res/skinimglist.h"
#include "tests/kit/support/kittestapp.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace SOUI;

namespace {

// A 24-bit bottom-up BMP of one colour, written field by field.
testfiles::Bytes Bitmap(int cx, int cy) {
    // BMP rows are padded to a multiple of four bytes. For cx 96, 96*3 = 288 is already a
    // multiple, so the stride stays 288; for cx 5, 15 bytes round up to 16.
    const int stride = (cx * 3 + 3) & ~3;
    // This is the size of the pixel array: 96x32 gives 288*32 = 9216 bytes.
    const uint32_t pixels = static_cast<uint32_t>(stride * cy);
    testfiles::Bytes b;
    // These are little-endian writers. u32 is built on u16 with the low half first, which is how
    // BMP header fields are stored.
    auto u16 = [&b](uint32_t v) {
        b.push_back(v & 0xFF);
        b.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&u16](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // The file header holds the signature, then the total size (54 bytes of headers plus pixels,
    // so 9270 for 96x32), a reserved zero, and the offset of the pixels.
    u16(0x4D42);
    u32(54 + pixels);
    u32(0);
    u32(54);
    // The 40-byte info header holds width, a positive height (rows stored bottom-up), one plane,
    // 24 bits per pixel, no compression, the image size, two resolution fields and zero palette
    // counts.
    u32(40);
    u32(static_cast<uint32_t>(cx));
    u32(static_cast<uint32_t>(cy));
    u16(1);
    u16(24);
    u32(0);
    u32(pixels);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // With cx 96 the rows have no padding, so i % 3 stays aligned with pixel boundaries and every
    // pixel gets the same three bytes.
    for (uint32_t i = 0; i < pixels; ++i)
        b.push_back(i % 3 == 2 ? 0xE0 : 0x20);
    return b;
}

// The same skins.xml is listed twice, as SkinXml:LoadSkinXml and as defs:mine, which the id test
// relies on. IMG:folder_x is what the imglist's src names, and XML_MAINWND replaces the embedded
// main layout.
const char kIndex[] = R"(<?xml version="1.0" encoding="utf-8"?>
<resource>
  <SkinXml><file name="LoadSkinXml" path="skins.xml"/></SkinXml>
  <defs><file name="mine" path="skins.xml"/></defs>
  <IMG><file name="folder_x" path="img/x.bmp"/></IMG>
  <LAYOUT><file name="XML_MAINWND" path="main.xml"/></LAYOUT>
</resource>
)";
// Three states over the 96x32 bitmap make each frame 96/3 = 32 wide and 32 tall, which the
// override test asserts.
const char kSkins[] = R"(<?xml version="1.0" encoding="utf-8"?>
<SKIN>
  <imglist name="skin_x_png" src="IMG:folder_x" states="3"/>
</SKIN>
)";
// MainLayoutName reads this name back to tell the folder's layout from the embedded one.
const char kMain[] = R"(<?xml version="1.0" encoding="utf-8"?>
<SOUI name="fromTheFolder" width="100" height="100"><root/></SOUI>
)";

class SkinLoaderTest : public ::testing::Test {
protected:
    // A skin folder beside the test program, under a name of the test's own.
    std::wstring MakeFolder(const std::wstring& name, const std::string& index,
                            const std::string& skins = kSkins) {
        // The folder sits in the program's own directory. Removing it first keeps files left by an
        // earlier interrupted run out of this one.
        std::wstring folder = GetAppDir().c_str() + name;
        testfiles::RemoveTree(folder);
        testfiles::MakeFolder(folder);
        testfiles::MakeFolder(folder + L"\\img");
        testfiles::WriteAll(folder + L"\\uires.idx", testfiles::TextBytes(index));
        testfiles::WriteAll(folder + L"\\skins.xml", testfiles::TextBytes(skins));
        testfiles::WriteAll(folder + L"\\main.xml", testfiles::TextBytes(kMain));
        testfiles::WriteAll(folder + L"\\img\\x.bmp", Bitmap(96, 32));
        // Recorded so TearDown removes every folder made, even when an assertion ends the test
        // early.
        m_folders.push_back(folder);
        return folder;
    }
    void SetUp() override { Fresh(); }
    // A new application with a new loader (one of each exists at a time).
    void Fresh() {
        // The old loader goes before the app it was built on, and both go before the new ones are
        // made. The new loader is then built on the new app.
        loader.reset();
        kit.reset();
        kit = std::make_unique<KitTestApp>();
        loader = std::make_unique<SSkinLoader>(kit->app());
    }
    void TearDown() override {
        loader.reset();
        kit.reset();
        for (const std::wstring& folder : m_folders)
            testfiles::RemoveTree(folder);
    }
    // Looks the name up in the app's UI default skin pool. Tests compare GETSKIN against this
    // pointer to tell embedded skins from the folder's.
    ISkinObj* Embedded(const wchar_t* name) const {
        return kit->app()->GetUiDefSkinPool()->GetSkin(name);
    }
    // Returns an empty string when the layout cannot be loaded, so a failed load shows up as a
    // mismatched name.
    std::string MainLayoutName() const {
        pugi::xml_document doc;
        if (!kit->app()->LoadXmlDocument(doc, L"XML_MAINWND", L"LAYOUT"))
            return "";
        return doc.document_element().attribute("name").value();
    }

    std::unique_ptr<KitTestApp> kit;
    std::unique_ptr<SSkinLoader> loader;

private:
    std::vector<std::wstring> m_folders;
};

// With no folder of that name beside the program, the loader's pool stays empty, and both the skin
// and the main layout ("mainWindow") resolve to the embedded ones.
TEST_F(SkinLoaderTest, WithoutTheFolderEverythingIsEmbedded) {
    ASSERT_NE(Embedded(L"skin_x_png"), nullptr);
    loader->LoadSkin(L"no_skin_here", L"LoadSkinXml");
    EXPECT_EQ(loader->GetSkinPool()->GetCount(), 0u);
    EXPECT_EQ(GETSKIN(L"skin_x_png", 100), Embedded(L"skin_x_png"));
    EXPECT_EQ(MainLayoutName(), "mainWindow");
}

// The folder beside the program (not the current folder) redefines only the close
// button's skin, with a picture of its own; what its index lists replaces the embedded.
TEST_F(SkinLoaderTest, TheFolderBesideTheProgramOverridesWhatItDefines) {
    MakeFolder(L"skin", kIndex);
    // During LoadSkin the current directory points at an unrelated temp folder, so the relative
    // "skin" can only be found beside the program. It is restored right after.
    std::wstring elsewhere = testfiles::FreshTempFolder(L"zuv_skin_cwd");
    wchar_t cwd[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, cwd);
    ::SetCurrentDirectoryW(elsewhere.c_str());
    loader->LoadSkin(L"skin", L"LoadSkinXml");
    ::SetCurrentDirectoryW(cwd);

    ISkinObj* x = GETSKIN(L"skin_x_png", 100);
    ASSERT_NE(x, nullptr);
    EXPECT_NE(x, Embedded(L"skin_x_png"));
    EXPECT_EQ(x, loader->GetSkinPool()->GetSkin(L"skin_x_png"));
    // A 32x32 frame is one of the three states of the folder's 96x32 picture.
    SIZE frame = x->GetSkinSize();
    EXPECT_EQ(frame.cx, 32);
    EXPECT_EQ(frame.cy, 32);
    // Skins the folder does not define still resolve to the embedded definitions.
    EXPECT_EQ(GETSKIN(L"skin_mini_png", 100), Embedded(L"skin_mini_png"));
    EXPECT_EQ(GETSKIN(L"skin_logo_png", 100), Embedded(L"skin_logo_png"));
    EXPECT_EQ(MainLayoutName(), "fromTheFolder");
}

// The id is either "type:name" or a plain name taken as a SkinXml name. Each case counts the skins
// in the loader's pool: 1 when the id reaches skins.xml through the index, 0 otherwise.
TEST_F(SkinLoaderTest, TheIdNamesTheDefinitionsAndTheirType) {
    struct {
        const wchar_t* id;
        size_t skins;
    } cases[] = {
        {L"LoadSkinXml", 1}, // type SkinXml
        {L"defs:mine", 1},
        {L"SkinXml:LoadSkinXml", 1},
        {L"mine", 0},        // a plain name is of type SkinXml
        {L"defs:mine:x", 0}, // more than one colon: all of it is a SkinXml name
        {L"SkinXml:missing", 0},
    };
    std::wstring folder = MakeFolder(L"skin_ids", kIndex);
    for (const auto& c : cases) {
        // A fresh app and loader for each case keep one case's skins out of the next case's count.
        Fresh();
        loader->LoadSkin(folder.c_str(), c.id);
        EXPECT_EQ(loader->GetSkinPool()->GetCount(), c.skins) << std::wstring(c.id).size();
    }
}

// The four folders are a truncated index, an index with no SkinXml entry, a skins file with the
// wrong root, and truncated skins XML. Each must leave the loader's pool empty and the embedded
// skin in effect.
TEST_F(SkinLoaderTest, BrokenFoldersLoadNothingAndChangeNothing) {
    struct {
        const wchar_t* name;
        std::string index;
        std::string skins;
    } cases[] = {
        {L"skin_badindex", "<resource><SkinXml><file name=", kSkins},
        {L"skin_noentry",
         "<resource><IMG><file name=\"folder_x\" path=\"img/x.bmp\"/></IMG></resource>", kSkins},
        {L"skin_badroot", kIndex,
         "<skins><imglist name=\"skin_x_png\" src=\"IMG:folder_x\"/></skins>"},
        {L"skin_badxml", kIndex, "<skin><imglist name="},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder name, so all of them are removed in TearDown.
        std::wstring folder = MakeFolder(c.name, c.index, c.skins);
        Fresh();
        loader->LoadSkin(folder.c_str(), L"LoadSkinXml");
        EXPECT_EQ(loader->GetSkinPool()->GetCount(), 0u) << c.index;
        EXPECT_EQ(GETSKIN(L"skin_x_png", 100), Embedded(L"skin_x_png"));
    }
}

} // namespace
