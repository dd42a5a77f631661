/*
 * Reads asset files, keeps the vibration setting, reports the network state and rates the device.
 * Device facts come from the machine first, and AddOpenGl fills gaps from the driver. Util copies
 * its facts in the constructor and does not change them here, so AddOpenGl has to run on them
 * before they are passed in. The rating and the quality profile are separate steps:
 * GetDevicePerformanceLevel only logs and answers a level, while ApplyQuality replaces quality_.
 * The vibration setting is not cached but goes through GameDataManager on each call.
 */
#include "core/Util.h"

#include <fstream>
#include <sstream>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/GlDeviceInfo.h"
#include "engine/platform/NetworkReachability.h"

namespace {

// Only negative numbers print as unknown; 0 prints as "0".
std::string Known(int value) { return value >= 0 ? std::to_string(value) : "未知"; }
std::string Known(const std::string& value) { return value.empty() ? "未知" : value; }
std::string Known(const std::optional<bool>& value) {
  return value ? (*value ? "True" : "False") : "未知";
}

// Judges the path by its parts alone, without touching the disk. A ".." anywhere is refused, so
// "a/../b.json" fails even though it would end up inside. The root checks matter because joining a
// rooted path to assets_ can discard the folder.
bool StaysInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

}  // namespace

DeviceFacts DeviceFacts::ReadThisMachine() {
  const engine::DeviceInfo info = engine::ReadDeviceInfo("/");
  DeviceFacts facts;
  // Zero counts as unknown as well, so that AddOpenGl, which tests for values below 0, can still
  // fill the field.
  auto orUnknown = [](int v) { return v > 0 ? v : -1; };
  facts.graphicsDeviceID = orUnknown(info.graphicsDeviceID);
  facts.graphicsDeviceVendorID = orUnknown(info.graphicsDeviceVendorID);
  facts.graphicsDeviceName = info.graphicsDeviceName;
  facts.graphicsMemorySize = orUnknown(info.graphicsMemoryMB);
  facts.processorCount = orUnknown(info.processorCount);
  facts.processorFrequency = orUnknown(info.processorFrequencyMHz);
  facts.processorType = info.processorType;
  facts.systemMemorySize = orUnknown(info.systemMemoryMB);
  return facts;
}

void DeviceFacts::AddOpenGl(const engine::GlDeviceInfo& gl) {
  // A value already known wins over the driver's, and a driver value of 0 or less leaves the field
  // at -1.
  if (graphicsDeviceVendorID < 0 && gl.vendorID > 0) graphicsDeviceVendorID = gl.vendorID;
  if (graphicsDeviceID < 0 && gl.deviceID > 0) graphicsDeviceID = gl.deviceID;
  if (graphicsDeviceName.empty()) graphicsDeviceName = gl.renderer;
  if (graphicsDeviceType.empty()) graphicsDeviceType = "OpenGLCore";
  if (graphicsMemorySize < 0 && gl.videoMemoryMB > 0) graphicsMemorySize = gl.videoMemoryMB;
  if (supportedRenderTargetCount < 0 && gl.maxDrawBuffers > 0) supportedRenderTargetCount = gl.maxDrawBuffers;
  // An OpenGL 3.3 core context has these.
  supports2DArrayTextures = true;
  supports3DTextures = true;
  supportsInstancing = true;
  supportsRawShadowDepthSampling = true;
  // Asked of the driver because a 3.3 core context does not guarantee compute shaders.
  supportsComputeShaders = gl.computeShaders;
}

// Facts that are passed in are used as given; the machine is read only when there are none.
Util::Util(std::filesystem::path assetsFolder, std::optional<DeviceFacts> facts)
    : assets_(std::move(assetsFolder)), facts_(facts ? *facts : DeviceFacts::ReadThisMachine()) {}

std::optional<std::string> Util::ReadFromStreamAssets(std::string_view relativePath) const {
  const std::filesystem::path relative{std::string(relativePath)};
  if (!StaysInside(relative)) {
    engine::Log::Error("读取文件失败,路径不在资源目录内:" + std::string(relativePath));
    return std::nullopt;
  }
  const std::filesystem::path full = assets_ / relative;
  // Binary mode keeps the bytes as stored, with no line-ending conversion.
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    engine::Log::Error("读取文件失败:" + full.string());
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in, so the caller gets an empty string rather
  // than nothing.
  text << in.rdbuf();
  if (in.bad()) {
    engine::Log::Error("读取文件失败:" + full.string());
    return std::nullopt;
  }
  return text.str();
}

bool Util::IsEnableVibrate() const {
  GameDataManager* data = GameEntry::GameData();
  // Without the data service vibration counts as enabled, the same default as for an absent key;
  // SetIsEnableVibrate then stores nothing.
  return data ? data->GetBool(UserData::Vibrate, true) : true;
}

