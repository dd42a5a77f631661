/*
 * Leads the player through a chain of panels: help or decline, choose a food, take the small
 * reward or watch an advertisement, and confirm the advertisement's reward. Each opening creates
 * one RewardClaim, and every payment must first succeed in taking it, so the different ways to be
 * paid exclude each other. The advertisement's callback shares that claim and can pay even when
 * the page is gone. Declining and being paid both end in CloseUI, which also sends the helper
 * away.
 */
#include "ui/UIPage_Help.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/PageTexts.h"
#include "ui/PopupClose.h"
#include "ui/RewardedAd.h"
#include "ui/UIManager.h"
#include "ui/UI_HelpItem.h"
#include "workers/HelpYunDaoStaff.h"

SW_REGISTER_PAGE(UIPage_Help);

namespace {

// A missing node is skipped, so the callers can switch panels without testing each pointer.
void Show(engine::Transform* t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

}  // namespace

void UIPage_Help::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_HelpData>(uiData);
  panelData = mPrivateData;
  LocalizePageTexts(gameObject());
  // Panels are bound as game objects but kept as transforms; a name that is not found gives null,
  // which Show accepts.
  auto node = [this](const char* name) -> engine::Transform* {
    auto* go = Bind<engine::GameObject>(name);
    return go ? &go->transform() : nullptr;
  };
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  Trans_Content = node("Trans_Content");
  Trans_GiveFood = node("Trans_GiveFood");
  Spin_YunDao = Bind<engine::GameObject>("Spin_YunDao");
  Trans_HelpAndGiveUp = node("Trans_HelpAndGiveUp");
  Btn_Help = Bind<engine::ui::Button>("Btn_Help");
  Btn_GiveUp_One = Bind<engine::ui::Button>("Btn_GiveUp_One");
  Trans_ChooseFood = node("Trans_ChooseFood");
  ToggleGroup_FoodItems = Bind<engine::ui::ToggleGroup>("ToggleGroup_FoodItems");
  Btn_Choose = Bind<engine::ui::Button>("Btn_Choose");
  Trans_GiveMoreFood = node("Trans_GiveMoreFood");
  Trans_GiveOrGiveUp = node("Trans_GiveOrGiveUp");
  Btn_AdGive = Bind<engine::ui::Button>("Btn_AdGive");
  Btn_GiveUp_Two = Bind<engine::ui::Button>("Btn_GiveUp_Two");
  Text_RewardNum = Bind<engine::ui::Text>("Text_RewardNum");
  Trans_OK = node("Trans_OK");
  Btn_OK = Bind<engine::ui::Button>("Btn_OK");
  Btn_Close = Find<engine::ui::Button>("Btn_Close");
  HelpItems = gameObject().GetComponentsInChildren<UI_HelpItem>(true);
}


// Gives each entry a random key, sorts by key and keeps the first occurrence of each food. With
// keys 0.9 QiaoKeLi, 0.4 DanGao, 0.6 KeLe and 0.1 QiaoKeLi, the sorted order is QiaoKeLi, DanGao,
// KeLe, QiaoKeLi; the last is dropped as a duplicate and three foods remain.
std::vector<ProductID> UIPage_Help::ShuffledFoods() const {
  std::vector<std::pair<float, ProductID>> keyed;
  for (ProductID id : FoodItemsId) keyed.emplace_back(engine::Random::Range(0.0f, 1.0f), id);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ProductID> foods;
  for (const auto& [key, id] : keyed)
    if (std::find(foods.begin(), foods.end(), id) == foods.end()) foods.push_back(id);
  // FoodItemsId holds three different foods now, so this cuts nothing; it keeps the limit if the
  // list grows.
  if (foods.size() > 3) foods.resize(3);
  return foods;
}

void UIPage_Help::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // A new claim for each opening. An advertisement callback from an earlier opening still holds
  // its own claim and cannot use up this one.
  reward_ = std::make_shared<RewardClaim>();
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  if (Trans_Content) Util::DoScaleWithMask(Image_Mask, *Trans_Content, 0.6f);
  help_.Bind(Btn_Help, [this] { BtnHelpOnClick(); });
  giveUpOne_.Bind(Btn_GiveUp_One, [this] { CloseUI(); });
  choose_.Bind(Btn_Choose, [this] { BtnChooseOnClick(); });
  adGive_.Bind(Btn_AdGive, [this] { BtnAdGive(); });
  giveUpTwo_.Bind(Btn_GiveUp_Two, [this] { GiveUpTwoOnClick(); });
  ok_.Bind(Btn_OK, [this] { BtnOK(); });
  close_.Bind(Btn_Close, [this] { CloseUI(); });
  Show(Trans_GiveFood, true);
  Show(Trans_HelpAndGiveUp, true);
  if (Spin_YunDao) Spin_YunDao->SetActive(true);
  Show(Trans_ChooseFood, false);
  Show(Trans_GiveMoreFood, false);
  const std::vector<ProductID> foods = ShuffledFoods();
  // Stops at the shorter of the two lists, so items without a food are left as they are and foods
  // without an item are not shown.
  for (std::size_t i = 0; i < HelpItems.size() && i < foods.size(); ++i) {
    UI_HelpItem* item = HelpItems[i];
    item->InitInfo(foods[i], [this](ProductID id) { ChooseFood(id); });
    if (item->Toogle && ToggleGroup_FoodItems) item->Toogle->SetGroup(ToggleGroup_FoodItems);
  }
  // The first toggle is switched on without notification, so ChooseFood is not called for it. The
  // matching food is therefore stored here by hand, or the choice would stay out of step with the
  // marked item.
  curChooseFood = foods.empty() ? ProductID::Null : foods.front();
  if (!HelpItems.empty() && HelpItems.front()->Toogle) HelpItems.front()->Toogle->SetIsOnWithoutNotify(true);
}

