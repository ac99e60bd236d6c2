/*
 * Posts an operation's completion to the running engine's queue; the posted task keeps the shared
 * state alive.
 */
#include "platform/review/ReviewOperation.h"

#include "platform/engine/Engine.h"

namespace review {

void ReviewOperation::CompleteLater(ErrorCode error, ReviewTicket ticket) const {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    if (!running) return;
    running->Queue().Post([state = state_, error, ticket] {
        if (state->operation.IsDone()) return;
        // Written before Complete, so a resumed waiter reads the final values.
        state->error = error;
        state->ticket = ticket;
        state->operation.Complete();
    });
}

} // namespace review
