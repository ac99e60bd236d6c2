// What a mission tells the screens above it, as class-wide notifications: the screens' view
// controller subscribes and opens or closes the view each one calls for. The mission knows no
// screen, and a scene without a controller simply has nobody listening.
#pragma once

#include "platform/engine/Notification.h"

struct MissionNotifications {
    // The last enemy fell; the result follows.
    static inline engine::Notification missionComplete;
    // The player's hit points ran out; the revive offer opens.
    static inline engine::Notification playerDied;
    // The kit's pause input froze the mission, or let it run again.
    static inline engine::Notification paused;
    static inline engine::Notification resumed;

    // Asked before the pause opens: whether the screens already show a dialog over the mission
    // (the revive offer, the result). Set by the screens' controller; unset, none shows.
    static inline bool (*dialogShown)() = nullptr;
};
