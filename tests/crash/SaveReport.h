// One record that the crash test's child sends its parent through a pipe: the store's document
// as loaded at start-up, as it is about to be written at the end of a frame, and once the file
// holds it. Knows the store's document text only, nothing of the game.
#pragma once

#include <string>
#include <vector>

struct SaveReport {
    enum class Kind { Loaded, Writing, Written };

    Kind kind = Kind::Loaded;
    long long frame = 0; // the frame that writes, from 1; 0 for the store as loaded
    std::string scene;   // the scene running then; empty at start-up
    std::string document;

    std::string Encode() const;
    // Takes every whole record off the front of `bytes`, leaving a record cut short by a kill;
    // throws std::runtime_error on bytes that are no record at all.
    static std::vector<SaveReport> TakeWhole(std::string& bytes);
};
