#pragma once
// Shared utilities: reading files of the assets folder, the money and time texts shown to
// the player, vibration, network state, and the device rating with its quality profile.
// A plain object (no scene object) owned by the running game; reached as GameEntry::Util().

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/NamedEnum.h"

#define SW_DEVICE_PERFORMANCE_LEVELS(X) X(Low, 0) X(Mid, 1) X(High, 2)
DECLARE_NAMED_ENUM(DevicePerformanceLevel, SW_DEVICE_PERFORMANCE_LEVELS)

#define SW_QUALITY_LEVELS(X) X(Low, 0) X(Mid, 1) X(High, 2)
DECLARE_NAMED_ENUM(QualityLevel, SW_QUALITY_LEVELS)

// Milliseconds of vibration.
#define SW_VIBRATE_TYPES(X) X(Tap, 10) X(PEEK, 30) X(POP, 50)
DECLARE_NAMED_ENUM(VibrateType, SW_VIBRATE_TYPES)

#define SW_SHADOW_QUALITIES(X) X(Disable, 0) X(HardOnly, 1) X(All, 2)
DECLARE_NAMED_ENUM(ShadowQuality, SW_SHADOW_QUALITIES)

#define SW_SHADOW_RESOLUTIONS(X) X(Low, 0) X(Medium, 1) X(High, 2) X(VeryHigh, 3)
DECLARE_NAMED_ENUM(ShadowResolution, SW_SHADOW_RESOLUTIONS)

// What the rating reads of the machine. Unknown numbers are -1; unknown texts are empty;
// unknown capabilities are absent.
struct DeviceFacts {
  int graphicsDeviceID = -1;
  int graphicsDeviceVendorID = -1;
  std::string graphicsDeviceName;
  std::string graphicsDeviceType;
  int graphicsMemorySize = -1;  // MB
  int supportedRenderTargetCount = -1;
  std::optional<bool> supports2DArrayTextures;
  std::optional<bool> supports3DTextures;
  std::optional<bool> supportsComputeShaders;
  std::optional<bool> supportsRawShadowDepthSampling;
  std::optional<bool> supportsInstancing;
  std::optional<bool> supportsShadows;
  std::optional<bool> supportsSparseTextures;
  int processorCount = -1;
  int processorFrequency = -1;  // MHz
  std::string processorType;
  int systemMemorySize = -1;  // MB

  // This machine's facts (cores and memory; the graphics card where it can be read).
  static DeviceFacts ReadThisMachine();
};

// The graphics settings the renderer follows.
struct QualitySettings {
  QualityLevel level = QualityLevel::High;
  int pixelLightCount = 4;
  int antiAliasing = 8;  // samples, 0 = off
  ShadowQuality shadows = ShadowQuality::All;
  ShadowResolution shadowResolution = ShadowResolution::VeryHigh;
  int vSyncCount = 1;  // 0 = off
};

class Util {
 public:
  explicit Util(std::filesystem::path assetsFolder, std::optional<DeviceFacts> facts = std::nullopt);

  // "<assets>/<relativePath>"; logs and answers nothing when the file cannot be read. A
  // path that leaves the assets folder is refused.
  std::optional<std::string> ReadFromStreamAssets(std::string_view relativePath) const;
  const std::filesystem::path& AssetsFolder() const { return assets_; }

  // Money and counts with unit letters ("1.23K"); durations "1h2m5s" and "01h02m05s".
  static std::string Num2String(double num);
  static std::string Second2Times(int second);
  static std::string Second2TimesFull(int second);
  // Diamonds to finish something at once: one per started minute (0 s costs 0).
  static int Second2Diamond(int seconds);

  // The "Vibrate" setting (true when absent).
  bool IsEnableVibrate() const;
  void SetIsEnableVibrate(bool enable);
  // There is no vibration device on this machine: a vibration is logged, when enabled.
  void Vibrate(VibrateType vibrateType);
  // Logs "当前网络环境:移动数据" / "当前网络环境:WIFI" / "当前网络环境:无网络".
  bool IsNetworkReachability() const;

  // Rates the device from its facts (logged with their labels) and its final rating.
  DevicePerformanceLevel GetDevicePerformanceLevel() const;
  static DevicePerformanceLevel RateDevice(const DeviceFacts& facts);
  // The profile of a level, starting from the current settings (High keeps vertical sync).
  static QualitySettings QualityProfile(QualityLevel level, const QualitySettings& current);
  void ApplyQuality(QualityLevel level);
  const QualitySettings& Quality() const { return quality_; }
  const DeviceFacts& Facts() const { return facts_; }

 private:
  std::filesystem::path assets_;
  DeviceFacts facts_;
  QualitySettings quality_;
};
