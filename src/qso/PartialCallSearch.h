// The partial call search: calls that hold the typed characters somewhere inside (those that
// begin with them are the worked list's own), from the worked index and, as chosen, from the
// master, locator and manager lists; and the worker that runs it beside the typing, one
// request at a time, dropping a request as soon as a newer one comes.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "qso/WorkedList.h"

namespace orvane {

class ReferenceLists;
class WorkedIndex;

struct PartialSearchRequest {
    std::string call;     // as typed, up to 11 characters count
    std::string locator;  // a locator part, up to 6 characters
    int band = -1;
    int rstClass = -1;
    std::uint8_t searchBits = 0;  // worksearch bits
    bool operator==(const PartialSearchRequest&) const = default;
};

// The typed call with every character but "/", digits and "A".."Z" dropped.
std::string PartialPattern(std::string_view typed);

// At most limit calls (index first, then the lists in the order master, locator, manager);
// stop ends the search early.
std::vector<SimilarCall> PartialSearch(const WorkedIndex& index, const ReferenceLists* lists,
                                       const PartialSearchRequest& request, std::size_t limit,
                                       const std::function<bool()>& stop = {});

class PartialSearchWorker {
public:
    // deliver runs on the worker's thread with the request's number and its results; only the
    // newest request's results are delivered.
    using Deliver = std::function<void(std::uint64_t generation, std::vector<SimilarCall> calls)>;
    PartialSearchWorker(const WorkedIndex& index, const ReferenceLists* lists, Deliver deliver);
    ~PartialSearchWorker();
    PartialSearchWorker(const PartialSearchWorker&) = delete;
    PartialSearchWorker& operator=(const PartialSearchWorker&) = delete;

    // A new request; its number.
    std::uint64_t request(PartialSearchRequest request);
    std::uint64_t current() const;

private:
    void run();

    const WorkedIndex& index_;
    const ReferenceLists* lists_;
    Deliver deliver_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    PartialSearchRequest pending_;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace orvane
