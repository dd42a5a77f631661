/*
 * Connects a debug panel's buttons, inputs and slider to the game's managers, and shows the frame
 * rate and the latest log lines. Create builds the one instance and Init binds its children,
 * listeners, configuration and log sink. Typed values pass through ParseAmount or ParseWhole
 * before a handler changes anything, and Refuse reports the bad ones. The log sink just queues
 * lines and raises logDirty_; Update turns the queue into text while the console is visible.
 */
#include "ui/UIGM.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/EventManager.h"
#include "core/Game.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "data/TaskRecords.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "progression/TaskManager.h"
#include "sdk/SDKManager.h"
#include "ui/UIManager.h"
#include "world/CameraManager.h"

namespace {

// The log sink drops the oldest line once the queue is longer than this, so the 15th line pushes
// out the first.
constexpr std::size_t kConsoleLines = 14;

// The reference is weak: it reads as null once the component is destroyed, and Create then builds
// a new panel instead of returning a dead one.
engine::WeakRef<UIGM>& Current() {
  static engine::WeakRef<UIGM> instance;
  return instance;
}

engine::Component* MakeUIGM(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<UIGM>();
}

// A missing child is logged and returned as null, so a template without some control still works;
// this is why the handlers test each pointer before using it.
template <typename T>
T* Child(engine::GameObject& root, std::string_view path) {
  T* found = engine::ui::FindDescendantAs<T>(root, path);
  if (!found) engine::Log::Error("UIGM: 缺少子节点 " + std::string(path));
  return found;
}

// Strips spaces at both ends but no tabs or line breaks: " 12 " gives "12", and a text of spaces
// alone gives an empty string.
std::string Trimmed(std::string_view text) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

// The slider's value as the panel shows it: "1", "2.5".
std::string SpeedText(float v) {
  // Rounding to hundredths comes first, then %g drops the trailing zeros: 2.4999 becomes 2.5 and
  // prints as "2.5", while 1.0 prints as "1".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 100.0f) / 100.0f);
  return buf;
}

}  // namespace

SW_REGISTER_COMPONENT(UIGM, MakeUIGM);

UIGM* UIGM::Instance() { return Current().Get(); }

UIGM* UIGM::Create() {
  if (UIGM* known = Instance()) return known;
  std::string error;
  engine::GameObject* go = engine::Resources::Get().InstantiateFrom("UI", TemplateName, nullptr, &error);
  if (!go) {
    engine::Log::Error("UIGM: " + error);
    return nullptr;
  }
  UIGM* gm = go->GetComponent<UIGM>();
  // The template may already carry the component through the registered factory; adding one
  // without looking would leave two on the same object.
  if (!gm) gm = go->AddComponent<UIGM>();
  Current() = engine::WeakRef<UIGM>(gm);
  gm->Init();
  return gm;
}

