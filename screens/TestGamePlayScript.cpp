/*
 * Offers one operation that loads the scene "SampleScene" through the shared loading helper.
 */
#include "screens/TestGamePlayScript.h"

#include "screens/SceneLoading.h"

void TestGamePlayScript::LoadSampleScene() {
    LoadBehindLoadingScreen(Host(), "SampleScene");
}

const engine::OperationTable TestGamePlayScript::kOperations{{
    engine::Operation<&TestGamePlayScript::LoadSampleScene>("LoadSampleScene"),
}};
