/*
 * Turns script text into commands and carries them out one by one against a running game. Parse
 * goes through the whole text before anything acts and gives either all its commands or one error.
 * Run passes each command to Execute, where an empty string means it held and other text is the
 * reason it failed; the private helpers follow the same convention. No state is carried from one
 * command to the next here: what a command changes lives in the engine, the loop or the ad
 * networks, and expect and dump capture it afresh. With a record set, Run logs an input before
 * acting on it and a failure after.
 */
#include "app/ScriptDriver.h"

#include "app/BackButton.h"
#include "app/ButtonPress.h"
#include "app/PlayerShot.h"
#include "app/SessionRecord.h"
#include "app/StateTree.h"
#include "app/WindowLoop.h"
#include "content/TwoModeScene.h"
#include "platform/ads/NetworkHost.h"
#include "platform/ads/PrimaryFullScreenAd.h"
#include "platform/ads/PrimaryRewardedVideo.h"
#include "platform/ads/SecondaryFullScreenAd.h"
#include "platform/ads/SecondaryRewardedVideo.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/EnemyHit.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/render/SyntheticInput.h"

#include <sstream>

namespace {
// The value of expect that asks for no such entry (a hidden button, a missing stored entry).
constexpr std::string_view kAbsent = "absent";
} // namespace

ScriptDriver::Parsed ScriptDriver::Parse(std::string_view text) {
    Parsed parsed;
    int number = 0;
    bool started = false; // a command other than a start line has come
    bool seeded = false;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        // The number rises for each line read, also for one that yields no command, so a reported
        // number matches the line in the script's text.
        ParsedScriptLine result = ParseScriptLine(line, ++number);
        if (result.command && result.command->IsStartLine()) {
            const bool seed = result.command->verb == ScriptCommand::Verb::Seed;
            if (started)
                result.error = "start lines (seed, config, store) come before every other command";
            else if (seed && seeded)
                result.error = "seed: a script has one seed";
            // Set after the check above, so the first seed passes and a second one is refused.
            seeded = seeded || seed;
        } else if (result.command) {
            started = true;
        }
        // Parse errors from the line itself and the order errors set above leave by this one path.
        if (!result.error.empty()) {
            parsed.error = "line " + std::to_string(number) + ": " + result.error;
            // The commands read so far are dropped, so a caller never holds half a script beside
            // an error.
            parsed.commands.clear();
            return parsed;
        }
        if (result.command) parsed.commands.push_back(*result.command);
    }
    return parsed;
}

// The driver keeps references to all four and owns none of them, so they must outlive it. The
// record is optional and is set apart, by RecordInto.
ScriptDriver::ScriptDriver(engine::Engine& engine, HeadlessLoop& loop, const LogTail& log,
                           std::ostream& out)
    : engine_(engine), loop_(loop), log_(log), out_(out) {}

// Stops at the first failure, leaving the game as the commands before it made it. The report goes
// to the output and, when there is a record, into it as well.
int ScriptDriver::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        // Checked before each command, so a quit with commands still to come is a failure, while a
        // quit during the last command still ends with 0.
        if (loop_.QuitRequested()) {
            const std::string report =
                "script: the game quit before line " + std::to_string(command.line);
            out_ << report << "\n";
            if (record_) record_->Failed(report);
            return 1;
        }
        using Verb = ScriptCommand::Verb;
        // Frames are written as the loop steps them, the start is the record's own.
        const bool frames = command.verb == Verb::Wait || command.verb == Verb::Frame;
        // A window records its own screen and what its event queue brings.
        const bool byWindow =
            loop_.Window() && (command.verb == Verb::Screen || command.verb == Verb::Focus ||
                               command.verb == Verb::App);
        // Written before Execute, so a command that fails is already in the record when its
        // failure is noted below it. Frames, start lines and a window's own events are left out
        // here because they are recorded elsewhere; writing them here too would make a replay take
        // them twice.
        if (record_ && !frames && !command.IsStartLine() && !byWindow)
            record_->Input(command.source);
        const std::string failure = Execute(command);
        if (!failure.empty()) {
            const std::string report =
                "script: line " + std::to_string(command.line) + ": " + failure;
            out_ << report << "\n";
            if (record_) record_->Failed(report);
            return 1;
        }
    }
    return 0;
}

