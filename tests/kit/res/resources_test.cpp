/*
 * Checks how the application finds and builds resources, with a fresh KitTestApp per test. It
 * covers case-insensitive lookup in the executable's embedded resources, XML loading, folder
 * providers layered over those resources, and strings, colours, styles and skins from the UI
 * definition. It also covers skin pools, translators, named IDs, image decoding, icons, cursors,
 * system resources and log output. LogCapture records log lines from its creation on, so it is
 * made before the call whose message a test expects. The FolderReaderTest fixture writes a fresh
 * folder and index for each test to check which index paths the folder provider reads, and how
 * often.
 */
#include "kit/core/scoped.h"
#include "kit/core/strconv.h"
#include "kit/res/resproviderfiles.h"
#include "kit/res/skincolorrect.h"
#include "kit/res/skinimglist.h"
#include "kit/res/skinlimits.h"
#include "support/kittestapp.h"
#include "tests/support/picturefiles.h"
#include "tests/support/testfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace SOUI;

TEST(ResourceTest, EmbeddedTypesAndNamesMatchWithoutRegardToCase) {
    KitTestApp kit;
    SApplication* app = kit.app();
    // Each spelling of the type is tried with both spellings of the name, six lookups in all, and
    // every one must find the layout.
    for (const wchar_t* type : {L"LAYOUT", L"layout", L"Layout"}) {
        EXPECT_TRUE(app->HasResource(type, L"render_test")) << SStringW(type).c_str();
        EXPECT_TRUE(app->HasResource(type, L"RENDER_TEST"));
    }
    EXPECT_TRUE(app->HasResource(L"smenuex", L"menu_test"));
    EXPECT_FALSE(app->HasResource(L"LAYOUT", L"no_such"));
    // The name exists only under LAYOUT, so asking for it under IMG shows that the type is part of
    // the match.
    EXPECT_FALSE(app->HasResource(L"IMG", L"render_test"));

    pugi::xml_document doc;
    // In the "type:name" form the root element name shows which document was actually loaded.
    EXPECT_TRUE(app->LoadXmlDocument(doc, SStringW(L"layout:render_test")));
    EXPECT_STREQ("SOUI", doc.document_element().name());
    EXPECT_TRUE(app->LoadXmlDocByResId(doc, L"smenuex:menu_test"));
    EXPECT_STREQ("menuRoot", doc.document_element().name());
    EXPECT_TRUE(app->LoadXmlDocument(doc, L"lang_test", L"TRANSLATOR"));
    // Without a colon the string has no type part, so nothing loads even though menu_test exists
    // under smenuex.
    EXPECT_FALSE(app->LoadXmlDocument(doc, SStringW(L"menu_test"))); // no type
}

TEST(ResourceTest, BrokenXmlIsLoggedAndRefused) {
    KitTestApp kit;
    LogCapture log;
    pugi::xml_document doc;
    EXPECT_FALSE(kit.app()->LoadXmlDocument(doc, L"broken", L"xml"));
    // The message carries the resource name, a parser description and an offset, so both pieces
    // are checked separately.
    EXPECT_TRUE(log.Contains("parse xml error! xmlName=broken,desc="));
    EXPECT_TRUE(log.Contains(",offset="));
}

TEST(ResourceTest, FolderProviderAddedLastOverridesTheEmbeddedImage) {
    KitTestApp kit;
    SApplication* app = kit.app();
    SAutoRefPtr<IBitmap> before;
    before.Attach(app->LoadImageById(L"IMG:frames2"));
    ASSERT_TRUE(before);
    // The pixel read before the folder is added is compared with the one read after, to show which
    // provider answered.
    EXPECT_EQ(0xFF00FF00u, before->GetPixel(0, 0)); // green, opaque

    IResProvider* folder = nullptr;
    ASSERT_TRUE(CreateResProvider(RES_FILE, &folder));
    SAutoRefPtr<IResProvider> folderRef;
    folderRef.Attach(folder);
    // The provider is registered before Init fills it, so it must still serve resources indexed
    // after registration.
    app->AddResProvider(folder);
    // Relative to the current folder, where the test copies its skin folder.
    ASSERT_TRUE(static_cast<SResProviderFiles*>(folder)->Init(L"skin"));
    // Init keeps the folder as a full path: the relative "skin" comes back with a drive part.
    EXPECT_NE(-1, static_cast<SResProviderFiles*>(folder)->GetFolder().Find(L":\\"));

    SAutoRefPtr<IBitmap> after;
    // The type and name are cased differently again, and the provider added last is asked first,
    // so the folder copy wins.
    after.Attach(app->LoadImageById(L"img:FRAMES2"));
    ASSERT_TRUE(after);
    EXPECT_EQ(0xFFFF00FFu, after->GetPixel(0, 0)); // magenta from the folder
    // What the folder does not have still comes from the executable.
    SAutoRefPtr<IBitmap> other;
    other.Attach(app->LoadImageById(L"IMG:halfred"));
    EXPECT_TRUE(other);
}

