// Presses are stamped with the frame they count in, so nothing has to clear them and a reader
// running at any point of the frame sees the same answer. Frames are counted by the engine's
// clock, which also counts frames with the time scale at 0: the pause key works then too.
#include "platform/kit/PlayerInput.h"

#include "platform/engine/Engine.h"

namespace kit {

void PlayerInput::Press(Button button) {
    pressFrame_[static_cast<std::size_t>(button)] = Host().Time().FrameCount() + 1;
}

bool PlayerInput::Pressed(Button button) const {
    const std::uint64_t frame = pressFrame_[static_cast<std::size_t>(button)];
    return frame != 0 && frame == Host().Time().FrameCount();
}

void PlayerInput::PressSlot(int slot) {
    slot_ = slot;
    slotFrame_ = Host().Time().FrameCount() + 1;
}

int PlayerInput::SlotPressed() const {
    return slotFrame_ != 0 && slotFrame_ == Host().Time().FrameCount() ? slot_ : kNoSlot;
}

void PlayerInput::AddLook(float right, float up) {
    look_.right += right;
    look_.up += up;
}

PlayerInput::Look PlayerInput::TakeLook() {
    const Look taken = look_;
    look_ = {};
    return taken;
}

void PlayerInput::Clear() {
    moveForward = 0;
    moveRight = 0;
    fireHeld = false;
    pressFrame_.fill(0);
    slotFrame_ = 0;
    slot_ = kNoSlot;
    look_ = {};
}

} // namespace kit
