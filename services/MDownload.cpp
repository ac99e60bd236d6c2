#include "services/MDownload.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Utf8.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/JsonReader.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t kAndroidEntry = 0;
constexpr std::size_t kOtherEntry = 1;

// The shortest text that reads back as the same number ("1.2", "1").
std::string GeneralText(double number) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}

// A plain decimal number, read the same way on every device whatever its number format.
std::optional<double> DecimalNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

engine::Routine MDownload::DownloadFile() {
    net::HttpRequest request = net::HttpRequest::Get(url);
    co_await request.Operation();
    const net::HttpResponse& response = request.Response();
    if (response.networkError || response.httpError) {
        engine::LogWarning(engine::OneLogLine(response.errorText)); // may quote the server
        co_return;
    }
    // The body comes from outside: logged as one line of valid text whatever its bytes.
    engine::LogInfo(engine::OneLogLine(response.body));

    RootObject read;
    std::string error;
    if (!net::JsonReader::Read(response.body, read, error)) {
        engine::LogWarning("The version file could not be read: " + engine::OneLogLine(error));
        co_return;
    }
    rootObject = std::move(read);
    engine::LogInfo(std::to_string(rootObject.MPlatform.size()));
    for (const ::MPlatform& entry : rootObject.MPlatform)
        engine::LogInfo(GeneralText(entry.version));

    const engine::AppServices& app = Host().App();
    const std::optional<double> appVersion = DecimalNumber(app.VersionText());
    if (!appVersion) {
        engine::LogWarning("The application version \"" + app.VersionText() +
                           "\" is not a decimal number");
        co_return;
    }
    engine::LogInfo("Application Version is   =" + GeneralText(*appVersion));

    const std::size_t index = app.PlatformName() == "Android" ? kAndroidEntry : kOtherEntry;
    if (index >= rootObject.MPlatform.size()) {
        engine::LogWarning("The version file has no entry for this platform");
        co_return;
    }
    // Exact comparison on purpose: "1.20" and 1.2 are the same version, 1.2 and 1.21 are not.
    engine::LogInfo(*appVersion != rootObject.MPlatform[index].version ? "Show Ads"
                                                                       : "Don't Show Ad");
}
