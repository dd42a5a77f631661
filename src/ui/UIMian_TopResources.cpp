/*
 * Shows the player's money, diamonds, income and free builders and researchers, and plays a
 * "+amount" text when a reward arrives. Opening the page and the RefreshDataUI event both refill
 * every figure from the game's data, so nothing is counted here. An AddReward event only starts
 * the gain text: its authored animation runs, and the end callback then fades the text and puts it
 * back in place. The two add buttons open the same advertisement page with different reward types.
 * Widgets missing from the template stay null and are skipped.
 */
#include "ui/UIMian_TopResources.h"

#include <algorithm>
#include <bit>

#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AuthoredAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/UIManager.h"
#include "ui/UIPageData.h"
#include "world/MapManager.h"

SW_REGISTER_PAGE(UIMian_TopResources);

namespace {
// One construction and one research run at a time.
constexpr int kBuilders = 1;
constexpr int kResearchers = 1;
// Local position a gain text returns to after its fade, ready for the next gain.
const glm::vec3 kAddTextHome{0, 5, 0};
}  // namespace

void UIMian_TopResources::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  panelData = TakeData<UIMian_TopResourcesData>(uiData);
  Image_MoneyProgress = Bind<engine::ui::Image>("Image_MoneyProgress");
  Btn_AddMoney = Bind<engine::ui::Button>("Btn_AddMoney");
  Text_MoneyNumbers = Bind<engine::ui::Text>("Text_MoneyNumbers");
  Text_AddMoneyNum = Bind<engine::ui::Text>("Text_AddMoneyNum");
  Text_IncomeForMin = Bind<engine::ui::Text>("Text_IncomeForMin");
  Text_RemainBuildNumbers = Bind<engine::ui::Text>("Text_RemainBuildNumbers");
  Text_RsearchNumbers = Bind<engine::ui::Text>("Text_RsearchNumbers");
  Text_DiamondNumbers = Bind<engine::ui::Text>("Text_DiamondNumbers");
  Text_AddDiamondNum = Bind<engine::ui::Text>("Text_AddDiamondNum");
  Btn_AddDiamond = Bind<engine::ui::Button>("Btn_AddDiamond");
  // The animation sits on the text's own object, so a missing text leaves it null as well.
  DG_AddMoneyAni = Text_AddMoneyNum ? Text_AddMoneyNum->gameObject().GetComponent<engine::ui::AuthoredAnimation>() : nullptr;
  DG_AddDiamondAni =
      Text_AddDiamondNum ? Text_AddDiamondNum->gameObject().GetComponent<engine::ui::AuthoredAnimation>() : nullptr;
  // The end callbacks hold a weak reference, since a raw pointer would dangle if one fired after
  // the page was destroyed.
  engine::WeakRef<UIMian_TopResources> self(this);
  if (DG_AddMoneyAni)
    DG_AddMoneyAni->OnEnd("AddMoneyAni", [self] {
      if (auto* page = self.Get()) page->CompleteAddMoneyAni();
    });
  if (DG_AddDiamondAni)
    DG_AddDiamondAni->OnEnd("AddDiamondAni", [self] {
      if (auto* page = self.Get()) page->CompleteAddDiamondAni();
    });
}

void UIMian_TopResources::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  if (Btn_AddMoney) {
    // OnOpen can run again on a reused page. Without removing the earlier listener, one press
    // would call the handler several times.
    Btn_AddMoney->onClick.RemoveListener(addMoneyListener_);
    addMoneyListener_ = Btn_AddMoney->onClick.AddListener([this] { AddMoneyOnClick(); });
  }
  if (Btn_AddDiamond) {
    Btn_AddDiamond->onClick.RemoveListener(addDiamondListener_);
    addDiamondListener_ = Btn_AddDiamond->onClick.AddListener([this] { AddDiamondOnClick(); });
  }
  InitInfo();
}

// AddReward carries the kind (1 money, 2 diamonds) and then the amount; other kinds or shorter
// parameter lists are ignored. It leaves the totals alone, which change only through InitInfo.
void UIMian_TopResources::DoEvent(EventID eventID, const EventArgs& param) {
  if (eventID == EventID::RefreshDataUI) {
    InitInfo();
  } else if (eventID == EventID::AddReward && param.size() >= 2) {
    const int kind = param[0].AsInt();
    if (kind == 1 || kind == 2) PlayAddMoneyAni(kind, param[1].AsDouble());
  }
}