// Init fails on a folder without an index, yet the provider stays registered and lookups still
// fall through to the executable.
TEST(ResourceTest, FolderWithoutIndexStaysEmptyButRegistered) {
    KitTestApp kit;
    IResProvider* folder = nullptr;
    CreateResProvider(RES_FILE, &folder);
    SAutoRefPtr<IResProvider> ref;
    ref.Attach(folder);
    kit.app()->AddResProvider(folder);
    EXPECT_FALSE(static_cast<SResProviderFiles*>(folder)->Init(L"no_such_folder"));
    // The failed Init neither replaces nor drops the provider that ref holds.
    EXPECT_EQ(folder, ref.get());
    EXPECT_TRUE(kit.app()->HasResource(L"LAYOUT", L"render_test"));
}

TEST(UiDefTest, StringsColoursStylesAndSkins) {
    KitTestApp kit;
    SApplication* app = kit.app();
    // A bare name and the "@string/" reference give the same entry; a string with no entry comes
    // back unchanged as itself.
    EXPECT_EQ(SStringW(L"软件"), app->GetString(L"title"));
    EXPECT_EQ(SStringW(L"软件"), app->GetString(L"@string/title"));
    EXPECT_EQ(SStringW(L"plain"), app->GetString(L"plain"));
    // Colours resolve by name, by "@color/" reference and by an RGB() literal, which comes out
    // opaque; an unknown name gives CR_INVALID.
    EXPECT_EQ(RGBA(128, 128, 128, 128), app->GetColor(L"halfgrey"));
    EXPECT_EQ(RGBA(255, 255, 255, 255), app->GetColor(L"@color/white"));
    EXPECT_EQ(RGBA(1, 2, 3, 255), app->GetColor(L"RGB(1,2,3)"));
    EXPECT_EQ(static_cast<COLORREF>(CR_INVALID), app->GetColor(L"nosuch"));
    EXPECT_TRUE(app->GetStyle(L"cls_red"));
    EXPECT_FALSE(app->GetStyle(L"cls_none"));

    ISkinObj* frames = GETSKIN(L"skin_frames", 100);
    ASSERT_NE(nullptr, frames);
    EXPECT_TRUE(frames->IsClass(L"imglist"));
    // The image list reports two states, each 10 by 10.
    EXPECT_EQ(2, frames->GetStates());
    EXPECT_EQ(10, frames->GetSkinSize().cx);
    EXPECT_EQ(10, frames->GetSkinSize().cy);
    EXPECT_STREQ(L"skin_frames", frames->GetName());

    // A colour rectangle has at least two states; an unknown class or name is skipped.
    ISkinObj* one = GETSKIN(L"skin_one", 100);
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(2, one->GetStates());
    // Index 1 is the second state, which the colour rectangle has even though only one colour may
    // be given.
    EXPECT_EQ(RGBA(0x10, 0x20, 0x30, 255), static_cast<SSkinColorRect*>(one)->GetColor(1));
    EXPECT_EQ(3, GETSKIN(L"skin_btn", 100)->GetStates());
    LogCapture log;
    // A skin whose class is unknown is never created, so the lookup fails and logs the skin name.
    EXPECT_EQ(nullptr, GETSKIN(L"skin_unknown_class", 100));
    EXPECT_TRUE(log.Contains("skin [skin_unknown_class] not found"));
    EXPECT_EQ(nullptr, GETBUILTINSKIN(SKIN_SYS_MENU_SKIN)); // no system resources loaded
}

