/*
 * Builds the menu scene as three full-screen views, of which the main menu alone starts active,
 * and wires them to one controller. Each view has its own builder, which lays out the widgets,
 * binds the buttons to the view's component by handler name and returns that component. The
 * closing function calls the builders, then passes the results to the controller, so the
 * controller's references are empty until all three have run. A press travels from a button to the
 * named handler, with a bound argument where one handler serves several buttons. Widgets that a
 * component must change later are stored in its fields as they are made.
 */
#include "content/MenuScene.h"

#include "content/CanvasLayout.h"
#include "content/DeveloperScene.h"
#include "content/SceneParts.h"
#include "content/ServicesContent.h"
#include "content/Theme.h"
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

constexpr engine::Color kPanelColour = theme::kPanel;
constexpr engine::Color kButtonColour = theme::kAccent;
// Used by both the backdrop and the title, so a view's two fading parts take the same time.
constexpr float kFadeSeconds = 0.5f;

// Makes a button as a child object with its caption as a grandchild. The handler is found by its
// name, so a misspelt one is not caught by the compiler. The argument is for handlers shared
// between buttons and may be left out. The button is returned so that callers can recolour it or
// keep its object.
engine::ButtonWidget& Button(engine::SceneObject& parent, std::string name, engine::UiRect rect,
                             engine::Component& target, std::string handler, std::string caption,
                             engine::OperationArgument argument = {}) {
    engine::SceneObject& object = parent.AddChild(std::move(name));
    auto& button = object.Add<engine::ButtonWidget>();
    button.rect = rect;
    button.color = kButtonColour;
    button.Bind(target, std::move(handler), std::move(argument));
    // The name was moved into the child, so it is read back from the object; "Play" gives
    // "PlayText". Order 1 draws the caption over the button.
    auto& label = object.AddChild(object.Name() + "Text").Add<engine::TextLabel>();
    label.text = std::move(caption);
    label.rect = FillParent();
    label.drawOrder = 1;
    return button;
}

// Takes the rectangle before the text, the other way round from the Label calls that build the
// mission scenes.
engine::TextLabel& Label(engine::SceneObject& parent, std::string name, engine::UiRect rect,
                         std::string text, float size = 28) {
    auto& label = parent.AddChild(std::move(name)).Add<engine::TextLabel>();
    label.rect = rect;
    label.text = std::move(text);
    label.fontSize = size;
    return label;
}

