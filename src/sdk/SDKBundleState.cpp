/*
 * Defines the constructor and destructor where FBMgr and ConsentMgr are complete, as their
 * unique_ptr members require.
 */
#include "sdk/SDKBundleState.h"

#include "sdk/ConsentMgr.h"
#include "sdk/FBMgr.h"

SDKBundleState::SDKBundleState() = default;
SDKBundleState::~SDKBundleState() = default;

SDKBundleState* SDKBundleState::Get() {
  auto* rt = engine::Runtime::CurrentOrNull();
  return rt ? &rt->System<SDKBundleState>() : nullptr;
}
