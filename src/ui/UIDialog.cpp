/*
 * Shows a localized message that types itself out while the dialog fades in. OnOpen takes the
 * record and calls ShowMsg, whose tween writes a growing prefix of message_ into the label until
 * FinishTyping puts in the whole text. Update passes presses to OnScreenPress: one during typing
 * completes the text, a later one sets CanNext.
 */
#include "ui/UIDialog.h"

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/UserData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "sdk/SDKManager.h"
#include "sdk/SDKTypes.h"
#include "ui/UIManager.h"

SW_REGISTER_PAGE(UIDialog);

namespace {

// Length in bytes of the UTF-8 sequence that starts with byte c.
std::size_t CharLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  // A stray continuation or invalid byte counts as one character, so the scans always move
  // forward.
  return 1;
}

// A rich-text tag starts here when a '>' closes it.
std::size_t TagLength(const std::string& text, std::size_t at) {
  if (text[at] != '<') return 0;
  const std::size_t close = text.find('>', at);
  // An unclosed '<' gives 0 and is then typed like any other character; for "<b>Hi" at 0 the
  // result is 3.
  return close == std::string::npos ? 0 : close - at + 1;
}

}  // namespace

// Counts UTF-8 characters outside tags, so "<b>Hi</b>" gives 2. It must step through the text just
// as TypedPrefix does, or the typing would end early or late.
std::size_t UIDialog::VisibleLength(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (std::size_t tag = TagLength(text, i)) {
      i += tag;
      continue;
    }
    i += CharLength(static_cast<unsigned char>(text[i]));
    ++n;
  }
  return n;
}

// Tags are copied whole and cost nothing. They are tested before the count, so those right after
// the last shown character come along: "<b>Hi</b>" gives "<b>H" for 1 and the full string for 2.
std::string UIDialog::TypedPrefix(const std::string& text, std::size_t count) {
  std::size_t i = 0, shown = 0;
  while (i < text.size()) {
    if (std::size_t tag = TagLength(text, i)) {
      i += tag;
      continue;
    }
    if (shown == count) break;
    i += CharLength(static_cast<unsigned char>(text[i]));
    ++shown;
  }
  // A sequence cut off at the end of the text can carry i past it, hence the minimum.
  return text.substr(0, std::min(i, text.size()));
}

void UIDialog::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  Dialog = Bind<engine::ui::CanvasGroup>("Dialog");
  txtMsg = Bind<engine::ui::Text>("txtMsg");
  if (LocalizationManager* texts = GameEntry::Localization()) {
    if (auto* title = Bind<engine::ui::Text>("Text_Title")) title->text = texts->GetValue("引导标题");
    if (auto* tap = Bind<engine::ui::Text>("Text_Tap")) tap->text = texts->GetValue("点击继续");
  }
}

void UIDialog::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  auto data = TakeData<UIDialogData>(uiData);
  panelData = data;
  IsComplete = false;
  CanNext = false;
  if (Dialog) {
    // An earlier fade still running would go on writing the alpha that is reset here.
    fade_.Kill();
    Dialog->SetAlpha(0);
    fade_ = engine::DoFade(*Dialog, 1.0f, 0.2f)->SetEase(engine::Ease::Linear)->SetUpdate(true);
  }
  ShowMsg(data->Key);
}

void UIDialog::ShowMsg(const std::string& key) {
  // Ends the previous message's typing first, since its setter would write into the same label.
  typing_.Kill();
  IsComplete = false;
  CanNext = false;
  LocalizationManager* texts = GameEntry::Localization();
  message_ = texts ? texts->GetValue(key) : key;
  if (!txtMsg) {
    // With no label nothing is typed, so the message counts as complete and the next press can set
    // CanNext.
    IsComplete = true;
    return;
  }
  txtMsg->richText = true;
  txtMsg->text.clear();
  const std::size_t length = VisibleLength(message_);
  // On the heap because the tween's getter and setter use it after this function has returned.
  auto progress = std::make_shared<float>(0.0f);
  engine::WeakRef<UIDialog> self(this);
  typing_ = engine::Tweens::To<float>(
                [progress] { return *progress; },
                [self, progress, length](float v) {
                  *progress = v;
                  UIDialog* page = self.Get();
                  if (!page || !page->txtMsg) return;
                  // Rounds to the nearest character: of 10, v = 0.24 shows 2 and v = 0.25 shows 3.
                  const auto shown = static_cast<std::size_t>(v * static_cast<float>(length) + 0.5f);
                  page->txtMsg->text = TypedPrefix(page->message_, shown);
                },
                1.0f, Speed)
                ->SetEase(engine::Ease::Linear)
                ->SetUpdate(true)
                ->SetTarget(this)
                ->OnComplete([self] {
                  if (UIDialog* page = self.Get()) page->FinishTyping();
                });
}

void UIDialog::FinishTyping() {
  if (txtMsg) txtMsg->text = message_;
  IsComplete = true;
}

void UIDialog::OnScreenPress() {
  // Tested before the typing is cut short below, so the press that completes the text does not
  // also set CanNext; that takes another press.
  if (IsComplete) {
    CanNext = true;
    if (GameDataManager* data = GameEntry::GameData()) {
      // The event carries the number before the increase: a stored 4 reports 4 and leaves 5. The
      // count goes up even without an SDK.
      const int count = data->GetInt(UserData::GuideDialogueNumber, 0);
      if (SDKManager* sdk = GameEntry::SDK())
        sdk->SendEvent(AdsEventName(AdsEventType::game_Guidex, std::to_string(count)),
                       SDKParams{{"点击引导事件", true}});
      data->SetInt(UserData::GuideDialogueNumber, count + 1);
    }
  }
  if (typing_.IsActive()) {
    typing_.Kill();
    FinishTyping();
  }
}

void UIDialog::Update() {
  // m_HandleAble is off once the page hides or closes, so presses during the closing are ignored.
  if (!isOpen() || !m_HandleAble) return;
  if (engine::ui::UISystem::Get().GetPointerDown()) OnScreenPress();
}

void UIDialog::OnClose() {
  UIBase::OnClose();
  // Neither tween may go on changing the label or the alpha of a closed page.
  typing_.Kill();
  fade_.Kill();
}

void UIDialog::ClearUIComponents() {
  UIBase::ClearUIComponents();
  // The typing setter and FinishTyping test txtMsg for null, so they stay harmless after this.
  Dialog = nullptr;
  txtMsg = nullptr;
  panelData.reset();
}
