/*
 * Builds separate root objects for game state, sound, advertising and ambience, then the splash
 * picture with its title. Developer mode adds a Starter to the advertising object and a black
 * loading view; the picture is built either way.
 */
#include "content/SplashScene.h"
#include "content/SceneParts.h"

#include "ads/IAdManager.h"
#include "audio/BGSound.h"
#include "audio/SoundController.h"
#include "content/CanvasLayout.h"
#include "content/DeveloperScene.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/Splash.h"
#include "screens/Starter.h"
#include "state/GameController.h"

namespace content {

namespace {

// Music and effects get a source each, so a click need not replace the track that is playing. Both
// are children of the controller's object, and only the music loops.
void AddSoundController(engine::SceneObject& object) {
    auto& music = object.AddChild("BGMusic").Add<engine::AudioSource>();
    music.loop = true;
    auto& effects = object.AddChild("SFX").Add<engine::AudioSource>();
    auto& sound = object.Add<SoundController>();
    sound.bgMusicAudioSource = &music;
    sound.sfxAudioSource = &effects;
    // Named so the window front end can make their samples.
    sound.bgMusicGamePlay = engine::AudioClip(kMissionTrack, 96.0);
    sound.bgMusicUI = engine::AudioClip(kMenuTrack, 64.0);
    sound.ButtonSound = engine::AudioClip(kClickSound, 0.12);
    // The menu track is merely set as the first clip; unlike the ambience below, this source is
    // not told to play on creation.
    music.clip = sound.bgMusicUI;
}

} // namespace

void BuildSplashScene(engine::SceneBuild& build) {
    build.Object("GameController").Add<GameController>();
    AddSoundController(build.Object("SoundController"));
    engine::SceneObject& facade = build.Object("AdManager");
    IAdManager::AddWithProviders(facade);
    if (DeveloperMode(engine::Engine::Current().Config())) {
        // Straight to the developer screen; on the facade's long-lived object, so its banner
        // request five seconds after start outlives the splash.
        facade.Add<Starter>().sceneName = kDeveloperScene;
        // Needed on the developer route only, so a normal start has no loading view in this scene.
        BlackLoadingView(build, 30);
    }

    engine::SceneObject& ambience = build.Object("BGSound");
    auto& source = ambience.Add<engine::AudioSource>();
    source.clip = engine::AudioClip(kAmbienceSound, 30.0);
    source.loop = true;
    source.SetVolume(0.2f);
    source.playOnCreate = true;
    ambience.Add<BGSound>();

    engine::SceneObject& splash = build.Object("Splash");
    auto& picture = splash.Add<engine::ImageWidget>();
    picture.sprite = "splash";
    picture.rect = FillParent();
    picture.color = theme::kBackdrop;
    splash.Add<Splash>();
    auto& title = splash.AddChild("Title").Add<engine::TextLabel>();
    title.text = "FPS Missions";
    title.fontSize = theme::kDisplaySize;
    title.rect = CanvasAt(640, 400, 800, 100);
}

} // namespace content
