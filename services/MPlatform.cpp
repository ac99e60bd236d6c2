/*
 * Binds the two keys of a version entry to their fields.
 */
#include "services/MPlatform.h"

void MPlatform::ReadFields(net::JsonFields& fields) {
    fields.Field("platformname", platformname);
    fields.Field("version", version);
}