// Carries out one command. Each case returns by itself, and lookups that find nothing come back as
// text rather than an exception, so Run can add the line number to the message.
std::string ScriptDriver::Execute(const ScriptCommand& c) {
    using Verb = ScriptCommand::Verb;
    // Turns the outcome of a press into this driver's convention: empty when pressed, else what
    // was found instead.
    auto pressed = [](const ButtonPress& press) { return press.pressed ? "" : press.found; };
    switch (c.verb) {
    case Verb::Wait:
        loop_.Run(c.number);
        return {};
    case Verb::Frame:
        // The quit is tested before each length, so once a frame ends the game the remaining
        // lengths are skipped. Run then reports the quit at the next command, if there is one.
        for (const double seconds : c.frames)
            if (!loop_.QuitRequested()) loop_.Frame(seconds);
        return {};
    case Verb::Press:
        return pressed(PressButton(engine_, Screen(), Canvas(), c.text));
    case Verb::Tap: {
        const engine::Vector2 at{static_cast<float>(c.number), static_cast<float>(c.y)};
        // The bounds take in zero and leave out the far edge: on a canvas 1280 wide, x 1279 is on
        // it and 1280 is off.
        const engine::Vector2 canvas = Canvas();
        if (at.x < 0 || at.y < 0 || at.x >= canvas.x || at.y >= canvas.y)
            return "tap: the point is off the canvas";
        LaidOut().Tap(engine_, at);
        return {};
    }
    case Verb::Level: {
        // All level buttons share one handler, so the button is told apart by its object's name:
        // level 3 presses the one whose object is named "3".
        const std::string name = std::to_string(c.count);
        const ButtonPress press =
            PressButton(engine_, Screen(), Canvas(), "OnLevelClick",
                        [&](const auto& b, auto&) { return b.Object().Name() == name; });
        return press.pressed ? "" : "level " + name + ": " + press.found;
    }
    case Verb::Thumb: {
        const ButtonPress press = PressButton(
            engine_, Screen(), Canvas(), "CheckWeapon_LockUnlock", [&](auto&, const auto& binding) {
                // The bound argument can hold other types. get_if gives null for those, so such a
                // binding is passed over instead of throwing.
                const int* id = std::get_if<int>(&binding.argument);
                return id && *id == c.count;
            });
        return press.pressed ? "" : "thumb " + std::to_string(c.count) + ": " + press.found;
    }
    case Verb::Switch: {
        // The shown widget of a switch carries the text that its press asks for.
        const std::string wanted = c.on ? "ON" : "OFF";
        const ButtonPress press = PressButton(
            engine_, Screen(), Canvas(), c.text == "sfx" ? "SOundOnOffBtn" : "MusicOnOffBtn",
            [&](auto&, const auto& binding) {
                // A switch that already stands as asked shows the widget for the opposite text, so
                // nothing matches and the command fails. Asking for "on" looks for a binding whose
                // argument is "ON".
                const auto* text = std::get_if<std::string>(&binding.argument);
                return text && *text == wanted;
            });
        return press.pressed ? ""
                             : "switch " + c.text + " " + (c.on ? "on" : "off") + ": " +
                                   press.found + " asking for " + wanted +
                                   " (is the settings panel shown, the switch not already so?)";
    }
    case Verb::Kill:
        return Kill(c.count);
    case Verb::Damage:
    case Verb::Hunger: {
        kit::Player* player = engine_.FindFirst<kit::Player>();
        if (!player) return "no active player in scene " + engine_.CurrentSceneName();
        if (c.verb == Verb::Damage) {
            // A shielded player makes the command fail, so a script cannot take a blow that did
            // not land for one that did.
            if (player->shielded) return "damage: the player is shielded (shield off first)";
            player->Damage(static_cast<float>(c.number));
        } else {
            // Hunger is switched on first and stays on afterwards. The amount is added to the
            // present value: 20 and then a hunger of 15 gives 35.
            player->hungerEnabled = true;
            player->hunger += static_cast<float>(c.number);
        }
        return {};
    }
    case Verb::Shield: {
        kit::Player* player = engine_.FindFirst<kit::Player>();
        if (!player) return "no active player in scene " + engine_.CurrentSceneName();
        player->shielded = c.on;
        return {};
    }
    case Verb::Pause: {
        kit::PlayerInput* input = engine_.FindFirst<kit::PlayerInput>();
        if (!input) return "no player input in scene " + engine_.CurrentSceneName();
        // Pause goes in as a press of the player's button, so the game handles it as it handles
        // its other button presses.
        input->Press(kit::PlayerInput::Button::Pause);
        return {};
    }
    case Verb::Ad:
        return Ad(c);
    case Verb::Net:
        engine_.App().SetNetworkReachable(c.on);
        return {};
    case Verb::Expect: {
        // The state is captured anew for each expect, so it shows what the commands before it have
        // done.
        const nlohmann::json state = CaptureState(engine_, log_);
        const std::optional<nlohmann::json> found = StateAt(state, c.text);
        if (!found) {
            // A missing entry satisfies "absent" and fails any other expectation.
            if (c.argument == kAbsent) return {};
            return "expected " + c.text + " = " + c.argument + ", found no such entry";
        }
        // An entry that exists fails "absent" whatever its value, so that word cannot be used to
        // match a value.
        if (c.argument == kAbsent) return "expected no " + c.text + ", found " + ScriptText(*found);
        if (!ScriptValueMatches(*found, c.argument))
            return "expected " + c.text + " = " + c.argument + ", found " + ScriptText(*found);
        return {};
    }
    case Verb::Dump:
        out_ << CaptureState(engine_, log_).dump(2) << "\n";
        return {};
    case Verb::Hit:
        return Hit(c);
    case Verb::Focus:
        return AppEvent(c.on ? render::AppEvent::FocusGained : render::AppEvent::FocusLost);
    case Verb::App:
        // Any text other than "hidden" and "shown" is taken as low memory; nothing here rejects an
        // unknown word.
        return AppEvent(c.text == "hidden"  ? render::AppEvent::Hidden
                        : c.text == "shown" ? render::AppEvent::Shown
                                            : render::AppEvent::LowMemory);
    case Verb::Move:
    case Verb::Look:
    case Verb::Fire:
    case Verb::Jump:
    case Verb::Reload:
    case Verb::Slot:
        return Controls(c);
    case Verb::Back:
        return Back();
    case Verb::Screen:
        loop_.ShowOnScreen(static_cast<int>(c.number), static_cast<int>(c.y));
        return {};
    case Verb::TwoMode:
        if (!content::StartTwoMode(engine_, c.count, static_cast<int>(c.number),
                                   static_cast<int>(c.y)))
            return "two-mode: the two-mode scene did not start";
        return {};
    // Parse leaves the start lines in the list, so Run still comes to them. They count as held and
    // do nothing at this point.
    case Verb::Seed:
    case Verb::Config:
    case Verb::Store:
        return {}; // taken before the game started
    }
    // Reached when the verb has no case above, so a verb added without one fails the script
    // instead of passing unnoticed.
    return "unknown command";
}

