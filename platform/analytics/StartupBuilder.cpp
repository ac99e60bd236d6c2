/*
 * Passes on the key and leaves the options unchanged, so one builder can start the service
 * repeatedly.
 */
#include "platform/analytics/StartupBuilder.h"

#include "platform/analytics/Service.h"

namespace analytics {

void StartupBuilder::BuildAndStart(std::string applicationKey) const {
    Service::Start(options_, std::move(applicationKey));
}

} // namespace analytics
