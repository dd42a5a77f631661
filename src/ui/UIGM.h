#pragma once
// The debug panel: a canvas of its own above every page, outside the page manager. Its
// corner button (transparent, still tappable) opens the panel; the button is there when the
// test configuration shows it or after the settings page's hidden taps.
//
// The panel's inputs are refused unless they are numbers the operation can take; a refused
// input changes nothing and says why on the panel (txtTips).

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

class TestConfig;
namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class InputField;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class UIGM : public engine::Component {
 public:
  static constexpr const char* TemplateName = "UIGM";

  // The running game's panel (null before Create and after the game is gone).
  static UIGM* Instance();
  // Builds the panel from its template at the top of the scene; once per game.
  static UIGM* Create();

  engine::ui::Button* btnGM = nullptr;
  engine::GameObject* objGMPanel = nullptr;
  engine::Transform* Connect = nullptr;
  engine::ui::Text* txtFPS = nullptr;
  engine::ui::Text* txtLog = nullptr;
  engine::ui::Text* txtAds = nullptr;
  engine::ui::Text* txtHideUI = nullptr;
  engine::ui::Text* txtTaskID = nullptr;
  engine::ui::Text* txtSpeed = nullptr;
  engine::ui::Text* txtTips = nullptr;
  engine::ui::Slider* speed = nullptr;
  engine::ui::InputField* Money = nullptr;
  engine::ui::InputField* Diamond = nullptr;
  engine::ui::InputField* TaskID = nullptr;
  engine::GameObject* objLogTool = nullptr;
  engine::ui::Text* txtFPSLabel = nullptr;  // the frame rate, bottom centre
  engine::ui::Text* txtLogLines = nullptr;  // the console's last lines

  TestConfig* config = nullptr;
  bool isShowFPS = false;
  bool isShowLog = false;
  bool isShowAds = false;
  bool isShowUI = true;
  bool IsUsed = false;
  bool needLockCameraTouch = false;
  int FrameCount = 0;
  double timePassed = 0;
  float FPS = 0;
  engine::Color FPSColor = engine::Color::White();

  void ShowGMPanel();
  void HideGMPanel();
  void ActivateButton();
  void OnFPSClick();
  void OnLogClick();
  void OnAdsClick();
  void OnShowUIClick();
  void SetBigSize();
  void ResetSize();
  void SetTaskID();
  void ClearData();
  void SetMoney();
  void SetDiamond();
  void OnSpeedChange(float value);

  void Update() override;
  void OnDestroy() override;

  // A finite number of at least 0, or nothing.
  static std::optional<double> ParseAmount(std::string_view text);
  // A whole number of at least 0 that fits an int, or nothing.
  static std::optional<int> ParseWhole(std::string_view text);
  // "<label>(<color=green>ON</color>)" or "(<color=red>OFF</color>)".
  static std::string OnOff(std::string_view label, bool on);
  static engine::Color ColorForFps(float fps);

 private:
  void Init();
  void BindButton(const char* path, void (UIGM::*action)());
  void Refuse(const std::string& why);
  void ShowSpeed();
  void ShowTaskID();
  std::deque<std::string> logLines_;
  bool logDirty_ = false;
  engine::Log::SinkHandle logSink_;
};