// Rebuilds the hit targets at each call, because earlier commands may have moved, shown or hidden
// widgets since the last layout. In a window the safe area takes part too, so a point reaches what
// it would reach for a user there. The result is the shared screen, not a copy, and the next build
// changes it.
render::HitTest& ScriptDriver::LaidOut() {
    render::HitTest& screen = Screen();
    if (WindowLoop* window = loop_.Window())
        screen.Build(engine_, Canvas(), window->FrontEnd().SafeArea());
    else
        screen.Build(engine_, Canvas());
    return screen;
}

// As the window's controls hand them to the player input.
std::string ScriptDriver::Controls(const ScriptCommand& c) {
    using Verb = ScriptCommand::Verb;
    kit::PlayerInput* input = engine_.FindFirst<kit::PlayerInput>();
    if (!input) return "no player input in scene " + engine_.CurrentSceneName();
    switch (c.verb) {
    case Verb::Move:
        // Both axes are assigned together, so a new move replaces the last one, and zeros stop it.
        input->moveForward = static_cast<float>(c.number);
        input->moveRight = static_cast<float>(c.y);
        break;
    case Verb::Look:
        input->AddLook(static_cast<float>(c.number), static_cast<float>(c.y));
        break;
    case Verb::Fire:
        // Sets a held state, not a single press: the trigger stays down over the following frames
        // until a fire command releases it or other code changes the field.
        input->fireHeld = c.on;
        break;
    case Verb::Jump:
        input->Press(kit::PlayerInput::Button::Jump);
        break;
    case Verb::Reload:
        input->Press(kit::PlayerInput::Button::Reload);
        break;
    // Execute sends six verbs here and five have cases, so what is left is the slot. A new verb
    // routed here without its own case would be taken as a slot too.
    default:
        input->PressSlot(c.count);
        break;
    }
    return {};
}

// Lays the screen out first so that the back press works on current widgets. It reports no
// failure, whatever the press led to.
std::string ScriptDriver::Back() {
    BackButton::Press(engine_, LaidOut());
    return {};
}

