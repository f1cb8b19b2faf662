/*
 * Formats log lines and assertion reports, then hands each finished line to the installed sink or,
 * with none, to the debugger output. Wide-format calls are formatted with SStringW and converted
 * to UTF-8 before joining the narrow path.
 */
#include "kit/core/slog.h"

#include "kit/core/strconv.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

namespace SOUI {

namespace {

// Read by every thread that logs (the picture decoder's too).
std::atomic<LogSink> g_logSink{nullptr};

void Emit(const std::string& line) {
    // The sink is loaded once, so the null test and the call use the same value even if another
    // thread swaps it.
    if (LogSink sink = g_logSink.load())
        sink(line.c_str());
    else
        ::OutputDebugStringA(line.c_str());
}

std::string Printf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // The length is measured on a copy because vsnprintf consumes the va_list, and the second call
    // needs it unused.
    int length = vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string result;
    // A format error (negative) or empty output leaves the result empty.
    if (length > 0) {
        // The extra byte holds the terminator vsnprintf writes; assign drops it.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        vsnprintf(buffer.data(), buffer.size(), fmt, args);
        result.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    return result;
}

std::string FormatWide(const wchar_t* fmt, va_list args) {
    SStringW text;
    text.FormatV(fmt, args);
    return WideToUtf8(text.c_str());
}

} // namespace

void SetLogSink(LogSink sink) {
    g_logSink = sink;
}

void LogWrite(const char* text, const char* func, const char* file, int line) {
    Emit(Printf("%s %s %s:%d\n", text ? text : "", func ? func : "", file ? file : "", line));
}

void LogWriteFmtW(const char* func, const char* file, int line, const wchar_t* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = FormatWide(fmt, args);
    va_end(args);
    LogWrite(text.c_str(), func, file, line);
}

void AssertFailed(const char* expr, const char* file, int line) {
    Emit(Printf("Assertion failed: %s, file %s, line %d\n", expr, file, line));
}

void AssertFailedFmtW(const char* file, int line, const wchar_t* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = FormatWide(fmt, args);
    va_end(args);
    AssertFailed(text.c_str(), file, line);
}

} // namespace SOUI
