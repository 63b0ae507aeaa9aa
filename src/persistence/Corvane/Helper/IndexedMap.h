#pragma once
// A map that keeps its keys in insertion order, like nlohmann::ordered_map,
// with a hash index beside the entries: finding, adding and replacing a key
// take constant time, so reading a file of n entries takes time in proportion
// to n rather than to n squared. The entries live in Segments, which never
// move them as they grow (a vector would copy every nested object each time,
// since the keys are const) and allocate nothing for an empty map, of which a
// save has many. Erasing a key is linear (it moves the entries behind it); the
// stores erase only when the player removes a setting.
//
// The index is one flat array of slots probed in a line, each holding an
// entry's position and its key's hash, rather than a node per key: a node
// index spends its time allocating, freeing and chasing nodes, which grows
// with the size as fewer of them stay in cache. The stored hash lets growing
// re-slot the keys without hashing them again and skips most key comparisons.
//
// It serves as the object type of the save store's JSON and as the sections
// and keys of the settings file; the interface is what nlohmann::basic_json
// asks of an object type.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/Corvane/Helper/Segments.h"

namespace Corvane::Helper {

/// Hashes any text alike, so a key can be found by a string_view or a literal.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedMap {
 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = std::pair<const Key, T>;
  using Container = Segments<value_type, Allocator>;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using size_type = typename Container::size_type;
  using difference_type = typename Container::difference_type;
  using allocator_type = Allocator;
  using key_compare = std::equal_to<>;

  IndexedMap() = default;
  explicit IndexedMap(const Allocator& allocator) : entries_(allocator) {}
  template <class It>
  IndexedMap(It first, It last, const Allocator& allocator = Allocator()) : entries_(allocator) {
    insert(first, last);
  }
  IndexedMap(std::initializer_list<value_type> init, const Allocator& allocator = Allocator())
      : IndexedMap(init.begin(), init.end(), allocator) {}

  iterator begin() noexcept { return entries_.begin(); }
  iterator end() noexcept { return entries_.end(); }
  const_iterator begin() const noexcept { return entries_.begin(); }
  const_iterator end() const noexcept { return entries_.end(); }
  const_iterator cbegin() const noexcept { return entries_.cbegin(); }
  const_iterator cend() const noexcept { return entries_.cend(); }
  size_type size() const noexcept { return entries_.size(); }
  size_type max_size() const noexcept { return entries_.max_size(); }
  bool empty() const noexcept { return entries_.empty(); }
  void clear() noexcept {
    entries_.clear();
    slots_.clear();
  }