// Shoots the first living enemies in the order the engine lists them. The list is complete before
// the first shot, so deaths along the way do not change who is picked.
std::string ScriptDriver::Kill(int count) {
    std::vector<kit::EnemyDamage*> alive;
    for (kit::EnemyDamage* enemy : engine_.FindAll<kit::EnemyDamage>())
        if (!enemy->IsDead()) alive.push_back(enemy);
    if (alive.empty()) return "kill: no enemy alive";
    // Tested before any shot, so asking for too many kills nobody instead of some.
    if (count > static_cast<int>(alive.size()))
        return "kill " + std::to_string(count) + ": only " + std::to_string(alive.size()) +
               " enemies alive";
    // A negative count means all. With three alive, -1 gives 3 shots, 2 gives 2, and 5 has already
    // been refused above.
    const std::size_t n = count < 0 ? alive.size() : static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < n; ++i)
        KillingShot(engine_, *alive[i]);
    return {};
}

// The count picks one target here and is not a number of hits. It starts at 1 and runs over the
// living alone: if the first of three enemies is dead, hit 1 strikes the second. It must be at
// least 1, since the index below is the count less one.
std::string ScriptDriver::Hit(const ScriptCommand& c) {
    std::vector<kit::EnemyDamage*> alive;
    for (kit::EnemyDamage* enemy : engine_.FindAll<kit::EnemyDamage>())
        if (!enemy->IsDead()) alive.push_back(enemy);
    if (c.count > static_cast<int>(alive.size()))
        return "hit " + std::to_string(c.count) + ": only " + std::to_string(alive.size()) +
               " enemies alive";
    HitFromPlayer(engine_, *alive[static_cast<std::size_t>(c.count - 1)],
                  {static_cast<float>(c.number), c.melee, c.behind});
    return {};
}

// The app's life as the window's changes, by the window's own road where there is one: its event
// queue, then the app's lifecycle at the next frame (which records it). Headless, straight to the
// loop's lifecycle.
std::string ScriptDriver::AppEvent(render::AppEvent event) {
    if (WindowLoop* window = loop_.Window()) {
        // These calls put events in the window's queue, so their effect on the game comes with a
        // later frame. A script should step a frame before it expects the result.
        render::SyntheticInput input(window->FrontEnd().GetWindow());
        switch (event) {
        case render::AppEvent::FocusGained:
            input.FocusGained();
            break;
        case render::AppEvent::FocusLost:
            input.FocusLost();
            break;
        case render::AppEvent::Hidden:
            input.Minimise();
            break;
        case render::AppEvent::Shown:
            input.Restore();
            break;
        default:
            input.LowMemory();
            break;
        }
        return {};
    }
    loop_.Lifecycle().Take(event, engine_, nullptr);
    return {};
}

// Settles the banners that are loading at this moment. Unlike load-ok and load-fail, it leaves the
// outcome of later loads as it was.
std::string ScriptDriver::Banner(const ScriptCommand& c) {
    const bool ok = c.event == "banner-ok";
    adnet::NetworkHost& host = adnet::NetworkHost::Current();
    int reached = 0;
    // One body serves both networks. The failure report is passed in because its method has a
    // different name in each.
    auto act = [&](const auto& banner, auto fail) {
        // A banner that has already loaded or failed is neither reported again nor counted, so a
        // command that finds none loading fails below.
        if (banner.State() != adnet::LoadState::Loading) return;
        if (ok) {
            banner.ReportLoaded();
        } else {
            fail(banner);
        }
        ++reached;
    };
    if (c.text == "primary") {
        for (const auto& banner : host.Primary().Banners())
            act(banner, [](const auto& b) { b.ReportFailedToLoad("script"); });
    } else if (c.text == "secondary") {
        for (const auto& banner : host.Secondary().Banners())
            act(banner, [](const auto& b) { b.ReportFailedWithError("script"); });
    } else {
        return "ad video " + c.event + ": the video network has no banners";
    }
    if (reached == 0)
        return "ad " + c.text + " " + c.event + ": no banner of that network is loading";
    return {};
}

