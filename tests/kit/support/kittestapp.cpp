/*
 * Sets up the kit the way a program would, over the test executable's own resources, and adds test
 * helpers around it. KitTestApp builds a GDI render factory and hands it a shared image decoder
 * factory. It then creates the SApplication over that factory and registers a resource provider
 * reading this module's PE resources. LogCapture routes the kit's log into one mutex-guarded
 * static list. PumpFor runs PumpUntil on a clock condition.
 */
#include "kittestapp.h"

#include "kit/core/slog.h"

using namespace SOUI;

KitTestApp::KitTestApp() {
    IRenderFactory* renderFactory = nullptr;
    m_components.CreateRenderFactoryGdi(&renderFactory);
    m_renderFactory.Attach(renderFactory);
    IImgDecoderFactory* decoder = nullptr;
    m_components.CreateImageDecoderFactory(&decoder);
    m_decoder.Attach(decoder);
    m_renderFactory->SetImgDecoderFactory(m_decoder);
    m_app = new SApplication(m_renderFactory, GetModuleHandleW(nullptr), L"SOUIHOST");
    IResProvider* provider = nullptr;
    CreateResProvider(RES_PE, &provider);
    m_exeProvider.Attach(provider);
    m_exeProvider->Init(reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr)), 0);
    m_app->AddResProvider(m_exeProvider, L"uidef:xml_init");
}

KitTestApp::~KitTestApp() {
    // m_app is a raw pointer, so it is deleted here. The SAutoRefPtr members are released only
    // after this body runs, so the application goes before the factories and the provider it was
    // given.
    delete m_app;
}

std::vector<std::string> LogCapture::Lines() {
    std::lock_guard<std::mutex> hold(s_lock);
    // Returns a copy taken under the lock, so a caller can walk it while other threads keep adding
    // lines.
    return s_lines;
}

void LogCapture::Add(const char* line) {
    std::lock_guard<std::mutex> hold(s_lock);
    s_lines.push_back(line);
}

LogCapture::LogCapture() {
    {
        std::lock_guard<std::mutex> hold(s_lock);
        // Lines from earlier captures are dropped before the sink is installed, so Contains sees
        // only what was logged during this object's life.
        s_lines.clear();
    }
    SetLogSink(&LogCapture::Add);
}

LogCapture::~LogCapture() {
    // The collected lines stay in the list until the next LogCapture clears them.
    SetLogSink(nullptr);
}

bool LogCapture::Contains(const std::string& text) const {
    for (const std::string& line : Lines()) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

void PumpFor(unsigned ms) {
    DWORD start = GetTickCount();
    // Unsigned tick subtraction keeps the elapsed time right across a wrap. The extra 1000 ms of
    // timeout lets the clock condition, not the timeout, end the pump: PumpFor(200) returns once
    // 200 ms have passed.
    PumpUntil([&] { return GetTickCount() - start >= ms; }, ms + 1000);
}
