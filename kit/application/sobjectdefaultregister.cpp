/*
 * Registers with an object factory manager the kit's own classes: ten window classes and three
 * skin classes, which SApplication's constructor registers through its register before it hands
 * its skin pools those factories.
 */
#include "kit/application/sapp.h"

#include "kit/res/skincolorrect.h"
#include "kit/res/skinimglist.h"
#include "kit/widgets/sbutton.h"
#include "kit/widgets/scaption.h"
#include "kit/widgets/simagewnd.h"
#include "kit/widgets/sprogress.h"
#include "kit/widgets/ssliderbar.h"
#include "kit/widgets/sstatic.h"
#include "kit/widgets/stabctrl.h"

namespace SOUI {

void SObjectDefaultRegister::RegisterWindows(SObjectFactoryMgr* objFactory) const {
    objFactory->RegisterFactoryOf<SWindow>();
    objFactory->RegisterFactoryOf<SButton>();
    objFactory->RegisterFactoryOf<SImageButton>();
    objFactory->RegisterFactoryOf<SImageWnd>();
    objFactory->RegisterFactoryOf<SStatic>();
    objFactory->RegisterFactoryOf<SCaption>();
    objFactory->RegisterFactoryOf<STabCtrl>();
    objFactory->RegisterFactoryOf<STabPage>();
    objFactory->RegisterFactoryOf<SProgress>();
    objFactory->RegisterFactoryOf<SSliderBar>();
}

// The skin classes that skin pools create by class name through the application's factories.
void SObjectDefaultRegister::RegisterSkins(SObjectFactoryMgr* objFactory) const {
    objFactory->RegisterFactoryOf<SSkinImgList>();
    objFactory->RegisterFactoryOf<SSkinImgFrame>();
    objFactory->RegisterFactoryOf<SSkinColorRect>();
}

} // namespace SOUI