void UIGM::Init() {
  engine::GameObject& root = gameObject();
  btnGM = Child<engine::ui::Button>(root, "btnGM");
  objGMPanel = Child<engine::GameObject>(root, "objGMPanel");
  if (auto* connect = Child<engine::GameObject>(root, "Connect")) Connect = &connect->transform();
  txtFPS = Child<engine::ui::Text>(root, "Btn_FPS/Text");
  txtLog = Child<engine::ui::Text>(root, "Btn_Log/Text");
  txtAds = Child<engine::ui::Text>(root, "Btn_Ads/Text");
  txtHideUI = Child<engine::ui::Text>(root, "Btn_ShowUI/Text");
  txtTaskID = Child<engine::ui::Text>(root, "txtTaskID");
  txtSpeed = Child<engine::ui::Text>(root, "txtSpeed");
  txtTips = Child<engine::ui::Text>(root, "txtTips");
  speed = Child<engine::ui::Slider>(root, "speed");
  Money = Child<engine::ui::InputField>(root, "Input_Money");
  Diamond = Child<engine::ui::InputField>(root, "Input_Diamond");
  TaskID = Child<engine::ui::InputField>(root, "Input_TaskID");
  objLogTool = Child<engine::GameObject>(root, "objLogTool");
  txtLogLines = Child<engine::ui::Text>(root, "objLogTool/Text");
  txtFPSLabel = Child<engine::ui::Text>(root, "txtFPSLabel");

  BindButton("btnGM", &UIGM::ShowGMPanel);
  BindButton("Btn_Hide", &UIGM::HideGMPanel);
  BindButton("Btn_FPS", &UIGM::OnFPSClick);
  BindButton("Btn_Log", &UIGM::OnLogClick);
  BindButton("Btn_Ads", &UIGM::OnAdsClick);
  BindButton("Btn_ShowUI", &UIGM::OnShowUIClick);
  BindButton("Btn_BigSize", &UIGM::SetBigSize);
  BindButton("Btn_ResetSize", &UIGM::ResetSize);
  BindButton("Btn_SetMoney", &UIGM::SetMoney);
  BindButton("Btn_SetDiamond", &UIGM::SetDiamond);
  BindButton("Btn_SetTask", &UIGM::SetTaskID);
  BindButton("Btn_ClearData", &UIGM::ClearData);
  if (speed) {
    // The slider passes its value, which the member-pointer form of BindButton cannot take, so it
    // gets a listener of its own.
    engine::WeakRef<UIGM> self(this);
    speed->onValueChanged.AddListener([self](float v) {
      if (UIGM* gm = self.Get()) gm->OnSpeedChange(v);
    });
  }

  ConfigManager* configs = GameEntry::Config();
  // config stays null when there is no ConfigManager, and the flags derived from it below are then
  // false.
  config = configs ? configs->GetConfig<TestConfig>() : nullptr;
  isShowAds = config && config->AdOpen;
  const bool testButton = config && config->ShowTestButton;
  if (btnGM) {
    btnGM->gameObject().SetActive(testButton);
    if (auto* image = btnGM->GetComponent<engine::ui::Image>()) image->SetAlpha(0);  // invisible, still tappable
  }
  // testButton is true only when config exists, so config is read here without another test. With
  // the test button off, the frame rate and the console start hidden whatever the configuration
  // says about them.
  if (testButton) {
    isShowFPS = config->ShowFPS;
    isShowLog = config->ShowConsole;
  }
  if (objLogTool) objLogTool->SetActive(isShowLog);
  if (txtFPSLabel) txtFPSLabel->gameObject().SetActive(isShowFPS);
  if (objGMPanel) objGMPanel->SetActive(false);
  if (txtFPS) txtFPS->text = OnOff("FPS", isShowFPS);
  if (txtLog) txtLog->text = OnOff("Log", isShowLog);
  if (txtHideUI) txtHideUI->text = "隐藏UI";

  engine::WeakRef<UIGM> self(this);
  // The handle owns the registration and OnDestroy resets it. The callback still checks the weak
  // reference and writes nothing if the panel is gone.
  logSink_ = engine::Log::AddSink([self](engine::LogLevel level, std::string_view text) {
    UIGM* gm = self.Get();
    if (!gm) return;
    const char* mark = level == engine::LogLevel::Error     ? "<color=red>E</color> "
                       : level == engine::LogLevel::Warning ? "<color=yellow>W</color> "
                                                            : "";
    // The limit of 200 bytes applies to the message alone; the coloured mark is added in front
    // afterwards, so its tags are never cut.
    gm->logLines_.emplace_back(mark + std::string(text.substr(0, 200)));
    if (gm->logLines_.size() > kConsoleLines) gm->logLines_.pop_front();
    // Raising a flag instead of building the text here means that many messages in one frame cost
    // a single rebuild in Update.
    gm->logDirty_ = true;
  });
}

// Ties a button to a member function without arguments. The weak reference makes a late click
// harmless, and a path that is not found leaves the other buttons working.
void UIGM::BindButton(const char* path, void (UIGM::*action)()) {
  auto* button = Child<engine::ui::Button>(gameObject(), path);
  if (!button) return;
  engine::WeakRef<UIGM> self(this);
  button->onClick.AddListener([self, action] {
    if (UIGM* gm = self.Get()) (gm->*action)();
  });
}

std::string UIGM::OnOff(std::string_view label, bool on) {
  return std::string(label) + (on ? "(<color=green>ON</color>)" : "(<color=red>OFF</color>)");
}

void UIGM::ActivateButton() {
  if (btnGM) btnGM->gameObject().SetActive(true);
}

