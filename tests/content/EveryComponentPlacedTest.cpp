// Every component type of the game stands in some shipped scene that a player (or, for the
// developer's tools, a developer) can reach from the splash: a type that no scene carries is a
// behaviour nobody meets. The types come from the game's own headers, so a new one is checked
// the day it is written.
#include "ads/CenterTopBannerScript.h"
#include "ads/IAdManager.h"
#include "content/DeveloperScene.h"
#include "content/GameOverScene.h"
#include "content/GamePlayScene.h"
#include "content/MenuScene.h"
#include "content/SampleScene.h"
#include "content/Scenes.h"
#include "content/TwoModeScene.h"
#include "platform/engine/ButtonWidget.h"
#include "screens/Starter.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Names = std::set<std::string>;

// Types that no scene needs to carry, each with its reason.
const std::map<std::string, std::string> kNotPlaced = {
    {"PrimaryBannerPlacement", "the shared base of the three top banners, never placed alone"},
    {"View", "the shared base of the screens' views, never placed alone"},
};

// Scenes entered from the command line rather than from another scene.
const std::map<std::string, std::string> kEnteredFromCommandLine = {
    {content::kTwoModeScene, "--two-mode MODE MISSION WEAPON"},
};

// Scene loads written in code (the rest are button bindings and Starter's field, read from
// the built scenes).
const std::multimap<std::string, std::string> kLoadsInCode = {
    {"Splash", content::kMenuScene},
    {"WeaponSelection", content::kGamePlayScene},
    {"GameOver", content::kGamePlayScene},
    {"GameOver", content::kMenuScene},
    {"GamePause", content::kGamePlayScene},
    {"GamePause", content::kMenuScene},
    {"TestGamePlayScript", content::kSampleScene},
    {"TwoModeResult", content::kMenuScene},
    {"GameManager", content::kGameOverScene},
    {"GameManager", content::kMenuScene},
    {"GameManager", content::kTwoModeScene},
};

std::string TypeName(const engine::Component& component) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? name.get() : typeid(component).name();
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every concrete class of the game folders that derives, directly or through another game
// class, from the engine's component base.
Names GameComponentTypes() {
    struct Declared {
        std::string bases;
        bool isTemplate;
    };
    std::map<std::string, Declared> classes;
    const std::regex declaration(
        R"((template\s*<[^>]*>\s*)?class\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)");
    for (const char* folder : {"state", "mission", "screens", "audio", "ads", "services"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(FPS_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".h") continue;
            const std::string text = ReadFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end;
                 ++it)
                classes[(*it)[2]] = {(*it)[3], (*it)[1].matched};
        }
    }
    Names components;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, declared] : classes) {
            if (components.count(name)) continue;
            bool derives = declared.bases.find("engine::Component") != std::string::npos;
            for (const std::string& known : components)
                derives = derives ||
                          std::regex_search(declared.bases, std::regex("\\b" + known + "\\s*<"));
            for (const std::string& known : components)
                derives = derives || std::regex_search(declared.bases,
                                                       std::regex("public\\s+" + known + "\\b"));
            if (derives) grew = components.insert(name).second || grew;
        }
    }
    for (const auto& [name, declared] : classes)
        if (declared.isTemplate) components.erase(name);
    return components;
}

struct Visit {
    Names types;
    Names loads;
};

// The scene built as the game builds it (after the first scene's long-lived objects, as in
// play) and shown for two frames, with the developer's tools on.
Visit VisitScene(const std::string& scene) {
    testing_support::TestEngine t;
    content::RegisterScenes(t.Engine());
    if (scene != content::kFirstScene) {
        t->LoadScene(content::kFirstScene);
        t.Step(2);
    }
    t->Config().Set(content::kDeveloperSetting, "on");
    t->LoadScene(scene);
    t.Step(2);
    EXPECT_EQ(t->CurrentSceneName(), scene);

    std::vector<engine::Component*> components = t->FindAll<engine::Component>(true);
    // What the scene copies in play (a fallen soldier's body) stands in its templates.
    std::vector<const engine::SceneObject*> templates;
    for (std::size_t i = 0; i < t->TemplateCount(); ++i)
        templates.push_back(&t->TemplateAt(i));
    while (!templates.empty()) {
        const engine::SceneObject& object = *templates.back();
        templates.pop_back();
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            templates.push_back(&object.Child(i));
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
            components.push_back(&object.ComponentAt(i));
    }

    Visit visit;
    for (engine::Component* component : components) {
        const std::string type = TypeName(*component);
        visit.types.insert(type);
        if (auto* starter = dynamic_cast<Starter*>(component))
            visit.loads.insert(starter->sceneName);
        if (auto* button = dynamic_cast<engine::ButtonWidget*>(component)) {
            for (const auto& binding : button->onClick) {
                const auto* name = std::get_if<std::string>(&binding.argument);
                if (binding.handler == "LoadScene" && name) visit.loads.insert(*name);
            }
        }
        auto [first, last] = kLoadsInCode.equal_range(type);
        for (auto it = first; it != last; ++it)
            visit.loads.insert(it->second);
    }
    return visit;
}

