/*
 * Writes small prefab and scene files to a temporary folder, has Resources build objects from
 * them, and checks the resulting tree or the reported error. The fixture points the shared
 * Resources object at that folder and collects error-level log lines through a sink. Probe is the
 * component named in the files: its factory fills the fields from JSON, and its Awake records what
 * had been set by then. Each test writes its files before it loads them, and the folder is removed
 * when the test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/Fields.h"
#include "engine/res/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A component that records what its Awake saw, to prove fields come first.
class Probe : public Component {
 public:
  float speed = 0;
  std::string label;
  WeakRef<GameObject> target;
  // Starts at a value that no file here sets, so an Awake that never ran can be told from one that
  // saw speed 0.
  float speedAtAwake = -1;
  bool targetAtAwake = false;
  void Awake() override {
    speedAtAwake = speed;
    targetAtAwake = static_cast<bool>(target);
  }
};

// Awake must run only after this returns: if AddComponent called it at once, it would record speed
// 0 and no target.
Component* MakeProbe(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* p = go.AddComponent<Probe>();
  ReadField(f, "speed", p->speed, ctx);
  ReadField(f, "label", p->label, ctx);
  ReadRef(f, "target", p->target, ctx);
  return p;
}
// Lets "type": "Probe" in a file reach MakeProbe.
SW_REGISTER_COMPONENT(Probe, MakeProbe);

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() / ("sw_res_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "Prefabs");
    fs::create_directories(dir / "Scenes");
    Resources::Get().SetRoot(dir);
    sink = Log::AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }
  ~ResourcesTest() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call reads it. The parent folder must already exist, as a stream does not create it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

  Runtime rt;
  fs::path dir;
  std::vector<std::string> errors;
  // Members are destroyed in reverse order, so declaring the handle after errors makes it go
  // before the vector its callback appends to.
  Log::SinkHandle sink;
};

}  // namespace

TEST_F(ResourcesTest, BuildsTheTreeWithFieldsAndReferencesBeforeAwake) {
  // The target is a grandchild listed after the component that refers to it, so references can be
  // resolved only once the children exist. It also sits under an inactive parent, which must not
  // hide it.
  Write("Prefabs/Cart.json", R"({
    "name": "Cart", "position": [1, 2, 3], "rotation": [0, 90, 0],
    "components": [ { "type": "Probe", "speed": 2.5, "target": "Wheel/Hub" } ],
    "children": [ { "name": "Wheel", "active": false, "children": [ { "name": "Hub" } ] } ]
  })");
  GameObject* cart = Resources::Get().Instantiate("Cart");
  ASSERT_NE(cart, nullptr);
  auto* probe = cart->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(probe->speedAtAwake, 2.5f);
  EXPECT_TRUE(probe->targetAtAwake);
  EXPECT_EQ(probe->target.Get(), &cart->transform().Find("Wheel/Hub")->gameObject());
  EXPECT_FALSE(cart->transform().Find("Wheel")->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(cart->transform().localPosition().y, 2.0f);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ResourcesTest, TemplateOverridesMergeComponentsAndChildren) {
  Write("Prefabs/Ship.json", R"({
    "name": "Ship", "components": [ { "type": "Probe", "speed": 1, "label": "base" } ],
    "children": [ { "name": "Board", "components": [ { "type": "Probe", "speed": 7 } ] } ]
  })");
  // Components merge by type and children by name: speed 4 replaces 1 while label stays "base",
  // Board turns inactive but keeps its Probe with speed 7, and Extra matches nothing in the
  // template and is added. The target in Other begins with a slash and is looked up from the
  // scene's roots, not from the object itself.
  Write("Scenes/Port.json", R"({ "roots": [
    { "name": "Port", "children": [
      { "template": "Ship", "name": "飞艇1", "components": [ { "type": "Probe", "speed": 4 } ],
        "children": [ { "name": "Board", "active": false }, { "name": "Extra" } ] },
      { "name": "Other", "components": [ { "type": "Probe", "target": "/Port/飞艇1/Board" } ] }
    ] } ] })");
  ASSERT_TRUE(Resources::Get().LoadScene("Port"));
  GameObject* ship = rt.scene().Find("Port/飞艇1");
  ASSERT_NE(ship, nullptr);
  auto* probe = ship->GetComponent<Probe>();
  EXPECT_FLOAT_EQ(probe->speed, 4.0f);
  EXPECT_EQ(probe->label, "base") << "fields not overridden keep the template's value";
  Transform* board = ship->transform().Find("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(board->gameObject().GetComponent<Probe>()->speed, 7.0f);
  EXPECT_NE(ship->transform().Find("Extra"), nullptr);
  EXPECT_EQ(rt.scene().Find("Port/Other")->GetComponent<Probe>()->target.Get(), &board->gameObject());
}

TEST_F(ResourcesTest, ContentErrorsNameTheFileAndPositionAndLeaveNothing) {
  Write("Prefabs/Broken.json", "{ \"name\": \"B\",\n  \"children\": [ }");
  Write("Prefabs/Unknown.json", R"({ "name": "U", "children": [ { "name": "Kid", "components": [ { "type": "Nope" } ] } ] })");
  Write("Prefabs/BadField.json", R"({ "name": "F", "components": [ { "type": "Probe", "speed": "fast" } ] })");
  Write("Prefabs/BadRef.json", R"({ "name": "R", "components": [ { "type": "Probe", "target": "Missing" } ] })");
  // A template that names itself would expand without end, so the load has to stop at a depth
  // limit.
  Write("Prefabs/Loop.json", R"({ "template": "Loop" })");
  struct Case { const char* name; const char* mustSay; };
  const Case cases[] = {
      {"Broken", "Prefabs/Broken.json:2:"},
      {"Unknown", "Prefabs/Unknown.json: U/Kid: unknown component type \"Nope\""},
      {"BadField", "field \"speed\" should be a number"},
      {"BadRef", "no object at \"Missing\""},
      {"Loop", "nest too deep"},
      {"Absent", "missing template \"Absent\""},
      {"../Scenes/Port", "refused"},
      {"a/b", "refused"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the count below proves that one failure logs one error, besides
    // the text handed back through the pointer.
    errors.clear();
    std::string error;
    EXPECT_EQ(Resources::Get().Instantiate(c.name, nullptr, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.mustSay), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(errors.size(), 1u) << c.name;
  }
  // Runs one frame of zero length first, so that removal put off to the end of a frame is done
  // before objects are counted.
  rt.Step(0);
  EXPECT_EQ(rt.scene().objectCount(), 0u) << "failed loads leave nothing behind";
}

TEST_F(ResourcesTest, ReadTextStaysInsideTheAssetsFolder) {
  Write("Scenes/x.txt", "hello");
  EXPECT_EQ(Resources::Get().ReadText("Scenes/x.txt").value_or(""), "hello");
  std::string error;
  EXPECT_FALSE(Resources::Get().ReadText("../etc/passwd", &error));
  // Joining a folder with an absolute path yields the absolute path alone, so this case leaves the
  // root without any "..".
  EXPECT_FALSE(Resources::Get().ReadText("/etc/passwd", &error));
  EXPECT_FALSE(Resources::Get().ReadText("Scenes/none.txt", &error));
}
