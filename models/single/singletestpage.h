// The function-test page of the single-mode models: stick, one hat, twelve lamps, throttle and
// twist.
#pragma once

#include "models/common/functiontestpage.h"
#include "models/single/singlemodels.h"

// The test page is shared by the three single-mode models. The template parameter picks only the
// model number checked and the joystick setting read.
template <class Model> class CSingleFunctionTestHandler : public CFunctionTestPage {
public:
    // Twelve lamps, handed to the base class.
    CSingleFunctionTestHandler() : CFunctionTestPage(12) {}
    void Init(SOUI::SWindow* pRoot) override;
    void UpdateTestView();

private:
    // Set by Init and null before it.
    SOUI::SPovCtrlEx* m_pHat = nullptr;
    SOUI::SProgress* m_pTwist = nullptr;
    SOUI::SProgress* m_pThrottle = nullptr;
};

// The three instantiations live in singletestpage.cpp, so other files don't instantiate these.
extern template class CSingleFunctionTestHandler<SingleModel8317>;
extern template class CSingleFunctionTestHandler<SingleModel8329>;
extern template class CSingleFunctionTestHandler<SingleModel8342>;

namespace ZUV8317 {
using CFuctionTestHandler8317 = CSingleFunctionTestHandler<SingleModel8317>;
}
namespace ZUV8329 {
using CFuctionTestHandler8329 = CSingleFunctionTestHandler<SingleModel8329>;
}
namespace ZUV8342 {
using CFuctionTestHandler8342 = CSingleFunctionTestHandler<SingleModel8342>;
}
