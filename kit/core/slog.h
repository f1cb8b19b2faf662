// The kit's log line and assertion report. With no log sink installed both go to the
// debugger output; neither ever waits for a person, so unattended runs go on.
#pragma once

#include <cstdarg>

namespace SOUI {

using LogSink = void (*)(const char* line);

// Installs a receiver of every log line (null restores the debugger output).
void SetLogSink(LogSink sink);

// One line "text function file:line".
void LogWrite(const char* text, const char* func, const char* file, int line);
// printf-style wide text, written as UTF-8.
void LogWriteFmtW(const char* func, const char* file, int line, const wchar_t* fmt, ...);
void AssertFailed(const char* expr, const char* file, int line);
void AssertFailedFmtW(const char* file, int line, const wchar_t* fmt, ...);

} // namespace SOUI

#define SLOG(text) ::SOUI::LogWrite((text), __FUNCTION__, __FILE__, __LINE__)
#define SLOGFMTW(fmt, ...) ::SOUI::LogWriteFmtW(__FUNCTION__, __FILE__, __LINE__, fmt, __VA_ARGS__)

#define SASSERT(expr)                                                                              \
    do {                                                                                           \
        if (!(expr))                                                                               \
            ::SOUI::AssertFailed(#expr, __FILE__, __LINE__);                                       \
    } while (0)
// A failed check reported with a formatted wide message instead of its expression.
#define SASSERT_FMTW(expr, fmt, ...)                                                               \
    do {                                                                                           \
        if (!(expr))                                                                               \
            ::SOUI::AssertFailedFmtW(__FILE__, __LINE__, fmt, __VA_ARGS__);                        \
    } while (0)
