/*
 * Tests how a control class reports its identity and how the object factory and reference count
 * behave. A control declared with SOUI_CLASS_NAME gets a class name, an object type and a chain of
 * base names, which IsClass and SObjectCast both walk. SObjectFactoryMgr keys each factory by the
 * lower-cased class name together with its type, keeps the first registration, and creates objects
 * through that key. The last test checks that an object starts with one reference and that
 * OnFinalRelease runs once, when the count reaches zero.
 */
#include "kit/core/sobjectfactory.h"
#include "kit/widgets/sbutton.h"
#include "kit/widgets/sprogress.h"

#include <gtest/gtest.h>

using namespace SOUI;

namespace {

// Shapes of the program's own controls: a window, a button and a chain of two.
class LampLike : public SWindow {
    // Takes SWindow as its base, so the base chain runs LampCtrl, then window.
    SOUI_CLASS_NAME(SWindow, L"LampCtrl")
};
class KeyLike : public SButton {
    // Takes SButton as its base, so IsClass accepts mybutton, button and window.
    SOUI_CLASS_NAME(SButton, L"mybutton")
};
class PovEx : public SWindow {
    SOUI_CLASS_NAME(SWindow, L"PovCtrlEx")
};
// Two levels of program classes, so casts can be checked against a chain and not a single step.
class PovEx2 : public PovEx {
    SOUI_CLASS_NAME(PovEx, L"PovCtrlEx2")
};

// Attach adopts the reference a new object is born with, so the count stays at one and the
// pointer's release ends the object.
template <class T> SAutoRefPtr<T> Make() {
    SAutoRefPtr<T> p;
    p.Attach(new T());
    return p;
}

} // namespace

TEST(ClassIdentityTest, FourWays) {
    auto key = Make<KeyLike>();
    EXPECT_STREQ(L"mybutton", KeyLike::GetClassName());
    EXPECT_STREQ(L"mybutton", key->GetObjectClass());
    EXPECT_EQ(Window, key->GetObjectType());
    EXPECT_EQ(1, KeyLike::GetClassType());
    EXPECT_TRUE(key->IsClass(L"mybutton"));
    // IsClass walks every base name, not only the object's own.
    EXPECT_TRUE(key->IsClass(L"button"));
    EXPECT_TRUE(key->IsClass(L"window"));
    EXPECT_FALSE(key->IsClass(L"progress"));
    EXPECT_FALSE(key->IsClass(L"MyButton")); // the class test is exact
    // Without an application a skin name simply finds nothing.
    EXPECT_EQ(S_OK, key->SetAttribute(L"skin", L"skin_one", TRUE));
    EXPECT_EQ(nullptr, key->GetBkgndSkin());

    auto pov2 = Make<PovEx2>();
    // An up-cast along the chain gives back the same pointer.
    EXPECT_EQ(pov2.get(), SObjectCast<PovEx>(pov2.get()));
    // The temporary owner keeps the PovEx alive until the end of the statement; a down-cast to a
    // class it is not gives null.
    EXPECT_EQ(nullptr, SObjectCast<PovEx2>(static_cast<SWindow*>(Make<PovEx>().get())));
    // A button is not a progress bar even though both come from SWindow.
    EXPECT_EQ(nullptr, SObjectCast<SProgress>(static_cast<SWindow*>(key.get())));
    // A null input gives null, not a crash.
    EXPECT_EQ(nullptr, SObjectCast<SButton>(static_cast<SWindow*>(nullptr)));
}

TEST(ObjectFactoryTest, KeysAreLowerCaseAndTheFirstRegistrationStays) {
    TplSObjectFactory<LampLike> factory;
    SObjectInfo info = factory.GetObjectInfo();
    // The key is the class name lower-cased, so "LampCtrl" is stored as "lampctrl".
    EXPECT_EQ(SStringW(L"lampctrl"), info.Name());
    EXPECT_EQ(Window, info.Type());
    EXPECT_STREQ(L"window", factory.BaseClassName());
    // The base name is the base class's own name with its case kept, here "PovCtrlEx" for PovEx2.
    EXPECT_STREQ(L"PovCtrlEx", TplSObjectFactory<PovEx2>().BaseClassName());

    SObjectFactoryMgr mgr;
    EXPECT_TRUE(mgr.RegisterFactoryOf<LampLike>());
    // A second registration under the same key is refused and the first factory stays.
    EXPECT_FALSE(mgr.RegisterFactoryOf<LampLike>());
    // The lookup finds the lower-cased key from an upper-case name.
    const SObjectFactory* kept = mgr.GetFactory(SObjectInfo(L"LAMPCTRL", Window));
    ASSERT_NE(nullptr, kept);
    EXPECT_NE(&factory, kept); // a clone is stored

    // The layout element name matches without regard to case.
    SObject* obj = mgr.CreateObject(SObjectInfo(L"lampCtrl", Window));
    ASSERT_NE(nullptr, obj);
    EXPECT_STREQ(L"LampCtrl", obj->GetObjectClass());
    // The created object comes with its one reference, which the caller must release.
    obj->Release();
    // The name matches but the type does not, so nothing is created: the key is name and type
    // together.
    EXPECT_EQ(nullptr, mgr.CreateObject(SObjectInfo(L"lampctrl", Skin)));
    EXPECT_EQ(nullptr, mgr.CreateObject(SObjectInfo(L"nosuch", Window)));
}

TEST(ObjectRefTest, CountStartsAtOneAndTheLastReleaseEnds) {
    // Static, so the local class can reach it without a capture.
    static int finals = 0;
    class Counted : public SWindow {
    public:
        void OnFinalRelease() override {
            ++finals;
            SWindow::OnFinalRelease();
        }
    };
    auto* obj = new Counted();
    // The count starts at one, so the first AddRef returns 2.
    EXPECT_EQ(2, obj->AddRef());
    EXPECT_EQ(1, obj->Release());
    EXPECT_EQ(0, finals);
    // Only the release that takes the count to zero calls OnFinalRelease, which ends the object.
    EXPECT_EQ(0, obj->Release());
    EXPECT_EQ(1, finals);
}
