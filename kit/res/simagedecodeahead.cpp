/*
 * A single worker thread walks m_pictures in order and moves each entry from Waiting to Decoding
 * to Done, releasing the mutex while it decodes. Take, DropUntaken, Stop and Kept run on other
 * threads under that same mutex. m_decoded wakes a waiting Take when a picture finishes or is
 * dropped. Each bitmap reference either goes to one Take caller or is released by Run, Stop or
 * DropUntaken.
 */
#include "kit/res/simagedecodeahead.h"

#include "kit/core/strutil.h"

#include <algorithm>

namespace SOUI {

void SImageDecodeAhead::Start(std::vector<std::pair<SStringW, SStringW>> pictures, Decode decode) {
    // The earlier thread is joined and its untaken bitmaps released before the new list is built.
    // m_stopping is then cleared, or Run would return at once after a DropUntaken.
    Stop();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = false;
        // The list is empty after Stop. A pair listed twice gets two entries, and Take always
        // finds the first one not dropped.
        for (auto& [type, name] : pictures)
            m_pictures.push_back({type, name});
    }
    m_thread = std::thread([this, decode = std::move(decode)] { Run(decode); });
}

void SImageDecodeAhead::Run(Decode decode) {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        auto next = std::find_if(m_pictures.begin(), m_pictures.end(),
                                 [](const Picture& p) { return p.state == State::Waiting; });
        // Only this thread sets Decoding, and only on one entry at a time, so exactly one entry is
        // ever in that state.
        if (m_stopping || next == m_pictures.end())
            return;
        next->state = State::Decoding;
        const SStringW type = next->type, name = next->name;
        // The decode runs unlocked so that Take can remove waiting pictures and DropUntaken can
        // mark this one in the meantime.
        lock.unlock();
        IBitmap* bitmap = decode(type, name);
        lock.lock();
        // Takers may have removed pictures still waiting: find this one again.
        auto it = std::find_if(m_pictures.begin(), m_pictures.end(),
                               [&](const Picture& p) { return p.state == State::Decoding; });
        // DropUntaken marked this picture while it was being decoded. No Take can see it any more,
        // so its reference is released here.
        if (it->dropped) {
            if (bitmap)
                bitmap->Release();
            m_pictures.erase(it);
            continue;
        }
        it->bitmap = bitmap;
        it->state = State::Done;
        // This wakes every Take that is waiting for this picture.
        m_decoded.notify_all();
    }
}

bool SImageDecodeAhead::Take(const SStringW& type, const SStringW& name, IBitmap** ppBitmap) {
    std::unique_lock<std::mutex> lock(m_lock);
    auto find = [&] {
        return std::find_if(m_pictures.begin(), m_pictures.end(), [&](const Picture& p) {
            // Dropped entries are invisible, so a load that asks for a picture dropped while under
            // way decodes it itself.
            return !p.dropped && EqualNoCase(p.type, type) && EqualNoCase(p.name, name);
        });
    };
    auto it = find();
    if (it == m_pictures.end())
        return false;
    if (it->state == State::Waiting) {
        // A picture still waiting is removed so the thread skips it, and the caller decodes it on
        // its own thread.
        m_pictures.erase(it);
        return false;
    }
    // A Stop meanwhile drops it: then the caller decodes it after all.
    m_decoded.wait(lock, [&] {
        auto p = find();
        return p == m_pictures.end() || p->state == State::Done;
    });
    // The iterator may be stale after the wait, so the entry is found again.
    it = find();
    if (it == m_pictures.end())
        return false;
    *ppBitmap = it->bitmap;
    m_pictures.erase(it);
    return true;
}

void SImageDecodeAhead::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Run sees this flag at its next check; the picture being decoded still finishes first.
        m_stopping = true;
    }
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_lock);
    // After the join nothing is left in Decoding, so every bitmap can be released here, Done ones
    // included.
    for (Picture& p : m_pictures) {
        if (p.bitmap)
            p.bitmap->Release();
    }
    m_pictures.clear();
    // A Take that was waiting wakes, finds nothing, and returns false.
    m_decoded.notify_all();
}

void SImageDecodeAhead::DropUntaken() {
    std::lock_guard<std::mutex> lock(m_lock);
    // The thread stops after its current decode. It is not joined here; the next Stop, from Start
    // or the destructor, joins it.
    m_stopping = true;
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        // An entry still decoding is kept with its flag set, because Run will find it again and
        // release its bitmap.
        if (it->state == State::Decoding) {
            it->dropped = true;
            ++it;
            continue;
        }
        if (it->bitmap)
            it->bitmap->Release();
        it = m_pictures.erase(it);
    }
    m_decoded.notify_all(); // a load waiting for a dropped picture decodes it itself
}

size_t SImageDecodeAhead::Kept() {
    std::lock_guard<std::mutex> lock(m_lock);
    return std::count_if(m_pictures.begin(), m_pictures.end(),
                         [](const Picture& p) { return !p.dropped; });
}

} // namespace SOUI
