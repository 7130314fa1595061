#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orc {

namespace detail {
struct SignalCore {
    virtual ~SignalCore() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};
}  // namespace detail

// A handle to one subscription. Disconnecting twice, or after the signal died, is harmless.
// Dropping it leaves the subscription running with nothing to end it, which is how a listener ends
// up called after its death: hold it, normally in a ScopedConnection member of the listener.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    void Disconnect() {
        if (auto core = core_.lock()) {
            core->Disconnect(id_);
        }
        core_.reset();
    }
    bool Connected() const { return !core_.expired() && id_ != 0; }

private:
    std::weak_ptr<detail::SignalCore> core_;
    std::uint64_t id_ = 0;
};

// Ends its subscription when it goes out of scope: owners hold one per subscription
// so a destroyed listener is never called.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: implicit by design
    ScopedConnection(ScopedConnection&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }
    void Disconnect() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }

private:
    Connection connection_;
};

// A list of handlers called in subscription order. Handlers may connect or disconnect
// (themselves or others) while the signal is being emitted: a handler removed during an
// emission is not called afterwards, one added during it is called from the next emission on.
template <typename... Args>
class Signal {
public:
    Signal() : core_(std::make_shared<Core>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection Connect(std::function<void(Args...)> handler) {
        const std::uint64_t id = ++core_->nextId;
        core_->slots.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(handler))});
        return Connection(core_, id);
    }

    void Emit(Args... args) {
        auto core = core_;  // survives a handler that destroys the signal's owner
        const std::size_t count = core->slots.size();
        ++core->emitting;
        for (std::size_t i = 0; i < count && i < core->slots.size(); ++i) {
            auto slot = core->slots[i];
            if (slot.fn) {
                (*slot.fn)(args...);
            }
        }
        if (--core->emitting == 0) {
            core->Compact();
        }
    }

    void DisconnectAll() {
        for (auto& slot : core_->slots)
            slot.fn.reset();
        if (core_->emitting == 0)
            core_->Compact();
    }

    std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (const auto& slot : core_->slots)
            n += slot.fn ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<std::function<void(Args...)>> fn;
    };
    struct Core : detail::SignalCore {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
        int emitting = 0;
        void Disconnect(std::uint64_t id) override {
            for (auto& slot : slots) {
                if (slot.id == id)
                    slot.fn.reset();
            }
            if (emitting == 0)
                Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.fn; });
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace orc
