/*
 * Drives the page of a building that is waiting to be built or under construction. OnOpen picks a
 * sub-panel from the building's state, and SwitchBuildPage shows it and binds its button. While
 * updateBuildInfo is set, FixedUpdate keeps the countdown current and closes the page when
 * construction ends. The three actions check the building again at the click, as its state may
 * have changed since opening, and leave through CloseUI, which can run a follow-up step after the
 * hide animation.
 */
#include "ui/UIPage_Build.h"

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/SweetBuildingData.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/MyButton.h"
#include "ui/UIManager.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

SW_REGISTER_PAGE(UIPage_Build);

using namespace building_pages;

void UIPage_Build::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_BuildData>(uiData);
  panelData = mPrivateData;
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  Trans_Content = NodeOf(Bind<engine::GameObject>("Trans_Content"));
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  Image_BuildIcon = Bind<engine::ui::Image>("Image_BuildIcon");
  Text_BuildName = Bind<engine::ui::Text>("Text_BuildName");
  Text_BuildDes = Bind<engine::ui::Text>("Text_BuildDes");
  Transform_Building = NodeOf(Bind<engine::GameObject>("Transform_Building"));
  Slider_RemainBuildingTime = Bind<engine::ui::Slider>("Transform_Building/Slider_RemainBuildingTime");
  Text_RemainBuildingTime = Bind<engine::ui::Text>("Transform_Building/Text_RemainBuildingTime");
  Btn_Finish = Bind<engine::ui::Button>("Transform_Building/Btn_Finish");
  Text_DiamondNumber = Bind<engine::ui::Text>("Transform_Building/Text_DiamondNumber");
  Transform_Upgrade = NodeOf(Bind<engine::GameObject>("Transform_Upgrade"));
  Text_BuildTime = Bind<engine::ui::Text>("Transform_Upgrade/Text_BuildTime");
  Btn_Upgrade = Bind<MyButton>("Transform_Upgrade/Btn_Upgrade");
  Text_UpgradeMoneyNumber = Bind<engine::ui::Text>("Transform_Upgrade/Text_UpgradeMoneyNumber");
  Transform_Unlock = NodeOf(Bind<engine::GameObject>("Transform_Unlock"));
  Text_UnLockTips = Bind<engine::ui::Text>("Transform_Unlock/Text_UnLockTips");
  Btn_Unlock = Bind<engine::ui::Button>("Transform_Unlock/Btn_Unlock");
}

void UIPage_Build::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  if (uiData) {
    mPrivateData = TakeData<UIPage_BuildData>(uiData);
    panelData = mPrivateData;
  }
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  if (Trans_Content) Util::DoScaleWithMask(Image_Mask, *Trans_Content, 0.6f);
  updateBuildInfo = false;
  // Starting at 1 makes the first counted step pass the limit in FixedUpdate (1 + 0.02 = 1.02 with
  // a 0.02 second step), so the countdown is refreshed at once and then about every second.
  timer = 1;

  // Bound before the building is looked up, so a page opened without one can still be closed.
  close_.Bind(Btn_Close, [this] {
    if (m_HandleAble) CloseUI();
  });
  BuildingBase* building = Building();
  SweetBuildingData* data = building ? building->Data : nullptr;
  if (!data) return;
  if (Text_BuildName) Text_BuildName->text = Text(data->Name);
  if (Text_BuildDes) Text_BuildDes->text = Text(data->Des);
  if (Text_BuildTime) Text_BuildTime->text = Util::Second2Times(data->CurBuildTime());
  if (Text_UpgradeMoneyNumber) Text_UpgradeMoneyNumber->text = Util::Num2String(data->CurPrice());
  SetUISprite(Image_BuildIcon, data->PreviewPictureName);

  DataManager* economy = GameEntry::Data();
  const double money = economy ? economy->Money() : 0;
  // The order matters: a running construction wins over the prerequisite check, and the
  // prerequisite over the price.
  if (data->InBuilding()) {
    updateBuildInfo = true;
    SwitchBuildPage(BuildType::Building);
  } else if (!data->IsUnLockDependyBuilding()) {
    SwitchBuildPage(BuildType::Unlock);
  } else if (money >= static_cast<double>(data->CurPrice()) || building->isSecondFactory) {
    SwitchBuildPage(BuildType::Upgrade);
  }
}