// Plays the ad network's part: sets how loads turn out, then sends the event to every ad whose
// state fits it. The count of ads reached decides whether the command held.
std::string ScriptDriver::Ad(const ScriptCommand& c) {
    if (c.event.rfind("banner-", 0) == 0) return Banner(c);
    adnet::NetworkHost& host = adnet::NetworkHost::Current();
    const std::string& event = c.event;
    // A failed load sticks until load-ok: the network fails every load till then.
    adnet::NetworkSimulation& simulation = c.text == "primary"     ? host.Primary().Simulation()
                                           : c.text == "secondary" ? host.Secondary().Simulation()
                                                                   : host.Video().Simulation();
    // Set before any report goes out, so a load that the game starts in answer to a report already
    // gets the new outcome.
    if (event == "load-fail") simulation.FailLoads("script");
    if (event == "load-ok") simulation.FailLoads(std::nullopt);
    // A load event has had its effect on later loads already, so it counts as reached even when
    // nothing is loading. The other events start at 0 and need an ad that is showing.
    int reached = event == "load-fail" || event == "load-ok" ? 1 : 0;
    if (c.text == "primary") {
        adnet::PrimaryNetwork& net = host.Primary();
        // A local list, so the loop is not disturbed if a report makes the game create or drop
        // ads.
        std::vector<adnet::PrimaryFullScreenAd> ads = net.FullScreenAds();
        adnet::PrimaryRewardedVideo video = net.SharedRewardedVideo();
        for (const auto& ad : ads) {
            if (event == "load-ok" && ad.State() == adnet::LoadState::Loading)
                ad.ReportLoaded();
            else if (event == "load-fail" && ad.State() == adnet::LoadState::Loading)
                ad.ReportFailedToLoad("script");
            else if (event == "impression" && ad.IsShowing())
                ad.ReportOpening();
            else if (event == "close" && ad.IsShowing())
                ad.ReportClosed();
            else
                continue;
            ++reached;
        }
        // The reward's amount and type come from the network's simulated policy, not from the
        // script.
        const adnet::NetworkPolicy& policy = net.Simulation().Policy();
        if (event == "load-ok" && video.State() == adnet::LoadState::Loading) {
            video.ReportLoaded();
            ++reached;
        } else if (event == "load-fail" && video.State() == adnet::LoadState::Loading) {
            video.ReportFailedToLoad("script");
            ++reached;
        } else if (video.IsShowing()) {
            // An event with no report here, such as finish, is left out of the count below and so
            // ends in the failure at the bottom.
            if (event == "impression")
                video.ReportOpening();
            else if (event == "reward")
                video.ReportRewarded(policy.rewardAmount, policy.rewardType);
            else if (event == "close")
                video.ReportClosed();
            if (event == "impression" || event == "reward" || event == "close") ++reached;
        }
    } else if (c.text == "secondary") {
        adnet::SecondaryNetwork& net = host.Secondary();
        // Shared by full-screen ads and rewarded videos. The flag keeps a reward from counting for
        // a full-screen ad that happens to be showing.
        auto act = [&](const auto& ad, bool rewarded) {
            if (event == "load-ok" && ad.State() == adnet::LoadState::Loading)
                ad.ReportLoaded();
            else if (event == "load-fail" && ad.State() == adnet::LoadState::Loading)
                ad.ReportFailedWithError("script");
            else if (event == "impression" && ad.IsShowing())
                ad.ReportImpression();
            else if (event == "close" && ad.IsShowing())
                ad.ReportClosed();
            else if (event == "reward" && rewarded && ad.IsShowing()) {
                // The body is compiled for both ad types, and the flag is known at run time alone.
                // Without this compile-time test, a type lacking the method would not build.
                if constexpr (requires { ad.ReportServerValidated(); }) ad.ReportServerValidated();
            } else
                return;
            ++reached;
        };
        for (const auto& ad : net.FullScreenAds())
            act(ad, false);
        for (const auto& ad : net.RewardedVideos())
            act(ad, true);
    } else {
        adnet::VideoNetwork& net = host.Video();
        // This network shows by placement, so impression and finish go to the one showing. With
        // none showing they reach nothing and fail below.
        const std::optional<std::string> showing = net.ShowingPlacement();
        if (event == "load-ok") {
            // Every placement that is not ready is made ready, with no test that a load was asked
            // for.
            for (const std::string& placement : net.PlacementIds())
                if (!net.IsReady(placement)) {
                    net.ReportReady(placement);
                    ++reached;
                }
        } else if (event == "load-fail") {
            // The error is reported once for the network as a whole, not for each placement.
            net.ReportError("script");
        } else if (showing && event == "impression") {
            net.ReportStart(*showing);
            ++reached;
        } else if (showing && event == "finish") {
            using Result = adnet::VideoNetwork::ShowResult;
            // Anything other than "finished" or "skipped" counts as a failed show, a missing
            // result included.
            const Result result = c.argument == "finished"  ? Result::Finished
                                  : c.argument == "skipped" ? Result::Skipped
                                                            : Result::Failed;
            net.ReportFinish(*showing, result);
            ++reached;
        } else if (event == "reward" || event == "close") {
            return "ad video " + event + ": the video network ends a show with finish RESULT";
        }
    }
    if (reached == 0)
        return "ad " + c.text + " " + event + ": no ad of that network is " +
               (event.rfind("load", 0) == 0 ? "loading" : "showing");
    return {};
}
