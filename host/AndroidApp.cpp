/*
 * Builds the Java side from the host settings and connects it to the engine. Settings reach a
 * class before that class registers its methods, all classes register with one shared runtime, and
 * the runtime's virtual machine goes to JniHelper last, when the methods are in place.
 */
#include "host/AndroidApp.h"

#include "engine/JniHelper.h"
#include "host/CryptoClass.h"
#include "host/EncryptClass.h"
#include "host/RsaClass.h"

namespace host {

AndroidApp::AndroidApp(const HostSettings& settings)
    : mPurchase(mRuntime),
      mDownloader(mRuntime, settings.dataFolder + "/packs"),
      mAdMob(settings.banner),
      mActivity(settings.device) {
    CryptoClass::registerMethods(mRuntime);
    EncryptClass::registerMethods(mRuntime);
    RsaClass::registerMethods(mRuntime);
    mPurchase.setBillingSupported(settings.store.billingSupported);
    for (const auto& product : settings.store.products)
        mPurchase.addProduct(product);
    for (const auto& outcome : settings.store.outcomes) {
        mPurchase.setPurchaseOutcome(outcome.first, outcome.second);
    }
    mPurchase.registerMethods(mRuntime);
    mDownloader.registerMethods(mRuntime);
    mAdMob.registerMethods(mRuntime);
    mEventTracking.registerMethods(mRuntime);
    mActivity.registerMethods(mRuntime);
    engine::JniHelper::setJavaVM(mRuntime.virtualMachine().vm());
}

AndroidApp::~AndroidApp() {
    // An AndroidApp made later may have installed its own machine, which must stay when this one
    // goes.
    if (engine::JniHelper::getJavaVM() == mRuntime.virtualMachine().vm())
        engine::JniHelper::setJavaVM(nullptr);
}

}  // namespace host
