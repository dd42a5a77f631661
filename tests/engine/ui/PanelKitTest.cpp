/*
 * Runs the panel kit on page templates written as JSON into a temporary folder. The fixture points
 * the resource root there; opening a page by name loads its template, whose TestPage component
 * logs its hook calls to a vector that the fixture owns. Closing a page takes it out of the kit at
 * once, while its object lives until the frame ends, so it matters where a test steps the runtime.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/res/Fields.h"
#include "engine/res/Resources.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Selectable.h"
#include "UITestSupport.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;

// Pages are created from templates, so a test can't hand them a log; they reach it through this
// pointer. The fixture sets it in its constructor and clears it in its destructor, before the
// vector is gone.
std::vector<std::string>* hookLog = nullptr;

// OnInit runs once for a page object and binds its children, while OnOpen runs for each OpenPanel
// call, even on a page that is already open.
class TestPage : public Panel {
 public:
  Button* Btn_Close = nullptr;
  Text* Text_Missing = nullptr;
  void Note(const std::string& what) {
    if (hookLog) hookLog->push_back(panelName() + "." + what);
  }
  void OnInit(PanelDataPtr) override {
    Note("OnInit");
    Btn_Close = Bind<Button>("Btn_Close");
    // The template has no such child: this exercises the bind that logs an error and gives null.
    Text_Missing = Bind<Text>("Text_Missing");
  }
  void OnOpen(PanelDataPtr) override {
    Note("OnOpen");
    if (Btn_Close) {
      // OnOpen can run several times on one page; without this, each run would add another close
      // listener.
      Btn_Close->onClick.RemoveAllListeners();
      Btn_Close->onClick.AddListener([this] { ClosePanel(); });
    }
  }
  void OnShow() override { Note("OnShow"); }
  void OnHide() override { Note("OnHide"); }
  void OnClose() override { Note("OnClose"); }
  void ClearUIComponents() override {
    Note("Clear");
    Btn_Close = nullptr;
  }
};

// Templates ask for this component with the type name TestPage. It takes no fields from the JSON.
Component* MakeTestPage(GameObject& go, const nlohmann::json&, FieldContext&) { return go.AddComponent<TestPage>(); }
SW_REGISTER_COMPONENT(TestPage, MakeTestPage);

const char* kStretch = R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";

// The extra text is pasted into the Button object right after its type, so it has to begin with a
// comma. The name serves as node name and label text and goes in unescaped. The label takes no
// raycasts, so a press on it lands on the button's image.
std::string ButtonNode(const std::string& name, float y, const std::string& extra = "", bool active = true) {
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [{"type": "RectTransform", "anchoredPosition": [0, )" + std::to_string(y) +
         R"(], "sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button")" + extra +
         R"(}], "children": [{"name": "Text", "components": [)" + kStretch +
         R"(, {"type": "Text", "text": ")" + name + R"(", "raycastTarget": false}]}]})";
}

class PanelKitTest : public UITest {
 protected:
  PanelKitTest() {
    GameObject::Destroy(canvas);  // the kit makes its own root
    // The process id and test name keep the folders of parallel runs apart.
    dir = fs::temp_directory_path() / ("sw_ui_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An ofstream does not create folders, so this has to come before the first Write.
    fs::create_directories(dir / "UI");
    Resources::Get().SetRoot(dir);
    // Mask is the first child, so Content and its buttons draw above it and can be hit. The
    // buttons are 100 high and 300 apart, so they don't overlap.
    Write("UIPage_Test", R"({"name": "UIPage_Test", "components": [{"type": "TestPage"}, )" + std::string(kStretch) +
                             R"(], "children": [
        {"name": "Mask", "components": [)" + kStretch + R"(, {"type": "Image", "color": "#00000080"}]},
        {"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [800, 800]}], "children": [)" +
                             ButtonNode("Btn_Close", -300) + "," + ButtonNode("Btn_Off", 0, "", false) + "," +
                             ButtonNode("Btn_Grey", 300, R"(, "interactable": false)") + R"(,
          {"name": "Text_Title", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "你好 <color=red>7</color>"}]}
        ]}]})");
    Write("UIPage_Cover", R"({"name": "UIPage_Cover", "components": [)" + std::string(kStretch) +
                              R"(], "children": [{"name": "Mask", "components": [)" + kStretch +
                              R"(, {"type": "Image"}]}]})");
    hookLog = &hooks;
  }
  ~PanelKitTest() override {
    hookLog = nullptr;
    fs::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / "UI" / (name + ".json")) << text; }

  PanelKit& kit = PanelKit::Get();
  fs::path dir;
  std::vector<std::string> hooks;
};

TEST_F(PanelKitTest, APageLivesThroughItsHooksAndIsReusedWhileOpen) {
  Panel* page = kit.OpenPanel("UIPage_Test", PanelLayer::PopUI);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(dynamic_cast<TestPage*>(page), nullptr);
  // Opening a visible page again logs another OnOpen but no second OnInit.
  EXPECT_EQ(kit.OpenPanel("UIPage_Test", PanelLayer::PopUI), page);
  EXPECT_TRUE(kit.HidePanel("UIPage_Test"));
  EXPECT_FALSE(page->gameObject().activeSelf());
  EXPECT_FALSE(kit.HidePanel("UIPage_Test")) << "hiding a hidden page does nothing";
  // Opening a hidden page logs OnShow before OnOpen; the very first open logs no OnShow.
  EXPECT_EQ(kit.OpenPanel("UIPage_Test", PanelLayer::PopUI), page);
  EXPECT_TRUE(page->gameObject().activeSelf());
  EXPECT_TRUE(kit.ClosePanel(page));
  EXPECT_FALSE(kit.ClosePanel(page)) << "a second close (during the closing animation) does nothing";
  EXPECT_EQ(kit.GetPanel("UIPage_Test"), nullptr);
  EXPECT_EQ(hooks, (std::vector<std::string>{"UIPage_Test.OnInit", "UIPage_Test.OnOpen", "UIPage_Test.OnOpen",
                                             "UIPage_Test.OnHide", "UIPage_Test.OnShow", "UIPage_Test.OnOpen",
                                             "UIPage_Test.OnClose", "UIPage_Test.Clear"}));
  // The closed page is still alive here, so a weak reference can be made from the raw pointer; the
  // step then empties it.
  WeakRef<Panel> gone(page);
  rt.Step(0.016);
  EXPECT_FALSE(gone) << "destroyed at the end of the frame";
  hooks.clear();
  EXPECT_NE(kit.OpenPanel("UIPage_Test", PanelLayer::PopUI), nullptr);
  EXPECT_EQ(hooks.front(), "UIPage_Test.OnInit") << "reopened after a close: a new page";
}

TEST_F(PanelKitTest, MissingTemplatesAndChildrenAreLoggedAndThePageStillOpens) {
  EXPECT_EQ(kit.OpenPanel("UIPage_Nope", PanelLayer::PopUI), nullptr);
  EXPECT_EQ(kit.OpenPanel("../UIPage_Test", PanelLayer::PopUI), nullptr);
  auto* page = dynamic_cast<TestPage*>(kit.OpenPanel("UIPage_Test", PanelLayer::PopUI));
  ASSERT_NE(page, nullptr);
  // Btn_Close lies inside Content, so Bind searches deeper than the page's direct children.
  EXPECT_NE(page->Btn_Close, nullptr);
  EXPECT_EQ(page->Text_Missing, nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"the template is missing: UI/UIPage_Nope",
                                              "the template is missing: UI/../UIPage_Test",
                                              "UIPage_Test: the child \"Text_Missing\" is missing"}));
}

TEST_F(PanelKitTest, HigherLayersDrawAndHitAboveLowerOnes) {
  kit.OpenPanel("UIPage_Test", PanelLayer::PopUI);
  kit.OpenPanel("UIPage_Cover", PanelLayer::Common);  // opened later, on a lower layer
  EXPECT_TRUE(kit.Click("UIPage_Test/Btn_Close").ok());
  rt.Step(0.016);
  kit.OpenPanel("UIPage_Test", PanelLayer::Common);
  // The cover is still open on Common, so this asks for an open page on a higher layer, and the
  // next click finds it on top.
  kit.OpenPanel("UIPage_Cover", PanelLayer::Const);
  ClickResult r = kit.Click("UIPage_Test/Btn_Close");
  EXPECT_EQ(r.outcome, ClickOutcome::Covered);
  EXPECT_EQ(r.by, "UIPage_Cover/Mask");
  EXPECT_NE(kit.GetPanel("UIPage_Test"), nullptr);
  std::vector<std::string> order;
  for (Transform* t : kit.Root().transform().children()) order.push_back(t->gameObject().name());
  // PopUI was used before Common, so the root's children follow the rank of the layers and not the
  // order of first use.
  EXPECT_EQ(order, (std::vector<std::string>{"Common", "PopUI", "Const"}));
}

TEST_F(PanelKitTest, ClickByPathSaysWhyAControlDidNotReact) {
  kit.OpenPanel("UIPage_Test", PanelLayer::PopUI);
  struct Case {
    const char* path;
    ClickOutcome outcome;
    const char* by;
  };
  // Paths may leave out levels: Btn_Off is found inside Content, and the result gives its full
  // path. For the label under Btn_Off it names the inactive ancestor. The case that clicks must
  // stay last, since it closes the page and later paths would give NoPage.
  const Case cases[] = {
      {"UIPage_Other/Btn_Close", ClickOutcome::NoPage, ""},
      {"UIPage_Test/Btn_Nothing", ClickOutcome::NoControl, ""},
      {"UIPage_Test/Btn_Off", ClickOutcome::Hidden, "UIPage_Test/Content/Btn_Off"},
      {"UIPage_Test/Btn_Off/Text", ClickOutcome::Hidden, "UIPage_Test/Content/Btn_Off"},
      {"UIPage_Test/Text_Title", ClickOutcome::NotClickable, ""},
      {"UIPage_Test/Btn_Grey", ClickOutcome::NotInteractable, ""},
      {"UIPage_Test/Content/Btn_Close/Text", ClickOutcome::Clicked, ""},
  };
  for (const Case& c : cases) {
    ClickResult r = kit.Click(c.path);
    EXPECT_EQ(r.outcome, c.outcome) << c.path << ": " << r.Describe();
    EXPECT_EQ(r.by, c.by) << c.path;
  }
  EXPECT_EQ(kit.GetPanel("UIPage_Test"), nullptr) << "the close button closed its page";
  EXPECT_EQ(kit.Click("UIPage_Test/Btn_Close").outcome, ClickOutcome::NoPage);
}

TEST_F(PanelKitTest, LabelsAndOpenPagesCanBeRead) {
  kit.OpenPanel("UIPage_Test", PanelLayer::PopUI);
  kit.OpenPanel("UIPage_Cover", 1);
  kit.HidePanel("UIPage_Cover");
  // The markup comes back as written, tags included.
  EXPECT_EQ(kit.TextAt("UIPage_Test/Text_Title"), "你好 <color=red>7</color>");
  EXPECT_EQ(kit.TextAt("UIPage_Test/Btn_Grey"), "Btn_Grey") << "a button's label below it";
  std::string why;
  EXPECT_EQ(kit.TextAt("UIPage_Test/Mask", &why), std::nullopt);
  EXPECT_EQ(why, "UIPage_Test/Mask holds no text");
  // Hidden pages stay in this list, marked as not active.
  auto pages = kit.OpenPanels();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].name, "UIPage_Test");
  EXPECT_EQ(pages[0].layer, 2);
  EXPECT_TRUE(pages[0].active);
  EXPECT_EQ(pages[1].name, "UIPage_Cover");
  EXPECT_FALSE(pages[1].active);
  // The cover is hidden by now, so the hit comes from the mask of UIPage_Test.
  EXPECT_TRUE(kit.IsPointerOverUI({10, 10})) << "the page's mask covers the screen";
  kit.CloseAllPanels();
  EXPECT_TRUE(kit.OpenPanels().empty());
  EXPECT_FALSE(kit.IsPointerOverUI({10, 10})) << "closed pages take no press, even before they are destroyed";
}

}  // namespace
}  // namespace uitest
