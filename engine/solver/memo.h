#pragma once

// The solver's memory of positions: open-addressing tables from a
// position's key to what a search found out about it, doubling as they
// fill, all within one budget of bytes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessary::solver {

// Bytes the tables of one solve may hold together.
class MemoBudget {
  public:
    explicit MemoBudget(size_t bytes) : left_(bytes) {}
    bool Take(size_t bytes) {
        if (bytes > left_) return false;
        left_ -= bytes;
        return true;
    }
    void Give(size_t bytes) { left_ += bytes; }

  private:
    size_t left_;
};

// One slot of a table: key + 1 (0 marks an empty slot) and the record.
template <typename Record>
struct MemoSlot {
    uint64_t Key = 0;
    Record Value{};
    uint64_t StoredKey() const { return Key; }
    Record Get() const { return Value; }
    void Set(uint64_t storedKey, const Record& value) {
        Key = storedKey;
        Value = value;
    }
};

// A yes or no fits in the top bit of the key (keys are below 2^61,
// position.h): eight bytes a slot.
template <>
struct MemoSlot<bool> {
    static constexpr uint64_t kYes = uint64_t{1} << 63;
    uint64_t Word = 0;
    uint64_t StoredKey() const { return Word & ~kYes; }
    bool Get() const { return (Word & kYes) != 0; }
    void Set(uint64_t storedKey, bool value) { Word = storedKey | (value ? kYes : 0); }
};

// `Record` is a small trivially copyable value.
template <typename Record>
class Memo {
  public:
    explicit Memo(MemoBudget& budget) : budget_(budget) { Resize(kFirstSize); }
    ~Memo() { budget_.Give(slots_.size() * sizeof(Slot)); }
    Memo(const Memo&) = delete;
    Memo& operator=(const Memo&) = delete;

    // The record of `key`, if there is one.
    std::optional<Record> Find(uint64_t key) const {
        const Slot& slot = slots_[IndexOf(key)];
        if (slot.StoredKey() != key + 1) return std::nullopt;
        return slot.Get();
    }

    // Stores `value` for `key`. Returns false when the table is full and may
    // not grow within the budget; the value is then not kept.
    bool Store(uint64_t key, const Record& value) {
        size_t i = IndexOf(key);
        if (slots_[i].StoredKey() == 0) {
            if ((count_ + 1) * 5 > slots_.size() * 4) {  // four fifths full
                if (!Grow()) return false;
                i = IndexOf(key);
            }
            ++count_;
        }
        slots_[i].Set(key + 1, value);
        return true;
    }

    size_t Count() const { return count_; }

  private:
    static constexpr size_t kFirstSize = size_t{1} << 14;
    // Growing four times over at once copies each record fewer times.
    static constexpr size_t kGrowth = 4;
    static constexpr size_t kLargeSize = size_t{1} << 18;

    using Slot = MemoSlot<Record>;

    static uint64_t Mix(uint64_t key) {
        key ^= key >> 31;
        key *= 0x9e3779b97f4a7c15ULL;
        return key ^ (key >> 29);
    }

    // The slot that holds `key`, or the empty slot where it would go. The
    // top bits of the mixed key choose the slot, so the order of the slots
    // stays when the table grows: copying walks both tables front to back.
    size_t IndexOf(uint64_t key) const {
        size_t i = static_cast<size_t>(Mix(key) >> shift_);
        while (slots_[i].StoredKey() != key + 1 && slots_[i].StoredKey() != 0) i = (i + 1) & mask_;
        return i;
    }

    bool Resize(size_t size) {
        if (!budget_.Take(size * sizeof(Slot))) return false;
        std::vector<Slot> old(size);  // becomes the new table in the swap below
        old.swap(slots_);
        mask_ = size - 1;
        shift_ = 64 - std::countr_zero(size);
        count_ = 0;
        for (const Slot& slot : old) {
            if (slot.StoredKey() == 0) continue;
            slots_[IndexOf(slot.StoredKey() - 1)] = slot;
            ++count_;
        }
        budget_.Give(old.size() * sizeof(Slot));
        return true;
    }

    // Small tables grow four times over, large ones twice, so that a large
    // table is never much larger than its records need; when that does not
    // fit the budget, twice may.
    bool Grow() {
        const size_t growth = slots_.size() < kLargeSize ? kGrowth : 2;
        return Resize(slots_.size() * growth) || Resize(slots_.size() * 2);
    }

    MemoBudget& budget_;
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t count_ = 0;
};

}  // namespace tessary::solver
