/*
 * Feeds raw bytes to the game's loaders and parsers, one function per kind of input. Targets that
 * need the engine share one lazily created runtime whose resource root is a scratch folder, and
 * the template targets write their input there as a file so that it takes the normal loading path.
 * Parse results and error texts are dropped, because a rejected input is a normal outcome. Since
 * one process runs many inputs, each target clears or destroys what it made before it returns 0.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "data/ResearchSweetData.h"
#include "data/SweetBuildingData.h"
#include "data/SweetBuildingItemData.h"
#include "data/SweetStaffData.h"
#include "data/TableParser.h"
#include "data/TableRecords.h"
#include "data/TaskRecords.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BehaviorTreeLibrary.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "sdk/SDKBundleSettings.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// The view points into the caller's bytes without copying them. It is not null-terminated and is
// valid only as long as the input is.
std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A scratch folder for the run, removed at exit.
const fs::path& Scratch() {
  static const struct Folder {
    fs::path path;
    Folder() {
      // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
      // pointer to a literal.
      char tmpl[] = "/tmp/sw_fuzz_XXXXXX";
      path = ::mkdtemp(tmpl);
    }
    ~Folder() {
      // The error_code overload reports a failure without throwing, which matters in a destructor
      // that runs at exit.
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } folder;
  return folder.path;
}

// One engine runtime for the whole run (no log sink: what the loaders report is not looked at).
engine::Runtime& Engine() {
  // The runtime is never deleted, so no engine teardown runs among the static destructors at exit.
  // The static pointer keeps it reachable, so a leak checker does not count it.
  static engine::Runtime* runtime = [] {
    auto* rt = new engine::Runtime();
    fs::create_directories(Scratch() / "Prefabs");
    fs::create_directories(Scratch() / "UI");
    fs::create_directories(Scratch() / "BehaviorTrees");
    engine::Resources::Get().SetRoot(Scratch());
    return rt;
  }();
  return *runtime;
}

void WriteFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

template <typename T>
void ParseAs(std::string_view text) {
  std::vector<T> records;
  std::vector<std::string> problems;
  ParseTable(text, "JsonData/Fuzz.json", records, problems);
}

// Builds the template below an inactive holder: every component's fields are read, none
// wakes up (waking needs the whole game, which is not the loader's business).
int BuildTemplate(const char* folder, const std::uint8_t* data, std::size_t size) {
  engine::Runtime& rt = Engine();
  WriteFile(Scratch() / folder / "Fuzz.json", Text(data, size));
  // Every input is loaded under the same name, Fuzz, so a cached template from the previous run
  // would otherwise hide the new file.
  engine::Resources::Get().ClearCache();
  engine::GameObject* holder = engine::GameObject::Create("FuzzHolder");
  // The holder has to be inactive before the template is placed under it, or its components would
  // wake up.
  holder->SetActive(false);
  engine::Resources::Get().InstantiateFrom(folder, "Fuzz", &holder->transform());
  engine::GameObject::Destroy(holder);
  // A step of zero time gives the runtime a frame after Destroy without moving its clock.
  rt.Step(0);
  return 0;
}

}  // namespace

// The input does not say which table it is, so the same text goes through each record type in turn
// and one corpus serves them all.
int Tables(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Text(data, size);
  ParseAs<DailyRewardData>(text);
  ParseAs<OnlineRewardData>(text);
  ParseAs<ResearchSweetData>(text);
  ParseAs<SweetBuildingData>(text);
  ParseAs<SweetBuildingItemData>(text);
  ParseAs<SweetChangeData>(text);
  ParseAs<SweetOrderData>(text);
  ParseAs<SweetResearchUIData>(text);
  ParseAs<SweetStaffData>(text);
  ParseAs<SweetTaskData>(text);
  ParseAs<TaskData>(text);
  return 0;
}

int Templates(const std::uint8_t* data, std::size_t size) { return BuildTemplate("Prefabs", data, size); }

int Pages(const std::uint8_t* data, std::size_t size) { return BuildTemplate("UI", data, size); }

int BehaviorTrees(const std::uint8_t* data, std::size_t size) {
  engine::Runtime& rt = Engine();
  engine::GameObject* holder = engine::GameObject::Create("FuzzTree");
  holder->SetActive(false);
  auto* owner = holder->AddComponent<engine::BehaviorTree>();
  // The text is parsed straight from memory. The path is only a label, as no such file is written,
  // and the owner stays inactive, so the tree is built but not started.
  engine::bt::BehaviorTreeLibrary::Get().BuildFromText(Text(data, size), "BehaviorTrees/Fuzz.json", *owner);
  engine::GameObject::Destroy(holder);
  rt.Step(0);
  return 0;
}

int SdkSettings(const std::uint8_t* data, std::size_t size) {
  std::string error;
  SDKBundleSettings::Parse(Text(data, size), error);
  return 0;
}

int Scenarios(const std::uint8_t* data, std::size_t size) {
  std::vector<ScenarioLine> lines;
  std::string error;
  ParseScenario(std::string(Text(data, size)), lines, error);
  return 0;
}

// Any bytes as the save: the store must open (recovering as it does) or refuse, never crash.
int Store(const std::uint8_t* data, std::size_t size) {
  Engine();
  const fs::path dir = Scratch() / "save";
  std::error_code ec;
  // Leftovers of an earlier input are removed first, so the store sees nothing but this save.
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  WriteFile(dir / "save.db", Text(data, size));
  std::string error;
  // A refused save skips the block. An opened one must also take a write and a read, and the store
  // goes out of scope before its folder is deleted.
  if (auto store = engine::KeyValueStore::Open(dir, error)) {
    store->SetInt("fuzz", 1);
    (void)store->GetInt("fuzz");
  }
  fs::remove_all(dir, ec);
  return 0;
}

}  // namespace fuzz