void UIPage_Build::SwitchBuildPage(BuildType type) {
  // All three are hidden first, so the switch below leaves just one visible, whichever was shown
  // before.
  SetActive(Transform_Building, false);
  SetActive(Transform_Upgrade, false);
  SetActive(Transform_Unlock, false);
  shown_ = type;
  BuildingBase* building = Building();
  switch (type) {
    case BuildType::Upgrade:
      upgrade_.Bind(Btn_Upgrade, [this] { BuildUpgrade(); });
      SetActive(Transform_Upgrade, true);
      break;
    case BuildType::Unlock:
      if (Text_UnLockTips && building && building->Data) {
        std::string tips = Text("需要完成建筑:xx");
        const std::string name = Text(building->Data->DependyBuildingID);
        // The localized sentence carries "xx" where the prerequisite's name belongs: "需要完成建筑:xx"
        // with the name "A" becomes "需要完成建筑:A". A translation without the marker is shown
        // unchanged.
        if (auto at = tips.find("xx"); at != std::string::npos) tips.replace(at, 2, name);
        Text_UnLockTips->text = tips;
      }
      unlock_.Bind(Btn_Unlock, [this] { BuildUnlock(); });
      SetActive(Transform_Unlock, true);
      break;
    case BuildType::Building:
      SetActive(Transform_Building, true);
      finish_.Bind(Btn_Finish, [this] { BuildFinish(); });
      // Fills the figures right away instead of showing the template's values until the next timed
      // refresh.
      RefreshCountdown();
      break;
  }
}

void UIPage_Build::FixedUpdate() {
  if (!updateBuildInfo) return;
  BuildingBase* building = Building();
  // Construction can end while the page is open, for instance by its own timer. The flag is
  // cleared first so that the following steps do not start the close again.
  if (!building || !building->Data || !building->Data->InBuilding()) {
    updateBuildInfo = false;
    CloseUI();
    return;
  }
  timer += engine::Time::fixedDeltaTime();
  if (timer > 1.0f) {
    timer = 0;
    RefreshCountdown();
  }
}

void UIPage_Build::RefreshCountdown() {
  BuildingBase* building = Building();
  if (!building || !building->Data) return;
  // Clamped so that a construction just past its end shows zero and not a negative time or price.
  const int remaining = std::max(building->Data->RemainingTime(), 0);
  const int total = building->Data->CurBuildTime();
  if (Text_DiamondNumber) Text_DiamondNumber->text = std::to_string(Util::Second2Diamond(remaining));
  if (Text_RemainBuildingTime) Text_RemainBuildingTime->text = Util::Second2Times(remaining);
  if (Slider_RemainBuildingTime)
    Slider_RemainBuildingTime->SetValue(total > 0 ? static_cast<float>(remaining) / static_cast<float>(total) : 0.0f);
}

void UIPage_Build::BuildUpgrade() {
  if (!m_HandleAble) return;
  BuildingBase* building = Building();
  MapManager* map = GameEntry::Map();
  DataManager* economy = GameEntry::Data();
  if (!building || !building->Data || !map || !economy) return;
  // Tested before StartConstruction, so a busy builder is reported without an attempt to start.
  // The notice opens from CloseUI's follow-up, after this page has been hidden; its record's
  // default busyType of 1 already means the builder.
  if (!map->CanBuilding()) {
    CloseUI([] {
      if (UIManager* ui = GameEntry::UI())
        ui->OpenUI("UIPage_ConstructionBusy", PageLayer::PopUI, std::make_shared<UIPage_ConstructionBusyData>());
    });
    return;
  }
  if (StartConstruction(*building)) {
    updateBuildInfo = true;
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshDataUI);
    // The countdown panel is what the player sees while the page fades out.
    SwitchBuildPage(BuildType::Building);
    CloseUI();
    return;
  }
  // Reached when construction did not start. If the vault cannot hold the price, earning more will
  // not help, so the player is taken to the vault: capacity 5000 against a price of 8000 goes
  // there, while capacity 10000 falls through to the money notice.
  if (economy->CurCapacity() < building->Data->CurPrice()) {
    if (UIManager* ui = GameEntry::UI()) ui->CloseAllPopUI();
    FlyToVault();
    return;
  }
  ShowShortfall(TipsType::Money);
}

