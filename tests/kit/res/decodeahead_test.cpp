#include "kit/res/simagedecodeahead.h"
#include "support/kittestapp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

using namespace SOUI;

namespace {

// Counts its decodes by name; a decode of "slow" waits until it is let go.
class FakeDecoder {
public:
    FakeDecoder() : m_letGo(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~FakeDecoder() { ::CloseHandle(m_letGo); }

    SImageDecodeAhead::Decode Decode() {
        return [this](const SStringW&, const SStringW& name) {
            if (name == L"slow") {
                m_slowStarted = true;
                ::WaitForSingleObject(m_letGo, 10000);
            }
            std::lock_guard<std::mutex> lock(m_lock);
            ++m_decodes[name];
            auto* bmp = new IBitmap();
            bmp->AddRef(); // the test's own, to see when the last other one goes
            m_made.push_back(bmp);
            return static_cast<IBitmap*>(bmp);
        };
    }
    int Decodes(const wchar_t* name) {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_decodes[name];
    }
    void LetGo() { ::SetEvent(m_letGo); }
    bool WaitSlowStarted() {
        for (int i = 0; i < 1000 && !m_slowStarted; ++i)
            ::Sleep(5);
        return m_slowStarted;
    }
    // How many bitmaps are held besides the test's own reference.
    int HeldElsewhere() {
        std::lock_guard<std::mutex> lock(m_lock);
        int held = 0;
        for (IBitmap* bmp : m_made) {
            bmp->AddRef();
            held += bmp->Release() > 1;
        }
        return held;
    }
    // Drops the test's references; how many bitmaps were still held elsewhere.
    int ReleaseMade() {
        int held = 0;
        for (IBitmap* bmp : m_made)
            held += bmp->Release() != 0;
        m_made.clear();
        return held;
    }

private:
    HANDLE m_letGo;
    std::atomic<bool> m_slowStarted{false};
    std::mutex m_lock;
    std::map<SStringW, int> m_decodes;
    std::vector<IBitmap*> m_made;
};

} // namespace

TEST(DecodeAheadTest, EachPictureIsDecodedOnceForItsFirstLoadAndTheRestDropped) {
    FakeDecoder decoder;
    SImageDecodeAhead ahead;
    ahead.Start({{L"IMG", L"one"}, {L"IMG", L"two"}, {L"IMG", L"three"}}, decoder.Decode());
    for (int i = 0; i < 1000 && decoder.Decodes(L"three") == 0; ++i)
        ::Sleep(5); // "one" and "two" are done by then
    IBitmap* bmp = nullptr;
    ASSERT_TRUE(ahead.Take(L"img", L"ONE", &bmp)); // names match without regard to case
    ASSERT_NE(nullptr, bmp);
    bmp->Release();
    EXPECT_FALSE(ahead.Take(L"IMG", L"one", &bmp)); // taken: the next load decodes
    EXPECT_FALSE(ahead.Take(L"IMG", L"other", &bmp));
    ASSERT_TRUE(ahead.Take(L"IMG", L"two", &bmp));
    bmp->Release();
    ahead.Stop();
    EXPECT_EQ(1, decoder.Decodes(L"one"));
    EXPECT_EQ(1, decoder.Decodes(L"two"));
    EXPECT_EQ(0, decoder.ReleaseMade()); // "three", never taken, was released by Stop
}

TEST(DecodeAheadTest, ALoadWaitsForThePictureUnderWayAndDecodesOneNotReached) {
    FakeDecoder decoder;
    SImageDecodeAhead ahead;
    ahead.Start({{L"IMG", L"slow"}, {L"IMG", L"later"}}, decoder.Decode());
    ASSERT_TRUE(decoder.WaitSlowStarted());
    IBitmap* bmp = nullptr;
    EXPECT_FALSE(ahead.Take(L"IMG", L"later", &bmp)); // not reached: the asker decodes it
    std::thread letGo([&] {
        ::Sleep(50);
        decoder.LetGo();
    });
    ASSERT_TRUE(ahead.Take(L"IMG", L"slow", &bmp)); // waits for the thread
    letGo.join();
    ASSERT_NE(nullptr, bmp);
    bmp->Release();
    ahead.Stop();
    EXPECT_EQ(0, decoder.Decodes(L"later"));
    EXPECT_EQ(0, decoder.ReleaseMade());
}

// Once the first frame is painted, what it did not take goes at once: a picture under way
// goes when its decode ends, and none waiting is decoded.
TEST(DecodeAheadTest, PicturesNotTakenAreDroppedWithoutWaitingForTheThread) {
    FakeDecoder decoder;
    SImageDecodeAhead ahead;
    ahead.Start({{L"IMG", L"one"}, {L"IMG", L"slow"}, {L"IMG", L"never"}}, decoder.Decode());
    ASSERT_TRUE(decoder.WaitSlowStarted()); // "one" is done, "slow" under way
    ahead.DropUntaken();
    EXPECT_EQ(0u, ahead.Kept());
    EXPECT_EQ(0, decoder.HeldElsewhere());
    IBitmap* bmp = nullptr;
    EXPECT_FALSE(ahead.Take(L"IMG", L"one", &bmp));  // dropped: the asker decodes it
    EXPECT_FALSE(ahead.Take(L"IMG", L"slow", &bmp)); // without waiting for the thread
    decoder.LetGo();
    EXPECT_TRUE(PumpUntil([&] {
        return decoder.Decodes(L"slow") == 1 && !decoder.HeldElsewhere();
    })) << "the picture under way is still held after its decode";
    ::Sleep(50);
    EXPECT_EQ(0, decoder.Decodes(L"never"));
    ahead.Stop();
    EXPECT_EQ(0, decoder.ReleaseMade());
}

// Through the application: each load, the first taken from the thread and the next decoded
// again, gives the picture of its own name.
TEST(DecodeAheadTest, TheApplicationsLoadsGiveEachPictureItsOwnBitmap) {
    KitTestApp kit;
    kit.app()->DecodeAhead({L"IMG:halfred", L"IMG:rgb"});
    for (int load = 0; load < 2; ++load) {
        SAutoRefPtr<IBitmap> rgb, halfred;
        rgb.Attach(kit.app()->LoadImageById(L"IMG:rgb"));
        halfred.Attach(kit.app()->LoadImageById(L"IMG:halfred"));
        ASSERT_TRUE(rgb && halfred) << load;
        EXPECT_EQ(3, rgb->Width());
        EXPECT_EQ(0xFF0000FFu, rgb->GetPixel(2, 0));
        EXPECT_EQ(20, halfred->Width());
        EXPECT_EQ(0x80000080u, halfred->GetPixel(15, 5));
    }
}
