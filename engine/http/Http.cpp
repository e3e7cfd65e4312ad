/*
 * Runs HTTPS GETs on one worker thread and hands the results back on the main thread. Get stores a
 * Pending entry and queues a Job with the same id; the worker performs it and adds a Finished,
 * which DeliverReplies matches to its entry by id. The queue, the finished list and the active
 * client are shared under the mutex, while the pending and due lists stay with the main thread. A
 * request refused in Get has its reply at once and skips the worker, but still waits for a later
 * frame.
 */
#include "engine/http/Http.h"

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace rb {

namespace {

using Clock = std::chrono::steady_clock;

// Only letters, digits, dots and hyphens pass, so "example.com" is accepted, while
// "example.com:80" or a name with a slash is not.
bool IsSendableHost(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-';
    });
}

// Anything past printable ASCII would let a caller's text change the request line or add headers.
bool IsSendablePath(std::string_view path) {
    // Bytes from 0x80 up fail whether char is signed (negative, so below the space) or unsigned
    // (above 0x7f).
    return !path.empty() && path.front() == '/' &&
           std::all_of(path.begin(), path.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

struct Http::Impl {
    struct Job {
        uint64_t id = 0;
        HttpRequest request;
        Clock::time_point deadline;
        // A copy taken when the request is made, so the worker never reads the main thread's
        // string and a later SetCaFile affects only later requests.
        std::string caFile;
    };
    struct Finished {
        uint64_t id = 0;
        HttpReply reply;
    };
    struct Pending {
        uint64_t id = 0;
        Handle<Component> owner;
        // Kept for the log, since the request itself is moved into the job.
        std::string host;
        std::function<void(const HttpReply&)> done;
        int64_t askedInFrame = 0;
        Clock::time_point deadline;
        bool hasReply = false;
        HttpReply reply;
    };

    // Shared with the worker, under `mutex`.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<Finished> finished;
    // 0 means no job is running; real ids start at 1.
    uint64_t activeId = 0;
    // Points at a local of Perform. It is set and cleared under the mutex, so whoever holds the
    // lock and finds it non-null can call stop() on a client that still exists.
    httplib::SSLClient* activeClient = nullptr;
    bool isStopping = false;
    std::thread worker;

    // Main thread only.
    std::vector<Pending> pending;
    std::vector<Pending> due;
    std::string caFile;
    uint64_t nextId = 1;

    // The flag is set under the mutex so that the worker cannot miss it between its check and its
    // wait. The lock is released before the join because the worker needs it to finish. Without a
    // single sent request there is no thread to join.
    ~Impl() {
        {
            std::lock_guard lock(mutex);
            isStopping = true;
            queue.clear();
            if (activeClient) activeClient->stop();
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }

    // Holds the lock except while Perform runs, so the main thread can queue and collect during a
    // transfer.
    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return isStopping || !queue.empty(); });
            if (isStopping) return;
            Job job = std::move(queue.front());
            queue.pop_front();
            activeId = job.id;
            lock.unlock();
            HttpReply reply = Perform(job);
            lock.lock();
            activeId = 0;
            finished.push_back({job.id, std::move(reply)});
        }
    }

    HttpReply Perform(const Job& job) {
        HttpReply reply;
        // Time spent in the queue has already been used up: a 5 s request that waited 2 s gets 3 s
        // for each socket time-out.
        auto left = std::chrono::duration_cast<std::chrono::microseconds>(job.deadline - Clock::now());
        if (left.count() <= 0) {
            reply.error = HttpError::TimedOut;
            return reply;
        }
        httplib::SSLClient client(job.request.host, job.request.port);
        client.enable_server_certificate_verification(true);
        if (!job.caFile.empty()) client.set_ca_cert_path(job.caFile);
        client.set_follow_location(false);
        client.set_keep_alive(false);
        client.set_connection_timeout(left);
        client.set_read_timeout(left);
        client.set_write_timeout(left);
        {
            std::lock_guard lock(mutex);
            // Checked under the same lock that publishes the client: either the destructor finds
            // the client and stops it, or this sees the flag and never connects.
            if (isStopping) return reply;
            activeClient = &client;
        }

        // Socket time-outs restart with every read, so a server that drips bytes is cut off here.
        bool isTooLarge = false;
        bool isLate = false;
        auto receive = [&](const char* data, size_t length) {
            // Sets the flag and returns false, which makes httplib abort the transfer. With a cap
            // of 16384 and 16000 bytes held, a piece of 400 is refused and one of 384 still fits.
            if (reply.body.size() + length > job.request.maxReplyBytes) return !(isTooLarge = true);
            if (Clock::now() >= job.deadline) return !(isLate = true);
            reply.body.append(data, length);
            return true;
        };
        httplib::Result result = client.Get(job.request.path, httplib::Headers{}, receive);
        {
            std::lock_guard lock(mutex);
            activeClient = nullptr;
        }

        bool isPastDeadline = isLate || Clock::now() >= job.deadline;
        // Comes first because the aborted transfer also ends as a failed result, which would
        // otherwise be reported as a network error.
        if (isTooLarge) {
            reply.error = HttpError::TooLarge;
        } else if (!result) {
            switch (result.error()) {
            case httplib::Error::SSLServerVerification:
            case httplib::Error::SSLLoadingCerts:
                reply.error = HttpError::CertificateRefused;
                break;
            case httplib::Error::ConnectionTimeout:
                reply.error = HttpError::TimedOut;
                break;
            default:
                // A read that timed out, or a client stopped by CollectReplies, can end as some
                // other error, so the clock decides between the two.
                reply.error = isPastDeadline ? HttpError::TimedOut : HttpError::Network;
                break;
            }
        } else if (isPastDeadline) {
            reply.error = HttpError::TimedOut;
        } else {
            reply.status = result->status;
        }
        // A caller never gets part of a body along with an error.
        if (reply.error != HttpError::None) reply.body.clear();
        return reply;
    }

    void Send(Job job) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(job));
            // The thread starts with the first job. Run takes the same mutex first, so it waits
            // until this block ends.
            if (!worker.joinable()) worker = std::thread([this] { Run(); });
        }
        wake.notify_one();
    }

    // The worker's results, and time-outs for requests it has not answered in time.
    void CollectReplies() {
        std::lock_guard lock(mutex);
        for (Finished& f : finished) {
            auto it =
                std::find_if(pending.begin(), pending.end(), [&](const Pending& p) { return p.id == f.id; });
            // The first answer stands: a result for an entry that has timed out or been forgotten
            // is dropped.
            if (it != pending.end() && !it->hasReply) {
                it->hasReply = true;
                it->reply = std::move(f.reply);
            }
        }
        finished.clear();
        Clock::time_point now = Clock::now();
        for (Pending& p : pending) {
            if (p.hasReply || now < p.deadline) continue;
            p.hasReply = true;
            p.reply.error = HttpError::TimedOut;
            // A job still in the queue is removed so that it is never sent; one already running is
            // cut off by the stop below.
            std::erase_if(queue, [&](const Job& job) { return job.id == p.id; });
            if (activeId == p.id && activeClient) activeClient->stop();
        }
    }

    // A stopped transfer may still add a result afterwards. Its id matches no entry and this
    // object does not reuse ids, so CollectReplies throws it away.
    void Forget() {
        pending.clear();
        std::lock_guard lock(mutex);
        queue.clear();
        finished.clear();
        if (activeClient) activeClient->stop();
    }
};

