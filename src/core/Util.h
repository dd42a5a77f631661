#pragma once
// Shared utilities: reading files of the assets folder, the money and time texts shown to
// the player, vibration, network state, and the device rating with its quality profile.
// A plain object (no scene object) owned by the running game; reached as GameEntry::Util().

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/NamedEnum.h"

namespace engine {
class Transform;
struct GlDeviceInfo;
class Tween;
namespace ui {
class Graphic;
class RectTransform;
}  // namespace ui
}  // namespace engine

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
  // Fills what the machine's files left unknown from what the OpenGL driver tells.
  void AddOpenGl(const engine::GlDeviceInfo& gl);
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

  // Page animations on unscaled time (UtilAnimations.cpp). `node` is the page's content; its
  // alpha goes through a CanvasGroup, added when it has none; `mask` is the dimming image.
  // The hiding ones answer the tween after which the caller closes the page.
  static void DoScale(engine::Transform& node);
  static void DoScaleWithMask(engine::ui::Graphic* mask, engine::Transform& node, float fade);
  static engine::Tween* DoHide(engine::Transform& node, bool canScale);
  static engine::Tween* DoHideWithMask(engine::ui::Graphic* mask, engine::Transform& node);
  static void DoMoveUp(engine::Transform& node);
  static void DoMoveUpWithMask(engine::ui::Graphic* mask, engine::Transform& node, float fade);
  static engine::Tween* DoMoveUpBack(engine::Transform& node);
  static engine::Tween* DoMoveUpBackWithMask(engine::ui::Graphic* mask, engine::Transform& node);
  // Reward icons from pool assetName fly from the middle of the screen to target (a node of
  // the UI, or its name); callback and RefreshDataUI when the first one arrives.
  void DoRewardAnim(const std::string& assetName, engine::Transform* target, std::function<void()> callback,
                    bool needBounce, int objNum);
  void DoRewardAnim(const std::string& assetName, std::string_view targetName, std::function<void()> callback,
                    bool needBounce, int objNum);

  // Points between the world (main camera), the screen and the UI (UtilCoordinates.cpp).
  // Screen points are pixels of the 1080 x 1920 canvas with the origin at the bottom-left
  // (the window's letterbox maps them onto the real window); z is the depth in front of the
  // camera. UI points are canvas units relative to the UI root's centre, y up (the local
  // position of a child of the root).
  static glm::vec3 WorldPointToScreenPoint(const glm::vec3& world);
  static glm::vec3 ScreenPointToWorldPoint(const glm::vec3& screen);
  static glm::vec2 WorldPointToUIPoint(const glm::vec3& world);
  static glm::vec2 UIPointToScreenPoint(glm::vec2 ui);
  static glm::vec2 ScreenPointToUIPoint(glm::vec2 screen);
  // The point in the rect's own space (relative to its pivot, y up).
  static glm::vec2 ScreenPointToUILocalPoint(const engine::ui::RectTransform& rect, glm::vec2 screen);

 private:
  std::filesystem::path assets_;
  DeviceFacts facts_;
  QualitySettings quality_;
};