void UIMian_TopResources::InitInfo() {
  DataManager* data = GameEntry::Data();
  if (!data) return;
  if (Text_DiamondNumbers) Text_DiamondNumbers->text = shownDiamond_.Of(data->Diamond());
  if (Text_MoneyNumbers) Text_MoneyNumbers->text = shownMoney_.Of(data->Money());
  if (Text_IncomeForMin) Text_IncomeForMin->text = shownIncome_.Of(data->BaseMinuteGains()) + "/Min";
  // Without a map no construction counts as running, so the text reads "1/1"; with one running it
  // reads "0/1".
  MapManager* map = GameEntry::Map();
  const int building = map ? map->GetBuildBuildingNum() : 0;
  if (Text_RemainBuildNumbers)
    Text_RemainBuildNumbers->text = std::to_string(kBuilders - building) + "/" + std::to_string(kBuilders);
  // The cast keeps the subtraction signed; with the unsigned size, a result below zero would wrap
  // to a huge number.
  if (Text_RsearchNumbers)
    Text_RsearchNumbers->text =
        std::to_string(kResearchers - static_cast<int>(data->ResearchingDatas.size())) + "/" + std::to_string(kResearchers);
  if (Image_MoneyProgress) {
    // Money 500 with capacity 2000 fills 0.25 of the bar, and money above the capacity stops at 1.
    // A capacity of zero or less shows a full bar instead of dividing by it.
    const double capacity = data->CurCapacity();
    Image_MoneyProgress->SetFillAmount(capacity > 0 ? static_cast<float>(std::min(data->Money() / capacity, 1.0)) : 1.0f);
  }
}

// Formats the number again only when its value changed, as InitInfo runs on every refresh.
// Comparing bits rather than doubles lets even a NaN, which never equals itself, hit the cache.
// The set flag forces the first call to format whatever bits holds.
const std::string& UIMian_TopResources::ShownNumber::Of(double value) {
  const auto valueBits = std::bit_cast<std::uint64_t>(value);
  if (!set || valueBits != bits) {
    text = Util::Num2String(value);
    bits = valueBits;
    set = true;
  }
  return text;
}

void UIMian_TopResources::PlayAddMoneyAni(int kind, double amount) {
  engine::ui::Text* text = kind == 1 ? Text_AddMoneyNum : Text_AddDiamondNum;
  engine::ui::AuthoredAnimation* anim = kind == 1 ? DG_AddMoneyAni : DG_AddDiamondAni;
  if (!text) return;
  // A fade left over from the previous gain would keep lowering the alpha that is set back to 1
  // below, so it is stopped first.
  engine::Tweens::Kill(text);
  text->text = "+" + Util::Num2String(amount);
  text->SetAlpha(1);
  if (anim) anim->Restart(kind == 1 ? "AddMoneyAni" : "AddDiamondAni");
}

void UIMian_TopResources::CompleteAddMoneyAni() { FadeOutAndReset(Text_AddMoneyNum, 0.1f); }
void UIMian_TopResources::CompleteAddDiamondAni() { FadeOutAndReset(Text_AddDiamondNum, 0.25f); }

// The text moves home only once the fade is complete and its alpha is 0, so the jump is not seen.
// The weak reference covers a text destroyed before the tween ends.
void UIMian_TopResources::FadeOutAndReset(engine::ui::Text* text, float seconds) {
  if (!text) return;
  engine::WeakRef<engine::ui::Text> ref(text);
  engine::DoFade(*text, 0.0f, seconds)->SetEase(engine::Ease::Linear)->OnComplete([ref] {
    if (auto* t = ref.Get()) t->transform().SetLocalPosition(kAddTextHome);
  });
}

void UIMian_TopResources::AddMoneyOnClick() { OpenAdReward(AdRewardType::Money); }
void UIMian_TopResources::AddDiamondOnClick() { OpenAdReward(AdRewardType::Diamond); }

void UIMian_TopResources::OpenAdReward(AdRewardType type) {
  UIManager* ui = GameEntry::UI();
  // While the reward page exists a press does nothing, so the page keeps the reward type it was
  // opened with.
  if (!ui || ui->GetUI("UIPage_AdGetReward")) return;
  auto data = std::make_shared<UIPage_AdGetRewardData>();
  data->rewardType = type;
  ui->OpenUI("UIPage_AdGetReward", PageLayer::PopUI, data);
}

// Nulling the pointers makes later calls stop at their null checks instead of touching widgets
// that are gone. The listener ids are reset too, because they belong to the buttons being dropped.
void UIMian_TopResources::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_MoneyProgress = nullptr;
  Btn_AddMoney = nullptr;
  Text_MoneyNumbers = Text_AddMoneyNum = Text_IncomeForMin = Text_RemainBuildNumbers = nullptr;
  Text_RsearchNumbers = Text_DiamondNumbers = Text_AddDiamondNum = nullptr;
  Btn_AddDiamond = nullptr;
  DG_AddMoneyAni = DG_AddDiamondAni = nullptr;
  addMoneyListener_ = addDiamondListener_ = 0;
  panelData.reset();
}
