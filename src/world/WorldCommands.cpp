// The scenario runner's world commands: taps on buildings and objects through the map's
// input path, and one JSON object with the state of the factory.
#include <algorithm>
#include <functional>
#include <map>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "core/ScenarioCommands.h"
#include "data/DataManager.h"
#include "data/SweetBuildingData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/UISystem.h"
#include "progression/TaskManager.h"
#include "world/Aircraft.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/Factory.h"
#include "world/MapManager.h"
#include "world/MessageQueueManager.h"
#include "world/ProductStore.h"
#include "world/WorkersBridge.h"

namespace {

// The time step of the frames that a tap runs, in seconds.
constexpr double kFrame = 1.0 / 60.0;

// What the last tap paid and what the money box it hit held before it.
struct LastTap {
  double gain = 0;
  // -1 stands for no money box, or one already emptied, and so differs from a waiting box that
  // holds 0.
  double boxAmount = -1;
};
// Outlives the tap command, so that a later expect-world can compare the gain with the box.
LastTap lastTap;

std::string Num(double v) {
  // JSON has no infinity or NaN. Finite values keep six significant digits: 1234567 becomes
  // 1.23457e+06.
  if (!std::isfinite(v)) return "null";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}
std::string Vec(const glm::vec3& v) { return "[" + Num(v.x) + "," + Num(v.y) + "," + Num(v.z) + "]"; }

// A canvas point where a ray through the camera meets this collider before anything else on
// the masks the map casts against; where no page's control covers the map when there is such
// a point (a tap on a covered object still goes in, and the page takes it).
bool VisiblePoint(engine::BoxCollider& target, int mask, glm::vec2& canvas, bool uncoveredOnly) {
  const engine::Bounds b = target.bounds();
  // Offsets from the centre as parts of the size, tried centre first: 5 * 5 * 5 = 125 points at
  // most. For a box 10 wide, 0.3 lies 3 from the centre. Staying below 0.5 keeps the points inside
  // the bounds.
  const float fractions[] = {0.0f, 0.3f, -0.3f, 0.45f, -0.45f};
  for (float fx : fractions)
    for (float fy : fractions)
      for (float fz : fractions) {
        glm::vec3 p = b.center + glm::vec3(fx, fy, fz) * b.size();
        glm::vec2 c;
        if (!MapCanvasPoint(p, c)) continue;
        // The canvas measures 1080 by 1920; a point outside it cannot be tapped.
        if (c.x < 0 || c.y < 0 || c.x > 1080 || c.y > 1920) continue;
        if (uncoveredOnly && engine::ui::PanelKit::Get().IsPointerOverUI(c)) continue;
        engine::RaycastHit hit;
        // The ray must meet the target first. Another collider on the mask in front of it rules
        // this point out, and the next one is tried. canvas is written only on success.
        if (engine::Physics::Raycast(MapPointerRay(c), hit, engine::Physics::kInfinity, mask) &&
            hit.collider == &target) {
          canvas = c;
          return true;
        }
      }
  return false;
}

// Finds the target and a canvas point that reaches it, then plays a press and a release through
// the UI's input, so pages and map react as they do to a finger. The money before and after gives
// the gain, which is kept in lastTap along with the box's content. Any failure before the press
// leaves the game untouched.
bool Tap(ScenarioCall& call) {
  MapManager* map = GameEntry::Map();
  if (!map || !engine::Runtime::CurrentOrNull()) return call.Fail("the game is not running");
  if (call.args.size() < 2) return call.Fail("usage: tap building ID | tap object NAME");
  engine::GameObject* target = nullptr;
  int mask = map->buildMask;
  if (call.args[0] == "building") {
    char* end = nullptr;
    long id = std::strtol(call.args[1].c_str(), &end, 10);
    // The argument is an ID only if strtol consumed all of it: \"12\" is looked up as a number,
    // \"12a\" as a name.
    BuildingBase* b = *end == '\0' ? map->GetBuildingBase(static_cast<int>(id)) : map->GetBuildingBase(call.args[1]);
    if (!b) return call.Fail("no building " + call.args[1]);
    target = &b->gameObject();
  } else if (call.args[0] == "object") {
    // Taken from the rest of the line, because args[1] holds just the first word of a name with
    // spaces.
    const std::string name = call.rest.substr(call.rest.find(call.args[1]));
    target = engine::Runtime::Current().scene().Find(name);
    if (!target) return call.Fail("no active object named " + name);
    // Objects may sit on the staff layers or on the build layers, so either is accepted.
    mask = map->touchStaffMask | map->buildMask;
  } else {
    return call.Fail("usage: tap building ID | tap object NAME");
  }
  // The camera stands where the last frame left it; make sure it has been applied.
  engine::BoxCollider* collider = nullptr;
  for (engine::BoxCollider* c : target->GetComponentsInChildren<engine::BoxCollider>(false))
    if (c->enabled() && ((1 << c->gameObject().layer()) & mask)) {
      collider = c;
      break;
    }
  if (!collider) return call.Fail("\"" + target->name() + "\" has no enabled collider on the map's layers");
  glm::vec2 p;
  bool found = false;
  // The first pass accepts only points free of UI, trying the staff mask and then the build mask;
  // the second also accepts covered points. Once found is true the remaining searches are skipped,
  // so p keeps the first hit.
  for (bool uncoveredOnly : {true, false})
    found = found || VisiblePoint(*collider, map->touchStaffMask, p, uncoveredOnly) ||
            VisiblePoint(*collider, map->buildMask, p, uncoveredOnly);
  if (!found)
    return call.Fail("\"" + target->name() + "\" cannot be tapped from where the camera is");
  DataManager* data = GameEntry::Data();
  // Money and box content have to be read before the press, since the tap may change both.
  const double before = data ? data->Money() : 0;
  auto* box = target->GetComponentInParent<AircraftMoneyBox>();
  lastTap.boxAmount = box && !box->isGet ? box->Money : -1;
  auto& ui = engine::ui::UISystem::Get();
  ui.HandleInput(engine::InputEvent::Down(p));
  // A frame runs between press and release, so the game sees them as two separate steps, and
  // another one after the release before the money is read.
  call.host.Frame(kFrame);
  ui.HandleInput(engine::InputEvent::Up(p));
  call.host.Frame(kFrame);
  // The difference covers both frames, so money earned otherwise in that time is part of it.
  lastTap.gain = (data ? data->Money() : 0) - before;
  call.output = "{\"tapped\":" + JsonQuote(target->name()) + ",\"at\":[" + Num(p.x) + "," + Num(p.y) +
                "],\"moneyGained\":" + Num(lastTap.gain) + "}";
  return true;
}

// Builds the JSON text piece by piece. The flag first decides on the comma before an element and
// must be set back to true for each new array.
bool State(ScenarioCall& call) {
  MapManager* map = GameEntry::Map();
  DataManager* data = GameEntry::Data();
  if (!map || !data) return call.Fail("the game is not running");
  std::string out = "{\"money\":" + Num(data->Money()) + ",\"diamonds\":" + Num(data->Diamond()) +
                    ",\"incomePerMinute\":" + Num(data->BaseMinuteGains()) + ",\"capacity\":" + Num(data->CurCapacity());
  TaskManager* task = GameEntry::Task();
  out += ",\"taskStep\":" + std::to_string(task ? task->curSteptID : 0);
  out += ",\"buildings\":[";
  bool first = true;
  for (BuildingBase* b : map->allBuildingBaseList) {
    // Buildings without data are left out of the list.
    if (!b->Data) continue;
    out += std::string(first ? "" : ",") + "{\"id\":" + std::to_string(b->ID) + ",\"name\":" + JsonQuote(b->IDName()) +
           ",\"level\":" + std::to_string(b->Data->Level()) +
           ",\"building\":" + (b->Data->InBuilding() ? "true" : "false") +
           ",\"remaining\":" + std::to_string(b->Data->InBuilding() ? b->Data->RemainingTime() : 0);
    if (auto* f = dynamic_cast<Factory*>(b)) out += ",\"produced\":" + std::to_string(f->producedCount);
    out += "}";
    first = false;
  }
  out += "],\"warehouses\":[";
  first = true;
  for (EquipmentBase* e : map->equipmentList) {
    // The map's list holds equipment of other kinds too; the cast picks out the warehouses.
    auto* s = dynamic_cast<ProductStore*>(e);
    if (!s) continue;
    out += std::string(first ? "" : ",") + "{\"name\":" + JsonQuote(s->name()) + ",\"count\":" +
           std::to_string(s->currentProducts) + ",\"shown\":" + (s->gameObject().activeInHierarchy() ? "true" : "false") +
           ",\"waiting\":" + std::to_string(s->orderQueue.size()) + "}";
    first = false;
  }
  out += "],\"airships\":[";
  first = true;
  // Money boxes are met in the same loop as the airships, whose array is still open then, so their
  // text is gathered apart and appended afterwards.
  std::string boxes;
  for (BuildingBase* b : map->allBuildingBaseList) {
    auto* area = dynamic_cast<AircraftManager*>(b);
    if (!area) continue;
    for (Aircraft* a : area->aircrafts) {
      out += std::string(first ? "" : ",") + "{\"id\":" + JsonQuote(EnumName(a->EID)) + ",\"phase\":" +
             JsonQuote(Aircraft::PhaseName(a->phase)) + ",\"lines\":[";
      bool firstLine = true;
      for (const OrderData& o : a->currentOrders) {
        auto got = a->compeletOrderDic.find(o.productID);
        // A product with no entry yet in the airship's record counts as 0 received.
        out += std::string(firstLine ? "" : ",") + "{\"product\":" + JsonQuote(EnumName(o.productID)) +
               ",\"wanted\":" + std::to_string(o.productNums) +
               ",\"received\":" + std::to_string(got == a->compeletOrderDic.end() ? 0 : got->second) + "}";
        firstLine = false;
      }
      out += "]}";
      first = false;
    }
    for (AircraftMoneyBox* m : area->AircraftMoneyBoxes) {
      boxes += std::string(boxes.empty() ? "" : ",") + "{\"id\":" + JsonQuote(EnumName(m->EID)) +
               ",\"waiting\":" + (m->isGet ? "false" : "true") + ",\"amount\":" + Num(m->isGet ? 0 : m->Money) + "}";
    }
  }
  out += "],\"moneyBoxes\":[" + boxes + "],\"managers\":[";
  first = true;
  // One element per worker manager, so a building with several of them appears several times.
  for (BuildingBase* b : map->allBuildingBaseList)
    for (EmployeeManager* m : b->EmployeeManagers) {
      int hired = 0, busy = 0;
      workers_bridge::Counts(m, hired, busy);
      out += std::string(first ? "" : ",") + "{\"building\":" + std::to_string(b->ID) + ",\"hired\":" +
             std::to_string(hired) + ",\"busy\":" + std::to_string(busy) + "}";
      first = false;
    }
  out += "]";
  // The keys messages and camera are left out when their manager does not exist, so a reader must
  // not rely on them.
  if (auto* mq = MessageQueueManager::InstanceOrNull()) out += ",\"messages\":" + std::to_string(mq->TotalCount());
  if (CameraManager* cam = GameEntry::Camera())
    out += ",\"camera\":{\"position\":" + Vec(cam->Position()) + ",\"size\":" + Num(cam->OrthographicSize()) + "}";
  out += ",\"pages\":[";
  first = true;
  for (const auto& p : engine::ui::PanelKit::Get().OpenPanels()) {
    if (!p.active) continue;
    out += std::string(first ? "" : ",") + JsonQuote(p.name);
    first = false;
  }
  // The most common object names: where a growing scene grows.
  std::map<std::string, int> names;
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(engine::Transform&)> count = [&](engine::Transform& t) {
    ++names[t.gameObject().name()];
    for (engine::Transform* c : t.children()) count(*c);
  };
  for (engine::Transform* root : engine::Runtime::Current().scene().roots()) count(*root);
  // The count stands first in the pair, so sorting through reverse iterators puts the most
  // frequent name in front; equal counts are ordered by name, descending.
  std::vector<std::pair<int, std::string>> top;
  for (auto& [n, c] : names) top.emplace_back(c, n);
  std::sort(top.rbegin(), top.rend());
  out += "],\"objects\":" + std::to_string(engine::Runtime::Current().scene().objectCount()) + ",\"commonNames\":{";
  // Five names at most, fewer when the scene has fewer.
  for (std::size_t i = 0; i < top.size() && i < 5; ++i)
    out += std::string(i ? "," : "") + JsonQuote(top[i].second) + ":" + std::to_string(top[i].first);
  out += "}}";
  call.output = out;
  return true;
}

// One number of the world by name (and an argument for the per-object ones).
bool WorldValue(const std::vector<std::string>& args, std::size_t& used, double& out, std::string& error) {
  MapManager* map = GameEntry::Map();
  DataManager* data = GameEntry::Data();
  // The comma form used throughout sets the output and then returns the flag: false goes with
  // error, true with out.
  if (!map || !data) return error = "the game is not running", false;
  const std::string& what = args[0];
  // Tells the caller how many arguments were taken, and so where the operator stands: 1 for a
  // plain value, 2 once arg has read a name.
  used = 1;
  auto arg = [&](std::string& v) {
    // A name needs an operator and a number beside it. With fewer arguments the lookup is not
    // tried, and the value ends as unknown.
    if (args.size() < 3) return false;
    v = args[1];
    used = 2;
    return true;
  };
  std::string name;
  if (what == "money") return out = data->Money(), true;
  if (what == "diamonds") return out = data->Diamond(), true;
  if (what == "income") return out = data->BaseMinuteGains(), true;
  if (what == "capacity") return out = data->CurCapacity(), true;
  if (what == "messages") {
    auto* mq = MessageQueueManager::InstanceOrNull();
    return out = mq ? static_cast<double>(mq->TotalCount()) : 0, true;
  }
  if (what == "objects") return out = static_cast<double>(engine::Runtime::Current().scene().objectCount()), true;
  if (what == "tap-gain") return out = lastTap.gain, true;
  if (what == "camera-size" || what == "camera-x" || what == "camera-z") {
    CameraManager* cam = GameEntry::Camera();
    if (!cam) return error = "no camera", false;
    return out = what == "camera-size" ? cam->OrthographicSize()
                 : what == "camera-x"  ? cam->Position().x
                                       : cam->Position().z,
           true;
  }
  if (what == "tapped-box") return out = lastTap.boxAmount, true;
  if ((what == "warehouse" || what == "delivered") && arg(name)) {
    for (EquipmentBase* e : map->equipmentList)
      if (auto* s = dynamic_cast<ProductStore*>(e); s && s->name() == name)
        return out = what == "warehouse" ? s->currentProducts : static_cast<double>(s->deliveredProducts), true;
    return error = "no warehouse " + name, false;
  }
  if ((what == "level" || what == "produced" || what == "remaining") && arg(name)) {
    // Buildings are found by number alone here; text that is no number reads as 0.
    BuildingBase* b = map->GetBuildingBase(std::atoi(name.c_str()));
    if (!b || !b->Data) return error = "no building " + name, false;
    if (what == "level") return out = b->Data->Level(), true;
    if (what == "remaining") return out = b->Data->InBuilding() ? b->Data->RemainingTime() : 0, true;
    auto* f = dynamic_cast<Factory*>(b);
    // A building that is no factory reports 0 produced.
    return out = f ? static_cast<double>(f->producedCount) : 0, true;
  }
  // -1 means that no airship or money box value was asked for. It also stays when no airship area
  // exists, and such a name then ends in the unknown value error.
  int count = -1;
  for (BuildingBase* b : map->allBuildingBaseList) {
    auto* area = dynamic_cast<AircraftManager*>(b);
    if (!area) continue;
    count = 0;
    if (what == "airships-loading" || what == "airships-busy") {
      for (Aircraft* a : area->aircrafts)
        count += what == "airships-loading" ? a->phase == Aircraft::Phase::Loading : !a->IsCompeleted;
    } else if (what == "moneyboxes-waiting") {
      for (AircraftMoneyBox* m : area->AircraftMoneyBoxes) count += !m->isGet;
    } else {
      count = -1;
    }
  }
  if (count >= 0) return out = count, true;
  if (what == "busy-workers" || what == "hired-workers") {
    int total = 0;
    for (BuildingBase* b : map->allBuildingBaseList)
      for (EmployeeManager* m : b->EmployeeManagers) {
        int hired = 0, busy = 0;
        workers_bridge::Counts(m, hired, busy);
        // Summed over the managers of all buildings, with the same counting that the state command
        // shows per manager.
        total += what == "busy-workers" ? busy : hired;
      }
    return out = total, true;
  }
  return error = "unknown world value \"" + what + "\"", false;
}

// Reads a value through WorldValue, compares it with a number and fails with the actual value when
// the comparison does not hold.
bool ExpectWorld(ScenarioCall& call) {
  const char* usage = "usage: expect-world VALUE [ARG] ==|!=|<|<=|>|>= NUMBER|tapped-box";
  if (call.args.size() < 3) return call.Fail(usage);
  std::size_t used = 0;
  double have = 0;
  std::string error;
  if (!WorldValue(call.args, used, have, error)) return call.Fail(error);
  // Exactly an operator and a number must follow: \"level 2 >= 3\" uses 2 arguments and so needs
  // 4, \"money > 100\" uses 1 and needs 3.
  if (call.args.size() != used + 2) return call.Fail(usage);
  const std::string& op = call.args[used];
  const std::string& rhs = call.args[used + 1];
  double want = 0;
  if (rhs == "tapped-box") {
    // Allows a check that a tap paid what its box held: \"tap-gain == tapped-box\".
    want = lastTap.boxAmount;
  } else {
    char* end = nullptr;
    want = std::strtod(rhs.c_str(), &end);
    if (*end != '\0') return call.Fail("\"" + rhs + "\" is no number");
  }
  // The tolerance grows with the wanted number, as the values are floating point: 1e-6 up to 1,
  // and 0.5 for 500000.
  const double eps = 1e-6 * std::max(1.0, std::abs(want));
  // Equality and the inclusive operators use the tolerance, while < and > compare exactly. An
  // unknown operator sets the error and gives false.
  bool ok = op == "==" ? std::abs(have - want) <= eps
            : op == "!=" ? std::abs(have - want) > eps
            : op == "<"  ? have < want
            : op == "<=" ? have <= want + eps
            : op == ">"  ? have > want
            : op == ">=" ? have >= want - eps
                         : (call.error = usage, false);
  // Separates an unknown operator from a comparison that merely failed, so the usage text is not
  // replaced by a value message.
  if (!call.error.empty()) return false;
  if (!ok) return call.Fail(call.rest + ": the value is " + Num(have));
  call.output = "{\"value\":" + Num(have) + "}";
  return true;
}

}  // namespace

// The handlers sit in the unnamed namespace, so these entries are what makes them reachable from a
// scenario.
SW_REGISTER_SCENARIO_COMMAND("expect-world", "expect-world VALUE [ARG] OP NUMBER", ExpectWorld);
SW_REGISTER_SCENARIO_COMMAND("tap", "tap building ID | tap object NAME", Tap);
SW_REGISTER_SCENARIO_COMMAND("state", "state", State);