void UIPage_Help::ChooseFood(ProductID id) { curChooseFood = id; }

void UIPage_Help::BtnHelpOnClick() {
  Show(Trans_HelpAndGiveUp, false);
  Show(Trans_ChooseFood, true);
}

void UIPage_Help::BtnChooseOnClick() {
  Show(Trans_GiveFood, false);
  Show(Trans_GiveMoreFood, true);
  Show(Trans_GiveOrGiveUp, true);
  Show(Trans_OK, false);
  DataManager* economy = GameEntry::Data();
  const double perMinute = economy ? economy->BaseMinuteGains() : 0;
  // Doubling and halving cancel out, so the text shows one minute of income: 120 a minute gives
  // (120 + 120) * 0.5 = 120. GiveUpTwoOnClick offers the same sum to the payout.
  if (Text_RewardNum) Text_RewardNum->text = Util::Num2String((perMinute + perMinute) * 0.5);
}

void UIPage_Help::GiveUpTwoOnClick() {
  // Take comes last because it uses up the claim. A click refused while the page is closing or an
  // advertisement is pending must leave the claim for the later payment.
  if (!m_HandleAble || rewarded_ad::Pending(*this) || !reward_->Take()) return;
  giveUpTwo_.Unbind();
  DataManager* economy = GameEntry::Data();
  const double perMinute = economy ? economy->BaseMinuteGains() : 0;
  const double added = reward_payout::Money("帮助访客", perMinute * 0.5 * 2, false);
  // The preview is replaced by what the payout reports as added, which can differ from the sum
  // requested.
  if (Text_RewardNum) Text_RewardNum->text = Util::Num2String(added);
  reward_payout::FlyMoney();
  CloseUI();
}

void UIPage_Help::BtnAdGive() {
  // This only looks at the claim and does not take it; it must still be free for the OK button or
  // for the callback below.
  if (!m_HandleAble || reward_->taken()) return;
  DataManager* economy = GameEntry::Data();
  const double amount = economy ? economy->OnceAdGetMoney() : 0;
  engine::WeakRef<UIPage_Help> self(this);
  // The callback owns a share of the claim and a copy of the amount, so it needs nothing from the
  // page in order to pay.
  auto reward = reward_;
  rewarded_ad::Request(*this, AdsType::JL_AdStaffMoney, [self, reward, amount] {
    UIPage_Help* page = self.Get();
    // While the page is usable nothing is paid here: the OK panel appears and BtnOK takes the
    // claim and pays. Paying in both places would depend on the claim alone to stop a double
    // reward.
    if (page && page->m_HandleAble) return page->ShowOK(amount);
    // The page has gone while the advertisement ran: the helper's payment is still owed.
    if (reward->Take()) reward_payout::Money("帮助访客广告", amount, true);
  });
}

void UIPage_Help::ShowOK(double amount) {
  Show(Trans_GiveOrGiveUp, false);
  if (Text_RewardNum) Text_RewardNum->text = Util::Num2String(amount);
  Show(Trans_OK, true);
}

void UIPage_Help::BtnOK() {
  // Takes the claim that BtnAdGive left free. A second click fails here and adds no money.
  if (!m_HandleAble || !reward_->Take()) return;
  ok_.Unbind();
  DataManager* economy = GameEntry::Data();
  reward_payout::Money("帮助访客广告", economy ? economy->OnceAdGetMoney() : 0, true);
  reward_payout::FlyMoney();
  CloseUI();
}

void UIPage_Help::CloseUI() {
  if (!m_HandleAble) return;
  // Cleared before the helper is removed, so the removal and the log entry happen once even if
  // several buttons are pressed.
  m_HandleAble = false;
  if (HelpYunDaoStaff* staff = HelpYunDaoStaff::InstanceOrNull()) {
    staff->RemoveYunDaoStaff();
    engine::Log::Info("访客离开:帮手");
  }
  ClosePopup(*this, Image_Mask, Trans_Content, [] { reward_payout::CompleteAdTask(kOffer, false); });
}

void UIPage_Help::OnClose() {
  UIBase::OnClose();
  // The list holds pointers so that the page's own bindings are released, not copies of them.
  for (ButtonBinding* b : {&help_, &giveUpOne_, &choose_, &adGive_, &giveUpTwo_, &ok_, &close_}) b->Unbind();
}

void UIPage_Help::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = Trans_GiveFood = Trans_HelpAndGiveUp = Trans_ChooseFood = Trans_GiveMoreFood = Trans_GiveOrGiveUp =
      Trans_OK = nullptr;
  Spin_YunDao = nullptr;
  Btn_Close = Btn_Help = Btn_GiveUp_One = Btn_Choose = Btn_AdGive = Btn_GiveUp_Two = Btn_OK = nullptr;
  ToggleGroup_FoodItems = nullptr;
  Text_RewardNum = nullptr;
  HelpItems.clear();
  mPrivateData.reset();
  panelData.reset();
}