TEST(EveryComponentPlaced, EachGameComponentStandsInAReachableScene) {
    const Names wanted = GameComponentTypes();
    // The reading of the headers itself: it must see the kinds of derivation the game uses.
    for (const char* sure : {"GameController", "FadingImgGP", "LeftTopBannerScript",
                             "RandomActivationRectangle", "AdsTesting", "Starter"})
        ASSERT_TRUE(wanted.count(sure)) << sure << " not read from the headers";
    EXPECT_FALSE(wanted.count("FadingWidget")) << "a template is no component by itself";

    std::vector<std::string> shipped;
    {
        testing_support::TestEngine registry; // one engine runs at a time
        content::RegisterScenes(registry.Engine());
        shipped = registry->SceneNames();
    }
    const auto isShipped = [&](const std::string& scene) {
        return std::find(shipped.begin(), shipped.end(), scene) != shipped.end();
    };

    std::map<std::string, Visit> visits;
    std::deque<std::string> open = {content::kFirstScene};
    for (const auto& [scene, reason] : kEnteredFromCommandLine)
        open.push_back(scene);
    while (!open.empty()) {
        const std::string scene = open.front();
        open.pop_front();
        if (visits.count(scene)) continue;
        ASSERT_TRUE(isShipped(scene)) << "a load of the unknown scene '" << scene << "'";
        visits[scene] = VisitScene(scene);
        for (const std::string& next : visits[scene].loads)
            open.push_back(next);
    }
    for (const std::string& scene : shipped)
        EXPECT_TRUE(visits.count(scene)) << "no road leads to the scene '" << scene << "'";

    for (const std::string& type : wanted) {
        if (kNotPlaced.count(type)) continue;
        std::string where;
        for (const auto& [scene, visit] : visits)
            if (visit.types.count(type)) where += scene + " ";
        EXPECT_FALSE(where.empty()) << type << " stands in no reachable scene";
    }
    for (const auto& [type, reason] : kNotPlaced)
        EXPECT_TRUE(wanted.count(type)) << type << " is excused but no longer exists";
}

TEST(EveryComponentPlaced, PlayersMeetNoDeveloperTool) {
    testing_support::TestEngine t;
    content::RegisterScenes(t.Engine());
    t->LoadScene(content::kFirstScene);
    t.Advance(2.5);
    ASSERT_EQ(t->CurrentSceneName(), content::kMenuScene);
    EXPECT_TRUE(t->FindAll<Starter>(true).empty());
    for (engine::ButtonWidget* button : t->FindAll<engine::ButtonWidget>(true)) {
        EXPECT_FALSE(button->HasHandler("LoadSampleScene")) << button->Object().Name();
        for (const auto& binding : button->onClick) {
            if (const auto* name = std::get_if<std::string>(&binding.argument)) {
                EXPECT_NE(*name, content::kDeveloperScene) << button->Object().Name();
            }
        }
    }
}

TEST(EveryComponentPlaced, TheDeveloperStartOpensTheDeveloperScreenAndAsksForTheBanner) {
    testing_support::TestEngine t;
    t->Config().Set(content::kDeveloperSetting, "on");
    content::RegisterScenes(t.Engine());
    t->LoadScene(content::kFirstScene);
    t.Advance(1.0);
    ASSERT_EQ(t->CurrentSceneName(), content::kDeveloperScene);
    const CenterTopBannerScript& centre = *IAdManager::Instance()->centerTopBannerScript;
    t.Advance(3.5);
    EXPECT_FALSE(centre.bannerViewCenterTop()) << "asked for before five seconds";
    t.Advance(1.0);
    EXPECT_TRUE(centre.bannerViewCenterTop());
    EXPECT_TRUE(engine::FindButton(t.Engine(), "ShowBannerLeft"));
    EXPECT_TRUE(engine::FindButton(t.Engine(), "LoadSampleScene"));
}

} // namespace
