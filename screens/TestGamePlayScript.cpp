#include "screens/TestGamePlayScript.h"

#include "screens/SceneLoading.h"

void TestGamePlayScript::LoadSampleScene() {
    LoadBehindLoadingScreen(Host(), "SampleScene");
}

bool TestGamePlayScript::CallOperation(std::string_view name,
                                       const engine::OperationArgument& argument) {
    if (name == "LoadSampleScene") {
        LoadSampleScene();
        return true;
    }
    return Component::CallOperation(name, argument);
}