void UIGM::ShowGMPanel() {
  IsUsed = true;
  if (txtTips) txtTips->text.clear();
  if (Money) Money->SetText("");
  if (Diamond) Diamond->SetText("");
  ShowSpeed();
  if (objGMPanel) objGMPanel->SetActive(true);
  SDKManager* sdk = GameEntry::SDK();
  // The SDK's switch may have changed since the panel was last open, so it is read again; without
  // an SDK the last known value stays.
  isShowAds = sdk ? sdk->AdOpen() : isShowAds;
  if (txtAds) txtAds->text = OnOff("广告", isShowAds);
  ShowTaskID();
  // The panel takes camera touch away only if it was on, and remembers that it did. Opening twice
  // in a row keeps the flag, because the second call finds touch already off and skips this block.
  if (UIManager::GetCameraTouch()) {
    needLockCameraTouch = true;
    UIManager::SetCameraTouch(false);
  }
  // The texts set above can change the size of their elements, so the layout is rebuilt after them
  // and not before.
  if (Connect)
    if (auto* rect = Connect->gameObject().GetComponent<engine::ui::RectTransform>())
      engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UIGM::HideGMPanel() {
  if (objGMPanel) objGMPanel->SetActive(false);
  // Camera touch is given back only if ShowGMPanel took it; touch that something else had switched
  // off stays off.
  if (needLockCameraTouch) {
    needLockCameraTouch = false;
    UIManager::SetCameraTouch(true);
  }
}

void UIGM::OnFPSClick() {
  isShowFPS = !isShowFPS;
  if (txtFPS) txtFPS->text = OnOff("FPS", isShowFPS);
  if (txtFPSLabel) txtFPSLabel->gameObject().SetActive(isShowFPS);
}

void UIGM::OnLogClick() {
  isShowLog = !isShowLog;
  if (txtLog) txtLog->text = OnOff("Log", isShowLog);
  if (objLogTool) objLogTool->SetActive(isShowLog);
}

void UIGM::OnAdsClick() {
  isShowAds = !isShowAds;
  // The choice goes to the SDK if there is one and otherwise to the configuration object, from
  // which Init takes its starting value.
  if (SDKManager* sdk = GameEntry::SDK()) sdk->SetAdOpen(isShowAds);
  else if (config) config->AdOpen = isShowAds;
  if (txtAds) txtAds->text = OnOff("广告", isShowAds);
}

// The whole UI fades out (its root's group at alpha 0, taking no presses) or comes back; the
// panel itself is a canvas of its own and stays.
void UIGM::OnShowUIClick() {
  isShowUI = !isShowUI;
  engine::GameObject& root = engine::ui::PanelKit::Get().Root();
  auto* group = root.GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = root.AddComponent<engine::ui::CanvasGroup>();
  // Alpha and raycast blocking are set to the hidden state on both paths; the group's enabled flag
  // is the real switch. Hiding enables the group, and showing disables it so that these values no
  // longer apply.
  group->SetAlpha(0);
  group->blocksRaycasts = false;
  group->SetEnabled(!isShowUI);
  if (txtHideUI) txtHideUI->text = isShowUI ? "隐藏UI" : "显示UI";
}

void UIGM::SetBigSize() {
  if (CameraManager* cam = GameEntry::Camera()) cam->BigSize();
}

void UIGM::ResetSize() {
  if (CameraManager* cam = GameEntry::Camera()) cam->ResetSize();
}

void UIGM::OnSpeedChange(float value) {
  engine::Time::SetTimeScale(value);
  ShowSpeed();
}

void UIGM::ShowSpeed() {
  if (txtSpeed) txtSpeed->text = "游戏速度:<color=green>" + SpeedText(speed ? speed->value() : engine::Time::timeScale()) + "</color>";
}

// from_chars stops at the first character it cannot use, so the end is compared with the end of
// the text: "12abc" is refused while "1e3" gives 1000. "inf" does parse and needs the isfinite
// test, and "-1" fails the last one.
std::optional<double> UIGM::ParseAmount(std::string_view text) {
  const std::string s = Trimmed(text);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

// "3.5" is refused because parsing stops at the point, and "2147483648" because from_chars reports
// a value out of range for a 32-bit int.
std::optional<int> UIGM::ParseWhole(std::string_view text) {
  const std::string s = Trimmed(text);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

// Returns void so that handlers can refuse and leave in one statement. The warning also goes
// through the log sink and so appears in the panel's own console.
void UIGM::Refuse(const std::string& why) {
  if (txtTips) txtTips->text = "<color=red>" + why + "</color>";
  engine::Log::Warning("UIGM: " + why);
}

void UIGM::SetMoney() {
  const std::string input = Money ? Money->text() : std::string();
  auto value = ParseAmount(input);
  DataManager* economy = GameEntry::Data();
  // A missing DataManager takes the same way out as a bad number, so the lines below can use both
  // without further tests.
  if (!value || !economy) return Refuse("钞票设置失败:不是有效的数字 \"" + input + "\"");
  economy->SetMoney(*value);
  if (EventManager* events = GameEntry::Event()) events->Send(EventID::RefreshDataUI);
  if (txtTips) txtTips->text = "钞票设置成功:" + input;
}

void UIGM::SetDiamond() {
  const std::string input = Diamond ? Diamond->text() : std::string();
  auto value = ParseWhole(input);
  DataManager* economy = GameEntry::Data();
  if (!value || !economy) return Refuse("钻石设置失败:不是有效的整数 \"" + input + "\"");
  // The amount is set by spending the whole balance and adding the new one: with 30 held and 50
  // typed, UseDiamond(30) is followed by AddDiamond(50).
  economy->UseDiamond(economy->Diamond());
  economy->AddDiamond(*value);
  if (txtTips) txtTips->text = "钻石设置成功:" + input;
}

void UIGM::SetTaskID() {
  const std::string input = TaskID ? TaskID->text() : std::string();
  auto n = ParseWhole(input);
  TaskManager* tasks = GameEntry::Task();
  GameDataManager* data = GameEntry::GameData();
  SweetTaskData* target = nullptr;
  // The task is looked up before anything is touched, so an unknown number leaves the progress as
  // it was. Typing 7 looks for the ID "task_7".
  if (n && tasks)
    for (SweetTaskData* t : tasks->allTaskDatas)
      if (t->ID == "task_" + std::to_string(*n)) target = t;
  if (!target || !data) return Refuse("任务ID设置失败:没有任务 \"" + input + "\"");
  // Completion is rebuilt from nothing, so tasks after the target open again when jumping back. A
  // non-null target also proves that tasks is non-null from here on.
  for (SweetTaskData* t : tasks->allTaskDatas) t->SetIsCompleted(false);
  // The step is written both to the running TaskManager and to the store, which keeps the two in
  // agreement.
  tasks->curSteptID = target->StepID;
  data->SetInt("TaskStateID", target->StepID);
  // For an input of 5, tasks 1 to 4 become completed while 5 and later ones stay open; tasks
  // numbered below 1 stay uncompleted as well.
  for (SweetTaskData* t : tasks->allTaskDatas)
    if (t->TaskNumId() >= 1 && t->TaskNumId() < *n) t->SetIsCompleted(true);
  if (EventManager* events = GameEntry::Event()) {
    events->Send(EventID::RefreshDataUI);
    events->Send(EventID::RefreshTaskUI);
  }
  if (txtTips) txtTips->text = "任务ID设置成功:" + input;
  ShowTaskID();
}

void UIGM::ShowTaskID() {
  TaskManager* tasks = GameEntry::Task();
  SweetTaskData* first = tasks ? tasks->GetFirstTaskData() : nullptr;
  if (txtTaskID) txtTaskID->text = "当前任务ID:<color=green>" + (first ? first->ID : std::string("-")) + "</color>";
}

// The facade clears what the SDK in use keeps; the store is emptied here too, so that the
// button does what it says whichever SDK is in use. Then the game quits.
void UIGM::ClearData() {
  if (SDKManager* sdk = GameEntry::SDK()) sdk->ClearUserData();
  if (GameDataManager* data = GameEntry::GameData()) data->DeleteAll();
  engine::Log::Info("UIGM: 数据已清除,游戏退出");
  if (Game* game = Game::Current()) game->RequestQuit();
}

// The bounds belong to the better colour: 29.9 is red, exactly 30 is yellow and exactly 45 is
// green.
engine::Color UIGM::ColorForFps(float fps) {
  if (fps < 30) return engine::Color::RGBA8(230, 40, 40);
  if (fps < 45) return engine::Color::RGBA8(240, 200, 30);
  return engine::Color::RGBA8(40, 200, 60);
}

// Frames over real time: the same figure as time scale × frames / scaled seconds, and still
// right at time scale 0.
void UIGM::Update() {
  ++FrameCount;
  timePassed += engine::Runtime::Current().time().unscaledDeltaTime;
  // The count is divided by the time that really passed, not by one second: 61 frames in 1.02 s
  // give 59.8, shown as 60.
  if (timePassed > 1.0) {
    FPS = static_cast<float>(FrameCount / timePassed);
    FrameCount = 0;
    timePassed = 0;
    FPSColor = ColorForFps(FPS);
    if (txtFPSLabel) {
      txtFPSLabel->text = "FPS: " + std::to_string(static_cast<int>(std::lround(FPS)));
      txtFPSLabel->color = FPSColor;
    }
  }
  // The flag stays raised while the console is hidden, so the lines gathered meanwhile appear on
  // the first update after it is opened.
  if (logDirty_ && txtLogLines && isShowLog) {
    std::string all;
    for (const auto& line : logLines_) all += (all.empty() ? "" : "\n") + line;
    txtLogLines->text = all;
    logDirty_ = false;
  }
}

void UIGM::OnDestroy() { logSink_.Reset(); }
