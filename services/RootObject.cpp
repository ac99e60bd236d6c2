/*
 * Binds the file's one list to the vector of entries.
 */
#include "services/RootObject.h"

void RootObject::ReadFields(net::JsonFields& fields) {
    fields.Field("MPlatform", MPlatform);
}