// A view's backdrop, fading with the controller's screen changes.
void Backdrop(engine::SceneObject& view) {
    // The image gets its own child object so that the fade has a player of its own, apart from the
    // title's. Order -1 puts it under the widgets at 0 and above.
    engine::SceneObject& object = view.AddChild(view.Name() + "Backdrop");
    auto& image = object.Add<engine::ImageWidget>();
    image.rect = FillParent();
    image.color = kPanelColour;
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
    label.rect = CanvasAt(640, 650, 900, 70);
    label.text = std::move(text);
    label.fontSize = 48;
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

// Lays out the main menu with its two panels, the review trigger and the rating prompt. It also
// sets SettingPanel, which the scene builder reads afterwards to find the settings component.
Menu& BuildMainMenu(engine::SceneBuild& build) {
    engine::SceneObject& view = ViewObject(build, "Menu", true);
    Backdrop(view);
    Title(view, "FPS Missions");
    auto& menu = view.Add<Menu>();
    Button(view, "Play", CanvasAt(640, 420, 320, 80), menu, "PlayBtn", "Play");
    Button(view, "Settings", CanvasAt(640, 320, 320, 64), menu, "SettingButton", "Settings");
    Button(view, "RateUs", CanvasAt(640, 240, 320, 64), menu, "RateUsBtn", "Rate us");
    Button(view, "MoreGames", CanvasAt(640, 160, 320, 64), menu, "MoreGamesBtn", "More games");
    Button(view, "Privacy", CanvasAt(160, 50, 260, 48), menu, "PrivacyPolicyBtn", "Privacy policy");
    Button(view, "Exit", CanvasAt(1160, 50, 180, 48), menu, "ExitButton", "Exit");

    engine::SceneObject& panel = view.AddChild("SettingPanel");
    // The panel starts hidden and is drawn at 2, over the main menu's captions at 1.
    panel.SetActive(false);
    auto& panelImage = panel.Add<engine::ImageWidget>();
    panelImage.rect = CanvasAt(640, 360, 640, 460);
    panelImage.color = kPanelColour;
    panelImage.drawOrder = 2;
    auto& settings = panel.Add<SettingsUI>();
    Label(panel, "SettingsTitle", InParent(0.5f, 0.9f, 400, 50), "Settings", 36);
    Label(panel, "SoundLabel", InParent(0.3f, 0.7f, 200, 50), "Sound");
    Label(panel, "MusicLabel", InParent(0.3f, 0.5f, 200, 50), "Music");
    // The "on" widget is pressed to turn the sound off, and the other way round.
    settings.soundOnBtn = &Button(panel, "SoundOn", InParent(0.7f, 0.7f, 160, 56), settings,
                                  "SOundOnOffBtn", "ON", std::string("OFF"))
                               .Object();
    settings.soundOffBtn = &Button(panel, "SoundOff", InParent(0.7f, 0.7f, 160, 56), settings,
                                   "SOundOnOffBtn", "OFF", std::string("ON"))
                                .Object();
    settings.musicOnBtn = &Button(panel, "MusicOn", InParent(0.7f, 0.5f, 160, 56), settings,
                                  "MusicOnOffBtn", "ON", std::string("OFF"))
                               .Object();
    settings.musicOffBtn = &Button(panel, "MusicOff", InParent(0.7f, 0.5f, 160, 56), settings,
                                   "MusicOnOffBtn", "OFF", std::string("ON"))
                                .Object();
    // ON and OFF read apart at a glance, not by their captions only.
    for (engine::SceneObject* on : {settings.soundOnBtn.Get(), settings.musicOnBtn.Get()})
        on->Get<engine::ButtonWidget>()->color = theme::kOn;
    for (engine::SceneObject* off : {settings.soundOffBtn.Get(), settings.musicOffBtn.Get()})
        off->Get<engine::ButtonWidget>()->color = theme::kOff;
    // With the OFF widgets hidden, the panel starts out reading sound on and music on.
    settings.soundOffBtn->SetActive(false);
    settings.musicOffBtn->SetActive(false);
    Button(panel, "SettingsPrivacy", InParent(0.5f, 0.3f, 260, 50), settings, "PrivacyPolicy",
           "Privacy policy");
    // Back is bound to the menu and not to the settings, because the menu is what holds the panel.
    Button(panel, "SettingsBack", InParent(0.5f, 0.1f, 200, 56), menu, "SettingBackButton", "Back");
    menu.SettingPanel = &panel;

    engine::SceneObject& exit = view.AddChild("ExitPanel");
    exit.SetActive(false);
    auto& exitImage = exit.Add<engine::ImageWidget>();
    exitImage.rect = CanvasAt(640, 360, 560, 260);
    exitImage.color = kPanelColour;
    exitImage.drawOrder = 2;
    Label(exit, "ExitQuestion", InParent(0.5f, 0.72f, 500, 50), "Do you want to exit?");
    Button(exit, "ExitYesButton", InParent(0.3f, 0.25f, 180, 60), menu, "ExitYes", "Yes");
    Button(exit, "ExitNoButton", InParent(0.7f, 0.25f, 180, 60), menu, "ExitNo", "No");
    menu.exitPanel = &exit;

    auto& moment = view.Add<ReviewMoment>();
    moment.review = &AddInAppReview(view).Object();
    // Both panels are handed over here, so this must come after they are built.
    moment.panels = {panel, exit};

    // The rating prompt stands in a corner of the main menu, shown with it.
    engine::SceneObject& dialog = view.AddChild("RateUsDialog");
    auto& dialogImage = dialog.Add<engine::ImageWidget>();
    // Centred at 1080 and 340 wide, the prompt spans x 910 to 1250 and stays clear of the middle
    // column of buttons, which ends at 800.
    dialogImage.rect = CanvasAt(1080, 200, 340, 150);
    dialogImage.color = kPanelColour;
    auto& rateUs = dialog.Add<RateUsDialog>();
    Label(dialog, "RateUsQuestion", InParent(0.5f, 0.72f, 320, 40), "Enjoying the game?", 24);
    Button(dialog, "RateUsButton", InParent(0.5f, 0.28f, 200, 50), rateUs, "RateUs", "Rate us");
    return menu;
}

// Builds the mission grid, hidden at first. The buttons are collected under one holder object,
// through which the component reaches them.
LevelSelection& BuildLevelSelection(engine::SceneBuild& build) {
    engine::SceneObject& view = ViewObject(build, "LevelSelection", false);
    Backdrop(view);
    Title(view, "Select mission");
    auto& levels = view.Add<LevelSelection>();
    engine::SceneObject& holder = view.AddChild("LevelHolder");
    // Five columns, four rows, mission 1 top left; each button is locked as laid out.
    for (int n = 1; n <= kMissionCount; ++n) {
        // Column and row come from n - 1, so mission 7 has column 1 and row 1, giving x 480 and y
        // 430, and mission 20 lands at 960, 210. A fifth row would be centred at y 100 and its
        // first button would run into Back, so raising the mission count means a new layout.
        const float x = 320.0f + 160.0f * static_cast<float>((n - 1) % 5);
        const float y = 540.0f - 110.0f * static_cast<float>((n - 1) / 5);
        // The object's name is the bare mission number. The click handler is bound without an
        // argument, so the press itself carries no number; keep the names and their order as they
        // are.
        engine::SceneObject& object = holder.AddChild(std::to_string(n));
        auto& button = object.Add<engine::ButtonWidget>();
        button.rect = CanvasAt(x, y, 120, 90);
        button.color = kButtonColour;
        button.interactable = false;
        button.Bind(levels, "OnLevelClick");
        auto& label = object.AddChild("Label" + std::to_string(n)).Add<engine::TextLabel>();
        label.rect = FillParent();
        label.fontSize = 36;
        label.drawOrder = 1;
        // Lock and marker are separate children at order 2, over the number at 1, so either can be
        // switched without the other. The lock starts visible, to agree with the disabled button,
        // and the marker starts hidden.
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
    Button(view, "LevelNext", CanvasAt(1100, 60, 220, 70), levels, "LoadNextLevel", "Next");
    Button(view, "LevelBack", CanvasAt(180, 60, 220, 70), levels, "BackBtn", "Back");
    return levels;
}

// One row of the shop's figures: the name serves as both caption and object name prefix, so
// changing it alters the text on screen too. The label ends at x 920 and the bar starts at 930.
// The bar is returned for the shop to keep.
engine::ImageWidget& StatBar(engine::SceneObject& view, const std::string& name, float y) {
    Label(view, name + "Label", CanvasAt(820, y, 200, 40), name, 24);
    auto& bar = view.AddChild(name + "Bar").Add<engine::ImageWidget>();
    bar.rect = CanvasAt(1060, y, 260, 24);
    bar.color = {0.3f, 0.85f, 0.35f, 1.0f};
    return bar;
}

// Builds the shop, hidden at first: shared widgets such as price, buttons and bars once, then a
// picture, a thumb and a frame for each weapon in the catalog.
WeaponSelection& BuildWeaponSelection(engine::SceneBuild& build) {
    engine::SceneObject& view = ViewObject(build, "WeaponSelection", false);
    Backdrop(view);
    Title(view, "Choose your weapon");
    auto& shop = view.Add<WeaponSelection>();
    shop.totalEarning = Label(view, "TotalEarning", CanvasAt(1120, 650, 240, 50), "$0");
    engine::SceneObject& tag = view.AddChild("PriceTag");
    auto& tagImage = tag.Add<engine::ImageWidget>();
    tagImage.rect = CanvasAt(420, 250, 240, 56);
    tagImage.color = kPanelColour;
    shop.priceTag = &tag;
    // The price is a child of the tag, so hiding the tag hides the price with it.
    shop.weaponPrice = Label(tag, "WeaponPrice", FillParent(), "$ 0");
    // Buy and Select occupy the same rectangle, so the shop keeps both objects and should have one
    // of them active at a time.
    shop.buyBtn = &Button(view, "Buy", CanvasAt(900, 150, 220, 70), shop, "BuyBtn", "Buy").Object();
    shop.selectBtn =
        &Button(view, "Select", CanvasAt(900, 150, 220, 70), shop, "SelectBtn", "Select").Object();
    Button(view, "WeaponBack", CanvasAt(180, 60, 220, 70), shop, "BackBtn", "Back");
    shop.ammo = StatBar(view, "Ammo", 480);
    shop.accuracy = StatBar(view, "Accuracy", 420);
    shop.hitEffect = StatBar(view, "HitEffect", 360);

    // The catalog index is the weapon's id everywhere: in the weapons and frames lists, in the
    // thumb's argument and in the sprite name. Both lists grow once per pass, so entry 2 always
    // means weapons[2], frames[2] and "weapon2". Reordering the catalog moves the sprites' meaning
    // as well.
    for (std::size_t id = 0; id < kWeaponCatalog.size(); ++id) {
        const WeaponEntry& entry = kWeaponCatalog[id];
        const std::string n = std::to_string(id);
        engine::SceneObject& shown = view.AddChild("Weapon" + n);
        shown.SetActive(false);
        auto& picture = shown.Add<engine::ImageWidget>();
        picture.sprite = "weapon" + n;
        picture.rect = CanvasAt(420, 420, 420, 220);
        auto& model = shown.Add<WeaponModel>();
        model.price = entry.price;
        model.ammoValue = entry.ammoValue;
        model.accuracyValue = entry.accuracyValue;
        model.hitEffectValue = entry.hitEffectValue;
        Label(shown, "WeaponName" + n, InParent(0.5f, -0.12f, 420, 40), std::string(entry.name));
        shop.weapons.emplace_back(model);

        // Steps of 170 leave 20 between thumbs 150 wide: id 0 is centred at 260, id 1 at 430.
        const float x = 260.0f + 170.0f * static_cast<float>(id);
        // The id is passed as an int, while the other arguments bound in these views are strings;
        // the handler has to expect that type.
        Button(view, "Thumb" + n, CanvasAt(x, 150, 150, 80), shop, "CheckWeapon_LockUnlock",
               std::string(entry.name), static_cast<int>(id));
        engine::SceneObject& frame = view.AddChild("Frame" + n);
        frame.SetActive(false);
        auto& frameImage = frame.Add<engine::ImageWidget>();
        frameImage.sprite = "frame";
        // The frame is 14 larger than the thumb both ways and lies behind it, so a border of 7
        // shows around the thumb of the weapon whose frame is active.
        frameImage.rect = CanvasAt(x, 150, 164, 94);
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
    // Reaches the settings through the panel, which is set by then because BuildMainMenu has
    // already run.
    controller.settings = *menu.SettingPanel->Get<SettingsUI>();
    controller.levelSelection = levels;
    controller.weaponSelection = shop;

    // Made before the developer button, which binds straight to it and passes the scene's name as
    // the argument.
    loading::LoadingScreen& loadingScreen = LoadingView(build, 10);

    // Decided once, while the scene is being built; a setting changed later has no effect until
    // the scene is built again.
    if (DeveloperMode(engine::Engine::Current().Config()))
        Button(menu.Object(), "Developer", CanvasAt(1160, 110, 180, 48), loadingScreen, "LoadScene",
               "Developer", std::string(kDeveloperScene));

    AddServices(build);
}

} // namespace content
