// Hands events from the network's thread to the game's, which waits for
// them a bounded time.
#ifndef NET_MAILBOX_H
#define NET_MAILBOX_H

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace net {

template <class T> class Mailbox {
  public:
    void push(T item) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            items_.push_back(std::move(item));
        }
        ready_.notify_all();
    }
    bool pop(T *item, int waitMs) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!ready_.wait_for(lock, std::chrono::milliseconds(waitMs > 0 ? waitMs : 0),
                             [this] { return !items_.empty(); }))
            return false;
        *item = std::move(items_.front());
        items_.pop_front();
        return true;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<T> items_;
};

}  // namespace net

#endif