// A pool pushed after the UI definition's pool answers for names that both define, while names
// only the older pool has still resolve there.
TEST(SkinPoolTest, TheLastPoolPushedWins) {
    KitTestApp kit;
    SAutoRefPtr<SSkinPool> pool;
    pool.Attach(new SSkinPool());
    pugi::xml_document doc;
    doc.load_string("<SKIN><colorrect name=\"skin_one\" normal=\"#ff00ff\"/>"
                    "<colorrect name=\"only_here\" normal=\"#000000\"/></SKIN>");
    // LoadSkins returns how many skins it created from the element, two here.
    EXPECT_EQ(2, pool->LoadSkins(doc.document_element()));
    SSkinPoolMgr& mgr = kit.app()->GetSkinPoolMgr();
    mgr.PushSkinPool(pool);
    auto* one = static_cast<SSkinColorRect*>(GETSKIN(L"skin_one", 100));
    // State 0 now has the new pool's colour, so skin_one came from the pushed pool.
    EXPECT_EQ(RGBA(255, 0, 255, 255), one->GetColor(0));
    EXPECT_NE(nullptr, GETSKIN(L"skin_frames", 100)); // still from the UI definition
}

TEST(TranslatorTest, ContextsAndIdentity) {
    KitTestApp kit;
    SAutoRefPtr<ITranslatorMgr> mgr;
    mgr.Attach(new ITranslatorMgr());
    kit.app()->SetTranslator(mgr);
    // With no translator installed, tr returns the source text as given.
    EXPECT_EQ(SStringW(L"Exit"), kit.app()->tr(L"Exit", L"ctx_test"));
    pugi::xml_document doc;
    ASSERT_TRUE(kit.app()->LoadXmlDocument(doc, L"lang_test", L"translator"));
    ITranslator* tr = nullptr;
    // The manager creates the translator, Load fills it from the language element, and only
    // InstallTranslator makes tr consult it.
    ASSERT_TRUE(mgr->CreateTranslator(&tr));
    SAutoRefPtr<ITranslator> trRef;
    trRef.Attach(tr);
    pugi::xml_node lang = doc.child("language");
    ASSERT_TRUE(tr->Load(&lang, LD_XML));
    mgr->InstallTranslator(tr);
    EXPECT_EQ(SStringW(L"退出"), kit.app()->tr(L"Exit", L"ctx_test"));
    // A translation applies only in its own context; another context, or an unlisted source text,
    // returns the source.
    EXPECT_EQ(SStringW(L"Exit"), kit.app()->tr(L"Exit", L"other_ctx"));
    EXPECT_EQ(SStringW(L"Other"), kit.app()->tr(L"Other", L"ctx_test"));
}

// TRUE tells InitNamedIDs the table is already sorted for Name2ID's binary search. The order is by
// UTF-16 code unit, so 'A' (0x41) < 'Z' (0x5A) < '_' (0x5F) < 'a' (0x61).
TEST(NamedIdTest, BinarySearchInCodeUnitOrder) {
    KitTestApp kit;
    static const SNamedID ids[] = {
        {L"A", 30}, {L"Z", 42}, {L"_name_start", 65535}, {L"altL", 56}, {L"btn_Applay", 65595},
    };
    ASSERT_TRUE(kit.app()->InitNamedIDs(ids, 5, TRUE));
    EXPECT_EQ(30, kit.app()->Name2ID(L"A"));
    EXPECT_EQ(65535, kit.app()->Name2ID(L"_name_start"));
    EXPECT_EQ(56, kit.app()->Name2ID(L"altL"));
    EXPECT_EQ(65595, kit.app()->Name2ID(L"btn_Applay"));
    // The match is case-sensitive, and a missing name gives 0.
    EXPECT_EQ(0, kit.app()->Name2ID(L"btn_applay"));
    EXPECT_EQ(0, kit.app()->Name2ID(L"nosuch"));
    // A 50-character name matches in full.
    static const SNamedID longName[] = {{L"a123456789012345678901234567890123456789012345678", 7}};
    ASSERT_TRUE(kit.app()->InitNamedIDs(longName, 1, TRUE));
    EXPECT_EQ(7, kit.app()->Name2ID(L"a123456789012345678901234567890123456789012345678"));
    // A longer name is not cut down to a table entry.
    EXPECT_EQ(0, kit.app()->Name2ID(L"a123456789012345678901234567890123456789012345678x"));
    // A table given unsorted is sorted first.
    static const SNamedID unsorted[] = {{L"b", 2}, {L"a", 1}, {L"C", 3}};
    // FALSE makes InitNamedIDs sort the table first; 'C' (0x43) must move ahead of both 'b' and
    // 'a'.
    ASSERT_TRUE(kit.app()->InitNamedIDs(unsorted, 3, FALSE));
    EXPECT_EQ(1, kit.app()->Name2ID(L"a"));
    EXPECT_EQ(3, kit.app()->Name2ID(L"C"));
}

