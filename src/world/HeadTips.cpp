#include "world/HeadTips.h"

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/math/Random.h"
#include "engine/math/SameBits.h"
#include "engine/render/SceneShapes.h"
#include "engine/render/View.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "world/DrawnLooks.h"
#include "world/HeadTipsDrawing.h"

namespace {
double Now() { return engine::Runtime::Current().time().unscaledTime; }

// A popup floats for one second after it was shown.
bool Floating(double shownAt, double now) { return !(shownAt < 0 || now - shownAt >= 1.0); }
}  // namespace

engine::Tween* HeadTips::ShowProgress(float time, std::function<void()> callback) {
  engine::ui::Image* img = _imgProgress.Get();
  if (img) {
    if (engine::Transform* p = img->transform().parent()) p->gameObject().SetActive(true);
    img->SetFillAmount(0);
  }
  progress_ = 0;
  inProgress_ = true;
  WakeHook(engine::FrameHookId::LateUpdate);
  engine::WeakRef<HeadTips> self(this);
  return engine::Tweens::To<float>(
             [self] { return self ? self->progress_ : 1.0f; },
             [self](float v) {
               if (!self) return;
               self->progress_ = v;
               if (auto* i = self->_imgProgress.Get()) i->SetFillAmount(v);
             },
             1.0f, time)
      ->SetEase(engine::Ease::Linear)
      ->SetTarget(this)
      ->OnComplete([self, callback = std::move(callback)] {
        if (HeadTips* t = self.Get()) {
          t->inProgress_ = false;
          if (auto* i = t->_imgProgress.Get())
            if (engine::Transform* p = i->transform().parent()) p->gameObject().SetActive(false);
        }
        if (callback) callback();
      });
}

void HeadTips::FloatText(engine::ui::Text* text, Popup& popup, double value) {
  popup.text = "+" + Util::Num2String(value);
  popup.shownAt = Now();
  floating_ = true;
  WakeHook(engine::FrameHookId::LateUpdate);
  if (!text) return;
  engine::Transform* parent = text->transform().parent();
  if (parent) parent->gameObject().SetActive(true);
  auto* group = parent ? parent->gameObject().GetComponent<engine::ui::CanvasGroup>() : nullptr;
  if (group) group->SetAlpha(1);
  text->text = "+" + Util::Num2String(value);
  engine::Transform& t = text->transform();
  engine::Tweens::Kill(&t);
  engine::DoLocalMoveY(t, 45, 1)->SetEase(engine::Ease::Linear)->SetUpdate(true);
  if (group) {
    engine::WeakRef<engine::ui::Text> txt(text);
    engine::DoFade(*group, 0, 1)->SetEase(engine::Ease::Linear)->SetUpdate(true)->OnComplete([txt] {
      engine::ui::Text* tx = txt.Get();
      if (!tx) return;
      if (engine::Transform* p = tx->transform().parent()) p->gameObject().SetActive(false);
      glm::vec3 lp = tx->transform().localPosition();
      tx->transform().SetLocalPosition({lp.x, -15, lp.z});
    });
  }
}

void HeadTips::ShowPay(double value) {
  if (DataManager* data = GameEntry::Data()) data->AddMoney(value, true, false);
  FloatText(_txtMsg.Get(), pay_, value);
}

void HeadTips::ShowTipMoney(double value, float Probability) {
  const float r = engine::Runtime::Current().random().Value();
  if (!(Probability > r)) return;
  if (DataManager* data = GameEntry::Data()) data->AddMoney(value, true, false);
  FloatText(_txtTipsMsg.Get(), tip_, value);
}