Http& Http::Instance() {
    static Http instance;
    static bool isHooked = false;
    static bool hasResetHandler = false;
    // The reset handler is added once per process, but it clears isHooked, so the first call after
    // a reset adds the frame hook again.
    if (!hasResetHandler) {
        hasResetHandler = true;
        Engine::AddResetHandler([] {
            instance.CancelAll();
            isHooked = false;
        });
    }
    if (!isHooked) {
        isHooked = true;
        Engine::Instance().AddHook(FramePhase::BeforeUpdate, [] { instance.DeliverReplies(); });
    }
    return instance;
}

Http::Http() : impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
Http::~Http() = default;

void Http::SetCaFile(std::string path) { impl->caFile = std::move(path); }

void Http::Get(HttpRequest request, Component& owner, std::function<void(const HttpReply&)> done) {
    Impl::Pending entry;
    entry.id = impl->nextId++;
    entry.owner = &owner;
    entry.host = request.host;
    entry.done = std::move(done);
    entry.askedInFrame = Time::FrameCount();
    // NaN, infinite and negative time-outs become 0, which expires at once; the conversion to
    // clock ticks below could not represent the first two.
    float timeout = std::isfinite(request.timeout) ? std::max(request.timeout, 0.0f) : 0.0f;
    entry.deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(timeout));

    if (Reachability::IsForcedOffline()) {
        entry.hasReply = true;
        entry.reply.error = HttpError::Offline;
    } else if (!IsSendableHost(request.host) || !IsSendablePath(request.path) || request.port <= 0 ||
               request.port > 65535) {
        entry.hasReply = true;
        entry.reply.error = HttpError::BadRequest;
    } else {
        impl->Send({entry.id, std::move(request), entry.deadline, impl->caFile});
    }
    // May come after Send because the worker never looks at this list; a quick reply waits in
    // `finished` until the next delivery.
    impl->pending.push_back(std::move(entry));
}

void Http::DeliverReplies() {
    if (impl->pending.empty()) return;
    impl->CollectReplies();
    int64_t frame = Time::FrameCount();
    // A request made in frame 10 calls back in frame 11 at the earliest, even when its reply was
    // ready at once.
    auto isDue = [frame](const Impl::Pending& p) { return p.hasReply && p.askedInFrame < frame; };
    // Callbacks may send new requests, so the due ones leave the list before any of them runs.
    auto& pending = impl->pending;
    // After an erase the next entry has slid into place i, so i moves on only when nothing was
    // taken. Callbacks keep the order of the requests.
    for (size_t i = 0; i < pending.size();) {
        if (isDue(pending[i])) {
            impl->due.push_back(std::move(pending[i]));
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (Impl::Pending& p : impl->due) {
        // Tested just before each call, since an earlier callback in this loop may have destroyed
        // a later owner.
        if (!p.owner || !p.done) continue;
        // One throwing callback must not keep the others from running or the due list from being
        // cleared.
        try {
            p.done(p.reply);
        } catch (const std::exception& e) {
            Log::Error("http: the callback of a request to {} threw: {}", p.host, e.what());
        } catch (...) {
            Log::Error("http: the callback of a request to {} threw", p.host);
        }
    }
    impl->due.clear();
}

void Http::CancelAll() { impl->Forget(); }

int Http::PendingCount() const { return static_cast<int>(impl->pending.size()); }

// Works byte by byte, so a UTF-8 character becomes several escapes. A slash, 0x2F, splits into 2
// and 15 and gives "%2F".
std::string Http::EscapeQueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (char c : value) {
        if (IsUnreserved(c)) {
            escaped += c;
        } else {
            // Without the cast, a byte from 0x80 up could be negative and index outside kHex.
            auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        }
    }
    return escaped;
}

} // namespace rb
