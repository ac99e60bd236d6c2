#include "content/MenuScene.h"

#include "content/CanvasLayout.h"
#include "content/DeveloperScene.h"
#include "content/SceneParts.h"
#include "content/ServicesContent.h"
#include "content/Theme.h"
#include "content/UiStyle.h"
#include "content/WeaponCatalog.h"
#include "platform/engine/AnimationPlayer.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/FadingImage.h"
#include "screens/FadingText.h"
#include "screens/GameViewController.h"
#include "screens/LevelSelection.h"
#include "screens/Menu.h"
#include "screens/RateUsDialog.h"
#include "screens/ReviewMoment.h"
#include "screens/SettingsUI.h"
#include "screens/WeaponSelection.h"
#include "services/InAppReview.h"
#include "state/WeaponModel.h"

#include <string>

namespace content {

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kThumbWidth = 200; // a shop thumbnail

// A view's backdrop, fading with the controller's screen changes.
void Backdrop(engine::SceneObject& view) {
    engine::SceneObject& object = view.AddChild(view.Name() + "Backdrop");
    auto& image = object.Add<engine::ImageWidget>();
    image.rect = FillParent();
    image.color = kPanelFill;
    image.drawOrder = -1;
    auto& anim = object.Add<engine::AnimationPlayer>();
    anim.clips = {engine::AnimationClip::Fade("fadeInAnim", 0, 1, kFadeSeconds),
                  engine::AnimationClip::Fade("fadeOutAnim", 1, 0, kFadeSeconds)};
    object.Add<FadingImage>();
}

// A view's title, fading with it.
void Title(engine::SceneObject& view, std::string text) {
    engine::SceneObject& object = view.AddChild(view.Name() + "Title");
    auto& label = object.Add<engine::TextLabel>();
    // Clear of the banner that may stand at the top centre.
    label.rect = CanvasAt(640, 625, 900, 70);
    label.text = std::move(text);
    label.fontSize = theme::kTitleSize;
    label.color = kTextColour;
    auto& anim = object.Add<engine::AnimationPlayer>();
    anim.clips = {engine::AnimationClip::Fade("fadeInText", 0, 1, kFadeSeconds),
                  engine::AnimationClip::Fade("fadeOutText", 1, 0, kFadeSeconds)};
    object.Add<FadingText>();
}

// Makes a top-level view and sets whether it starts active. The views cover the same canvas, so
// just one of them is built as shown.
engine::SceneObject& ViewObject(engine::SceneBuild& build, const char* name, bool shown) {
    engine::SceneObject& view = build.Object(name);
    view.SetActive(shown);
    return view;
}

Menu& BuildMainMenu(engine::SceneBuild& build) {
    engine::SceneObject& view = ViewObject(build, "Menu", true);
    Backdrop(view);
    Title(view, "FPS Missions");
    auto& menu = view.Add<Menu>();
    const float h = kMinButtonSide;
    // 16 units between the buttons: apart at a glance, not one bar of four.
    Button(view, "Play", CanvasAt(640, 500, 360, 110), menu, "PlayBtn", "Play");
    Button(view, "Settings", CanvasAt(640, 377, 360, h), menu, "SettingButton", "Settings");
    Button(view, "RateUs", CanvasAt(640, 257, 360, h), menu, "RateUsBtn", "Rate us");
    Button(view, "MoreGames", CanvasAt(640, 137, 360, h), menu, "MoreGamesBtn", "More games");
    Button(view, "Privacy", CanvasAt(160, 60, 260, h), menu, "PrivacyPolicyBtn", "Privacy policy");
    Button(view, "Exit", CanvasAt(1160, 60, 180, h), menu, "ExitButton", "Exit");

    engine::SceneObject& panel = view.AddChild("SettingPanel");
    panel.SetActive(false);
    Panel(panel, CanvasAt(640, 360, 640, 460), true, 2);
    auto& settings = panel.Add<SettingsUI>();
    Label(panel, "SettingsTitle", "Settings", InParent(0.5f, 0.9f, 400, 50), theme::kHeadingSize);
    Label(panel, "SoundLabel", "Sound", InParent(0.3f, 0.72f, 200, 50));
    Label(panel, "MusicLabel", "Music", InParent(0.3f, 0.47f, 200, 50));
    // The "on" widget is pressed to turn the sound off, and the other way round.
    const struct {
        engine::Ref<engine::SceneObject> SettingsUI::*field;
        const char* name;
        const char* handler;
        float y;
        const char* caption;
        const char* asks;
    } switches[] = {{&SettingsUI::soundOnBtn, "SoundOn", "SOundOnOffBtn", 0.72f, "ON", "OFF"},
                    {&SettingsUI::soundOffBtn, "SoundOff", "SOundOnOffBtn", 0.72f, "OFF", "ON"},
                    {&SettingsUI::musicOnBtn, "MusicOn", "MusicOnOffBtn", 0.47f, "ON", "OFF"},
                    {&SettingsUI::musicOffBtn, "MusicOff", "MusicOnOffBtn", 0.47f, "OFF", "ON"}};
    for (const auto& s : switches)
        settings.*s.field = Button(panel, s.name, InParent(0.7f, s.y, 180, h), settings, s.handler,
                                   s.caption, std::string(s.asks))
                                .Object();
    // ON and OFF read apart at a glance, not by their captions only.
    for (engine::SceneObject* on : {settings.soundOnBtn.Get(), settings.musicOnBtn.Get()})
        Style(*on->Get<engine::ButtonWidget>(), theme::kOn);
    for (engine::SceneObject* off : {settings.soundOffBtn.Get(), settings.musicOffBtn.Get()})
        Style(*off->Get<engine::ButtonWidget>(), theme::kOff);
    settings.soundOffBtn->SetActive(false);
    settings.musicOffBtn->SetActive(false);
    Button(panel, "SettingsPrivacy", InParent(0.3f, 0.16f, 240, h), settings, "PrivacyPolicy",
           "Privacy policy");
    Button(panel, "SettingsBack", InParent(0.7f, 0.16f, 200, h), menu, "SettingBackButton", "Back");
    menu.SettingPanel = &panel;

    engine::SceneObject& exit = view.AddChild("ExitPanel");
    exit.SetActive(false);
    Panel(exit, CanvasAt(640, 360, 560, 260), true, 2);
    Label(exit, "ExitQuestion", "Do you want to exit?", InParent(0.5f, 0.72f, 500, 50));
    Button(exit, "ExitYesButton", InParent(0.3f, 0.25f, 180, h), menu, "ExitYes", "Yes");
    Button(exit, "ExitNoButton", InParent(0.7f, 0.25f, 180, h), menu, "ExitNo", "No");
    menu.exitPanel = &exit;

    auto& moment = view.Add<ReviewMoment>();
    moment.review = &AddInAppReview(view).Object();
    moment.panels = {panel, exit};

    // The rating prompt stands in a corner of the main menu, shown with it: part of the menu.
    engine::SceneObject& dialog = view.AddChild("RateUsDialog");
    Panel(dialog, CanvasAt(1080, 250, 340, 200), false, 0);
    auto& rateUs = dialog.Add<RateUsDialog>();
    Label(dialog, "RateUsQuestion", "Enjoying the game?", InParent(0.5f, 0.8f, 320, 40),
          theme::kSmallSize);
    Button(dialog, "RateUsButton", InParent(0.5f, 0.32f, 220, h), rateUs, "RateUs", "Rate us");
    return menu;
}

LevelSelection& BuildLevelSelection(engine::SceneBuild& build) {
    engine::SceneObject& view = ViewObject(build, "LevelSelection", false);
    Backdrop(view);
    Title(view, "Select mission");
    auto& levels = view.Add<LevelSelection>();
    engine::SceneObject& holder = view.AddChild("LevelHolder");
    // Five columns, four rows, mission 1 top left; each button is locked as laid out.
    for (int n = 1; n <= kMissionCount; ++n) {
        const float x = 320.0f + 160.0f * static_cast<float>((n - 1) % 5);
        const float y = 540.0f - 112.0f * static_cast<float>((n - 1) / 5);
        engine::SceneObject& object = holder.AddChild(std::to_string(n));
        auto& button = object.Add<engine::ButtonWidget>();
        button.rect = CanvasAt(x, y, 130, kMinButtonSide);
        button.color = kButtonFill;
        button.interactable = false;
        button.Bind(levels, "OnLevelClick");
        auto& label = object.AddChild("Label" + std::to_string(n)).Add<engine::TextLabel>();
        label.rect = FillParent();
        label.fontSize = theme::kHeadingSize;
        label.color = kButtonCaption;
        label.drawOrder = 1;
        auto& lock = object.AddChild("Lock" + std::to_string(n)).Add<engine::ImageWidget>();
        lock.sprite = "lock";
        lock.rect = InParent(0.8f, 0.75f, 32, 32);
        lock.drawOrder = 2;
        engine::SceneObject& marker = object.AddChild("Marker" + std::to_string(n));
        auto& markerImage = marker.Add<engine::ImageWidget>();
        markerImage.sprite = "marker";
        markerImage.rect = InParent(0.5f, 0.0f, 100, 10);
        markerImage.drawOrder = 2;
        marker.SetActive(false);
    }
    levels.levelHolder = &holder;
    Button(view, "LevelNext", CanvasAt(1100, 60, 220, kMinButtonSide), levels, "LoadNextLevel",
           "Next");
    Button(view, "LevelBack", CanvasAt(180, 60, 220, kMinButtonSide), levels, "BackBtn", "Back");
    return levels;
}

engine::ImageWidget& StatBar(engine::SceneObject& view, const std::string& name, float y) {
    Label(view, name + "Label", name, CanvasAt(820, y, 200, 40), theme::kSmallSize);
    auto& bar = view.AddChild(name + "Bar").Add<engine::ImageWidget>();
    bar.rect = CanvasAt(1060, y, 260, 24);
    bar.color = theme::kGauge;
    return bar;
}

WeaponSelection& BuildWeaponSelection(engine::SceneBuild& build) {
    engine::SceneObject& view = ViewObject(build, "WeaponSelection", false);
    Backdrop(view);
    Title(view, "Choose your weapon");
    auto& shop = view.Add<WeaponSelection>();
    shop.totalEarning = Label(view, "TotalEarning", "$0", CanvasAt(1120, 650, 240, 50));
    engine::SceneObject& tag = view.AddChild("PriceTag");
    Panel(tag, CanvasAt(420, 260, 240, 56), false, 0);
    shop.priceTag = &tag;
    shop.weaponPrice = Label(tag, "WeaponPrice", "$ 0", FillParent());
    // Buy and Select share a place: the shop shows one of them at a time.
    const engine::UiRect buyOrSelect = CanvasAt(1070, 170, 220, kMinButtonSide);
    shop.buyBtn = &Button(view, "Buy", buyOrSelect, shop, "BuyBtn", "Buy").Object();
    shop.selectBtn = &Button(view, "Select", buyOrSelect, shop, "SelectBtn", "Select").Object();
    // Top left, away from the row of thumbnails and the highlight around the chosen one.
    Button(view, "WeaponBack", CanvasAt(140, 650, 200, kMinButtonSide), shop, "BackBtn", "Back");
    shop.ammo = StatBar(view, "Ammo", 480);
    shop.accuracy = StatBar(view, "Accuracy", 420);
    shop.hitEffect = StatBar(view, "HitEffect", 360);

    for (std::size_t id = 0; id < kWeaponCatalog.size(); ++id) {
        const WeaponEntry& entry = kWeaponCatalog[id];
        const std::string n = std::to_string(id);
        engine::SceneObject& shown = view.AddChild("Weapon" + n);
        shown.SetActive(false);
        auto& picture = shown.Add<engine::ImageWidget>();
        picture.sprite = "weapon" + n;
        picture.rect = CanvasAt(420, 420, 420, 250);
        auto& model = shown.Add<WeaponModel>();
        model.price = entry.price;
        model.ammoValue = entry.ammoValue;
        model.accuracyValue = entry.accuracyValue;
        model.hitEffectValue = entry.hitEffectValue;
        Label(shown, "WeaponName" + n, std::string(entry.name), InParent(0.5f, 1.1f, 420, 40));
        shop.weapons.emplace_back(model);

        // Wide enough for the longest name; the highlight around the chosen one stays clear
        // of its neighbours.
        const float x = 140.0f + (kThumbWidth + theme::kGap + 8) * static_cast<float>(id);
        engine::ButtonWidget& thumb =
            Button(view, "Thumb" + n, CanvasAt(x, 170, kThumbWidth, kMinButtonSide), shop,
                   "CheckWeapon_LockUnlock", std::string(entry.name), static_cast<int>(id));
        // One size for the row, the one the longest name fits at.
        thumb.Object().Child(0).Get<engine::TextLabel>()->fontSize = theme::kSmallSize;
        engine::SceneObject& frame = view.AddChild("Frame" + n);
        frame.SetActive(false);
        auto& frameImage = frame.Add<engine::ImageWidget>();
        frameImage.sprite = "frame";
        frameImage.rect = CanvasAt(x, 170, kThumbWidth + 14, kMinButtonSide + 14);
        frameImage.drawOrder = -1;
        shop.frames.emplace_back(frame);
    }
    return shop;
}

} // namespace

void BuildMenuScene(engine::SceneBuild& build) {
    auto& controller = build.Object("GameViewController").Add<GameViewController>();
    Menu& menu = BuildMainMenu(build);
    LevelSelection& levels = BuildLevelSelection(build);
    WeaponSelection& shop = BuildWeaponSelection(build);
    controller.mainMenu = menu;
    controller.settings = *menu.SettingPanel->Get<SettingsUI>();
    controller.levelSelection = levels;
    controller.weaponSelection = shop;

    loading::LoadingScreen& loadingScreen = LoadingView(build, 10);

    if (DeveloperMode(engine::Engine::Current().Config()))
        Button(menu.Object(), "Developer", CanvasAt(140, 660, 200, kMinButtonSide), loadingScreen,
               "LoadScene", "Developer", std::string(kDeveloperScene));

    AddServices(build);
}

} // namespace content