bool HeadTips::Showing() const {
  auto shown = [](engine::Component* c) {
    engine::Transform* p = c ? c->transform().parent() : nullptr;
    return p && p->gameObject().activeInHierarchy();
  };
  if (inProgress_) return true;
  // Asked of every tip in every frame: the popups' ages without building their look, and the
  // time only when a popup was shown and has not been let go (see LateUpdate).
  if (floating_) {
    const double now = Now();
    if (Floating(pay_.shownAt, now) || Floating(tip_.shownAt, now)) return true;
  }
  return shown(_imgProgress.Get()) || shown(_txtMsg.Get()) || shown(_txtTipsMsg.Get());
}

void HeadTips::LetGoOfLandedPopups() {
  const double now = Now();
  for (Popup* p : {&pay_, &tip_})
    if (!Floating(p->shownAt, now)) p->shownAt = -1;
  floating_ = pay_.shownAt >= 0 || tip_.shownAt >= 0;
}

HeadTipsLook HeadTips::Look() const {
  HeadTipsLook look;
  if (inProgress_) look.progress = progress_;
  const double now = Now();
  auto popup = [now](const Popup& p) -> std::optional<HeadTipsLook::Float> {
    if (!Floating(p.shownAt, now)) return std::nullopt;
    return HeadTipsLook::Float{p.text, static_cast<float>(now - p.shownAt)};
  };
  look.pay = popup(pay_);
  look.tip = popup(tip_);
  return look;
}

void HeadTips::OnEnable() {
  view_ = &engine::View::Get();
  DrawnLooks<HeadTips>::Get().Add(this);
}
void HeadTips::OnDisable() { DrawnLooks<HeadTips>::Get().Remove(this); }

void HeadTips::Draw() {
  const bool showing = Showing();
  if (!showing && !drawn_) return;
  auto* board = GetComponent<engine::BillboardRenderer>();
  if (!board) return;
  board->items = showing ? HeadTipsItems(Look()) : std::vector<engine::CanvasItem>{};
  drawn_ = !board->items.empty();
}

void HeadTips::LateUpdate() {
  // Most tips, most of the time: no bar, no popup, no widget. Nothing to show, nobody to face,
  // until ShowProgress or a popup wakes the hook (the widgets are bound when the tip is made).
  if (!inProgress_ && !floating_ && !_imgProgress.Get() && !_txtMsg.Get() && !_txtTipsMsg.Get()) {
    SleepHook(engine::FrameHookId::LateUpdate);
    return;
  }
  ShowTowardsTheCamera();
}

void HeadTips::ShowTowardsTheCamera() {
  // A popup that has landed stays landed: the time only grows.
  if (floating_) LetGoOfLandedPopups();
  if (!Showing()) return;
  // The board is made here, in the frame's order; its items are built only when a frame is drawn.
  if (!GetComponent<engine::BillboardRenderer>())
    gameObject().AddComponent<engine::BillboardRenderer>()->scale = kHeadTipsScale;
  engine::Transform& t = transform();
  if (t.localScale() != glm::vec3(0.015f)) t.SetLocalScale(glm::vec3(0.015f));
  // Turned only when the camera, the parent's world rotation or the tip's own rotation changed
  // since it was last turned (a parent that only moved leaves the turn as it was).
  const glm::quat camera = view_->camera.rotation;
  const engine::Transform* parent = t.parent();
  const glm::quat under = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
  if (engine::SameBits(camera, faced_) && engine::SameBits(under, facedUnder_) &&
      engine::SameBits(t.localRotation(), facedLocal_))
    return;
  t.SetRotation(camera);
  faced_ = camera;
  facedUnder_ = under;
  facedLocal_ = t.localRotation();
}

namespace {
engine::Component* MakeHeadTips(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* h = go.AddComponent<HeadTips>();
  engine::ReadRef(f, "_imgProgress", h->_imgProgress, ctx);
  engine::ReadRef(f, "_txtMsg", h->_txtMsg, ctx);
  engine::ReadRef(f, "_txtTipsMsg", h->_txtTipsMsg, ctx);
  return h;
}
}  // namespace
SW_REGISTER_COMPONENT(HeadTips, MakeHeadTips);