  /// The entry of `key`, added with `value` when it is not there yet (the
  /// value is then left alone, as std::map does).
  template <class K, class V>
  std::pair<iterator, bool> emplace(K&& key, V&& value) {
    const std::uint32_t hash = HashOf(key);
    if (const std::size_t slot = SlotOf(key, hash); slot != kNoSlot) return {PositionIn(slot), false};
    if (entries_.size() >= kMostEntries) throw std::length_error("too many keys for the index");
    // Room first, so a failed allocation leaves no entry without a slot.
    if (2 * (entries_.size() + 1) > slots_.size()) Reslot(std::max(kFirstSlots, 2 * slots_.size()));
    entries_.emplace_back(std::forward<K>(key), std::forward<V>(value));
    Place({static_cast<std::uint32_t>(entries_.size()), hash});
    return {std::prev(end()), true};
  }
  std::pair<iterator, bool> insert(const value_type& entry) { return emplace(entry.first, entry.second); }
  std::pair<iterator, bool> insert(value_type&& entry) { return emplace(entry.first, std::move(entry.second)); }
  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) emplace(first->first, first->second);
  }

  template <class K>
  T& operator[](K&& key) {
    return emplace(std::forward<K>(key), T{}).first->second;
  }
  template <class K>
  const T& operator[](const K& key) const {
    return at(key);
  }
  template <class K>
  T& at(const K& key) {
    const iterator found = find(key);
    if (found == end()) throw std::out_of_range("key not found");
    return found->second;
  }
  template <class K>
  const T& at(const K& key) const {
    const const_iterator found = find(key);
    if (found == end()) throw std::out_of_range("key not found");
    return found->second;
  }

  template <class K>
  iterator find(const K& key) {
    const std::size_t slot = SlotOf(key, HashOf(key));
    return slot == kNoSlot ? end() : PositionIn(slot);
  }
  template <class K>
  const_iterator find(const K& key) const {
    const std::size_t slot = SlotOf(key, HashOf(key));
    return slot == kNoSlot ? end() : PositionIn(slot);
  }
  template <class K>
  size_type count(const K& key) const {
    return SlotOf(key, HashOf(key)) == kNoSlot ? 0 : 1;
  }

  template <class K>
  size_type erase(const K& key) {
    const iterator found = find(key);
    if (found == end()) return 0;
    erase(found);
    return 1;
  }
  iterator erase(iterator position) { return erase(position, std::next(position)); }
  iterator erase(const_iterator first, const_iterator last) {
    const auto offset = first - cbegin();
    if (first == last) return begin() + offset;
    // The keys are const, so the entries behind move by being rebuilt in place.
    auto to = begin() + offset;
    for (auto from = begin() + (last - cbegin()); from != end(); ++from, ++to) {
      to->~value_type();
      new (&*to) value_type(std::move(*from));
    }
    while (end() != to) entries_.pop_back();
    Reindex();
    return begin() + offset;
  }

  void swap(IndexedMap& other) noexcept {
    entries_.swap(other.entries_);
    slots_.swap(other.slots_);
  }

  friend bool operator==(const IndexedMap& a, const IndexedMap& b) { return a.entries_ == b.entries_; }
  friend bool operator<(const IndexedMap& a, const IndexedMap& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
      return x.first < y.first || (x.first == y.first && x.second < y.second);
    });
  }

 private:
  // An entry's 1-based position (0: the slot is free) and its key's hash.
  struct Slot {
    std::uint32_t entry = 0;
    std::uint32_t hash = 0;
  };
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  static constexpr std::size_t kMostEntries = UINT32_MAX;
  static constexpr std::size_t kFirstSlots = 4;

  static std::uint32_t HashOf(std::string_view key) {
    const std::size_t hash = TextHash{}(key);
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
  }

  // The slot holding `key`, or kNoSlot. Slots are kept at most half full, so
  // a probe meets a free slot soon.
  std::size_t SlotOf(std::string_view key, std::uint32_t hash) const {
    if (slots_.empty()) return kNoSlot;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const Slot& probed = slots_[slot];
      if (probed.entry == 0) return kNoSlot;
      if (probed.hash == hash && entries_[probed.entry - 1].first == key) return slot;
    }
  }

  iterator PositionIn(std::size_t slot) { return begin() + static_cast<difference_type>(slots_[slot].entry - 1); }
  const_iterator PositionIn(std::size_t slot) const {
    return cbegin() + static_cast<difference_type>(slots_[slot].entry - 1);
  }

  void Place(Slot filed) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = filed.hash & mask;
    while (slots_[slot].entry != 0) slot = (slot + 1) & mask;
    slots_[slot] = filed;
  }

  // Moves the slots into `count` new ones (a power of two): growing reads the
  // stored hashes, so no key is hashed again.
  void Reslot(std::size_t count) {
    std::vector<Slot> old(count);
    old.swap(slots_);
    for (const Slot& filed : old)
      if (filed.entry != 0) Place(filed);
  }

  // After an erase the positions changed: the index is built anew.
  void Reindex() {
    std::size_t count = kFirstSlots;
    while (count < 2 * entries_.size()) count *= 2;
    slots_.assign(entries_.empty() ? 0 : count, Slot{});
    for (size_type i = 0; i < entries_.size(); ++i) Place({static_cast<std::uint32_t>(i + 1), HashOf(entries_[i].first)});
  }

  Container entries_;
  std::vector<Slot> slots_;  // a power of two of them, or none
};

}  // namespace Corvane::Helper
