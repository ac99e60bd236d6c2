// A review ticket: the store's leave to launch one review flow. Only the review service makes
// real ones; a default ticket is none, and launching with it fails.
#pragma once

#include <cstdint>

namespace review {

class ReviewTicket {
public:
    ReviewTicket() = default;
    bool IsEmpty() const { return id_ == 0; }

private:
    friend class ReviewService;
    explicit ReviewTicket(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

} // namespace review
