// Pictures decoded ahead, on a thread of their own, while the program builds its windows:
// the first load of each takes the bitmap decoded for it, waiting for the thread when it is
// at that picture. A picture the thread has not reached yet is left to whoever asks.
#pragma once

#include "kit/core/sstring.h"
#include "kit/render/ibitmap.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace SOUI {

class SImageDecodeAhead {
public:
    // A decoded picture (one reference for the caller) or null.
    using Decode = std::function<IBitmap*(const SStringW& type, const SStringW& name)>;

    SImageDecodeAhead() = default;
    ~SImageDecodeAhead() { Stop(); }
    SImageDecodeAhead(const SImageDecodeAhead&) = delete;
    SImageDecodeAhead& operator=(const SImageDecodeAhead&) = delete;

    // Starts decoding these pictures (type and name each), in this order; a run before is
    // stopped first.
    void Start(std::vector<std::pair<SStringW, SStringW>> pictures, Decode decode);
    // True when the picture was decoded ahead and not taken before: *ppBitmap then holds it
    // (null when it did not decode). False when the caller is to decode it.
    bool Take(const SStringW& type, const SStringW& name, IBitmap** ppBitmap);
    // Waits for the picture being decoded and drops every one not taken.
    void Stop();
    // Drops every picture not taken yet and decodes no more, without waiting for the thread:
    // a picture under way is dropped when its decode ends.
    void DropUntaken();
    // The pictures kept for a first load: decoded, under way or waiting.
    size_t Kept();

private:
    enum class State { Waiting, Decoding, Done };
    struct Picture {
        SStringW type;
        SStringW name;
        State state = State::Waiting;
        bool dropped = false;      // under way when dropped: released once decoded
        IBitmap* bitmap = nullptr; // one reference, once done
    };
    void Run(Decode decode);

    std::mutex m_lock;
    std::condition_variable m_decoded;
    std::vector<Picture> m_pictures;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace SOUI