void Util::SetIsEnableVibrate(bool enable) {
  if (GameDataManager* data = GameEntry::GameData()) data->SetBool(UserData::Vibrate, enable);
}

void Util::Vibrate(VibrateType vibrateType) {
  if (!IsEnableVibrate()) return;
  // The enum value is the duration itself: POP logs 50ms.
  engine::Log::Info("震动 " + std::to_string(static_cast<int>(vibrateType)) + "ms");
}

bool Util::IsNetworkReachability() const {
  switch (engine::GetNetworkReachability()) {
    case engine::NetworkReachability::ViaCarrierData:
      engine::Log::Info("当前网络环境:移动数据");
      return true;
    case engine::NetworkReachability::ViaLocalArea:
      engine::Log::Info("当前网络环境:WIFI");
      return true;
    case engine::NetworkReachability::NotReachable:
      break;
  }
  engine::Log::Info("当前网络环境:无网络");
  return false;
}

// The first matching rule decides, so the vendor and core checks outrank any amount of memory.
// Unknown facts pull the rating down: a core count of -1 passes the "<= 4" test, and a memory size
// of -1 fails both thresholds, each giving Low.
DevicePerformanceLevel Util::RateDevice(const DeviceFacts& facts) {
  if (facts.graphicsDeviceVendorID == 32902) return DevicePerformanceLevel::Low;
  if (facts.processorCount <= 4) return DevicePerformanceLevel::Low;
  const int g = facts.graphicsMemorySize;
  const int s = facts.systemMemorySize;
  // Both sizes must reach the mark. With 8192 MB of graphics memory but 6000 MB of system memory,
  // High fails and the next line gives Mid.
  if (g >= 4096 && s >= 8192) return DevicePerformanceLevel::High;
  if (g >= 2048 && s >= 4096) return DevicePerformanceLevel::Mid;
  return DevicePerformanceLevel::Low;
}

DevicePerformanceLevel Util::GetDevicePerformanceLevel() const {
  const DeviceFacts& f = facts_;
  engine::Log::Info("显卡ID:" + Known(f.graphicsDeviceID));
  engine::Log::Info("显卡名称:" + Known(f.graphicsDeviceName));
  engine::Log::Info("显卡类型:" + Known(f.graphicsDeviceType));
  engine::Log::Info("支持渲染多少目标纹理:" + Known(f.supportedRenderTargetCount));
  engine::Log::Info("是否支持2D数组纹理:" + Known(f.supports2DArrayTextures));
  engine::Log::Info("是否支持3D（体积）纹理:" + Known(f.supports3DTextures));
  engine::Log::Info("是否支持计算着色器:" + Known(f.supportsComputeShaders));
  engine::Log::Info("是否支持阴影深度:" + Known(f.supportsRawShadowDepthSampling));
  engine::Log::Info("是否支持实例化GPU的Draw Call:" + Known(f.supportsInstancing));
  engine::Log::Info("是否支持内置阴影:" + Known(f.supportsShadows));
  engine::Log::Info("是否支持稀疏纹理:" + Known(f.supportsSparseTextures));
  engine::Log::Info("CPU核心数:" + Known(f.processorCount));
  engine::Log::Info("CPU主频:" + Known(f.processorFrequency));
  engine::Log::Info("CPU名称:" + Known(f.processorType));
  engine::Log::Info("显存:" + Known(f.graphicsMemorySize));
  engine::Log::Info("内存:" + Known(f.systemMemorySize));
  const DevicePerformanceLevel level = RateDevice(f);
  engine::Log::Info("最终设备评级:" + EnumName(level));
  return level;
}

QualitySettings Util::QualityProfile(QualityLevel level, const QualitySettings& current) {
  // Starts as a copy, so whatever a case does not set carries over. High leaves vSyncCount alone:
  // coming from Mid it stays 0. Low leaves shadowResolution alone, as shadows are disabled there.
  QualitySettings q = current;
  q.level = level;
  switch (level) {
    case QualityLevel::High:
      q.pixelLightCount = 4;
      q.antiAliasing = 8;
      q.shadows = ShadowQuality::All;
      q.shadowResolution = ShadowResolution::VeryHigh;
      break;
    case QualityLevel::Mid:
      q.pixelLightCount = 2;
      q.antiAliasing = 2;
      q.shadows = ShadowQuality::HardOnly;
      q.shadowResolution = ShadowResolution::Medium;
      q.vSyncCount = 0;
      break;
    case QualityLevel::Low:
      q.pixelLightCount = 2;
      q.antiAliasing = 0;
      q.shadows = ShadowQuality::Disable;
      q.vSyncCount = 0;
      break;
  }
  return q;
}

// The old settings are the input for the new ones, so the result can depend on the levels applied
// before.
void Util::ApplyQuality(QualityLevel level) { quality_ = QualityProfile(level, quality_); }