void UIPage_Build::BuildUnlock() {
  if (!m_HandleAble) return;
  BuildingBase* building = Building();
  if (!building || !building->Data) return;
  // Copied as a string because the lambda runs after the hide animation, when the page's record
  // may have been released.
  const std::string dependency = building->Data->DependyBuildingID;
  CloseUI([dependency] {
    CameraManager* camera = GameEntry::Camera();
    MapManager* map = GameEntry::Map();
    if (!camera || !map) return;
    // The building could disappear during the camera's move; the weak reference then reads as
    // empty and no page is opened for it.
    engine::WeakRef<BuildingBase> target(map->GetBuildingBase(dependency));
    camera->Move2Building(dependency, CameraMoveType::Unlock, [target] {
      UIManager* ui = GameEntry::UI();
      if (!ui || !target) return;
      auto data = std::make_shared<UIPage_BuildData>();
      // The new page shows the prerequisite, which may itself have one, so the player can follow
      // the chain building by building.
      data->BuildingBase = target.Get();
      ui->OpenUI<UIPage_Build>(PageLayer::PopUI, data);
    });
  });
}

void UIPage_Build::BuildFinish() {
  if (!m_HandleAble) return;
  BuildingBase* building = Building();
  DataManager* economy = GameEntry::Data();
  if (!building || !building->Data || !economy) return;
  // A construction that ended (by its timer or an earlier click) is not finished twice.
  if (building->Data->IsMaxLevel() || !building->Data->InBuilding()) return;
  // Worked out again at the click, because the price on the label can be about a second old.
  const int cost = Util::Second2Diamond(std::max(building->Data->RemainingTime(), 0));
  if (economy->Diamond() >= cost) {
    building->OnBuildByDiamondComplete(cost);
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshTaskUI);
    // Cleared before closing; otherwise FixedUpdate would find the construction over and start a
    // second close.
    updateBuildInfo = false;
    CloseUI();
    return;
  }
  ShowShortfall(TipsType::Diamond);
}

void UIPage_Build::CloseUI(std::function<void()> act) {
  // Stops the click handlers, which test this flag, during the animation. CloseUI does not test it
  // itself, so a new caller has to.
  m_HandleAble = false;
  engine::WeakRef<UIPage_Build> self(this);
  auto finish = [self, act = std::move(act)] {
    // The follow-up runs even if the page was destroyed during the animation, so it must not rely
    // on the page. It comes before the close.
    if (act) act();
    UIPage_Build* page = self.Get();
    UIManager* ui = GameEntry::UI();
    // Another route, such as CloseAllPopUI, may have closed the page meanwhile.
    if (page && ui && page->isOpen()) ui->CloseUI(page);
  };
  // With no content to animate, the follow-up and the close happen immediately.
  if (!Trans_Content) {
    finish();
    return;
  }
  Util::DoHideWithMask(Image_Mask, *Trans_Content)->OnComplete(std::move(finish));
}

void UIPage_Build::OnClose() {
  UIBase::OnClose();
  updateBuildInfo = false;
  // The handlers capture the page as a plain pointer, so they must not stay bound after it closes.
  close_.Unbind();
  finish_.Unbind();
  upgrade_.Unbind();
  unlock_.Unbind();
}

void UIPage_Build::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = nullptr;
  Btn_Close = nullptr;
  Image_BuildIcon = nullptr;
  Text_BuildName = Text_BuildDes = Text_RemainBuildingTime = Text_DiamondNumber = nullptr;
  Text_BuildTime = Text_UpgradeMoneyNumber = Text_UnLockTips = nullptr;
  Transform_Building = Transform_Upgrade = Transform_Unlock = nullptr;
  Slider_RemainBuildingTime = nullptr;
  Btn_Finish = Btn_Unlock = nullptr;
  Btn_Upgrade = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