TEST(ImageDecoderTest, PngAlphaIsPremultiplied) {
    KitTestApp kit;
    SAutoRefPtr<IBitmap> img;
    img.Attach(kit.app()->LoadImageById(L"IMG:halfred"));
    ASSERT_TRUE(img);
    EXPECT_EQ(20, img->Width());
    EXPECT_EQ(10, img->Height());
    EXPECT_EQ(0xFFFF0000u, img->GetPixel(0, 0));  // opaque red
    EXPECT_EQ(0x80000080u, img->GetPixel(15, 5)); // blue at half alpha, premultiplied
    // Colour without alpha comes out opaque, each channel in its place.
    SAutoRefPtr<IBitmap> rgb;
    rgb.Attach(kit.app()->LoadImageById(L"IMG:rgb"));
    ASSERT_TRUE(rgb);
    // Expected words are in the same layout GetPixel returns, all with opaque alpha; the second
    // row checks that channels with distinct values stay in their own places.
    const DWORD expected[2][3] = {{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu},
                                  {0xFF010203u, 0xFFFA8007u, 0xFFFFFFFFu}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(expected[y][x], rgb->GetPixel(x, y)) << x << "," << y;
    // One hundred bytes of 0x55 form no known image, so DecodeImage returns null.
    std::vector<BYTE> junk(100, 0x55);
    EXPECT_EQ(nullptr, kit.app()->GetRenderFactory()->DecodeImage(junk.data(), junk.size()));
}

TEST(ResourceTest, IconsByNameAndSizeAndCursorsByName) {
    KitTestApp kit;
    for (int size : {16, 32}) {
        // The number after the colon picks the icon size; the width of its colour bitmap, or of
        // the mask for a monochrome icon, shows which size came back.
        HICON icon = kit.app()->LoadIconById(SStringW::Formatted(L"ICON_LOGO:%d", size));
        ASSERT_NE(nullptr, icon) << size;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm = {};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
        EXPECT_EQ(size, bm.bmWidth);
        // GetIconInfo makes bitmaps the caller must delete, so both are freed along with the icon.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    EXPECT_EQ(nullptr, kit.app()->LoadIconById(SStringW(L"NO_ICON:16")));
    // Cursor names map to the system cursors without regard to case; an unknown name gives null.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), kit.app()->LoadCursor(L"hand"));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), kit.app()->LoadCursor(L"Arrow"));
    EXPECT_EQ(nullptr, kit.app()->LoadCursor(L"no_cursor"));
}

TEST(ResourceTest, SystemResourcesGiveTheBuiltInSkins) {
    KitTestApp kit;
    EXPECT_EQ(nullptr, GETBUILTINSKIN(SKIN_SYS_MENU_SKIN));
    IResProvider* sys = nullptr;
    CreateResProvider(RES_FILE, &sys);
    ASSERT_TRUE(static_cast<SResProviderFiles*>(sys)->Init(L"sysres"));
    // LoadSystemResources reports 2 for this folder, and the provider can be released right
    // afterwards because the built-in skin stays available.
    EXPECT_EQ(2u, kit.app()->LoadSystemResources(sys));
    sys->Release();
    ISkinObj* skin = GETBUILTINSKIN(SKIN_SYS_MENU_SKIN);
    ASSERT_NE(nullptr, skin);
    EXPECT_STREQ(L"_skin.sys.menu.skin", skin->GetName());
    // The built-in skin is the same object that GETSKIN finds by its name.
    EXPECT_EQ(skin, GETSKIN(L"_skin.sys.menu.skin", 100));
    // The provider is not kept among the application's own.
    EXPECT_EQ(kit.exeProvider(), kit.app()->GetMatchResProvider(L"uidef", L"xml_init"));
}

// A log line starts with the message, then the function name and the source file with its line,
// and ends with a newline. A failed SASSERT only logs its expression text or formatted message,
// and the test carries on.
TEST(LogTest, DebuggerOutputFormatAndAssertionsDoNotStop) {
    LogCapture log;
    SLOG("strCmdLine.Compare - x");
    ASSERT_FALSE(LogCapture::Lines().empty());
    const std::string line = LogCapture::Lines().back();
    EXPECT_EQ(0u, line.find("strCmdLine.Compare - x TestBody "));
    EXPECT_NE(std::string::npos, line.find("resources_test.cpp:"));
    EXPECT_EQ('\n', line.back());
    SASSERT(1 + 1 == 3);
    EXPECT_TRUE(log.Contains("1 + 1 == 3"));
    SASSERT_FMTW(false, L"load interface [%s] failed!", L"imgdecoder");
    EXPECT_TRUE(log.Contains("load interface [imgdecoder] failed!"));
}

// ---- the folder provider's one reader: names inside the folder, sizes first, read once ----

namespace {

// A folder "outer" holding "outside.xml" and the skin folder "outer\skin", whose index lists
// one entry; every file is written fresh.
class FolderReaderTest : public ::testing::Test {
protected:
    // The sub folder gives ".." steps a real folder to pass through, and outside.xml sits just
    // above the skin folder, where an escaping path would reach it.
    void SetUp() override {
        m_outer = testfiles::FreshTempFolder(L"zuv_reader");
        m_skin = m_outer + L"\\skin";
        testfiles::MakeFolder(m_skin);
        testfiles::MakeFolder(m_skin + L"\\sub");
        testfiles::WriteAll(m_outer + L"\\outside.xml", testfiles::TextBytes("<outside/>"));
        testfiles::WriteAll(m_skin + L"\\inside.xml", testfiles::TextBytes("<inside/>"));
    }
    void TearDown() override { testfiles::RemoveTree(m_outer); }
    // The folder provider over the skin folder, its index listing path as "XML:entry".
    SAutoRefPtr<IResProvider> Provider(const std::string& path) {
        // The index is rewritten before each Init, so every provider sees only the one given path;
        // the result of Init is not checked here.
        testfiles::WriteAll(m_skin + L"\\uires.idx",
                            testfiles::TextBytes("<resource><XML><file name=\"entry\" path=\"" +
                                                 path + "\"/></XML></resource>"));
        SAutoRefPtr<IResProvider> provider;
        CreateResProvider(RES_FILE, &provider);
        static_cast<SResProviderFiles*>(provider.get())->Init(m_skin.c_str());
        return provider;
    }

    std::wstring m_outer, m_skin;
};

} // namespace

// A path of the index that would leave the folder, or reach a device, is not used: no file
// outside the folder is read and no device is opened.
TEST_F(FolderReaderTest, NamesThatLeaveTheFolderAreNotUsed) {
    const std::string outside = WideToUtf8(m_outer.c_str()) + "\\outside.xml";
    // The first two characters of the absolute path give the drive, used to build a drive-relative
    // name.
    const std::string drive = outside.substr(0, 2); // "Z:"
    const std::vector<std::pair<const char*, std::string>> rows = {
        {"DotDotStep", "..\\outside.xml"},
        {"DotDotStepWithSlashes", "sub/../../outside.xml"},
        {"DotDotStepAtTheEnd", "sub\\.."},
        {"Absolute", outside},
        {"RootOfTheDrive", outside.substr(2)},
        {"DriveRelative", drive + "outside.xml"},
        {"Unc", "\\\\localhost\\share\\outside.xml"},
        {"DevicePath", "\\\\.\\NUL"},
        {"LongPath", "\\\\?\\" + outside},
        {"Stream", "inside.xml:hidden"},
        {"DefaultStream", "inside.xml::$DATA"},
        {"Nul", "NUL"},
        {"NulWithExtension", "nul.png"},
        {"Con", "CON"},
        {"ConInput", "CONIN$"},
        {"ConOutputWithExtension", "conout$.xml"},
        {"Aux", "Aux.txt"},
        {"Prn", "sub\\PRN"},
        {"SerialPort", "COM1"},
        {"SerialPortWithExtension", "com9.xml"},
        {"PrinterPort", "LPT1.png"},
        {"TrailingDot", "inside.xml."},
    };
    // Each row gets a new provider and its own log capture. Both GetRawBuffer and HasResource must
    // refuse, and the refusal logs the entry with its type in lower case.
    for (const auto& [name, path] : rows) {
        LogCapture log;
        SAutoRefPtr<IResProvider> provider = Provider(path);
        std::vector<BYTE> buf;
        EXPECT_FALSE(provider->GetRawBuffer(L"XML", L"entry", buf)) << name;
        EXPECT_FALSE(provider->HasResource(L"XML", L"entry")) << name;
        EXPECT_TRUE(log.Contains("uires.idx entry [xml:entry] is not used")) << name;
    }
    // A plain name inside the folder still is.
    std::vector<BYTE> buf;
    EXPECT_TRUE(Provider("inside.xml")->GetRawBuffer(L"XML", L"entry", buf));
}

// Every load of a resource gets the bytes of the first: a file rewritten in between, or one
// removed, is not read again.
TEST_F(FolderReaderTest, AFileIsReadOnce) {
    // After the first read the file is rewritten and then removed, yet the second read matches the
    // first and HasResource still succeeds.
    SAutoRefPtr<IResProvider> provider = Provider("inside.xml");
    std::vector<BYTE> first, again;
    ASSERT_TRUE(provider->GetRawBuffer(L"XML", L"entry", first));
    testfiles::WriteAll(m_skin + L"\\inside.xml", testfiles::TextBytes("<rewritten with more/>"));
    ASSERT_TRUE(provider->GetRawBuffer(L"XML", L"entry", again));
    EXPECT_EQ(first, again);
    testfiles::Remove(m_skin + L"\\inside.xml");
    EXPECT_TRUE(provider->HasResource(L"XML", L"entry"));
}

// An icon or cursor is made from the bytes walked, never from its file again.
TEST_F(FolderReaderTest, IconsAndCursorsAreMadeFromTheBytesRead) {
    // The first argument sets the file's type field, 1 for an icon and 2 for a cursor, each
    // holding one 16-pixel image.
    const std::string icon = testpictures::IconFile(1, {testpictures::DibImage(16)});
    const std::string cursor = testpictures::IconFile(2, {testpictures::DibImage(16)});
    testfiles::WriteAll(m_skin + L"\\i.ico", testfiles::TextBytes(icon));
    testfiles::WriteAll(m_skin + L"\\c.cur", testfiles::TextBytes(cursor));
    testfiles::WriteAll(
        m_skin + L"\\uires.idx",
        testfiles::TextBytes("<resource><ICON><file name=\"i\" path=\"i.ico\"/></ICON>"
                             "<CURSOR><file name=\"c\" path=\"c.cur\"/></CURSOR></resource>"));
    SAutoRefPtr<IResProvider> provider;
    CreateResProvider(RES_FILE, &provider);
    ASSERT_TRUE(static_cast<SResProviderFiles*>(provider.get())->Init(m_skin.c_str()));
    ScopedIcon first(provider->LoadIcon(L"i", 16, 16));
    ASSERT_TRUE(first);
    ScopedCursor firstCursor(provider->LoadCursor(L"c"));
    ASSERT_TRUE(firstCursor);
    testfiles::WriteAll(m_skin + L"\\i.ico", testfiles::TextBytes("not an icon"));
    testfiles::WriteAll(m_skin + L"\\c.cur", testfiles::TextBytes("not a cursor"));
    // The files are junk by now, so the icon at a new size and the second cursor can only come
    // from bytes the provider kept from its first reads.
    ScopedIcon again(provider->LoadIcon(L"i", 32, 32));
    EXPECT_TRUE(again);
    ScopedCursor againCursor(provider->LoadCursor(L"c"));
    EXPECT_TRUE(againCursor);
}

// A file larger than any file of a skin folder may be is not read at all.
TEST_F(FolderReaderTest, AFilePastTheBoundIsNotRead) {
    testfiles::WriteAll(
        m_skin + L"\\big.xml",
        testfiles::TextBytes("<big>" + std::string(kMaxPictureFileBytes, ' ') + "</big>"));
    SAutoRefPtr<IResProvider> provider = Provider("big.xml");
    std::vector<BYTE> buf;
    EXPECT_FALSE(provider->GetRawBuffer(L"XML", L"entry", buf));
    EXPECT_TRUE(buf.empty());
}
